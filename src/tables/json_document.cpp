#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/printable_text.h"
#include "tables/input_readers.h"
#include "tables/line_index.h"
#include "tables/problem.h"
#include "tables/table_columns.h"

namespace tables {
namespace {

// Walks the text for the parser and remembers how far it has read, which is how an event
// learns where its value ends: the parser reports values, never their places. With
// nlohmann-json 3.12 (JSON_DIAGNOSTIC_POSITIONS) each value carries its start and end, and
// this and the backward re-scans for a value's start can go; Debian 12 ships 3.11.2.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}

    reference operator*() const { return *at_; }
    TrackingIterator& operator++()
    {
        ++at_;
        if (at_ > *furthest_) *furthest_ = at_;
        return *this;
    }
    TrackingIterator operator++(int)
    {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** furthest_;
};

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Builds rows from the parser's events: an array of objects, each value a text or a number.
class RowBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // `text` is what the parser reads; `lines` places positions in the whole file, whose
    // reading stopped at `end` when that is short of the text's own end.
    RowBuilder(std::string_view text, const LineIndex& lines, std::size_t end, InputSink& sink)
        : text_(text), lines_(lines), end_(end), furthest_(text.data()), sink_(sink)
    {
    }

    const char** Furthest() { return &furthest_; }
    bool FoundSyntaxError() const { return syntaxError_; }

    bool null() override { return Scalar(Other(StartOfWord(), "null"), "null"); }
    bool boolean(bool value) override
    {
        return Scalar(Other(StartOfWord(), value ? "true" : "false"), "true or false");
    }
    bool number_integer(number_integer_t value) override { return Number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return Number(text); }
    bool string(string_t& value) override { return Scalar(InputValue{value, true, false, StartOfString()}, "a text"); }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override
    {
        const std::size_t start = LastRead();
        if (depth_++ != 1 || wrongShape_) return Container(start, "{...}", "an object");
        row_ = InputRow{start, {}};
        inRow_ = true;
        return true;
    }

    bool key(string_t& name) override
    {
        if (depth_ != 2 || !inRow_ || wrongShape_) return true;
        key_ = ColumnNamed(name);
        if (!key_) {
            sink_.TakeIgnoredColumn(name, lines_.PositionOf(StartOfString()));
        } else if (row_.values[*key_]) {
            sink_.TakeProblem({lines_.PositionOf(StartOfString()),
                               "key " + Echoed(kColumns[*key_]) + " appears twice in this match"});
            key_.reset();
        }
        return true;
    }

    bool end_object() override
    {
        if (--depth_ == 1 && inRow_) {
            std::array<bool, kColumns.size()> present{};
            for (std::size_t k = 0; k < kColumns.size(); ++k) present[k] = row_.values[k].has_value();
            if (const auto missing = MissingColumns(present); !missing.empty()) {
                sink_.TakeProblem({lines_.PositionOf(row_.at), MissingColumnsMessage(missing, "key")});
            }
            sink_.TakeRow(row_);
            inRow_ = false;
        }
        return true;
    }

    bool start_array(std::size_t) override
    {
        const std::size_t start = LastRead();
        if (depth_++ == 0) return true;
        return Container(start, "[...]", "an array");
    }

    bool end_array() override
    {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // The end of what was read is not the end of the file: the NUL that cut it is the problem.
        if (position >= end_) return false;
        // The parser's words come after its error code ("[json.exception.parse_error.101]") and,
        // for a syntax error, its own form of the place; ours goes first instead.
        std::string message = error.what();
        if (const auto code = message.find("] "); message.starts_with('[') && code != std::string::npos) {
            message.erase(0, code + 2);
        }
        if (const auto place = message.find(": "); message.starts_with("parse error") && place != std::string::npos) {
            message.erase(0, place + 2);
        }
        // What it last read it repeats between single quotes, which may be the whole rest of
        // the file: that is cut and escaped as any value a message repeats, and so is the rest.
        if (const auto open = message.find('\''), close = message.rfind('\'');
            open != std::string::npos && close > open) {
            message =
                message.substr(0, open + 1) +
                platform::PrintableText(std::string_view(message).substr(open + 1, close - open - 1), kLongestEchoed) +
                message.substr(close);
        }
        sink_.TakeProblem(
            {lines_.PositionOf(position > 0 ? position - 1 : 0), "JSON " + platform::PrintableText(message)});
        syntaxError_ = true;
        return false;
    }

private:
    std::size_t LastRead() const { return static_cast<std::size_t>(furthest_ - text_.data()) - 1; }

    // A text ends at the quote just read; its opening quote is the nearest one before it
    // that no backslash escapes.
    std::size_t StartOfString() const
    {
        std::size_t at = LastRead();
        while (at > 0) {
            --at;
            if (text_[at] != '"') continue;
            std::size_t backslashes = 0;
            while (at > backslashes && text_[at - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) return at;
        }
        return at;
    }

    // A number is read one character past its end, except at the end of the text.
    std::size_t StartOfNumber() const
    {
        std::size_t end = LastRead() + 1;
        if (!IsNumberCharacter(text_[end - 1])) --end;
        while (end > 0 && IsNumberCharacter(text_[end - 1])) --end;
        return end;
    }

    std::size_t StartOfWord() const
    {
        std::size_t at = LastRead();
        while (at > 0 && IsLetter(text_[at - 1])) --at;
        return at;
    }

    // A value that is neither text nor number, with the text that stands for it in messages.
    InputValue Other(std::size_t start, std::string text) const
    {
        return InputValue{std::move(text), false, false, start};
    }

    bool Number(std::string text)
    {
        return Scalar(InputValue{std::move(text), false, true, StartOfNumber()}, "a number");
    }

    // A value at `depth_`: the top level must be the array, its elements the match objects,
    // and a match's values texts or numbers. Whatever lies inside a wrong value is skipped;
    // a wrong top level leaves nothing to read but the syntax.
    bool Scalar(InputValue value, const char* what)
    {
        if (wrongShape_) return true;
        if (depth_ == 0) {
            Refuse(value.at, "an array of match objects", what);
            wrongShape_ = true;
        } else if (depth_ == 1) {
            Refuse(value.at, "a match object", what);
        } else if (depth_ == 2 && inRow_ && key_) {
            row_.values[*key_] = std::move(value);
        }
        return true;
    }

    // A container just opened, one level below `depth_`. One that is a match's value is kept
    // as neither text nor number, so the value's check reports it.
    bool Container(std::size_t start, const char* shown, const char* what)
    {
        --depth_;
        Scalar(Other(start, shown), what);
        ++depth_;
        return true;
    }

    void Refuse(std::size_t at, const char* expected, const char* found)
    {
        sink_.TakeProblem({lines_.PositionOf(at), "expected " + std::string(expected) + ", found " + found});
    }

    std::string_view text_;
    const LineIndex& lines_;
    std::size_t end_;
    const char* furthest_;
    int depth_ = 0;
    bool inRow_ = false;
    bool wrongShape_ = false;
    InputSink& sink_;
    bool syntaxError_ = false;
    InputRow row_;
    // The column of the key just read; none for a key that names none or repeats one.
    std::optional<std::size_t> key_;
};

}  // namespace

void ReadJsonDocument(std::string_view text, const LineIndex& lines, InputSink& sink)
{
    // The parser takes a NUL for the end of the text and would leave whatever follows it
    // unread, so the text is read up to the first NUL, which is a problem of its own.
    const std::size_t nul = text.find('\0');
    const std::string_view read = text.substr(0, nul);
    RowBuilder builder(read, lines, nul, sink);
    const char* begin = read.data();
    const char* end = read.data() + read.size();
    nlohmann::json::sax_parse(TrackingIterator(begin, builder.Furthest()), TrackingIterator(end, builder.Furthest()),
                              &builder);
    // Nothing after a syntax error is read surely, the NUL no more than anything else.
    if (nul != std::string_view::npos && !builder.FoundSyntaxError()) {
        sink.TakeProblem({lines.PositionOf(nul), "a NUL character, which JSON text cannot hold"});
    }
}

}  // namespace tables

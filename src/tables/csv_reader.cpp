#include "tables/csv_reader.h"

#include <array>

namespace tables {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads records from a byte offset onwards; each field notes the offset of its first byte.
class Reader {
public:
    Reader(std::string_view text, const LineIndex& lines, char separator)
        : text_(text), lines_(lines), separator_(separator)
    {
        for (const char c : {separator, '\r', '\n', '"'}) endsUnquoted_[static_cast<unsigned char>(c)] = true;
    }

    std::optional<Problem> Read(std::size_t from, const std::function<void(const CsvRecord&)>& take)
    {
        at_ = from;
        while (true) {
            // Between records line ends are skipped, so blank lines hold no record.
            while (at_ < text_.size() && IsLineEnd(text_[at_])) ++at_;
            if (at_ == text_.size() || !ReadRecord()) return std::move(problem_);
            take(record_);
        }
    }

private:
    // False when a malformed quote ends the reading.
    bool ReadRecord()
    {
        record_.at = at_;
        std::size_t count = 0;
        while (true) {
            if (count == record_.fields.size()) record_.fields.emplace_back();
            CsvField& field = record_.fields[count++];
            field.at = at_;
            const bool quoted = at_ < text_.size() && text_[at_] == '"';
            if (!(quoted ? ReadQuoted(field.text) : ReadUnquoted(field.text))) return false;
            // After a separator a line end or the end of the text is one more, empty field.
            if (at_ == text_.size() || text_[at_] != separator_) break;
            ++at_;
        }
        record_.fields.resize(count);
        return true;
    }

    bool ReadQuoted(std::string& field)
    {
        field.clear();
        const std::size_t opening = at_++;
        while (true) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) return Stop(opening, "a quoted field is not closed");
            field.append(text_.substr(at_, quote - at_));
            at_ = quote + 1;
            if (at_ == text_.size() || text_[at_] != '"') break;
            field += '"';
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] != separator_ && !IsLineEnd(text_[at_])) {
            return Stop(at_, "text after the closing quote of a field");
        }
        return true;
    }

    bool ReadUnquoted(std::string& field)
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !endsUnquoted_[static_cast<unsigned char>(text_[at_])]) ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            return Stop(at_, "a quote inside an unquoted field; quote the whole field and double each quote in it");
        }
        field.assign(text_.data() + start, at_ - start);
        return true;
    }

    bool Stop(std::size_t at, const char* message)
    {
        problem_ = Problem{lines_.PositionOf(at), message};
        return false;
    }

    std::string_view text_;
    const LineIndex& lines_;
    char separator_;
    // The bytes that end an unquoted field: the separator and line ends, and a quote, which
    // may not stand in one.
    std::array<bool, 256> endsUnquoted_{};
    std::size_t at_ = 0;
    CsvRecord record_;
    std::optional<Problem> problem_;
};

}  // namespace

std::optional<Problem> ReadCsv(std::string_view text, const LineIndex& lines, char separator, std::size_t from,
                               const std::function<void(const CsvRecord&)>& take)
{
    return Reader(text, lines, separator).Read(from, take);
}

}  // namespace tables

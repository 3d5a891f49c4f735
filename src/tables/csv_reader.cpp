#include "tables/csv_reader.h"

#include "tables/line_index.h"

namespace tables {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads records from a byte offset onwards; each field notes the offset of its first byte,
// which the line index turns into its place.
class Reader {
public:
    Reader(std::string_view text, char separator) : text_(text), separator_(separator), lines_(text) {}

    CsvText Read(std::size_t from)
    {
        at_ = from;
        while (true) {
            // Between records line ends are skipped, so blank lines hold no record.
            while (at_ < text_.size() && IsLineEnd(text_[at_])) ++at_;
            if (at_ == text_.size() || !ReadRecord()) return std::move(result_);
        }
    }

private:
    // False when a malformed quote ends the reading.
    bool ReadRecord()
    {
        CsvRecord record{{}, lines_.PositionOf(at_)};
        while (true) {
            const std::size_t start = at_;
            std::string field;
            const bool quoted = at_ < text_.size() && text_[at_] == '"';
            if (!(quoted ? ReadQuoted(field) : ReadUnquoted(field))) return false;
            record.fields.push_back({std::move(field), lines_.PositionOf(start)});
            // After a separator a line end or the end of the text is one more, empty field.
            if (at_ == text_.size() || text_[at_] != separator_) break;
            ++at_;
        }
        result_.records.push_back(std::move(record));
        return true;
    }

    bool ReadQuoted(std::string& field)
    {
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
        while (at_ < text_.size() && text_[at_] != separator_ && !IsLineEnd(text_[at_])) {
            if (text_[at_] == '"') {
                return Stop(at_, "a quote inside an unquoted field; quote the whole field and double each quote in it");
            }
            ++at_;
        }
        field.assign(text_.substr(start, at_ - start));
        return true;
    }

    bool Stop(std::size_t at, const char* message)
    {
        result_.problem = Problem{lines_.PositionOf(at), message};
        return false;
    }

    std::string_view text_;
    char separator_;
    LineIndex lines_;
    std::size_t at_ = 0;
    CsvText result_;
};

}  // namespace

CsvText ReadCsv(std::string_view text, char separator, std::size_t from) { return Reader(text, separator).Read(from); }

}  // namespace tables

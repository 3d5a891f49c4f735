#include "tables/csv_reader.h"

#include <csv.h>

#include <memory>

namespace tables {
namespace {

// Tracks the line and column of each byte as the bytes go into the parser, and gathers
// what the parser hands back. libcsv reports a field only once it has ended, so the
// bytes are given one at a time and the field's start is noted as it goes in.
class Reader {
public:
    Reader(char separator, TextPosition start) : here_(start)
    {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
        // Spaces are data in RFC 4180; libcsv would trim them from unquoted fields.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }
    ~Reader() { csv_free(&parser_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    CsvText Read(std::string_view text)
    {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            NoteFieldStart(c);
            if (csv_parse(&parser_, &c, 1, &Reader::OnField, &Reader::OnRecordEnd, this) != 1) {
                result_.problem = Problem{here_, c == '"' ? "a quote inside an unquoted field; quote the whole field "
                                                            "and double each quote in it"
                                                          : "text after the closing quote of a field"};
                return std::move(result_);
            }
            Advance(c, at + 1 < text.size() ? text[at + 1] : '\0');
        }
        if (csv_fini(&parser_, &Reader::OnField, &Reader::OnRecordEnd, this) != 0) {
            result_.problem = Problem{fieldStart_, "a quoted field is not closed"};
        }
        return std::move(result_);
    }

private:
    enum class Expecting { RecordStart, FieldStart, InsideField };

    void NoteFieldStart(char c)
    {
        if (expecting_ == Expecting::InsideField) return;
        // Between records the parser skips line ends; after a comma a line end is an empty field.
        if (expecting_ == Expecting::RecordStart && (c == '\r' || c == '\n')) return;
        if (expecting_ == Expecting::RecordStart) current_.position = here_;
        fieldStart_ = here_;
        expecting_ = Expecting::InsideField;
    }

    void Advance(char c, char next)
    {
        if (c == '\n' || (c == '\r' && next != '\n')) {
            ++here_.line;
            here_.column = 1;
        } else if (!IsUtf8Continuation(c)) {
            ++here_.column;
        }
    }

    static void OnField(void* data, std::size_t size, void* self)
    {
        auto& reader = *static_cast<Reader*>(self);
        // At the end of the text the last field is handed back without a byte going in.
        if (reader.expecting_ != Expecting::InsideField) reader.NoteFieldStart('\0');
        const char* bytes = static_cast<const char*>(data);
        reader.current_.fields.push_back({bytes ? std::string(bytes, size) : std::string(), reader.fieldStart_});
        reader.expecting_ = Expecting::FieldStart;
    }

    static void OnRecordEnd(int, void* self)
    {
        auto& reader = *static_cast<Reader*>(self);
        reader.result_.records.push_back(std::move(reader.current_));
        reader.current_ = {};
        reader.expecting_ = Expecting::RecordStart;
    }

    csv_parser parser_{};
    TextPosition here_;
    TextPosition fieldStart_;
    Expecting expecting_ = Expecting::RecordStart;
    CsvRecord current_;
    CsvText result_;
};

}  // namespace

CsvText ReadCsv(std::string_view text, char separator, TextPosition start)
{
    return Reader(separator, start).Read(text);
}

}  // namespace tables

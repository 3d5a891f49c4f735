#include "tables/input_text.h"

#include <array>
#include <optional>
#include <string>

#include "tables/foreign_file.h"
#include "tables/input_readers.h"
#include "tables/line_index.h"

namespace tables {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsZero(std::string_view bytes, std::size_t at) { return bytes.size() > at && bytes[at] == '\0'; }
bool IsNonZero(std::string_view bytes, std::size_t at) { return bytes.size() > at && bytes[at] != '\0'; }

// The wide encoding of a text by its byte order mark or, without one, by the zero bytes that
// its first ASCII characters carry (a table file begins with a column name or brackets).
std::optional<std::string> WideEncodingOf(std::string_view bytes)
{
    struct Mark {
        std::string_view bytes;
        const char* encoding;
    };
    // UTF-32's little-endian mark begins with UTF-16's, so it is looked for first.
    static const std::array<Mark, 4> kMarks = {{{std::string_view("\xFF\xFE\0\0", 4), "UTF-32 (little-endian)"},
                                                {std::string_view("\0\0\xFE\xFF", 4), "UTF-32 (big-endian)"},
                                                {"\xFF\xFE", "UTF-16 (little-endian)"},
                                                {"\xFE\xFF", "UTF-16 (big-endian)"}}};
    for (const Mark& mark : kMarks) {
        if (bytes.starts_with(mark.bytes)) return mark.encoding;
    }
    if (IsNonZero(bytes, 0) && IsZero(bytes, 1) && IsZero(bytes, 2) && IsZero(bytes, 3))
        return "UTF-32 (little-endian)";
    if (IsZero(bytes, 0) && IsZero(bytes, 1) && IsZero(bytes, 2) && IsNonZero(bytes, 3)) return "UTF-32 (big-endian)";
    if (IsNonZero(bytes, 0) && IsZero(bytes, 1) && IsNonZero(bytes, 2) && IsZero(bytes, 3)) {
        return "UTF-16 (little-endian)";
    }
    if (IsZero(bytes, 0) && IsNonZero(bytes, 1) && IsZero(bytes, 2) && IsNonZero(bytes, 3))
        return "UTF-16 (big-endian)";
    return std::nullopt;
}

}  // namespace

CheckedRows CheckInputText(std::string_view bytes, InputSyntax syntax)
{
    if (auto problem = ForeignFileProblem(bytes)) return {{}, {{{}, std::move(*problem)}}, {}};
    if (const auto encoding = WideEncodingOf(bytes)) {
        return {
            {},
            {{{}, "the file is " + *encoding + " text; save it as UTF-8 (in Excel: \"CSV UTF-8\") and import that"}},
            {}};
    }
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    const LineIndex lines(bytes);
    RowCheck check(lines);
    if (syntax == InputSyntax::Json) {
        ReadJsonDocument(bytes, lines, check);
    } else {
        ReadCsvDocument(bytes, lines, check);
    }
    return check.Take();
}

}  // namespace tables

#include "tables/foreign_file.h"

#include <array>

#include "rom/ines_header.h"
#include "tables/bps_patch.h"
#include "tables/ips_patch.h"

namespace tables {
namespace {

constexpr std::string_view kNotApplied = "; vorl-tables makes patches but does not apply them";

struct Signature {
    std::string_view start;
    std::string_view problem;
};

}  // namespace

std::optional<std::string> ForeignFileProblem(std::string_view bytes)
{
    static const std::string ines(rom::kInesSignature.begin(), rom::kInesSignature.end());
    static const std::array<Signature, 5> kSignatures = {{
        {kIpsSignature, "this is an IPS patch"},
        {kBpsSignature, "this is a BPS patch"},
        {"UPS1", "this is a UPS patch"},
        {ines,
         "this is an iNES ROM image, not a table file; import takes the ROM first and the table file "
         "second"},
        // .xlsx and .ods workbooks are ZIP archives.
        {"PK\x03\x04",
         "this is a ZIP archive, as an .xlsx or .ods workbook is; save the sheet as CSV UTF-8 and "
         "import that"},
    }};
    for (const Signature& signature : kSignatures) {
        if (!bytes.starts_with(signature.start)) continue;
        std::string problem(signature.problem);
        if (problem.ends_with(" patch")) problem += kNotApplied;
        return problem;
    }
    return std::nullopt;
}

}  // namespace tables

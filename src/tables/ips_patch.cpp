// Written from the format's public description (the "IPS file format" notes the ROM hacking
// community keeps): the header "PATCH"; records of a 3-byte
// big-endian offset, a 2-byte big-endian length (not 0, which marks a run-length record) and
// that many bytes; the footer "EOF".
#include "tables/ips_patch.h"

#include <string_view>

namespace tables {
namespace {

void Append(std::vector<std::uint8_t>& patch, std::string_view text)
{
    for (const char c : text) patch.push_back(static_cast<std::uint8_t>(c));
}

void AppendBigEndian(std::vector<std::uint8_t>& patch, std::uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) patch.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> IpsPatch(const std::vector<PatchRun>& runs)
{
    std::vector<std::uint8_t> patch;
    Append(patch, kIpsSignature);
    for (const PatchRun& run : runs) {
        AppendBigEndian(patch, static_cast<std::uint32_t>(run.offset), 3);
        AppendBigEndian(patch, static_cast<std::uint32_t>(run.bytes.size()), 2);
        patch.insert(patch.end(), run.bytes.begin(), run.bytes.end());
    }
    Append(patch, "EOF");
    return patch;
}

}  // namespace tables

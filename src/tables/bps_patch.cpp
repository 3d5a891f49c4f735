// Written from the format's public description by its author, byuu ("BPS patch format"):
// "BPS1"; the source size, target size and metadata size as variable-length numbers (7 bits
// a byte, the last byte's top bit set, each further byte adding one to what follows); the
// metadata; then actions, each a number (length - 1) * 4 + kind, of which SourceRead (kind 0)
// copies the source's bytes at the output's position and TargetRead (kind 1) carries its
// bytes; then the CRC32 of source, target and all of the patch before it, little-endian.
#include "tables/bps_patch.h"

#include <zlib.h>

#include <string_view>

namespace tables {
namespace {

enum Action : std::uint64_t { kSourceRead = 0, kTargetRead = 1 };

void AppendNumber(std::vector<std::uint8_t>& patch, std::uint64_t value)
{
    while (true) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            patch.push_back(0x80 | low);
            return;
        }
        patch.push_back(low);
        --value;
    }
}

// zlib takes the length as a uInt; ROM images are far below its limit.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

void AppendLittleEndian(std::vector<std::uint8_t>& patch, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) patch.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> BpsPatch(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target)
{
    std::vector<std::uint8_t> patch;
    for (const char c : kBpsSignature) patch.push_back(static_cast<std::uint8_t>(c));
    AppendNumber(patch, source.size());
    AppendNumber(patch, target.size());
    AppendNumber(patch, 0);  // no metadata
    std::size_t at = 0;
    while (at < target.size()) {
        const bool same = source[at] == target[at];
        std::size_t end = at + 1;
        while (end < target.size() && (source[end] == target[end]) == same) ++end;
        AppendNumber(patch, ((end - at - 1) << 2) | (same ? kSourceRead : kTargetRead));
        if (!same) patch.insert(patch.end(), target.begin() + at, target.begin() + end);
        at = end;
    }
    AppendLittleEndian(patch, Crc32(source));
    AppendLittleEndian(patch, Crc32(target));
    AppendLittleEndian(patch, Crc32(patch));
    return patch;
}

}  // namespace tables

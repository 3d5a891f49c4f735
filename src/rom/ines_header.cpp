/*
 * Checks signature, bank count and mapper in that order and words only the first mismatch; the
 * open-file overload just fetches the bytes for the span one.
 */
#include "rom/ines_header.h"

#include <algorithm>
#include <array>
#include <string>

namespace rom {

std::string HeaderMismatch(std::span<const std::uint8_t> start)
{
    // Length goes first, so neither the comparison nor the indexing below runs past a short span.
    if (start.size() < kInesHeaderSize || !std::equal(kInesSignature.begin(), kInesSignature.end(), start.begin())) {
        return "has no iNES header";
    }
    const int banks = start[4];
    if (banks != kProgramBankCount) {
        return "has an iNES header for " + std::to_string(banks) + " program banks of 16 KiB, not " +
               std::to_string(kProgramBankCount);
    }
    // The low nibbles drop out: bytes 0x12 and 0x08 give 1 | 0 = 1.
    const int mapper = (start[6] >> 4) | (start[7] & 0xF0);
    if (mapper != kMapperNumber) {
        return "has an iNES header for mapper " + std::to_string(mapper) + ", not " + std::to_string(kMapperNumber);
    }
    return {};
}

std::string HeaderMismatch(const platform::OpenFile& file)
{
    std::array<std::uint8_t, kInesHeaderSize> start{};
    // An empty span fails the length test, so a short file gets the "no iNES header" answer
    // without a read.
    if (file.Length() < static_cast<std::int64_t>(start.size())) return HeaderMismatch(std::span<const std::uint8_t>());
    file.ReadAt(0, start);
    return HeaderMismatch(start);
}

}  // namespace rom

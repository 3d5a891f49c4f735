// The odds reading: a byte exactly when the parsed number rounds (ties to even) into
// 0..255, otherwise a PlatformError that says it was the odds of the box read; and the
// decimal text of every byte reads back to it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_rules.h"
#include "platform/number_parse.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/record_texts.h"
#include "rom/rom_layout.h"

namespace {

std::optional<std::uint8_t> TryReadOdds(std::string_view text, int box)
{
    try {
        return rom::ReadOddsText(text, box);
    } catch (const platform::PlatformError& error) {
        fuzz::Require(error.Reason() == platform::FailureReason::BadOdds && error.OddsBox() == box,
                      "a failure names the odds and their box");
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::uint8_t> expected = fuzz::OddsByte(platform::ParseNumber(text));
    const int box = static_cast<int>(size % rom::kContenderCount);
    const std::optional<std::uint8_t> read = TryReadOdds(text, box);
    fuzz::Require(read == expected, "odds are the rounded number when it fits a byte, a failure otherwise");

    // What a load shows in an odds box, a save reads back unchanged.
    const std::uint8_t byte = size > 0 ? data[0] : 0;
    fuzz::Require(TryReadOdds(platform::DecimalText(byte), box) == byte, "the decimal text of a byte reads back");
    return 0;
}

// The offset reading and stepping: an offset is the value of the leading hexadecimal
// digits when it fits signed 32 bits, and otherwise a PlatformError that says it was the
// offset and carries its text; a stepped offset reads as the old one moved by a record, or
// fails when that leaves 0..2^31-1.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_rules.h"
#include "platform/letter_case.h"
#include "platform/number_text.h"
#include "platform/platform_error.h"
#include "rom/record_texts.h"
#include "rom/rom_layout.h"

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();

std::optional<std::int64_t> TryReadOffset(std::string_view text)
{
    try {
        return rom::ReadOffsetText(text);
    } catch (const platform::PlatformError& error) {
        fuzz::Require(error.Reason() == platform::FailureReason::BadOffset && error.OffsetText() == text,
                      "a failure names the offset and carries its text");
        return std::nullopt;
    }
}

// The offset a text must read as, std::nullopt when it must fail.
std::optional<std::int64_t> Expected(const fuzz::LeadingHex& hex, std::int64_t delta)
{
    if (hex.huge) return std::nullopt;
    const auto value = static_cast<std::int64_t>(hex.value) + delta;
    if (value < 0 || value > kLargest) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::LeadingHex hex = fuzz::ReadLeadingHex(text);

    const std::optional<std::int64_t> offset = TryReadOffset(text);
    fuzz::Require(offset == Expected(hex, 0), "an offset is its leading hexadecimal digits, within 32 bits");
    if (offset) {
        fuzz::Require(TryReadOffset(platform::HexText(static_cast<std::uint64_t>(*offset))) == offset,
                      "the hexadecimal text of an offset reads back");
        fuzz::Require(
            TryReadOffset(platform::LowerAscii(platform::HexText(static_cast<std::uint64_t>(*offset)))) == offset,
            "lower-case digits read the same");
    }

    for (const std::int32_t delta : {rom::kRecordSize, -rom::kRecordSize}) {
        const std::string stepped = rom::StepOffsetText(text, delta);
        const std::optional<std::int64_t> expected = Expected(hex, delta);
        fuzz::Require(TryReadOffset(stepped) == expected, "a stepped offset reads as the old one moved by a record");
        if (expected) {
            fuzz::Require(stepped == platform::HexText(static_cast<std::uint64_t>(*expected)),
                          "a stepped offset is written in upper case without leading zeros");
        }
    }
    return 0;
}

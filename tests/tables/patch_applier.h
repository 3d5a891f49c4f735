// A small IPS and BPS patcher for the tests, written from the formats' public descriptions
// apart from the program's writers (its own CRC32 among them), so that a fault in a writer
// shows as a patch that does not apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace patch_applier {

struct IpsRecord {
    std::uint32_t offset;
    std::vector<std::uint8_t> bytes;  // a run-length record expanded
};

struct ParsedIps {
    std::vector<IpsRecord> records;
    std::string refusal;  // empty when the patch is well-formed
};

ParsedIps ParseIps(const std::vector<std::uint8_t>& patch);

// `file` with every record of a well-formed `patch` written over it.
std::vector<std::uint8_t> ApplyIps(std::vector<std::uint8_t> file, const std::vector<std::uint8_t>& patch);

struct AppliedBps {
    std::optional<std::vector<std::uint8_t>> target;
    std::string refusal;  // why there is no target: a bad patch, or the source it is not for
};

AppliedBps ApplyBps(const std::vector<std::uint8_t>& source, const std::vector<std::uint8_t>& patch);

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count);

}  // namespace patch_applier

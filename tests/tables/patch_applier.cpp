/*
 * Reads IPS and BPS patches through one cursor that checks its bounds, and applies them to bytes
 * in memory. ApplyIps writes the records from ParseIps over the file in patch order. ApplyBps
 * checks the patch and source checksums before it runs the actions that fill a target of fixed
 * size, then checks the target's length and checksum. A read past the cursor's end throws, and the
 * catch blocks turn that into a refusal text.
 */
#include "patch_applier.h"

#include <stdexcept>
#include <string_view>

namespace patch_applier {
namespace {

// Holds a reference, so the bytes must outlive it. The end may lie before the vector's own end,
// which is how ApplyBps keeps its actions out of the footer.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    std::size_t At() const { return at_; }
    bool AtEnd() const { return at_ == end_; }

    std::uint8_t Byte()
    {
        if (at_ >= end_) throw std::runtime_error("patch ends early");
        return bytes_[at_++];
    }

    std::uint32_t BigEndian(int size)
    {
        std::uint32_t value = 0;
        for (int k = 0; k < size; ++k) value = value << 8 | Byte();
        return value;
    }

    std::uint32_t LittleEndian32()
    {
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(Byte()) << (8 * k);
        return value;
    }

    // BPS numbers: seven bits a byte, lowest first, the top bit marking the last byte; every
    // byte but the last adds one unit of the next place.
    std::uint64_t Number()
    {
        std::uint64_t value = 0;
        std::uint64_t place = 1;
        while (true) {
            const std::uint8_t byte = Byte();
            // The bytes 0x00 0x81 give 256: the first adds 0 and then 128 for the next place, the
            // second adds 1 * 128 and stops.
            value += (byte & 0x7F) * place;
            if (byte & 0x80) return value;
            place <<= 7;
            value += place;
        }
    }

    bool Expect(std::string_view text)
    {
        for (const char c : text) {
            if (at_ >= end_ || bytes_[at_++] != static_cast<std::uint8_t>(c)) return false;
        }
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

}  // namespace

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t k = 0; k < count; ++k) {
        crc ^= bytes[k];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

ParsedIps ParseIps(const std::vector<std::uint8_t>& patch)
{
    ParsedIps parsed;
    Reader reader(patch, patch.size());
    try {
        if (!reader.Expect("PATCH")) return {{}, "no PATCH header"};
        while (true) {
            const std::uint32_t offset = reader.BigEndian(3);
            if (offset == 0x454F46) break;  // "EOF"
            const std::uint32_t size = reader.BigEndian(2);
            IpsRecord record{offset, {}};
            // Size 0 marks a run, a two-byte count and one value, so 00 00 00 05 FF becomes five
            // bytes of FF.
            if (size == 0) {
                const std::uint32_t run = reader.BigEndian(2);
                record.bytes.assign(run, reader.Byte());
            } else {
                for (std::uint32_t k = 0; k < size; ++k) record.bytes.push_back(reader.Byte());
            }
            parsed.records.push_back(std::move(record));
        }
        if (!reader.AtEnd()) return {{}, "bytes after EOF"};
    } catch (const std::runtime_error& error) {
        return {{}, error.what()};
    }
    return parsed;
}

std::vector<std::uint8_t> ApplyIps(std::vector<std::uint8_t> file, const std::vector<std::uint8_t>& patch)
{
    // A refused patch has no records, so the file comes back unchanged. Later records overwrite
    // earlier ones where they overlap.
    for (const IpsRecord& record : ParseIps(patch).records) {
        if (file.size() < record.offset + record.bytes.size()) file.resize(record.offset + record.bytes.size());
        std::copy(record.bytes.begin(), record.bytes.end(), file.begin() + record.offset);
    }
    return file;
}

AppliedBps ApplyBps(const std::vector<std::uint8_t>& source, const std::vector<std::uint8_t>& patch)
{
    // The header, three numbers of at least one byte and three checksums make 19 bytes; the check
    // also keeps the footer subtraction from wrapping.
    if (patch.size() < 4 + 3 + 12) return {std::nullopt, "too short"};
    const std::size_t footer = patch.size() - 12;
    Reader tail(patch, patch.size());
    for (std::size_t k = 0; k < footer; ++k) tail.Byte();
    const std::uint32_t sourceCrc = tail.LittleEndian32();
    const std::uint32_t targetCrc = tail.LittleEndian32();
    const std::uint32_t patchCrc = tail.LittleEndian32();
    // The patch checksum covers everything but itself, and comes first so that a damaged patch is
    // not blamed on the source.
    if (Crc32(patch, patch.size() - 4) != patchCrc) return {std::nullopt, "patch checksum"};
    if (Crc32(source, source.size()) != sourceCrc) return {std::nullopt, "source checksum"};

    Reader reader(patch, footer);
    try {
        if (!reader.Expect("BPS1")) return {std::nullopt, "no BPS1 header"};
        if (reader.Number() != source.size()) return {std::nullopt, "source size"};
        std::vector<std::uint8_t> target(reader.Number());
        const std::uint64_t metadata = reader.Number();
        for (std::uint64_t k = 0; k < metadata; ++k) reader.Byte();
        std::size_t output = 0;
        std::int64_t sourceRelative = 0;
        std::int64_t targetRelative = 0;
        const auto relative = [&reader](std::int64_t& offset) {
            // The low bit is the sign: 4 moves by +2, 5 by -2. The offset carries over from the
            // last copy of the same kind.
            const std::uint64_t data = reader.Number();
            offset += (data & 1 ? -1 : 1) * static_cast<std::int64_t>(data >> 1);
        };
        while (!reader.AtEnd()) {
            const std::uint64_t command = reader.Number();
            // Command 29 is action 1 with 29 >> 2 = 7, hence 8 bytes.
            const std::uint64_t length = (command >> 2) + 1;
            if (output + length > target.size()) return {std::nullopt, "action past the target's end"};
            for (std::uint64_t k = 0; k < length; ++k) {
                switch (command & 3) {
                case 0:  // SourceRead
                    if (output >= source.size()) return {std::nullopt, "source read past its end"};
                    target[output] = source[output];
                    break;
                case 1:  // TargetRead
                    target[output] = reader.Byte();
                    break;
                case 2:  // SourceCopy
                    if (k == 0) relative(sourceRelative);
                    // A negative offset becomes a huge index, so at() throws and the patch is
                    // refused.
                    target[output] = source.at(static_cast<std::size_t>(sourceRelative++));
                    break;
                default:  // TargetCopy
                    if (k == 0) relative(targetRelative);
                    // Copying one byte at a time lets a copy read what it has just written: from
                    // offset 0 with output at 1, target[0] repeats.
                    target[output] = target.at(static_cast<std::size_t>(targetRelative++));
                    break;
                }
                ++output;
            }
        }
        if (output != target.size()) return {std::nullopt, "target not filled"};
        if (Crc32(target, target.size()) != targetCrc) return {std::nullopt, "target checksum"};
        return {target, ""};
    } catch (const std::exception& error) {
        // at() throws std::out_of_range, which is not a runtime_error, hence the wider catch than
        // in ParseIps.
        return {std::nullopt, error.what()};
    }
}

}  // namespace patch_applier

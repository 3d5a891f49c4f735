// Packs square PNG pictures of the application icon into a Windows .ico or a macOS .icns file.
// Both formats can carry PNG data unchanged, so the pictures are copied byte for byte.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Png {
    // The whole file, unchanged, as it goes into the icon.
    Bytes data;
    std::uint32_t size = 0;  // width, equal to the height
};

// The caller makes sure that four bytes exist from `at` on.
std::uint32_t ReadBigEndian32(const Bytes& data, std::size_t at)
{
    // Each byte is widened before its shift, so that a high first byte does not overflow a signed
    // int. The bytes 00 00 01 00 give 256.
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
           std::uint32_t{data[at + 3]};
}

// Writes the lowest byte first and drops what does not fit in byteCount: 256 in two bytes becomes
// 00 01.
void AppendLittleEndian(Bytes& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void AppendBigEndian32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

Png LoadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    Png png;
    png.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    // The header chunk comes first: 8 signature bytes, its length, "IHDR", width, height.
    constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes& data = png.data;
    // Width is at bytes 16 to 19 and height at 20 to 23, so 24 bytes cover all that is read here.
    // The length test must stay first, since the others index into the data.
    if (data.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), data.begin()) ||
        std::string_view(reinterpret_cast<const char*>(&data[12]), 4) != "IHDR") {
        throw std::runtime_error(path + " is not a PNG file");
    }
    png.size = ReadBigEndian32(data, 16);
    if (png.size == 0 || png.size != ReadBigEndian32(data, 20)) {
        throw std::runtime_error(path + " is not a square picture");
    }
    return png;
}

// ICONDIR, one ICONDIRENTRY per picture, then the pictures; a size byte of 0 stands for 256.
Bytes PackIco(const std::vector<Png>& pictures)
{
    Bytes out;
    // The header is a reserved 0, the type 1 for icons, and the number of pictures.
    AppendLittleEndian(out, 0, 2);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, static_cast<std::uint32_t>(pictures.size()), 2);
    // Offsets count from the start of the file: 6 header bytes and 16 per entry. With two pictures
    // the first starts at 38, and if it is 1000 bytes long the second starts at 1038.
    auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const Png& png : pictures) {
        if (png.size > 256) {
            throw std::runtime_error(".ico pictures are at most 256 pixels wide");
        }
        const auto sizeByte = static_cast<unsigned char>(png.size == 256 ? 0 : png.size);
        // Width, height, no palette colours, and a reserved byte.
        out.insert(out.end(), {sizeByte, sizeByte, 0, 0});
        // One colour plane and 32 bits per pixel, then the length and place of the PNG data.
        AppendLittleEndian(out, 1, 2);
        AppendLittleEndian(out, 32, 2);
        AppendLittleEndian(out, static_cast<std::uint32_t>(png.data.size()), 4);
        AppendLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(png.data.size());
    }
    // The order must match that of the entries, whose offsets were added up on that assumption.
    for (const Png& png : pictures) {
        out.insert(out.end(), png.data.begin(), png.data.end());
    }
    return out;
}

// "icns" and the file length, then per picture its PNG element type, the element length and the data.
Bytes PackIcns(const std::vector<Png>& pictures)
{
    // Keyed by the width in pixels; a size without an entry is refused below.
    static const std::map<std::uint32_t, std::string_view> kTypes = {
        {16, "icp4"}, {32, "icp5"}, {64, "icp6"}, {128, "ic07"}, {256, "ic08"}, {512, "ic09"}, {1024, "ic10"},
    };
    Bytes body;
    for (const Png& png : pictures) {
        const auto type = kTypes.find(png.size);
        if (type == kTypes.end()) {
            throw std::runtime_error(".icns has no element for " + std::to_string(png.size) + " pixels");
        }
        AppendText(body, type->second);
        // The length counts its own 8 bytes of type and length, so a PNG of 1000 bytes gives 1008.
        AppendBigEndian32(body, static_cast<std::uint32_t>(8 + png.data.size()));
        body.insert(body.end(), png.data.begin(), png.data.end());
    }
    // The body is built first because the file length, again including its 8 header bytes, stands
    // in front of it.
    Bytes out;
    AppendText(out, "icns");
    AppendBigEndian32(out, static_cast<std::uint32_t>(8 + body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string_view format = argc > 1 ? argv[1] : "";
    // Four arguments are the least that works: the program, the format, the output and one
    // picture.
    if (argc < 4 || (format != "ico" && format != "icns")) {
        std::cerr << "usage: vorl_icon_pack ico|icns <output> <png>...\n";
        return 2;
    }
    try {
        // All pictures are loaded and packed before the output is opened, so a bad picture leaves
        // an existing output file as it was.
        std::vector<Png> pictures;
        for (int i = 3; i < argc; ++i) {
            pictures.push_back(LoadPng(argv[i]));
        }
        const Bytes packed = format == "ico" ? PackIco(pictures) : PackIcns(pictures);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        // Flushing here brings out a write error while it can still be reported; the stream's
        // destructor would swallow it.
        if (!out.flush()) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "vorl_icon_pack: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

/*
 * Writes an image as a small header followed by bare pixels, and reads it back. Both directions
 * share one pixel format and one header size, so a change to the layout has to be made in both
 * functions, and files already written no longer fit it. The reader checks the sizes before it
 * allocates or copies.
 */
#include "artwork/qt/pixel_file.h"

#include <QtEndian>

#include <cstdint>

namespace artwork {
namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr qsizetype kHeaderSize = 2 * sizeof(std::uint32_t);

}  // namespace

QByteArray PixelFileBytes(const QImage& image)
{
    const QImage pixels = image.convertToFormat(kFormat);
    // Four bytes a pixel and no padding between rows; the reader's exact size check relies on
    // this.
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray bytes(kHeaderSize + rowBytes * pixels.height(), Qt::Uninitialized);
    qToLittleEndian<std::uint32_t>(pixels.width(), bytes.data());
    qToLittleEndian<std::uint32_t>(pixels.height(), bytes.data() + sizeof(std::uint32_t));
    for (int y = 0; y < pixels.height(); ++y) {
        qToLittleEndian<std::uint32_t>(pixels.constScanLine(y), pixels.width(),
                                       bytes.data() + kHeaderSize + y * rowBytes);
    }
    return bytes;
}

QImage ImageOfPixelFile(QByteArrayView bytes)
{
    // Both header fields are read below, so eight bytes must be there first.
    if (bytes.size() < kHeaderSize) return {};
    const std::uint32_t width = qFromLittleEndian<std::uint32_t>(bytes.data());
    const std::uint32_t height = qFromLittleEndian<std::uint32_t>(bytes.data() + sizeof(std::uint32_t));
    // No picture of the program comes near this; it keeps the size below from overflowing.
    constexpr std::uint32_t kLargestSide = 4096;
    // At the limit the pixels take 4096 * 4 * 4096 = 67,108,864 bytes, which fits even a 32-bit
    // qsizetype.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    // Refuses both truncated and overlong data: a 16x16 picture must be exactly 8 + 64 * 16 = 1032
    // bytes.
    if (bytes.size() != kHeaderSize + rowBytes * height) return {};
    QImage image(int(width), int(height), kFormat);
    for (int y = 0; y < image.height(); ++y) {
        qFromLittleEndian<std::uint32_t>(bytes.data() + kHeaderSize + y * rowBytes, width, image.scanLine(y));
    }
    return image;
}

}  // namespace artwork

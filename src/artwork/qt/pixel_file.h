// A picture in the form the screen takes it, for the program's resources: read back with a
// copy and no decoding, where a PNG file costs its decoder's work at every start.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace artwork {

// The width and height as 32-bit little-endian numbers, then the pixels row by row as
// 32-bit little-endian premultiplied ARGB, the format a pixmap with transparency has.
QByteArray PixelFileBytes(const QImage& image);

// The picture a PixelFileBytes file holds; a null image where `bytes` is no such file.
QImage ImageOfPixelFile(QByteArrayView bytes);

}  // namespace artwork

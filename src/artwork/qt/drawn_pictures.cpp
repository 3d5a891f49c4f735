/*
 * Serves the button pictures and the window icon from pixel files in the program's resources.
 * Files are looked up by the names pictures.cpp builds, and a lookup that yields a null image
 * falls back to painting the picture on the spot.
 */
#include "artwork/qt/drawn_pictures.h"

#include <QResource>

#include <algorithm>
#include <iterator>

#include "artwork/qt/pixel_file.h"

namespace artwork {
namespace {

// The picture the program's resources hold under `name`; a null image where they hold none.
QImage DrawnImage(const QString& name)
{
    const QByteArray bytes = QResource(QStringLiteral(":/drawn/") + name).uncompressedData();
    return ImageOfPixelFile(bytes);
}

}  // namespace

QPixmap DrawnPicture(Picture picture, PictureState state, qreal devicePixelRatio)
{
    // The match is exact: 1.25 is in the list, while 1.75 goes straight to painting.
    if (std::find(std::begin(kDrawnScales), std::end(kDrawnScales), devicePixelRatio) != std::end(kDrawnScales)) {
        QImage drawn = DrawnImage(DrawnPictureName(picture, state, devicePixelRatio));
        if (!drawn.isNull()) {
            // The pixel file stores no ratio. Without this, the 72x48 pixels drawn for 1.5 would
            // be shown at 72x48 logical pixels instead of 48x32.
            drawn.setDevicePixelRatio(devicePixelRatio);
            return QPixmap::fromImage(std::move(drawn));
        }
    }
    return PaintPicture(picture, state, devicePixelRatio);
}

QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        const QImage drawn = DrawnImage(WindowIconPixelsName(size));
        icon.addPixmap(QPixmap::fromImage(drawn.isNull() ? PaintWindowIcon(size) : drawn));
    }
    return icon;
}

}  // namespace artwork

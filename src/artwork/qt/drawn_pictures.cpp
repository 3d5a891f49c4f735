/*
 * Serves pictures from the program's resources, and paints one on the spot when its ratio is not
 * listed or its file does not load.
 */
#include "artwork/qt/drawn_pictures.h"

#include <algorithm>
#include <iterator>

namespace artwork {
namespace {

// Where the program's resources hold the drawn files.
QString Resource(const QString& name) { return QStringLiteral(":/drawn/") + name; }

}  // namespace

QPixmap DrawnPicture(Picture picture, PictureState state, qreal devicePixelRatio)
{
    // Exact comparison works because the listed ratios have exact binary forms; 1.75, say, goes to
    // the painter.
    if (std::find(std::begin(kDrawnScales), std::end(kDrawnScales), devicePixelRatio) != std::end(kDrawnScales)) {
        QPixmap drawn(Resource(DrawnPictureName(picture, state, devicePixelRatio)));
        if (!drawn.isNull()) {
            // The 72x48 pixels of a 1.5 file then count as 48x32 logical ones.
            drawn.setDevicePixelRatio(devicePixelRatio);
            return drawn;
        }
    }
    return PaintPicture(picture, state, devicePixelRatio);
}

QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : kWindowIconSizes) icon.addFile(Resource(WindowIconName(size)), QSize(size, size));
    return icon;
}

}  // namespace artwork

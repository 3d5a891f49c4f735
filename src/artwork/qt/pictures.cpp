/*
 * Turns a picture, a state and a ratio into a pixmap, and builds the file names under which drawn
 * pictures are stored and found again. Painting is handed to the folder or the button painter; the
 * disabled look is made here by greying the normal button picture. Whatever writes the drawn files
 * and whatever reads them must both take their names from here, or the lookup misses.
 */
#include "artwork/qt/pictures.h"

#include <QImage>

#include "artwork/qt/button_picture.h"
#include "artwork/qt/folder_picture.h"

namespace artwork {
namespace {

// Greys keep the picture's light and dark, flattened and darkened so that it recedes into
// the black window: an unavailable button never looks the more prominent.
QImage Greyed(QImage image)
{
    // Reads each pixel as 32 bits, so the image must have a 32-bit format. scanLine detaches the
    // by-value copy, which leaves the caller's image unchanged.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Black becomes 40 and white 40 + 114 = 154, so the result stays within 40 to 154.
            // qRgb makes each pixel opaque, which would fill in a transparent surround.
            const int grey = 40 + qGray(line[x]) * 45 / 100;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

const char* NameOf(Picture picture)
{
    switch (picture) {
    case Picture::Previous: return "previous";
    case Picture::Next: return "next";
    case Picture::Save: return "save";
    case Picture::Undo: return "undo";
    case Picture::Ok: return "ok";
    case Picture::Cancel: return "cancel";
    case Picture::Folder: return "folder";
    }
    return "";
}

const char* NameOf(PictureState state)
{
    switch (state) {
    case PictureState::Normal: return "normal";
    case PictureState::Pressed: return "pressed";
    case PictureState::Disabled: return "disabled";
    }
    return "";
}

}  // namespace

QString DrawnPictureName(Picture picture, PictureState state, qreal devicePixelRatio)
{
    // The folder has one picture for every state.
    const PictureState drawn = picture == Picture::Folder ? PictureState::Normal : state;
    return QStringLiteral("%1-%2@%3x.argb")
        .arg(QLatin1String(NameOf(picture)), QLatin1String(NameOf(drawn)), QString::number(devicePixelRatio));
}

QString WindowIconPixelsName(int size) { return QStringLiteral("vorl-%1.argb").arg(size); }

QString WindowIconName(int size) { return QStringLiteral("vorl-%1.png").arg(size); }

QSize PictureSize(Picture picture) { return picture == Picture::Folder ? QSize(16, 16) : QSize(48, 32); }

QPixmap PaintPicture(Picture picture, PictureState state, qreal devicePixelRatio)
{
    // Has to come first, since PaintButtonPicture must not be given Folder.
    if (picture == Picture::Folder) {
        return QPixmap::fromImage(detail::PaintFolderPicture(devicePixelRatio));
    }
    const QImage image = detail::PaintButtonPicture(picture, state == PictureState::Pressed, devicePixelRatio);
    return QPixmap::fromImage(state == PictureState::Disabled ? Greyed(image) : image);
}

}  // namespace artwork

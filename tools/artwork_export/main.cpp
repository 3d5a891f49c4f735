// Writes the program's pictures: the window icon as PNG files for the icon theme, and, in
// the screen's form for the program's resources (pixel_file.h), the window icon at the sizes
// a window carries and every button picture at each scale the program carries drawn.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

#include "artwork/qt/pictures.h"
#include "artwork/qt/pixel_file.h"

namespace {

using artwork::Picture;
using artwork::PictureState;

constexpr Picture kPictures[] = {Picture::Previous, Picture::Next,   Picture::Save,  Picture::Undo,
                                 Picture::Ok,       Picture::Cancel, Picture::Folder};
constexpr PictureState kStates[] = {PictureState::Normal, PictureState::Pressed, PictureState::Disabled};

bool Fail(const QString& path)
{
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

bool SavePng(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    return image.save(path, "PNG") || Fail(path);
}

bool SavePixels(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    const QByteArray bytes = artwork::PixelFileBytes(image);
    return (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) || Fail(path);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: vorl_artwork_export <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }

    bool ok = true;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        ok &= SavePng(artwork::PaintWindowIcon(size), folder, artwork::WindowIconName(size));
    }
    for (const int size : artwork::kWindowIconSizes) {
        ok &= SavePixels(artwork::PaintWindowIcon(size), folder, artwork::WindowIconPixelsName(size));
    }
    for (const Picture picture : kPictures) {
        for (const PictureState state : kStates) {
            if (picture == Picture::Folder && state != PictureState::Normal) continue;
            for (const qreal ratio : artwork::kDrawnScales) {
                ok &= SavePixels(artwork::PaintPicture(picture, state, ratio).toImage(), folder,
                                 artwork::DrawnPictureName(picture, state, ratio));
            }
        }
    }
    return ok ? 0 : 1;
}

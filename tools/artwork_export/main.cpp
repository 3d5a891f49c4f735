// Writes the program's pictures as PNG files: the window icon for the icon theme and the
// window, and every button picture at each scale the program carries drawn, into the
// program's resources (and for review).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

#include "artwork/qt/pictures.h"

namespace {

using artwork::Picture;
using artwork::PictureState;

constexpr Picture kPictures[] = {Picture::Previous, Picture::Next,   Picture::Save,  Picture::Undo,
                                 Picture::Ok,       Picture::Cancel, Picture::Folder};
constexpr PictureState kStates[] = {PictureState::Normal, PictureState::Pressed, PictureState::Disabled};

bool Save(const QPixmap& pixmap, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (!pixmap.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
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
        ok &= Save(QPixmap::fromImage(artwork::PaintWindowIcon(size)), folder, artwork::WindowIconName(size));
    }
    for (const Picture picture : kPictures) {
        for (const PictureState state : kStates) {
            if (picture == Picture::Folder && state != PictureState::Normal) continue;
            for (const qreal ratio : artwork::kDrawnScales) {
                ok &= Save(artwork::PaintPicture(picture, state, ratio), folder,
                           artwork::DrawnPictureName(picture, state, ratio));
            }
        }
    }
    return ok ? 0 : 1;
}

// Writes the program's pictures as PNG files: the window icon for the icon theme, and every
// button picture at 1x and 2x for review.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

#include <utility>

#include "artwork/qt/pictures.h"

namespace {

using artwork::Picture;
using artwork::PictureState;

constexpr std::pair<Picture, const char*> kPictures[] = {
    {Picture::Previous, "previous"}, {Picture::Next, "next"}, {Picture::Save, "save"},
    {Picture::Undo, "undo"},         {Picture::Ok, "ok"},     {Picture::Cancel, "cancel"},
    {Picture::Folder, "folder"},
};

constexpr std::pair<PictureState, const char*> kStates[] = {
    {PictureState::Normal, "normal"},
    {PictureState::Pressed, "pressed"},
    {PictureState::Disabled, "disabled"},
};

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
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        ok &= Save(QPixmap::fromImage(artwork::PaintWindowIcon(size)), folder, QStringLiteral("vorl-%1.png").arg(size));
    }
    for (const auto& [picture, pictureName] : kPictures) {
        for (const auto& [state, stateName] : kStates) {
            if (picture == Picture::Folder && state != PictureState::Normal) {
                continue;
            }
            for (const int ratio : {1, 2}) {
                const QString name = QStringLiteral("%1-%2@%3x.png")
                                         .arg(QLatin1String(pictureName), QLatin1String(stateName))
                                         .arg(ratio);
                ok &= Save(artwork::PaintPicture(picture, state, ratio), folder, name);
            }
        }
    }
    return ok ? 0 : 1;
}

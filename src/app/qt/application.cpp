#include "app/qt/application.h"

#include <QApplication>
#include <QStyleFactory>

#include "editor/editor_logic.h"

namespace app {

void ApplyApplicationDefaults()
{
    // Fusion paints push buttons in their palette's Button colour, which the chapter
    // buttons' highlight relies on; some platform styles ignore it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setOrganizationName(QString::fromLatin1(editor::kSettingsApplication));
    QApplication::setApplicationName(QString::fromLatin1(editor::kSettingsApplication));
    // Ties the window to the installed desktop entry on Wayland, where the window class
    // does not count.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORL_APP_ID));
}

}  // namespace app

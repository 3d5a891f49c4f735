#include "editor/qt/frm_vorl_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

namespace editor {

void CreateShortcuts(QWidget* window, const std::function<void(Control)>& activate)
{
    for (int which = 0; which < kControlCount; ++which) {
        for (const QKeyCombination key : kControls[which].shortcuts) {
            if (key.key() == Qt::Key_unknown) continue;
            auto* shortcut = new QShortcut(QKeySequence(key), window);
            QObject::connect(shortcut, &QShortcut::activated, window,
                             [activate, which] { activate(static_cast<Control>(which)); });
        }
    }
}

namespace {

// The entry's keys as the desktop names them, for example "PgDown or Alt+Right".
QString KeyNames(const ControlEntry& entry)
{
    QStringList keys;
    for (const QKeyCombination key : entry.shortcuts)
        if (key.key() != Qt::Key_unknown) keys << QKeySequence(key).toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(" or "));
}

}  // namespace

QString DescriptionWithKeys(const ControlEntry& entry)
{
    if (*entry.description == '\0') return {};
    const QString keys = KeyNames(entry);
    const QString description = QString::fromLatin1(entry.description);
    return keys.isEmpty() ? description : QStringLiteral("%1 (%2)").arg(description, keys);
}

QString KeysDescription()
{
    // Read at the window's first activation, so each control gets its first key only; its
    // own description names the others.
    QStringList parts;
    for (const ControlEntry& entry : kControls) {
        const QKeyCombination key = entry.shortcuts[0];
        if (key.key() == Qt::Key_unknown) continue;
        QString name = QString::fromLatin1(entry.accessibleName);
        // "Monster ID listing" keeps its capitals after the first word.
        name[0] = name[0].toLower();
        parts << QKeySequence(key).toString(QKeySequence::NativeText) + QStringLiteral(" ") + name;
    }
    return QStringLiteral("Keys: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace editor

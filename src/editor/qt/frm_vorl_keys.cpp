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

QString DescriptionWithKeys(const ControlEntry& entry)
{
    if (*entry.description == '\0') return {};
    QStringList keys;
    for (const QKeyCombination key : entry.shortcuts)
        if (key.key() != Qt::Key_unknown) keys << QKeySequence(key).toString(QKeySequence::NativeText);
    const QString description = QString::fromLatin1(entry.description);
    return keys.isEmpty() ? description : QStringLiteral("%1 (%2)").arg(description, keys.join(QStringLiteral(" or ")));
}

}  // namespace editor

// The start-up floor: a bare Qt Widgets window as big as the editor's, with the same
// style and as many plain child widgets of the same kinds in the same places, with the
// same fonts and captions, taken from the editor's control table; but no logic, no
// pictures, no settings and no file access.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "app/qt/application.h"
#include "editor/qt/frm_vorl_controls.h"

namespace {

QWidget* PlainControl(const editor::ControlEntry& entry, QWidget* parent)
{
    const QString caption = QString::fromLatin1(entry.caption);
    QWidget* widget = nullptr;
    switch (entry.kind) {
    case editor::ControlKind::PictureButton:
    case editor::ControlKind::PushButton: widget = new QPushButton(caption, parent); break;
    case editor::ControlKind::TextBox: {
        auto* box = new QLineEdit(parent);
        if (entry.typingLimit > 0) box->setMaxLength(entry.typingLimit);
        widget = box;
        break;
    }
    case editor::ControlKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        widget = label;
        break;
    }
    }
    widget->setGeometry(entry.rect);
    widget->setFont(editor::MakeFont(entry.font));
    return widget;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::ApplyApplicationDefaults();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vorl: Dragon Warrior 4 Casino Editor 2.0"));
    window.setFixedSize(editor::kWindowSize);
    window.setFont(editor::MakeFont(editor::kUiFont));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (int which = 0; which < editor::kControlCount; ++which) {
        QWidget* widget = PlainControl(editor::kControls[which], &window);
        // Hidden at creation in the editor too.
        if (which == editor::txtOffset || which == editor::lblOffset) widget->hide();
    }

    window.show();
    return application.exec();
}

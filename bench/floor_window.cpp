// The start-up floor: a bare Qt Widgets window as big as the editor's, with as many
// plain child widgets of the same kinds in the same places, the same fonts and the
// same captions, but no logic, no pictures, no settings and no file access.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace {

QFont Font(const char* family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

template <typename Widget>
Widget* Place(QWidget* window, const QRect& geometry, const QString& text = {})
{
    auto* widget = new Widget(text, window);
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vorl: Dragon Warrior 4 Casino Editor 2.0"));
    window.setFixedSize(282, 209);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);

    for (const int left : {32, 84, 136, 188}) Place<QPushButton>(&window, QRect(left, 144, 52, 35));
    Place<QPushButton>(&window, QRect(232, 180, 26, 26));

    const QFont enemyFont = Font("Times New Roman", 12, true);
    const QFont oddsFont = Font("Times New Roman", 14.25, false);
    for (const int top : {8, 32, 56, 80}) {
        Place<QPushButton>(&window, QRect(24, top, 161, 25))->setFont(enemyFont);
        auto* odds = Place<QLineEdit>(&window, QRect(208, top, 49, 23));
        odds->setFont(oddsFont);
        odds->setMaxLength(3);
    }
    Place<QPushButton>(&window, QRect(216, 112, 57, 25), QStringLiteral("Chapter 5"));
    Place<QPushButton>(&window, QRect(152, 112, 57, 25), QStringLiteral("Chapter 2"));

    auto* offset = Place<QLineEdit>(&window, QRect(64, 120, 81, 19));
    offset->setMaxLength(10);
    offset->hide();
    Place<QLineEdit>(&window, QRect(8, 184, 217, 19), QStringLiteral("DW4Hack.nes"));

    QPalette white = black;
    white.setColor(QPalette::WindowText, Qt::white);
    auto* offsetLabel = Place<QLabel>(&window, QRect(8, 120, 49, 17), QStringLiteral("Offset:"));
    offsetLabel->setFont(Font("Arial", 12, true));
    offsetLabel->hide();
    auto* show = Place<QLabel>(&window, QRect(8, 120, 65, 17), QStringLiteral("show offset"));
    show->setFont(Font("Small Fonts", 6, true));
    Place<QLabel>(&window, QRect(264, 184, 17, 17), QStringLiteral("..."));
    for (QLabel* label : window.findChildren<QLabel*>()) label->setPalette(white);

    window.show();
    return application.exec();
}

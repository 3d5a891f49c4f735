// The start-up floor of any window that shows text: a Qt Widgets application with one label
// of one word, shown. Beyond the bare window it pays what text costs on its own: fontconfig's
// set-up, Qt's font database, one font and its shaping.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Vorl"));
    window.show();
    return application.exec();
}

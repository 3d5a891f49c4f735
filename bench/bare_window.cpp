// The bare start-up floor: a Qt Widgets application with one empty window, shown. What any
// Qt Widgets program pays to its first frame, before any style, font or control of its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return application.exec();
}

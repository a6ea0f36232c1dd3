// The baseline of the idle benchmark: an empty Qt window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(516, 328);
    window.show();
    return QApplication::exec();
}

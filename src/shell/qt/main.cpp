#include "QuitSignals.h"
#include "frmEssaiMemCpu.h"
#include "settings/Application.h"
#include "tweaks/qt/advance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(settings::kApplicationTitle));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(settings::kDesktopId));
    // The tray menu window stays loaded but hidden; only the main window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    frmEssaiMemCpu window;
    if (!window.load())
        return 0;
    closeOnQuitSignals(&window);
    window.showAtStart();
    const int status = QApplication::exec();
    finishAdvancedActions();
    return status;
}

#include "QuitSignals.h"
#include "WindowSystem.h"
#include "frmEssaiMemCpu.h"
#include "settings/Application.h"
#include "tweaks/qt/advance.h"

#include <QApplication>

namespace {

constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";

} // namespace

int main(int argc, char* argv[])
{
    // On X11 the window's pictures go to the server in the request stream, not through a
    // shared-memory segment: reusing a segment waits for the server to be done with it, a
    // round trip that wakes two threads at every repaint of the idle window. The choice is
    // made while the display connection opens and is not handed on to the programs started
    // from here; a value the user set is left alone.
    const bool ownChoice = !qEnvironmentVariableIsSet(kNoSharedMemory);
    if (ownChoice)
        qputenv(kNoSharedMemory, "1");
    QApplication app(argc, argv);
    if (ownChoice)
        qunsetenv(kNoSharedMemory);
    widenDisplayQueue();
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

#include "EventLoop.h"

#include <QCoreApplication>
#include <QLocale>

namespace runtime {

void doEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace runtime

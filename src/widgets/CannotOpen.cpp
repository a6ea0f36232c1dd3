/*
 * Tries to open a target and, when the opener reports failure, tells the user in a message box.
 */
#include "CannotOpen.h"

#include "lang/RunTimeTexts.h"
#include "links/Opener.h"
#include "settings/Application.h"

#include <QMessageBox>

namespace widgets {

void tellCannotOpen(const std::string& target, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(settings::kApplicationTitle),
                                QString::fromStdString(lang::text(lang::Text::CannotOpen, {target})), QMessageBox::Ok,
                                parent);
    box->setObjectName(QStringLiteral("cannotOpen"));
    box->setTextFormat(Qt::PlainText);
    // open() returns at once, so the box must outlive this call: it is on the heap and deletes
    // itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool openOrTell(links::Opener& opener, const std::string& target, QWidget* parent)
{
    if (opener.open(target))
        return true;
    tellCannotOpen(target, parent);
    return false;
}

} // namespace widgets

#include "LanguageList.h"

#include "lang/LanguageChange.h"
#include "lang/LanguageFolders.h"
#include "lang/qt/QtModTrans.h"
#include "platform/Desktop.h"

#include <QListWidget>

namespace lang {

namespace {

QString selectedName(const QListWidget* File1)
{
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

void fillLanguageList(QListWidget* File1, const QString& programFolder)
{
    const QString keep = selectedName(File1);
    File1->clear();
    for (const std::string& name : languageFolders(programFolder.toStdString()).names())
        File1->addItem(QString::fromStdString(name));
    if (keep.isEmpty())
        return;
    const QList<QListWidgetItem*> found = File1->findItems(keep, Qt::MatchExactly);
    if (!found.isEmpty())
        File1->setCurrentItem(found.first());
}

void check7Click(bool ticked, QListWidget* File1, const QString& programFolder)
{
    File1->setEnabled(ticked);
    if (ticked)
        fillLanguageList(File1, programFolder); // a file added since the start shows up
}

void buttonPlus1Click(bool check7Ticked, const QListWidget* File1, const QString& programFolder)
{
    if (!check7Ticked)
        return;
    const std::string path = languageFolders(programFolder.toStdString()).pathOf(selectedName(File1).toStdString());
    ModTrans::writeLanguageSetting(platform::Desktop::instance(), path);
    LanguageChange::instance().announce(path); // LangFile follows the import
}

} // namespace lang

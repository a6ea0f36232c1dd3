/*
 * Refills a list widget with names while carrying the selection over by its text, and reads that
 * selection back as UTF-8.
 */
#include "LanguageList.h"

#include <QListWidget>

namespace lang {

void showLanguageNames(QListWidget* File1, const std::vector<std::string>& names)
{
    // Read before clear(), which deletes the items that hold the selection.
    const std::string keep = selectedLanguageName(File1);
    File1->clear();
    for (const std::string& name : names) {
        File1->addItem(QString::fromStdString(name));
        if (!keep.empty() && name == keep)
            File1->setCurrentRow(File1->count() - 1);
    }
}

std::string selectedLanguageName(const QListWidget* File1)
{
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

} // namespace lang

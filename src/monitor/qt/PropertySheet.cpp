#include "PropertySheet.h"

#include "StandardColorPage.h"
#include "aiMemCpu.h"
#include "propAiMemCpu.h"

#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtTexts.h"

#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PropertySheet::PropertySheet(aiMemCpu* monitor, QWidget* parent) : QDialog(parent), m_monitor(monitor)
{
    setObjectName(QStringLiteral("PropertySheet"));
    m_tabs = new QTabWidget;
    m_pages = {new propAiMemCpu, new StandardColorPage};
    for (MonitorPropertyPage* page : m_pages) {
        m_tabs->addTab(page, page->tabCaption());
        page->setSelectedControls({monitor});
        connect(page, &MonitorPropertyPage::changedChanged, this, &PropertySheet::updateApplyButton);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &PropertySheet::apply);
    // A sheet has nothing to edit once its control is gone.
    connect(monitor, &QObject::destroyed, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    updateApplyButton();
    retranslate();
    lang::followTextChanges(this, [this] { retranslate(); });
}

void PropertySheet::retranslate()
{
    using lang::Text;
    const QString name = m_monitor && !m_monitor->objectName().isEmpty() ? m_monitor->objectName()
                                                                         : QStringLiteral("aiMemCpu");
    setWindowTitle(lang::qText(Text::PropertySheetTitle, {name}));
    m_ok->setText(lang::qText(Text::PropertySheetOk));
    m_cancel->setText(lang::qText(Text::PropertySheetCancel));
    m_apply->setText(lang::qText(Text::PropertySheetApply));
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->retranslate();
        m_tabs->setTabText(i, m_pages[i]->tabCaption());
    }
}

void PropertySheet::apply()
{
    if (!m_monitor)
        return;
    for (MonitorPropertyPage* page : m_pages) {
        if (!page->Changed())
            continue;
        page->ApplyChanges();
        page->setChanged(false);
    }
    // What one page applied shows on the others (the preview takes the new colours).
    for (MonitorPropertyPage* page : m_pages)
        page->setSelectedControls({m_monitor.data()});
}

void PropertySheet::updateApplyButton()
{
    bool changed = false;
    for (const MonitorPropertyPage* page : m_pages)
        changed = changed || page->Changed();
    m_apply->setEnabled(changed);
}

PropertySheet* openPropertySheet(aiMemCpu* monitor)
{
    auto* sheet = new PropertySheet(monitor, monitor->window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void offerPropertySheet(aiMemCpu* monitor)
{
    monitor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(monitor, &QWidget::customContextMenuRequested, monitor, [monitor](const QPoint& position) {
        auto* menu = new QMenu(monitor);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(lang::qText(lang::Text::MonitorMenuProperties), monitor,
                        [monitor] { openPropertySheet(monitor); });
        menu->popup(monitor->mapToGlobal(position));
    });
}

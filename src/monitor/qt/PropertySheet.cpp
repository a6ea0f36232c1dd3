/*
 * Builds the dialog around one monitor and leaves its behaviour to a SheetPresenter, which calls
 * back through the private SheetView methods. Buttons, page changes and the monitor's destruction
 * go to the presenter; it decides when to enable Apply, translate or close. The pages, their tabs
 * and the presenter's list share one order, which must stay the same in all three.
 */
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

#include <vector>

// The monitor must not be null: the control adapter is built on it at once.
PropertySheet::PropertySheet(aiMemCpu* monitor, QWidget* parent)
    : QDialog(parent), m_monitor(monitor), m_control(std::in_place, *monitor)
{
    setObjectName(QStringLiteral("PropertySheet"));
    m_tabs = new QTabWidget;
    // This is the tab order and also the order of applying, so the colour page, coming second, has
    // the last word on a setting both pages write.
    m_pages = {new propAiMemCpu, new StandardColorPage};
    std::vector<monitor::PagePresenter*> presenters;
    for (MonitorPropertyPage* page : m_pages) {
        m_tabs->addTab(page, page->tabCaption());
        // The selection is set before the page's signal is connected: m_presenter is still null
        // inside this loop, and a change signalled while loading would call through it.
        page->setSelectedControls({monitor});
        connect(page, &MonitorPropertyPage::changedChanged, this, [this] { m_presenter->pageChanged(); });
        presenters.push_back(&page->presenter());
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    // SheetView is a private base, so the conversion has to be made here, inside the class;
    // make_unique could not make it.
    m_presenter = std::make_unique<monitor::SheetPresenter>(static_cast<monitor::SheetView&>(*this), presenters);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { m_presenter->ok(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { m_presenter->cancel(); });
    // The button box raises neither accepted nor rejected for an Apply button, so its own click is
    // connected.
    connect(m_apply, &QPushButton::clicked, this, &PropertySheet::apply);
    connect(monitor, &QObject::destroyed, this, [this] { m_presenter->controlGone(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // Loading enables or disables Apply and sets the texts, so it needs the buttons and tabs to
    // exist.
    m_presenter->load();
    lang::followTextChanges(this, [this] { m_presenter->retranslate(); });
}

PropertySheet::~PropertySheet() = default;

void PropertySheet::apply()
{
    m_presenter->apply();
}

monitor::MonitorControl* PropertySheet::control()
{
    // The adapter stays in place after the monitor is destroyed, so the guarded pointer decides
    // whether it may still be handed out.
    return m_monitor ? &*m_control : nullptr;
}

void PropertySheet::translate()
{
    using lang::Text;
    // A monitor that is gone or has no object name goes by its class name in the title.
    const QString name = m_monitor && !m_monitor->objectName().isEmpty() ? m_monitor->objectName()
                                                                         : QStringLiteral("aiMemCpu");
    setWindowTitle(lang::qText(Text::PropertySheetTitle, {name}));
    m_ok->setText(lang::qText(Text::PropertySheetOk));
    m_cancel->setText(lang::qText(Text::PropertySheetCancel));
    m_apply->setText(lang::qText(Text::PropertySheetApply));
    for (int i = 0; i < m_pages.size(); ++i)
        m_tabs->setTabText(i, m_pages[i]->tabCaption());
}

void PropertySheet::setApplyEnabled(bool enabled)
{
    m_apply->setEnabled(enabled);
}

void PropertySheet::closeSheet(bool accepted)
{
    if (accepted)
        accept();
    else
        reject();
}

PropertySheet* openPropertySheet(aiMemCpu* monitor)
{
    auto* sheet = new PropertySheet(monitor, monitor->window());
    // The sheet deletes itself on closing, so the pointer returned below must not be used after
    // that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, with the sheet modal to the monitor's window; the result arrives
    // later through the presenter.
    sheet->open();
    return sheet;
}

void offerPropertySheet(aiMemCpu* monitor)
{
    // Qt emits customContextMenuRequested only under this policy.
    monitor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(monitor, &QWidget::customContextMenuRequested, monitor, [monitor](const QPoint& position) {
        // popup() does not wait for the menu to close, so a menu on the stack would vanish at
        // once; this one lives on the heap and deletes itself when closed.
        auto* menu = new QMenu(monitor);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(lang::qText(lang::Text::MonitorMenuProperties), monitor,
                        [monitor] { openPropertySheet(monitor); });
        // The position comes in the monitor's own coordinates, while popup() expects screen
        // coordinates.
        menu->popup(monitor->mapToGlobal(position));
    });
}

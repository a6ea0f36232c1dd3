/*
 * Runs a property page around a live preview monitor. Clicks on the option buttons and the test
 * button go to m_presenter, which changes the preview, the checked option and the button's caption
 * through the view overrides. The presenter starts from the look read off the preview, so the
 * preview is loaded first.
 */
#include "propAiMemCpu.h"

#include "aiMemCpu.h"
#include "aiMemCpuControl.h"
#include "ui_propAiMemCpu.h"

#include "lang/qt/QtTexts.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/PropertyBag.h"
#include "runtime/qt/QtColor.h"

#include <QButtonGroup>

namespace {

constexpr int kOptionCount = monitor::DisplayPagePresenter::kOptionCount;
// Red is in the low byte of a colour value, so this is pure blue.
constexpr runtime::Color kOptionColor(0x00FF0000);
constexpr double kOptionPointSize = 8.25;

QFont optionFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(kOptionPointSize);
    font.setBold(true);
    return font;
}

} // namespace

propAiMemCpu::propAiMemCpu(QWidget* parent)
    : MonitorPropertyPage(parent), m_ui(std::make_unique<Ui::propAiMemCpu>())
{
    m_ui->setupUi(this);
    // The preview is a monitor loaded with no saved properties.
    m_ui->aiMemCpu1->ReadProperties(runtime::PropertyBag{});
    m_presenter = std::make_unique<monitor::DisplayPagePresenter>(static_cast<monitor::DisplayPageView&>(*this),
                                                                  aiMemCpuControl(*m_ui->aiMemCpu1).look());
    follow(*m_presenter);

    m_options = new QButtonGroup(this);
    QRadioButton* const buttons[kOptionCount] = {m_ui->optShow_0, m_ui->optShow_1, m_ui->optShow_2};
    for (int i = 0; i < kOptionCount; ++i) {
        QRadioButton* button = buttons[i];
        runtime::joinControlArray(button, QStringLiteral("optShow"), i);
        button->setFont(optionFont());
        QPalette p = button->palette();
        // Both roles are set, so the colour holds whichever of them the style draws the text with.
        p.setColor(QPalette::WindowText, runtime::toQColor(kOptionColor));
        p.setColor(QPalette::ButtonText, runtime::toQColor(kOptionColor));
        button->setPalette(p);
        m_options->addButton(button, i);
        // The clicked signal comes from clicks and not from setChecked, so checkOption does not
        // call back into the presenter.
        connect(button, &QAbstractButton::clicked, this, [this, i] { m_presenter->optShow_Click(i); });
    }
    connect(m_ui->cmdLancerLeTest, &QAbstractButton::clicked, this, [this] { m_presenter->cmdLancerLeTest_Click(); });
    retranslate();
}

// Defined here because unique_ptr needs the complete Ui::propAiMemCpu to delete it, and the header
// only declares it.
propAiMemCpu::~propAiMemCpu() = default;

QString propAiMemCpu::tabCaption() const
{
    return lang::qText(lang::Text::DisplayPage);
}

void propAiMemCpu::translate()
{
    using lang::Text;
    m_ui->Frame1->setTitle(lang::qText(Text::DisplayChoice));
    m_ui->optShow_0->setText(lang::qText(Text::DisplayCpu));
    m_ui->optShow_1->setText(lang::qText(Text::DisplayMemory));
    m_ui->optShow_2->setText(lang::qText(Text::DisplayBoth));
}

aiMemCpu* propAiMemCpu::preview() const
{
    return m_ui->aiMemCpu1;
}

QRadioButton* propAiMemCpu::optShow(int index) const
{
    // An index with no button, such as 3, gives null, and checkOption relies on that.
    return qobject_cast<QRadioButton*>(m_options->button(index));
}

void propAiMemCpu::setPreview(monitor::LookProperty property, std::uint32_t value)
{
    // The adapter only holds a reference to the preview, so a temporary one is enough.
    aiMemCpuControl(*preview()).write(property, value);
}

void propAiMemCpu::setPreviewEnabled(bool enabled)
{
    preview()->setEnabled_(enabled);
}

void propAiMemCpu::checkOption(int index)
{
    if (QRadioButton* option = optShow(index)) {
        option->setChecked(true);
        return;
    }
    // No button matches: show none checked rather than a mode the control does not have.
    m_options->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off
    // during this loop and comes back after it.
    for (QAbstractButton* button : m_options->buttons())
        button->setChecked(false);
    m_options->setExclusive(true);
}

void propAiMemCpu::setTestCaption(const std::string& caption)
{
    m_ui->cmdLancerLeTest->setText(QString::fromStdString(caption));
}

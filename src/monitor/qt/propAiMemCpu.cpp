#include "propAiMemCpu.h"

#include "aiMemCpu.h"
#include "ui_propAiMemCpu.h"

#include "lang/qt/QtTexts.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/PropertyBag.h"
#include "runtime/qt/QtColor.h"

#include <QButtonGroup>

namespace {

constexpr int kOptionCount = 3;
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

    m_options = new QButtonGroup(this);
    QRadioButton* const buttons[kOptionCount] = {m_ui->optShow_0, m_ui->optShow_1, m_ui->optShow_2};
    for (int i = 0; i < kOptionCount; ++i) {
        QRadioButton* button = buttons[i];
        runtime::joinControlArray(button, QStringLiteral("optShow"), i);
        button->setFont(optionFont());
        QPalette p = button->palette();
        p.setColor(QPalette::WindowText, runtime::toQColor(kOptionColor));
        p.setColor(QPalette::ButtonText, runtime::toQColor(kOptionColor));
        button->setPalette(p);
        m_options->addButton(button, i);
        connect(button, &QAbstractButton::clicked, this, [this, i] { optShow_Click(i); });
    }
    connect(m_ui->cmdLancerLeTest, &QAbstractButton::clicked, this, &propAiMemCpu::cmdLancerLeTest_Click);
    retranslate();
}

propAiMemCpu::~propAiMemCpu() = default;

QString propAiMemCpu::tabCaption() const
{
    return lang::qText(lang::Text::DisplayPage);
}

void propAiMemCpu::retranslate()
{
    using lang::Text;
    m_ui->Frame1->setTitle(lang::qText(Text::DisplayChoice));
    m_ui->optShow_0->setText(lang::qText(Text::DisplayCpu));
    m_ui->optShow_1->setText(lang::qText(Text::DisplayMemory));
    m_ui->optShow_2->setText(lang::qText(Text::DisplayBoth));
    showTestCaption();
}

// "Lancer" before the first click, then "Arrêtez" while the preview runs, "Lancez" while not.
void propAiMemCpu::showTestCaption()
{
    using lang::Text;
    const Text caption = !m_testClicked ? Text::DisplayTestFirst
                         : m_testRunning ? Text::DisplayTestStop
                                         : Text::DisplayTestStart;
    m_ui->cmdLancerLeTest->setText(lang::qText(caption));
}

aiMemCpu* propAiMemCpu::preview() const
{
    return m_ui->aiMemCpu1;
}

QRadioButton* propAiMemCpu::optShow(int index) const
{
    return qobject_cast<QRadioButton*>(m_options->button(index));
}

void propAiMemCpu::SelectionChanged()
{
    const aiMemCpu* selected = firstSelected();
    if (!selected)
        return;
    aiMemCpu* p = preview();
    p->setBackColorCpuMem(selected->BackColorCpuMem());
    p->setColorGraph(selected->ColorGraph());
    p->setForeColor(selected->ForeColor());
    p->setShowGraph(selected->ShowGraph());
    p->setBackColorControle(selected->BackColorControle());

    if (QRadioButton* option = optShow(p->ShowGraph())) {
        option->setChecked(true);
        return;
    }
    // No button matches: show none checked rather than a mode the control does not have.
    m_options->setExclusive(false);
    for (QAbstractButton* button : m_options->buttons())
        button->setChecked(false);
    m_options->setExclusive(true);
}

void propAiMemCpu::ApplyChanges()
{
    aiMemCpu* selected = firstSelected();
    if (!selected)
        return;
    const aiMemCpu* p = preview();
    selected->setBackColorCpuMem(p->BackColorCpuMem());
    selected->setColorGraph(p->ColorGraph());
    selected->setForeColor(p->ForeColor());
    selected->setShowGraph(p->ShowGraph());
    selected->setBackColorControle(p->BackColorControle());
}

void propAiMemCpu::optShow_Click(int index)
{
    preview()->setShowGraph(index);
    setChanged(true);
}

void propAiMemCpu::cmdLancerLeTest_Click()
{
    m_testRunning = !m_testRunning;
    m_testClicked = true;
    showTestCaption();
    preview()->setEnabled_(m_testRunning);
}

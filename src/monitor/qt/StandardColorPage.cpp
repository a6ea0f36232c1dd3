#include "StandardColorPage.h"

#include "aiMemCpu.h"
#include "lang/qt/QtTexts.h"
#include "runtime/DesktopColors.h"
#include "runtime/qt/QtColor.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kSwatchSize = 22;
constexpr int kSwatchColumns = 8;
constexpr int kSampleWidth = 64;

// The sixteen standard colours, 0x00BBGGRR.
constexpr std::uint32_t kStandardColors[] = {
    0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
    0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};

// System colours by index, named as the system settings name them.
constexpr lang::Text kSystemColorNames[] = {
    lang::Text::ColorScrollBar,       lang::Text::ColorDesktop,         lang::Text::ColorActiveCaption,
    lang::Text::ColorInactiveCaption, lang::Text::ColorMenu,            lang::Text::ColorWindow,
    lang::Text::ColorWindowFrame,     lang::Text::ColorMenuText,        lang::Text::ColorWindowText,
    lang::Text::ColorCaptionText,     lang::Text::ColorActiveBorder,    lang::Text::ColorInactiveBorder,
    lang::Text::ColorAppWorkspace,    lang::Text::ColorHighlight,       lang::Text::ColorHighlightText,
    lang::Text::ColorButtonFace,      lang::Text::ColorButtonShadow,    lang::Text::ColorGrayText,
    lang::Text::ColorButtonText,      lang::Text::ColorInactiveCaptionText, lang::Text::ColorButtonHighlight,
    lang::Text::Color3DDarkShadow,    lang::Text::Color3DLight,         lang::Text::ColorInfoText,
    lang::Text::ColorInfoBackground,
};

QPixmap swatch(std::uint32_t color, QSize size, const runtime::SystemColors& colors)
{
    QPixmap pixmap(size);
    pixmap.fill(runtime::toQColor(runtime::Color(color).resolved(colors)));
    return pixmap;
}

QString valueText(std::uint32_t color)
{
    return QStringLiteral("0x") + QString::number(color, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

} // namespace

const QStringList& StandardColorPage::colorProperties()
{
    static const QStringList names{QStringLiteral("BackColorControle"), QStringLiteral("BackColorCpuMem"),
                                   QStringLiteral("ColorGraph"), QStringLiteral("ForeColor")};
    return names;
}

StandardColorPage::StandardColorPage(QWidget* parent)
    : MonitorPropertyPage(parent), m_systemColors(runtime::desktopColors())
{
    auto* properties = new QVBoxLayout;
    m_propertiesLabel = new QLabel;
    lstProperties = new QListWidget;
    lstProperties->setObjectName(QStringLiteral("lstProperties"));
    lstProperties->addItems(colorProperties());
    m_propertiesLabel->setBuddy(lstProperties);
    properties->addWidget(m_propertiesLabel);
    properties->addWidget(lstProperties);

    auto* colors = new QVBoxLayout;
    m_paletteLabel = new QLabel;
    cboPalette = new QComboBox;
    cboPalette->setObjectName(QStringLiteral("cboPalette"));
    cboPalette->addItems({QString(), QString()});
    m_paletteLabel->setBuddy(cboPalette);

    stkColors = new QStackedWidget;
    auto* standard = new QWidget;
    auto* grid = new QGridLayout(standard);
    m_standard = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kStandardColors)); ++i) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("standardColor%1").arg(i));
        button->setIcon(swatch(kStandardColors[i], QSize(kSwatchSize, kSwatchSize), m_systemColors));
        button->setIconSize(QSize(kSwatchSize, kSwatchSize));
        button->setCheckable(true);
        button->setAccessibleName(valueText(kStandardColors[i]));
        grid->addWidget(button, i / kSwatchColumns, i % kSwatchColumns);
        m_standard->addButton(button, i);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    lstSystemColors = new QListWidget;
    lstSystemColors->setObjectName(QStringLiteral("lstSystemColors"));
    for (int i = 0; i < int(std::size(kSystemColorNames)); ++i) {
        auto* item = new QListWidgetItem(lstSystemColors);
        item->setData(Qt::UserRole, runtime::Color::system(i).value());
    }
    stkColors->addWidget(standard);
    stkColors->addWidget(lstSystemColors);

    auto* sampleRow = new QHBoxLayout;
    lblSample = new QLabel;
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setFixedSize(kSampleWidth, kSwatchSize);
    lblSample->setFrameShape(QFrame::Box);
    lblValue = new QLabel;
    lblValue->setObjectName(QStringLiteral("lblValue"));
    lblValue->setTextFormat(Qt::PlainText);
    m_customButton = new QPushButton;
    m_customButton->setObjectName(QStringLiteral("cmdCustomColor"));
    sampleRow->addWidget(lblSample);
    sampleRow->addWidget(lblValue, 1);
    sampleRow->addWidget(m_customButton);

    colors->addWidget(m_paletteLabel);
    colors->addWidget(cboPalette);
    colors->addWidget(stkColors, 1);
    colors->addLayout(sampleRow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(properties, 1);
    layout->addLayout(colors, 2);

    connect(lstProperties, &QListWidget::currentRowChanged, this, [this] { showCurrent(); });
    connect(cboPalette, &QComboBox::currentIndexChanged, stkColors, &QStackedWidget::setCurrentIndex);
    connect(m_standard, &QButtonGroup::idClicked, this, [this](int id) { chooseColor(kStandardColors[id]); });
    connect(lstSystemColors, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseColor(item->data(Qt::UserRole).toUInt()); });
    connect(m_customButton, &QPushButton::clicked, this, &StandardColorPage::editCustomColor);

    lstProperties->setCurrentRow(0);
    retranslate();
}

QString StandardColorPage::tabCaption() const
{
    return lang::qText(lang::Text::ColorPage);
}

void StandardColorPage::retranslate()
{
    using lang::Text;
    m_propertiesLabel->setText(lang::qText(Text::ColorProperties));
    m_paletteLabel->setText(lang::qText(Text::ColorPalette));
    cboPalette->setItemText(0, lang::qText(Text::ColorStandardColors));
    cboPalette->setItemText(1, lang::qText(Text::ColorSystemColors));
    for (int i = 0; i < int(std::size(kSystemColorNames)); ++i)
        lstSystemColors->item(i)->setText(lang::qText(kSystemColorNames[i]));
    m_customButton->setText(lang::qText(Text::ColorCustom));
}

QString StandardColorPage::currentProperty() const
{
    const QListWidgetItem* item = lstProperties->currentItem();
    return item ? item->text() : QString();
}

void StandardColorPage::setCurrentProperty(const QString& name)
{
    lstProperties->setCurrentRow(int(colorProperties().indexOf(name)));
}

std::uint32_t StandardColorPage::colorOf(const QString& name) const
{
    return m_colors.value(name);
}

void StandardColorPage::chooseColor(std::uint32_t color)
{
    const QString name = currentProperty();
    if (name.isEmpty())
        return;
    m_colors[name] = color;
    if (!m_chosen.contains(name))
        m_chosen << name;
    showCurrent();
    setChanged(true);
}

void StandardColorPage::SelectionChanged()
{
    const aiMemCpu* selected = firstSelected();
    if (!selected)
        return;
    for (const QString& name : colorProperties())
        m_colors[name] = selected->property(name.toLatin1().constData()).toUInt();
    m_chosen.clear();
    showCurrent();
}

void StandardColorPage::ApplyChanges()
{
    aiMemCpu* selected = firstSelected();
    if (!selected)
        return;
    for (const QString& name : colorProperties())
        if (m_chosen.contains(name))
            selected->setProperty(name.toLatin1().constData(), uint(m_colors.value(name)));
    m_chosen.clear();
}

void StandardColorPage::showCurrent()
{
    const std::uint32_t color = colorOf(currentProperty());
    lblSample->setPixmap(swatch(color, lblSample->contentsRect().size(), m_systemColors));
    lblValue->setText(valueText(color));

    const auto* standard = std::find(std::begin(kStandardColors), std::end(kStandardColors), color);
    m_standard->setExclusive(false);
    for (QAbstractButton* button : m_standard->buttons())
        button->setChecked(m_standard->id(button) == standard - std::begin(kStandardColors));
    m_standard->setExclusive(true);

    const bool system = runtime::Color(color).isSystem();
    const int index = runtime::Color(color).systemIndex();
    lstSystemColors->setCurrentRow(system && index < lstSystemColors->count() ? index : -1);
    if (system)
        cboPalette->setCurrentIndex(1);
}

void StandardColorPage::editCustomColor()
{
    const runtime::Color current(colorOf(currentProperty()));
    const QColor chosen = QColorDialog::getColor(runtime::toQColor(current.resolved(m_systemColors)), this,
                                                 lang::qText(lang::Text::ColorCustomTitle));
    if (chosen.isValid())
        chooseColor(runtime::fromQColor(chosen).value());
}

/*
 * Lets the user pick a property on the left and a colour for it on the right, from the standard
 * swatches, the system colours or a colour dialog. Each way of picking ends in chooseColor(),
 * which hands the value to the presenter; showColor() works the other way and sets the widgets
 * from a colour. Rows, button ids and list positions serve directly as indexes into the
 * presenter's tables, so their orders must agree.
 */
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

namespace {

constexpr int kSwatchSize = 22;
// Buttons in one row of the standard palette; the sizes beside it are in pixels.
constexpr int kSwatchColumns = 8;
constexpr int kSampleWidth = 64;

using monitor::ColorPagePresenter;

// A pixmap filled with one colour; a system colour is looked up in the table first, so the swatch
// shows its present look.
QPixmap swatch(std::uint32_t color, QSize size, const runtime::SystemColors& colors)
{
    QPixmap pixmap(size);
    pixmap.fill(runtime::toQColor(runtime::Color(color).resolved(colors)));
    return pixmap;
}

} // namespace

// A name's position here is its index in ColorPagePresenter::kProperties. The assertion checks
// only the count, so a change of order has to be made in both places.
const QStringList& StandardColorPage::colorProperties()
{
    static const QStringList names{QStringLiteral("BackColorControle"), QStringLiteral("BackColorCpuMem"),
                                   QStringLiteral("ColorGraph"), QStringLiteral("ForeColor")};
    static_assert(ColorPagePresenter::kProperties.size() == 4);
    return names;
}

StandardColorPage::StandardColorPage(QWidget* parent)
    : MonitorPropertyPage(parent), m_systemColors(runtime::desktopColors())
{
    auto* properties = new QVBoxLayout;
    m_propertiesLabel = new QLabel;
    m_propertiesLabel->setTextFormat(Qt::PlainText); // a language file's text: never markup
    lstProperties = new QListWidget;
    lstProperties->setObjectName(QStringLiteral("lstProperties"));
    lstProperties->addItems(colorProperties());
    // The buddy lets a mnemonic in the label's text move the focus to the list.
    m_propertiesLabel->setBuddy(lstProperties);
    properties->addWidget(m_propertiesLabel);
    properties->addWidget(lstProperties);

    auto* colors = new QVBoxLayout;
    m_paletteLabel = new QLabel;
    m_paletteLabel->setTextFormat(Qt::PlainText);
    cboPalette = new QComboBox;
    cboPalette->setObjectName(QStringLiteral("cboPalette"));
    // Two empty entries hold the places that translate() fills by index: 0 for the standard
    // colours, 1 for the system colours, the same order as the pages of stkColors.
    cboPalette->addItems({QString(), QString()});
    m_paletteLabel->setBuddy(cboPalette);

    stkColors = new QStackedWidget;
    auto* standard = new QWidget;
    auto* grid = new QGridLayout(standard);
    m_standard = new QButtonGroup(this);
    for (int i = 0; i < int(ColorPagePresenter::kStandardColors.size()); ++i) {
        const std::uint32_t color = ColorPagePresenter::kStandardColors[std::size_t(i)];
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("standardColor%1").arg(i));
        button->setIcon(swatch(color, QSize(kSwatchSize, kSwatchSize), m_systemColors));
        button->setIconSize(QSize(kSwatchSize, kSwatchSize));
        button->setCheckable(true);
        // The button shows only an icon, so the colour's text is what assistive technology can
        // read out.
        button->setAccessibleName(QString::fromStdString(ColorPagePresenter::valueText(color)));
        // Fills the grid row by row: button 10 goes to row 10 / 8 = 1, column 10 % 8 = 2.
        grid->addWidget(button, i / kSwatchColumns, i % kSwatchColumns);
        // The id is the index into kStandardColors, which the click handler below uses to find the
        // colour.
        m_standard->addButton(button, i);
    }
    // An empty row below the last takes up the spare height, so the swatches stay together at the
    // top.
    grid->setRowStretch(grid->rowCount(), 1);
    lstSystemColors = new QListWidget;
    lstSystemColors->setObjectName(QStringLiteral("lstSystemColors"));
    for (int i = 0; i < int(ColorPagePresenter::kSystemColorNames.size()); ++i) {
        auto* item = new QListWidgetItem(lstSystemColors);
        // The item carries the system colour's value, not a resolved one, so choosing it keeps the
        // reference to the system colour.
        item->setData(Qt::UserRole, runtime::Color::system(i).value());
    }
    stkColors->addWidget(standard);
    stkColors->addWidget(lstSystemColors);

    auto* sampleRow = new QHBoxLayout;
    lblSample = new QLabel;
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setFixedSize(kSampleWidth, kSwatchSize);
    lblSample->setFrameShape(QFrame::Box);
    lblSample->setTextFormat(Qt::PlainText);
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

    follow(m_presenter);
    // Connected before the first row is selected below, so that this selection already reaches the
    // presenter.
    connect(lstProperties, &QListWidget::currentRowChanged, this, [this](int row) { m_presenter.propertyChosen(row); });
    // The entry's index is the number of the page to show, which also holds when showColor()
    // switches the palette.
    connect(cboPalette, &QComboBox::currentIndexChanged, stkColors, &QStackedWidget::setCurrentIndex);
    // idClicked comes from clicks and not from setChecked(), so showColor() can mark a swatch
    // without that counting as a choice.
    connect(m_standard, &QButtonGroup::idClicked, this,
            [this](int id) { chooseColor(ColorPagePresenter::kStandardColors[std::size_t(id)]); });
    // A click, not a change of the current row, counts as a choice, because showColor() moves the
    // current row itself.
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

// Supplies the texts of widgets the constructor made without any. It changes existing entries in
// place, so the current choices survive a change of language.
void StandardColorPage::translate()
{
    using lang::Text;
    m_propertiesLabel->setText(lang::qText(Text::ColorProperties));
    m_paletteLabel->setText(lang::qText(Text::ColorPalette));
    cboPalette->setItemText(0, lang::qText(Text::ColorStandardColors));
    cboPalette->setItemText(1, lang::qText(Text::ColorSystemColors));
    for (int i = 0; i < int(ColorPagePresenter::kSystemColorNames.size()); ++i)
        lstSystemColors->item(i)->setText(lang::qText(ColorPagePresenter::kSystemColorNames[std::size_t(i)]));
    m_customButton->setText(lang::qText(Text::ColorCustom));
}

QString StandardColorPage::currentProperty() const
{
    const QListWidgetItem* item = lstProperties->currentItem();
    // The property names are never translated, so the item's text can serve as the key for
    // colorOf().
    return item ? item->text() : QString();
}

void StandardColorPage::setCurrentProperty(const QString& name)
{
    // An unknown name gives row -1, which leaves no property current; the presenter is told of a
    // change to -1 as well.
    lstProperties->setCurrentRow(int(colorProperties().indexOf(name)));
}

std::uint32_t StandardColorPage::colorOf(const QString& name) const
{
    const int row = int(colorProperties().indexOf(name));
    // An unknown name, or the empty one currentProperty() gives without a selection, yields 0
    // instead of indexing the table with -1.
    return row < 0 ? 0 : m_presenter.colorOf(ColorPagePresenter::kProperties[std::size_t(row)]);
}

void StandardColorPage::chooseColor(std::uint32_t color)
{
    m_presenter.colorChosen(color);
}

void StandardColorPage::showColor(const monitor::ShownColor& shown)
{
    // The size inside the frame is used, which is smaller than the label, so the border is not
    // counted in the swatch.
    lblSample->setPixmap(swatch(shown.color, lblSample->contentsRect().size(), m_systemColors));
    lblValue->setText(QString::fromStdString(shown.value));

    // An exclusive group does not let its checked button be unchecked. Lifting the rule for the
    // loop allows a colour that matches no swatch to leave them all unchecked.
    m_standard->setExclusive(false);
    for (QAbstractButton* button : m_standard->buttons())
        button->setChecked(m_standard->id(button) == shown.standardIndex);
    m_standard->setExclusive(true);

    lstSystemColors->setCurrentRow(shown.systemIndex);
    // Only a system colour switches the palette; for another colour the user stays on the page
    // that is open.
    if (shown.system)
        cboPalette->setCurrentIndex(1);
}

void StandardColorPage::editCustomColor()
{
    // The dialog needs a concrete colour, so a system colour is resolved to start from; what comes
    // back is stored as a plain colour, even if the user just confirms it.
    const runtime::Color current(colorOf(currentProperty()));
    const QColor chosen = QColorDialog::getColor(runtime::toQColor(current.resolved(m_systemColors)), this,
                                                 lang::qText(lang::Text::ColorCustomTitle));
    // A cancelled dialog returns an invalid colour, and the property then keeps its value.
    if (chosen.isValid())
        chooseColor(runtime::fromQColor(chosen).value());
}

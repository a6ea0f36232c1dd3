#pragma once

#include "MonitorPropertyPage.h"
#include "monitor/ColorPagePresenter.h"
#include "monitor/ColorPageView.h"
#include "runtime/Color.h"

#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The colour page of the monitor's property sheet, shown for monitor::ColorPagePresenter:
// one of the four colour properties is chosen from a list, and its colour from the standard
// colours, the system colours (kept as references, so they follow the system) or a colour
// dialog.
class StandardColorPage : public MonitorPropertyPage, private monitor::ColorPageView {
    Q_OBJECT

public:
    explicit StandardColorPage(QWidget* parent = nullptr);

    QString tabCaption() const override;
    monitor::PagePresenter& presenter() override { return m_presenter; }

    // The property the page edits now, and the colour it holds for it.
    QString currentProperty() const;
    void setCurrentProperty(const QString& name);
    std::uint32_t colorOf(const QString& name) const;
    // Chooses a colour for the current property, as a click on a colour does.
    void chooseColor(std::uint32_t color);

    static const QStringList& colorProperties();

private:
    void translate() override;
    void showColor(const monitor::ShownColor& shown) override;
    void editCustomColor();

    QLabel* m_propertiesLabel;
    QListWidget* lstProperties;
    QLabel* m_paletteLabel;
    QComboBox* cboPalette;
    QStackedWidget* stkColors;
    runtime::SystemColors m_systemColors;
    QButtonGroup* m_standard;
    QListWidget* lstSystemColors;
    QLabel* lblSample;
    QLabel* lblValue;
    QPushButton* m_customButton;
    monitor::ColorPagePresenter m_presenter{static_cast<monitor::ColorPageView&>(*this)};
};

#pragma once

#include "MonitorPropertyPage.h"
#include "runtime/Color.h"

#include <QHash>
#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The colour page of the monitor's property sheet: one of the four colour properties is
// chosen from a list, and its colour from the standard colours, the system colours (kept
// as references, so they follow the system) or a colour dialog. Applying writes the
// colours that were chosen, and only those.
class StandardColorPage : public MonitorPropertyPage {
    Q_OBJECT

public:
    explicit StandardColorPage(QWidget* parent = nullptr);

    QString tabCaption() const override;
    void retranslate() override;
    void ApplyChanges() override;

    // The property the page edits now, and the colour it holds for it.
    QString currentProperty() const;
    void setCurrentProperty(const QString& name);
    std::uint32_t colorOf(const QString& name) const;
    // Chooses a colour for the current property, as a click on a colour does.
    void chooseColor(std::uint32_t color);

    static const QStringList& colorProperties();

protected:
    void SelectionChanged() override;

private:
    void showCurrent();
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
    QHash<QString, std::uint32_t> m_colors;
    QStringList m_chosen; // properties given a colour since the last selection or apply
};

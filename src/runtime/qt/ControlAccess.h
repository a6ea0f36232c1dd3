#pragma once

// Generic access to the controls of a window by name, as the old window runtime gave it:
// every control has a name, and may have a caption, a tool tip, an index (when it is an
// element of a control array) and a free text Tag. The language files address controls
// this way, knowing nothing of their kinds.

#include <QList>
#include <QString>

#include <optional>

class QObject;

namespace runtime {

// The control's name (its objectName).
QString controlName(const QObject* control);

// nullopt when the control has no caption at all (a timer, a list, a text box).
// Captions: a "Caption" property where the control declares one, a label's or a button's
// text, a frame's title, a menu item's text.
std::optional<QString> caption(const QObject* control);
bool setCaption(QObject* control, const QString& text); // false: the control has none

// nullopt when the control has no tool tip (menu items and timers have none).
std::optional<QString> toolTipText(const QObject* control);
bool setToolTipText(QObject* control, const QString& text);
// A tool tip that shows `text` as written: Qt shows one that looks like markup as rich text
// (images loaded), so such a text is given as the rich text of its plain words.
QString plainToolTip(const QString& text);

// The index of a control-array element; nullopt for a plain control.
std::optional<int> controlIndex(const QObject* control);
void setControlIndex(QObject* control, int index);

// Makes `control` element `index` of the array `arrayName` (a form file cannot hold two
// widgets of one name, so array elements get their shared name at load).
void joinControlArray(QObject* control, const QString& arrayName, int index);

// Every control has a Tag: a free text, empty until written.
QString tag(const QObject* control);
void setTag(QObject* control, const QString& text);

// The controls of a window in the window's own order (its document order): widgets,
// timers and menu items, inside frames included, the insides of user controls and the
// windows it owns (dialogs, tool windows) excluded.
QList<QObject*> controls(QObject* window);

// The first control of that name (for an array, the element of lowest order).
QObject* findControl(QObject* window, const QString& name);

} // namespace runtime

/*
 * Presents a window and its controls through plain strings and positions, so that callers need no
 * Qt types. The constructor takes one snapshot of the controls, and a position keeps its meaning
 * for the life of the list. Each per-control call looks its object up again through a QPointer,
 * converts between UTF-8 and QString where text is involved, and leaves the rest to the runtime
 * functions.
 */
#include "QtControlList.h"

#include "runtime/qt/ControlAccess.h"

#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QWidget>

namespace lang {

namespace {

// Keeps an absent text apart from an empty one: nullopt stays nullopt, and an empty QString
// becomes an empty string.
std::optional<std::string> toStd(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

} // namespace

QtControlList::QtControlList(QWidget* window) : m_window(window)
{
    for (QObject* control : runtime::controls(window))
        m_controls.append(control);
}

std::string QtControlList::formName() const
{
    return m_window->objectName().toStdString();
}

std::string QtControlList::formCaption() const
{
    return m_window->windowTitle().toStdString();
}

void QtControlList::setFormCaption(const std::string& text)
{
    m_window->setWindowTitle(QString::fromStdString(text));
}

std::size_t QtControlList::count() const
{
    return static_cast<std::size_t>(m_controls.size());
}

std::string QtControlList::name(std::size_t control) const
{
    // A deleted control leaves a null QPointer in its place, so later positions do not shift; the
    // position itself must be below count().
    const QObject* object = m_controls[qsizetype(control)];
    return object ? runtime::controlName(object).toStdString() : std::string();
}

std::optional<int> QtControlList::index(std::size_t control) const
{
    const QObject* object = m_controls[qsizetype(control)];
    return object ? runtime::controlIndex(object) : std::nullopt;
}

std::optional<std::string> QtControlList::caption(std::size_t control) const
{
    const QObject* object = m_controls[qsizetype(control)];
    return object ? toStd(runtime::caption(object)) : std::nullopt;
}

// Texts from language files are shown as written, never as markup: anyone can edit them.
void QtControlList::setCaption(std::size_t control, const std::string& text)
{
    QObject* object = m_controls[qsizetype(control)];
    if (!object)
        return;
    // Set before the text, so that the label does not first take the new caption for rich text.
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setTextFormat(Qt::PlainText);
    runtime::setCaption(object, QString::fromStdString(text));
}

// Menus, like menu items, have captions but no tool tips.
std::optional<std::string> QtControlList::toolTip(std::size_t control) const
{
    const QObject* object = m_controls[qsizetype(control)];
    if (!object || qobject_cast<const QMenu*>(object))
        return std::nullopt;
    return toStd(runtime::toolTipText(object));
}

void QtControlList::setToolTip(std::size_t control, const std::string& text)
{
    QObject* object = m_controls[qsizetype(control)];
    if (!object)
        return;
    runtime::setToolTipText(object, runtime::plainToolTip(QString::fromStdString(text)));
}

} // namespace lang

#include "QtControlList.h"

#include "runtime/qt/ControlAccess.h"

#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QWidget>

namespace lang {

namespace {

std::optional<std::string> toStd(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

} // namespace

QtControlList::QtControlList(QWidget* window) : m_window(window), m_controls(runtime::controls(window)) {}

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
    return runtime::controlName(m_controls[qsizetype(control)]).toStdString();
}

std::optional<int> QtControlList::index(std::size_t control) const
{
    return runtime::controlIndex(m_controls[qsizetype(control)]);
}

std::optional<std::string> QtControlList::caption(std::size_t control) const
{
    return toStd(runtime::caption(m_controls[qsizetype(control)]));
}

// Texts from language files are shown as written, never as markup: anyone can edit them.
void QtControlList::setCaption(std::size_t control, const std::string& text)
{
    QObject* object = m_controls[qsizetype(control)];
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setTextFormat(Qt::PlainText);
    runtime::setCaption(object, QString::fromStdString(text));
}

// Menus, like menu items, have captions but no tool tips.
std::optional<std::string> QtControlList::toolTip(std::size_t control) const
{
    const QObject* object = m_controls[qsizetype(control)];
    if (qobject_cast<const QMenu*>(object))
        return std::nullopt;
    return toStd(runtime::toolTipText(object));
}

void QtControlList::setToolTip(std::size_t control, const std::string& text)
{
    const QString tip = QString::fromStdString(text);
    runtime::setToolTipText(m_controls[qsizetype(control)], Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
}

} // namespace lang

/*
 * Turns a live Qt window into the text of a C++ source file that holds its controls as a constant
 * table. The window is walked twice, through lang::QtControlList for names, indexes and texts and
 * through runtime::controls for the objects, and row i joins entry i of both, so the two walks
 * must give the same objects in the same order. Each row starts from default values, which are
 * replaced by what the widget, action or timer reports about itself. Fonts, colours and cursors
 * that a widget did not set itself stay marked as inherited or empty.
 */
#include "FormWriter.h"

#include "lang/qt/QtControlList.h"
#include "runtime/qt/ControlAccess.h"

#include <QAction>
#include <QMenu>
#include <QMetaEnum>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace formtables {

namespace {

// A C string literal of UTF-8 text: quotes, backslashes and control characters escaped,
// other bytes as they are (the sources are UTF-8).
std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where plain char is signed, the bytes of a UTF-8 sequence are negative and would pass
        // the test for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // An octal escape ends after three digits at the latest, so a digit that follows in
            // the text stays apart: a tab before "1" becomes \0111, read back as the tab and then
            // 1.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Keeps a missing text (nullptr) apart from an empty one ("").
std::string optionalLiteral(const std::optional<std::string>& text)
{
    return text ? literal(*text) : std::string("nullptr");
}

// Blue goes into the high byte and red into the low one, the layout of a Windows COLORREF: red
// 255, green 128, blue 0 gives 0x0080FFu. Alpha is dropped.
std::string colour(const QColor& c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X%02X%02Xu", c.blue(), c.green(), c.red());
    return text;
}

// Whether Qt paints the control's background: a widget filled by its palette or by a style
// sheet's background, and the edit boxes and lists, which paint their base. A label or box
// whose style sheet sets only its text colour shows what lies under it.
bool fillsBackground(const QWidget& widget)
{
    return widget.autoFillBackground() || widget.styleSheet().contains(QLatin1String("background"))
        || widget.inherits("QLineEdit") || widget.inherits("QAbstractScrollArea");
}

// The control (or the form) that holds this one in the walk: a menu item's menu, a
// submenu's menu, else its parent.
QString parentName(const QObject* control)
{
    if (auto* action = qobject_cast<const QAction*>(control)) {
        for (const QObject* owner : action->associatedObjects())
            if (qobject_cast<const QMenu*>(owner))
                return owner->objectName();
    }
    if (auto* menu = qobject_cast<const QMenu*>(control)) {
        for (const QObject* owner : menu->menuAction()->associatedObjects())
            if (qobject_cast<const QMenu*>(owner))
                return owner->objectName();
    }
    // Also reached by an action or menu that no menu holds. An object without a parent gives an
    // empty name.
    return control->parent() ? control->parent()->objectName() : QString();
}

std::string boolean(bool value)
{
    return value ? "true" : "false";
}

// The fields are written by position as one braced initialiser, so their order here must match the
// members of forms::Control.
std::string controlRow(QObject* object, const lang::QtControlList& walk, std::size_t i)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* action = qobject_cast<QAction*>(object);
    auto* timer = qobject_cast<QTimer*>(object);

    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    std::string font = "{}";
    std::string foreground = "kInherited", background = "kInherited";
    std::string cursor = "\"\"";
    if (widget) {
        // Polishing applies the style sheet, which can change font and palette, so it has to
        // happen before they are read. A widget that was never shown may not have been polished
        // yet.
        widget->ensurePolished();
        // Positions are relative to the parent widget. A widget that is itself a window would
        // report a place on the screen, so it keeps zeros.
        if (!widget->isWindow()) {
            left = widget->x();
            top = widget->y();
            width = widget->width();
            height = widget->height();
        }
        // The control's own states, whatever its parent's: a control in a hidden panel shows with it.
        visible = !widget->isHidden();
        // Qt sets this attribute when the widget itself is disabled, whereas isEnabled() is also
        // false under a disabled parent.
        enabled = !widget->testAttribute(Qt::WA_ForceDisabled);
        // WA_SetFont tells a font set on this widget from one taken over from its parent, which
        // stays "{}". A bold 8 point Arial gives {"Arial", 8, true, false, false}.
        if (widget->testAttribute(Qt::WA_SetFont)) {
            const QFont f = widget->font();
            font = "{" + literal(f.family().toStdString()) + ", " + std::to_string(f.pointSize()) + ", " +
                   boolean(f.bold()) + ", " + boolean(f.italic()) + ", " + boolean(f.underline()) + "}";
        }
        // A text colour can be written while the background stays kInherited, as for a label that
        // lets its parent show through.
        if (widget->testAttribute(Qt::WA_SetPalette) || !widget->styleSheet().isEmpty()) {
            foreground = colour(widget->palette().color(widget->foregroundRole()));
            if (fillsBackground(*widget))
                background = colour(widget->palette().color(widget->backgroundRole()));
        }
        if (widget->testAttribute(Qt::WA_SetCursor))
            cursor = literal(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(widget->cursor().shape()));
    } else if (action) {
        visible = action->isVisible();
        enabled = action->isEnabled();
    } else if (timer) {
        // For a timer, enabled means that it is running.
        enabled = timer->isActive();
    }
    // A control without an index is written with -1, which keeps it apart from one whose index is
    // 0.
    const std::optional<int> index = walk.index(i);
    return "    {" + literal(object->metaObject()->className()) + ", " + literal(walk.name(i)) + ", " +
           std::to_string(index.value_or(-1)) + ", " + literal(parentName(object).toStdString()) + ", " +
           std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) + ", " +
           std::to_string(height) + ",\n     " + optionalLiteral(walk.caption(i)) + ", " +
           optionalLiteral(walk.toolTip(i)) + ",\n     " + boolean(visible) + ", " + boolean(enabled) + ", " + font +
           ", " + foreground + ", " + background + ", " + cursor + "},\n";
}

} // namespace

std::string formSource(QWidget* window)
{
    const lang::QtControlList walk(window);
    const QList<QObject*> controls = runtime::controls(window);
    const std::string name = window->objectName().toStdString();

    std::string out = "// The window " + name + " as the translation walk meets it, written by tools/form-tables\n"
                      "// from the Qt window (src/forms/README.md): not edited by hand.\n\n"
                      "#include \"forms/Forms.h\"\n\n"
                      "namespace forms {\n\n"
                      "namespace {\n\n"
                      "const Control kControls[] = {\n";
    for (qsizetype i = 0; i < controls.size(); ++i)
        out += controlRow(controls[i], walk, static_cast<std::size_t>(i));
    // The window's object name becomes part of a function name, so it has to be a valid C++
    // identifier: a window named frmMenu gives frmMenuForm().
    out += "};\n\n"
           "} // namespace\n\n"
           "const Form& " + name + "Form()\n"
           "{\n"
           "    static const Form form{" + literal(name) + ", " + literal(walk.formCaption()) + ", " +
           std::to_string(window->width()) + ", " + std::to_string(window->height()) + ", kControls};\n"
           "    return form;\n"
           "}\n\n"
           "} // namespace forms\n";
    return out;
}

} // namespace formtables

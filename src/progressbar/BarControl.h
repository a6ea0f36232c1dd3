#pragma once

#include "BarState.h"
#include "DrawingScratch.h"
#include "FontDescription.h"
#include "runtime/Color.h"
#include "runtime/PropertyBag.h"

#include <cstdint>
#include <optional>
#include <string>

namespace progressbar {

class DrawTarget;

// The gradient progress bar's properties and their rules, the same in every front-end: a
// front-end's control derives from it, draws in DrawProgressBar and tells its host.
// Colours are 0x00BBGGRR; bit 31 set names a system colour, which the control resolves
// when it is written, through the colour table it is made with.
//
// Persistence: a bag without "Font" keeps the font the control was made with (Arial
// 8.25 pt); the "Value" entry holds Value as read (the position itself with the range 0 to
// 100), so a saved bar reloads to its position whenever Min is 0 and Max is at least 100.
class BarControl {
public:
    // The defaults of Initialize: range 0 to 100, position 0, the highlight colour, blocks,
    // left to right, the default font, no picture. Draws nothing yet.
    explicit BarControl(runtime::SystemColors systemColors);
    virtual ~BarControl() = default;
    BarControl(const BarControl&) = delete;
    BarControl& operator=(const BarControl&) = delete;

    // Value <-> position: position = round(v * 100 / Max + Min), halves to even; reading
    // gives round(position / 100 * Max / (Min if above 0, else 1)), 0 when Max is 0. A
    // product v * 100 outside 32 bits, or Max = 0, raises the Overflow run-time error and
    // leaves the position and the drawing as they were. A read whose result leaves 32 bits
    // raises Overflow too.
    std::int32_t Value() const;
    void setValue(std::int32_t value);

    // Max and Min notify and do not redraw; the position is not recomputed.
    std::int32_t Max() const { return m_max; }
    void setMax(std::int32_t max);
    std::int32_t Min() const { return m_min; }
    void setMin(std::int32_t min);
    // Stored resolved, so reading never gives a system-colour reference. Redraws, no notice.
    std::uint32_t Color() const { return m_state.color.value(); }
    void setColor(std::uint32_t color);
    bool ShowText() const { return m_state.showText; }
    void setShowText(bool show);
    std::int32_t Scrolling() const { return m_state.scrolling; }
    void setScrolling(std::int32_t style);
    std::int32_t Orientation() const { return m_state.orientation; }
    void setOrientation(std::int32_t orientation);
    // Write-only: notifies; the new pattern shows at the next redraw.
    void setBrushStyle(std::int32_t style);

    // The stored position, as drawn (at most 100 after any redraw).
    std::int32_t position() const { return m_state.position; }

    // Redraws: caps the position at 100 and composes the bar. A style error (Overflow from
    // a BrushStyle outside 16 bits) ends the redraw and reaches the caller.
    virtual void DrawProgressBar() = 0;

    // Reads the entries in the order Font, BrushStyle, Color, Image, Max, Min, Orientation,
    // Scrolling, ShowText, Value, each with its read-back action (the writes above, with
    // their notices and redraws; Font, BrushStyle and Image are stored directly). A
    // read-back write that fails leaves that property as the failed write left it and the
    // other entries are still read: a damaged bag never stops its window loading.
    void ReadProperties(const runtime::PropertyBag& bag);
    // Writes the same entries in the same order; entries equal to their default are left out.
    void WriteProperties(runtime::PropertyBag& bag) const;

    // A system-colour reference (bit 31 set) -> the system's RGB; other colours unchanged.
    std::uint32_t resolveColor(std::uint32_t color) const;

protected:
    // What a redraw reads, and its working rectangles.
    BarState& state() { return m_state; }
    const BarState& state() const { return m_state; }
    DrawingScratch& scratch() { return m_scratch; }
    // Composes on the target unless the last composition there was of the same state over
    // the same client area at the same density: a bar whose position, caption and colours
    // did not change is not drawn again. True when it composed. A style error ends the
    // composition, which is then not taken as done, and reaches the caller.
    bool composeIfChanged(DrawTarget& target, int width, int height, double ratio);
    // The target's picture is no longer the last composition (a new surface).
    void forgetComposition() { m_composed.reset(); }
    const runtime::SystemColors& systemColors() const { return m_systemColors; }

    // Tells the host that the named property changed.
    virtual void notifyPropertyChanged(const std::string& name) = 0;
    // The caption font read from a bag; stored without a redraw.
    virtual void takeFont(const FontDescription& font) { m_state.font = font; }
    // The picture entry of a bag (base64 of a PNG, or empty), stored without notice or
    // redraw; and the entry of the picture held.
    virtual void takePictureText(const std::string& text) = 0;
    virtual std::string pictureText() const = 0;
    // A diagnostic the user never sees.
    virtual void diagnose(const std::string& message) const = 0;

private:
    runtime::SystemColors m_systemColors;
    BarState m_state;
    DrawingScratch m_scratch;
    struct Composition {
        BarState state;
        int width;
        int height;
        double ratio;
    };
    std::optional<Composition> m_composed; // what the target shows, as last composed
    std::int32_t m_max;
    std::int32_t m_min;
};

} // namespace progressbar

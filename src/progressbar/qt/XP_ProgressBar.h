#pragma once

#include "progressbar/BarState.h"
#include "progressbar/DrawingScratch.h"
#include "progressbar/RasterSurface.h"
#include "progressbar/qt/QtTextRenderer.h"
#include "runtime/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;

namespace progressbar {
class DrawTarget;
}

// The gradient progress bar control "PelmarFree.XP_ProgressBar": a position in percent
// drawn in one of ten styles (Scrolling), optionally with its caption. Colours are
// 0x00BBGGRR; bit 31 set names a system colour, which the control resolves when it is
// written, through the desktop's colour table it takes when it is made.
//
// Every redraw is composed on an off-screen surface that only grows (and is made anew for a
// screen of another density), in logical pixels drawn at the screen's device-pixel ratio,
// and shown by one copy in the paint event. When no surface can be made the control draws straight on itself in its paint
// event. A paint event is a redraw: a style error there (a BrushStyle outside 16 bits) is
// logged under "pelmar.progressbar" and the bar shows what was drawn before it.
//
// Persistence: a bag without "Font" keeps the font the control was made with (Arial
// 8.25 pt); the "Value" entry holds Value as read (the position itself with the range 0 to
// 100), so a saved bar reloads to its position whenever Min is 0 and Max is at least 100.
class XP_ProgressBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "XP_ProgressBar")
    Q_CLASSINFO("ClassId", "PelmarFree.XP_ProgressBar")
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(bool ShowText READ ShowText WRITE setShowText)
    Q_PROPERTY(int Scrolling READ Scrolling WRITE setScrolling)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(QImage Image READ Image WRITE setImage)
    Q_PROPERTY(QFont Font READ Font WRITE setFontObject)

public:
    // Initialize: default font, white background, a surface for the current size, its own
    // window as hwnd, range 0 to 100, position 0, the highlight colour; then a redraw.
    explicit XP_ProgressBar(QWidget* parent = nullptr);
    // Terminate: the surface is released.
    ~XP_ProgressBar() override;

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
    // The tile of the picture style; a null image is the empty picture. Notifies, redraws.
    QImage Image() const { return m_picture; }
    void setImage(const QImage& picture);
    // The caption font; the new font shows at the next redraw.
    QFont Font() const { return m_font; }
    void setFontObject(const QFont& fnt);

    // The widget whose client area gives the drawing size: the control itself from the
    // start. With none (it was deleted) the client area is empty.
    QWidget* hwnd() const { return m_hwnd; }
    void setHwnd(QWidget* chWnd);
    // The drawing target: the off-screen surface, or nullptr when the control draws straight
    // on itself. The value written is not used: the write prepares the surface for the
    // control's current size.
    progressbar::DrawTarget* hdc() const;
    void setHdc(progressbar::DrawTarget* cHdc);

    // The stored position, as drawn (at most 100 after any redraw).
    std::int32_t position() const { return m_state.position; }

    // Redraws: caps the position at 100 and composes the bar on the surface before it
    // returns, then asks for the one copy to the screen. A style error (Overflow from a
    // BrushStyle outside 16 bits) ends the redraw and reaches the caller.
    void DrawProgressBar();
    // The shared line and gradient routines (see Primitives.h), with the colours resolved
    // through the control's colour table.
    void DrawLine(int X, int Y, int Width, int Height, progressbar::DrawTarget& cHdc, std::uint32_t Color);
    void DrawGradient(std::uint32_t& lEndColor, std::uint32_t& lStartcolor, int X, int Y, int X2, int Y2,
                      progressbar::DrawTarget& hdc, bool& bH);
    // Copies WidthSrc x HeightSrc pixels of the surface at (xSrc, ySrc) to hdc at
    // (xDst, yDst); a width or height below 1 means the surface's own. Nothing without a
    // surface. The painter's scale, if any, is applied without smoothing.
    void pDraw(QPainter& hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst, int yDst) const;

    // Reads the entries in the order Font, BrushStyle, Color, Image, Max, Min, Orientation,
    // Scrolling, ShowText, Value, each with its read-back action (the writes above, with
    // their notices and redraws; BrushStyle and Image are stored directly). A read-back
    // write that fails leaves that property as the failed write left it and the other
    // entries are still read: a damaged bag never stops its window loading.
    void ReadProperties(const runtime::PropertyBag& bag);
    // Writes the same entries in the same order; entries equal to their default are left out.
    void WriteProperties(runtime::PropertyBag& bag) const;

    // The off-screen surface. CreateSurface replaces any surface by one of width x height
    // logical pixels at the control's device-pixel ratio (false, and no surface, when it
    // cannot be made). EnsureSurface makes one only when there is none (and both sizes are
    // above 0), the request exceeds the recorded width or height, or the ratio changed; it
    // returns the surface or nullptr. surfaceSize is in logical pixels.
    bool CreateSurface(int width, int height);
    progressbar::RasterSurface* EnsureSurface(int width, int height);
    void ReleaseSurface();
    const progressbar::RasterSurface* surface() const { return m_surface.get(); }
    QSize surfaceSize() const;

    // A system-colour reference (bit 31 set) -> the system's RGB; other colours unchanged.
    std::uint32_t resolveColor(std::uint32_t color) const;

signals:
    // The control tells its host that the named property changed.
    void propertyChanged(const QString& name);

protected:
    // Pixels of a new surface, width x height device pixels at the device-pixel ratio; a
    // null buffer when they cannot be had.
    virtual runtime::PixelBuffer allocateSurface(int width, int height, double ratio);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareSurface();
    QSize clientSize() const;
    void compose(progressbar::DrawTarget& target);
    void composeForPaint(progressbar::DrawTarget& target);
    void announceValue();
    // A digest of the composed picture, so that a redraw that changes no pixel asks the
    // window for no repaint (the memory tick rewrites the same values twice a second).
    std::size_t composedDigest() const;

    runtime::SystemColors m_systemColors;
    progressbar::BarState m_state;
    QFont m_font;      // as given; the state holds its description
    QImage m_picture;  // as given; the state holds its pixels
    progressbar::QtTextRenderer m_text;
    progressbar::DrawingScratch m_scratch;
    std::int32_t m_max = 100;
    std::int32_t m_min = 0;
    QPointer<QWidget> m_hwnd;
    std::unique_ptr<progressbar::RasterSurface> m_surface;
    bool m_surfaceInUse = false;
    std::optional<std::size_t> m_shownDigest; // of the picture last painted on screen
};

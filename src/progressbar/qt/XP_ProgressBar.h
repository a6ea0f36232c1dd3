#pragma once

#include "progressbar/BarControl.h"
#include "progressbar/RasterSurface.h"
#include "progressbar/qt/QtTextRenderer.h"
#include "runtime/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace progressbar {
class DrawTarget;
}

// The gradient progress bar control "PelmarFree.XP_ProgressBar": a position in percent
// drawn in one of ten styles (Scrolling), optionally with its caption. Its properties and
// their rules are the plain BarControl's (see BarControl.h), with the desktop's colour
// table it takes when it is made.
//
// Every redraw is composed on an off-screen surface that only grows (and is made anew for a
// screen of another density), in logical pixels drawn at the screen's device-pixel ratio,
// and shown by one copy in the paint event, which composes only what changed since. When no surface can be made the control draws straight on itself in its paint
// event. A paint event is a redraw: a style error there (a BrushStyle outside 16 bits) is
// logged under "pelmar.progressbar" and the bar shows what was drawn before it.
class XP_ProgressBar : public QWidget, public progressbar::BarControl {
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

    // Redraws: caps the position at 100 and composes the bar on the surface before it
    // returns, then asks for the one copy to the screen; a surface that shows the same
    // state over the same area is neither composed again nor copied. A style error (Overflow from a
    // BrushStyle outside 16 bits) ends the redraw and reaches the caller.
    void DrawProgressBar() override;
    // The shared line and gradient routines (see Primitives.h), with the colours resolved
    // through the control's colour table.
    void DrawLine(int X, int Y, int Width, int Height, progressbar::DrawTarget& cHdc, std::uint32_t Color);
    void DrawGradient(std::uint32_t& lEndColor, std::uint32_t& lStartcolor, int X, int Y, int X2, int Y2,
                      progressbar::DrawTarget& hdc, bool& bH);
    // Copies WidthSrc x HeightSrc pixels of the surface at (xSrc, ySrc) to hdc at
    // (xDst, yDst); a width or height below 1 means the surface's own. Nothing without a
    // surface. The painter's scale, if any, is applied without smoothing.
    void pDraw(QPainter& hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst, int yDst) const;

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
    void notifyPropertyChanged(const std::string& name) override;
    void takeFont(const progressbar::FontDescription& font) override;
    void takePictureText(const std::string& text) override;
    std::string pictureText() const override;
    void diagnose(const std::string& message) const override;

    void prepareSurface();
    QSize clientSize() const;
    void compose(progressbar::DrawTarget& target);
    // The surface's composition, unless it already shows the current state; true when it
    // composed.
    bool composeOnSurface();
    // A composition of a paint event: a style error there is logged.
    void composeForPaint(const std::function<void()>& composition);
    void announceValue();
    // A digest of the composed picture, so that a redraw that changes no pixel asks the
    // window for no repaint (the memory tick rewrites the same values twice a second).
    std::size_t composedDigest() const;

    QFont m_font;      // as given; the state holds its description
    QImage m_picture;  // as given; the state holds its pixels
    progressbar::QtTextRenderer m_text;
    QPointer<QWidget> m_hwnd;
    std::unique_ptr<progressbar::RasterSurface> m_surface;
    bool m_surfaceInUse = false;
    std::optional<std::size_t> m_shownDigest; // of the picture last painted on screen
};

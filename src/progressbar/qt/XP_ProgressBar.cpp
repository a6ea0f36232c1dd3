/*
 * Shows the progress bar as a Qt widget by composing it off screen and copying the result in the
 * paint event. DrawProgressBar() caps the position, composes, and calls update() if the pixels
 * differ from those last painted. paintEvent() composes whatever changed since, copies it with
 * pDraw() and records the digest that the next redraw compares with. prepareSurface() decides
 * whether the surface or the widget's own painter is drawn on, so it runs at construction, on a
 * resize and on a change of pixel ratio. Font and picture are each held twice, as Qt objects and
 * in the shared state, and the setters keep both in step.
 */
#include "XP_ProgressBar.h"

#include "progressbar/BarGeometry.h"
#include "progressbar/BarPainter.h"
#include "PainterTarget.h"
#include "PictureEntry.h"
#include "progressbar/Primitives.h"
#include "XP_ProgressBarAccessible.h"
#include "runtime/DesktopColors.h"
#include "runtime/RunTimeError.h"
#include "runtime/qt/QtPixels.h"

#include <QAccessible>
#include <QLoggingCategory>
#include <QPainter>

#include <new>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcProgressBar, "pelmar.progressbar", QtInfoMsg)

XP_ProgressBar::XP_ProgressBar(QWidget* parent) : QWidget(parent), BarControl(runtime::desktopColors())
{
    XP_ProgressBarAccessible::install();
    m_font = progressbar::qtFont(state().font);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    // Qt no longer erases the background before a paint event, so paintEvent() has to cover the
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    prepareSurface();
    // clientSize() is empty while m_hwnd is null, so this has to be set before the first redraw.
    m_hwnd = this;
    DrawProgressBar();
}

XP_ProgressBar::~XP_ProgressBar()
{
    ReleaseSurface();
}

void XP_ProgressBar::setImage(const QImage& picture)
{
    m_picture = picture;
    // The state has to be filled before the redraw, because compose() hands the painter the state
    // and not m_picture.
    state().image = runtime::pixelsOf(picture);
    notifyPropertyChanged("Image");
    DrawProgressBar();
}

void XP_ProgressBar::setFontObject(const QFont& fnt)
{
    m_font = fnt;
    state().font = progressbar::describeFont(fnt);
}

void XP_ProgressBar::notifyPropertyChanged(const std::string& name)
{
    emit propertyChanged(QString::fromStdString(name));
}

void XP_ProgressBar::takeFont(const progressbar::FontDescription& font)
{
    state().font = font;
    m_font = progressbar::qtFont(font);
}

void XP_ProgressBar::takePictureText(const std::string& text)
{
    m_picture = progressbar::imageFromText(text);
    state().image = runtime::pixelsOf(m_picture);
}

std::string XP_ProgressBar::pictureText() const
{
    return progressbar::imageToText(m_picture);
}

void XP_ProgressBar::diagnose(const std::string& message) const
{
    qCDebug(lcProgressBar) << message.c_str();
}

void XP_ProgressBar::setHwnd(QWidget* chWnd)
{
    m_hwnd = chWnd;
}

// The control keeps ownership: the pointer dies with the surface, at the next CreateSurface() or
// ReleaseSurface().
progressbar::DrawTarget* XP_ProgressBar::hdc() const
{
    return m_surfaceInUse ? m_surface.get() : nullptr;
}

void XP_ProgressBar::setHdc(progressbar::DrawTarget*)
{
    prepareSurface();
}

// Without a surface there is nothing to compose on until the paint event, which draws
// straight on the control; the position is capped here all the same, so that a Value read
// right after a write sees at most 100.
void XP_ProgressBar::DrawProgressBar()
{
    state().position = progressbar::cappedPosition(state().position);
    announceValue();
    // Two cases need no repaint: nothing was composed, or the composed pixels match those last
    // painted. Without a surface neither test applies and each redraw asks for a paint event.
    if (m_surfaceInUse && (!composeOnSurface() || (m_shownDigest && *m_shownDigest == composedDigest())))
        return;
    update();
}

bool XP_ProgressBar::composeOnSurface()
{
    const QSize client = clientSize();
    return composeIfChanged(*m_surface, client.width(), client.height(), m_surface->ratio());
}

std::size_t XP_ProgressBar::composedDigest() const
{
    const runtime::PixelBuffer& pixels = m_surface->pixels();
    const QSize client = clientSize();
    // The client area may belong to another widget set as hwnd and be larger than the surface;
    // bounding it keeps the row reads inside the buffer. Pixels outside the client area stay out
    // of the digest, since the surface may be larger.
    const QSize size = QSize(m_surface->toDevice(client.width()), m_surface->toDevice(client.height()))
                           .boundedTo(QSize(pixels.width(), pixels.height()));
    const auto rowBytes = std::size_t(size.width()) * sizeof(std::uint32_t);
    std::size_t digest = qHash(size.width()) ^ qHash(size.height());
    // Each row is hashed with the digest so far as its seed, so the same rows in another order
    // normally give another result.
    for (int y = 0; y < size.height(); ++y)
        digest = qHashBits(pixels.row(y), rowBytes, digest);
    return digest;
}

void XP_ProgressBar::DrawLine(int X, int Y, int Width, int Height, progressbar::DrawTarget& cHdc,
                              std::uint32_t Color)
{
    progressbar::DrawLine(X, Y, Width, Height, cHdc, runtime::Color(Color).resolved(systemColors()));
}

void XP_ProgressBar::DrawGradient(std::uint32_t& lEndColor, std::uint32_t& lStartcolor, int X, int Y, int X2,
                                  int Y2, progressbar::DrawTarget& hdc, bool& bH)
{
    runtime::Color end = runtime::Color(lEndColor).resolved(systemColors());
    runtime::Color start = runtime::Color(lStartcolor).resolved(systemColors());
    progressbar::DrawGradient(end, start, X, Y, X2, Y2, hdc, bH);
    // The caller's variables are overwritten, so a colour passed as a system colour comes back
    // resolved.
    lEndColor = end.value();
    lStartcolor = start.value();
}

void XP_ProgressBar::pDraw(QPainter& hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst,
                           int yDst) const
{
    if (!m_surface)
        return;
    if (WidthSrc < 1)
        WidthSrc = m_surface->width();
    if (HeightSrc < 1)
        HeightSrc = m_surface->height();
    hdc.save();
    // Source mode replaces the destination pixels instead of blending, so the surface's alpha
    // cannot let old content through.
    hdc.setCompositionMode(QPainter::CompositionMode_Source);
    hdc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto device = [this](int x) { return m_surface->toDevice(x); };
    // A QRect built from two points includes its bottom-right pixel, hence the minus one: at ratio
    // 2, ten logical pixels from 0 cover device pixels 0 to 19. Converting both edges, rather than
    // the width, makes neighbouring copies meet without a gap.
    hdc.drawImage(QRect(xDst, yDst, WidthSrc, HeightSrc), runtime::imageOf(m_surface->pixels()),
                  QRect(QPoint(device(xSrc), device(ySrc)),
                        QPoint(device(xSrc + WidthSrc), device(ySrc + HeightSrc)) - QPoint(1, 1)));
    hdc.restore();
}

bool XP_ProgressBar::CreateSurface(int width, int height)
{
    // Releasing first avoids holding two buffers at once, and leaves no outdated surface behind if
    // the allocation fails.
    ReleaseSurface();
    const qreal ratio = devicePixelRatioF();
    // Device sizes are rounded to the nearest pixel: a width of 101 at ratio 1.25 is 126.25 and
    // becomes 126.
    runtime::PixelBuffer pixels = allocateSurface(qRound(width * ratio), qRound(height * ratio), ratio);
    if (pixels.isNull()) {
        qCDebug(lcProgressBar) << "no off-screen surface of" << width << "x" << height
                               << "- drawing straight on the control";
        return false;
    }
    // The surface receives the address of m_text, which is declared before m_surface and therefore
    // outlives it.
    m_surface = std::make_unique<progressbar::RasterSurface>(std::move(pixels), systemColors(), &m_text);
    return true;
}

// A screen of another density needs a new surface too.
progressbar::RasterSurface* XP_ProgressBar::EnsureSurface(int width, int height)
{
    if (!m_surface) {
        if (width > 0 && height > 0)
            CreateSurface(width, height);
    } else if (width > m_surface->width() || height > m_surface->height()
               || m_surface->ratio() != devicePixelRatioF()) {
        // Shrinking from 200 to 150 keeps the surface, while growing to 220 replaces it. The new
        // one has exactly the requested size, so a request that is wider but lower also loses the
        // old height.
        CreateSurface(width, height);
    }
    return m_surface.get();
}

void XP_ProgressBar::ReleaseSurface()
{
    m_surface.reset();
    // The record of what was composed has to go with the pixels, or a fresh white surface could
    // pass for one already drawn.
    forgetComposition();
}

QSize XP_ProgressBar::surfaceSize() const
{
    return m_surface ? QSize(m_surface->width(), m_surface->height()) : QSize(0, 0);
}

// A new surface starts in the control's white background, never in stale memory. The
// size is in device pixels.
runtime::PixelBuffer XP_ProgressBar::allocateSurface(int width, int height, double ratio)
{
    // Lack of memory and an impossible size both end as a null buffer, which makes the control
    // draw straight on itself.
    try {
        return runtime::PixelBuffer(width, height, ratio, runtime::PixelBuffer::kWhitePixel);
    } catch (const std::bad_alloc&) {
        return {};
    } catch (const std::length_error&) {
        return {};
    }
}

// The surface is in use exactly while it exists, so that without one every redraw goes
// straight to the control instead of copying from nothing.
void XP_ProgressBar::prepareSurface()
{
    m_surfaceInUse = EnsureSurface(width(), height()) != nullptr;
}

QSize XP_ProgressBar::clientSize() const
{
    return m_hwnd ? m_hwnd->size() : QSize(0, 0);
}

void XP_ProgressBar::compose(progressbar::DrawTarget& target)
{
    const QSize client = clientSize();
    progressbar::BarPainter(state(), scratch(), target).compose(client.width(), client.height());
}

void XP_ProgressBar::composeForPaint(const std::function<void()>& composition)
{
    // The error must not escape through Qt's event loop, so it stops here. DrawProgressBar()
    // composes without this wrapper and lets it reach its caller.
    try {
        composition();
    } catch (const runtime::RunTimeError& error) {
        qCDebug(lcProgressBar) << "redraw of a paint event ended:" << error.what();
    }
}

void XP_ProgressBar::announceValue()
{
    // The event carries the position as it stands, which is why DrawProgressBar() caps it before
    // calling this.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, position());
        QAccessible::updateAccessibility(&event);
    }
}

void XP_ProgressBar::paintEvent(QPaintEvent*)
{
    // The ratio can change without a resize, so it is checked again here. This may leave the
    // control without a surface, so the choice of drawing path below has to come after it.
    if (m_surfaceInUse && m_surface->ratio() != devicePixelRatioF())
        prepareSurface();
    QPainter painter(this);
    if (m_surfaceInUse) {
        composeForPaint([this] { composeOnSurface(); });
        pDraw(painter, 0, 0, width(), height(), 0, 0);
        // Taken after the copy, even when the composition ended in an error, so that it describes
        // the pixels handed to the screen.
        m_shownDigest = composedDigest();
    } else {
        progressbar::PainterTarget target(painter, width(), height(), systemColors());
        composeForPaint([&] { compose(target); });
    }
}

void XP_ProgressBar::resizeEvent(QResizeEvent*)
{
    // No redraw is requested here: Qt sends a paint event after a resize, and that composes for
    // the new size.
    prepareSurface();
}

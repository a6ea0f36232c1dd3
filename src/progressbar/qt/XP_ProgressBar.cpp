#include "XP_ProgressBar.h"

#include "progressbar/BarGeometry.h"
#include "progressbar/BarPainter.h"
#include "progressbar/BarPersistence.h"
#include "PainterTarget.h"
#include "PictureEntry.h"
#include "progressbar/Primitives.h"
#include "XP_ProgressBarAccessible.h"
#include "runtime/DesktopColors.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"
#include "runtime/qt/QtPixels.h"

#include <QAccessible>
#include <QLoggingCategory>
#include <QPainter>

#include <limits>
#include <new>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcProgressBar, "pelmar.progressbar", QtInfoMsg)

namespace {

constexpr auto kDefaultColor = runtime::Color::system(13); // the highlight
constexpr std::int32_t kDefaultBrushStyle = 4;
constexpr std::int32_t kDefaultMax = 100;
constexpr std::int32_t kDefaultMin = 0;
constexpr std::int32_t kPercent = 100;

} // namespace

XP_ProgressBar::XP_ProgressBar(QWidget* parent) : QWidget(parent), m_systemColors(runtime::desktopColors())
{
    XP_ProgressBarAccessible::install();
    m_state.font = progressbar::defaultFont();
    m_font = progressbar::qtFont(m_state.font);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAttribute(Qt::WA_OpaquePaintEvent);
    prepareSurface();
    m_hwnd = this;
    m_max = kDefaultMax;
    m_min = kDefaultMin;
    m_state.position = 0;
    m_state.orientation = progressbar::kHorizontal;
    m_state.scrolling = progressbar::kBlocks;
    m_state.color = kDefaultColor.resolved(m_systemColors);
    DrawProgressBar();
}

XP_ProgressBar::~XP_ProgressBar()
{
    ReleaseSurface();
}

std::uint32_t XP_ProgressBar::resolveColor(std::uint32_t color) const
{
    return runtime::Color(color).resolved(m_systemColors).value();
}

std::int32_t XP_ProgressBar::Value() const
{
    const double scaled = m_state.position / double(kPercent) * m_max;
    return runtime::toInt32(scaled / (m_min > 0 ? m_min : 1));
}

void XP_ProgressBar::setValue(std::int32_t value)
{
    const std::int64_t product = std::int64_t(value) * kPercent;
    if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()
        || m_max == 0)
        throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
    m_state.position = runtime::toInt32(double(product) / m_max + m_min);
    DrawProgressBar();
}

void XP_ProgressBar::setMax(std::int32_t max)
{
    m_max = max;
    emit propertyChanged(QStringLiteral("Max"));
}

void XP_ProgressBar::setMin(std::int32_t min)
{
    m_min = min;
    emit propertyChanged(QStringLiteral("Min"));
}

void XP_ProgressBar::setColor(std::uint32_t color)
{
    m_state.color = runtime::Color(color).resolved(m_systemColors);
    DrawProgressBar();
}

void XP_ProgressBar::setShowText(bool show)
{
    m_state.showText = show;
    emit propertyChanged(QStringLiteral("ShowText"));
    DrawProgressBar();
}

void XP_ProgressBar::setScrolling(std::int32_t style)
{
    m_state.scrolling = style;
    emit propertyChanged(QStringLiteral("Scrolling"));
    DrawProgressBar();
}

void XP_ProgressBar::setOrientation(std::int32_t orientation)
{
    m_state.orientation = orientation;
    emit propertyChanged(QStringLiteral("Orientation"));
    DrawProgressBar();
}

void XP_ProgressBar::setBrushStyle(std::int32_t style)
{
    m_state.brushStyle = style;
    emit propertyChanged(QStringLiteral("BrushStyle"));
}

void XP_ProgressBar::setImage(const QImage& picture)
{
    m_picture = picture;
    m_state.image = runtime::pixelsOf(picture);
    emit propertyChanged(QStringLiteral("Image"));
    DrawProgressBar();
}

void XP_ProgressBar::setFontObject(const QFont& fnt)
{
    m_font = fnt;
    m_state.font = progressbar::describeFont(fnt);
}

void XP_ProgressBar::setHwnd(QWidget* chWnd)
{
    m_hwnd = chWnd;
}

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
    m_state.position = progressbar::cappedPosition(m_state.position);
    announceValue();
    if (m_surfaceInUse) {
        compose(*m_surface);
        if (m_shownDigest && *m_shownDigest == composedDigest())
            return;
    }
    update();
}

std::size_t XP_ProgressBar::composedDigest() const
{
    const runtime::PixelBuffer& pixels = m_surface->pixels();
    const QSize client = clientSize();
    const QSize size = QSize(m_surface->toDevice(client.width()), m_surface->toDevice(client.height()))
                           .boundedTo(QSize(pixels.width(), pixels.height()));
    const auto rowBytes = std::size_t(size.width()) * sizeof(std::uint32_t);
    std::size_t digest = qHash(size.width()) ^ qHash(size.height());
    for (int y = 0; y < size.height(); ++y)
        digest = qHashBits(pixels.row(y), rowBytes, digest);
    return digest;
}

void XP_ProgressBar::DrawLine(int X, int Y, int Width, int Height, progressbar::DrawTarget& cHdc,
                              std::uint32_t Color)
{
    progressbar::DrawLine(X, Y, Width, Height, cHdc, runtime::Color(Color).resolved(m_systemColors));
}

void XP_ProgressBar::DrawGradient(std::uint32_t& lEndColor, std::uint32_t& lStartcolor, int X, int Y, int X2,
                                  int Y2, progressbar::DrawTarget& hdc, bool& bH)
{
    runtime::Color end = runtime::Color(lEndColor).resolved(m_systemColors);
    runtime::Color start = runtime::Color(lStartcolor).resolved(m_systemColors);
    progressbar::DrawGradient(end, start, X, Y, X2, Y2, hdc, bH);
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
    hdc.setCompositionMode(QPainter::CompositionMode_Source);
    hdc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto device = [this](int x) { return m_surface->toDevice(x); };
    hdc.drawImage(QRect(xDst, yDst, WidthSrc, HeightSrc), runtime::imageOf(m_surface->pixels()),
                  QRect(QPoint(device(xSrc), device(ySrc)),
                        QPoint(device(xSrc + WidthSrc), device(ySrc + HeightSrc)) - QPoint(1, 1)));
    hdc.restore();
}

void XP_ProgressBar::ReadProperties(const runtime::PropertyBag& bag)
{
    const auto readBack = [](const char* name, auto&& action) {
        try {
            action();
        } catch (const runtime::RunTimeError& error) {
            qCDebug(lcProgressBar) << "saved" << name << "not taken:" << error.what();
        }
    };
    if (const auto text = bag.raw("Font")) {
        if (const auto font = progressbar::fontFromText(*text)) {
            m_state.font = *font;
            m_font = progressbar::qtFont(*font);
        } else {
            qCDebug(lcProgressBar) << "saved Font unreadable, the default font stays";
        }
    }
    m_state.brushStyle = bag.readInt("BrushStyle", kDefaultBrushStyle);
    readBack("Color", [&] { setColor(std::uint32_t(bag.readInt("Color", std::int32_t(kDefaultColor.value())))); });
    m_picture = progressbar::imageFromText(bag.readString("Image", ""));
    m_state.image = runtime::pixelsOf(m_picture);
    setMax(bag.readInt("Max", kDefaultMax));
    setMin(bag.readInt("Min", kDefaultMin));
    readBack("Orientation", [&] { setOrientation(bag.readInt("Orientation", progressbar::kHorizontal)); });
    readBack("Scrolling", [&] { setScrolling(bag.readInt("Scrolling", progressbar::kBlocks)); });
    readBack("ShowText", [&] { setShowText(bag.readBool("ShowText", false)); });
    readBack("Value", [&] { setValue(bag.readInt("Value", 0)); });
}

void XP_ProgressBar::WriteProperties(runtime::PropertyBag& bag) const
{
    bag.writeString("Font", progressbar::fontToText(m_state.font));
    bag.writeInt("BrushStyle", m_state.brushStyle, kDefaultBrushStyle);
    bag.writeInt("Color", std::int32_t(m_state.color.value()), std::int32_t(kDefaultColor.value()));
    bag.writeString("Image", progressbar::imageToText(m_picture), "");
    bag.writeInt("Max", m_max, kDefaultMax);
    bag.writeInt("Min", m_min, kDefaultMin);
    bag.writeInt("Orientation", m_state.orientation, progressbar::kHorizontal);
    bag.writeInt("Scrolling", m_state.scrolling, progressbar::kBlocks);
    bag.writeBool("ShowText", m_state.showText, false);
    bag.writeInt("Value", Value(), 0);
}

bool XP_ProgressBar::CreateSurface(int width, int height)
{
    ReleaseSurface();
    const qreal ratio = devicePixelRatioF();
    runtime::PixelBuffer pixels = allocateSurface(qRound(width * ratio), qRound(height * ratio), ratio);
    if (pixels.isNull()) {
        qCDebug(lcProgressBar) << "no off-screen surface of" << width << "x" << height
                               << "- drawing straight on the control";
        return false;
    }
    m_surface = std::make_unique<progressbar::RasterSurface>(std::move(pixels), m_systemColors, &m_text);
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
        CreateSurface(width, height);
    }
    return m_surface.get();
}

void XP_ProgressBar::ReleaseSurface()
{
    m_surface.reset();
}

QSize XP_ProgressBar::surfaceSize() const
{
    return m_surface ? QSize(m_surface->width(), m_surface->height()) : QSize(0, 0);
}

// A new surface starts in the control's white background, never in stale memory. The
// size is in device pixels.
runtime::PixelBuffer XP_ProgressBar::allocateSurface(int width, int height, double ratio)
{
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
    progressbar::BarPainter(m_state, m_scratch, target).compose(client.width(), client.height());
}

void XP_ProgressBar::composeForPaint(progressbar::DrawTarget& target)
{
    try {
        compose(target);
    } catch (const runtime::RunTimeError& error) {
        qCDebug(lcProgressBar) << "redraw of a paint event ended:" << error.what();
    }
}

void XP_ProgressBar::announceValue()
{
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_state.position);
        QAccessible::updateAccessibility(&event);
    }
}

void XP_ProgressBar::paintEvent(QPaintEvent*)
{
    if (m_surfaceInUse && m_surface->ratio() != devicePixelRatioF())
        prepareSurface();
    QPainter painter(this);
    if (m_surfaceInUse) {
        composeForPaint(*m_surface);
        pDraw(painter, 0, 0, width(), height(), 0, 0);
        m_shownDigest = composedDigest();
    } else {
        progressbar::PainterTarget target(painter, width(), height(), m_systemColors);
        composeForPaint(target);
    }
}

void XP_ProgressBar::resizeEvent(QResizeEvent*)
{
    prepareSurface();
}

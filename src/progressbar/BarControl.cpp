#include "BarControl.h"

#include "BarPainter.h"
#include "BarPersistence.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

#include <limits>

namespace progressbar {

namespace {

constexpr auto kDefaultColor = runtime::Color::system(13); // the highlight
constexpr std::int32_t kDefaultBrushStyle = 4;
constexpr std::int32_t kDefaultMax = 100;
constexpr std::int32_t kDefaultMin = 0;
constexpr std::int32_t kPercent = 100;

} // namespace

BarControl::BarControl(runtime::SystemColors systemColors)
    : m_systemColors(std::move(systemColors)), m_max(kDefaultMax), m_min(kDefaultMin)
{
    m_state.font = defaultFont();
    m_state.position = 0;
    m_state.orientation = kHorizontal;
    m_state.scrolling = kBlocks;
    m_state.color = kDefaultColor.resolved(m_systemColors);
}

std::uint32_t BarControl::resolveColor(std::uint32_t color) const
{
    return runtime::Color(color).resolved(m_systemColors).value();
}

std::int32_t BarControl::Value() const
{
    const double scaled = m_state.position / double(kPercent) * m_max;
    return runtime::toInt32(scaled / (m_min > 0 ? m_min : 1));
}

void BarControl::setValue(std::int32_t value)
{
    const std::int64_t product = std::int64_t(value) * kPercent;
    if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()
        || m_max == 0)
        throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
    m_state.position = runtime::toInt32(double(product) / m_max + m_min);
    DrawProgressBar();
}

void BarControl::setMax(std::int32_t max)
{
    m_max = max;
    notifyPropertyChanged("Max");
}

void BarControl::setMin(std::int32_t min)
{
    m_min = min;
    notifyPropertyChanged("Min");
}

void BarControl::setColor(std::uint32_t color)
{
    m_state.color = runtime::Color(color).resolved(m_systemColors);
    DrawProgressBar();
}

void BarControl::setShowText(bool show)
{
    m_state.showText = show;
    notifyPropertyChanged("ShowText");
    DrawProgressBar();
}

void BarControl::setScrolling(std::int32_t style)
{
    m_state.scrolling = style;
    notifyPropertyChanged("Scrolling");
    DrawProgressBar();
}

void BarControl::setOrientation(std::int32_t orientation)
{
    m_state.orientation = orientation;
    notifyPropertyChanged("Orientation");
    DrawProgressBar();
}

void BarControl::setBrushStyle(std::int32_t style)
{
    m_state.brushStyle = style;
    notifyPropertyChanged("BrushStyle");
}

bool BarControl::composeIfChanged(DrawTarget& target, int width, int height, double ratio)
{
    if (m_composed && m_composed->state == m_state && m_composed->width == width && m_composed->height == height
        && m_composed->ratio == ratio)
        return false;
    m_composed.reset();
    BarPainter(m_state, m_scratch, target).compose(width, height);
    m_composed = Composition{m_state, width, height, ratio};
    return true;
}

void BarControl::ReadProperties(const runtime::PropertyBag& bag)
{
    const auto readBack = [this](const char* name, auto&& action) {
        try {
            action();
        } catch (const runtime::RunTimeError& error) {
            diagnose(std::string("saved ") + name + " not taken: " + error.what());
        }
    };
    if (const auto text = bag.raw("Font")) {
        if (const auto font = fontFromText(*text))
            takeFont(*font);
        else
            diagnose("saved Font unreadable, the default font stays");
    }
    m_state.brushStyle = bag.readInt("BrushStyle", kDefaultBrushStyle);
    readBack("Color", [&] { setColor(std::uint32_t(bag.readInt("Color", std::int32_t(kDefaultColor.value())))); });
    takePictureText(bag.readString("Image", ""));
    setMax(bag.readInt("Max", kDefaultMax));
    setMin(bag.readInt("Min", kDefaultMin));
    readBack("Orientation", [&] { setOrientation(bag.readInt("Orientation", kHorizontal)); });
    readBack("Scrolling", [&] { setScrolling(bag.readInt("Scrolling", kBlocks)); });
    readBack("ShowText", [&] { setShowText(bag.readBool("ShowText", false)); });
    readBack("Value", [&] { setValue(bag.readInt("Value", 0)); });
}

void BarControl::WriteProperties(runtime::PropertyBag& bag) const
{
    bag.writeString("Font", fontToText(m_state.font));
    bag.writeInt("BrushStyle", m_state.brushStyle, kDefaultBrushStyle);
    bag.writeInt("Color", std::int32_t(m_state.color.value()), std::int32_t(kDefaultColor.value()));
    bag.writeString("Image", pictureText(), "");
    bag.writeInt("Max", m_max, kDefaultMax);
    bag.writeInt("Min", m_min, kDefaultMin);
    bag.writeInt("Orientation", m_state.orientation, kHorizontal);
    bag.writeInt("Scrolling", m_state.scrolling, kBlocks);
    bag.writeBool("ShowText", m_state.showText, false);
    bag.writeInt("Value", Value(), 0);
}

} // namespace progressbar

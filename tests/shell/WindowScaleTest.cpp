// The main window drawn at the screen's device-pixel ratio, which ctest sets for each run of
// these tests (QT_SCALE_FACTOR 1, 1.25, 1.5, 1.75, 2): what must stay whole at any ratio.

#include "shell/qt/frmEssaiMemCpu.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "platform/ScopedInstance.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class WindowAtScale : public ::testing::Test {
protected:
    platform::FakeSystem system;
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
};

// The window as the screen would show it: device pixels over a transparent background.
QImage picture(QWidget& w)
{
    const qreal ratio = w.devicePixelRatioF();
    QImage image(QSize(std::lround(w.width() * ratio), std::lround(w.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Composited, the window is translucent: each corner is transparent outside its arc, partly
// covered on it (antialiased, at the screen's own pixels) and opaque inside; no mask is set.
TEST_F(WindowAtScale, CompositedCornersAreTransparentAndAntialiased)
{
    frmEssaiMemCpu w(nullptr, WindowSystem{.composites = true});
    ASSERT_TRUE(w.load());
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(w.mask().isEmpty());
    const QImage image = picture(w);
    const int right = image.width() - 1, bottom = image.height() - 1;
    const struct { int x, y, dx; } corners[] = {{0, 0, 1}, {right, 0, -1}, {0, bottom, 1}, {right, bottom, -1}};
    const int reach = int(std::ceil(11 * image.devicePixelRatio()));
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << c.x << "," << c.y << " at ratio " << image.devicePixelRatio());
        // Along the edge the cover rises from nothing to whole, in partial steps on the arc.
        int previous = 0;
        bool partial = false;
        for (int k = 0; k <= reach; ++k) {
            const int alpha = qAlpha(image.pixel(c.x + k * c.dx, c.y));
            EXPECT_GE(alpha, previous) << "step " << k;
            partial = partial || (alpha > 0 && alpha < 255);
            previous = alpha;
        }
        for (const QPoint outside : {QPoint(c.x, c.y), QPoint(c.x + c.dx, c.y), QPoint(c.x, c.y == 0 ? 1 : bottom - 1),
                                     QPoint(c.x + c.dx, c.y == 0 ? 1 : bottom - 1)})
            EXPECT_EQ(qAlpha(image.pixel(outside)), 0) << outside.x() << "," << outside.y();
        EXPECT_TRUE(partial);
        EXPECT_EQ(previous, 255);
    }
    for (QPoint edge : {QPoint(image.width() / 2, 0), QPoint(image.width() / 2, bottom), QPoint(0, image.height() / 2),
                        QPoint(right, image.height() / 2)})
        EXPECT_EQ(qAlpha(image.pixel(edge)), 255) << edge.x() << "," << edge.y();
}

// Where nothing composites, the corners are the window's mask and the window stays opaque.
TEST_F(WindowAtScale, UncompositedCornersAreTheMask)
{
    frmEssaiMemCpu w(nullptr, WindowSystem{.composites = false});
    ASSERT_TRUE(w.load());
    EXPECT_FALSE(w.testAttribute(Qt::WA_TranslucentBackground));
    const QRegion region = w.mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(10, 10)));
    const QImage image = picture(w);
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
}

// The language list's frame is whole at any ratio: its four sides in the frame's colour.
TEST_F(WindowAtScale, TheLanguageListsFrameIsWhole)
{
    frmEssaiMemCpu w(nullptr, WindowSystem{});
    ASSERT_TRUE(w.load());
    auto* list = w.findChild<QWidget*>(QStringLiteral("File1"));
    ASSERT_NE(list, nullptr);
    const QImage image = list->grab().toImage();
    const QRgb frame = image.pixel(image.width() / 2, 0);
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(image.pixel(x, 0), frame) << "top, " << x;
        EXPECT_EQ(image.pixel(x, bottom), frame) << "bottom, " << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(image.pixel(0, y), frame) << "left, " << y;
        EXPECT_EQ(image.pixel(right, y), frame) << "right, " << y;
    }
}

// The slider's marks are whole at any ratio: eleven, each as wide as the others and drawn in
// one colour, the ten spaces between them within a device pixel of each other.
TEST_F(WindowAtScale, TheSlidersMarksAreWholeAndEven)
{
    frmEssaiMemCpu w(nullptr, WindowSystem{});
    ASSERT_TRUE(w.load());
    auto* slider = w.findChild<QWidget*>(QStringLiteral("Slider1"));
    ASSERT_NE(slider, nullptr);
    const QImage image = slider->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The row a third of the way up from the bottom crosses every mark, and nothing else.
    const int row = image.height() - 1 - int(std::lround(3 * ratio));
    const QRgb background = image.pixel(0, row);
    std::vector<std::pair<int, int>> marks; // first column, width
    QRgb colour = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, row);
        if (p == background)
            continue;
        if (marks.empty())
            colour = p;
        EXPECT_EQ(p, colour) << "column " << x << " is smeared";
        if (!marks.empty() && marks.back().first + marks.back().second == x)
            ++marks.back().second;
        else
            marks.push_back({x, 1});
    }
    ASSERT_EQ(marks.size(), 11u) << "at ratio " << ratio;
    const int width = std::max(1, int(std::floor(ratio)));
    for (const auto& [first, w] : marks)
        EXPECT_EQ(w, width) << "the mark at " << first;
    int narrowest = image.width(), widest = 0;
    for (std::size_t i = 1; i < marks.size(); ++i) {
        narrowest = std::min(narrowest, marks[i].first - marks[i - 1].first);
        widest = std::max(widest, marks[i].first - marks[i - 1].first);
    }
    EXPECT_LE(widest - narrowest, 1) << testing::PrintToString(marks);
}

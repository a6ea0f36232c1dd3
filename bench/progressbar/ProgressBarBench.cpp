// Redraws of XP_ProgressBar (real controls, offscreen): the time of one redraw in each
// style, of the four bars of the main window, and of the parts a redraw is made of. Each
// figure is printed in absolute time and as a multiple of the baseline measured first in
// the same run: one solid fill of a whole 200 x 17 surface.

#include "progressbar/BarPainter.h"
#include "progressbar/RasterSurface.h"
#include "progressbar/qt/QtTextRenderer.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/DesktopColors.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kWidth = 200;
constexpr int kMainWindowHeight = 17;
constexpr int kStyleHeight = 20;

double g_baselineNs = 0;

// Runs `body` for every iteration and records its mean time against the baseline.
template <typename F>
void timed(benchmark::State& state, F&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0 && g_baselineNs > 0)
        state.counters["x_baseline"] = ns / double(state.iterations()) / g_baselineNs;
}

void prepare(XP_ProgressBar& bar, int height, int style, bool caption)
{
    bar.ReleaseSurface();
    bar.resize(kWidth, height);
    bar.setHdc(nullptr);
    bar.setColor(0xEA8847);
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(qRgb(90, 140, 200));
    bar.setImage(tile);
    bar.setShowText(caption);
    bar.setScrolling(style);
}

void BM_Baseline_SurfaceFill(benchmark::State& state)
{
    QImage image(kWidth, kMainWindowHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(qRgb(255, 255, 255));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Baseline_SurfaceFill)->Unit(benchmark::kMicrosecond);

// The brief's figure: one Value write (a full redraw) of a 200 x 17 bar in style 1.
void BM_ValueWrite_200x17_Smooth(benchmark::State& state)
{
    XP_ProgressBar bar;
    prepare(bar, kMainWindowHeight, 1, state.range(0) != 0);
    int v = 0;
    timed(state, [&] { bar.setValue(v++ % 101); });
}
BENCHMARK(BM_ValueWrite_200x17_Smooth)->ArgName("caption")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One redraw of a 200 x 20 bar in each style, without and with caption.
void BM_Redraw_200x20(benchmark::State& state)
{
    XP_ProgressBar bar;
    prepare(bar, kStyleHeight, int(state.range(0)), state.range(1) != 0);
    bar.setValue(60);
    timed(state, [&] { bar.DrawProgressBar(); });
}
BENCHMARK(BM_Redraw_200x20)
    ->ArgNames({"style", "caption"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The four bars of the main window, each given a new Value, as after a memory tick that
// also moved the run and apply bars.
void BM_FourMainWindowBars(benchmark::State& state)
{
    XP_ProgressBar bars[4];
    const std::uint32_t colors[4] = {0x00C000, 0x0000FF, 0xEA8847, 0xEA8847};
    for (int i = 0; i < 4; ++i) {
        prepare(bars[i], kMainWindowHeight, 1, true);
        bars[i].setColor(colors[i]);
    }
    int v = 0;
    timed(state, [&] {
        for (XP_ProgressBar& bar : bars)
            bar.setValue(v++ % 101);
    });
}
BENCHMARK(BM_FourMainWindowBars)->Unit(benchmark::kMicrosecond);

// Where the time of a smooth redraw goes: the style alone, the caption alone, the copy.
void BM_Part_SmoothStyleWithoutCaption(benchmark::State& state)
{
    progressbar::BarState s;
    s.scrolling = 1;
    s.position = 60;
    s.color = runtime::Color(0xEA8847);
    progressbar::DrawingScratch scratch;
    progressbar::RasterSurface surface(runtime::PixelBuffer(kWidth, kMainWindowHeight), runtime::desktopColors());
    timed(state, [&] { progressbar::BarPainter(s, scratch, surface).compose(kWidth, kMainWindowHeight); });
}
BENCHMARK(BM_Part_SmoothStyleWithoutCaption)->Unit(benchmark::kMicrosecond);

void BM_Part_CaptionOnly(benchmark::State& state)
{
    progressbar::BarState s;
    s.position = 60;
    s.showText = true;
    s.font = progressbar::describeFont(XP_ProgressBar().Font());
    progressbar::DrawingScratch scratch;
    progressbar::QtTextRenderer text;
    progressbar::RasterSurface surface(runtime::PixelBuffer(kWidth, kMainWindowHeight), runtime::desktopColors(), &text);
    const bool changing = state.range(0) != 0;
    int v = 0;
    timed(state, [&] {
        if (changing)
            s.position = v++ % 101;
        progressbar::BarPainter(s, scratch, surface).DrawCaption();
    });
}
BENCHMARK(BM_Part_CaptionOnly)->ArgName("new_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Part_CopyToScreen(benchmark::State& state)
{
    XP_ProgressBar bar;
    prepare(bar, kMainWindowHeight, 1, true);
    QImage screen(kWidth, kMainWindowHeight, QImage::Format_RGB32);
    timed(state, [&] {
        QPainter painter(&screen);
        bar.pDraw(painter, 0, 0, kWidth, kMainWindowHeight, 0, 0);
    });
}
BENCHMARK(BM_Part_CopyToScreen)->Unit(benchmark::kMicrosecond);

double measureBaseline()
{
    QImage image(kWidth, kMainWindowHeight, QImage::Format_RGB32);
    constexpr int kRounds = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        image.fill(qRgb(255, 255, i & 0xFF));
        benchmark::DoNotOptimize(image.constBits());
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_baselineNs = measureBaseline();
    std::printf("baseline: one fill of a %d x %d surface = %.1f ns\n", kWidth, kMainWindowHeight, g_baselineNs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

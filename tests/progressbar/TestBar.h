#pragma once

// A bar's state drawn by the painter on a surface of its own, outside any widget.

#include "PixelGrid.h"
#include "progressbar/BarPainter.h"
#include "progressbar/BarState.h"
#include "progressbar/ColorMath.h"
#include "progressbar/DrawingScratch.h"
#include "progressbar/RasterSurface.h"

// Stale pixels a redraw must paint over.
constexpr progressbar::Color kStale(0x123456);

struct TestBar {
    TestBar(int width, int height, int scrolling, int position, progressbar::Color color,
            runtime::SystemColors colors = pixeltest::systemColors(), double ratio = 1,
            progressbar::TextRenderer* text = nullptr)
        : surface(pixeltest::filledSurface(width, height, kStale, std::move(colors), ratio,
                                           text ? text : &blockText()))
    {
        state.scrolling = scrolling;
        state.position = position;
        state.color = color;
    }

    // Composes the state as it is now over the full surface. The painter is made anew for each
    // call; the scratch data stays with the bar. Returning the bar allows a chained read.
    TestBar& draw()
    {
        progressbar::BarPainter(state, scratch, surface).compose(surface.width(), surface.height());
        return *this;
    }
    progressbar::Color L(int a) const { return progressbar::LightenColor(state.color, a); }
    // The bar's colour mixed with black at weight w, resolved through the surface's own colour
    // table.
    progressbar::Color M(int w) const
    {
        return progressbar::MixColor(state.color, progressbar::kBlack, w, surface.systemColors());
    }
    progressbar::Color at(int x, int y) const { return surface.pixel(x, y); }

    // Captions in block text unless the bar is given a renderer.
    static pixeltest::BlockText& blockText()
    {
        static pixeltest::BlockText text;
        return text;
    }

    progressbar::BarState state;
    progressbar::DrawingScratch scratch;
    progressbar::RasterSurface surface;
};

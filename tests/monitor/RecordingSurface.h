/*
 * Lets drawing code run without a widget: calls made through the DrawingSurface interface become
 * plain records that a test can compare with expected ones and print.
 */
#pragma once

#include "monitor/DrawingSurface.h"

#include <ostream>
#include <vector>

// A drawing surface that keeps the list of what was asked of it.
struct SurfaceOp {
    // The order must match kNames in operator<<, which uses the value as an index.
    enum Kind { Scale, Cls, Line, Box } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t color = 0;

    friend bool operator==(const SurfaceOp&, const SurfaceOp&) = default;
    friend std::ostream& operator<<(std::ostream& os, const SurfaceOp& op)
    {
        static const char* const kNames[] = {"Scale", "Cls", "Line", "Box"};
        return os << kNames[op.kind] << "(" << op.x1 << ", " << op.y1 << ", " << op.x2 << ", " << op.y2
                  << ", " << op.color << ")";
    }
};

class RecordingSurface final : public DrawingSurface {
public:
    std::vector<SurfaceOp> ops;

    // Width and height go into x1 and y1, and the remaining fields keep their zero defaults, so
    // equal calls give equal records.
    void Scale(double width, double height) override { ops.push_back({SurfaceOp::Scale, width, height}); }
    void Cls() override { ops.push_back({SurfaceOp::Cls}); }
    void Line(double x1, double y1, double x2, double y2, std::uint32_t color) override
    {
        ops.push_back({SurfaceOp::Line, x1, y1, x2, y2, color});
    }
    void Box(double x1, double y1, double x2, double y2, std::uint32_t color) override
    {
        ops.push_back({SurfaceOp::Box, x1, y1, x2, y2, color});
    }
};

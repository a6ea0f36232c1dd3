#pragma once

// The Value <-> position cases every front-end's bar is checked against, and the check of
// the Overflow run-time error a bad Value raises.

#include "runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <functional>

struct ConversionCase {
    const char* what;
    int max;
    int min;
    int written;
    int position;
    int read;
};

inline constexpr ConversionCase kConversionCases[] = {
    {"defaults", 100, 0, 25, 25, 25},
    {"Max 200", 200, 0, 50, 25, 50},
    {"12.5 rounds to 12, 0.96 to 1", 8, 0, 1, 12, 1},
    {"above 100 is capped by the redraw", 100, 0, 150, 100, 100},
    {"no lower cap", 100, 0, -10, -10, -10},
    {"Min is added on writing and divides on reading", 100, 5, 20, 25, 5},
    {"negative Max", -100, 0, 30, -30, 30},
};

inline void expectOverflow(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const runtime::RunTimeError& error) {
        EXPECT_EQ(error.code(), runtime::RunTimeError::Overflow);
    }
}

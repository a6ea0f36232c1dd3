#pragma once

// The Value <-> position cases every front-end's bar is checked against.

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

#pragma once

namespace progressbar {

// A rectangle as the drawing routines hold it, {left, top, right, bottom}: a filled box
// covers x = left .. right - 1 and y = top .. bottom - 1, so a box whose right is not
// beyond its left (or whose bottom is not below its top) covers nothing.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Box&, const Box&) = default;
};

} // namespace progressbar

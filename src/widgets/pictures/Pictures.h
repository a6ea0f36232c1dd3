#pragma once

// The program's artwork as pixels, for the painted controls of the Windows front-end: the
// pictures of src/widgets/pictures/ (PictureIndex.h), built into the program, looked up by
// window and control and drawn for any DPI.

#include "runtime/PixelBuffer.h"
#include "widgets/pictures/PictureIndex.h"

#include <string_view>

namespace widgets::pictures {

// The picture of control `name` of window `form` in `look` for `dpi`, in device pixels:
// deviceLength(width, dpi) x deviceLength(height, dpi) of the control's logical size. Each
// pixel holds its alpha in the top byte, with red, green and blue multiplied by it (what
// blending over a background and GDI's per-pixel alpha take). At a DPI without its own
// atlas the picture is the next larger atlas's reduced with a box filter (past the largest,
// the largest's enlarged). A null buffer when the artwork has no such picture.
runtime::PixelBuffer picture(std::string_view form, std::string_view name, Look look, unsigned dpi);

// The index entry of that picture; nullptr when there is none.
const Picture* entry(std::string_view form, std::string_view name, Look look);

// The title and card of framed panel `name` of window `form`; nullptr for any other control.
const Frame* frame(std::string_view form, std::string_view name);

// The application icon `side` pixels square: its own design at 16, 20, 24, 32, 48 and 256
// pixels, the next larger one reduced at other sides. Alpha as picture(); null for side <= 0.
runtime::PixelBuffer icon(int side);

// Drops the decoded atlases (megabytes each); the next picture() decodes its atlas again.
void releaseAtlases();

// `source` scaled to `width` x `height` by averaging the source area under each pixel.
runtime::PixelBuffer resampled(const runtime::PixelBuffer& source, int width, int height);

} // namespace widgets::pictures

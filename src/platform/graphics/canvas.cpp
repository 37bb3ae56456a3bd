/*
 * Rasterises lines, circles and text into a buffer of palette indices, and keeps side records for
 * presenters that show character cells. Lines and circles go through plot() and text goes straight
 * to set(), which clips and updates the pixel, its text flag and its console colour together, so
 * the three stay in step. setConsoleColour() affects later non-text drawing, and fill() resets all
 * of this state. Texts and marks are also kept as lists in call order.
 */
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/font.h"

const std::array<std::uint32_t, kPaletteSize> kPaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

// The mask works as modulo because the palette size is a power of two; negatives wrap too, so 17
// gives 1 and -1 gives 15.
int paletteIndex(int colour) { return colour & (kPaletteSize - 1); }

bool inside(int x, int y) { return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight; }

// Coordinates are 16-bit; clamping keeps the walk along a line short whatever is passed.
int clampCoordinate(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

// Zeroing the counts is enough to forget texts and marks: the old array entries stay until
// overwritten.
void Canvas::fill(int colour) {
  background_ = paletteIndex(colour);
  pixels_.fill(static_cast<std::uint8_t>(background_));
  textPixels_.reset();
  textCount_ = 0;
  consoleColours_.fill(0);
  currentConsoleColour_ = kNoConsoleColour;
  markCount_ = 0;
}

int Canvas::pixel(int x, int y) const { return inside(x, y) ? pixels_[y * kCanvasWidth + x] : 0; }

bool Canvas::isTextPixel(int x, int y) const { return inside(x, y) && textPixels_[y * kCanvasWidth + x]; }

// The console colour is stored plus one, so kNoConsoleColour (-1) becomes 0. Drawing over text
// clears the pixel's text flag but leaves the kept text in its list.
void Canvas::set(int x, int y, int colour, bool isText) {
  if (!inside(x, y)) return;
  const int i = y * kCanvasWidth + x;
  pixels_[i] = static_cast<std::uint8_t>(paletteIndex(colour));
  textPixels_[i] = isText;
  consoleColours_[i] = static_cast<std::uint8_t>(isText ? 0 : currentConsoleColour_ + 1);
}

void Canvas::setConsoleColour(int colour) {
  currentConsoleColour_ = colour == kNoConsoleColour ? kNoConsoleColour : paletteIndex(colour);
}

int Canvas::consoleColour(int x, int y) const {
  return inside(x, y) ? consoleColours_[y * kCanvasWidth + x] - 1 : kNoConsoleColour;
}

void Canvas::mark(int x, int y, char symbol, int colour) {
  if (markCount_ >= kMaxCanvasMarks) return;
  marks_[markCount_++] = CanvasMark{clampCoordinate(x), clampCoordinate(y), paletteIndex(colour), symbol};
}

void Canvas::plot(int x, int y, int colour) { set(x, y, colour, false); }

void Canvas::line(int x1, int y1, int x2, int y2, int colour, LineStyle style, int thickness) {
  x1 = clampCoordinate(x1);
  y1 = clampCoordinate(y1);
  x2 = clampCoordinate(x2);
  y2 = clampCoordinate(y2);
  const int halfWidth = thickness == 3 ? 1 : 0;
  // The margin of halfWidth matters: a thick horizontal line at y = -1 still paints row 0.
  if (std::max(x1, x2) < -halfWidth || std::min(x1, x2) >= kCanvasWidth + halfWidth ||
      std::max(y1, y2) < -halfWidth || std::min(y1, y2) >= kCanvasHeight + halfWidth) {
    return;  // wholly outside
  }
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int sx = x1 <= x2 ? 1 : -1;
  const int sy = y1 <= y2 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;

  int x = x1;
  int y = y1;
  // err tracks 2 * (distance walked across) * major - 2 * minor * k, in whole numbers.
  int err = 2 * minor - major;
  // From (0,0) to (5,2), err starts at -1 and y runs 0, 0, 1, 1, 2, 2, ending exactly on the
  // second point.
  for (int k = 0; k <= major; ++k) {
    // k also counts clipped and blank steps, so the dashes do not shift where a line enters the
    // canvas.
    const bool on = style == LineStyle::solid || ((kDashPattern >> (15 - k % 16)) & 1) != 0;
    if (on) {
      for (int d = -halfWidth; d <= halfWidth; ++d) {
        if (xMajor) {
          plot(x, y + d, colour);
        } else {
          plot(x + d, y, colour);
        }
      }
    }
    if (err > 0) {
      if (xMajor) {
        y += sy;
      } else {
        x += sx;
      }
      err -= 2 * major;
    }
    err += 2 * minor;
    if (xMajor) {
      x += sx;
    } else {
      y += sy;
    }
  }
}

void Canvas::circle(int cx, int cy, int radius, int colour) {
  if (radius < 0) return;
  // From any clamped centre the farthest canvas pixel is under 48000 away, so capping the radius
  // changes nothing visible and bounds the loop.
  radius = std::min(radius, 65535);
  cx = clampCoordinate(cx);
  cy = clampCoordinate(cy);
  // Midpoint rule: walk the octant from (r, 0) up to the diagonal, stepping x
  // inwards when the midpoint between the candidates lies outside the circle.
  int x = radius;
  int y = 0;
  // Radius 3 starts at -2 and visits (3,0), (3,1), (2,2) before x falls below y.
  int decision = 1 - radius;
  while (x >= y) {
    plot(cx + x, cy + y, colour);
    plot(cx - x, cy + y, colour);
    plot(cx + x, cy - y, colour);
    plot(cx - x, cy - y, colour);
    plot(cx + y, cy + x, colour);
    plot(cx - y, cy + x, colour);
    plot(cx + y, cy - x, colour);
    plot(cx - y, cy - x, colour);
    ++y;
    if (decision < 0) {
      decision += 2 * y + 1;
    } else {
      --x;
      decision += 2 * (y - x) + 1;
    }
  }
}

void Canvas::text(int x, int y, std::string_view s, int colour) {
  x = clampCoordinate(x);
  y = clampCoordinate(y);
  // Text past the limit is still drawn, just not kept.
  if (textCount_ < kMaxCanvasTexts) {
    CanvasText& kept = texts_[textCount_++];
    kept.x = x;
    kept.y = y;
    kept.colour = paletteIndex(colour);
    kept.text = Text(s);
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    const long left = x + static_cast<long>(i) * kGlyphWidth;
    if (left >= kCanvasWidth) break;
    // At x = -20 two characters are skipped and the third, at -4, shows its right half.
    if (left + kGlyphWidth <= 0) continue;
    const Glyph& glyph = glyphFor(s[i]);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // The high bit is the leftmost column; clear bits leave the pixels beneath unchanged.
        if ((glyph[row] >> (7 - column)) & 1) {
          set(static_cast<int>(left) + column, y + row, colour, true);
        }
      }
    }
  }
}

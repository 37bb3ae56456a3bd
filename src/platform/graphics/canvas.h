// Canvas: the picture the graphics operations draw into.
//
// 640 x 480 pixels, each a colour of the 16-colour palette, origin at the top
// left, y downwards. Every drawing operation clips to the canvas, so any
// coordinates are safe. Besides the pixels the canvas keeps, for presenters that
// show the picture in character cells: which pixels belong to text and the texts
// themselves; the console colour of pixels drawn while one is set; and the marks,
// points to be shown as a symbol.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "core/text.h"

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 480;
inline constexpr int kPaletteSize = 16;
inline constexpr int kMaxCanvasTexts = 128;
inline constexpr int kMaxCanvasMarks = 64;
inline constexpr int kNoConsoleColour = -1;
// A mark stands for the pixels within this many of its point, either way.
inline constexpr int kMarkReach = 7;

// The 16-colour palette as 0xRRGGBB: 0 black, 1 blue, ..., 14 yellow, 15 white.
extern const std::array<std::uint32_t, kPaletteSize> kPaletteRgb;

// Solid lines are drawn pixel by pixel; dashed ones repeat 5 pixels on and 3 off,
// counted along the line's longer axis from its first point.
inline constexpr std::uint16_t kDashPattern = 0xF8F8;

enum class LineStyle { solid, dashed };

struct CanvasText {
  int x = 0;  // top-left corner of the first character
  int y = 0;
  int colour = 0;
  Text text;
};

struct CanvasMark {
  int x = 0;  // the point the symbol stands for
  int y = 0;
  int colour = 0;
  char symbol = 0;
};

class Canvas {
 public:
  // Every pixel set to colour (taken modulo 16); the texts, marks and console
  // colours are forgotten and no console colour is set.
  void fill(int colour);
  // Colour of a pixel, 0 outside the canvas.
  int pixel(int x, int y) const;
  // True when the pixel was last set by text.
  bool isTextPixel(int x, int y) const;
  int background() const { return background_; }

  void plot(int x, int y, int colour);
  // Bresenham line from (x1, y1) to (x2, y2), both ends included. Thickness 3
  // draws the pixels either side across the longer axis too (a horizontal line
  // becomes three rows); any other thickness draws one pixel.
  void line(int x1, int y1, int x2, int y2, int colour, LineStyle style, int thickness);
  // Midpoint circle outline of the given radius, one pixel thick; nothing for r < 0.
  void circle(int cx, int cy, int radius, int colour);
  // The text in the 8 x 8 font with its top-left corner at (x, y), 8 pixels a
  // character; the text is also kept (up to kMaxCanvasTexts of them).
  void text(int x, int y, std::string_view s, int colour);

  int textCount() const { return textCount_; }
  const CanvasText& textAt(int i) const { return texts_[i]; }

  // Pixels drawn from now on (other than text) carry the console colour c (taken
  // modulo 16) until kNoConsoleColour is set; their own colour is unchanged.
  void setConsoleColour(int colour);
  // The console colour of a pixel, kNoConsoleColour when it has none or lies outside.
  int consoleColour(int x, int y) const;

  // Keeps a mark at (x, y) (up to kMaxCanvasMarks of them); no pixel changes.
  void mark(int x, int y, char symbol, int colour);
  int markCount() const { return markCount_; }
  const CanvasMark& markAt(int i) const { return marks_[i]; }

  const std::uint8_t* pixels() const { return pixels_.data(); }

 private:
  void set(int x, int y, int colour, bool isText);

  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> pixels_{};
  std::bitset<kCanvasWidth * kCanvasHeight> textPixels_;
  std::array<CanvasText, kMaxCanvasTexts> texts_{};
  int textCount_ = 0;
  // 0 for none, else the console colour + 1
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> consoleColours_{};
  int currentConsoleColour_ = kNoConsoleColour;
  std::array<CanvasMark, kMaxCanvasMarks> marks_{};
  int markCount_ = 0;
  int background_ = 0;
};

// What the painted forms share whoever paints them: the area a painting covers,
// the PNG's size and the labels of the Symbol font as text.
#include <algorithm>
#include <cmath>

#include "postscript/cairo_page.h"

BoxCorners paintedArea(const PageBox& box, PaintedForm form) {
  const long over = form == PaintedForm::png ? kRasterOverreach : kVectorOverreach;
  const BoxCorners& d = box.declared;
  return BoxCorners{std::max(box.drawn.left, d.left - over),
                    std::max(box.drawn.bottom, d.bottom - over),
                    std::min(box.drawn.right, d.right + over), std::min(box.drawn.top, d.top + over)};
}

long pngPixels(long points) {
  return static_cast<long>(
      std::ceil(static_cast<double>(points) * kPngDotsPerInch / kPointsPerInch - 1e-9));
}

std::string symbolText(std::string_view label) {
  std::string text;
  for (char c : label) {
    switch (c) {
      case 'p': text += "\u03c0"; break;  // pi
      case 'e': text += "\u03b5"; break;  // epsilon
      case '-': text += "\u2212"; break;  // the minus sign
      default: text += c;
    }
  }
  return text;
}

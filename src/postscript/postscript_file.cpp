#include "postscript/postscript_file.h"

#include <algorithm>
#include <cmath>

#include "console/number_format.h"

namespace {

// Ink of the label glyphs of the 10-point Symbol font lies within the advance
// widths horizontally and within these heights around the baseline.
constexpr double kLabelDescent = 0.2;
constexpr double kLabelAscent = 7.0;

// Advance widths of the Symbol font in thousandths of the size: the characters a
// label is made of (digits, point, minus, plus, the epsilon that 'e' sets, the pi
// that 'p' sets, slash). Any other character is taken as a full em.
int symbolAdvance(char c) {
  if (c >= '0' && c <= '9') return 500;
  switch (c) {
    case '.': return 250;
    case '-': return 549;
    case '+': return 549;
    case 'e': return 439;
    case 'p': return 549;
    case '/': return 278;
    case ' ': return 250;
    default: return 1000;
  }
}

// Advance widths of Times-Roman in thousandths of the size, for the printable
// ASCII characters from the blank on: the font of labels in exponent form (the
// Symbol font has no Latin e: its 'e' is an epsilon) and of axis titles. Any
// other character is taken as a full em.
constexpr int kRomanAdvances[95] = {
    250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278,  //  !"#$%&'()*+,-./
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // 0-9 :;<=>?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,  // @A-O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,  // P-Z [\]^_
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,  // `a-o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};      // p-z {|}~

int romanAdvance(char c) {
  const int code = static_cast<unsigned char>(c);
  return code >= 32 && code <= 126 ? kRomanAdvances[code - 32] : 1000;
}

Text boxLineText(long left, long bottom, long right, long top, int width) {
  Text line("%%BoundingBox:");
  line += formatInteger(left, width);
  line += "  ";
  line += formatInteger(bottom, width);
  line += "  ";
  line += formatInteger(right, width);
  line += "  ";
  line += formatInteger(top, width);
  return line;
}

}  // namespace

PostScriptFile::PostScriptFile() = default;

PostScriptFile::PostScriptFile(std::string_view targetName) { target_.emplace(targetName); }

void PostScriptFile::writeBoundingBox(long left, long bottom, long right, long top,
                                      int fieldWidth) {
  const Text line = boxLineText(left, bottom, right, top, fieldWidth);
  const std::size_t offset = body_.size();
  body_ << line << '\n';
  box_ = BoxLine{offset, line.size(), left, bottom, right, top, fieldWidth};
}

void PostScriptFile::placeDrawing(double x, double y) {
  placeX_ = x;
  placeY_ = y;
}

void PostScriptFile::reach(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return;
  }
  const double lowX = std::min(x1, x2) + shiftX_, highX = std::max(x1, x2) + shiftX_;
  const double lowY = std::min(y1, y2) + shiftY_, highY = std::max(y1, y2) + shiftY_;
  if (!reached_) {
    minX_ = lowX, maxX_ = highX, minY_ = lowY, maxY_ = highY;
    reached_ = true;
    return;
  }
  minX_ = std::min(minX_, lowX);
  maxX_ = std::max(maxX_, highX);
  minY_ = std::min(minY_, lowY);
  maxY_ = std::max(maxY_, highY);
}

bool PostScriptFile::exponentLabel(std::string_view label) {
  return label.find('e') != std::string_view::npos;
}

double PostScriptFile::romanWidth(std::string_view text) {
  long units = 0;
  for (char c : text) units += romanAdvance(c);
  return static_cast<double>(units) / 100.0;
}

double PostScriptFile::labelWidth(std::string_view label) {
  const bool roman = exponentLabel(label);
  long units = 0;
  for (char c : label) units += roman ? romanAdvance(c) : symbolAdvance(c);
  return static_cast<double>(units) / 100.0;
}

void PostScriptFile::reachLabel(double x, double y, std::string_view label) {
  reach(x, y - kLabelDescent, x + labelWidth(label), y + kLabelAscent);
}

std::optional<PageBox> PostScriptFile::box() const {
  if (!box_) return std::nullopt;
  const BoxCorners declared{box_->left, box_->bottom, box_->right, box_->top};
  PageBox box{declared, declared, placeX_, placeY_};
  if (!reached_) return box;
  // The box in whole points that holds both the declared box and the drawing;
  // the drawing's numbers are written with two decimals, so its ink may lie up to
  // half a hundredth from where it was reckoned.
  const auto outward = [](double v, bool up) {
    constexpr double kWrittenPrecision = 0.006;
    const double r = up ? std::ceil(v + kWrittenPrecision) : std::floor(v - kWrittenPrecision);
    return static_cast<long>(std::clamp(r, -1e9, 1e9));
  };
  box.drawn.left = std::min(box_->left, outward(placeX_ + minX_, false));
  box.drawn.bottom = std::min(box_->bottom, outward(placeY_ + minY_, false));
  box.drawn.right = std::max(box_->right, outward(placeX_ + maxX_, true));
  box.drawn.top = std::max(box_->top, outward(placeY_ + maxY_, true));
  return box;
}

std::string_view PostScriptFile::finishedText(std::string& widened) const {
  const std::string_view document = body_.text();
  const std::optional<PageBox> written = box();
  if (!written || written->drawn == written->declared) return document;
  const BoxCorners& b = written->drawn;
  const Text line = boxLineText(b.left, b.bottom, b.right, b.top, box_->fieldWidth);
  widened.assign(document);
  widened.replace(box_->offset, box_->length, line.view());
  return widened;
}

std::string PostScriptFile::text() const {
  std::string widened;
  return std::string(finishedText(widened));
}

void PostScriptFile::close() {
  if (!target_ || closed_) return;
  std::string widened;
  target_->commit(finishedText(widened));
  closed_ = true;
}

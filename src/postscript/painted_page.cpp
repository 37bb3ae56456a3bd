// What the painted forms share whoever paints them: the area a painting covers,
// the PNG's size and the labels of the Symbol font as text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "postscript/cairo_page.h"

BoxCorners paintedArea(const PageBox& box, PaintedForm form) {
  const long over = form == PaintedForm::png ? kRasterOverreach : kVectorOverreach;
  const BoxCorners& d = box.declared;
  return BoxCorners{std::max(box.drawn.left, d.left - over),
                    std::max(box.drawn.bottom, d.bottom - over),
                    std::min(box.drawn.right, d.right + over), std::min(box.drawn.top, d.top + over)};
}

BoxCorners tightArea(const std::optional<BoxCorners>& ink, const PageBox& box, PaintedForm form) {
  const BoxCorners limit = paintedArea(box, form);
  if (!ink) return limit;
  const BoxCorners cut{std::max(ink->left, limit.left), std::max(ink->bottom, limit.bottom),
                       std::min(ink->right, limit.right), std::min(ink->top, limit.top)};
  // ink wholly outside the limit leaves the limit itself
  return cut.width() > 0 && cut.height() > 0 ? cut : limit;
}

namespace {

// The CRC-32 of PNG chunks (ISO 3309), over the chunk's type and data.
std::uint32_t pngCrc(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

void appendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xffu);
}

}  // namespace

std::string withResolution(const std::string& png, double dotsPerInch) {
  // the signature (8 bytes), then IHDR: its length (4), type (4), data (13), CRC (4)
  constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (png.size() < kHeaderEnd || std::string_view(png).substr(0, 8) != kSignature ||
      png.compare(12, 4, "IHDR") != 0) {
    return png;
  }
  // a resolution said already, in a chunk before the image data
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    const std::string_view type = std::string_view(png).substr(at + 4, 4);
    if (type == "pHYs") return png;
    if (type == "IDAT") break;
    at += 12 + static_cast<std::size_t>(length);
  }
  constexpr double kMetresPerInch = 0.0254;
  const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / kMetresPerInch));
  std::string chunk = "pHYs";
  appendBigEndian(chunk, perMetre);
  appendBigEndian(chunk, perMetre);
  chunk += '\x01';  // the unit: the metre
  std::string out = png.substr(0, kHeaderEnd);
  appendBigEndian(out, 9);
  out += chunk;
  appendBigEndian(out, pngCrc(chunk));
  out.append(png, kHeaderEnd);
  return out;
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

// Test helpers for rendered figures: grey images read from the files Ghostscript,
// pdftoppm and rsvg-convert write (PGM or PNG), and how far the ink of one lies
// from the ink of another.
#pragma once

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace raster {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> grey;  // row by row, 0 black .. 255 white
  int inkBelow = 128;               // the grey below which a pixel is ink

  bool valid() const { return width > 0 && height > 0; }
  bool ink(int x, int y) const {
    return grey[static_cast<std::size_t>(y) * width + x] < inkBelow;
  }
  long inkCount() const {
    return std::count_if(grey.begin(), grey.end(), [&](unsigned char g) { return g < inkBelow; });
  }
  // The same picture with every pixel that is not white taken as ink: an
  // antialiased render's faint edges, where a thin line or a miter's tip lies.
  Image anyInk() const {
    Image faint = *this;
    faint.inkBelow = 250;
    return faint;
  }
};

// The next number of a PNM header, past blanks and # comments.
inline int headerNumber(std::istream& in) {
  for (int c = in.peek(); c == '#' || std::isspace(c); c = in.peek()) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else {
      in.get();
    }
  }
  int v = 0;
  in >> v;
  return v;
}

// A binary PGM (P5) of 8-bit samples.
inline Image readPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  const int width = headerNumber(in), height = headerNumber(in), maximum = headerNumber(in);
  in.get();
  Image image;
  if (magic != "P5" || maximum != 255 || width <= 0 || height <= 0) return image;
  image.grey.resize(static_cast<std::size_t>(width) * height);
  in.read(reinterpret_cast<char*>(image.grey.data()), static_cast<std::streamsize>(image.grey.size()));
  if (!in) return Image{};
  image.width = width;
  image.height = height;
  return image;
}

// A PNG of any kind, laid on white.
inline Image readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return Image{};
  png.format = PNG_FORMAT_GRAY;
  Image image;
  image.grey.resize(PNG_IMAGE_SIZE(png));
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&png, &white, image.grey.data(), 0, nullptr)) {
    png_image_free(&png);
    return Image{};
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  return image;
}

// The pixels the ink of an image covers, inclusive; none (right < left) for a
// blank image.
struct InkBounds {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool any() const { return right >= left; }
};
inline InkBounds inkBounds(const Image& image) {
  InkBounds b{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.ink(x, y)) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  }
  return b.right < 0 ? InkBounds{} : b;
}

// The image cut to the pixels of `bounds`: renders of one figure on pages of
// different boxes compared where their ink lies.
inline Image cropped(const Image& image, const InkBounds& bounds) {
  Image cut;
  cut.inkBelow = image.inkBelow;
  if (!bounds.any()) return cut;
  cut.width = bounds.right - bounds.left + 1;
  cut.height = bounds.bottom - bounds.top + 1;
  for (int y = bounds.top; y <= bounds.bottom; ++y) {
    for (int x = bounds.left; x <= bounds.right; ++x) {
      cut.grey.push_back(image.grey[static_cast<std::size_t>(y) * image.width + x]);
    }
  }
  return cut;
}

// The `width` by `height` pixels of the image from (x0, y0) on, white where they
// pass its edges: a render of a larger page seen through a smaller one.
inline Image window(const Image& image, int x0, int y0, int width, int height) {
  Image cut;
  cut.inkBelow = image.inkBelow;
  cut.width = width;
  cut.height = height;
  cut.grey.assign(static_cast<std::size_t>(width) * height, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int u = x0 + x, v = y0 + y;
      if (u < 0 || v < 0 || u >= image.width || v >= image.height) continue;
      cut.grey[static_cast<std::size_t>(y) * width + x] =
          image.grey[static_cast<std::size_t>(v) * image.width + u];
    }
  }
  return cut;
}

// A colour image read from a PNG of any kind, laid on white: red, green, blue
// per pixel, row by row.
struct ColourImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  bool valid() const { return width > 0 && height > 0; }
  // whether a pixel within `reach` of (x, y) is near the colour, each channel
  // within `tolerance`
  bool colourNear(int x, int y, int reach, const unsigned char (&colour)[3], int tolerance) const {
    for (int v = std::max(0, y - reach); v <= std::min(height - 1, y + reach); ++v) {
      for (int u = std::max(0, x - reach); u <= std::min(width - 1, x + reach); ++u) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(v) * width + u) * 3];
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - colour[c]) <= tolerance;
        if (near) return true;
      }
    }
    return false;
  }
};
inline ColourImage readColourPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return ColourImage{};
  png.format = PNG_FORMAT_RGB;
  ColourImage image;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&png, &white, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return ColourImage{};
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  return image;
}

// The largest distance in pixels from an ink pixel of a to the nearest ink pixel of
// b, looked for within `radius` (radius + 1 when one has none that near). Both
// images are compared over the area they share.
inline double inkDistance(const Image& a, const Image& b, int radius, int* worstX = nullptr,
                          int* worstY = nullptr) {
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  double worst = 0.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!a.ink(x, y)) continue;
      double nearest = radius + 1.0;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= b.width || v >= b.height || !b.ink(u, v)) continue;
          nearest = std::min(nearest, std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
        }
      }
      if (nearest > worst && worstX && worstY) *worstX = x, *worstY = y;
      worst = std::max(worst, nearest);
    }
  }
  return worst;
}

}  // namespace raster

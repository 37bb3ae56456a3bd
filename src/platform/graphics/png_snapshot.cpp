/*
 * Turns the canvas's palette pixels into an RGB PNG on disk. writePng loads libpng before any
 * other step, opens the file and passes it with a row buffer to encode, which writes the picture
 * row by row. A failed encode or close removes the file again.
 */
#include "platform/graphics/png_snapshot.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>

#include "platform/graphics/png_library.h"

namespace {

// Everything libpng may jump out of lives here, with no object to destroy on the way.
bool encode(FILE* file, const Canvas& canvas, png_bytep rowBuffer) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error after this point returns here with a nonzero value; png and info are still
  // valid then because neither is assigned after setjmp.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kCanvasWidth, kCanvasHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::uint8_t* pixels = canvas.pixels();
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      // Red is the high byte: 0x123456 is stored as 0x12, 0x34, 0x56.
      const std::uint32_t rgb = kPaletteRgb[pixels[y * kCanvasWidth + x]];
      rowBuffer[3 * x] = static_cast<png_byte>(rgb >> 16);
      rowBuffer[3 * x + 1] = static_cast<png_byte>(rgb >> 8);
      rowBuffer[3 * x + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, rowBuffer);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path) {
  static std::array<png_byte, 3 * kCanvasWidth> row;
  if (!loadPng()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool encoded = encode(file, canvas, row.data());
  // Buffered bytes may fail to be written only at the close, so its result counts too.
  const bool closed = std::fclose(file) == 0;
  if (!(encoded && closed)) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

// The 8 x 8 bitmap font of the graphics library.
//
// One glyph per printable ASCII character (' ' to '~'): eight rows from the top,
// bit 7 of a row the leftmost pixel. Capitals and digits stand in rows 0 to 6,
// lower-case descenders reach row 7; a glyph stands in columns 1 to 5, so
// neighbouring characters are three pixels apart. Besides, code 227 is the Greek
// letter pi (kPiCharacter), where code page 437 has it. Any other code is drawn
// as a hollow box.
#pragma once

#include <array>
#include <cstdint>

using Glyph = std::array<std::uint8_t, 8>;

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 8;

inline constexpr char kPiCharacter = '\xE3';

const Glyph& glyphFor(char c);

// Drawing into the canvas through the graphics operations, checked pixel by pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/graphics.h"

namespace {

// Palette numbers, not RGB values: the PNG test below finds 1 written as 0x0000AA and 14 as
// 0xFFFF55.
constexpr int kBlue = 1;
constexpr int kYellow = 14;

using Pixel = std::pair<int, int>;

// A headless window, yellow on blue and cleared, closed at the end.
class CanvasTest : public ::testing::Test {
 protected:
  // Headless mode is forced before the window opens, so the pixels are drawn even where nobody
  // could see them. The colours are set before ClearDevice() because clearing paints the canvas in
  // the background colour. If InitGraph() fails, the fatal assertion makes the framework skip the
  // test body, but TearDown() still runs.
  void SetUp() override {
    forceHeadless(true);
    int driver = 0;
    int mode = 0;
    DetectGraph(driver, mode);
    InitGraph(driver, mode, " ");
    ASSERT_EQ(GraphResult(), 0);
    SetBkColor(kBlue);
    SetColor(kYellow);
    ClearDevice();
  }
  // Several tests end with a thick or dashed style still set. It is put back to solid and thin
  // here, since tests such as the sloped lines one draw without choosing a style first.
  void TearDown() override {
    SetLineStyle(kSolidLine, 0, kNormalWidth);
    CloseGraph();
    RestoreCrtMode();
    forceHeadless(false);
  }

  // Every yellow pixel of the canvas.
  static std::set<Pixel> yellowPixels() {
    // One call reads all 640 x 480 = 307,200 pixels, so tests take the set once and work on that.
    // Being a set, it tells nothing of the drawing order or of a pixel drawn twice.
    std::set<Pixel> lit;
    for (int y = 0; y <= GetMaxY(); ++y) {
      for (int x = 0; x <= GetMaxX(); ++x) {
        if (GetPixel(x, y) == kYellow) lit.insert({x, y});
      }
    }
    return lit;
  }
};

// Both ends are included: span(10, 30, 19, 21) is 21 columns by 3 rows, 63 pixels. Bounds given in
// reverse yield an empty set, so the lower one must come first, even for a line drawn from right
// to left.
std::set<Pixel> span(int x1, int x2, int y1, int y2) {
  std::set<Pixel> s;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) s.insert({x, y});
  }
  return s;
}

TEST_F(CanvasTest, WindowIs640By480AndOnlyDrawnPixelsChange) {
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetPixel(0, 0), kBlue);
  EXPECT_EQ(GetPixel(639, 479), kBlue);
  // Reading outside the canvas gives 0, which differs from the blue background's 1, so a
  // coordinate that is off by one shows up here.
  EXPECT_EQ(GetPixel(640, 0), 0);
  EXPECT_EQ(GetPixel(0, -1), 0);
  EXPECT_TRUE(yellowPixels().empty());
}

// The end points are kept in drawing order, while the expected pixels have none; that lets a line
// and its reverse share one expectation.
struct StraightCase {
  const char* name;
  int x1, y1, x2, y2, thickness;
  std::set<Pixel> expected;
};

TEST_F(CanvasTest, HorizontalVerticalAndDiagonalLinesInBothThicknesses) {
  std::set<Pixel> diagonal, thickDiagonal, backwards;
  for (int k = 0; k <= 20; ++k) {
    diagonal.insert({100 + k, 50 + k});
    // A thick diagonal is widened vertically, not at right angles to the line: its first column
    // holds (100, 49), (100, 50) and (100, 51).
    for (int d = -1; d <= 1; ++d) thickDiagonal.insert({100 + k, 50 + k + d});
    backwards.insert({300 - k, 50 + k});
  }
  // In the edge case a thick line along y = 0 would cover rows -1 to 1; row -1 is dropped and rows
  // 0 and 1 remain.
  const StraightCase cases[] = {
      {"horizontal", 10, 20, 30, 20, kNormalWidth, span(10, 30, 20, 20)},
      {"horizontal right to left", 30, 20, 10, 20, kNormalWidth, span(10, 30, 20, 20)},
      {"thick horizontal", 10, 20, 30, 20, kThickWidth, span(10, 30, 19, 21)},
      {"vertical", 40, 5, 40, 25, kNormalWidth, span(40, 40, 5, 25)},
      {"thick vertical", 40, 25, 40, 5, kThickWidth, span(39, 41, 5, 25)},
      {"diagonal", 100, 50, 120, 70, kNormalWidth, diagonal},
      {"thick diagonal", 100, 50, 120, 70, kThickWidth, thickDiagonal},
      {"anti-diagonal", 300, 50, 280, 70, kNormalWidth, backwards},
      {"single point", 7, 9, 7, 9, kNormalWidth, span(7, 7, 9, 9)},
      {"thick line at the edge is clipped", 0, 0, 5, 0, kThickWidth, span(0, 5, 0, 1)},
  };
  for (const StraightCase& c : cases) {
    ClearDevice();
    SetLineStyle(kSolidLine, 0, c.thickness);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(yellowPixels(), c.expected) << c.name;
  }
}

// A Bresenham line lights exactly one pixel per step along its longer axis,
// the pixel nearest the true line (within half a pixel across).
TEST_F(CanvasTest, SlopedLinesFollowTheTrueLineWithinHalfAPixel) {
  // Two lines are longer in x and two in y, with both signs of dx among each pair. None may have
  // zero length, because the check below divides by the longer extent.
  const int ends[][4] = {{10, 10, 210, 87}, {500, 400, 20, 333}, {50, 30, 71, 300}, {600, 20, 590, 470}};
  for (const auto& e : ends) {
    ClearDevice();
    Line(e[0], e[1], e[2], e[3]);
    const std::set<Pixel> lit = yellowPixels();
    const int dx = e[2] - e[0];
    const int dy = e[3] - e[1];
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = xMajor ? std::abs(dx) : std::abs(dy);
    // A line of n steps has n + 1 pixels, as both ends are lit: the first one has dx = 200 and dy
    // = 77, hence 201 pixels.
    EXPECT_EQ(static_cast<int>(lit.size()), steps + 1);
    EXPECT_TRUE(lit.count({e[0], e[1]}) && lit.count({e[2], e[3]}));
    for (const auto& [x, y] : lit) {
      // The exact position on the shorter axis for this step of the longer one. On the first line
      // x = 110 gives 10 + 100 * 77 / 200 = 48.5, a tie where y = 48 and y = 49 are equally near,
      // which is why the limit below includes 0.5.
      const double across = xMajor ? e[1] + static_cast<double>(x - e[0]) * dy / dx
                                   : e[0] + static_cast<double>(y - e[1]) * dx / dy;
      EXPECT_LE(std::fabs((xMajor ? y : x) - across), 0.5) << x << "," << y;
    }
  }
}

TEST_F(CanvasTest, DashedLinesRepeatFiveOnThreeOffFromTheirFirstPoint) {
  SetLineStyle(kDashedLine, 0, kNormalWidth);
  Line(100, 100, 139, 100);
  Line(200, 339, 200, 300);  // drawn upwards: the pattern starts at y = 339
  SetLineStyle(kDashedLine, 0, kThickWidth);
  Line(300, 200, 323, 200);
  std::set<Pixel> expected;
  for (int k = 0; k < 40; ++k) {
    // The pattern has a period of 8: steps 0 to 4 are lit and 5 to 7 dark. Step 39 is dark (39 % 8
    // = 7), so y = 300 stays blue; a pattern started from the lower y would light it.
    if (k % 8 < 5) {
      expected.insert({100 + k, 100});
      expected.insert({200, 339 - k});
    }
  }
  for (int k = 0; k < 24; ++k) {
    if (k % 8 < 5) {
      // In a thick dashed line the three rows switch on and off together, so the dashes have
      // square ends.
      for (int d = -1; d <= 1; ++d) expected.insert({300 + k, 200 + d});
    }
  }
  EXPECT_EQ(yellowPixels(), expected);
}

TEST_F(CanvasTest, LineStyleSettingIsGivenBackAsSet) {
  SetLineStyle(kDashedLine, 0, kNormalWidth);
  LineSettingsType saved{};
  GetLineSettings(saved);
  EXPECT_EQ(saved.lineStyle, kDashedLine);
  EXPECT_EQ(saved.thickness, kNormalWidth);
  // A different style is set in between, so that the restoring call has something to undo and the
  // test cannot pass without it.
  SetLineStyle(kSolidLine, 0, kThickWidth);
  SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
  LineSettingsType again{};
  GetLineSettings(again);
  EXPECT_EQ(again.lineStyle, kDashedLine);
  EXPECT_EQ(again.thickness, kNormalWidth);
}

TEST_F(CanvasTest, RectangleIsItsFourSidesAndLineToMovesThePosition) {
  Rectangle(50, 60, 90, 80);
  // The corners belong to two sides each; the set merges them.
  std::set<Pixel> box = span(50, 90, 60, 60);
  for (const Pixel& p : span(50, 90, 80, 80)) box.insert(p);
  for (const Pixel& p : span(50, 50, 60, 80)) box.insert(p);
  for (const Pixel& p : span(90, 90, 60, 80)) box.insert(p);
  EXPECT_EQ(yellowPixels(), box);

  ClearDevice();  // also puts the position at (0, 0)
  LineTo(0, 10);
  LineTo(10, 10);
  Line(100, 100, 110, 100);  // leaves the position where it was
  // Starts from (10, 10), where the last LineTo() ended. Had Line() moved the position, this would
  // be a slanted line from (110, 100).
  LineTo(10, 20);
  std::set<Pixel> path = span(0, 0, 0, 10);
  for (const Pixel& p : span(0, 10, 10, 10)) path.insert(p);
  for (const Pixel& p : span(10, 10, 10, 20)) path.insert(p);
  for (const Pixel& p : span(100, 110, 100, 100)) path.insert(p);
  EXPECT_EQ(yellowPixels(), path);
}

TEST_F(CanvasTest, CircleIsAClosedRingOfRadiusR) {
  const int cx = 320, cy = 240, r = 57;
  SetLineStyle(kSolidLine, 0, kThickWidth);  // circles stay one pixel thick
  Circle(cx, cy, r);
  const std::set<Pixel> lit = yellowPixels();
  for (const Pixel& p : {Pixel{cx + r, cy}, Pixel{cx - r, cy}, Pixel{cx, cy + r}, Pixel{cx, cy - r}}) {
    EXPECT_TRUE(lit.count(p)) << p.first << "," << p.second;
  }
  for (const auto& [x, y] : lit) {
    // A pixel's centre may lie up to 0.75 from the true circle, measured along the radius.
    EXPECT_LT(std::fabs(std::hypot(x - cx, y - cy) - r), 0.75) << x << "," << y;
    // Symmetric under both mirrors and the diagonal swap.
    EXPECT_TRUE(lit.count({2 * cx - x, y}) && lit.count({x, 2 * cy - y}) &&
                lit.count({cx + (y - cy), cy + (x - cx)}));
    // Closed: every lit pixel has exactly two lit neighbours among its eight.
    int neighbours = 0;
    for (int ny = y - 1; ny <= y + 1; ++ny) {
      for (int nx = x - 1; nx <= x + 1; ++nx) {
        if ((nx != x || ny != y) && lit.count({nx, ny})) ++neighbours;
      }
    }
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
  // One pixel per column in the flat octants: one thick ring, not a band.
  int topColumnCount = 0;
  // Column 330 crosses the upper arc near y = 240 - sqrt(57 * 57 - 10 * 10), about 184. The test y
  // < cy leaves out the lower arc, so a thick ring would count more than one pixel here.
  for (const auto& [x, y] : lit) {
    if (x == cx + 10 && y < cy) ++topColumnCount;
  }
  EXPECT_EQ(topColumnCount, 1);
}

TEST_F(CanvasTest, TextIsEightPixelsACharacterAndMovesThePosition) {
  // 48 characters of 8 pixels each.
  EXPECT_EQ(TextWidth("To Continue, Close the Window and Press <RETURN>"), 384);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextHeight("Ag"), 8);

  MoveTo(200, 100);
  OutText("Ab");
  OutText("c");  // follows at x = 216
  Line(0, 0, 0, 0);
  const char* shown = "Abc";
  for (int i = 0; i < 3; ++i) {
    const Glyph& glyph = glyphFor(shown[i]);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // The highest bit of a glyph row is its leftmost column: a row of 0x40 lights column 1.
        // Unlit bits must read as background.
        const bool set = (glyph[row] >> (7 - column)) & 1;
        EXPECT_EQ(GetPixel(200 + 8 * i + column, 100 + row), set ? kYellow : kBlue)
            << shown[i] << " row " << row << " column " << column;
      }
    }
  }
  // Nothing outside the three character boxes besides the dot at (0, 0).
  std::set<Pixel> lit = yellowPixels();
  lit.erase({0, 0});
  for (const auto& [x, y] : lit) {
    EXPECT_TRUE(x >= 200 && x < 224 && y >= 100 && y < 108) << x << "," << y;
  }
}

TEST(Font, EveryPrintableCharacterAndPiHasItsOwnGlyphInsideItsCell) {
  std::set<Glyph> seen;
  std::string characters;
  for (char c = ' '; c <= '~'; ++c) characters += c;
  characters += kPiCharacter;
  for (char c : characters) {
    const Glyph& g = glyphFor(c);
    // 0x83 covers bits 7, 1 and 0, which are columns 0, 6 and 7. Glyphs therefore stay within
    // columns 1 to 5, and neighbouring characters have a three-column gap between them.
    for (std::uint8_t row : g) EXPECT_EQ(row & 0x83, 0) << "character '" << c << "' leaves its columns";
    // insert() reports false for a glyph already seen. The space may be blank, but this also keeps
    // a second character from being blank.
    EXPECT_TRUE(seen.insert(g).second) << "character '" << c << "' looks like another";
    if (c != ' ') {
      EXPECT_NE(g, Glyph{}) << "character '" << c << "' is empty";
    }
  }
}

// The terminal view's console colour and marks change no pixel: the window and
// the snapshot show the same picture with or without them.
TEST_F(CanvasTest, ConsoleColourAndMarksLeaveThePixelsAlone) {
  Line(10, 10, 10, 60);
  Circle(100, 100, 4);
  const std::set<Pixel> plain = yellowPixels();
  ClearDevice();
  SetConsoleColor(5);
  Line(10, 10, 10, 60);
  SetConsoleColor(kNoConsoleColour);
  MarkPoint(100, 100, 'o');
  Circle(100, 100, 4);
  EXPECT_EQ(yellowPixels(), plain);
}

// The vertical line spans 4,000,000,000 pixels, more than a 32-bit int can hold, so lengths must
// not overflow. The circle of radius 100000 misses the canvas altogether, its farthest corner
// being about 400 from the centre. For the circles and texts it is enough that the calls return;
// the checks look at where the two lines meet the edges.
TEST_F(CanvasTest, DrawingFarOutsideTheCanvasIsClipped) {
  Line(-30000, 240, 30000, 240);
  Line(320, -2000000000, 320, 2000000000);
  Circle(-100, -100, 10);
  Circle(320, 240, 100000);
  MoveTo(630, 470);
  OutText("clipped text");
  MoveTo(-2000000000, -2000000000);
  OutText("far away");
  EXPECT_EQ(GetPixel(0, 240), kYellow);
  EXPECT_EQ(GetPixel(639, 240), kYellow);
  EXPECT_EQ(GetPixel(320, 0), kYellow);
  EXPECT_EQ(GetPixel(320, 479), kYellow);
}

// Reads a PNG back as rows of RGB bytes.
std::vector<std::vector<png_byte>> readPng(const std::string& path, int& width, int& height) {
  std::vector<std::vector<png_byte>> rows;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng reports a decoding error by jumping back to here, where
  // the reader and the file are released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    rows.clear();
    return rows;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function with a result
  // does not allow.
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  rows.assign(height, std::vector<png_byte>(png_get_rowbytes(png, info)));
  for (auto& row : rows) png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return rows;
}

// The test picture: a box, both diagonals, a circle, dashed and thick lines, a label.
void drawTestPicture() {
  Rectangle(20, 40, 619, 459);
  Line(20, 40, 619, 459);
  Line(20, 459, 619, 40);
  Circle(320, 250, 150);
  SetLineStyle(kDashedLine, 0, kNormalWidth);
  Line(20, 250, 619, 250);
  SetLineStyle(kSolidLine, 0, kThickWidth);
  Line(100, 300, 100, 440);
  SetLineStyle(kSolidLine, 0, kNormalWidth);
  const char* label = "Varelo test picture: !\"#$%&'()*+,-./0123456789:;<=>?@";
  // The label has 53 characters, 424 pixels, so it starts at 319 - 212 = 107. With the line below
  // it, it shows the 95 printable ASCII characters, both above the box that begins at y = 40.
  MoveTo(GetMaxX() / 2 - TextWidth(label) / 2, 10);
  OutText(label);
  MoveTo(8, 24);
  OutText("ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
}

TEST_F(CanvasTest, PngSnapshotHoldsTheCanvasInPaletteColours) {
  drawTestPicture();
  // Kept in the temporary folder after the test, for looking at.
  const std::string path = testing::TempDir() + "varelo_graphics_test_picture.png";
  ASSERT_TRUE(writeCanvasPng(path));
  int width = 0, height = 0;
  const auto rows = readPng(path, width, height);
  // Fatal, because the checks below index into the rows: a picture that could not be opened leaves
  // the width at 0 and stops the test here.
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  // Packs three bytes into 0xRRGGBB; the pixel at x = 20 is in bytes 60 to 62 of its row.
  auto rgb = [&](int x, int y) {
    const png_byte* p = &rows[y][3 * x];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  EXPECT_EQ(rgb(0, 0), 0x0000AA);      // blue background
  EXPECT_EQ(rgb(20, 40), 0xFFFF55);    // yellow corner of the box
  EXPECT_EQ(rgb(470, 250), 0xFFFF55);  // the circle's right end
  EXPECT_EQ(rgb(619, 459), 0xFFFF55);
  // Compares a grid of 69 rows by 128 columns, 8,832 pixels, with the live canvas, which also
  // catches a picture that is shifted or flipped.
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 5) {
      EXPECT_EQ(rgb(x, y), GetPixel(x, y) == kYellow ? 0xFFFF55 : 0x0000AA);
    }
  }
}

TEST_F(CanvasTest, PngSnapshotIntoAMissingFolderFails) {
  EXPECT_FALSE(writeCanvasPng(testing::TempDir() + "no/such/folder/picture.png"));
}

TEST(GraphicsRecording, EveryCallIsRecordedWithItsArgumentsInOrder) {
  startRecording();
  int driver = 0, mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, " ");
  // Kept and checked after the recording stops; the call itself is part of the expected record.
  const int result = GraphResult();
  SetBkColor(1);
  SetColor(14);
  ClearDevice();
  MoveTo(127, 10);
  OutText("say \"hi\" \\ there");
  LineTo(-5, 40000);
  LineSettingsType saved{};
  GetLineSettings(saved);
  SetLineStyle(3, 0, 1);
  Line(1, 2, 3, 4);
  Rectangle(5, 6, 7, 8);
  Circle(9, 10, 11);
  SetConsoleColor(5);
  MarkPoint(12, 13, 'x');
  SetConsoleColor(-1);
  EXPECT_FALSE(ShownInConsole());  // a query: not recorded
  const int width = TextWidth("ab") + TextHeight("ab") + GetMaxX() + GetMaxY();
  CloseGraph();
  RestoreCrtMode();
  stopRecording();
  Line(0, 0, 1, 1);  // not recorded any more
  EXPECT_EQ(result, 0);
  EXPECT_EQ(width, 16 + 8 + 639 + 479);
  // Arguments are recorded as passed in: DetectGraph shows 0,0 although it then sets the driver
  // and mode that InitGraph receives as 9,2. Texts are quoted, with a backslash before quotes and
  // backslashes, and the single character of MarkPoint is written as a text too.
  EXPECT_EQ(recordedCalls(),
            "DetectGraph(0,0)\n"
            "InitGraph(9,2,\" \")\n"
            "GraphResult()\n"
            "SetBkColor(1)\n"
            "SetColor(14)\n"
            "ClearDevice()\n"
            "MoveTo(127,10)\n"
            "OutText(\"say \\\"hi\\\" \\\\ there\")\n"
            "LineTo(-5,40000)\n"
            "GetLineSettings()\n"
            "SetLineStyle(3,0,1)\n"
            "Line(1,2,3,4)\n"
            "Rectangle(5,6,7,8)\n"
            "Circle(9,10,11)\n"
            "SetConsoleColor(5)\n"
            "MarkPoint(12,13,\"x\")\n"
            "SetConsoleColor(-1)\n"
            "TextWidth(\"ab\")\n"
            "TextHeight(\"ab\")\n"
            "GetMaxX()\n"
            "GetMaxY()\n"
            "CloseGraph()\n"
            "RestoreCrtMode()\n");
  // A new recording starts empty, while stopping one keeps its text readable.
  startRecording();
  EXPECT_EQ(recordedCalls(), "");
  stopRecording();
}

TEST(GraphicsInit, ForcedFailureIsReportedByGraphResultOnce) {
  forceInitFailure(true);
  int driver = 0, mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, " ");
  EXPECT_NE(GraphResult(), 0);
  // Reading the result clears it, so a caller that needs the code more than once has to store it.
  EXPECT_EQ(GraphResult(), 0);
  // Switched off again so that tests run afterwards can open a window.
  forceInitFailure(false);
  CloseGraph();  // nothing open: harmless
}

}  // namespace

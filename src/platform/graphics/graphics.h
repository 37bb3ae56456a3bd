// Our own BGI-style graphics library: the operations the program draws with.
//
// A 640 x 480 canvas of palette pixels (GetMaxX 639, GetMaxY 479), origin at the
// top left, y growing downwards. Colours are numbers of the 16-colour palette
// (1 blue, 14 yellow). Coordinates outside the canvas are clipped.
//
// | operation        | effect                                                     | current position   |
// |------------------|------------------------------------------------------------|--------------------|
// | DetectGraph      | driver and mode filled in                                  | -                  |
// | InitGraph        | window opened (presenter chosen); GraphResult 0 on success | (0, 0)             |
// | SetBkColor       | background colour                                          | unchanged          |
// | SetColor         | drawing and text colour                                    | unchanged          |
// | ClearDevice      | canvas filled with the background                          | (0, 0)             |
// | MoveTo           | -                                                          | (x, y)             |
// | LineTo           | line from the current position, colour and line style      | (x, y)             |
// | Line             | line from (x1, y1) to (x2, y2)                             | unchanged          |
// | Rectangle        | outline of the box with corners (x1, y1), (x2, y2)         | unchanged          |
// | Circle           | outline of radius r around (x, y), solid, thickness 1      | unchanged          |
// | SetLineStyle     | style 0 solid / 3 dashed, pattern ignored, thickness 1 or 3 | unchanged         |
// | TextWidth/Height | 8 pixels a character wide, 8 high                          | -                  |
// | OutText          | text drawn with its top-left corner at the position        | moves right by its width |
// | CloseGraph       | window closed (also when the user closed it first)         | -                  |
// | RestoreCrtMode   | the console as it was before InitGraph                     | -                  |
//
// Drawing calls are made only between InitGraph and CloseGraph (drawing without
// a window open still goes into the canvas). Lines are Bresenham lines with both
// ends drawn; a dashed line repeats 5 pixels on and 3 off from its first point;
// thickness 3 adds the pixels either side across the line's longer axis. Circles
// are midpoint circles. Text is the library's own 8 x 8 font: printable ASCII and
// the letter pi (kPiCharacter, code 227 as in code page 437); other codes show as
// a hollow box.
//
// InitGraph chooses where the canvas is shown: an X11 window run by a thread of
// its own when a display can be opened; otherwise, when the output is a
// terminal, the terminal itself (braille dots on its alternate screen, texts as
// characters); otherwise nowhere (headless: nothing is drawn either, unless a
// test forces the headless presenter or records). The window is brought up to date
// each time the program is about to read a console line; the X11 window also
// repaints itself when uncovered, and may be closed by the user at any time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"

inline constexpr int kSolidLine = 0;
inline constexpr int kDashedLine = 3;
inline constexpr int kNormalWidth = 1;
inline constexpr int kThickWidth = 3;

struct LineSettingsType {
  int lineStyle;
  unsigned pattern;
  int thickness;
};

void DetectGraph(int& driver, int& mode);
void InitGraph(int& driver, int& mode, std::string_view path);
int GraphResult();
void SetBkColor(int colour);
void SetColor(int colour);
void ClearDevice();
int GetMaxX();
int GetMaxY();
void MoveTo(int x, int y);
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void GetLineSettings(LineSettingsType& settings);
void SetLineStyle(int style, unsigned pattern, int thickness);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
void OutText(std::string_view text);
void CloseGraph();
void RestoreCrtMode();

// ---- Beyond the BGI: for the terminal view, whose cells are too coarse for the
// canvas's detail. The canvas pixels, and so the X11 window and the snapshot,
// are the same with or without these calls.
//
// | operation       | effect in the terminal view                                            |
// |-----------------|-------------------------------------------------------------------------|
// | SetConsoleColor | what is drawn from now on is shown as the background colour c of its   |
// |                 | cells, not as dots, so it stays apart from lines drawn over the same   |
// |                 | cells; kNoConsoleColour (-1) ends it; InitGraph and ClearDevice end it |
// | MarkPoint       | the symbol (printable ASCII) in the cell of (x, y), in the drawing      |
// |                 | colour, in place of the dots of pixels within kMarkReach of the point  |
// | ShownInConsole  | true while the terminal view shows the canvas (not recorded)           |
// | NoWindowToClose | true while the canvas is shown where RETURN alone puts it away: the    |
// |                 | terminal view, the page's canvas (not recorded)                        |
void SetConsoleColor(int colour);
void MarkPoint(int x, int y, char symbol);
bool ShownInConsole();
bool NoWindowToClose();

// ---- For tests and for looking at graphs without a display ----

// While recording, every call above is appended to the record as one line, its
// name and its arguments in order: "MoveTo(127,10)", "OutText(\"To Continue\")",
// "SetLineStyle(3,0,1)", "GetMaxX()"; a '"' or '\' inside a text is preceded by
// '\'. Each line ends with '\n'. Starting clears the record. While recording,
// InitGraph opens no window (the headless presenter), so tests show nothing.
void startRecording();
void stopRecording();
const std::string& recordedCalls();

// Forces the headless presenter (drawn, not shown) for every later InitGraph,
// whatever display or terminal is there; false returns to the automatic choice.
void forceHeadless(bool headless);

// Makes every later InitGraph fail (GraphResult not 0), as when no graphics can
// be had at all; false returns to normal.
void forceInitFailure(bool fail);

// The palette colour of a canvas pixel (0 outside the canvas); the canvas keeps
// the last picture after CloseGraph. Only a canvas that is shown, forced headless
// or recorded is drawn.
int GetPixel(int x, int y);

// Writes the canvas as an RGB PNG file; false when the file cannot be written.
bool writeCanvasPng(const std::string& path);

// The terminal view: the canvas drawn in the console itself when there is no
// display. Each character cell shows a 2 x 4 block of braille dots, the picture
// scaled to fill the terminal (all but its last row, where the user types);
// texts are overlaid as ordinary characters, pi as its Unicode letter (a terminal
// larger than the 320 x 120 cells the canvas's dots fill shows it at that size).
// What was drawn in a console colour shows as the background of its cells, under
// the dots of what else is drawn there, and a mark shows as its symbol in place of
// the dots around its point (graphics.h). It lives on the terminal's alternate screen, so
// leaving it gives back the dialogue as it was.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/presenter.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr char kEnterView[] = "\x1b" "7\x1b[?1049h";  // save cursor and colours, alternate screen
constexpr char kLeaveWithColours[] = "\x1b[0m\x1b[?1049l\x1b" "8";  // main screen, cursor and colours back

// The most cells the picture can fill: a cell shows 2 x 4 dots, and more cells
// than the canvas has dots for would only repeat its pixels. A larger terminal
// gets the picture at this size in its top left corner, the user's line under it
// (and a terminal of 65535 x 65535 cells is not asked for gigabytes of them).
constexpr int kMostColumns = kCanvasWidth / 2;
constexpr int kMostPictureRows = kCanvasHeight / 4;

// Palette number to ANSI colour number (the palette has blue at 1, ANSI at 4).
constexpr int kAnsiColour[kPaletteSize] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Braille dot bits by (column, row) within a cell.
constexpr int kDotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

std::string foreground(int colour) {
  const int a = kAnsiColour[colour & 15];
  return std::to_string(a < 8 ? 30 + a : 90 + a - 8);
}

std::string background(int colour) {
  const int a = kAnsiColour[colour & 15];
  return std::to_string(a < 8 ? 40 + a : 100 + a - 8);
}

void appendBraille(std::string& out, int bits) {
  const int code = 0x2800 + bits;
  out += static_cast<char>(0xE0 | (code >> 12));
  out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (code & 0x3F));
}

constexpr char kPiUtf8[] = "\xCF\x80";

struct Cell {
  int bits = 0;     // braille dots
  int colour = 0;   // of the dots, or of the character
  char character = 0;  // a text character or a mark's symbol instead of dots
  int background = kNoConsoleColour;  // a console colour drawn in the cell
};

using PixelMask = std::bitset<kCanvasWidth * kCanvasHeight>;

// The pixels that the marks stand for: within kMarkReach of a mark's point.
void markReaches(const Canvas& canvas, PixelMask& hidden) {
  for (int i = 0; i < canvas.markCount(); ++i) {
    const CanvasMark& m = canvas.markAt(i);
    for (int y = std::max(0, m.y - kMarkReach); y <= std::min(kCanvasHeight - 1, m.y + kMarkReach); ++y) {
      for (int x = std::max(0, m.x - kMarkReach); x <= std::min(kCanvasWidth - 1, m.x + kMarkReach); ++x) {
        hidden[static_cast<std::size_t>(y) * kCanvasWidth + x] = true;
      }
    }
  }
}

class TerminalView : public Presenter {
 public:
  // A signal that ends or stops the run leaves the alternate screen first, and
  // one that continues it comes back to it (platform/terminal/signals.h).
  TerminalView() {
    terminal().out() << kEnterView;
    terminal().out().flush();
    setViewSequences(kEnterView, kLeaveWithColours);
  }
  ~TerminalView() override {
    restoreConsole();
  }

  void show(const Canvas& canvas) override {
    if (!active_) return;
    int columns = 80, rows = 24;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 1) {
      columns = std::min<int>(size.ws_col, kMostColumns);
      rows = std::min<int>(size.ws_row, kMostPictureRows + 1);
    }
    const int pictureRows = rows - 1;
    std::vector<Cell> cells(static_cast<std::size_t>(columns) * pictureRows);
    drawDots(canvas, columns, pictureRows, cells);
    drawMarks(canvas, columns, pictureRows, cells);
    drawTexts(canvas, columns, pictureRows, cells);
    terminal().out() << render(canvas.background(), columns, pictureRows, rows, cells);
    terminal().out().flush();
  }

  bool inConsole() const override { return true; }

  void restoreConsole() override {
    if (!active_) return;
    active_ = false;
    setViewSequences(nullptr, nullptr);
    terminal().out() << kLeaveWithColours;
    terminal().out().flush();
  }

 private:
  // A dot is lit when any pixel of its block is drawn (not background, not text,
  // no console colour, not stood for by a mark): sampling one pixel per block
  // would lose thin lines. A pixel of a console colour colours its cell instead.
  void drawDots(const Canvas& canvas, int columns, int pictureRows, std::vector<Cell>& cells) {
    const int dotsAcross = 2 * columns;
    const int dotsDown = 4 * pictureRows;
    const int bg = canvas.background();
    hidden_.reset();
    markReaches(canvas, hidden_);
    for (int dy = 0; dy < dotsDown; ++dy) {
      const int y0 = dy * kCanvasHeight / dotsDown;
      const int y1 = std::max(y0 + 1, (dy + 1) * kCanvasHeight / dotsDown);
      for (int dx = 0; dx < dotsAcross; ++dx) {
        const int x0 = dx * kCanvasWidth / dotsAcross;
        const int x1 = std::max(x0 + 1, (dx + 1) * kCanvasWidth / dotsAcross);
        Cell& cell = cells[static_cast<std::size_t>(dy / 4) * columns + dx / 2];
        int lit = -1;
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) {
            const int p = canvas.pixel(x, y);
            if (p == bg || canvas.isTextPixel(x, y) || hidden_[static_cast<std::size_t>(y) * kCanvasWidth + x]) continue;
            const int console = canvas.consoleColour(x, y);
            if (console != kNoConsoleColour) {
              cell.background = console;
            } else if (lit < 0) {
              lit = p;
            }
          }
        }
        if (lit >= 0) {
          cell.bits |= kDotBit[dx % 2][dy % 4];
          cell.colour = lit;
        }
      }
    }
  }

  // Each mark's symbol in the cell of its point.
  static void drawMarks(const Canvas& canvas, int columns, int pictureRows, std::vector<Cell>& cells) {
    for (int i = 0; i < canvas.markCount(); ++i) {
      const CanvasMark& m = canvas.markAt(i);
      if (m.x < 0 || m.x >= kCanvasWidth || m.y < 0 || m.y >= kCanvasHeight) continue;
      Cell& cell = cells[static_cast<std::size_t>(m.y * pictureRows / kCanvasHeight) * columns +
                         m.x * columns / kCanvasWidth];
      cell.character = (m.symbol > ' ' && m.symbol <= '~') ? m.symbol : '?';
      cell.colour = m.colour;
    }
  }

  // Each text is centred on the cell under the centre of its pixel box. Texts
  // less than a row apart (caption lines 15 pixels apart, rows of 20) would fall
  // into one row: one that lies below another it overlaps goes a row lower, and
  // where the rows run out at the foot the upper ones move up, so every text is
  // shown whole and in its order.
  static void drawTexts(const Canvas& canvas, int columns, int pictureRows, std::vector<Cell>& cells) {
    struct Placed {
      int index, y, row;
      long first, length;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < canvas.textCount(); ++i) {
      const CanvasText& t = canvas.textAt(i);
      const long length = static_cast<long>(t.text.size());
      const long centreX = t.x + 4L * length;
      const long centreY = t.y + 4L;
      if (centreY < 0 || centreY >= kCanvasHeight) continue;
      const int row = static_cast<int>(centreY * pictureRows / kCanvasHeight);
      const long centreColumn = centreX >= 0 ? centreX * columns / kCanvasWidth : -1 - (-centreX * columns / kCanvasWidth);
      placed.push_back(Placed{i, t.y, row, centreColumn - length / 2, length});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
    auto overlap = [](const Placed& a, const Placed& b) {
      return a.first < b.first + b.length && b.first < a.first + a.length;
    };
    const std::size_t n = placed.size();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (placed[j].y < placed[i].y && overlap(placed[i], placed[j]) && placed[j].row >= placed[i].row) {
          placed[i].row = placed[j].row + 1;
        }
      }
    }
    for (std::size_t i = n; i-- > 0;) {
      placed[i].row = std::min(placed[i].row, pictureRows - 1);
      for (std::size_t k = i + 1; k < n; ++k) {
        if (placed[k].y > placed[i].y && overlap(placed[i], placed[k]) && placed[k].row <= placed[i].row) {
          placed[i].row = placed[k].row - 1;
        }
      }
      placed[i].row = std::max(placed[i].row, 0);
    }
    for (const Placed& p : placed) {
      const CanvasText& t = canvas.textAt(p.index);
      for (long k = 0; k < p.length; ++k) {
        const long column = p.first + k;
        if (column < 0 || column >= columns) continue;
        const char c = t.text[static_cast<std::size_t>(k)];
        Cell& cell = cells[static_cast<std::size_t>(p.row) * columns + column];
        cell.character = (c >= ' ' && c <= '~') || c == kPiCharacter ? c : '?';
        cell.colour = t.colour;
      }
    }
  }

  static std::string render(int bg, int columns, int pictureRows, int rows, const std::vector<Cell>& cells) {
    std::string out = "\x1b[0;" + background(bg) + "m\x1b[2J";
    int colour = -1;
    int cellBackground = bg;
    for (int row = 0; row < pictureRows; ++row) {
      out += "\x1b[" + std::to_string(row + 1) + ";1H";
      for (int column = 0; column < columns; ++column) {
        const Cell& cell = cells[static_cast<std::size_t>(row) * columns + column];
        const int wanted = cell.background == kNoConsoleColour ? bg : cell.background;
        if (wanted != cellBackground) {
          cellBackground = wanted;
          out += "\x1b[" + background(cellBackground) + "m";
        }
        if (!cell.character && !cell.bits) {
          out += ' ';
          continue;
        }
        if (cell.colour != colour) {
          colour = cell.colour;
          out += "\x1b[" + foreground(colour) + "m";
        }
        if (cell.character == kPiCharacter) {
          out += kPiUtf8;
        } else if (cell.character) {
          out += cell.character;
        } else {
          appendBraille(out, cell.bits);
        }
      }
    }
    if (cellBackground != bg) out += "\x1b[" + background(bg) + "m";
    // The user's line goes at the foot, in the console's own text colour.
    out += "\x1b[39m\x1b[" + std::to_string(rows) + ";1H\x1b[2K";
    return out;
  }

  bool active_ = true;
  PixelMask hidden_;  // the pixels the marks stand for, worked out for each picture
};

// The terminal the program talks through, when one is installed.
Terminal* installedTerminal() {
  Terminal* t = installTerminal(nullptr);
  installTerminal(t);
  return t;
}

}  // namespace

std::unique_ptr<Presenter> openTerminalView() {
  Terminal* console = installedTerminal();
  if (!console || !console->isConsole() || !::isatty(STDOUT_FILENO)) return nullptr;
  return std::make_unique<TerminalView>();
}

#include "platform/graphics/graphics.h"

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/presenter.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr int kDetectedDriver = 9;  // VGA
constexpr int kDetectedMode = 2;    // 640 x 480, 16 colours
constexpr int kGraphicsOk = 0;
constexpr int kGraphicsNotDetected = -2;

// The canvas, all zeros until first drawn: a static one is made by the loader
// from zero pages, where one made at run time would be cleared page by page.
constinit Canvas theCanvas;

struct GraphicsState {
  Canvas& canvas = theCanvas;
  int colour = 15;
  int background = 0;
  int x = 0;
  int y = 0;
  LineSettingsType lineSettings{kSolidLine, 0xFFFF, kNormalWidth};
  int result = kGraphicsOk;
  bool open = false;
  bool changed = false;  // since the presenter last showed the canvas
  std::unique_ptr<Presenter> presenter;
  BeforeReadHook previousHook = nullptr;
  bool recording = false;
  std::string record;
  bool headlessForced = false;
  bool failureForced = false;
};

// Made at the first graphics call, and lives to the end: the X thread may still
// run at exit. A run that never draws never makes it (nor clears its canvas).
GraphicsState* made = nullptr;

GraphicsState& state() {
  if (!made) made = new GraphicsState;
  return *made;
}

// ---- the record ----

void appendArgument(std::string& line, int v) { line += std::to_string(v); }
void appendArgument(std::string& line, unsigned v) { line += std::to_string(v); }
void appendArgument(std::string& line, std::string_view s) {
  line += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') line += '\\';
    line += c;
  }
  line += '"';
}

template <typename... Args>
void note(const char* name, Args... args) {
  GraphicsState& g = state();
  if (!g.recording) return;
  g.record += name;
  g.record += '(';
  [[maybe_unused]] bool first = true;
  ((g.record += first ? "" : ",", first = false, appendArgument(g.record, args)), ...);
  g.record += ")\n";
}

// ---- drawing helpers ----

// Whether the canvas is drawn: when a presenter shows it, or a test looks at its
// pixels (headless forced, or recording). A canvas no one can see (no display, no
// terminal: a session from a file into a pipe) is not drawn; every graph starts
// with InitGraph, which clears it, so a canvas shown later is whole.
bool drawn(const GraphicsState& g) { return g.presenter || g.headlessForced || g.recording; }

LineStyle currentStyle() {
  return state().lineSettings.lineStyle == kDashedLine ? LineStyle::dashed : LineStyle::solid;
}

void drawLine(int x1, int y1, int x2, int y2) {
  GraphicsState& g = state();
  if (!drawn(g)) return;
  g.canvas.line(x1, y1, x2, y2, g.colour, currentStyle(), g.lineSettings.thickness);
  g.changed = true;
}

// Called by the terminal layer before every read: the user is about to look.
void showBeforeRead() {
  GraphicsState& g = state();
  // a signal asks for a redraw when the run continues after a stop or the console
  // changes its size
  const bool redraw = takeRedrawRequest();
  if (g.open && g.presenter && (g.changed || redraw)) {
    g.presenter->show(g.canvas);
    g.changed = false;
  }
}

void closeWindow() {
  GraphicsState& g = state();
  if (!g.open) return;
  g.presenter.reset();
  setBeforeReadHook(g.previousHook);
  g.previousHook = nullptr;
  g.open = false;
}

std::unique_ptr<Presenter> choosePresenter() {
  GraphicsState& g = state();
  if (g.headlessForced || g.recording) return nullptr;
  if (auto window = openWindowPresenter()) return window;
  return openTerminalView();
}

}  // namespace

void DetectGraph(int& driver, int& mode) {
  note("DetectGraph", driver, mode);
  driver = kDetectedDriver;
  mode = kDetectedMode;
}

void InitGraph(int& driver, int& mode, std::string_view path) {
  note("InitGraph", driver, mode, path);
  GraphicsState& g = state();
  closeWindow();
  if (g.failureForced) {
    g.result = kGraphicsNotDetected;
    return;
  }
  driver = kDetectedDriver;
  mode = kDetectedMode;
  g.colour = 15;
  g.background = 0;
  g.x = 0;
  g.y = 0;
  g.lineSettings = LineSettingsType{kSolidLine, 0xFFFF, kNormalWidth};
  g.presenter = choosePresenter();
  if (drawn(g)) g.canvas.fill(0);
  g.open = true;
  g.changed = true;
  g.previousHook = setBeforeReadHook(showBeforeRead);
  g.result = kGraphicsOk;
}

int GraphResult() {
  note("GraphResult");
  GraphicsState& g = state();
  const int result = g.result;
  g.result = kGraphicsOk;
  return result;
}

void SetBkColor(int colour) {
  note("SetBkColor", colour);
  state().background = colour;
}

void SetColor(int colour) {
  note("SetColor", colour);
  state().colour = colour;
}

void ClearDevice() {
  note("ClearDevice");
  GraphicsState& g = state();
  if (drawn(g)) g.canvas.fill(g.background);
  g.x = 0;
  g.y = 0;
  g.changed = true;
}

int GetMaxX() {
  note("GetMaxX");
  return kCanvasWidth - 1;
}

int GetMaxY() {
  note("GetMaxY");
  return kCanvasHeight - 1;
}

void MoveTo(int x, int y) {
  note("MoveTo", x, y);
  state().x = x;
  state().y = y;
}

void LineTo(int x, int y) {
  note("LineTo", x, y);
  GraphicsState& g = state();
  drawLine(g.x, g.y, x, y);
  g.x = x;
  g.y = y;
}

void Line(int x1, int y1, int x2, int y2) {
  note("Line", x1, y1, x2, y2);
  drawLine(x1, y1, x2, y2);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  note("Rectangle", x1, y1, x2, y2);
  drawLine(x1, y1, x2, y1);
  drawLine(x2, y1, x2, y2);
  drawLine(x2, y2, x1, y2);
  drawLine(x1, y2, x1, y1);
}

void Circle(int x, int y, int radius) {
  note("Circle", x, y, radius);
  GraphicsState& g = state();
  if (drawn(g)) g.canvas.circle(x, y, radius, g.colour);
  g.changed = true;
}

void GetLineSettings(LineSettingsType& settings) {
  note("GetLineSettings");
  settings = state().lineSettings;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  note("SetLineStyle", style, pattern, thickness);
  state().lineSettings = LineSettingsType{style, pattern, thickness};
}

int TextWidth(std::string_view text) {
  note("TextWidth", text);
  return static_cast<int>(text.size()) * 8;
}

int TextHeight(std::string_view text) {
  note("TextHeight", text);
  return 8;
}

void OutText(std::string_view text) {
  note("OutText", text);
  GraphicsState& g = state();
  if (drawn(g)) g.canvas.text(g.x, g.y, text, g.colour);
  g.x += static_cast<int>(text.size()) * 8;
  g.changed = true;
}

void CloseGraph() {
  if (!made) return;  // nothing was ever opened, nor recorded
  note("CloseGraph");
  closeWindow();
}

void RestoreCrtMode() {
  if (!made) return;
  note("RestoreCrtMode");
  GraphicsState& g = state();
  if (g.presenter) g.presenter->restoreConsole();
}

void SetConsoleColor(int colour) {
  note("SetConsoleColor", colour);
  state().canvas.setConsoleColour(colour < 0 ? kNoConsoleColour : colour);
}

void MarkPoint(int x, int y, char symbol) {
  note("MarkPoint", x, y, std::string_view(&symbol, 1));
  GraphicsState& g = state();
  g.canvas.mark(x, y, symbol, g.colour);
  g.changed = true;
}

bool ShownInConsole() {
  const GraphicsState& g = state();
  return g.open && g.presenter && g.presenter->inConsole();
}

bool NoWindowToClose() {
  const GraphicsState& g = state();
  return g.open && g.presenter && !g.presenter->closedByUser();
}

void startRecording() {
  state().recording = true;
  state().record.clear();
}

void stopRecording() { state().recording = false; }

const std::string& recordedCalls() { return state().record; }

void forceHeadless(bool headless) { state().headlessForced = headless; }

void forceInitFailure(bool fail) { state().failureForced = fail; }

int GetPixel(int x, int y) { return state().canvas.pixel(x, y); }

bool writeCanvasPng(const std::string& path) { return writePng(state().canvas, path); }

// A PostScript (or TeX-wrapped PostScript) figure file.
//
// The document is built in memory and written in one piece by close(), through
// OutputFile: a temporary file renamed over the target, so a failure never leaves
// a half-written figure. Building it in memory lets the declared bounding box take
// in everything the drawing reaches: the writers report what they draw (reach*),
// and close() widens the box line of the header only where the drawing passes it
// (tick labels longer than the margin, a curve or band line beyond the frame; roots
// far outside the unit circle are cut at their diagram's frame and do not widen it).
// A document that stays inside keeps its box
// exactly as declared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/output_file.h"
#include "postscript/document_writer.h"

// How a figure is written: a stand-alone PostScript file with its bounding box, or
// PostScript inside a TeX \special for TeXtures, with the caption as a paragraph.
enum class Wrapping { standAlone, texTures };

// A rectangle in whole page points.
struct BoxCorners {
  long left, bottom, right, top;
  long width() const { return right - left; }
  long height() const { return top - bottom; }
  bool operator==(const BoxCorners&) const = default;
};

// The box a stand-alone document is written with (drawn: the declared box widened
// to take in the drawing) and where the drawing's origin lies on the page.
struct PageBox {
  BoxCorners declared;
  BoxCorners drawn;
  double placeX, placeY;
};

// The first line of a stand-alone document: Encapsulated PostScript, one page with
// its bounding box, so that LaTeX, Ghostscript's -dEPSCrop and graphics editors
// crop it to its box instead of placing it on a page.
inline constexpr const char* kEpsFirstLine = "%!PS-Adobe-3.0 EPSF-3.0";

class PostScriptFile {
 public:
  // A document kept in memory only; close() then writes nothing.
  PostScriptFile();
  // Creates the file now (replacing one of that name): a file that cannot be
  // created ends the run with status 3 naming it.
  explicit PostScriptFile(std::string_view targetName);
  PostScriptFile(const PostScriptFile&) = delete;
  PostScriptFile& operator=(const PostScriptFile&) = delete;

  // Where the lines of the document go, each ended by '\n'.
  DocumentWriter& out() { return body_; }

  // Writes the header line "%%BoundingBox:" and the four numbers (page points),
  // each int:fieldWidth, joined by two blanks; close() widens it where needed.
  void writeBoundingBox(long left, long bottom, long right, long top, int fieldWidth);
  // The drawing's coordinates are translated by (x, y) on the page.
  void placeDrawing(double x, double y);

  // The drawing that follows is translated by a further (dx, dy) in the drawing's
  // coordinates, as by a "translate" the document writes (a panel of a figure of
  // several graphs); shiftDrawing(-dx, -dy) ends it.
  void shiftDrawing(double dx, double dy) {
    shiftX_ += dx;
    shiftY_ += dy;
  }

  // The drawing covers the rectangle x1..x2 by y1..y2 (drawing coordinates; the
  // corners in any order). Non-finite values are ignored.
  void reach(double x1, double y1, double x2, double y2);
  // A point of a stroked line with `pad` points of ink around it.
  void reachPoint(double x, double y, double pad) { reach(x - pad, y - pad, x + pad, y + pad); }
  // Whether the drawing reached so far takes in every point within `pad` of (x, y),
  // so that reaching any of them changes nothing.
  bool covers(double x, double y, double pad) const {
    return reached_ && x - pad + shiftX_ >= minX_ && x + pad + shiftX_ <= maxX_ &&
           y - pad + shiftY_ >= minY_ && y + pad + shiftY_ <= maxY_;
  }
  // A label set in the 10-point Symbol font (in Times-Roman when it is in exponent
  // form): its left end at x, its baseline at y.
  void reachLabel(double x, double y, std::string_view label);
  // Advance width in points of a label in its 10-point font.
  static double labelWidth(std::string_view label);
  // Advance width in points of a text in 10-point Times-Roman (an axis title).
  static double romanWidth(std::string_view text);
  // A label in exponent form ("2.5e+5"), set in Times-Roman: the Symbol font's 'e'
  // is an epsilon.
  static bool exponentLabel(std::string_view label);

  // The document as close() writes it, the box line widened where needed.
  std::string text() const;
  // The same without a copy: the document's own buffer when its box line stands as
  // written, else `widened`, filled with the widened document.
  std::string_view finishedText(std::string& widened) const;
  // The box its line declares in text(); none when no box line was written.
  std::optional<PageBox> box() const;
  // Writes the document and puts the file in place; failures end the run (status 3).
  // Further calls do nothing.
  void close();

 private:
  struct BoxLine {
    std::size_t offset;       // where the line starts in the body
    std::size_t length;       // its length without the line end
    long left, bottom, right, top;
    int fieldWidth;
  };

  DocumentWriter body_;
  std::optional<OutputFile> target_;
  std::optional<BoxLine> box_;
  double placeX_ = 0.0;
  double placeY_ = 0.0;
  double shiftX_ = 0.0;
  double shiftY_ = 0.0;
  bool closed_ = false;
  bool reached_ = false;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
};

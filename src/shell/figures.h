// The two halves of every graph a command shows: first in the graphics window,
// then, when figure files are wanted, in a file the user names. A command
// describes its figure once (Figure) and hands each half what it draws.
//
//   screen half: the window opened (the frame anchored at the first opening of the
//     run), the drawing, the caption under it, the closing prompt, one console
//     line read, the window closed and the console cleared;
//   file half: only when PostScript is wanted, "    Name the PostScript File = ";
//     an empty name writes nothing; otherwise the document's start, the drawing,
//     its end with the caption and figure number, and the file put in place.
#pragma once

#include <memory>
#include <string_view>

#include "console/graph_window.h"
#include "postscript/graph_document.h"
#include "postscript/postscript_file.h"
#include "shell/program_state.h"

// How the caption is laid under the screen graph: in one line, or two split at the
// blank nearest the middle (drawCaption); or in lines of about 70 characters
// (drawWrappedCaption).
enum class CaptionLayout { halved, wrapped };

// Which graphs take a figure number besides the documents written. Every document
// written takes the next number. The periodogram's screen graph takes one too, and
// each figure file of the trend dialogue one more, written or declined: the
// numbering the program has always had, kept so that figures numbered by earlier
// sessions and answer files stay in step.
enum class Numbering {
  byDocument,       // the document written, if any
  alsoOnScreen,     // and the screen graph
  alsoWhenAsked,    // and the file question, whatever the answer
};

struct Figure {
  Text caption;
  CaptionLayout layout = CaptionLayout::halved;
  Definitions definitions = Definitions::single;
  Numbering numbering = Numbering::byDocument;
};

// Writes "    Name the PostScript File = " without ending the line and reads one
// line, not trimmed (askFileName: a name longer than 255 characters is refused).
// An empty line gives nullptr: no file. Otherwise the file of exactly that name is
// created, replacing any file of that name, and returned open; the caller writes
// the document and calls close(). A name that cannot be written is asked again on
// a console (installFileFailureDialogue).
std::unique_ptr<PostScriptFile> askPostScriptFile();

// The form the page parameters chose for figure files.
Wrapping wrappingOf(const OutputOptions& options);

// The figure number advances by one.
void nextFigure(OutputOptions& options);

// Lays the caption under the screen graph of the frame.
void captionGraph(const PlotFrame& screenFrame, const Figure& figure);

// The screen half: draw() draws the frame and its contents into the open window.
template <class Draw>
void showGraph(ProgramState& state, const Figure& figure, Draw draw) {
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);
  draw();
  captionGraph(state.screenFrame, figure);
  if (figure.numbering == Numbering::alsoOnScreen) nextFigure(state.outputOptions);
  finishScreenGraph();
}

// A figure file of any form: when PostScript is wanted and a name is given,
// write(file, wrapping) writes the whole document, which is then put in place.
template <class Write>
void writeFigureFile(const OutputOptions& options, Write write) {
  if (!options.wantPostScript) return;
  if (auto file = askPostScriptFile()) {
    write(*file, wrappingOf(options));
    file->close();
  }
}

// The file half of a graph: draw(file) writes the frame and its contents between
// the document's start and end, in page points of state.pageFrame.
template <class Draw>
void writeGraphFile(ProgramState& state, const Figure& figure, Draw draw) {
  OutputOptions& options = state.outputOptions;
  if (!options.wantPostScript) return;
  writeFigureFile(options, [&](PostScriptFile& file, Wrapping wrapping) {
    beginGraphDocument(file, state.pageFrame, wrapping, figure.definitions);
    draw(file);
    endGraphDocument(file, state.pageFrame, figure.caption, wrapping, options.figureNumber);
    nextFigure(options);
  });
  if (figure.numbering == Numbering::alsoWhenAsked) nextFigure(options);
}

// The two halves of every graph a command shows: first in the graphics window,
// then, when figure files are wanted, in a file the user names. A command
// describes its figure once (Figure) and hands each half what it draws.
//
//   screen half: the window opened (the frame anchored at the first opening of the
//     run), the drawing, the caption under it, the closing prompt, one console
//     line read, the window closed and the console cleared;
//   file half: only when PostScript is wanted, "    Name the PostScript File = ";
//     an empty name writes nothing; otherwise the figure in the form the name's
//     extension asks for (postscript/figure_file.h): the page figure the command
//     describes (as PostScript with the caption and figure number, painted as
//     PDF, SVG or PNG, or as a LaTeX figure beside its EPS and PDF), or, for a
//     .csv, the numbers behind the graph. Every form
//     takes the figure number a PostScript document takes.
#pragma once

#include <memory>
#include <string_view>

#include "console/graph_window.h"
#include "postscript/axis_titles.h"
#include "postscript/figure_file.h"
#include "postscript/figure_table.h"
#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"
#include "shell/base/program_state.h"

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

// A graph's description: its caption, how the caption is laid and the figure
// numbered, and the titles of its axes in the figure files (the quantity shown, and
// the index, lag or frequency it is shown against), which writeGraphFile draws
// unless the run was started with --no-axis-titles (postscript/axis_titles.h).
struct Figure {
  Text caption;
  CaptionLayout layout = CaptionLayout::halved;
  Definitions definitions = Definitions::single;
  Numbering numbering = Numbering::byDocument;
  Text valueTitle = {};
  Text indexTitle = {};
};

// Writes "    Name the PostScript File = " without ending the line and reads one
// line, not trimmed (askFileName: a name longer than 255 characters is refused).
// An empty line gives nullptr: no file. Otherwise the file of exactly that name is
// created, replacing any file of that name, and returned open in the form its name
// asks for; the caller writes it. A name that cannot be written is asked again on
// a console (installFileFailureDialogue), and so is one that cannot be a figure
// here (figureNameRefusal: ".pdf" alone, or a painted form without Cairo). The
// form is the one the name asks for where figures are written as `wrapping`.
std::unique_ptr<FigureFile> askPostScriptFile(Wrapping wrapping = Wrapping::standAlone);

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
// describe() gives the page figure, written in the form the name asks for, or, for
// a .csv, tabulate() gives the numbers behind it. True when a file was written.
template <class Describe, class Tabulate>
bool writeFigureFile(const OutputOptions& options, std::string_view caption, Describe describe,
                     Tabulate tabulate) {
  if (!options.wantPostScript) return false;
  auto file = askPostScriptFile(wrappingOf(options));
  if (!file) return false;
  // the page is described for every form, so the frame records come out the same
  const PageFigure page = describe();
  if (file->form() == FigureForm::csv) {
    file->writeTable(tabulate());
  } else {
    file->writePage(page, wrappingOf(options), caption, options.figureNumber);
  }
  return true;
}

// The file half of a graph: describe(page) adds the frame and its contents to the
// page figure, in page points of state.pageFrame, and the figure's axis titles
// follow them where the run draws titles; tabulate() returns the numbers behind the
// graph (a FigureTable), asked for only for a .csv file.
template <class Describe, class Tabulate>
void writeGraphFile(ProgramState& state, const Figure& figure, Describe describe,
                    Tabulate tabulate) {
  OutputOptions& options = state.outputOptions;
  if (!options.wantPostScript) return;
  const bool written = writeFigureFile(
      options, figure.caption,
      [&] {
        PageFigure page = graphFigure(state.pageFrame, figure.definitions);
        describe(page);
        if (state.conventions.axisTitles) {
          describeAxisTitles(page, figure.valueTitle.view(), figure.indexTitle.view());
        }
        return page;
      },
      tabulate);
  if (written) nextFigure(options);
  if (figure.numbering == Numbering::alsoWhenAsked) nextFigure(options);
}

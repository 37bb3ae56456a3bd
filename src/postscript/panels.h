// A page figure of several graphs side by side: each panel described by the usual
// describe* (axes_and_curves.h) in a frame of its own from (0, 0), moved into
// place by a translate of its own, with a title above it; and the pole-zero
// diagram as a panel of such a figure. Each adds its elements to the page figure.
#pragma once

#include <string_view>

#include "core/records.h"
#include "plot/root_reach.h"
#include "postscript/page_figure.h"

// The elements up to endPanel have their origin at (x, y) of the figure
// (PanelBegin, PanelEnd).
void beginPanel(PageFigure& page, double x, double y);
void endPanel(PageFigure& page);

// The title in 10-point Times-Roman with its left end at (x, y), its baseline there.
void describePanelTitle(PageFigure& page, double x, double y, std::string_view title);

// The model's poles and zeros about (cx, cy), `radius` points to the unit of
// modulus (PoleZeroPanel), kept inside `frame` (figure points, y upwards): a root
// whose mark would leave it is drawn after the panel as a RootBeyond, its radius
// cut at the frame's edge.
void describePoleZeroPanel(PageFigure& page, double cx, double cy, double radius,
                           const ArmaModel& model, const ReachArea& frame);

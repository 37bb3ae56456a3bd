// Main-menu entry 5: the sample and theoretical autocorrelation and partial
// autocorrelation functions as correlograms (plotAutocovariances is declared in
// shell/commands.h). Each graph is shown in the graphics window and, when
// PostScript is wanted, written to a file the user names.
#pragma once

#include <cstdint>

#include "analysis/theoretical_correlations.h"
#include "shell/commands/commands.h"

// plotAutocovariances: page parameters first while pending (with the alert),
// then the menu of the four correlograms, read in 1..4, and the chosen command.

// The correlograms of the current series. With no series the alert and the data
// acquisition command come first; the SACF then also runs the naming dialogue.
// After the title, a series of fewer than 2 values or a constant one is refused
// with the alert, a message and a pause: nothing is computed or plotted. Otherwise
// the lag count, then the graph (the SACF with its 95% band lines).
void plotSampleAcf(ProgramState& state);
void plotSamplePacf(ProgramState& state);

// The correlograms of the model. With no model the alert and the model command
// come first. After the lag count, the graph of the theoretical function; when
// the series was simulated from the current model, then a second graph setting
// the sample function of the same kind beside it (for the TACF with the band
// lines), with a file and figure number of its own; not when that series has
// since been left with fewer than 2 values.
void plotTheoreticalAcf(ProgramState& state);
void plotTheoreticalPacf(ProgramState& state);

// The model's theoretical correlations of lags 0..L (theoretical_correlations.h).
// When a double cannot hold them: the alert, a message, an empty line and a pause,
// and false. No stationary variance: "     The autocovariances of this model are
// too large to be represented," and "     and it has no theoretical " + the kind +
// "."; roots too near the circle: "     The theoretical " + the kind + " of this
// model cannot be held in" and "     double precision: its roots lie too near the
// unit circle.", the kind being "autocorrelations" or "partial autocorrelations".
bool modelCorrelations(const ArmaModel& model, std::int16_t lags, CorrelationKind kind,
                       TheoreticalCorrelations& correlations);

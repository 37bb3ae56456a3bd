// The answers the shell tests type and the console texts they read back wherever
// more than one command goes through them: the page-parameter dialogue, the model
// dialogue of white noise, the acquisition and save menus, the figure-file
// question, the correlogram, periodogram and trend dialogues, and the pauses.
#pragma once

#include <string>

namespace dialogue {

// The main menu's explore entry, its last.
inline constexpr int kExploreEntry = 10;
inline const std::string kExploreChoice = std::to_string(kExploreEntry) + "\n";
// The main menu's refusal of a number past its last entry.
inline const std::string kPastLastEntry =
    "This integer exceeds " + std::to_string(kExploreEntry) + "! (Try again).";
inline const std::string kMainMenuInterval =
    "Type an integer in the interval [1, " + std::to_string(kExploreEntry) + "] ";

// The pause after a message: blanks, then "<RETURN>".
inline std::string pause(int blanks) { return std::string(blanks, ' ') + "<RETURN>\n"; }

// A command's title: the console cleared, the title between empty lines.
inline std::string title(const std::string& name) { return "\f\n    " + name + "\n\n"; }

// The page parameters of a 10 cm by 5 cm frame without PostScript, and the
// dialogue a graph command runs for them while they are pending, after the alert.
inline const std::string kPageParameterAnswers = "n\n10\n5\n";
inline const std::string kFramePrompts =
    "    Specify the frame surrounding the graph.\n"
    "    5cm x 3cm <= width x height <= 18.0cm x 12.0cm.\n"
    "              Specify the width \n"
    "              Specify the height \n";
inline const std::string kPageParameterTitle = "\f\n    SPECIFY THE PAGE PARAMETERS\n\n";
inline const std::string kPostScriptQuestion = "    Do you want to output figures (PostScript, PDF, SVG, PNG or CSV) Y/N?\n";
inline const std::string kPageParameterDialogue =
    "\a" + kPageParameterTitle + kPostScriptQuestion + kFramePrompts;

// The model command's title, and its question when a model is there already.
inline const std::string kModelTitle = title("SPECIFY THE ARMA PARAMETERS");
inline const std::string kDiscardQuestion =
    "\a    You have already specified the model. Do you want to discard it Y/N?\n";
// The model dialogue answered "no poles, no zeros".
inline const std::string kWhiteNoiseAnswers = "n\nn\n";
inline const std::string kWhiteNoiseDialogue =
    "\f\n    SPECIFY AN AUTOREGRESSIVE MODEL\n\n    Are there any poles Y/N?\n\n"
    "    Are there any zeros Y/N?\n\f";

// The acquisition menu: without a series two entries, with one a third to plot it.
inline const std::string kAcquisitionMenuHead =
    "\f\n"
    "       ACQUIRE A DATA SERIES\n"
    "\n"
    "          1.  Read Empirical Data\n"
    "\n"
    "          2.  Generate Simulated Data\n";
inline const std::string kAcquisitionMenu =
    kAcquisitionMenuHead + "\n       Select a number and press RETURN\n";
inline const std::string kAcquisitionMenuWithPlot =
    kAcquisitionMenuHead +
    "\n"
    "          3.  Plot the Existing  Data Sequence\n"
    "\n"
    "       Select a number and press RETURN\n";
inline const std::string kSampleSizeQuestion = "\n    What is size n of the data sample?\n";
inline const std::string kDataFileQuestion = "    Name the new data file = ";
// The answer to a data file that is not there.
inline const std::string kNoSuchFile =
    "\n    There is no such file in the directory \n\n" + pause(64);

// The question that names a figure file.
inline const std::string kFileQuestion = "    Name the PostScript File = ";

// The save menu of main-menu entry 8, and its question for the results file.
inline const std::string kSaveMenu =
    "\f\n    SAVE AND EXIT\n\n      1. SAVE ARMA Parameters\n\n      2. SAVE the Data\n\n"
    "      3. RETURN to the Main Menu\n\n      4. EXIT the Program\n\n"
    "                      Select a number and press RETURN\n";
inline const std::string kResultsFileQuestion = "\fName the File for the Results";

// The menu of the four correlograms.
inline const std::string kCorrelogramMenu =
    title("PLOT THE AUTOCOVARIANCE FUNCTIONS") +
    "       1.  SACF: Sample Autocorrelation Function\n\n"
    "       2.  SPACF: Sample Partial Autocorrelation Function\n\n"
    "       3.  TACF: Theoretical Autocorrelation Function\n\n"
    "       4.  TPACF: Theoretical Partial Autocorrelation Function\n\n"
    "                      Select a number and press RETURN\n";
// The correlogram commands' question for the number of lags, with the empty line
// after the count.
inline const std::string kLagQuestion = "    How Many Lagged AutoCovariances?\n\n";
// The pause after a refusal by the analysis commands.
inline const std::string kAnalysisPause = pause(66);

// The periodogram's title and the explanation of the shortened length.
inline const std::string kPeriodogramExplanation =
    title("CALCULATE THE PERIODOGRAM") +
    "    We use a  mixed-radix FFT to calculate the  periodogram. When a base-2\n"
    "    FFT is used, the length of the data  sequence  must be a power of two.\n"
    "    This can  be achieved either by padding the sequence  with zeros or by\n"
    "    discarding  some  of the data. Neither  recourse is  desirable. In  an\n"
    "    attempt to  ensure  that  the  efficiencies inherent  in  the  FFT are\n"
    "    exploited sufficiently to enable a rapid computation, a limited number\n"
    "    of data points are discarded to produce a sequence length which is the\n"
    "    product of at least four prime numbers, none of which exceeds 23.\n\n";

// The trend dialogue: its title, the degree question, one figure on screen (the
// console hint while the window is open, the console cleared after it) and the
// closing question.
inline const std::string kTrendTitle = "\f\n     FIT A POLYNOMIAL TREND\n\n";
inline const std::string kDegreeQuestion = "    What is the degree of the polynomial?\n";
inline const std::string kTrendGraph = "\f\n" + pause(60) + "\f";
inline const std::string kReplaceQuestion =
    "    Do you wish to replace the data series by the residual series Y/N?\n";

// The closing prompt at the top of every graph window.
inline const std::string kClosePrompt = "To Continue, Close the Window and Press <RETURN>";

}  // namespace dialogue

// The correlogram commands: menu, prerequisites, refusals, the graphs and their
// figure files, whose bars are checked against correlations computed afresh.
#include "shell/commands/autocovariance_plots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/simulation.h"
#include "shell/drawn_captions.h"
#include "end_to_end/figure_values.h"
#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

// What a caption of partial autocorrelations in the program's own sign ends in.
const std::string kSignNote = " (sign of alpha[k]: the negative of R's pacf)";

namespace fv = figure_values;

// The expected bar positions and heights are scaled by these two, so they must agree with the page
// frame that givePageParameters sets.
constexpr int kPageWidth = 284;
constexpr int kPageHeight = 142;
// Bar ends are written with two decimals.
constexpr double kPrinted = 0.006;

// Twelve readings of both signs. Their count appears again in the expected caption and in the band
// of 1.96 / sqrt(12), so a change of length must be carried there too.
const std::vector<double> kReadings = {0.37, -0.615, 1.2,  0.84, -0.3,  0.05,
                                       1.9,  -1.1,   0.66, 0.2,  -0.45, 0.93};

using dialogue::kAcquisitionMenu;
using dialogue::kFileQuestion;
using dialogue::kLagQuestion;
using dialogue::title;

// The value span of a correlogram's height whose most negative correlation has
// the magnitude d: 1.15 above the zero line, and below it the next quarter past d
// and 0.15 more.
double extentFor(double d) {
  if (d <= 0.0) return 1.15;
  // A depth that is exactly a quarter moves on to the next one: 0.25 gives 0.5 + 1.3 = 1.8, the
  // same as 0.3, while 0.1 gives 0.25 + 1.3 = 1.55.
  return (std::trunc(d / 0.25) + 1.0) * 0.25 + 1.3;
}

// The magnitude of the most negative correlation, or 0 when none is negative, which extentFor
// takes as no room needed below the zero line. Entry 0 is passed over because lag 0 has no bar.
double depthOf(const std::vector<double>& correlations) {
  double d = 0.0;
  for (std::size_t k = 1; k < correlations.size(); ++k) d = std::max(d, -correlations[k]);
  return d;
}

// Each bar of the figure has the height H a[k] / E and stands at W k / (L + 1).
void expectBars(const std::string& document, const std::vector<double>& a, double extent) {
  const std::vector<fv::Bar> bars = fv::singleBars(document);
  const int lags = static_cast<int>(a.size()) - 1;
  // A wrong count leaves this helper before bars is indexed past its end. The calling test still
  // goes on, since a fatal assertion returns from the function it stands in.
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(lags));
  for (int k = 1; k <= lags; ++k) {
    // With 5 lags the bars stand at 284 k / 6, from 47.33 to 236.67, which leaves a gap at both
    // edges. The height keeps its sign: a correlation of -0.3 at an extent of 1.8 must reach 23.67
    // points below the base.
    EXPECT_NEAR(bars[k - 1].x, static_cast<double>(kPageWidth) * k / (lags + 1), kPrinted);
    EXPECT_NEAR(bars[k - 1].top - bars[k - 1].base, kPageHeight * a[k] / extent, kPrinted)
        << "lag " << k;
  }
}

void expectPairedBars(const std::string& document, const std::vector<double>& t,
                      const std::vector<double>& u, double extent) {
  const std::vector<fv::PairedBar> bars = fv::pairedBars(document);
  const int lags = static_cast<int>(t.size()) - 1;
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(lags));
  for (int k = 1; k <= lags; ++k) {
    // Both bars of a pair are measured from their common base and on one extent, so theory and
    // sample can be compared by eye. Their horizontal places are not checked here.
    const fv::PairedBar& bar = bars[k - 1];
    EXPECT_NEAR(bar.theoretical - bar.base, kPageHeight * t[k] / extent, kPrinted) << "lag " << k;
    EXPECT_NEAR(bar.sample - bar.base, kPageHeight * u[k] / extent, kPrinted) << "lag " << k;
  }
}

class AutocovariancePlotsTest : public HeadlessGraphTest {
 protected:
  // Puts the readings where an acquired data series would be, without running the acquisition. An
  // empty vector gives a series that is marked as present but has n = 0, the state the refusal
  // test needs. The simulated flag is left as it was.
  static void giveReadings(ProgramState& state, const std::vector<double>& x) {
    state.series.empty = false;
    state.series.empirical = true;
    state.series.n = static_cast<std::int16_t>(x.size());
    state.series.name = "the test readings";
    std::copy(x.begin(), x.end(), state.values.begin());
  }

  // The model must have been given before this call. The length goes into the series first, since
  // simulateSeries has no other argument that carries it.
  static void simulate(ProgramState& state, std::int16_t n) {
    state.series.n = n;
    simulateSeries(state.model, state.series, state.values, state.random);
  }

  // The value array is longer than the series, so the first n entries are copied and the remainder
  // is left out.
  static std::vector<double> simulatedValues(const ProgramState& state) {
    return std::vector<double>(state.values.begin(), state.values.begin() + state.series.n);
  }
};

TEST_F(AutocovariancePlotsTest, MenuRefusesNumbersOutsideOneToFour) {
  // 0 and 5 are refused and the menu waits for another number; 3 then picks the theoretical
  // autocorrelations, 4 is the number of lags and the empty line closes the graph. With PostScript
  // off no file question follows.
  ScriptedConsole console("0\n5\n3\n4\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveModel(state, {1.0, -0.5}, {1.0});
  plotAutocovariances(state);
  EXPECT_EQ(console.transcript(),
            dialogue::kCorrelogramMenu +
                "\a    This integer is less than 1! (Try again).\n"
                "\a    This integer exceeds 4! (Try again).\n" +
                title("THEORETICAL AUTOCORRELATION FUNCTION") + kLagQuestion + "\f");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, SampleFunctionsOfTheSeriesInTheirFigures) {
  struct Case {
    void (*command)(ProgramState&);
    const char* title;
    bool partial;
  };
  const Case cases[] = {{plotSampleAcf, "SAMPLE AUTOCORRELATION FUNCTION", false},
                        {plotSamplePacf, "SAMPLE PARTIAL AUTOCORRELATION FUNCTION", true}};
  for (const Case& c : cases) {
    ScratchDirectory directory;
    const std::string name = directory.path("sample.ps");
    // Five lags, RETURN to close the graph window, then the name of the figure file.
    ScriptedConsole console("5\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveReadings(state, kReadings);
    state.outputOptions.figureNumber = 7;
    startRecording();
    c.command(state);
    EXPECT_EQ(console.transcript(), title(c.title) + kLagQuestion + "\f" + kFileQuestion);

    const std::vector<double> gamma = fv::sampleAutocovariances(kReadings, 5);
    const std::vector<double> a = c.partial ? fv::partialsOf(gamma) : fv::correlationsOf(gamma);
    // The extent comes from the correlations computed afresh, so a wrong scale in the program
    // shows up as wrong bar heights.
    const double extent = extentFor(depthOf(a));
    const std::string document = readWholeFile(name);
    expectBars(document, a, extent);
    const std::string caption =
        std::string(" The sample ") + (c.partial ? "partial " : "") +
        "autocorrelation function calculated from 12 observations on the test readings" +
        (c.partial ? kSignNote : "");
    EXPECT_EQ(fv::figureCaption(document), caption);
    EXPECT_EQ(fv::figureNumber(document), 7);
    // The document carries the number that was current, 7, and leaves 8 for the next figure.
    EXPECT_EQ(state.outputOptions.figureNumber, 8);
    // the band of +-1.96 / sqrt(12) for the autocorrelations only
    const std::size_t band = document.find("[4 4] 0 setdash\n0.5 setlinewidth\n");
    EXPECT_EQ(band != std::string::npos, !c.partial) << c.title;
    if (!c.partial) {
      // Half the width of the band in points: 1.96 / sqrt(12) is about 0.566, which at an extent
      // of 1.8 would be 44.6 points.
      const double g = 1.96 / std::sqrt(12.0) * kPageHeight / extent;
      const std::vector<std::string> lines = linesOf(document.substr(band));
      // The bars stand on the zero line, so the base of the first one gives its height on the
      // page.
      const double zero = fv::singleBars(document)[0].base;
      EXPECT_NEAR(fv::numbersOf(lines[2])[1] - zero, g, kPrinted);
      EXPECT_NEAR(zero - fv::numbersOf(lines[4])[1], g, kPrinted);
    }
    // 72 + 219 is the bottom of the screen frame, half its height below the stored centre; the
    // caption lies under it, here in two lines.
    const std::vector<std::string> drawn = captionTexts(recordedCalls(), 72 + 219);
    EXPECT_EQ(drawn.size(), 2u);
  }
}

// Under textbook signs the partial autocorrelations, sample and theoretical, are
// drawn and tabulated with R's sign (the program's negated) and their captions
// carry no note of the sign; the autocorrelations are the same either way.
TEST_F(AutocovariancePlotsTest, TextbookSignsNegateThePartialAutocorrelationsOnly) {
  struct Case {
    void (*command)(ProgramState&);
    bool partial;
  };
  for (const Case& c : {Case{plotSampleAcf, false}, Case{plotSamplePacf, true},
                        Case{plotTheoreticalAcf, false}, Case{plotTheoreticalPacf, true}}) {
    // Each list ends with two entries: index 0 in the program's own sign and index 1 under
    // textbook signs, because the loop over the signs is the outer one and starts with false.
    std::vector<std::string> tables, captions;
    for (const bool textbook : {false, true}) {
      // The extension chooses the form of the file, so the same graph is taken once as a table of
      // values and once as a page with its caption.
      for (const char* form : {"f.csv", "f.ps"}) {
        ScratchDirectory directory;
        ScriptedConsole console("5\n\n" + directory.path(form) + "\n");
        ProgramState& state = console.state();
        givePageParameters(state, true);
        giveReadings(state, kReadings);
        // A simulated series would make the theoretical commands add a comparison, for which the
        // script has no answers.
        state.series.simulated = false;
        giveModel(state, {1.0, -0.8}, {1.0, 0.3});
        state.conventions.textbookSigns = textbook;
        c.command(state);
        const std::string written = readWholeFile(directory.path(form));
        // The third character tells f.csv from f.ps.
        if (form[2] == 'c') {
          tables.push_back(written);
        } else {
          captions.push_back(fv::figureCaption(written));
        }
      }
    }
    SCOPED_TRACE(captions[0]);
    EXPECT_EQ(captions[0].ends_with(kSignNote), c.partial);
    // Adding the note to the textbook caption must give the program's own caption exactly, so
    // nothing else in the wording may differ.
    EXPECT_EQ(captions[1] + (c.partial ? kSignNote : ""), captions[0]);
    // each row lag,value: the value negated under textbook signs, zero as 0
    std::istringstream own(tables[0]), textbook(tables[1]);
    std::string a, b;
    // The heading row is taken off both tables first; it has no number to parse and must be the
    // same under either sign.
    std::getline(own, a);
    std::getline(textbook, b);
    EXPECT_EQ(a, b);
    int rows = 0;
    while (std::getline(own, a) && std::getline(textbook, b)) {
      ++rows;
      const std::size_t comma = a.find(',');
      ASSERT_EQ(a.substr(0, comma), b.substr(0, comma));
      const double x = std::stod(a.substr(comma + 1)), y = std::stod(b.substr(comma + 1));
      // The comparison is exact, since a change of sign leaves the printed digits as they are.
      EXPECT_EQ(y, c.partial ? -x : x) << a << " / " << b;
    }
    // One row for each of the five lags asked for. The count also makes sure that the loop above
    // did compare something.
    EXPECT_EQ(rows, 5);
  }
}

TEST_F(AutocovariancePlotsTest, SeriesWithoutCorrelationsIsRefusedWithAPause) {
  struct Case {
    std::vector<double> values;
    bool partial;
    std::string message;
  };
  const std::string pause = "\n" + dialogue::kAnalysisPause;
  // One value must be worded in the singular. The five equal values are enough in number, so their
  // refusal comes from the zero variance instead.
  const Case cases[] = {
      {{}, false,
       "     The series has 0 values; at least 2 are needed for the sample\n"
       "     autocorrelations.\n"},
      {{2.5}, true,
       "     The series has 1 value; at least 2 are needed for the sample\n"
       "     partial autocorrelations.\n"},
      {{0.1, 0.1, 0.1, 0.1, 0.1}, false,
       "     The series is constant: its variance is zero, and it has no sample\n"
       "     autocorrelations.\n"},
  };
  for (const Case& c : cases) {
    // The single RETURN answers the pause. The refusal comes before the lag question, so no number
    // of lags is scripted.
    ScriptedConsole console("\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveReadings(state, c.values);  // a file of no numbers leaves a series of 0 values
    startRecording();
    (c.partial ? plotSamplePacf : plotSampleAcf)(state);
    const std::string name =
        c.partial ? "SAMPLE PARTIAL AUTOCORRELATION FUNCTION" : "SAMPLE AUTOCORRELATION FUNCTION";
    EXPECT_EQ(console.transcript(), title(name) + "\a" + c.message + pause);
    EXPECT_EQ(recordedCalls(), "") << "nothing drawn";
    EXPECT_EQ(console.unreadInput(), "");
    // A refused command takes no figure number.
    EXPECT_EQ(state.outputOptions.figureNumber, 1);
  }
}

TEST_F(AutocovariancePlotsTest, NoSeriesRunsTheAcquisitionAndTheNamingForTheAutocorrelations) {
  // The answers in order: 2 for the menu entry that asks for a sample size, 16 as that size, an
  // empty line, the name, y to confirm it, 3 lags, and RETURN at the correlogram.
  ScriptedConsole console("2\n16\n\nsixteen values\ny\n3\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveModel(state, {1.0, -0.5}, {1.0});
  plotSampleAcf(state);
  EXPECT_EQ(console.transcript(),
            "\a" + kAcquisitionMenu + dialogue::kSampleSizeQuestion + "\f\f" +
                "    Please name the series to conform to the following Format:\n\n"
                "    The Graph of  16 observations on THE NAMED SERIES\n\n"
                "    Type the Name of the Series and Press <RETURN>\n"
                "    <sixteen values>\n    Is that Correct Y/N?\n" +
                title("SAMPLE AUTOCORRELATION FUNCTION") + kLagQuestion + "\f");
  EXPECT_EQ(state.series.name, "sixteen values");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, AcquisitionThatBringsNoSeriesIsNotNamedNorPlotted) {
  ScratchDirectory directory;
  // 1 leads to the question for a data file, and the named file does not exist. The last empty
  // line answers the pause after the refusal.
  ScriptedConsole console("1\n" + directory.path("missing.txt") + "\n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  startRecording();
  plotSampleAcf(state);
  // The command goes on after the failed acquisition: its title appears, and the series of 0
  // values is refused as it would be had it been there from the start.
  EXPECT_EQ(console.transcript(),
            "\a" + kAcquisitionMenu + dialogue::kDataFileQuestion + dialogue::kNoSuchFile +
                title("SAMPLE AUTOCORRELATION FUNCTION") +
                "\a     The series has 0 values; at least 2 are needed for the sample\n"
                "     autocorrelations.\n\n" + dialogue::kAnalysisPause);
  EXPECT_EQ(recordedCalls(), "");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, TheoreticalFunctionsThenTheComparisonWithTheSimulation) {
  // Coefficients are listed from lag 0, so these are the operators 1 - 0.8L on y(t) and 1 + 0.3L
  // on e(t), as the caption below spells them.
  const std::vector<double> alpha = {1.0, -0.8};
  const std::vector<double> mu = {1.0, 0.3};
  for (bool partial : {false, true}) {
    ScratchDirectory directory;
    const std::string first = directory.path("theory.ps");
    const std::string second = directory.path("comparison.ps");
    // The number of lags is asked once and serves both graphs. Each graph then takes a RETURN to
    // close its window and a file name.
    ScriptedConsole console("12\n\n" + first + "\n\n" + second + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveModel(state, alpha, mu);
    simulate(state, 200);
    state.outputOptions.figureNumber = 3;
    startRecording();
    (partial ? plotTheoreticalPacf : plotTheoreticalAcf)(state);
    const std::string name = partial ? "THEORETICAL PARTIAL AUTOCORRELATION FUNCTION"
                                     : "THEORETICAL AUTOCORRELATION FUNCTION";
    EXPECT_EQ(console.transcript(),
              title(name) + kLagQuestion + "\f" + kFileQuestion + "\f" + kFileQuestion);

    // The theoretical values come from the operators and the sample ones from the simulated
    // numbers left in the state, both worked out apart from the commands under test.
    const std::vector<double> gamma = fv::modelAutocovariances(alpha, mu, 12);
    const std::vector<double> t = partial ? fv::partialsOf(gamma) : fv::correlationsOf(gamma);
    const std::vector<double> sampleGamma = fv::sampleAutocovariances(simulatedValues(state), 12);
    const std::vector<double> u =
        partial ? fv::partialsOf(sampleGamma) : fv::correlationsOf(sampleGamma);

    const std::string theory = readWholeFile(first);
    EXPECT_EQ(fv::figureNumber(theory), 3);
    expectBars(theory, t, extentFor(depthOf(t)));
    EXPECT_EQ(theory.find("setdash"), std::string::npos) << "no band with the theory alone";
    EXPECT_EQ(fv::figureCaption(theory),
              std::string(" The theoretical ") + (partial ? "partial " : "") +
                  "autocorrelation function of an ARMA(1, 1) process (1 -0.8L )y(t) = "
                  "(1 +0.3L )e(t)" + (partial ? kSignNote : ""));

    const std::string comparison = readWholeFile(second);
    EXPECT_EQ(fv::figureNumber(comparison), 4);
    EXPECT_EQ(state.outputOptions.figureNumber, 5);
    EXPECT_NE(comparison.find("/blackbox{\n"), std::string::npos);
    // The deeper of the two functions sets the common extent, so the theoretical bars may be
    // shorter here than in the first file, where the theory alone sets it.
    expectPairedBars(comparison, t, u, extentFor(std::max(depthOf(t), depthOf(u))));
    // The band belongs to sample autocorrelations, so it appears in this comparison but not in
    // that of the partial ones.
    EXPECT_EQ(comparison.find("[4 4] 0 setdash") != std::string::npos, !partial);
    const std::string caption =
        std::string(" The theoretical ") + (partial ? "partial " : "") +
        "autocorrelation function  and the corresponding empirical function based on 200 "
        "observations of a simulated series" + (partial ? kSignNote : "");
    EXPECT_EQ(fv::figureCaption(comparison), caption);

    // the comparison's caption of 131 characters in two lines; the partial one, of
    // 184 with its sign's note, wrapped in three, each line after the first
    // beginning with the blank the one before ends with
    const std::string calls = recordedCalls();
    // Looks for the InitGraph that follows the first CloseGraph and cuts the recording there, so
    // that the captions of the two windows are counted apart.
    const std::size_t secondWindow = calls.find("InitGraph", calls.find("CloseGraph"));
    ASSERT_NE(secondWindow, std::string::npos);
    EXPECT_EQ(captionTexts(calls.substr(0, secondWindow), 72 + 219).size(), 2u);
    const std::vector<std::string> drawn = captionTexts(calls.substr(secondWindow), 72 + 219);
    // Stops the test before drawn[0] is read if the caption is missing.
    ASSERT_EQ(drawn.size(), partial ? 3u : 2u);
    std::string joined = drawn[0];
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i][0] == ' ', partial);
      // In the wrapped layout the blank at a break is drawn twice, at the end of one line and the
      // start of the next; one copy is dropped so that the joined lines equal the caption.
      joined += drawn[i].substr(partial ? 1 : 0);
    }
    EXPECT_EQ(joined, caption);
  }
}

TEST_F(AutocovariancePlotsTest, EmptyFirstFileNameStillLeadsToTheComparison) {
  ScratchDirectory directory;
  const std::string second = directory.path("comparison.ps");
  // Four lags, RETURN at the first graph, an empty file name, RETURN at the second graph, then the
  // name of the comparison's file.
  ScriptedConsole console("4\n\n\n\n" + second + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  giveModel(state, {1.0, -0.5}, {1.0});
  simulate(state, 50);
  plotTheoreticalAcf(state);
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"comparison.ps"});
  // The declined file used no number, so the comparison is still figure 1.
  EXPECT_EQ(fv::figureNumber(readWholeFile(second)), 1);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, SimulationEmptiedByAMissingFileHasNoComparison) {
  ScriptedConsole console("4\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveModel(state, {1.0, -0.5}, {1.0});
  simulate(state, 50);
  // The series stays marked as simulated, so the length alone must keep the comparison from being
  // drawn.
  state.series.n = 0;  // all a missing data file changes
  startRecording();
  plotTheoreticalAcf(state);
  EXPECT_EQ(console.transcript(), title("THEORETICAL AUTOCORRELATION FUNCTION") + kLagQuestion + "\f");
  const std::string calls = recordedCalls();
  // The first and the last InitGraph are the same one, so no second window was opened.
  EXPECT_EQ(calls.find("InitGraph"), calls.rfind("InitGraph")) << "one graph only";
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, NoModelRunsTheModelCommandAndNoComparisonFollows) {
  ScriptedConsole console(dialogue::kWhiteNoiseAnswers + "\n3\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveReadings(state, kReadings);
  // The stale mark would call for a comparison with readings that the new model did not produce.
  // Specifying a model has to clear it, as checked at the end.
  state.series.simulated = true;  // from a model that has been replaced since
  plotTheoreticalPacf(state);
  EXPECT_EQ(console.transcript(),
            "\a" + dialogue::kModelTitle + dialogue::kWhiteNoiseDialogue + "\f" +
                title("THEORETICAL PARTIAL AUTOCORRELATION FUNCTION") + kLagQuestion + "\f");
  EXPECT_FALSE(state.series.simulated);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(AutocovariancePlotsTest, FiftyLagsFillEveryEntry) {
  ScratchDirectory directory;
  const std::string name = directory.path("fifty.ps");
  // 51 is one more than the limit and is refused; 50 is accepted.
  ScriptedConsole console("51\n50\n\n" + name + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  giveModel(state, {1.0, -0.9}, {1.0});
  plotTheoreticalAcf(state);
  EXPECT_EQ(console.transcript(),
            title("THEORETICAL AUTOCORRELATION FUNCTION") +
                "    How Many Lagged AutoCovariances?\n"
                "\a    The maximum number of autocovariances is 50!\n\n\n\f" +
                kFileQuestion);
  // Entries 0 to 50 make 51. For this model the correlation at lag k is 0.9 to the power k, so no
  // recursion is needed; at lag 50 it is about 0.005, still a bar of 0.64 points.
  std::vector<double> rho(51);
  for (int k = 0; k <= 50; ++k) rho[k] = std::pow(0.9, k);
  // No correlation is negative, so the extent is the plain 1.15.
  expectBars(readWholeFile(name), rho, 1.15);
}

// Correlations do not depend on the scale of the series or of the operators, but
// squares of readings near 1e254 pass the largest double and those of readings
// near 1e-253 fall below the smallest: the bars are those of the same shape at
// an ordinary scale, with no NaN and no infinity anywhere.
TEST_F(AutocovariancePlotsTest, ExtremeMagnitudesHaveTheCorrelationsOfTheirShape) {
  // These operators at an ordinary scale serve for the expected values; the program is given the
  // same shape with far larger and smaller coefficients.
  const std::vector<double> alpha = {1.0, -0.8};
  const std::vector<double> mu = {1.0, 0.3};
  for (double scale : {1e254, 1e-253}) {
    for (bool partial : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (partial ? " partial" : ""));
      ScratchDirectory directory;
      const std::string sample = directory.path("sample.ps");
      const std::string theory = directory.path("theory.ps");
      // Both commands run on one console, each with 8 lags, a RETURN and a file of its own. The
      // readings are not simulated, so the theoretical command asks for one file.
      ScriptedConsole console("8\n\n" + sample + "\n" + "8\n\n" + theory + "\n");
      ProgramState& state = console.state();
      givePageParameters(state, true);
      std::vector<double> readings;
      for (double x : kReadings) readings.push_back(x * scale);
      giveReadings(state, readings);
      // the operators as typed coefficients far from 1: psi = mu / alpha[0] is 1e400
      giveModel(state, {1e-200, -0.8e-200}, {1e200, 0.3e200});
      (partial ? plotSamplePacf : plotSampleAcf)(state);
      (partial ? plotTheoreticalPacf : plotTheoreticalAcf)(state);

      // Worked out from the unscaled readings, since the reference computation squares its input
      // as well.
      const std::vector<double> gamma = fv::sampleAutocovariances(kReadings, 8);
      const std::vector<double> a = partial ? fv::partialsOf(gamma) : fv::correlationsOf(gamma);
      const std::string sampleDocument = readWholeFile(sample);
      expectBars(sampleDocument, a, extentFor(depthOf(a)));
      const std::vector<double> model = fv::modelAutocovariances(alpha, mu, 8);
      const std::vector<double> t = partial ? fv::partialsOf(model) : fv::correlationsOf(model);
      const std::string theoryDocument = readWholeFile(theory);
      expectBars(theoryDocument, t, extentFor(depthOf(t)));
      for (const std::string& text : {sampleDocument, theoryDocument}) {
        // A value that was not finite would be printed as one of these words, so the whole text is
        // searched and not just the bars.
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
      }
    }
  }
}

}  // namespace

#include "analysis/auto_arima.h"
#include "analysis/auto_arima_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The fixtures (data/order_search/) are made by make_r_traces.R and
// make_r_rejections.R beside them.
namespace {

std::string fixturePath(const std::string& name) {
  return std::string(VARELO_TEST_DATA) + "/order_search/" + name;
}

double numberOf(const std::string& field) {
  return field == "Inf" ? std::numeric_limits<double>::infinity() : std::stod(field);
}

// R's smallest root modulus as the program's largest auxiliary one.
double largestAuxiliary(double smallestRoot) { return std::isinf(smallestRoot) ? 0.0 : 1.0 / smallestRoot; }

// The reason given for each way a fit is set aside, and none for a fit kept.
TEST(AutoArima, SaysWhyAFitIsSetAside) {
  const struct {
    CandidateFit fit;
    std::string_view reason;
  } cases[] = {
      {CandidateFit{true, true, 10.0, 0.5, 0.5, true}, ""},
      {CandidateFit{}, "no fit"},
      {CandidateFit{true, false, 0.0, 0.5, 0.5, true}, "too few values"},
      {CandidateFit{true, true, 10.0, 0.5, 0.5, false}, "no variances"},
      {CandidateFit{true, true, 10.0, 0.995, 0.5, true}, "a root within 1.01"},
      {CandidateFit{true, true, 10.0, 0.5, 0.995, true}, "a root within 1.01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setAsideReason(c.fit), c.reason);
    EXPECT_EQ(autoArimaCriterion(c.fit).has_value(), c.reason.empty()) << c.reason;
  }
}

// Each model of the traces, refitted by Arima: the rule sets aside exactly the
// ones auto.arima set aside, and keeps the others' AICc.
TEST(AutoArima, SetsAsideTheFitsAutoArimaSetsAside) {
  std::ifstream in(fixturePath("r_rejections.txt"));
  int rows = 0;
  int setAside = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, aicc, ar, ma, trace;
    int order[7];
    int fitted = 0, variances = 0;
    fields >> name;
    for (int& o : order) fields >> o;
    fields >> fitted >> aicc >> ar >> ma >> variances >> trace;
    SCOPED_TRACE(line);
    ++rows;
    CandidateFit fit;
    fit.fitted = fitted == 1;
    fit.haveAicc = true;
    fit.aicc = numberOf(aicc);
    fit.largestAlphaModulus = largestAuxiliary(numberOf(ar));
    fit.largestMuModulus = largestAuxiliary(numberOf(ma));
    fit.haveErrors = variances == 1;
    const std::optional<double> criterion = autoArimaCriterion(fit);
    if (trace == "Inf") {
      ++setAside;
      EXPECT_FALSE(criterion.has_value());
    } else {
      ASSERT_TRUE(criterion.has_value());
      EXPECT_NEAR(*criterion, std::stod(trace), 1e-9 * std::fabs(std::stod(trace)));
    }
  }
  EXPECT_EQ(rows, 156);
  EXPECT_EQ(setAside, 29);
}

TEST(AutoArima, SetsAsideFitsWithoutAnAicc) {
  CandidateFit fit{true, false, 12.5, 0.3, 0.2, true};
  EXPECT_FALSE(autoArimaCriterion(fit).has_value());
  fit.haveAicc = true;
  EXPECT_EQ(autoArimaCriterion(fit), 12.5);
  fit.largestMuModulus = 1.0 / 1.009;
  EXPECT_FALSE(autoArimaCriterion(fit).has_value());
}

TEST(AutoArima, TakesASeasonalRootAtTheLagsOfThePeriod) {
  EXPECT_DOUBLE_EQ(seasonalRootModulus(0.5, 12), std::pow(0.5, 1.0 / 12.0));
  EXPECT_DOUBLE_EQ(seasonalRootModulus(0.37, 1), 0.37);
  // a seasonal root of 0.9 at period 12 is within 1.01 of the unit circle
  EXPECT_GT(seasonalRootModulus(0.9, 12), 1.0 / kAutoArimaRootMargin);
}

struct Model {
  ArimaOrder order;
  std::string aicc;
};
struct Trace {
  std::string name;
  int period = 1;
  std::vector<Model> models;
  ArimaOrder chosen;
};

std::vector<Trace> readTraces(const std::string& file) {
  std::ifstream in(fixturePath(file));
  std::vector<Trace> traces;
  const auto readOrder = [](std::istringstream& fields, int period) {
    ArimaOrder o;
    int constant = 0;
    fields >> o.p >> o.d >> o.q >> o.seasonalP >> o.seasonalD >> o.seasonalQ >> constant;
    o.period = period;
    o.constant = constant == 1;
    return o;
  };
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, word;
    fields >> kind;
    if (kind == "series") {
      Trace t;
      fields >> t.name >> word >> word >> word >> t.period;
      traces.push_back(t);
    } else if (kind == "model") {
      Model m{readOrder(fields, traces.back().period), ""};
      fields >> m.aicc;
      traces.back().models.push_back(m);
    } else if (kind == "chosen") {
      traces.back().chosen = readOrder(fields, traces.back().period);
    }
  }
  return traces;
}

// The whole choice from the series: d and D, then the search, with a fitter that
// answers as R's fits did (set aside where the trace says Inf); without drifts
// (r_traces.txt) and with them (r_drift_traces.txt, auto.arima's default).
TEST(AutoArima, ChoosesAutoArimasModelOnEverySeriesOfTheTraces) {
  struct Fixture {
    const char* file;
    bool allowDrift;
    std::size_t series;
  };
  for (const Fixture& fixture :
       {Fixture{"r_traces.txt", false, 9}, Fixture{"r_drift_traces.txt", true, 11}}) {
    SCOPED_TRACE(fixture.file);
    const std::vector<Trace> traces = readTraces(fixture.file);
    ASSERT_EQ(traces.size(), fixture.series);
    for (const Trace& trace : traces) {
      SCOPED_TRACE(trace.name);
      std::ifstream values(fixturePath("series/" + trace.name + ".txt"));
      std::vector<double> x;
      for (double v; values >> v;) x.push_back(v);
      const auto fit = [&trace](const ArimaOrder& o) {
        for (const Model& m : trace.models) {
          if (m.order == o && m.aicc != "Inf")
            return CandidateFit{true, true, std::stod(m.aicc), 0.5, 0.5, true};
          if (m.order == o) return CandidateFit{};
        }
        ADD_FAILURE() << "a model auto.arima did not fit";
        return CandidateFit{};
      };
      const AutoArimaResult result = chooseArimaModel(x, trace.period, fit, fixture.allowDrift);
      ASSERT_TRUE(result.search.found);
      EXPECT_EQ(result.search.chosen, trace.chosen);
      EXPECT_EQ(result.search.path.size(), trace.models.size());
    }
  }
}

// The whole search with the program's own fits, drifts considered as auto.arima's
// defaults consider them: it chooses R's model, or one at the same d and D with a
// lower AICc (the program's optimum may lie above R's). Each series of the traces
// a case of its own, but co2 (d + D = 2, where drifts change nothing: its path is
// that of the traces without drifts, and its fits the longest).
class ProgramsOwnFits : public testing::TestWithParam<const char*> {};

TEST_P(ProgramsOwnFits, ChooseAutoArimasModelWithDrifts) {
  const std::vector<Trace> traces = readTraces("r_drift_traces.txt");
  const auto trace = std::find_if(traces.begin(), traces.end(),
                                  [](const Trace& t) { return t.name == GetParam(); });
  ASSERT_NE(trace, traces.end());
  std::ifstream values(fixturePath("series/" + trace->name + ".txt"));
  std::vector<double> x;
  for (double v; values >> v;) x.push_back(v);
  const AutoArimaResult result = chooseArimaModel(
      x, trace->period, [&x](const ArimaOrder& o) { return fitSearchCandidate(x, o); }, true);
  ASSERT_TRUE(result.search.found);
  const ArimaOrder& chosen = result.search.chosen;
  EXPECT_EQ(chosen.d, trace->chosen.d);
  EXPECT_EQ(chosen.seasonalD, trace->chosen.seasonalD);
  double rChosen = 0.0;
  for (const Model& m : trace->models) {
    if (m.order == trace->chosen) rChosen = std::stod(m.aicc);
  }
  if (chosen == trace->chosen) {
    EXPECT_LE(result.search.aicc, rChosen + 1e-6);
  } else {
    EXPECT_LT(result.search.aicc, rChosen);
  }
}

INSTANTIATE_TEST_SUITE_P(DriftTraces, ProgramsOwnFits,
                         testing::Values("wwwusage", "lakehuron", "lynx", "logair", "nottem",
                                         "usdeaths", "logukgas", "short", "bjlead", "logjj"));

}  // namespace

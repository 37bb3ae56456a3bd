// The airline model through the built program: AirPassengers read with its
// monthly index, its logarithms taken and tested for a unit root, the
// (0, 1, 1)(0, 1, 1)12 model fitted, its residuals checked, and 1961 forecast in
// passengers, the table beside forecast's forecast(Arima(AirPassengers, c(0, 1, 1),
// c(0, 1, 1), lambda = 0), h = 12) at the program's estimates and the graph in every
// form of figure file (tests/analysis/data/seasonal, made by the R script beside them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

std::string seasonalFixture(const std::string& name) {
  return readWholeFile(std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/seasonal/" + name);
}

// The numbers of the fixture line that starts with `key` and a blank.
std::vector<double> fixtureNumbers(const std::string& file, const std::string& key) {
  std::istringstream lines(seasonalFixture(file));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + " ", 0) != 0) continue;
    std::istringstream numbers(line.substr(key.size()));
    std::vector<double> values;
    for (double v; numbers >> v;) values.push_back(v);
    return values;
  }
  return {};
}

const std::vector<std::string> kForms = {"ps", "pdf", "svg", "png", "csv"};

// Figures wanted; the data read by the transform entry (its three notes, monthly,
// renamed), logarithms; the unit-root tests of the logarithms; the fit with its three pauses; the residual check (20 lags,
// its graph, the default lags, the pause); the forecasts of 12 steps once per
// figure form; then the end of the run.
std::string airlineSession() {
  std::string input = "\n1\ny\nn\n10\n5\n4\nap.txt\n\n\n\nm\ny\nair passengers\n1\n\n4\n8\n\n";
  input += "9\n11\n0\n1\n1\n0\n1\n1\n\n\n\n\n";
  input += "5\n20\n\nresiduals.ps\n\n\n";
  for (const std::string& form : kForms) input += "12\n12\n\n\nairline." + form + "\n";
  return input + "7\n8\n4\n";
}

TEST(SeasonalSession, AirlineModelOfLogAirPassengersForecastsPassengers) {
  ScratchDirectory dir;
  dir.write("ap.txt", seasonalFixture("series/airpassengers_indexed.txt"));
  const ProgramRun run = runProgram(VARELO_BINARY, airlineSession(), dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;

  // the tests suggest one difference, which the model takes
  EXPECT_NE(run.out.find("     Differences suggested: d = 1, the fewest after which"), std::string::npos);
  // the fit's screen as it is written
  const std::string fit =
      "     The ARIMA(0, 1, 1)(0, 1, 1)12 model of greatest likelihood,\n"
      "     fitted to 144 observations on the logarithms of air passengers\n"
      "     alpha(L)A(L^s)(1 - L)^d(1 - L^s)^D (y(t) - m) = mu(L)M(L^s)e(t), with\n"
      "     alpha_0 = A_0 = mu_0 = M_0 = 1 and a mean m only where d + D = 0: R's ar\n"
      "     and sar coefficients are -alpha_j and -A_j, its ma and sma mu_j and M_j.\n"
      "\n"
      "                   estimate     std. error\n"
      "    mu(1)    =    -0.401827       0.089644\n"
      "    M(1)     =    -0.556944       0.073100\n"
      "    sigma^2  =     0.001348   the innovations variance (R's arima)\n"
      "                   0.001371   forecast's Arima, of its forecasts\n"
      "\n"
      "    log-likelihood =   244.699531\n"
      "    AIC            =  -483.399061\n"
      "    AICc           =  -483.210085\n"
      "    BIC            =  -474.773469\n"
      "     on the 131 observations after d + sD = 13 differences\n";
  EXPECT_NE(run.out.find(fit), std::string::npos) << run.out;
  // R's estimates, standard errors and log-likelihood as R prints them
  const std::vector<double> r = fixtureNumbers("r_seasonal_fits.txt", "airpass");
  ASSERT_EQ(r.size(), 10u);
  char printed[96];
  std::snprintf(printed, sizeof printed, "%.4f %.4f %.4f %.4f %.2f", r[6], r[7], r[8], r[9], r[0]);
  EXPECT_EQ(std::string(printed), "-0.4018 -0.5569 0.0896 0.0731 244.70");
  std::snprintf(printed, sizeof printed, "%.4f %.4f %.4f %.4f %.2f", -0.401827, -0.556944,
                0.089644, 0.073100, 244.699531);
  EXPECT_EQ(std::string(printed), "-0.4018 -0.5569 0.0896 0.0731 244.70");

  // the residual check: the Ljung-Box test takes p + q + P + Q = 2 degrees of freedom
  EXPECT_NE(run.out.find("     lag - p - q - P - Q degrees of freedom\n\n"
                         "       lag     statistic    df      p-value\n"
                         "        24"),
            std::string::npos);

  // the table: 1961 in passengers, R's numbers at the program's estimates
  EXPECT_NE(run.out.find("     The forecasts of air passengers by the ARIMA(0, 1, 1)(0, 1, 1)12 fit.\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("     step  forecast      mean  lower 80%  upper 80%  lower 95%  upper 95%\n"),
            std::string::npos);
  for (int h = 1; h <= 12; ++h) {
    const std::vector<double> row =
        fixtureNumbers("r_seasonal_at_program.txt", "airpass step " + std::to_string(h));
    ASSERT_EQ(row.size(), 6u);
    char line[128];
    std::snprintf(line, sizeof line, "\n    %5d%10.4f%10.4f%11.4f%11.4f%11.4f%11.4f\n", h, row[0],
                  row[5], row[1], row[2], row[3], row[4]);
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }

  // the graph's table: the last 40 months, then 1961 with its band, to 1e-6
  for (const std::string& form : kForms) {
    EXPECT_FALSE(readWholeFile(dir.path("airline." + form)).empty()) << form;
  }
  std::istringstream csv(readWholeFile(dir.path("airline.csv")));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "index,value,forecast,low,high");
  std::vector<std::string> rows;
  while (std::getline(csv, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 52u);
  EXPECT_NEAR(std::stod(rows[0]), 1957.6667, 1e-4);
  EXPECT_NEAR(std::stod(rows[39].substr(rows[39].find(',') + 1)), 432.0, 1e-9);  // Dec 1960
  for (int h = 1; h <= 12; ++h) {
    const std::vector<double> r95 =
        fixtureNumbers("r_seasonal_at_program.txt", "airpass step " + std::to_string(h));
    std::istringstream cells(rows[static_cast<std::size_t>(39 + h)]);
    std::vector<std::string> cell;
    for (std::string c; std::getline(cells, c, ',');) cell.push_back(c);
    ASSERT_EQ(cell.size(), 5u);
    EXPECT_NEAR(std::stod(cell[0]), 1960.0 + (11 + h) / 12.0, 1e-8);  // January 1961 on
    EXPECT_TRUE(cell[1].empty());
    EXPECT_NEAR(std::stod(cell[2]) / r95[0], 1.0, 1e-6);
    EXPECT_NEAR(std::stod(cell[3]) / r95[3], 1.0, 1e-6);
    EXPECT_NEAR(std::stod(cell[4]) / r95[4], 1.0, 1e-6);
  }
  if (haveGhostscript()) {
    expectRendersInsideItsBox(dir.path("airline.ps"));
    expectRendersInsideItsBox(dir.path("residuals.ps"));
  }
}

}  // namespace

namespace {

// The models of one series in auto.arima's trace (tests/analysis/data/order_search,
// made by make_r_traces.R and make_r_drift_traces.R): R's name of each, its AICc or
// "Inf", in the order tried.
std::vector<std::pair<std::string, std::string>> rTrace(const std::string& series,
                                                        const std::string& file = "r_traces.txt") {
  std::ifstream in(std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/order_search/" + file);
  std::vector<std::pair<std::string, std::string>> models;
  bool inside = false;
  std::string period;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "series") {
      std::string name, word;
      words >> name >> word >> word >> word >> period;
      inside = name == series;
    } else if (inside && kind == "model") {
      int o[7];
      for (int& k : o) words >> k;
      std::string aicc;
      words >> aicc;
      std::string name = "ARIMA(" + std::to_string(o[0]) + "," + std::to_string(o[1]) + "," +
                         std::to_string(o[2]) + ")";
      if (period != "1") {
        name += "(" + std::to_string(o[3]) + "," + std::to_string(o[4]) + "," +
                std::to_string(o[5]) + ")[" + period + "]";
      }
      if (o[1] + o[4] == 1 && o[6] == 1) name += " with drift";
      if (o[1] + o[4] == 0) name += o[6] == 1 ? " with non-zero mean" : " with zero mean";
      models.emplace_back(name, aicc);
    }
  }
  return models;
}

// Estimation entry 14 on log AirPassengers, every model fitted by the program: the
// path auto.arima took (approximation = FALSE, allowdrift = FALSE), model for model,
// each AICc R's to the printed digits where R kept the model, and R's choice, the
// airline model.
TEST(SeasonalSession, AutomaticSearchTakesAutoArimasPathToTheAirlineModel) {
  ScratchDirectory dir;
  dir.write("ap.txt", seasonalFixture("series/airpassengers_indexed.txt"));
  const std::string input = "\n1\ny\nn\n10\n5\n4\nap.txt\n\n\n\nm\ny\nair passengers\n1\n\n4\n8\n\n"
                            "9\n14\n\n\n7\n8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const auto trace = rTrace("logair");
  ASSERT_EQ(trace.size(), 14u);
  std::size_t from = run.out.find("     model                                    AICc\n");
  ASSERT_NE(from, std::string::npos) << run.out;
  for (const auto& [name, aicc] : trace) {
    const std::size_t at = run.out.find("     " + name, from);
    ASSERT_NE(at, std::string::npos) << name;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    if (aicc != "Inf") {
      char printed[32];
      std::snprintf(printed, sizeof printed, "%.4f", std::stod(aicc));
      EXPECT_NE(line.find(printed), std::string::npos) << line << " R: " << printed;
    }
    from = at;
  }
  EXPECT_NE(run.out.find("     Chosen after 14 fits: ARIMA(0,1,1)(0,1,1)[12],\n"
                         "     AICc   -483.2101; < marks each better model found.\n"),
            std::string::npos);
}

// Estimation entry 14 on BJsales.lead, every model fitted by the program: the path
// auto.arima took with its defaults (approximation = FALSE), drifts considered as
// d = 1, model for model, each AICc at most R's as R prints it (the program's
// optimum may lie above R's), and R's choice, with a drift.
TEST(SeasonalSession, AutomaticSearchChoosesAutoArimasDrift) {
  ScratchDirectory dir;
  dir.write("bj.txt", readWholeFile(std::string(VARELO_SOURCE_DIR) +
                                    "/tests/analysis/data/order_search/series/bjlead.txt"));
  const std::string input = "\n3\n1\nbj.txt\n\nn\n10\n5\n\n9\n14\n\n\n7\n8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("     A drift may be fitted (d + D = 1).\n"), std::string::npos)
      << run.out;
  const auto trace = rTrace("bjlead", "r_drift_traces.txt");
  ASSERT_EQ(trace.size(), 9u);
  std::size_t from = run.out.find("     model                                    AICc\n");
  ASSERT_NE(from, std::string::npos) << run.out;
  for (const auto& [name, aicc] : trace) {
    const std::size_t at = run.out.find("     " + name + "  ", from);
    ASSERT_NE(at, std::string::npos) << name;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.4f", std::stod(aicc));
    EXPECT_LE(std::stod(line.substr(40)), std::stod(printed)) << line << " R: " << printed;
    from = at;
  }
  EXPECT_NE(run.out.find("     Chosen after 9 fits: ARIMA(0,1,1) with drift,\n"
                         "     AICc     49.0350; < marks each better model found.\n"),
            std::string::npos)
      << run.out;
}

}  // namespace

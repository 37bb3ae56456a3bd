#include "series/data_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what the reader tells, in order, and answers the join question.
class RecordingListener : public ReadingListener {
 public:
  explicit RecordingListener(bool join = true) : join_(join) {}
  void nonNumericAtTop() override { events.push_back("titles"); }
  void nonNumericBelowTop(int pointsRead, const LineProblem& problem) override {
    events.push_back("abort after " + std::to_string(pointsRead) + " at line " +
                     std::to_string(problem.line));
  }
  void moreObservations(int pointsRead) override {
    events.push_back("more after " + std::to_string(pointsRead));
  }
  void singleColumn() override { events.push_back("single column"); }
  void indexAndObservation() override { events.push_back("index and observation"); }
  bool joinLines(int numbers) override {
    events.push_back("join " + std::to_string(numbers) + "?");
    return join_;
  }
  void indexShape(IndexShape shape) override {
    events.push_back(shape == IndexShape::linear      ? "linear"
                     : shape == IndexShape::monotonic ? "monotonic"
                                                      : "non-monotonic");
  }
  std::vector<std::string> events;

 private:
  bool join_;
};

Text fixture(const std::string& name) { return Text(std::string(VARELO_TEST_DATA) + "/" + name); }

struct ReadingCase {
  const char* file;
  bool join;
  std::vector<std::string> events;
  int n;
};

TEST(ReadSeriesFile, TellsEachDecisionInTheOrderItIsMade) {
  const ReadingCase cases[] = {
      {"index_1_2_4_8.txt", true, {"index and observation", "monotonic"}, 4},
      {"index_3_1_2.txt", true, {"index and observation", "non-monotonic"}, 3},
      {"index_1_1_2.txt", true, {"index and observation", "monotonic"}, 3},
      {"index_then_single.txt", true, {"index and observation", "abort after 2 at line 3", "linear"}, 2},
      {"one_title.txt", true, {"titles", "single column"}, -1},
      {"six_titles.txt", true, {"titles", "abort after 0 at line 6"}, 0},
      {"three_numbers.txt", true, {"join 3?"}, 6},
      {"three_numbers.txt", false, {"join 3?"}, 0},
      {"empty.txt", true, {"titles"}, 0},
  };
  for (const ReadingCase& c : cases) {
    RecordingListener listener(c.join);
    SeriesInfo series;
    SeriesValues values{};
    readSeriesFile(fixture(c.file), series, values, kMaxPoints - 1, listener);
    EXPECT_EQ(listener.events, c.events) << c.file;
    if (c.n >= 0) {
      EXPECT_EQ(series.n, c.n) << c.file;
    }
    EXPECT_TRUE(series.empirical) << c.file;
    EXPECT_FALSE(series.empty) << c.file;
  }
}

TEST(ReadSeriesFile, JoinedLinesAreOneSeriesIndexedFromZero) {
  RecordingListener listener;
  SeriesInfo series;
  SeriesValues values{};
  readSeriesFile(fixture("three_numbers.txt"), series, values, kMaxPoints - 1, listener);
  ASSERT_EQ(series.n, 6);
  EXPECT_EQ(values[0], 1.25);
  EXPECT_EQ(values[2], -2.0);
  EXPECT_EQ(values[5], 5.0);
  EXPECT_EQ(series.indexMin, 0.0);
  EXPECT_EQ(series.indexMax, 5.0);
  EXPECT_DOUBLE_EQ(series.mean, (1.25 + 0.5 - 2 + 3 + 4 + 5) / 6);
}

}  // namespace

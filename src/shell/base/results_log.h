// The results of a session: every table a command has shown since the last save,
// kept for the results file ("Save the Results" of the estimation and explore
// menus).
//
// Each table keeps its lines exactly as the console showed them and, beside them,
// its numbers with a label each at full precision, for the CSV file written
// beside the text. A save writes the log and clears it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/input.h"

struct ResultsNumber {
  std::string label;  // "alpha(1)", "lag 10 p-value"
  double value = 0.0;
};

struct ResultsTable {
  std::string title;  // "ARMA(2, 1) fit", "forecasts"
  std::vector<std::string> lines;
  std::vector<ResultsNumber> numbers;
};

struct ResultsLog {
  std::vector<ResultsTable> tables;
};

// Records one table into the log: the lines written to the console while it is
// open, and the numbers given to it. The table joins the log when the recording
// is destroyed (or finish() is called), its last empty lines dropped. While it is
// open its screen is paged on a terminal (PagedScreen): a table longer than the
// terminal is shown whole, a page at a time.
class TableRecording {
 public:
  TableRecording(ResultsLog& log, std::string_view title);
  ~TableRecording();
  TableRecording(const TableRecording&) = delete;
  TableRecording& operator=(const TableRecording&) = delete;

  void number(std::string_view label, double value);
  // Ends the table: the console writes after it are not its lines.
  void finish();

 private:
  ResultsLog& log_;
  ResultsTable table_;
  std::optional<ConsoleCopy> copy_;
  std::optional<PagedScreen> paged_;
};

// The text file: for each table "<k>. <title>", an empty line, its lines, an
// empty line.
void writeResultsText(std::ostream& out, const ResultsLog& log);

// The CSV file: "table,label,value", then one row for each number of each table,
// the table as "<k>. <title>" and the value in the shortest form that reads back
// as it. A field holding a comma or a quote is quoted, its quotes doubled.
void writeResultsCsv(std::ostream& out, const ResultsLog& log);

// A field of a CSV row: as it is, or quoted when it holds a comma, a quote or a
// line end.
std::string csvField(std::string_view field);

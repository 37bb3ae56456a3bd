/*
 * Collects the tables shown on the console and writes them out as text or CSV. A TableRecording
 * copies the console while it is open; finish cuts the copy into lines and moves the table into
 * the log, from which both writers number the tables by position.
 */
#include "shell/base/results_log.h"

#include <cmath>

#include "console/number_format.h"
#include "core/number_text.h"

TableRecording::TableRecording(ResultsLog& log, std::string_view title) : log_(log) {
  table_.title = std::string(title);
  copy_.emplace();
  paged_.emplace();
}

TableRecording::~TableRecording() { finish(); }

void TableRecording::number(std::string_view label, double value) {
  table_.numbers.push_back(ResultsNumber{std::string(label), value});
}

void TableRecording::finish() {
  // An empty copy_ marks a finished recording, so the destructor does not add the table again
  // after an explicit finish().
  if (!copy_) return;
  // This refers to the text inside copy_, so the lines must be cut out before copy_ is reset.
  const std::string& text = copy_->text();
  std::size_t start = 0;
  // "a\n\nb" gives "a", an empty line and "b"; a line end at the very end of the text adds no
  // further line.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      table_.lines.push_back(text.substr(start));
      break;
    }
    table_.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  copy_.reset();
  paged_.reset();
  while (!table_.lines.empty() && table_.lines.back().empty()) table_.lines.pop_back();
  // The table is moved away, so numbers given after this point do not reach the log.
  log_.tables.push_back(std::move(table_));
}

std::string csvField(std::string_view field) {
  // The heading "1. ARMA(2, 1) fit" holds a comma and is quoted; a field such as lag 10 stays as
  // it is.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

namespace {

// A number at full precision; the shortest text that reads back as it.
std::string numberField(double x) {
  // Values that are not finite get fixed spellings here, so shortestNumberText is given finite
  // numbers only.
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  return shortestNumberText(x);
}

std::string tableHeading(std::size_t k, const ResultsTable& table) {
  return std::string(joinText(formatInteger(static_cast<long>(k + 1), 1), ". ").view()) + table.title;
}

}  // namespace

void writeResultsText(std::ostream& out, const ResultsLog& log) {
  for (std::size_t k = 0; k < log.tables.size(); ++k) {
    const ResultsTable& table = log.tables[k];
    out << tableHeading(k, table) << "\n\n";
    for (const std::string& line : table.lines) out << line << '\n';
    out << '\n';
  }
}

void writeResultsCsv(std::ostream& out, const ResultsLog& log) {
  out << "table,label,value\n";
  // A table without numbers gives no row but still uses up its position, so the headings match
  // those of the text file.
  for (std::size_t k = 0; k < log.tables.size(); ++k) {
    const ResultsTable& table = log.tables[k];
    const std::string heading = csvField(tableHeading(k, table));
    for (const ResultsNumber& number : table.numbers) {
      out << heading << ',' << csvField(number.label) << ',' << numberField(number.value)
          << '\n';
    }
  }
}

#include "series/series_file.h"

#include <algorithm>
#include <ostream>

#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/text_file.h"
#include "series/data_file_reader.h"

namespace {

constexpr std::int16_t kLastIndex = kMaxPoints - 1;

void showReadTitle() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    READ A DATA FILE");
  writeLine();
}

// The interval question; the first character of the answer, either case, chooses.
std::int16_t askFrequency() {
  for (;;) {
    writeLine();
    writeLine("    (a)   Annual");
    writeLine();
    writeLine("    (q)   Quarterly");
    writeLine();
    writeLine("    (m)   Monthly");
    writeLine();
    writeLine("    (n)   Other");
    switch (toLowerAscii(terminal().readFirstCharacter())) {
      case 'a': return 1;
      case 'q': return 4;
      case 'm': return 12;
      case 'n': return 9;
      default: break;
    }
  }
}

void nameSeries(SeriesInfo& series) {
  series.name = "an unidentified data series";
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    NAME THE DATA");
  writeLine();
  writeLine("    By default the data will described as");
  writeLine();
  writeLine("    <<an unidentified data series>>");
  writeLine();
  if (askYesNo("    Do you wish to rename the data")) {
    writeLine("    Name the data series without refering to its frequency");
    write("    The name of the data = ");
    series.name = terminal().readLine();
  }
}

}  // namespace

void readDataSeries(SeriesInfo& series, SeriesValues& values) {
  showReadTitle();
  readDataFile(series, values, kLastIndex);
  showReadTitle();
  Text count = "    There are ";
  count += formatInteger(series.n, 3);
  count += " data points";
  writeLine(count);
  writeLine();
  writeLine("    What is the interval between observations?");
  series.frequency = askFrequency();
  if (series.n == 0) {
    series.empty = true;
  } else {
    series.empty = false;
    nameSeries(series);
  }
  series.empirical = true;
  series.simulated = false;
  series.logsTaken = false;
  series.differences = 0;
}

void saveDataSeries(const SeriesInfo& series, const SeriesValues& values) {
  clearScreen();
  writeLine();
  if (series.empty) {
    soundAlert();
    writeLine("    You have no data to save!");
    writeLine();
    waitForReturn(50);
    return;
  }
  const bool serialNumbers = askYesNo("    Do you want to have serial numbers");
  writeLine();
  write("    Name the Data File = ");
  const Text name = terminal().readLine();
  if (name.empty()) return;

  OutputFile file(name);
  std::ostream& out = file.stream();
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    if (serialNumbers) out << formatInteger(i, 5);
    out << "  " << formatFixed(values[i], 10, 5) << "\r\n";
  }
  file.commit();
}

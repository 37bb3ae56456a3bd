/*
 * Writes a model as label,value rows and reads such rows back in two passes. The first pass splits
 * the text into rows, stopping at the first malformed line, bad number or repeated label. The
 * second takes p and q before anything else, so the coefficient rows may stand in any order and
 * still be checked against them. Completeness and the leading coefficients are checked last, and
 * any fault replaces the whole result.
 */
#include "analysis/model_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/number_text.h"

namespace {

void writeRow(std::ostream& out, std::string_view label, double value) {
  out << label << ',' << shortestNumberText(value) << '\n';
}

std::string indexed(std::string_view head, int i) {
  return std::string(head) + "(" + std::to_string(i) + ")";
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The finite number that is all of s, if it is one.
bool numberOf(std::string_view s, double& value) {
  if (s.empty() || s.size() > 64) return false;
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // Text left over after the number, as in "1.5x", makes the field invalid.
  if (end != text.c_str() + text.size()) return false;
  // strtod takes hexadecimal forms, "inf" and "nan": none is a number of this file
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ||
                         c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  // A value too large for a double, such as 1e999, comes back from strtod as infinity and is
  // refused here.
  return std::isfinite(value);
}

// "alpha(3)" as 3 for head "alpha"; -1 when the label is not of that form.
int indexOf(std::string_view label, std::string_view head) {
  // The 3 stands for two parentheses and at least one digit: "mu(0)" has 2 + 3 characters.
  if (label.size() < head.size() + 3 || label.substr(0, head.size()) != head) return -1;
  if (label[head.size()] != '(' || label.back() != ')') return -1;
  const std::string_view digits = label.substr(head.size() + 1, label.size() - head.size() - 2);
  // Two digits keep i at 99 or less, so it cannot overflow; "alpha(100)" gives -1 and ends up as
  // an unknown label.
  if (digits.empty() || digits.size() > 2) return -1;
  int i = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    i = 10 * i + (c - '0');
  }
  return i;
}

// These rows are skipped only in the second pass, so their values must still be finite numbers and
// their labels unique.
bool ignoredLabel(std::string_view label) {
  if (label.substr(0, 11) == "std. error ") return true;
  return label == "log-likelihood" || label == "AIC" || label == "AICc" || label == "BIC";
}

// The line number is kept so that faults found in the second pass can still point into the file.
struct Row {
  int line;
  std::string label;
  double value;
};

// Starts from a fresh reading, so a failed read never hands back half-filled operators.
ModelFileReading fault(ModelFileFault what, int line, std::string_view label) {
  ModelFileReading reading;
  reading.fault = what;
  reading.line = line;
  reading.label = std::string(label);
  return reading;
}

}  // namespace

void writeModelFile(std::ostream& out, const ArmaModel& model, const FitStatistics* fit) {
  // Clamping keeps the written orders within the range readModelFile accepts, and the loops below
  // stop at the same bounds.
  const int p = model.p < 0 ? 0 : (model.p > kMaxRoots ? kMaxRoots : model.p);
  const int q = model.q < 0 ? 0 : (model.q > kMaxRoots ? kMaxRoots : model.q);
  out << "label,value\n";
  writeRow(out, "p", p);
  writeRow(out, "q", q);
  for (int j = 0; j <= p; ++j) writeRow(out, indexed("alpha", j), model.alpha[j]);
  for (int j = 0; j <= q; ++j) writeRow(out, indexed("mu", j), model.mu[j]);
  // Without a fit, a mean of 0 and a variance of 1 are left out; the reader then keeps sigma2 at 1
  // and both have-flags false.
  if (fit != nullptr || model.mean != 0.0 || model.noiseVariance != 1.0) {
    writeRow(out, "mean", model.mean);
    writeRow(out, "sigma^2", model.noiseVariance);
  }
  if (fit == nullptr) return;
  if (fit->haveErrors) {
    // Errors start at index 1: the leading coefficients get none.
    for (int j = 1; j <= p; ++j) writeRow(out, "std. error " + indexed("alpha", j), fit->alphaError[j]);
    for (int j = 1; j <= q; ++j) writeRow(out, "std. error " + indexed("mu", j), fit->muError[j]);
    writeRow(out, "std. error mean", fit->meanError);
  }
  if (fit->haveLikelihood) {
    writeRow(out, "log-likelihood", fit->logLikelihood);
    writeRow(out, "AIC", fit->aic);
    if (fit->haveAicc) writeRow(out, "AICc", fit->aicc);
    writeRow(out, "BIC", fit->bic);
  }
}

ModelFileReading readModelFile(std::string_view contents) {
  std::vector<Row> rows;
  int line = 0;
  bool header = false;
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    const std::string_view text =
        trimmed(contents.substr(0, end == std::string_view::npos ? contents.size() : end));
    // A last line without a line end is still read, and contents then becomes empty, which ends
    // the loop.
    contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);
    // Counted before blank lines are skipped, so reported numbers match the file as an editor
    // shows it.
    ++line;
    if (text.empty()) continue;
    const std::size_t comma = text.find(',');
    if (!header) {
      if (comma == std::string_view::npos || trimmed(text.substr(0, comma)) != "label" ||
          trimmed(text.substr(comma + 1)) != "value") {
        return fault(ModelFileFault::noHeader, line, "");
      }
      header = true;
      continue;
    }
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
      return fault(ModelFileFault::notLabelAndValue, line, "");
    }
    const std::string_view label = trimmed(text.substr(0, comma));
    double value = 0.0;
    if (!numberOf(trimmed(text.substr(comma + 1)), value)) {
      return fault(ModelFileFault::notANumber, line, label);
    }
    for (const Row& row : rows) {
      if (row.label == label) return fault(ModelFileFault::repeatedLabel, line, label);
    }
    rows.push_back(Row{line, std::string(label), value});
  }
  if (!header) return fault(ModelFileFault::noHeader, 0, "");

  ModelFileReading reading;
  // -1 marks an order not yet seen, which is told apart from a given order of 0.
  int order[2] = {-1, -1};  // p, q
  for (const Row& row : rows) {
    const int which = row.label == "p" ? 0 : row.label == "q" ? 1 : -1;
    if (which < 0) continue;
    // Checked before the cast to int, so the order can safely index the arrays; 2.5 fails the
    // comparison with its floor.
    if (!(row.value >= 0.0 && row.value <= kMaxRoots && row.value == std::floor(row.value))) {
      return fault(ModelFileFault::orderOutOfRange, row.line, row.label);
    }
    order[which] = static_cast<int>(row.value);
  }
  if (order[0] < 0) return fault(ModelFileFault::orderOutOfRange, 0, "p");
  if (order[1] < 0) return fault(ModelFileFault::orderOutOfRange, 0, "q");
  ArmaOperators& operators = reading.operators;
  operators.p = order[0];
  operators.q = order[1];
  // Records which coefficients had a row, since a coefficient given as 0 could not be told from an
  // absent one by its value.
  bool given[2][kMaxRoots + 1] = {};
  for (const Row& row : rows) {
    if (row.label == "p" || row.label == "q") continue;
    const int a = indexOf(row.label, "alpha");
    const int m = indexOf(row.label, "mu");
    if (a >= 0 || m >= 0) {
      const int side = a >= 0 ? 0 : 1;
      const int j = a >= 0 ? a : m;
      // With p = 2, a row alpha(3) is refused here, before it is stored.
      if (j > order[side]) return fault(ModelFileFault::missingCoefficient, row.line, row.label);
      (side == 0 ? operators.alpha : operators.mu)[j] = row.value;
      given[side][j] = true;
    } else if (row.label == "mean") {
      operators.mean = row.value;
      reading.haveMean = true;
    } else if (row.label == "sigma^2") {
      if (!(row.value > 0.0)) return fault(ModelFileFault::badVariance, row.line, row.label);
      reading.sigma2 = row.value;
      reading.haveSigma2 = true;
    } else if (!ignoredLabel(row.label)) {
      return fault(ModelFileFault::unknownLabel, row.line, row.label);
    }
  }
  for (int side = 0; side < 2; ++side) {
    const char* head = side == 0 ? "alpha" : "mu";
    for (int j = 0; j <= order[side]; ++j) {
      if (!given[side][j]) return fault(ModelFileFault::missingCoefficient, 0, indexed(head, j));
    }
  }
  if (operators.alpha[0] == 0.0) return fault(ModelFileFault::zeroLeading, 0, "alpha(0)");
  if (operators.mu[0] == 0.0) return fault(ModelFileFault::zeroLeading, 0, "mu(0)");
  return reading;
}

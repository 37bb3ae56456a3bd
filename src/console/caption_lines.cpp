#include "console/caption_lines.h"

#include <algorithm>
#include <bitset>

namespace {

constexpr std::size_t kOneLineCaption = 65;
constexpr std::size_t kOneLineWrappedCaption = 75;
constexpr std::size_t kWrappedLineLength = 70;

// Where a line may break (caption_lines.h): a free blank, else the farthest of
// another blank or a place before a sign, else anywhere.
enum class Break { freeBlank, inside, anywhere };

// The blanks of a caption that may break a line without parting what belongs
// together: outside parentheses, and not either side of '='.
class FreeBlanks {
 public:
  explicit FreeBlanks(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size() && i < kMaxTextLength * 2; ++i) {
      const char c = text[i];
      if (c == '(') ++depth;
      if (c == ')') depth = std::max(0, depth - 1);
      const bool nextToEquals = (i > 0 && text[i - 1] == '=') || (i + 1 < text.size() && text[i + 1] == '=');
      free_[i] = c == ' ' && depth == 0 && !nextToEquals;
    }
  }
  // Position i counts from 0.
  bool at(std::size_t i) const { return i < free_.size() && free_[i]; }

 private:
  std::bitset<kMaxTextLength * 2> free_;
};

bool fitsIn(const CaptionLines& lines, std::size_t width) {
  for (int k = 0; k < lines.count; ++k) {
    if (lines.line[static_cast<std::size_t>(k)].size() > width) return false;
  }
  return true;
}

void add(CaptionLines& lines, std::string_view line) {
  if (lines.count < kMaxCaptionLines) lines.line[static_cast<std::size_t>(lines.count++)] = line;
}

// ---- the described layouts, over the free blanks ----

// Position (from 1) of the free blank nearest `middle`, the leftmost on a tie; 0 for none.
std::size_t blankNearest(std::string_view text, const FreeBlanks& free, std::size_t middle) {
  std::size_t best = 0;
  std::size_t bestDistance = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (!free.at(i - 1)) continue;
    const std::size_t distance = i > middle ? i - middle : middle - i;
    if (best == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// In the rest r, which begins at `offset` of the caption: the first j = 0, 1, ...
// at which position t - j or t + j (from 1) of r holds a free blank gives the
// split, t + j when both do; 0 when r has none.
std::size_t splitNear(std::string_view r, std::size_t offset, const FreeBlanks& free, std::size_t t) {
  const long size = static_cast<long>(r.size());
  auto blankAt = [&](long position) {
    return position >= 1 && position <= size && free.at(offset + static_cast<std::size_t>(position) - 1);
  };
  const long target = static_cast<long>(t);
  for (long j = 0; target - j >= 1 || target + j <= size; ++j) {
    if (blankAt(target + j)) return static_cast<std::size_t>(target + j);
    if (blankAt(target - j)) return static_cast<std::size_t>(target - j);
  }
  return 0;
}

CaptionLines splitLines(std::string_view caption, const FreeBlanks& free) {
  CaptionLines lines;
  const std::size_t length = caption.size();
  const std::size_t split = length > kOneLineCaption ? blankNearest(caption, free, length / 2) : 0;
  if (split == 0) {
    add(lines, caption);
  } else {
    add(lines, caption.substr(0, split));
    add(lines, caption.substr(split));
  }
  return lines;
}

CaptionLines wrappedLines(std::string_view caption, const FreeBlanks& free) {
  CaptionLines lines;
  const std::size_t length = caption.size();
  if (length <= kOneLineWrappedCaption) {
    add(lines, caption);
    return lines;
  }
  const std::size_t count = length / kWrappedLineLength + 1;
  const std::size_t target = length / count;
  std::string_view rest = caption;
  for (std::size_t n = 1; n < count; ++n) {
    const std::size_t split = splitNear(rest, length - rest.size(), free, target);
    if (split == 0) break;  // no free blank left: the rest is the last line
    add(lines, rest.substr(0, split));
    rest.remove_prefix(split - 1);  // the next line begins with the blank
  }
  add(lines, rest);
  return lines;
}

// ---- filling afresh ----

struct Filled {
  CaptionLines lines;
  int cost = 0;  // the breaks at worse places than free blanks, weighted
};

int costOf(Break b) {
  switch (b) {
    case Break::freeBlank: return 0;
    case Break::inside: return 1;
    case Break::anywhere: return 100;
  }
  return 0;
}

// The line from `start` ends before the place returned: the farthest free blank
// in reach of `width` characters; else the farthest other blank or place before
// a sign; else `width` characters on.
std::size_t bestBreak(std::string_view text, const FreeBlanks& free, std::size_t start, std::size_t width,
                      Break& kind) {
  std::size_t freeBlank = 0;
  std::size_t inside = 0;
  const std::size_t reach = std::min(text.size() - 1, start + width);
  for (std::size_t i = start + 1; i <= reach; ++i) {
    const char c = text[i];
    if (c == ' ' && free.at(i)) {
      freeBlank = i;
    } else if (c == ' ' || ((c == '+' || c == '-') && text[i - 1] != ' ')) {
      inside = i;
    }
  }
  if (freeBlank != 0) {
    kind = Break::freeBlank;
    return freeBlank;
  }
  if (inside != 0) {
    kind = Break::inside;
    return inside;
  }
  kind = Break::anywhere;
  return start + width;
}

std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Greedy filling into lines of at most `width` characters.
Filled fill(std::string_view text, const FreeBlanks& free, std::size_t width) {
  Filled f;
  std::size_t start = 0;
  while (start < text.size()) {
    if (text.size() - start <= width) {
      add(f.lines, text.substr(start));
      break;
    }
    Break kind = Break::anywhere;
    const std::size_t end = bestBreak(text, free, start, width, kind);
    add(f.lines, trimmedRight(text.substr(start, end - start)));
    f.cost += costOf(kind);
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;  // the blanks of the break go
    if (f.lines.count == kMaxCaptionLines) break;
  }
  return f;
}

// As few lines as a fill at `width` needs, as even as they can be at no worse breaks.
CaptionLines refill(std::string_view caption, const FreeBlanks& free, std::size_t width) {
  const std::string_view text = trimmedRight(caption);
  if (text.empty()) {
    CaptionLines one;
    add(one, text);
    return one;
  }
  const Filled widest = fill(text, free, width);
  const std::size_t count = static_cast<std::size_t>(std::max(widest.lines.count, 1));
  for (std::size_t w = std::max<std::size_t>(1, (text.size() + count - 1) / count); w < width; ++w) {
    const Filled narrower = fill(text, free, w);
    if (static_cast<std::size_t>(narrower.lines.count) <= count && narrower.cost <= widest.cost) {
      return narrower.lines;
    }
  }
  return widest.lines;
}

}  // namespace

CaptionLines captionLines(std::string_view caption, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  const FreeBlanks free(caption);
  const CaptionLines described = splitLines(caption, free);
  return fitsIn(described, width) ? described : refill(caption, free, width);
}

CaptionLines wrappedCaptionLines(std::string_view caption, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  const FreeBlanks free(caption);
  const CaptionLines described = wrappedLines(caption, free);
  return fitsIn(described, width) ? described : refill(caption, free, width);
}

#include "console/screen_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScreenPages, RowsOfALineAreItsCharactersWrappedAtTheWidth) {
  const struct {
    std::string text;
    int columns, rows;
  } cases[] = {
      {"", 80, 1},                                  // an empty line still takes its row
      {std::string(80, 'x'), 80, 1},                // exactly the width
      {std::string(81, 'x'), 80, 2},                // one past it
      {std::string(161, 'x'), 80, 3},
      {"\xcf\x80/4 and \xe2\x88\x92" "1", 8, 2},   // pi and the minus sign count one each: 10
      {"abc", 0, 3},                                // a width below 1 is taken as 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowsOf(c.text, c.columns), c.rows) << c.text << " on " << c.columns;
  }
}

TEST(ScreenPages, APageEndsBeforeTheLineThatWouldFillTheLastRow) {
  // 24 rows: 23 for the page, the last for the prompt
  EXPECT_FALSE(pageEndsBefore(22, "a line", 24, 80));
  EXPECT_TRUE(pageEndsBefore(23, "a line", 24, 80));
  EXPECT_TRUE(pageEndsBefore(22, std::string(100, 'x'), 24, 80));  // it wraps into two rows
  // a page of nothing yet takes its first line whatever its length
  EXPECT_FALSE(pageEndsBefore(0, std::string(4000, 'x'), 24, 80));
  EXPECT_FALSE(pageEndsBefore(0, "a line", 1, 80));
}

}  // namespace

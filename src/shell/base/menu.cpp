#include "shell/base/menu.h"

#include "console/input.h"
#include "console/number_format.h"

namespace {

constexpr std::size_t kMostSpacedEntries = 10;

// The screen of a menu whose i-th entry (from 0) reads text(i); the choice read.
template <class TextOf>
std::int16_t showAndChoose(std::span<const std::string_view> heading, std::size_t count,
                           TextOf text) {
  clearScreen();
  for (std::string_view line : heading) writeLine(line);
  // an empty line before each entry, as the described menus have it; a menu of more
  // entries than the main menu's ten writes them one under another, so that it stays
  // within a terminal of 24 lines
  const bool spaced = count <= kMostSpacedEntries;
  if (!spaced) writeLine();
  for (std::size_t i = 0; i < count; ++i) {
    if (spaced) writeLine();
    Text line = formatInteger(static_cast<long>(i + 1), 8);
    line += ".  ";
    line += text(i);
    writeLine(line);
  }
  writeLine();
  writeLine("                      Select a number and press RETURN");
  return readIntegerInRange(1, static_cast<std::int16_t>(count));
}

}  // namespace

bool runMenu(const Menu& menu, ProgramState& state) {
  const std::int16_t choice = showAndChoose(menu.heading, menu.entries.size(),
                                            [&](std::size_t i) { return menu.entries[i].text; });
  const MenuEntry& chosen = menu.entries[static_cast<std::size_t>(choice - 1)];
  if (chosen.run == nullptr) return false;
  chosen.run(state);
  return true;
}

std::int16_t chooseEntry(std::span<const std::string_view> heading,
                         std::span<const std::string_view> texts) {
  return showAndChoose(heading, texts.size(), [&](std::size_t i) { return texts[i]; });
}

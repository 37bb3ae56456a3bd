// A menu as a table: each row its text and the command it runs. One runner shows
// every menu of the program the same way and runs the row chosen.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/base/program_state.h"

struct MenuEntry {
  std::string_view text;
  void (*run)(ProgramState&);  // nullptr: the entry leaves the menu
};

struct Menu {
  std::span<const std::string_view> heading;  // the lines above the first entry
  std::span<const MenuEntry> entries;
};

// Clears the console and writes the heading, each entry after an empty line
// ("       1.  " and its text, the number ending in the ninth column; a menu of more
// than ten entries has one empty line before the first and none between), an empty
// line and "                      Select a number and press RETURN"; reads a
// choice in 1..the entries' count and runs that entry. False when the entry
// chosen leaves the menu (its run is nullptr).
bool runMenu(const Menu& menu, ProgramState& state);

// The same screen for a choice that runs no command of its own: returns the
// number chosen, 1..texts.size().
std::int16_t chooseEntry(std::span<const std::string_view> heading,
                         std::span<const std::string_view> texts);

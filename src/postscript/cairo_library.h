// Cairo, loaded only when a PDF, SVG or PNG figure is first painted
// (cairo_library.cpp defines the Cairo functions the painting calls).
#pragma once

#include <string>

// Loads libcairo once; false, with the loader's reason in `failure`, when it is not
// installed or lacks a function, and then no Cairo function may be called.
bool loadCairo(std::string& failure);

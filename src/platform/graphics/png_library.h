// libpng, loaded only when a PNG snapshot is first written (png_library.cpp
// defines the libpng functions the snapshot calls).
#pragma once

// Loads libpng once; false when it is not installed or lacks a function, and then
// no libpng function may be called.
bool loadPng();

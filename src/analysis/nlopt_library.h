// NLopt, loaded only when a model is first fitted (nlopt_library.cpp defines the
// NLopt functions the fit calls).
#pragma once

#include <string>

// Loads libnlopt once; false when it is not installed or lacks a function, and
// then no NLopt function may be called (the fit finds no optimum).
bool loadNlopt();
// Why loadNlopt() failed, in the loader's words; empty while it has not.
const std::string& nloptFailure();

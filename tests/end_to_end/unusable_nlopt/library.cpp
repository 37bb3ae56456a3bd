// A shared library under NLopt's file name that has none of NLopt's functions:
// the runs that test an optimiser which cannot be used put its folder first on
// the loader's path.
extern "C" int varelo_not_an_optimiser() { return 0; }

#include "series/series_file.h"

// Saving is built with the data file reader.
void saveDataSeries(const SeriesInfo&, const SeriesValues&) {}

// Where a written file goes beyond the disk: the browser build offers it to the
// user as a download, listed on the page, as soon as it is written.
#pragma once

#include <string>
#include <string_view>

// Offers the file `name`, just written with `contents`; 0, or the errno of a
// failure (which is then a failure to write the file). Nothing to do natively.
int offerWrittenFile(const std::string& name, std::string_view contents);

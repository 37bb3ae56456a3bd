#include "platform/files/file_offer.h"

int offerWrittenFile(const std::string&, const std::string&) { return 0; }

/*
 * Natively the disk is the only destination, so offers succeed at once.
 */
#include "platform/files/file_offer.h"

int offerWrittenFile(const std::string&, std::string_view) { return 0; }

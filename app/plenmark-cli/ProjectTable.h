// The readable form of `plenmark-cli calc`: per system and for the project the present system, the
// drive and the savings, laid out in columns from the result field texts.
#pragma once

#include "THeadlessProject.h"

#include <cstdio>

// Writes the table to the stream as it is laid out, so that a long name from the file is not copied
// into one large text first. False when the stream refused a byte.
bool WriteProjectTable(std::FILE *stream, const TProjectState &state,
                       const std::vector<TSystemResults> &systems, const TResultFields &projectFields);

// The readable form of `plenmark-cli calc`: per system and for the project the present system, the
// drive and the savings, laid out in columns from the result field texts.
#pragma once

#include "THeadlessProject.h"

QString ProjectTable(const TProjectState &state, const std::vector<TSystemResults> &systems,
                     const TResultFields &projectFields);

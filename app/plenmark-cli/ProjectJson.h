// The JSON document of `plenmark-cli calc --json`: the project's totals, and per system every
// figure of the energy model under its getter's name and the texts of the result fields.
#pragma once

#include "THeadlessProject.h"

#include <cstdio>

// False when the document could not be written whole. `projectLifeCycle`: the project's life-cycle
// figures of the calculation.
bool WriteProjectJson(std::FILE *out, const QString &fileName, TProjectState &state,
                      const std::vector<TSystemResults> &systems, const TLifeCycleResult &projectLifeCycle);

// Filling the project's efficiency curves from a curve source (setup fields, parameter values or
// the settings store).
#pragma once

#include "DefaultCurves.h"
#include "XebEnergy.h"

#include <functional>

// Gives the value of column 1..10 (100 % ... 10 % flow) of the curve being filled.
using TCurveSource = std::function<double(int column)>;

// Fills curve `info.Curve` of the type's applications. The drive takes the built-in curve of each
// application when built-in drive curves are switched on (feature 9); otherwise the first
// application receives the source's values and the others a copy. Returns the ten values given to
// the first application, so that the caller can update the parameters (the drive's single value
// lives in parameter 11).
TCurveColumns FillProjectCurve(TXebEnergyProjectAnalysis &project, TVarg5EfficiencyType type,
                               const TCurveSource &source);

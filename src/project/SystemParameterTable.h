// The values of a system that the editor's parameter edits show: one row per parameter with the
// record's getter and setter. Loading a system into the editor and storing the editor into a
// record both run over this table, so the two directions cannot drift apart.
#pragma once

#include "XebShared.h"

#include <functional>
#include <vector>

class TProjectState;
class TXebEnergySystem;

struct TSystemParameterRow {
    int Parameter;
    std::function<double(const TXebEnergySystem &)> Get;
    // Takes the value as the parameter table holds it; a whole-number field rounds it, a count is
    // never below 0.
    std::function<void(TXebEnergySystem &, float)> Set;
};

// The system's motor, drive, installation, hours, rebate and utility values, then the flow and
// time of the ten duty points.
const std::vector<TSystemParameterRow> &SystemParameterRows();

// The system's values into the parameter table.
void LoadSystemParameters(const TXebEnergySystem &system, TProjectState &state);
// The parameter table into the record. The motor FLA is stored only while the editor shows it.
void StoreSystemParameters(const TProjectState &state, TXebEnergySystem &record);

// An amount per unit of power (the motor power rebate per hp or per kW) in the other power unit,
// for the same money: per kW = per hp / kilowatts per hp (HpToKwFactor).
double PerPowerUnitIn(bool kw, double amountPerOtherUnit, TXebCompatibilityMode mode);

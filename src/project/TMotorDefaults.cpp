/*
 * Derives motor defaults for the drive editor: the default efficiency for the power, and a
 * full-load current estimate. The estimate comes from a 460 V table scaled by a voltage factor,
 * or, above the table, from the three-phase power formula. The editor's power text is read in the
 * locale format and converted to hp for kilowatt projects; the voltage text is read as an integer.
 * Both write-back functions do nothing while the default-motor-efficiency feature is off.
 */
#include "TMotorDefaults.h"

#include "DriveEditorValues.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "ProjectState.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{

struct TFlaRow {
    double Hp;
    double Amps;
};

// Full-load currents of three-phase motors at 460 V.
constexpr std::array<TFlaRow, 32> FlaAt460V = {{
    {0.5, 1.1}, {0.75, 1.6}, {1, 2.1},   {1.5, 3.0}, {2, 3.4},   {3, 4.8},   {5, 7.6},    {7.5, 11},
    {10, 14},   {15, 21},    {20, 27},   {25, 34},   {30, 40},   {40, 52},   {50, 65},    {60, 77},
    {75, 96},   {100, 124},  {125, 156}, {150, 180}, {200, 240}, {250, 302}, {300, 361},  {350, 414},
    {400, 477}, {450, 515},  {500, 590}, {600, 640}, {700, 790}, {800, 890}, {900, 1000}, {1000, 1100},
}};

struct TVoltageFactor {
    int Volts;
    double Factor;
};

constexpr std::array<TVoltageFactor, 9> VoltageFactors = {{
    {208, 2.19},
    {230, 2.0},
    {240, 1.92},
    {380, 1.21052},
    {400, 1.15},
    {415, 1.1057},
    {460, 1.0},
    {480, 0.96},
    {575, 0.8},
}};

// Other voltages scale from 208 V.
constexpr double ScaleBaseVolts = 208;
constexpr double ScaleBaseFactor = 2.2;
// Line-to-line factor of the three-phase power formula.
constexpr double ThreePhaseFactor = 1.73;
constexpr double WattsPerKilowatt = 1000;
constexpr double Percent = 100;

} // namespace

double TMotorDefaults::VoltageFactor(int volts)
{
    if (volts <= 0) return 0;
    for (const TVoltageFactor &row : VoltageFactors)
        if (row.Volts == volts) return row.Factor;
    // An unlisted voltage scales inversely from the base: 416 V gives 208 / 416 × 2.2 = 1.1.
    return ScaleBaseVolts / volts * ScaleBaseFactor;
}

std::optional<double> TMotorDefaults::EstimateFla(double hp, int volts, TXebCompatibilityMode mode)
{
    if (volts <= 0) return std::nullopt;
    // Picks the first row whose power is at least hp, so 12 hp lands on the 15 hp row.
    const auto row =
        std::find_if(FlaAt460V.begin(), FlaAt460V.end(), [hp](const TFlaRow &r) { return r.Hp >= hp; });
    if (row == FlaAt460V.end()) {
        // Beyond the table: from the power the motor draws.
        const double efficiency = DefaultMotorEfficiency(hp);
        // A non-positive efficiency would divide by zero or give a negative current, so no
        // estimate is made.
        if (efficiency <= 0) return std::nullopt;
        return HpToKw(hp, mode) * WattsPerKilowatt / (ThreePhaseFactor * efficiency / Percent * volts);
    }
    double amps = row->Amps;
    const auto next = std::next(row);
    // Between two rows (and below the first) the slope of the pair above the power serves.
    if (next != FlaAt460V.end()) amps += (hp - row->Hp) * (next->Amps - row->Amps) / (next->Hp - row->Hp);
    return amps * VoltageFactor(volts);
}

double TMotorDefaults::EditorPowerHp(const TDriveEditorValues &editor, const TProjectState &state)
{
    const double power = TextToFloatDef(editor.ParameterText(Parameter::MotorPower), LocaleFormat, 0);
    const TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    // Unreadable power text counts as 0 hp; in a kilowatt project the figure is converted to hp.
    return project.Power_Kw_Selected() ? KwToHp(power, project.CompatibilityMode()) : power;
}

int TMotorDefaults::EditorVoltage(const TDriveEditorValues &editor)
{
    return TextToIntDef(editor.VoltageText().trimmed(), 0);
}

void TMotorDefaults::SetDefaultMotorEfficiency(TDriveEditorValues &editor, const TProjectState &state)
{
    if (IsFeatureOff(Feature::DefaultMotorEfficiency)) return;
    const double efficiency = DefaultMotorEfficiency(EditorPowerHp(editor, state));
    editor.SetParameterText(Parameter::MotorEfficiency,
                            FloatToText(efficiency, 0, state.Decimals(Parameter::MotorEfficiency)));
}

void TMotorDefaults::EstimateMotorFla(TDriveEditorValues &editor, const TProjectState &state)
{
    if (IsFeatureOff(Feature::DefaultMotorEfficiency)) return;
    const std::optional<double> amps = EstimateFla(EditorPowerHp(editor, state), EditorVoltage(editor),
                                                   state.Project_Analysis.CompatibilityMode());
    // With no voltage or no usable efficiency, the field keeps its previous text.
    if (!amps) return;
    editor.SetParameterText(Parameter::MotorFullLoadCurrent,
                            FloatToText(*amps, 0, state.Decimals(Parameter::MotorFullLoadCurrent)));
}

// What the system editor fills in from the motor's power and voltage: the default motor efficiency
// and an estimate of the full-load current (FLA).
#pragma once

#include "XebEnergy.h"

#include <optional>

class TDriveEditorValues;
class TProjectState;

class TMotorDefaults
{
  public:
    // The factor that turns a 460 V full-load current into one at `volts`; 0 for no voltage.
    static double VoltageFactor(int volts);
    // The full-load current of a three-phase motor of `hp` at `volts`: the 460 V table up to
    // 1000 hp, above it from the power and the default efficiency. None without a voltage or, above
    // 1000 hp, without a default efficiency.
    static std::optional<double> EstimateFla(double hp, int volts, TXebCompatibilityMode mode);

    // The editor's motor power in hp (a kilowatt project's figure converted).
    static double EditorPowerHp(const TDriveEditorValues &editor, const TProjectState &state);
    // The editor's voltage as an integer, 0 when none is selected.
    static int EditorVoltage(const TDriveEditorValues &editor);

    // Writes the default efficiency for the power into the motor-efficiency field.
    static void SetDefaultMotorEfficiency(TDriveEditorValues &editor, const TProjectState &state);
    // Writes the estimate into the FLA field; leaves it alone when there is none.
    static void EstimateMotorFla(TDriveEditorValues &editor, const TProjectState &state);
};

// The product's feature switches: 56 numbered switches, fixed at start-up, that hide or enable
// inputs, options and rules throughout the program.
#pragma once

#include <bitset>

// The switches by name; each value is the switch's number.
enum class Feature : int {
    FlowTypeTranslation = 0, // older files' flow-control values pass through a translation table
    ApplicationChoice = 1,
    AutomaticUpdateOptions = 2,
    Bypass = 3,
    DriveSelection = 4,
    FittedDutyCycleAxis = 5,
    CoolingTowerApplication = 6,
    CustomEfficiencyCurves = 7,
    SingleDriveEfficiencyPanel = 8,
    BuiltInDriveCurves = 9,
    DriveMotorEfficiency = 10,
    DutyCycle = 11,
    FanApplication = 12,
    FlowPercentLabels = 13,
    FlowTimeEditable = 14,
    FlowControlChoice = 15,
    MinimumHead = 16,
    FlowPercentEditable = 17,
    InletVane = 18,
    RewindEfficiencyLoss = 19,
    RewindCount = 20,
    MotorPrice = 21,
    MotorSpeed = 22,
    DefaultMotorEfficiency = 23,
    MotorFullLoadCurrent = 24,
    MotorVoltage = 25,
    MultiSystemProjects = 26,
    IdenticalSystems = 27,
    FullYearFor8736Hours = 28,
    OutletDamper = 29,
    CumulativePaybackOption = 30,
    PumpApplication = 32,
    CompanyLogo = 33,
    StoredCurvesAndFactors = 35,
    BypassFullDriveEfficiency = 36,
    EquipmentCostLessMotorPrice = 37,
    CityStateZip = 38,
    ThrottlingValve = 39,
    AlternateRate = 40,
    DemandCharge = 41,
    DemandChargeRebate = 42,
    UtilityIncentive = 43,
    IncentiveIntervalChoice = 44,
    MotorPowerRebate = 45,
    MotorPowerRebateIntervalChoice = 46,
    MotorPowerRebatePerPower = 47,
    MotorPowerRebatePerSystem = 48,
};

class TXebFeatureSet
{
  public:
    static constexpr int FeatureCount = 56;

    TXebFeatureSet(); // the build-time set, before the start-up changes

    bool IsFeatureOff(int number) const;
    bool IsFeatureOn(int number) const { return !IsFeatureOff(number); }
    void SwitchFeatureOn(int number);
    void SwitchFeatureOff(int number);
    bool IsFeatureOff(Feature feature) const { return IsFeatureOff(static_cast<int>(feature)); }
    bool IsFeatureOn(Feature feature) const { return IsFeatureOn(static_cast<int>(feature)); }
    void SwitchFeatureOn(Feature feature) { SwitchFeatureOn(static_cast<int>(feature)); }
    void SwitchFeatureOff(Feature feature) { SwitchFeatureOff(static_cast<int>(feature)); }

    // The start-up changes that give the shipped configuration.
    void ApplyStartupConfiguration();

  private:
    bool ownBitOff(int number) const;
    std::bitset<FeatureCount> m_off; // a set bit means the feature is switched off
};

// The one feature set of the process.
TXebFeatureSet &FeatureSet();
// Brings the process's feature set back to the shipped configuration (start-up and tests).
void ResetFeatureSet();

// Keeps the process's feature set as it was when created and puts it back when destroyed, so a
// test that switches features cannot leave them switched for the next one, even when it fails.
class TFeatureSetGuard
{
  public:
    TFeatureSetGuard() : m_saved(FeatureSet()) {}
    ~TFeatureSetGuard() { FeatureSet() = m_saved; }
    TFeatureSetGuard(const TFeatureSetGuard &) = delete;
    TFeatureSetGuard &operator=(const TFeatureSetGuard &) = delete;

  private:
    TXebFeatureSet m_saved;
};

inline bool IsFeatureOff(int number)
{
    return FeatureSet().IsFeatureOff(number);
}
inline bool IsFeatureOn(int number)
{
    return FeatureSet().IsFeatureOn(number);
}
inline bool IsFeatureOff(Feature feature)
{
    return IsFeatureOff(static_cast<int>(feature));
}
inline bool IsFeatureOn(Feature feature)
{
    return IsFeatureOn(static_cast<int>(feature));
}

/*
 * Holds the feature switches as a bitset of off flags and answers whether a switch is off. A
 * switch can be off by its own bit or through the own bit of one switch it depends on. The
 * constructor sets the build-time off list, and ApplyStartupConfiguration then switches some
 * features on and two off. FeatureSet() serves one set built that way on first use, and
 * ResetFeatureSet and TFeatureSetGuard put it back by assigning over that object.
 */
#include "XebEnergyFeatures.h"

#include "XebShared.h"

#include <initializer_list>

// Every switch not listed here starts on, including numbers the enum does not name.
TXebFeatureSet::TXebFeatureSet()
{
    // The build-time set: these start switched off.
    for (Feature f : {Feature::FlowTypeTranslation,
                      Feature::Bypass,
                      Feature::DriveSelection,
                      Feature::FittedDutyCycleAxis,
                      Feature::CoolingTowerApplication,
                      Feature::BuiltInDriveCurves,
                      Feature::DriveMotorEfficiency,
                      Feature::FlowPercentLabels,
                      Feature::MinimumHead,
                      Feature::RewindEfficiencyLoss,
                      Feature::RewindCount,
                      Feature::MotorPrice,
                      Feature::MotorSpeed,
                      Feature::DefaultMotorEfficiency,
                      Feature::MotorFullLoadCurrent,
                      Feature::MotorVoltage,
                      Feature::CompanyLogo,
                      Feature::BypassFullDriveEfficiency,
                      Feature::EquipmentCostLessMotorPrice,
                      Feature::AlternateRate,
                      Feature::DemandCharge,
                      Feature::DemandChargeRebate,
                      Feature::UtilityIncentive,
                      Feature::MotorPowerRebatePerSystem})
        m_off.set(static_cast<size_t>(f));
}

bool TXebFeatureSet::ownBitOff(int number) const
{
    // A number outside 0..FeatureCount-1 is never off by its own bit.
    return number >= 0 && number < FeatureCount && m_off.test(static_cast<size_t>(number));
}

bool TXebFeatureSet::IsFeatureOff(int number) const
{
    if (ownBitOff(number)) return true;
    // Dependencies are checked one level deep only, on purpose.
    const auto off = [this](Feature f) { return ownBitOff(static_cast<int>(f)); };
    switch (static_cast<Feature>(number)) {
    case Feature::CustomEfficiencyCurves:
        return off(Feature::FlowControlChoice);
    case Feature::SingleDriveEfficiencyPanel:
        // Inverted: this panel reads off while BuiltInDriveCurves is on, which
        // ApplyStartupConfiguration makes the case in the shipped set.
        return !off(Feature::BuiltInDriveCurves);
    case Feature::FlowPercentLabels:
    case Feature::FlowTimeEditable:
    case Feature::FlowPercentEditable:
        return off(Feature::DutyCycle);
    case Feature::InletVane:
    case Feature::OutletDamper:
        return off(Feature::FanApplication) || off(Feature::FlowControlChoice);
    case Feature::ThrottlingValve:
        return off(Feature::PumpApplication) || off(Feature::FlowControlChoice);
    // In the shipped set UtilityIncentive keeps its build-time off bit, so IncentiveIntervalChoice
    // reads off whatever its own bit says.
    case Feature::IncentiveIntervalChoice:
        return off(Feature::UtilityIncentive);
    case Feature::MotorPowerRebateIntervalChoice:
        return off(Feature::MotorPowerRebate);
    // Other numbers, out-of-range ones included, depend on nothing and read on unless their own
    // bit is set.
    default:
        return false;
    }
}

void TXebFeatureSet::SwitchFeatureOn(int number)
{
    // The check includes dependencies, but only the own bit is cleared, so a switch can still read
    // off afterwards, such as InletVane while FanApplication is off.
    if (IsFeatureOn(number)) DebugOutput(QStringLiteral("*** feature was already enabled."));
    if (number >= 0 && number < FeatureCount) m_off.reset(static_cast<size_t>(number));
}

void TXebFeatureSet::SwitchFeatureOff(int number)
{
    if (IsFeatureOff(number)) DebugOutput(QStringLiteral("*** feature was already disabled."));
    // For an out-of-range number nothing is logged and no bit changes.
    if (number >= 0 && number < FeatureCount) m_off.set(static_cast<size_t>(number));
}

void TXebFeatureSet::ApplyStartupConfiguration()
{
    // The order matters only for the debug lines a redundant switch writes.
    for (Feature f : {Feature::DriveSelection, Feature::CoolingTowerApplication})
        SwitchFeatureOn(f);
    // CustomEfficiencyCurves and StoredCurvesAndFactors start on, so they are the only switches
    // the start-up turns off.
    SwitchFeatureOff(Feature::CustomEfficiencyCurves);
    for (Feature f : {Feature::BuiltInDriveCurves, Feature::MinimumHead, Feature::DefaultMotorEfficiency,
                      Feature::MotorFullLoadCurrent, Feature::MotorVoltage, Feature::CompanyLogo})
        SwitchFeatureOn(f);
    SwitchFeatureOff(Feature::StoredCurvesAndFactors);
    for (Feature f : {Feature::AlternateRate, Feature::DemandCharge, Feature::DemandChargeRebate,
                      Feature::MotorPowerRebatePerSystem})
        SwitchFeatureOn(f);
}

namespace
{
TXebFeatureSet makeShipped()
{
    TXebFeatureSet set;
    set.ApplyStartupConfiguration();
    return set;
}
} // namespace

TXebFeatureSet &FeatureSet()
{
    // A function-local static that holds the shipped configuration from the first call on.
    static TXebFeatureSet set = makeShipped();
    return set;
}

void ResetFeatureSet()
{
    // Assigns over the existing set, so references taken earlier from FeatureSet() stay valid.
    FeatureSet() = makeShipped();
}

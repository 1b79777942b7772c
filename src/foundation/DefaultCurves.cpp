/*
 * Holds the built-in tables behind efficiency types, drive curves, default duty cycles and motor
 * voltages, and answers lookups into them. Every lookup returns a value, a reference or a pointer
 * into static data, so references and pointers stay valid for the whole program. Application
 * numbers outside 1..3 fall back to the fan tables, while type, choice and position lookups report
 * failure instead (nullptr, 0, an empty string or false).
 */
#include "DefaultCurves.h"

namespace
{

// One entry per type except vetNone, which fills no curve; the drive entry comes first and is the
// only one covering all three applications.
const std::array<TEfficiencyTypeInfo, 6> kTypes = {{
    {vetVariableSpeedDrive,
     1,
     11,
     {ApplicationFan, ApplicationPump, ApplicationCoolingTower},
     "VFDE",
     "VfdE%d"},
    {vetOutletDamper, 4, 42, {ApplicationFan, 0, 0}, "DE", "DE%d"},
    {vetInletVane, 3, 52, {ApplicationFan, 0, 0}, "IVE", "IvE%d"},
    {vetThrottlingValve, 3, 62, {ApplicationPump, 0, 0}, "VAE", "VaE%d"},
    {vetCustom1, 5, 72, {ApplicationFan, ApplicationPump, 0}, "C1E", "C1E%d"},
    {vetCustom2, 6, 82, {ApplicationFan, ApplicationPump, 0}, "C2E", "C2E%d"},
}};

// Ten values per curve, one per column from 100 % down to 10 % flow; the fan and cooling tower
// curves hold the same numbers.
const TCurveColumns kFanDrive = {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03};
const TCurveColumns kPumpDrive = {1.05, 0.78, 0.57, 0.41, 0.30, 0.21, 0.14, 0.08, 0.05, 0.03};
const TCurveColumns kTowerDrive = {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03};

// Each time row adds up to 100, e.g. fan 0+3+9+21+23+23+16+5 = 100 and pump 2+9+21+24+21+14+6+3 =
// 100; each time share belongs to the flow at the same position.
const std::array<int, FlowPercentCount> kFanFlow = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const std::array<int, FlowPercentCount> kFanTime = {0, 3, 9, 21, 23, 23, 16, 5, 0, 0};
const std::array<int, FlowPercentCount> kPumpFlow = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const std::array<int, FlowPercentCount> kPumpTime = {2, 9, 21, 24, 21, 14, 6, 3, 0, 0};
// Unlike fan and pump, the tower flows rise from 10 to 100, so its time row reads from low flow to
// high.
const std::array<int, FlowPercentCount> kTowerFlow = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const std::array<int, FlowPercentCount> kTowerTime = {0, 0, 5, 16, 23, 23, 21, 9, 3, 0};

const std::array<int, 6> kVoltages = {208, 230, 240, 460, 480, 575};

} // namespace

const std::array<TEfficiencyTypeInfo, 6> &EfficiencyTypes()
{
    return kTypes;
}

// Linear search over the six entries; vetNone and any value outside the enumeration give nullptr.
const TEfficiencyTypeInfo *EfficiencyTypeInfo(TVarg5EfficiencyType type)
{
    for (const TEfficiencyTypeInfo &info : kTypes)
        if (info.Type == type) return &info;
    return nullptr;
}

const TCurveColumns &BuiltInDriveCurve(int application)
{
    switch (application) {
    case ApplicationPump:
        return kPumpDrive;
    case ApplicationCoolingTower:
        return kTowerDrive;
    default:
        return kFanDrive;
    }
}

const std::array<int, FlowPercentCount> &DefaultDutyCycleFlow(int application)
{
    switch (application) {
    case ApplicationPump:
        return kPumpFlow;
    case ApplicationCoolingTower:
        return kTowerFlow;
    default:
        return kFanFlow;
    }
}

const std::array<int, FlowPercentCount> &DefaultDutyCycleTime(int application)
{
    switch (application) {
    case ApplicationPump:
        return kPumpTime;
    case ApplicationCoolingTower:
        return kTowerTime;
    default:
        return kFanTime;
    }
}

const std::array<int, 6> &MotorVoltages()
{
    return kVoltages;
}

// Both ends are guarded before indexing, e.g. position 3 gives 460, while 6 or -1 give 0.
int MotorVoltageAt(int position)
{
    if (position < 0 || position >= static_cast<int>(kVoltages.size())) return 0;
    return kVoltages[static_cast<size_t>(position)];
}

int EfficiencyTypeCurve(TVarg5EfficiencyType type)
{
    // vetNone has no table entry, so its curve is given here; 7 matches FlowControlCurve(4), the
    // none choice, as 4 + 3.
    if (type == vetNone) return 7;
    const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
    return info ? info->Curve : 0;
}

QString DefaultEfficiencyTypeName(TVarg5EfficiencyType type, int application)
{
    switch (type) {
    case vetCustom1:
        return QStringLiteral("Custom 1");
    case vetCustom2:
        return QStringLiteral("Custom 2");
    case vetInletVane:
        return QStringLiteral("Inlet Guide Vane");
    case vetNone:
        return application == ApplicationPump ? QStringLiteral("Bypass Valve")
                                              : QStringLiteral("Bypass Damper");
    case vetOutletDamper:
        return QStringLiteral("Outlet Damper (Ride the Fan Curve)");
    case vetThrottlingValve:
        return QStringLiteral("Discharge Valve");
    case vetVariableSpeedDrive:
        return QStringLiteral("Drive");
    }
    // Reached only for a value outside the enumeration, since every enumerator returns inside the
    // switch.
    return QString();
}

bool FlowControlEfficiencyType(int application, int choice, TVarg5EfficiencyType &type)
{
    // Each row is indexed by the 0-based choice; kNo marks a choice the application does not
    // offer, such as pump choice 1 or every cooling tower choice but 4.
    static const int kNo = -1;
    static const int kFan[5] = {vetInletVane, vetOutletDamper, vetCustom1, vetCustom2, vetNone};
    static const int kPump[5] = {vetThrottlingValve, kNo, vetCustom1, vetCustom2, vetNone};
    static const int kTower[5] = {kNo, kNo, kNo, kNo, vetNone};
    if (choice < 0 || choice > 4) return false;
    const int *row = application == ApplicationFan            ? kFan
                     : application == ApplicationPump         ? kPump
                     : application == ApplicationCoolingTower ? kTower
                                                              : nullptr;
    // An unknown application or an unoffered choice returns false and leaves `type` as it was.
    if (!row || row[choice] == kNo) return false;
    type = static_cast<TVarg5EfficiencyType>(row[choice]);
    return true;
}

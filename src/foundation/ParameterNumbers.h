// The numbers of the program's numeric inputs in the parameter table, by name. The numbers are
// what files, the settings store and the input fields ("A108" is parameter 8) know them by.
#pragma once

// The duty points of a system, each a flow percent and its share of the operating time: the one
// count that the model, the editor, the defaults and the report rows all use.
constexpr int FlowPercentCount = 10;

namespace Parameter
{
constexpr int HoursPerDay = 1;
constexpr int DaysPerWeek = 2;
constexpr int WeeksPerYear = 3;
constexpr int UtilityRate = 4;
constexpr int AlternateRate = 5;
constexpr int DemandCharge = 6;
constexpr int UtilityIncentive = 7;
constexpr int MotorPower = 8;
constexpr int MotorFullLoadCurrent = 9;
constexpr int MotorEfficiency = 10;
constexpr int DriveEfficiency = 11;
constexpr int DrivePrice = 12;
constexpr int DemandChargeRebate = 13;
constexpr int InstallationCost = 14;
constexpr int IdenticalSystems = 15;
constexpr int FirstFlowTime = 16;    // duty points 1..10: 16..25
constexpr int FirstFlowPercent = 26; // duty points 1..10: 26..35
constexpr int MinimumHead = 36;
constexpr int HoursPerYear = 37;
constexpr int Co2UserDefined = 38;
constexpr int Co2Coal = 39;
constexpr int Co2NaturalGas = 40;
constexpr int Co2Oil = 41;
// The five ten-point efficiency curves, columns 100 % .. 10 % flow.
constexpr int FirstOutletDamperPoint = 42;
constexpr int FirstInletVanePoint = 52;
constexpr int FirstThrottlingValvePoint = 62;
constexpr int FirstCustom1Point = 72;
constexpr int FirstCustom2Point = 82;
constexpr int MotorPowerRebate = 92;
constexpr int DriveMotorEfficiency = 93;
constexpr int RewindCount = 94;
constexpr int MotorPrice = 95;
constexpr int MotorSpeed = 96;
constexpr int RewindEfficiencyLoss = 97;

constexpr int FlowTime(int dutyPoint)
{
    return FirstFlowTime + dutyPoint - 1;
}
constexpr int FlowPercent(int dutyPoint)
{
    return FirstFlowPercent + dutyPoint - 1;
}
} // namespace Parameter

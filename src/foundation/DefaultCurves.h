// Built-in efficiency curves, default duty cycles, the motor voltage list and the relation between
// efficiency types, the project's curves, their parameters and their stored key names.
#pragma once

#include "ParameterNumbers.h"

#include <QString>

#include <array>

enum TVarg5EfficiencyType {
    vetCustom1 = 0,
    vetCustom2 = 1,
    vetInletVane = 2,
    vetNone = 3,
    vetOutletDamper = 4,
    vetThrottlingValve = 5,
    vetVariableSpeedDrive = 6
};

// Applications are numbered 1 fan, 2 pump, 3 cooling tower.
constexpr int ApplicationFan = 1;
constexpr int ApplicationPump = 2;
constexpr int ApplicationCoolingTower = 3;

constexpr int CurveColumnCount = 10; // columns 100 % ... 10 % flow
using TCurveColumns = std::array<double, CurveColumnCount>;

struct TEfficiencyTypeInfo {
    TVarg5EfficiencyType Type;
    int Curve;          // flow-control number of the project's efficiency table
    int FirstParameter; // first of the ten parameters (11 for the drive, which uses it for all ten)
    std::array<int, 3> Applications; // up to three applications, 0 where none
    const char *KeyBase;             // base of the stored value names ("DE" gives "DE100" ... "DE10")
    const char *SetupFieldPattern;   // setup dialog field names, with %d for the flow percent
};

// The efficiency types that fill project curves, in registration order (drive first).
const std::array<TEfficiencyTypeInfo, 6> &EfficiencyTypes();
const TEfficiencyTypeInfo *EfficiencyTypeInfo(TVarg5EfficiencyType type);

// Curve (flow-control number of the project's efficiency table) of any efficiency type: 7 for
// vetNone, 0 for a value outside the enumeration.
int EfficiencyTypeCurve(TVarg5EfficiencyType type);
// The built-in name of an efficiency type for an application 1..3 (the custom types give their
// default titles "Custom 1" and "Custom 2"; vetNone is "Bypass Valve" for a pump and "Bypass Damper"
// otherwise); empty for a value outside the enumeration.
QString DefaultEfficiencyTypeName(TVarg5EfficiencyType type, int application);
// The efficiency type behind the flow-control choice (Flow_Control, 0-based) of a system of an
// application 1..3: fan 0 inlet vane, 1 outlet damper, 2 and 3 custom, 4 none; pump 0 throttling
// valve, 2 and 3 custom, 4 none; cooling tower 4 none. False for any other combination.
bool FlowControlEfficiencyType(int application, int choice, TVarg5EfficiencyType &type);
// Curve of a flow-control choice: choice + 3.
inline int FlowControlCurve(int choice)
{
    return choice + 3;
}

// Built-in drive curve (curve 1) of an application 1..3; the fan curve for any other value.
const TCurveColumns &BuiltInDriveCurve(int application);

// Default duty cycle of an application 1..3 (fan for any other value): flows and time shares, points 1..10.
const std::array<int, FlowPercentCount> &DefaultDutyCycleFlow(int application);
const std::array<int, FlowPercentCount> &DefaultDutyCycleTime(int application);

// Motor voltages in volts; a system's Voltage is the position in this list.
const std::array<int, 6> &MotorVoltages();
// The voltage at a position, 0 when outside the list.
int MotorVoltageAt(int position);

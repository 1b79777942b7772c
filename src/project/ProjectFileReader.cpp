#include "ProjectFileReader.h"

#include "Cp1252.h"
#include "ParameterNumbers.h"
#include "ProjectFileFormat.h"
#include "XebEnergyFeatures.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace
{

constexpr int NoParameter = 0;
constexpr int CurveCount = 5;

// The features that must all be on for a value to be applied, as a mask of their numbers.
using TGates = quint64;
constexpr TGates Always = 0;
constexpr TGates gate(Feature feature)
{
    return TGates(1) << static_cast<int>(feature);
}
bool gatesOn(TGates gates)
{
    for (int feature = 0; feature < TXebFeatureSet::FeatureCount; ++feature)
        if (((gates >> feature) & 1) != 0 && IsFeatureOff(feature)) return false;
    return true;
}

// The five curves a project file carries, in the order of the curve parameters' P codes.
struct TCurveSection {
    TVarg5EfficiencyType Type;
    Feature Curve; // the curve's own switch; the stored curves' switch must be on as well
};
const TCurveSection kCurves[CurveCount] = {
    {vetOutletDamper, Feature::OutletDamper},       {vetInletVane, Feature::InletVane},
    {vetThrottlingValve, Feature::ThrottlingValve}, {vetCustom1, Feature::CustomEfficiencyCurves},
    {vetCustom2, Feature::CustomEfficiencyCurves},
};

// Old files give FLW values that are translated by pairs (old, new); no value changes today.
struct TFlowTypeTranslation {
    qint32 Old, New;
};
const TFlowTypeTranslation kFlowTypeTranslations[] = {{-1, -1}};
constexpr qint32 AcrossTheLine = 4;
// The running total of a DTC list, in percent of the operating time.
constexpr qint32 FlowTimeTotal = 100;

// Everything a read records, kept here until an applied read has ended well, and the item being
// read.
struct TReadState {
    explicit TReadState(TProjectState &state) : Buffer(&state.Project_Analysis)
    {
        bool ok = false;
        Buffer.Create(ok);
        state.ResetSystemToLoadDefaults(&Buffer);
        CurrencyMode = state.Currency_Mode;
        CustomCurrency = state.Custom_Currency;
        DimensionMode = state.Dimension_Mode;
        PowerInKw = state.Project_Analysis.Power_Kw_Selected();
    }

    TXebEnergySystem Buffer;
    CustomerInfo_Rec Customer;
    qint32 CurrencyMode = 1;
    QString CustomCurrency;
    quint8 DimensionMode = 0;
    bool PowerInKw = false;
    bool CurrencySeen = false;
    bool DimensionSeen = false;
    bool PowerSeen = false;
    TProjectSetupValues Setup;
    // A file without the life-cycle sections (any older one) takes their defaults.
    TLifeCycleSettings LifeCycle;
    std::array<std::optional<TCurveColumns>, CurveCount> Curves;
    bool Legacy = false;

    // P-line values gathered until their group is complete.
    std::array<double, FlowPercentCount> FlowTimeCodes{};
    std::array<TCurveColumns, CurveCount> CurveCodes{};

    // A motor efficiency also stands for the drive motor efficiency that was never given.
    void ApplyMotorEfficiency(float value)
    {
        Buffer.SetMtr_Eff(value);
        if (IsFeatureOn(Feature::DriveMotorEfficiency) && Buffer.Drive_MotorEfficiency() == 0)
            Buffer.SetDrive_MotorEfficiency(value);
    }
};

QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.sliced(first, last - first);
}

// Names are compared in upper case for the letters a to z only. The comparisons work on the line
// itself: an upper-case copy of every line would double the cost of a large file.
char16_t upperAscii(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
}
bool isName(QStringView text, QLatin1String name)
{
    if (text.size() != name.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (upperAscii(text[i]) != static_cast<unsigned char>(name.data()[i])) return false;
    return true;
}
bool startsWithName(QStringView text, QLatin1String name)
{
    return text.size() >= name.size() && isName(text.first(name.size()), name);
}
QString keyFormOf(QStringView text)
{
    QString key(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        key[i] = QChar(upperAscii(text[i]));
    return key;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isNumberCharacter(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Numbers of a file are in the invariant form; what is not one is refused, never read as 0.
bool readDecimal(QStringView text, double &value)
{
    return InvariantTextToFloat(text, value);
}
bool readInteger(QStringView text, qint32 &value)
{
    qint64 wide = 0;
    if (!InvariantTextToInt(text, wide) || wide < std::numeric_limits<qint32>::min() ||
        wide > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(wide);
    return true;
}

// A decimal as the single it is stored in; beyond the single's range it stops at the largest one.
float singleOf(double value)
{
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// A P-line value for a word field: rounded and held to the word's range.
quint16 wordOf(double value)
{
    if (!(value > 0)) return 0;
    if (value >= 65535) return 65535;
    return static_cast<quint16>(std::lround(value));
}

bool isChoice(QStringView text, char first, char last)
{
    return text.size() == 1 && text[0] >= QLatin1Char(first) && text[0] <= QLatin1Char(last);
}

// Ten items split at ","; false for any other number. Every ";" is dropped.
bool splitKeyList(QStringView value, std::array<QString, FlowPercentCount> &items)
{
    // Counted first: a line of a million commas must not become a million strings.
    if (value.count(QLatin1Char(',')) != FlowPercentCount - 1) return false;
    qsizetype start = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        qsizetype end = value.indexOf(QLatin1Char(','), start);
        if (end < 0) end = value.size();
        QString item = value.sliced(start, end - start).toString();
        item.remove(QLatin1Char(';'));
        items[k] = trimSpaces(item).toString();
        start = end + 1;
    }
    return true;
}

// Ten curve values: digits, "-", "." and "," only, nine non-empty items each closed by a comma, then
// the tenth, which may be empty and then reads 0. Each item must be a number, and not below 0
// unless `negatives` allows it.
bool parseCurveList(QStringView value, bool negatives, TCurveColumns &columns)
{
    qsizetype commas = 0;
    for (QChar c : value) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (!isNumberCharacter(c))
            return false;
    }
    if (commas != static_cast<qsizetype>(columns.size()) - 1) return false;
    qsizetype start = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        qsizetype end = value.indexOf(QLatin1Char(','), start);
        if (end < 0) end = value.size();
        if (end == start && k < columns.size() - 1) return false;
        columns[k] = 0;
        if (end > start && !readDecimal(value.sliced(start, end - start), columns[k])) return false;
        if (columns[k] < 0 && !negatives) return false;
        start = end + 1;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The keys of a system item, in the order the writer writes them. A key's value is read by its
// kind and checked against its parameter's range (or its own); a value that fails shows the key's
// title. An accepted value is applied, and counts for the item, only while all its gates are on.

struct TKeyValue {
    QString Text;                                    // text keys
    float Real = 0;                                  // decimal keys
    qint32 Integer = 0;                              // integer keys
    std::array<qint32, FlowPercentCount> Integers{}; // integer lists, flow points 1..10
    std::array<QString, FlowPercentCount> Texts;     // text lists
};

enum TKeyKind : quint8 {
    kkText,     // the rest of the trimmed line, case kept
    kkDecimal,  // a decimal not above the parameter's maximum
    kkInteger,  // an integer within the parameter's range, or Minimum..Maximum without one
    kkIntegers, // ten integers, each checked as kkInteger
    kkTexts     // ten texts
};

struct TKeyRule {
    char Name[4];
    TKeyKind Kind;
    const char *Title; // of the message of a value that fails
    int Parameter;
    qint32 Minimum, Maximum;
    TGates Gates;
    bool (*Accept)(const TKeyValue &value); // a further check, or none
    void (*Set)(TReadState &read, const TKeyValue &value);
};

bool applicationOn(const TKeyValue &value)
{
    static const Feature applications[] = {Feature::FanApplication, Feature::PumpApplication,
                                           Feature::CoolingTowerApplication};
    return IsFeatureOn(applications[value.Integer]);
}

bool flowTimeTotalWithin(const TKeyValue &value)
{
    qint32 total = 0;
    for (const qint32 share : value.Integers) {
        total += share;
        if (total > FlowTimeTotal) return false;
    }
    return true;
}

const TKeyRule kKeys[] = {
    {"APP", kkText, "", NoParameter, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetApplication_Description(v.Text); }},
    // The stored application codes count from 0.
    {"ATP", kkInteger, "Application Type", NoParameter, ApplicationFan - 1, ApplicationCoolingTower - 1,
     gate(Feature::ApplicationChoice), applicationOn,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetApplication_Type(v.Integer); }},
    {"ASC", kkInteger, "Auto Search Changed", NoParameter, 0, 1, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetAutoSearchChanged(v.Integer != 0); }},
    {"ASD", kkInteger, "Auto Search Drive", NoParameter, 0, 1, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetAutoSearchDrive(v.Integer != 0); }},
    {"BYR", kkInteger, "Bypass Required", NoParameter, 0, 1, gate(Feature::Bypass), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetBypass_Required(static_cast<quint16>(v.Integer)); }},
    {"CAT", kkText, "", NoParameter, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetCatalog_Number(v.Text); }},
    {"INC", kkDecimal, "Drive Installation Cost", Parameter::InstallationCost, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetInstallation_Cost(v.Real); }},
    {"DME", kkDecimal, "Drive: Motor Efficiency", Parameter::DriveMotorEfficiency, 0, 0,
     gate(Feature::DriveMotorEfficiency), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetDrive_MotorEfficiency(v.Real); }},
    {"SPR", kkDecimal, "Drive: Price", Parameter::DrivePrice, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetDrive_Sell_Price(v.Real); }},
    {"PRS", kkIntegers, "Is Peak", NoParameter, 0, 1, gate(Feature::AlternateRate), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         for (int i = 1; i <= FlowPercentCount; ++i)
             r.Buffer.SetFlow_IsPeak(i, v.Integers[static_cast<size_t>(i - 1)] != 0);
     }},
    {"MHR", kkDecimal, "Minimum Head", Parameter::MinimumHead, 0, 0, gate(Feature::MinimumHead), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetHead(v.Real); }},
    {"FTC", kkIntegers, "Flow Percent", Parameter::FirstFlowPercent, 0, 0, gate(Feature::FlowPercentEditable),
     nullptr,
     [](TReadState &r, const TKeyValue &v) {
         for (int i = 1; i <= FlowPercentCount; ++i)
             r.Buffer.SetFlow_Percent(i, static_cast<quint16>(v.Integers[static_cast<size_t>(i - 1)]));
     }},
    {"FPL", kkTexts, "Flow Percent Label", NoParameter, 0, 0, gate(Feature::FlowPercentLabels), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         for (int i = 1; i <= FlowPercentCount; ++i)
             r.Buffer.SetFlow_PercentLabel(i, v.Texts[static_cast<size_t>(i - 1)]);
     }},
    {"DTC", kkIntegers, "Flow Time", Parameter::FirstFlowTime, 0, 0, gate(Feature::FlowTimeEditable),
     flowTimeTotalWithin,
     [](TReadState &r, const TKeyValue &v) {
         for (int i = 1; i <= FlowPercentCount; ++i)
             r.Buffer.SetFlow_Time(i, static_cast<quint16>(v.Integers[static_cast<size_t>(i - 1)]));
     }},
    {"FLW", kkInteger, "Flow Type", NoParameter, 0, AcrossTheLine, gate(Feature::FlowControlChoice), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         qint32 flowType = v.Integer;
         if (r.Legacy && IsFeatureOn(Feature::FlowTypeTranslation))
             for (const TFlowTypeTranslation &t : kFlowTypeTranslations)
                 if (flowType == t.Old && t.New >= 0 && t.New <= AcrossTheLine) {
                     flowType = t.New;
                     break;
                 }
         r.Buffer.SetFlow_Control(flowType);
         if (flowType == AcrossTheLine) r.Buffer.SetFlow_IsAcrossTheLine(true);
     }},
    {"CHU", kkInteger, "kW/kVA", NoParameter, 0, 1, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetKw_Kva(v.Integer);
         r.Customer.Kw_Kva = v.Integer;
     }},
    {"MEF", kkDecimal, "Motor Efficiency", Parameter::MotorEfficiency, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) {
         // Old files hold the efficiency as a fraction.
         r.ApplyMotorEfficiency(r.Legacy ? singleOf(static_cast<double>(v.Real) * 100) : v.Real);
     }},
    {"MEL", kkDecimal, "Motor Efficiency Lost Per Rewind", Parameter::RewindEfficiencyLoss, 0, 0,
     gate(Feature::RewindEfficiencyLoss), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetMotor_EfficiencyLostPerRewind(v.Real); }},
    {"MFL", kkDecimal, "Motor: FLA", Parameter::MotorFullLoadCurrent, 0, 0, gate(Feature::MotorFullLoadCurrent),
     nullptr, [](TReadState &r, const TKeyValue &v) { r.Buffer.SetFla(v.Real); }},
    {"MNR", kkDecimal, "Number of Times Rewound", Parameter::RewindCount, 0, 0, gate(Feature::RewindCount),
     nullptr, [](TReadState &r, const TKeyValue &v) { r.Buffer.SetMotor_NumberOfTimesRewound(v.Real); }},
    {"MHP", kkDecimal, "Motor: Power", Parameter::MotorPower, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetMtr_Hp(v.Real); }},
    {"MPR", kkDecimal, "Motor Price", Parameter::MotorPrice, 0, 0, gate(Feature::MotorPrice), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetMotor_Price(v.Real); }},
    {"MRM", kkInteger, "Motor: RPM", Parameter::MotorSpeed, 0, 0, gate(Feature::MotorSpeed), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetMotor_Rpm(v.Integer); }},
    {"MVL", kkInteger, "Motor: Voltage", NoParameter, 0, 5, gate(Feature::MotorVoltage), nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetVoltage(v.Integer); }},
    {"NSY", kkInteger, "Number of Systems", NoParameter, 0, ProjectFile::MaxSystems, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetSystems(static_cast<quint16>(v.Integer)); }},
    {"DPW", kkInteger, "Days per Week", Parameter::DaysPerWeek, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetDays_PerWeek(static_cast<quint16>(v.Integer)); }},
    {"HPD", kkInteger, "Hours per Day", Parameter::HoursPerDay, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetHours_PerDay(static_cast<quint16>(v.Integer)); }},
    {"HPY", kkInteger, "Hours per Year", Parameter::HoursPerYear, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetHours_PerYear(static_cast<quint16>(v.Integer)); }},
    {"HSL", kkInteger, "Hours Selection", NoParameter, 0, 1, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetHoursSelect(static_cast<quint16>(v.Integer)); }},
    {"WPY", kkInteger, "Weeks per Year", Parameter::WeeksPerYear, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetWeeks_PerYear(static_cast<quint16>(v.Integer)); }},
    {"ART", kkDecimal, "Utility Alternate Rate", Parameter::AlternateRate, 0, 0, gate(Feature::AlternateRate),
     nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetAlternate_Rate(v.Real);
         r.Customer.Alternate_Rate = r.Buffer.Alternate_Rate();
     }},
    {"DCH", kkDecimal, "Demand Charge", Parameter::DemandCharge, 0, 0, gate(Feature::DemandCharge), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetDemand_Charge(v.Real);
         r.Customer.Demand_Charge = r.Buffer.Demand_Charge();
     }},
    {"DMR", kkDecimal, "Demand Charge Rebate", Parameter::DemandChargeRebate, 0, 0,
     gate(Feature::DemandChargeRebate), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetDemand_Rebate(v.Real);
         r.Customer.Demand_Rebate = r.Buffer.Demand_Rebate();
     }},
    {"URB", kkDecimal, "Incentive Rebate", Parameter::UtilityIncentive, 0, 0, gate(Feature::UtilityIncentive),
     nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Customer.Utility_Rebate = v.Real; }},
    {"URI", kkInteger, "Incentive Rebate Interval", NoParameter, 0, 1, gate(Feature::IncentiveIntervalChoice),
     nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Customer.Utility_IncentiveRebateInterval = static_cast<quint16>(v.Integer);
     }},
    {"UMR", kkDecimal, "Motor Power Rebate", Parameter::MotorPowerRebate, 0, 0, gate(Feature::MotorPowerRebate),
     nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetUtility_MotorPowerRebate(v.Real);
         r.Customer.Utility_MotorPowerRebate = r.Buffer.Utility_MotorPowerRebate();
     }},
    {"UMI", kkInteger, "Motor Power Rebate Interval", NoParameter, 0, 1,
     gate(Feature::MotorPowerRebateIntervalChoice), nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetUtility_MotorPowerRebateInterval(static_cast<quint16>(v.Integer));
         r.Customer.Utility_MotorPowerRebateInterval = static_cast<quint16>(v.Integer);
     }},
    {"URP", kkInteger, "Motor Power Rebate Per", NoParameter, 0, 1,
     gate(Feature::MotorPowerRebate) | gate(Feature::MotorPowerRebatePerPower) |
         gate(Feature::MotorPowerRebatePerSystem),
     nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetUtility_MotorPowerRebatePer(v.Integer);
         r.Customer.Utility_MotorPowerRebatePer = v.Integer;
     }},
    {"UNM", kkText, "", NoParameter, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetUtility_Name(v.Text);
         r.Customer.Utility_Name = v.Text;
     }},
    {"URT", kkDecimal, "Utility Rate", Parameter::UtilityRate, 0, 0, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) {
         r.Buffer.SetUtility_Rate(v.Real);
         r.Customer.Utility_Rate = r.Buffer.Utility_Rate();
     }},
    {"DSR", kkInteger, "Drive Series", NoParameter, 0, 3, Always, nullptr,
     [](TReadState &r, const TKeyValue &v) { r.Buffer.SetDriveSeries(static_cast<quint16>(v.Integer)); }},
};

const TKeyRule &keyRule(const char *name)
{
    for (const TKeyRule &rule : kKeys)
        if (std::strcmp(rule.Name, name) == 0) return rule;
    Q_UNREACHABLE();
}

// ---------------------------------------------------------------------------------------------
// The codes of the oldest files' "P" lines. Each row takes the codes First..Last; Set gets the
// code's offset from First. The values have no range check, but a word never takes a negative
// value and a number only where its parameter's range allows one.

enum TCodeKind : quint8 {
    ckWord,      // rounded and held to a word
    ckNumber,    // a decimal of the parameter
    ckSelection, // "0" or "1"; other values are dropped
    ckIgnored
};

struct TCodeRule {
    int First, Last;
    TCodeKind Kind;
    int Parameter; // a number's for First; the codes after it have the parameters after it
    void (*Set)(TReadState &read, int offset, double value);
};

constexpr int FirstCurveCode = 21;
constexpr int CurveCodes = 10;

const TCodeRule kCodes[] = {
    {1, 1, ckWord, NoParameter, [](TReadState &r, int, double v) { r.Buffer.SetHours_PerDay(wordOf(v)); }},
    {2, 2, ckWord, NoParameter, [](TReadState &r, int, double v) { r.Buffer.SetDays_PerWeek(wordOf(v)); }},
    {3, 3, ckWord, NoParameter, [](TReadState &r, int, double v) { r.Buffer.SetWeeks_PerYear(wordOf(v)); }},
    {4, 4, ckNumber, Parameter::UtilityRate,
     [](TReadState &r, int, double v) {
         r.Buffer.SetUtility_Rate(singleOf(v));
         r.Customer.Utility_Rate = r.Buffer.Utility_Rate();
     }},
    {5, 5, ckNumber, Parameter::MotorPower,
     [](TReadState &r, int, double v) { r.Buffer.SetMtr_Hp(singleOf(v)); }},
    // The motor efficiency in percent: no conversion, unlike MEF of a tagged file.
    {6, 6, ckNumber, Parameter::MotorEfficiency,
     [](TReadState &r, int, double v) { r.ApplyMotorEfficiency(singleOf(v)); }},
    {7, 7, ckNumber, Parameter::DriveEfficiency,
     [](TReadState &r, int, double v) { r.Setup.DriveEfficiency = v; }},
    {8, 8, ckNumber, Parameter::MotorPowerRebate,
     [](TReadState &r, int, double v) {
         if (IsFeatureOff(Feature::MotorPowerRebate)) return;
         r.Buffer.SetUtility_MotorPowerRebate(singleOf(v));
         r.Customer.Utility_MotorPowerRebate = r.Buffer.Utility_MotorPowerRebate();
     }},
    {9, 9, ckNumber, Parameter::DrivePrice,
     [](TReadState &r, int, double v) { r.Buffer.SetDrive_Sell_Price(singleOf(v)); }},
    // The duty cycle's times, applied together with the last.
    {10, 19, ckWord, NoParameter,
     [](TReadState &r, int offset, double v) {
         r.FlowTimeCodes[static_cast<size_t>(offset)] = v;
         if (offset == FlowPercentCount - 1 && IsFeatureOn(Feature::FlowTimeEditable))
             for (int i = 1; i <= FlowPercentCount; ++i)
                 r.Buffer.SetFlow_Time(i, wordOf(r.FlowTimeCodes[static_cast<size_t>(i - 1)]));
     }},
    {20, 20, ckNumber, Parameter::DriveEfficiency,
     [](TReadState &r, int, double v) { r.Setup.DriveEfficiency = v; }},
    // The five curves, ten points each, complete with their tenth.
    {FirstCurveCode, FirstCurveCode + CurveCount *CurveCodes - 1, ckNumber, Parameter::FirstOutletDamperPoint,
     [](TReadState &r, int offset, double v) {
         const size_t curve = static_cast<size_t>(offset / CurveCodes);
         const size_t point = static_cast<size_t>(offset % CurveCodes);
         r.CurveCodes[curve][point] = v;
         if (point == CurveCodes - 1) r.Curves[curve] = r.CurveCodes[curve];
     }},
    {71, 72, ckSelection, NoParameter,
     [](TReadState &r, int offset, double v) {
         (offset == 0 ? r.Setup.Custom1Selected : r.Setup.Custom2Selected) = v == 1;
     }},
    {73, 73, ckWord, NoParameter,
     [](TReadState &r, int, double v) {
         if (IsFeatureOff(Feature::MotorPowerRebateIntervalChoice)) return;
         r.Buffer.SetUtility_MotorPowerRebateInterval(wordOf(v));
         r.Customer.Utility_MotorPowerRebateInterval = wordOf(v);
     }},
    {74, 74, ckNumber, Parameter::Co2UserDefined,
     [](TReadState &r, int, double v) { r.Setup.CarbonFactors[0] = v; }},
    {75, 75, ckIgnored, NoParameter, nullptr},
    // Coal, natural gas, oil.
    {76, 78, ckNumber, Parameter::Co2Coal,
     [](TReadState &r, int offset, double v) { r.Setup.CarbonFactors[static_cast<size_t>(offset + 1)] = v; }},
};

// ---------------------------------------------------------------------------------------------
// The sections. A recognised header makes its section current; the lines up to the next one are
// its values, read by the section's handler from the row's title, parameter and setter.

class TProjectFileParser;

// A value line as read and trimmed of spaces; both are views of the file's text.
struct TLine {
    QStringView Raw;
    QStringView Trimmed;
};

struct TSectionValue {
    QString Text;
    qint32 Choice = 0;
    double Number = 0;
};

struct TSectionRule {
    const char *Name;
    bool (TProjectFileParser::*Value)(const TSectionRule &rule, const TLine &line);
    const char *Title; // of the message of a value that fails
    int Parameter;     // a number's: its minimum says whether it may be negative
    qint32 Last;       // a choice: "0" to this digit; a curve: its index
    double Maximum;    // a decimal: the largest accepted
    void (*Set)(TReadState &read, const TSectionValue &value);
    bool (TProjectFileParser::*Enter)(); // what entering the section does, or nothing
};

class TProjectFileParser
{
  public:
    TProjectFileParser(TProjectState &state, bool apply) : m_state(state), m_apply(apply), m_read(state) {}

    bool ReadLine(QStringView raw);
    bool Finish();
    bool Apply(TProjectSetupTarget *setup);

    static const TSectionRule Sections[];

  private:
    bool fail(const char *title);
    static int valueLinesOf(const TSectionRule &rule);

    bool startItem();
    bool endItem();
    bool startInfo();

    bool ignoredValue(const TSectionRule &, const TLine &) { return true; }
    bool textValue(const TSectionRule &rule, const TLine &line);
    bool currencyValue(const TSectionRule &rule, const TLine &line);
    bool powerValue(const TSectionRule &rule, const TLine &line);
    bool choiceValue(const TSectionRule &rule, const TLine &line);
    bool decimalValue(const TSectionRule &rule, const TLine &line);
    bool lifeCycleValue(const TSectionRule &rule, const TLine &line);
    bool curveValue(const TSectionRule &rule, const TLine &line);
    bool projectTypeValue(const TSectionRule &rule, const TLine &line);
    bool applicationValue(const TSectionRule &rule, const TLine &line);
    bool infoLine(const TSectionRule &rule, const TLine &line);
    bool fileInfoLine(const TSectionRule &rule, const TLine &line);
    bool dataEnergySaverLine(const TSectionRule &rule, const TLine &line);
    bool keyLine(const TSectionRule &rule, const TLine &line);

    bool readKey(const TKeyRule &rule, QStringView text);
    bool applyKey(const TKeyRule &rule, const TKeyValue &value);
    bool integerWithin(const TKeyRule &rule, QStringView text, qint32 &result) const;
    bool signAllowed(int parameter, double value) const;
    void stageBuffer(int item);

    TProjectState &m_state;
    const bool m_apply;
    TReadState m_read;
    qint64 m_lineNumber = 0;
    const TSectionRule *m_section = nullptr;
    bool m_inItem = false;
    int m_itemCount = 0;
    int m_itemValues = 0;
    int m_infoPosition = 0;
    int m_sectionValues = 0;   // the non-blank value lines of the current section so far
    bool m_anySection = false; // a file of ours has at least one recognised header
    std::vector<std::unique_ptr<TXebEnergySystem>> m_items;
};

using P = TProjectFileParser;
constexpr double NoMaximum = HUGE_VAL;
// Which life-cycle setting a section holds (its row's Last).
enum : qint32 {
    LifeCyclePeriod = 0,
    LifeCycleDiscount = 1,
    LifeCycleEscalation = 2,
    LifeCycleMaintenance = 3
};

const TSectionRule TProjectFileParser::Sections[] = {
    {"ADDRESS", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Address = v.Text; }, nullptr},
    {"APPLICATION", &P::applicationValue, "Application Type", NoParameter, 0, 0, nullptr, nullptr},
    {"CARBON FOOTPRINT MODE", &P::choiceValue, "Carbon Footprint Mode", NoParameter, 3, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFootprintMode = v.Choice; }, nullptr},
    {"CARBON FOOTPRINT TITLE", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFootprintTitle = v.Text; }, nullptr},
    {"CARBON FOOTPRINT WEIGHT", &P::ignoredValue, "", NoParameter, 0, 0, nullptr, nullptr},
    {"CFP01", &P::decimalValue, "CFP Ratio", Parameter::Co2Coal, 0, 3,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFactors[1] = v.Number; }, nullptr},
    {"CFP02", &P::decimalValue, "CFP Ratio", Parameter::Co2NaturalGas, 0, 3,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFactors[2] = v.Number; }, nullptr},
    {"CFP03", &P::decimalValue, "CFP Ratio", Parameter::Co2Oil, 0, 3,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFactors[3] = v.Number; }, nullptr},
    {"CFPC1", &P::decimalValue, "CFP Ratio", Parameter::Co2UserDefined, 0, 3,
     [](TReadState &r, const TSectionValue &v) { r.Setup.CarbonFactors[0] = v.Number; }, nullptr},
    {"CITY", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.City = v.Text; }, nullptr},
    {"COMPANY", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Company = v.Text; }, nullptr},
    {"CONTACT", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Contact = v.Text; }, nullptr},
    {"COUNTRY", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Country = v.Text; }, nullptr},
    {"CURRENCY MODE", &P::choiceValue, "Currency Mode", NoParameter, 3, 0,
     [](TReadState &r, const TSectionValue &v) {
         r.CurrencyMode = v.Choice;
         r.CurrencySeen = true;
     },
     nullptr},
    {"CUSTOM CURRENCY", &P::currencyValue, "Custom Currency", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.CustomCurrency = v.Text; }, nullptr},
    {"CUSTOM1 EFFICIENCY", &P::curveValue, "Custom 1 Efficiency", Parameter::FirstCustom1Point, 3, 0, nullptr,
     nullptr},
    {"CUSTOM1 EFFICIENCY SELECTED", &P::choiceValue, "Custom 1 Efficiency Selected", NoParameter, 1, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.Custom1Selected = v.Choice == 1; }, nullptr},
    {"CUSTOM1 TITLE", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.Custom1Title = v.Text; }, nullptr},
    {"CUSTOM2 EFFICIENCY", &P::curveValue, "Custom 2 Efficiency", Parameter::FirstCustom2Point, 4, 0, nullptr,
     nullptr},
    {"CUSTOM2 EFFICIENCY SELECTED", &P::choiceValue, "Custom 2 Efficiency Selected", NoParameter, 1, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.Custom2Selected = v.Choice == 1; }, nullptr},
    {"CUSTOM2 TITLE", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Setup.Custom2Title = v.Text; }, nullptr},
    {"DATA ENERGY SAVER", &P::dataEnergySaverLine, "Data Energy Saver", NoParameter, 0, 0, nullptr, nullptr},
    {"DIMENSION MODE", &P::choiceValue, "Dimension Mode", NoParameter, 1, 0,
     [](TReadState &r, const TSectionValue &v) {
         r.DimensionMode = static_cast<quint8>(v.Choice);
         r.DimensionSeen = true;
     },
     nullptr},
    {"DRIVE EFFICIENCY", &P::decimalValue, "Drive Efficiency", Parameter::DriveEfficiency, 0, NoMaximum,
     [](TReadState &r, const TSectionValue &v) { r.Setup.DriveEfficiency = v.Number; }, nullptr},
    {"EMAIL", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.E_Mail = v.Text; }, nullptr},
    {"FAXNUM", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Fax_Num = v.Text; }, nullptr},
    {"FILE INFO", &P::fileInfoLine, "File Information", NoParameter, 0, 0, nullptr, nullptr},
    {"INCENTIVE", &P::ignoredValue, "", NoParameter, 0, 0, nullptr, nullptr},
    // The life-cycle settings; each is checked against its range by lifeCycleValue.
    {"LIFE CYCLE DISCOUNT", &P::lifeCycleValue, "Discount Rate", NoParameter, LifeCycleDiscount, 0,
     [](TReadState &r, const TSectionValue &v) { r.LifeCycle.DiscountPercent = v.Number; }, nullptr},
    {"LIFE CYCLE ESCALATION", &P::lifeCycleValue, "Price Escalation", NoParameter, LifeCycleEscalation, 0,
     [](TReadState &r, const TSectionValue &v) { r.LifeCycle.EscalationPercent = v.Number; }, nullptr},
    {"LIFE CYCLE MAINTENANCE", &P::lifeCycleValue, "Maintenance Saving", NoParameter, LifeCycleMaintenance, 0,
     [](TReadState &r, const TSectionValue &v) { r.LifeCycle.MaintenanceSaving = v.Number; }, nullptr},
    {"LIFE CYCLE PERIOD", &P::lifeCycleValue, "Analysis Period", NoParameter, LifeCyclePeriod, 0,
     [](TReadState &r, const TSectionValue &v) { r.LifeCycle.Period = static_cast<int>(v.Number); }, nullptr},
    {"INFO", &P::infoLine, "", NoParameter, 0, 0, nullptr, &P::startInfo},
    {"INLET VANE EFFICIENCY", &P::curveValue, "Inlet Vane Efficiency", Parameter::FirstInletVanePoint, 1, 0,
     nullptr, nullptr},
    {"OUTLET DAMPER EFFICIENCY", &P::curveValue, "Outlet Damper Efficiency",
     Parameter::FirstOutletDamperPoint, 0, 0, nullptr, nullptr},
    {"POWER", &P::powerValue, "Power", NoParameter, 0, 0, nullptr, nullptr},
    {"PROJECT", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Project = v.Text; }, nullptr},
    {"PROJECT-TYPE", &P::projectTypeValue, "Project Type", NoParameter, 1, 0, nullptr, nullptr},
    {"STATE", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.State = v.Text; }, nullptr},
    {"SYSTEM ITEM END", &P::ignoredValue, "Item Information", NoParameter, 0, 0, nullptr, &P::endItem},
    {"SYSTEM ITEM START", &P::keyLine, "Item Information", NoParameter, 0, 0, nullptr, &P::startItem},
    {"TEL-AREA", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Tel_Area = v.Text; }, nullptr},
    {"TELNUM", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Tel_Num = v.Text; }, nullptr},
    {"THROTTLING VALVE EFFICIENCY", &P::curveValue, "Throttling Valve Efficiency",
     Parameter::FirstThrottlingValvePoint, 2, 0, nullptr, nullptr},
    {"TITLE", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Title = v.Text; }, nullptr},
    {"ZIP", &P::textValue, "", NoParameter, 0, 0,
     [](TReadState &r, const TSectionValue &v) { r.Customer.Zip = v.Text; }, nullptr},
};
constexpr qsizetype LongestSectionName = 27;

bool TProjectFileParser::fail(const char *title)
{
    m_state.Messages().ShowMessage(QLatin1String(title) + QStringLiteral(" Error: Line ") +
                                       QString::number(m_lineNumber) + QLatin1Char('.'),
                                   TMessageIcon::Error, TMessageButtons::Ok);
    return false;
}

bool TProjectFileParser::ReadLine(QStringView raw)
{
    ++m_lineNumber;
    const QStringView trimmed = trimSpaces(raw);
    if (trimmed.size() >= 3 && trimmed.size() <= LongestSectionName + 2 &&
        trimmed.front() == QLatin1Char('[') && trimmed.back() == QLatin1Char(']')) {
        const QStringView name = trimmed.sliced(1, trimmed.size() - 2);
        for (const TSectionRule &rule : Sections)
            if (isName(name, QLatin1String(rule.Name))) {
                m_section = &rule;
                m_anySection = true;
                m_sectionValues = 0;
                return !rule.Enter || (this->*rule.Enter)();
            }
    }
    if (!m_section) return true;
    // Blank lines count only as positions of [INFO].
    if (trimmed.isEmpty() && m_section->Value != &P::infoLine) return true;
    // A section of a value or two that goes on is no project file of any generation: damaged or
    // some other file behind a valid beginning. It is refused rather than read as defaults.
    const int valueLines = valueLinesOf(*m_section);
    if (valueLines >= 0 && ++m_sectionValues > valueLines) return fail(m_section->Title);
    return (this->*m_section->Value)(*m_section, TLine{raw, trimmed});
}

// The value lines a section holds in every generation; -1 for any number. [FILE INFO] holds the
// file type and the date, [SYSTEM ITEM END] only blank lines up to the next header; a choice, a
// number or a curve one line.
int TProjectFileParser::valueLinesOf(const TSectionRule &rule)
{
    if (rule.Value == &P::fileInfoLine) return 2;
    if (rule.Enter == &P::endItem) return 0;
    if (rule.Value == &P::choiceValue || rule.Value == &P::powerValue || rule.Value == &P::decimalValue ||
        rule.Value == &P::lifeCycleValue || rule.Value == &P::curveValue ||
        rule.Value == &P::projectTypeValue || rule.Value == &P::applicationValue)
        return 1;
    return -1;
}

bool TProjectFileParser::startItem()
{
    m_inItem = true;
    m_itemValues = 0;
    m_state.ResetSystemToLoadDefaults(&m_read.Buffer);
    return true;
}

bool TProjectFileParser::endItem()
{
    m_inItem = false;
    ++m_itemCount;
    if (m_itemCount > ProjectFile::MaxSystems) return false;
    if (m_itemValues > ProjectFile::MaxItemValues) return fail("Item Information");
    if (m_apply) stageBuffer(m_itemCount);
    return true;
}

bool TProjectFileParser::startInfo()
{
    m_infoPosition = 0;
    return true;
}

void TProjectFileParser::stageBuffer(int item)
{
    while (static_cast<int>(m_items.size()) < item) {
        auto system = std::make_unique<TXebEnergySystem>(&m_state.Project_Analysis);
        bool ok = false;
        system->Create(ok);
        m_items.push_back(std::move(system));
    }
    bool ok = false;
    m_items[static_cast<size_t>(item - 1)]->Clone(ok, &m_read.Buffer);
}

bool TProjectFileParser::textValue(const TSectionRule &rule, const TLine &line)
{
    rule.Set(m_read, TSectionValue{line.Raw.toString()});
    return true;
}

// A currency sign of a few characters, kept as written.
bool TProjectFileParser::currencyValue(const TSectionRule &rule, const TLine &line)
{
    if (line.Raw.size() > ProjectFile::MaxCustomCurrencyLength) return fail(rule.Title);
    return textValue(rule, line);
}

// "HP" or "KW"; anything else is dropped and the power counts as not given.
bool TProjectFileParser::powerValue(const TSectionRule &, const TLine &line)
{
    const bool kw = isName(line.Trimmed, QLatin1String("KW"));
    if (kw || isName(line.Trimmed, QLatin1String("HP"))) {
        m_read.PowerInKw = kw;
        m_read.PowerSeen = true;
    }
    return true;
}

// A single digit from "0" to the row's last; other values are dropped.
bool TProjectFileParser::choiceValue(const TSectionRule &rule, const TLine &line)
{
    if (isChoice(line.Trimmed, '0', static_cast<char>('0' + rule.Last)))
        rule.Set(m_read, TSectionValue{QString(), line.Trimmed[0].unicode() - '0'});
    return true;
}

bool TProjectFileParser::decimalValue(const TSectionRule &rule, const TLine &line)
{
    TSectionValue value;
    if (!readDecimal(line.Trimmed, value.Number) || !signAllowed(rule.Parameter, value.Number) ||
        value.Number > rule.Maximum)
        return fail(rule.Title);
    rule.Set(m_read, value);
    return true;
}

// A life-cycle setting (the row's Last names which): a plain decimal within the setting's range,
// the period a whole number of years.
bool TProjectFileParser::lifeCycleValue(const TSectionRule &rule, const TLine &line)
{
    TSectionValue value;
    if (!readDecimal(line.Trimmed, value.Number)) return fail(rule.Title);
    bool valid = false;
    switch (rule.Last) {
    case LifeCyclePeriod:
        valid = TLifeCycleSettings::PeriodValid(value.Number);
        break;
    case LifeCycleDiscount:
        valid = TLifeCycleSettings::DiscountValid(value.Number);
        break;
    case LifeCycleEscalation:
        valid = TLifeCycleSettings::EscalationValid(value.Number);
        break;
    default:
        valid = TLifeCycleSettings::MaintenanceValid(value.Number);
        break;
    }
    if (!valid) return fail(rule.Title);
    rule.Set(m_read, value);
    return true;
}

bool TProjectFileParser::curveValue(const TSectionRule &rule, const TLine &line)
{
    TCurveColumns columns{};
    if (!parseCurveList(line.Trimmed, signAllowed(rule.Parameter, -1), columns)) return fail(rule.Title);
    m_read.Curves[static_cast<size_t>(rule.Last)] = columns;
    return true;
}

// A digit first, and 0 or 1; 1, several systems, only while multi-system projects are on.
bool TProjectFileParser::projectTypeValue(const TSectionRule &rule, const TLine &line)
{
    qint32 type = 0;
    if (!isAsciiDigit(line.Trimmed[0]) || !readInteger(line.Trimmed, type) || type < 0 || type > rule.Last ||
        (type == 1 && IsFeatureOff(Feature::MultiSystemProjects)))
        return fail(rule.Title);
    m_read.Customer.Project_Type = type;
    return true;
}

// The application by its name, applied as an ATP value.
bool TProjectFileParser::applicationValue(const TSectionRule &rule, const TLine &line)
{
    static const char *const names[] = {"FAN", "PUMP", "COOLING TOWER"};
    for (qint32 k = 0; k < 3; ++k)
        if (isName(line.Trimmed, QLatin1String(names[k]))) {
            TKeyValue value;
            value.Integer = k;
            return applyKey(keyRule("ATP"), value);
        }
    return fail(rule.Title);
}

bool TProjectFileParser::infoLine(const TSectionRule &, const TLine &line)
{
    if (++m_infoPosition > ProjectFile::InfoLineCount) return true;
    // The oldest files name their fields by position.
    static void (*const positions[ProjectFile::InfoLineCount])(TReadState &, const QString &) = {
        [](TReadState &r, const QString &v) { r.Customer.Contact = v; },
        [](TReadState &r, const QString &v) { r.Customer.Title = v; },
        [](TReadState &r, const QString &v) { r.Customer.Company = v; },
        [](TReadState &r, const QString &v) { r.Customer.Address = v; },
        [](TReadState &r, const QString &v) { r.Customer.Zip = v; },
        [](TReadState &r, const QString &v) { r.Customer.Country = v; },
        [](TReadState &r, const QString &v) { r.Customer.Tel_Num = v; },
        [](TReadState &r, const QString &v) { r.Customer.Fax_Num = v; },
        [](TReadState &r, const QString &v) { r.Customer.E_Mail = v; },
        [](TReadState &r, const QString &v) { r.Customer.Project = v; },
        [](TReadState &r, const QString &v) { r.Setup.Custom1Title = v; },
        [](TReadState &r, const QString &v) { r.Setup.Custom2Title = v; },
    };
    positions[m_infoPosition - 1](m_read, line.Raw.left(ProjectFile::InfoLineLength).toString());
    return true;
}

bool TProjectFileParser::fileInfoLine(const TSectionRule &, const TLine &line)
{
    // The first two non-empty parts between the colons.
    const QStringView text = line.Trimmed;
    QStringView parts[2];
    int found = 0;
    qsizetype start = 0;
    while (found < 2 && start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(':'), start);
        if (end < 0) end = text.size();
        const QStringView part = trimSpaces(text.sliced(start, end - start));
        if (!part.isEmpty()) parts[found++] = part;
        start = end + 1;
    }
    if (found == 2 && isName(parts[0], QLatin1String("FILE TYPE")) &&
        startsWithName(parts[1], QLatin1String(ProjectFile::LegacyTagPrefix)))
        m_read.Legacy = true;
    return true;
}

bool TProjectFileParser::keyLine(const TSectionRule &rule, const TLine &line)
{
    const QStringView text = line.Trimmed;
    // A line that is no key line at all is damage, not a key of a later version.
    if (text.size() < 4 || text[3] != QLatin1Char('=')) return fail(rule.Title);
    char16_t name[3] = {upperAscii(text[0]), upperAscii(text[1]), upperAscii(text[2])};
    const auto is = [&name](const char *key) {
        return name[0] == key[0] && name[1] == key[1] && name[2] == key[2];
    };
    if (m_read.Legacy) {
        // The old generation swapped the incentive and the motor power rebate keys.
        static const char *const exchanges[][2] = {
            {"URB", "UMR"}, {"UMR", "URB"}, {"URI", "UMI"}, {"UMI", "URI"}};
        for (const auto &exchange : exchanges) {
            if (is(exchange[0])) {
                std::copy(exchange[1], exchange[1] + 3, name);
                break;
            }
        }
    }
    for (const TKeyRule &rule : kKeys)
        if (is(rule.Name)) return readKey(rule, text.sliced(4));
    return true;
}

bool TProjectFileParser::integerWithin(const TKeyRule &rule, QStringView text, qint32 &result) const
{
    if (!readInteger(text, result)) return false;
    if (rule.Parameter == NoParameter) return result >= rule.Minimum && result <= rule.Maximum;
    const auto &range = m_state.Prm[static_cast<size_t>(rule.Parameter)].Range_Step;
    return result >= static_cast<double>(range[0]) && result <= static_cast<double>(range[1]);
}

// Below 0 only where the parameter's range goes below 0.
bool TProjectFileParser::signAllowed(int parameter, double value) const
{
    return !(value < 0) ||
           (parameter != NoParameter && m_state.Prm[static_cast<size_t>(parameter)].Range_Step[0] < 0);
}

bool TProjectFileParser::readKey(const TKeyRule &rule, QStringView text)
{
    TKeyValue value;
    if (rule.Kind == kkText) {
        value.Text = text.toString();
        return applyKey(rule, value);
    }
    if (rule.Kind == kkIntegers || rule.Kind == kkTexts) {
        // An empty list fails like any list that is not ten values long.
        std::array<QString, FlowPercentCount> items;
        if (!splitKeyList(text, items)) return fail(rule.Title);
        // Old files list the flow points from 10 % up.
        if (m_read.Legacy) std::reverse(items.begin(), items.end());
        if (rule.Kind == kkTexts)
            // Labels come back in the key form of their line, as they always did.
            for (size_t k = 0; k < items.size(); ++k)
                value.Texts[k] = keyFormOf(items[k]);
        else
            for (size_t k = 0; k < items.size(); ++k)
                // An empty item, which no writer writes, still reads 0 as it always did.
                if (!integerWithin(rule, items[k].isEmpty() ? QStringView(u"0") : QStringView(items[k]),
                                   value.Integers[k]))
                    return fail(rule.Title);
    } else if (text.isEmpty()) {
        return true; // an empty number keeps the load default
    } else if (rule.Kind == kkDecimal) {
        double real = 0;
        if (!readDecimal(text, real) || !signAllowed(rule.Parameter, real)) return fail(rule.Title);
        value.Real = singleOf(real);
        if (value.Real > m_state.Prm[static_cast<size_t>(rule.Parameter)].Range_Step[1])
            return fail(rule.Title);
    } else if (!integerWithin(rule, text, value.Integer)) {
        return fail(rule.Title);
    }
    return applyKey(rule, value);
}

// A checked value: its further check, then, while its gates are on, into the item.
bool TProjectFileParser::applyKey(const TKeyRule &rule, const TKeyValue &value)
{
    if (rule.Accept && !rule.Accept(value)) return fail(rule.Title);
    if (!gatesOn(rule.Gates)) return true;
    rule.Set(m_read, value);
    ++m_itemValues;
    return true;
}

// "P", a three-digit code, "=A1-", two digits, "=", then the value up to the first ";". The value
// must be a number a single can hold; the code's row says where it goes.
bool TProjectFileParser::dataEnergySaverLine(const TSectionRule &rule, const TLine &line)
{
    const QStringView form = line.Trimmed;
    const auto digits = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i)
            if (!isAsciiDigit(form[i])) return false;
        return true;
    };
    if (form.size() < 13 || upperAscii(form[0]) != u'P' || !digits(1, 3) ||
        !isName(form.sliced(4, 4), QLatin1String("=A1-")) || !digits(8, 2) || form[10] != QLatin1Char('='))
        return fail(rule.Title);
    qsizetype end = form.indexOf(QLatin1Char(';'), 11);
    if (end < 0) end = form.size();
    const QStringView text = form.sliced(11, end - 11);
    if (text.isEmpty()) return fail(rule.Title);
    for (QChar ch : text)
        if (!isNumberCharacter(ch)) return fail(rule.Title);
    double value = 0;
    if (!readDecimal(text, value) || std::fabs(value) > FLT_MAX) return fail(rule.Title);
    const int code = form.sliced(1, 3).toInt();
    for (const TCodeRule &row : kCodes) {
        if (code < row.First || code > row.Last) continue;
        switch (row.Kind) {
        case ckWord:
            if (value < 0) return fail(rule.Title);
            break;
        case ckNumber:
            if (!signAllowed(row.Parameter + (code - row.First), value)) return fail(rule.Title);
            break;
        case ckSelection:
            // Selections other than "0" and "1" are dropped.
            if (text != QLatin1String("0") && text != QLatin1String("1")) return true;
            break;
        case ckIgnored:
            return true;
        }
        row.Set(m_read, code - row.First, value);
        return true;
    }
    return fail(rule.Title);
}

bool TProjectFileParser::Finish()
{
    if (m_inItem) {
        m_state.Messages().ShowMessage(QStringLiteral("Error: Item not closed."), TMessageIcon::Confirmation,
                                       TMessageButtons::Ok);
        return false;
    }
    TReadState &r = m_read;
    if (r.CurrencySeen && r.DimensionSeen && r.PowerSeen) return true;
    if (r.CurrencySeen && r.PowerSeen) {
        // A single-system file: whatever the buffer holds is the one system.
        m_itemCount = 1;
        if (m_apply) {
            r.Customer.Project_Type = 0;
            r.DimensionMode = 0;
            stageBuffer(1);
        }
        return true;
    }
    if (!r.CurrencySeen && !r.DimensionSeen && !r.PowerSeen) {
        // Even the oldest projects carry [INFO] or [DATA ENERGY SAVER]; text without a single
        // recognised header is some other file, not an empty project.
        if (!m_anySection) return false;
        r.CurrencyMode = 1;
        r.DimensionMode = 0;
        r.PowerInKw = false;
        return true;
    }
    return false;
}

bool TProjectFileParser::Apply(TProjectSetupTarget *setup)
{
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    for (int item = 1; item <= m_itemCount; ++item) {
        bool ok = false;
        if (TXebEnergySystem *slot = project.GetItems(item))
            slot->Clone(ok, m_items[static_cast<size_t>(item - 1)].get());
    }
    TReadState &r = m_read;
    bool ok = false;
    m_state.Load_System.Clone(ok, &r.Buffer);
    m_state.Customer_Info = r.Customer;
    m_state.Currency_Mode = r.CurrencyMode;
    m_state.Custom_Currency = r.CustomCurrency;
    m_state.Dimension_Mode = r.DimensionMode;
    project.SetPower_Kw_Selected(r.PowerInKw);
    m_state.LifeCycle_Settings = r.LifeCycle;

    TProjectSetupValues values = r.Setup;
    if (IsFeatureOn(Feature::StoredCurvesAndFactors))
        for (size_t k = 0; k < CurveCount; ++k)
            if (r.Curves[k] && IsFeatureOn(kCurves[k].Curve))
                values.Curves.emplace_back(kCurves[k].Type, *r.Curves[k]);
    if (!(IsFeatureOn(Feature::SingleDriveEfficiencyPanel) && IsFeatureOn(Feature::StoredCurvesAndFactors)))
        values.DriveEfficiency.reset();
    values.PowerInKw = r.PowerInKw;
    values.DimensionMode = r.DimensionMode;
    values.CurrencyMode = r.CurrencyMode;
    values.CustomCurrency = r.CustomCurrency;
    values.LifeCycle = r.LifeCycle;
    if (setup) setup->ApplyProjectSetup(values);

    m_state.SetSystem_Count(m_itemCount);
    if (m_itemCount == 0) {
        project.ResetTotals();
        return true;
    }
    project.InitializeAll(ok);
    if (!ok) m_state.SetSystem_Count(0);
    return ok;
}

} // namespace

int ReadProjectFileBytes(const QString &fileName, QByteArray &data)
{
    data.clear();
    // Only a regular file: a FIFO or a device could block or never end.
    const QFileInfo info(fileName);
    if (!info.isFile()) return QFileDevice::OpenError;
    if (info.size() > ProjectFile::MaxFileSize) return QFileDevice::ResourceError;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::OpenError;
    data = file.read(ProjectFile::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        return file.error();
    }
    if (data.size() > ProjectFile::MaxFileSize) {
        data.clear();
        return QFileDevice::ResourceError;
    }
    return 0;
}

namespace
{

// Bytes decoded at a time: whole lines, about this many, or one longer line.
constexpr qsizetype DecodeBlock = 1024 * 1024;

// Reads a project line by line over views of its text, which is decoded a block of lines at a time:
// no line is copied unless a text field keeps it, so a hostile file costs little more than its
// bytes and its longest line.
bool readProjectBytes(QByteArrayView bytes, int mode, TProjectState &state, TProjectSetupTarget *setup)
{
    TProjectFileParser parser(state, mode == pfmApply);
    const qsizetype size = bytes.size();
    qsizetype position = 0;
    QString text;
    while (position < size) {
        qsizetype blockEnd = std::min(size, position + DecodeBlock);
        if (blockEnd < size) {
            const qsizetype lastLineEnd = bytes.sliced(position, blockEnd - position).lastIndexOf('\n');
            const qsizetype nextLineEnd =
                lastLineEnd < 0 ? bytes.indexOf('\n', blockEnd) : position + lastLineEnd;
            blockEnd = nextLineEnd < 0 ? size : nextLineEnd + 1;
        }
        text = DecodeCp1252(bytes.sliced(position, blockEnd - position));
        position = blockEnd;

        const QStringView block(text);
        qsizetype start = 0;
        while (start < block.size()) {
            qsizetype end = block.indexOf(QLatin1Char('\n'), start);
            if (end < 0) end = block.size();
            qsizetype lineEnd = end;
            if (lineEnd > start && block[lineEnd - 1] == QLatin1Char('\r')) --lineEnd;
            if (!parser.ReadLine(block.sliced(start, lineEnd - start))) return false;
            start = end + 1;
        }
    }
    if (!parser.Finish()) return false;
    return mode != pfmApply || parser.Apply(setup);
}

} // namespace

bool ReadProjectData(const QByteArray &data, int mode, TProjectState &state, TProjectSetupTarget *setup)
{
    if (state.ReportFileError(data.size() > ProjectFile::MaxFileSize ? QFileDevice::ResourceError : 0))
        return false;
    return readProjectBytes(data, mode, state, setup);
}

bool ReadProjectFile(const QString &fileName, int mode, TProjectState &state, TProjectSetupTarget *setup)
{
    QByteArray data;
    if (state.ReportFileError(ReadProjectFileBytes(fileName, data))) return false;
    return readProjectBytes(data, mode, state, setup);
}

bool OpenProjectFileHeadless(const QString &fileName, TProjectState &state, TProjectSetupTarget &setup)
{
    QByteArray data;
    if (state.ReportFileError(ReadProjectFileBytes(fileName, data))) return false;
    if (!readProjectBytes(data, pfmCheck, state, &setup)) return false;
    state.Project_Owns_Settings = true;
    if (!readProjectBytes(data, pfmApply, state, &setup)) return false;
    state.Project_Changed = false;
    state.Project_FileName = fileName;
    state.Project_Active = true;
    state.Skip_Intro = true;
    state.Project_Type = state.Customer_Info.Project_Type;
    state.SetSystem_Count(
        std::min(state.System_Count(), state.Project_Type == 1 ? ProjectFile::MaxSystems : 1));
    return true;
}

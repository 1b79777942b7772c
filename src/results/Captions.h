// The captions of the window's labels, buttons and lists that the result texts, the charts and the
// report borrow. Each is written once here; the window sets its labels from this table.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TProjectState;

enum class TCaption {
    // System editor and project overview.
    HoursPerDay,  // lblStp3_EditSyst_HorsPerDay
    HoursPerYear, // lblStp3_EditSyst_HorsPerYear
    Hours,
    Days,
    Weeks,
    DutyCycle,   // lblStp3_EditSyst_DutyCycl
    FlowControl, // FlowControlLabel
    PercentUnit, // the editor's unit label of the drive motor efficiency
    FanSystem,
    PumpSystem,
    CoolingTowerSystem,
    Bypass,
    NotAvailable,
    NoName,
    RateNormal,
    RateOffPeak,
    // Customer and utility steps.
    Yearly,  // Incentive02
    OneTime, // Incentive01
    PerSystem,
    // Step 4.
    PresentSystem,
    DriveSystem,
    Drive,
    WeightUnitsPrefix,
    Metric,
    English,
    CumulativePayback,
    NonCumulativePayback,
    PaybackNever,
    PaybackOverFiveYears,
    PaybackImmediately,
    Years,
    Co2BasisFormat,
    EnergyUsage,
    CarbonFootprint,
    OperatingHours,
    EnergySaved,
    Co2Savings,
    DemandSavings,
    PredictedSavings,
    YearlyEnergySavings,
    AllSystems,
    PaybackEstimation,
    SimplePayback,
    ProjectCostRebates,
    TotalEquipmentCost,
    TotalInstallationCost,
    TotalUtilityRebates,
    TotalDemandSavings,
    TypeLabel,
    SystemIdentification,
    // Charts.
    FlowAxis,
    YearsAxis,
    TimeAxis,
    SavingsSeries,
    SavingsLineSeries,
    ValueNone,
    Co2EmissionsTab,
    EnergySavingsTab,
    EnergyUsageTab,
    PaybackTab,
    PowerRequiredTab,
    DutyCycleDataTab,
    LifeCycleTab,
    LifeCycleSeries,
    // Program setup dialog.
    PowerHp,    // Hp
    PowerKw,    // Kw
    WeightLbs,  // WeightLabel, English
    WeightKg,   // WeightLabel, metric
    WeightTons, // WeightLabelTons
    PressureFtWg,
    PressureKpa,
    Coal,        // Cfp01
    NaturalGas,  // Cfp02
    Oil,         // Cfp03
    UserDefined, // Cfp04
    TonsUs,
    TonsMetric,
};

// The text of a caption.
const QString &CaptionText(TCaption caption);

// Power unit word of the setup dialog: "HP", or "kW" for a kilowatt project.
QString PowerUnitCaption(bool powerInKw);
// "lbs" or "kg".
QString WeightUnitCaption(bool metric);
// "ft wg" or "kPa".
QString PressureUnitCaption(bool metric);
// Interval word of a rebate: 0 "Yearly", 1 "One-time", any other value empty.
QString IntervalWord(int interval);
// Source of the electricity in the CO2 sentence by the carbon-footprint selection: 1 natural gas,
// 2 oil, 3 the user's description (or "User Defined" when it is empty), anything else coal.
QString Co2SourceCaption(int selection, const QString &userDescription);
// "Fan System", "Pump System", "Cooling Tower System" by application type 0..2; "N/A" otherwise.
QString SystemTypeCaption(int applicationType);

// One entry of a list control: its text and the code the data stores for it.
struct TTaggedItem {
    QString Text;
    int Tag = 0;
};

// The flow-control list of an application type (0 fan, 1 pump) as the window builds it: the
// entries whose feature is on, the custom curves (with the project's titles) only while feature 7
// is on. Empty for a cooling tower, which has no list.
std::vector<TTaggedItem> FlowControlListItems(int applicationType, const TProjectState &state);
// Name of a custom curve: its title, or "Custom 1" / "Custom 2" when the title is blank.
QString CustomCurveCaption(int which, const TProjectState &state);

// The editor's drive series list ("RQ800", "RQ200", "RQ400", "RQ600") and how its item index
// maps to the code the system stores: 0 -> 2, 1 -> 3, 3 -> 1, anything else -> 0, and back.
QStringList DriveSeriesItems();
int DriveSeriesCodeOfItem(int itemIndex);
int DriveSeriesItemOfCode(int code);

// The "X-axis Max:" selectors of the payback charts: "1 Year", "2 Years" ... "5 Years".
QStringList YearSelectorItems();

// The flow-control name of a system: the list entry tagged with its flow type (empty when the
// list has none); "Bypass" for a cooling tower or an invalid index.
QString SystemFlowControlCaption(int systemIndex, const TProjectState &state);

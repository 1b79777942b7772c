/*
 * Maps each TCaption to its English text and builds small caption helpers on top of that map.
 * captionTable holds the pairs, and CaptionText turns them once into a vector indexed by the
 * enumerator's value and hands out references to it. Every other function here gets its text
 * through CaptionText. The unit, interval, source and system-type helpers pick a caption from a
 * flag or an integer code. FlowControlListItems rebuilds the flow-control list from feature
 * switches and project titles, so that SystemFlowControlCaption can look a system's stored code up
 * in it.
 */
#include "Captions.h"

#include "DefaultCurves.h"
#include "ProjectState.h"
#include "XebEnergyFeatures.h"

#include <array>
#include <utility>

namespace
{

// The table is a function-local static, so it is built on the first call and not at static
// initialisation. It is returned by reference, so CaptionText reads it without a copy. Position in
// the table does not matter, since the enumerator places each text.
const std::vector<std::pair<TCaption, const char *>> &captionTable()
{
    static const std::vector<std::pair<TCaption, const char *>> table = {
        {TCaption::HoursPerDay, "Hours per Day:"},
        {TCaption::HoursPerYear, "Hours per Year:"},
        {TCaption::Hours, "Hours"},
        {TCaption::Days, "Days"},
        {TCaption::Weeks, "Weeks"},
        {TCaption::DutyCycle, "Duty Cycle"},
        {TCaption::FlowControl, "Flow Control:"},
        {TCaption::PercentUnit, "%"},
        {TCaption::FanSystem, "Fan System"},
        {TCaption::PumpSystem, "Pump System"},
        {TCaption::CoolingTowerSystem, "Cooling Tower System"},
        {TCaption::Bypass, "Bypass"},
        {TCaption::NotAvailable, "N/A"},
        {TCaption::NoName, "<No Name>: "},
        {TCaption::RateNormal, "Normal"},
        {TCaption::RateOffPeak, "Off-Peak/Alternate"},
        {TCaption::Yearly, "Yearly"},
        {TCaption::OneTime, "One-time"},
        {TCaption::PerSystem, "system"},
        {TCaption::PresentSystem, "Present System"},
        {TCaption::DriveSystem, "Drive System"},
        {TCaption::Drive, "Drive"},
        {TCaption::WeightUnitsPrefix, "Weight Units: "},
        {TCaption::Metric, "Metric"},
        {TCaption::English, "English"},
        {TCaption::CumulativePayback, "Cumulative (Zero-crossing indicates break-even point)"},
        {TCaption::NonCumulativePayback,
         "Non-Cumulative (Break-even point is total cost divided by the savings per year)"},
        {TCaption::PaybackNever, "Never"},
        {TCaption::PaybackOverFiveYears, "> 5 Years"},
        {TCaption::PaybackImmediately, "Immediately"},
        {TCaption::Years, "Years"},
        {TCaption::Co2BasisFormat, "Carbon Dioxide (CO2) savings estimation based on electricity produced "
                                   "from %1 at %2 %3 of CO2 per kWh"},
        {TCaption::EnergyUsage, "Energy Usage"},
        {TCaption::CarbonFootprint, "Carbon Footprint"},
        {TCaption::OperatingHours, "Operating Hours:"},
        {TCaption::EnergySaved, "Energy Saved:"},
        {TCaption::Co2Savings, "CO2 Savings:"},
        {TCaption::DemandSavings, "Demand Savings:"},
        {TCaption::PredictedSavings, "Predicted Savings"},
        {TCaption::YearlyEnergySavings, "Yearly Energy Savings:"},
        {TCaption::AllSystems, "All Systems"},
        {TCaption::PaybackEstimation, "Payback Estimation"},
        {TCaption::SimplePayback, "Simple System Payback/ROI:"},
        {TCaption::ProjectCostRebates, "Project Cost/Rebates"},
        {TCaption::TotalEquipmentCost, "Total Equipment Cost:"},
        {TCaption::TotalInstallationCost, "Total Installation Cost:"},
        {TCaption::TotalUtilityRebates, "Total Utility Rebates:"},
        {TCaption::TotalDemandSavings, "Total Demand Savings:"},
        {TCaption::TypeLabel, "Type:"},
        {TCaption::SystemIdentification, "System Identification:"},
        {TCaption::FlowAxis, "Flow (%)"},
        {TCaption::YearsAxis, "Years"},
        {TCaption::TimeAxis, "Time (%)"},
        {TCaption::SavingsSeries, "Savings "},
        {TCaption::SavingsLineSeries, "Savings"},
        {TCaption::ValueNone, "None"},
        {TCaption::Co2EmissionsTab, "CO2 Emissions"},
        {TCaption::EnergySavingsTab, "Energy Savings"},
        {TCaption::EnergyUsageTab, "Energy Usage"},
        {TCaption::PaybackTab, "Payback"},
        {TCaption::PowerRequiredTab, "Power Required"},
        {TCaption::DutyCycleDataTab, "Duty Cycle Data"},
        {TCaption::LifeCycleTab, "Life Cycle"},
        {TCaption::LifeCycleSeries, "Cumulative Discounted Cash Flow"},
        {TCaption::PowerHp, "HP"},
        {TCaption::PowerKw, "kW"},
        {TCaption::WeightLbs, "lbs"},
        {TCaption::WeightKg, "kg"},
        {TCaption::WeightTons, "Ton(s)"},
        {TCaption::PressureFtWg, "ft wg"},
        {TCaption::PressureKpa, "kPa"},
        {TCaption::Coal, "Coal"},
        {TCaption::NaturalGas, "Natural Gas"},
        {TCaption::Oil, "Oil"},
        {TCaption::UserDefined, "User Defined"},
        {TCaption::TonsUs, "US"},
        {TCaption::TonsMetric, "Metric"},
    };
    return table;
}

} // namespace

const QString &CaptionText(TCaption caption)
{
    // Built once, indexed by the enumerator.
    static const std::vector<QString> texts = [] {
        // Sized by TonsMetric, the last enumerator, plus one, so every enumerator has a slot. An
        // enumerator without a table entry keeps an empty string. An enumerator added after
        // TonsMetric would fall outside this size unless this bound changes too.
        std::vector<QString> t(static_cast<size_t>(TCaption::TonsMetric) + 1);
        // A duplicate id in the table overwrites the earlier text, so the later entry wins.
        for (const auto &[id, text] : captionTable())
            t[static_cast<size_t>(id)] = QString::fromUtf8(text);
        return t;
    }();
    // Out-of-range values, such as a value cast from an int, get this empty string instead of an
    // out-of-bounds read. Returning a reference is valid because both statics live for the whole
    // program.
    static const QString empty;
    const auto index = static_cast<size_t>(caption);
    return index < texts.size() ? texts[index] : empty;
}

QString PowerUnitCaption(bool powerInKw)
{
    return CaptionText(powerInKw ? TCaption::PowerKw : TCaption::PowerHp);
}

QString WeightUnitCaption(bool metric)
{
    return CaptionText(metric ? TCaption::WeightKg : TCaption::WeightLbs);
}

QString PressureUnitCaption(bool metric)
{
    return CaptionText(metric ? TCaption::PressureKpa : TCaption::PressureFtWg);
}

// Any interval other than 0 or 1, negative ones included, yields an empty string rather than a
// caption.
QString IntervalWord(int interval)
{
    switch (interval) {
    case 0:
        return CaptionText(TCaption::Yearly);
    case 1:
        return CaptionText(TCaption::OneTime);
    default:
        return QString();
    }
}

QString Co2SourceCaption(int selection, const QString &userDescription)
{
    // Selection 0, negative values and anything above 3 all fall to the default, so any unknown
    // code gives coal.
    switch (selection) {
    case 1:
        return CaptionText(TCaption::NaturalGas);
    case 2:
        return CaptionText(TCaption::Oil);
    case 3:
        // Only an empty description falls back. A description made of blanks is returned as it is.
        return userDescription.isEmpty() ? CaptionText(TCaption::UserDefined) : userDescription;
    default:
        return CaptionText(TCaption::Coal);
    }
}

QString SystemTypeCaption(int applicationType)
{
    switch (applicationType) {
    case 0:
        return CaptionText(TCaption::FanSystem);
    case 1:
        return CaptionText(TCaption::PumpSystem);
    case 2:
        return CaptionText(TCaption::CoolingTowerSystem);
    default:
        return CaptionText(TCaption::NotAvailable);
    }
}

QString CustomCurveCaption(int which, const TProjectState &state)
{
    // Any which other than 1 selects the second custom curve's title.
    const QString title = which == 1 ? state.Custom1_Title : state.Custom2_Title;
    // The blank test trims, but a non-blank title is returned untrimmed, with its surrounding
    // spaces.
    if (!title.trimmed().isEmpty()) return title;
    // The fallback name is looked up under ApplicationFan whatever the system's application type
    // is.
    return DefaultEfficiencyTypeName(which == 1 ? vetCustom1 : vetCustom2, ApplicationFan);
}

std::vector<TTaggedItem> FlowControlListItems(int applicationType, const TProjectState &state)
{
    std::vector<TTaggedItem> items;
    // Tags are the codes a system stores for its flow control, so their values must stay as they
    // are, whatever the list positions: 4 for none, 0 for inlet vane or throttling valve, 1 for
    // outlet damper, 2 and 3 for the custom curves. A fan with neither feature on gets only the
    // none entry, plus the two custom entries when that feature is on.
    if (applicationType == 0) {
        items.push_back({DefaultEfficiencyTypeName(vetNone, ApplicationFan), 4});
        if (IsFeatureOn(Feature::InletVane))
            items.push_back({DefaultEfficiencyTypeName(vetInletVane, ApplicationFan), 0});
        if (IsFeatureOn(Feature::OutletDamper))
            items.push_back({DefaultEfficiencyTypeName(vetOutletDamper, ApplicationFan), 1});
    } else if (applicationType == 1) {
        items.push_back({DefaultEfficiencyTypeName(vetNone, ApplicationPump), 4});
        items.push_back({DefaultEfficiencyTypeName(vetThrottlingValve, ApplicationPump), 0});
    } else {
        // Any type other than 0 or 1 returns here, before the custom curves. A cooling tower or an
        // unknown type therefore gets an empty list.
        return items;
    }
    // The window appends the custom curves after its lists are built, so they come last.
    if (IsFeatureOn(Feature::CustomEfficiencyCurves)) {
        items.push_back({CustomCurveCaption(1, state), 2});
        items.push_back({CustomCurveCaption(2, state), 3});
    }
    return items;
}

QString SystemFlowControlCaption(int systemIndex, const TProjectState &state)
{
    const TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    // Checked first so that GetItems is only called with an index the project accepts.
    if (!project.IsValidSystemIndex(systemIndex)) return CaptionText(TCaption::Bypass);
    const TXebEnergySystemAnalysis *system = project.GetItems(systemIndex);
    // A cooling tower (type 2) has no flow-control list, so it reports Bypass just as an invalid
    // or null system does.
    if (!system || system->Application_Type() == 2) return CaptionText(TCaption::Bypass);
    // The list is rebuilt on each call from the current feature switches, and the first entry with
    // a matching tag wins. A system whose stored code belongs to a switched-off entry finds no
    // match and gets the empty string below. So does a type other than 0 or 1, whose list is
    // empty.
    for (const TTaggedItem &item : FlowControlListItems(system->Application_Type(), state))
        if (item.Tag == system->Flow_Control()) return item.Text;
    return QString();
}

QStringList DriveSeriesItems()
{
    return {QStringLiteral("RQ800"), QStringLiteral("RQ200"), QStringLiteral("RQ400"),
            QStringLiteral("RQ600")};
}

// Item 0 maps to code 2, item 1 to 3 and item 3 to 1. Item 2 and any out-of-range index map to 0.
int DriveSeriesCodeOfItem(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 3:
        return 1;
    default:
        return 0;
    }
}

// Checked case by case: code 2 gives item 0, 3 gives 1, 1 gives 3 and 0 gives 2, the reverse of
// each pair. Codes outside 0 to 3 give item 0.
int DriveSeriesItemOfCode(int code)
{
    // The exchange of list positions and stored codes is its own inverse.
    return DriveSeriesCodeOfItem(code);
}

QStringList YearSelectorItems()
{
    // The list has five entries, with index k standing for k + 1 years. SetPaybackYears relies on
    // this count and this order.
    QStringList items{QStringLiteral("1 Year")};
    for (int years = 2; years <= 5; ++years)
        items << QStringLiteral("%1 Years").arg(years);
    return items;
}

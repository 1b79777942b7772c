/*
 * Fills the result fields, flow-point texts, life-cycle results and charts for one system and for
 * the whole project, under one flow control. UpdateEnergyResults checks the system and
 * flow-control indices and initializes the project analysis with the settings. It then writes
 * every field into m_results through setField and money, computes both life-cycle analyses, and
 * finally calls UpdateEnergyCharts, passing on its return value. UpdateEnergyCharts can also run
 * on its own, but its life-cycle series read the analyses stored by the last UpdateEnergyResults
 * call. The CO2 basis text is cached in m_co2Basis between calls.
 */
#include "TEnergyEstimation.h"

#include "Captions.h"
#include "ChartFill.h"
#include "DefaultCurves.h"
#include "LifeCycleTexts.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "ResultTexts.h"
#include "XebEnergyFeatures.h"

#include <cmath>

namespace RF = ResultField;

namespace
{

QString paybackModeCaption(bool cumulative)
{
    return CaptionText(cumulative ? TCaption::CumulativePayback : TCaption::NonCumulativePayback);
}

// Equal texts; one string shared by both is equal without reading it.
bool sameText(const QString &a, const QString &b)
{
    // Comparing sizes first rejects most unequal texts cheaply. When both strings share one
    // buffer, the pointer test answers without reading characters; otherwise the full comparison
    // runs.
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

QString SystemNameText(const TXebEnergySystem &system, int systemIndex)
{
    const QString description = system.Application_Description();
    if (!description.isEmpty()) return description;
    // The fallback pads the index to at least three digits: system 7 becomes the NoName caption
    // followed by 007, and system 1234 keeps all four digits.
    return CaptionText(TCaption::NoName) + QString::asprintf("%.3d", systemIndex);
}

TEnergyEstimation::TEnergyEstimation(TProjectState &state, const TResultInputs &inputs)
    : m_state(state), m_inputs(inputs)
{
}

const QString &TEnergyEstimation::co2BasisText(const QString &source, const QString &factor,
                                               const QString &weightUnit)
{
    TCo2Basis &basis = m_co2Basis;
    // The formatted text is rebuilt only when one of its three inputs changed or nothing has been
    // built yet (a null Text); otherwise the cached text is returned. The returned reference
    // points into m_co2Basis and stays valid until a later call rebuilds it.
    if (basis.Text.isNull() || !sameText(basis.Source, source) || basis.Factor != factor ||
        basis.WeightUnit != weightUnit)
        basis = {source, factor, weightUnit,
                 CaptionText(TCaption::Co2BasisFormat).arg(source, factor, weightUnit)};
    return basis.Text;
}

void TEnergyEstimation::money(int number, double value, bool isRate)
{
    // isRate is handed on to MoneyText, which receives the project's currency symbol with every
    // amount.
    setField(number, MoneyText(m_state.Currency_Symbol, value, isRate));
}

void TEnergyEstimation::UpdateApplicationTotals(int applicationType)
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    int count = 0;
    double power = 0;
    // Systems are numbered from 1 up to the state's system count. An index without a system item
    // is skipped, as is any system of another application type.
    for (int i = 1; i <= m_state.System_Count(); ++i) {
        const TXebEnergySystemAnalysis *system = project.GetItems(i);
        if (!system || system->Application_Type() != applicationType) continue;
        ++count;
        power += system->Motor_Power();
    }
    // A whole total is shown without decimals, otherwise with the motor-power parameter's
    // decimals: 15.0 gives "15", while 7.5 keeps the configured decimals.
    const int decimals = power == std::floor(power) ? 0 : m_state.Decimals(Parameter::MotorPower);
    setField(ResultField::ApplTypeAggr_NumbOfSyst, IntToText(count));
    setField(ResultField::ApplTypeAggr_TotlPowr, FloatToText(power, 0, decimals) + QLatin1Char(' ') +
                                                     PowerUnitCaption(project.Power_Kw_Selected()));
}

void TEnergyEstimation::PaybackText(int Number, double Years)
{
    const TPaybackWords words = PaybackWords(Years);
    // PaybackWords supplies both the text and its colour, and the two are written into the field
    // together.
    m_results.Fields.SetResultField(Number, words.Text, words.Colour);
}

bool TEnergyEstimation::UpdateEnergyResults(const TXebEnergyProjectAnalysisSettings &Settings,
                                            int FlowControlIndex)
{
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const int index = Settings.SystemIndex;
    // Accepts flow-control indices 2 to 6 only, a narrower range than UpdateEnergyCharts checks.
    // It returns false with no field written when this index or the system index is out of range.
    if (!project.IsValidSystemIndex(index) || FlowControlIndex < 2 || FlowControlIndex > 6) return false;
    bool ok = false;
    // Initialize reports through ok, and on failure nothing is written. The system reference is
    // taken only after a successful Initialize, and dereferencing GetItems relies on the index
    // check above.
    project.Initialize(ok, Settings);
    if (!ok) return false;
    TXebEnergySystemAnalysis &system = *project.GetItems(index);
    const int fc = FlowControlIndex;

    if (Debug_Calculation) {
        system.DebugLog();
        project.DebugLog();
    }

    m_results.UtilityRebateRowVisible =
        IsFeatureOn(Feature::MotorPowerRebate) && system.Utility_MotorPowerRebateInterval() == 0;

    // Dimension mode 1 means metric here; the weight, pressure and CO2 units and the ton threshold
    // all follow it.
    const bool metric = m_state.Dimension_Mode == 1;
    const QString currency = m_state.Currency_Symbol;
    const QString weightUnit = WeightUnitCaption(metric);
    const QString powerUnit = PowerUnitCaption(project.Power_Kw_Selected());

    // CO2 basis and identification.
    setField(RF::Co2LabelMain,
             co2BasisText(
                 Co2SourceCaption(project.Carbon_Foot_Print_Selection(), m_inputs.CarbonFactorDescription()),
                 FloatToText(system.Co2WeightPerPower(), 0, 3, LocaleFormat), weightUnit));
    setField(RF::WeightLabelMain, CaptionText(TCaption::WeightUnitsPrefix) +
                                      CaptionText(metric ? TCaption::Metric : TCaption::English));
    setField(RF::SystemIdLabel, SystemNameText(system, index));
    setField(RF::SystemType, SystemTypeCaption(system.Application_Type()));
    const QString flowControlName = SystemFlowControlCaption(index, m_state);
    setField(RF::FlowType, flowControlName);
    // The flow-control label is blanked whenever the flow-control name is empty, so the label
    // never shows without a name.
    setField(RF::FlowControlLabel2,
             flowControlName.isEmpty() ? QString() : CaptionText(TCaption::FlowControl));
    // L3s selects between the cumulative and non-cumulative payback captions; chartCaptions uses
    // the same test, so the chart title matches.
    setField(RF::CmLabel, paybackModeCaption(project.L3s()));

    // The first payback field shows the system's payback time for the chosen flow control, and the
    // second shows the project's.
    PaybackText(RF::PaybackLabel02, system.GetFlowControl_PaybackTime(fc));
    PaybackText(RF::PaybackLabel023, project.GetFlowControl_PaybackTime(fc));

    // System data.
    setField(RF::MinimumHead, SystemDataText(QString(), system.Head(), PressureUnitCaption(metric)));
    setField(RF::MotorPower, SystemDataText(QString(), system.Motor_Power(), powerUnit));
    setField(RF::MotorVoltage,
             SystemDataText(QString(), MotorVoltageAt(system.Voltage()), QStringLiteral("V")));
    setField(RF::MotorFla, SystemDataText(QString(), system.Fla(), QStringLiteral("A")));
    setField(RF::MotorEfficiency, SystemDataText(QString(), system.Mtr_Eff(), QStringLiteral("%")));
    setField(RF::MotorEfficiencyLostPerRewind,
             SystemDataText(QString(), system.Motor_EfficiencyLostPerRewind(), QStringLiteral("%")));
    setField(RF::MotorNumberOfTimesRewound,
             SystemDataText(QString(), system.Motor_NumberOfTimesRewound(), QString()));
    setField(RF::MotorRpm, SystemDataText(QString(), system.Motor_Rpm(), QString()));
    setField(RF::DriveMotorEfficiency,
             SystemDataText(QString(), system.Drive_MotorEfficiency(), CaptionText(TCaption::PercentUnit)));
    setField(RF::NumberOfSystems, SystemDataText(QString(), system.Systems(), QString()));
    const QString catalogNumber = system.Catalog_Number();
    setField(RF::CatalogNumber,
             catalogNumber.isEmpty() ? CaptionText(TCaption::NotAvailable) : catalogNumber);
    setField(RF::UtilityIncentiveRebate,
             SystemDataText(currency, project.Utility_Rebate(),
                            IntervalWord(project.Utility_IncentiveRebateInterval())));
    const int rebatePer = system.Utility_MotorPowerRebatePer();
    // Rebate basis 0 reads per power unit, 1 reads per system, and any other value leaves the unit
    // empty. For example, 0 with kW gives "per kW; " followed by the interval word.
    const QString perUnit = rebatePer == 0   ? powerUnit
                            : rebatePer == 1 ? CaptionText(TCaption::PerSystem)
                                             : QString();
    setField(RF::UtilityMotorPowerRebate,
             SystemDataText(currency, system.Utility_MotorPowerRebate(),
                            QStringLiteral("per ") + perUnit + QStringLiteral("; ") +
                                IntervalWord(system.Utility_MotorPowerRebateInterval())));

    // Flow points.
    for (int point = 1; point <= FlowPercentCount; ++point) {
        // FlowPoints is indexed by the 1-based point number, so it needs FlowPercentCount + 1
        // slots, and slot 0 is left as it was.
        TFlowPointTexts &texts = m_results.FlowPoints[static_cast<size_t>(point)];
        texts.RateType =
            CaptionText(system.GetFlow_IsPeak(point) ? TCaption::RateOffPeak : TCaption::RateNormal);
        texts.FlowPercent = WholeNumberText(system.GetFlow_Percent(point));
        texts.PercentLabel = system.GetFlow_PercentLabel(point);
        texts.FlowTime = WholeNumberText(system.GetFlow_Time(point));
    }

    // Hours.
    const bool perYear = system.HoursSelect() == 1;
    // HoursSelect 1 shows hours per year and any other value shows hours per day; the caption and
    // the value switch together.
    setField(RF::HoursPerDayOrYearCaption,
             CaptionText(perYear ? TCaption::HoursPerYear : TCaption::HoursPerDay));
    setField(RF::HoursPerDayOrYear,
             SystemDataText(QString(), perYear ? system.Hours_PerYear() : system.Hours_PerDay(),
                            CaptionText(TCaption::Hours)));
    setField(RF::DaysPerWeek, SystemDataText(QString(), system.Days_PerWeek(), CaptionText(TCaption::Days)));
    setField(RF::WeeksPerYear,
             SystemDataText(QString(), system.Weeks_PerYear(), CaptionText(TCaption::Weeks)));
    setField(RF::Opr_Hours, HoursText(system.OperatingTimePerYear()));
    setField(RF::Tot_Opr_Hours, HoursText(system.OperatingTimePerYearTotal()));

    // Energy: one unit per group, decided on the present system.
    const bool autoUnit = m_state.Auto_Power_Unit;
    // The unit is chosen once, from the present system's yearly energy, and shared by all six
    // system fields. Present, drive and saved values and their totals are therefore always in the
    // same unit and can be compared directly. The project group chooses its own unit from the
    // project total.
    const TUnitChoice energy = EnergyUnitChoice(system.GetFlowControl_OperatingPowerPerYear(fc), autoUnit);
    auto energyField = [&](int number, double value, const TUnitChoice &unit) {
        setField(number, EnergyText(value / unit.Divisor, unit.Unit));
    };
    energyField(RF::Present_Kw, system.GetFlowControl_OperatingPowerPerYear(fc), energy);
    energyField(RF::Tot_Present_Kw, system.GetFlowControl_OperatingPowerPerYearTotal(fc), energy);
    energyField(RF::Kw_System, system.GetFlowControl_OperatingPowerPerYear(FlowControlDrive), energy);
    energyField(RF::Tot_Kw_System, system.GetFlowControl_OperatingPowerPerYearTotal(FlowControlDrive),
                energy);
    energyField(RF::Kw_Saved, system.GetFlowControl_SavedOperatingPowerPerYear(fc), energy);
    energyField(RF::Tot_Kw_Saved, system.GetFlowControl_SavedOperatingPowerPerYearTotal(fc), energy);
    const TUnitChoice projectEnergy =
        EnergyUnitChoice(project.GetFlowControl_OperatingPowerPerYearTotal(fc), autoUnit);
    energyField(RF::Tot_Present_Kw3, project.GetFlowControl_OperatingPowerPerYearTotal(fc), projectEnergy);
    energyField(RF::Tot_Kw_System3, project.GetFlowControl_OperatingPowerPerYearTotal(FlowControlDrive),
                projectEnergy);
    energyField(RF::Tot_Kw_Saved3, project.GetFlowControl_SavedOperatingPowerPerYearTotal(fc), projectEnergy);

    // CO2.
    const TUnitChoice co2 = Co2UnitChoice(system.GetFlowControl_Co2WeightPerYear(fc), metric);
    // CO2 fields follow the same pattern. The system group takes its unit from the present yearly
    // CO2 weight in the chosen measuring system, and the project group takes its unit from the
    // project total.
    auto co2Field = [&](int number, double value, const TUnitChoice &unit) {
        setField(number, Co2Text(value / unit.Divisor, unit.Unit));
    };
    co2Field(RF::Present_Co2, system.GetFlowControl_Co2WeightPerYear(fc), co2);
    co2Field(RF::Tot_Present_Co2, system.GetFlowControl_Co2WeightPerYearTotal(fc), co2);
    co2Field(RF::Co2_System, system.GetFlowControl_Co2WeightPerYear(FlowControlDrive), co2);
    co2Field(RF::Tot_Co2_System, system.GetFlowControl_Co2WeightPerYearTotal(FlowControlDrive), co2);
    co2Field(RF::Co2_Saved, system.GetFlowControl_SavedCo2WeightPerYear(fc), co2);
    co2Field(RF::Tot_Co2_Saved, system.GetFlowControl_SavedCo2WeightPerYearTotal(fc), co2);
    const TUnitChoice projectCo2 = Co2UnitChoice(project.GetFlowControl_Co2WeightPerYearTotal(fc), metric);
    co2Field(RF::Tot_Present_Co23, project.GetFlowControl_Co2WeightPerYearTotal(fc), projectCo2);
    co2Field(RF::Tot_Co2_System3, project.GetFlowControl_Co2WeightPerYearTotal(FlowControlDrive), projectCo2);
    co2Field(RF::Tot_Co2_Saved3, project.GetFlowControl_SavedCo2WeightPerYearTotal(fc), projectCo2);

    // Money of the system.
    money(RF::DriveInstallationCost, system.Installation_Cost());
    money(RF::DrivePrice, system.Drive_Sell_Price());
    money(RF::MotorPrice, system.Motor_Price());
    // The true rate flag is passed for the utility rate, the alternate rate and the demand charge
    // and rebate only.
    money(RF::UtilityAlternateRate, system.Alternate_Rate(), true);
    money(RF::UtilityDemandCharge, system.Demand_Charge(), true);
    money(RF::UtilityDemandChargeRebate, system.Demand_Rebate(), true);
    money(RF::UtilityRate, system.Utility_Rate(), true);
    money(RF::Energy_Saved, system.GetFlowControl_SavedOperatingCostPerYear(fc));
    money(RF::Tot_Energy_Saved, system.GetFlowControl_SavedOperatingCostPerYearTotal(fc));
    money(RF::Tot_Single, system.GetFlowControl_SavedCostPerYear(fc));
    money(RF::Tot_Multi, system.GetFlowControl_SavedCostPerYearTotal(fc));
    money(RF::Demand_Saved, system.GetFlowControl_SavedUtilityDemandChargePerYear(fc));
    money(RF::Tot_Demand_Saved, system.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc));

    // Payback analysis: Year 1..5 are the entries PaybackYearFirst..PaybackYearLast.
    auto paybackRow = [&](std::array<int, PaybackYearLast - PaybackYearFirst + 1> years, int total,
                          double (TXebEnergySystemAnalysis::*get)(int, int)) {
        // Each field of the array stands for one year: offset 0 reads PaybackYearFirst and offset
        // 2 reads PaybackYearFirst + 2. The total field reads PaybackYearTotal. All of them go
        // through the member function passed in.
        for (size_t year = 0; year < years.size(); ++year)
            money(years[year], (system.*get)(fc, PaybackYearFirst + static_cast<int>(year)));
        money(total, (system.*get)(fc, PaybackYearTotal));
    };
    paybackRow({RF::Net_Cash_Flow_Year1, RF::Net_Cash_Flow_Year2, RF::Net_Cash_Flow_Year3,
                RF::Net_Cash_Flow_Year4, RF::Net_Cash_Flow_Year5},
               RF::Net_Cash_Flow_Total_5Year, &TXebEnergySystemAnalysis::GetPaybackPerYear_PaybackTotal);
    paybackRow({RF::Tot_Energy_Saved_Year1, RF::Tot_Energy_Saved_Year2, RF::Tot_Energy_Saved_Year3,
                RF::Tot_Energy_Saved_Year4, RF::Tot_Energy_Saved_Year5},
               RF::Tot_Energy_Saved_After_5Years,
               &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedOperatingCostTotal);
    paybackRow({RF::SavdUtilDmndChrg_Yer1, RF::SavdUtilDmndChrg_Yer2, RF::SavdUtilDmndChrg_Yer3,
                RF::SavdUtilDmndChrg_Yer4, RF::SavdUtilDmndChrg_Yer5},
               RF::SavdUtilDmndChrg_Totl,
               &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedUtilityDemandChargeTotal);
    paybackRow({RF::Tot_Util_Rebate, RF::Tot_Util_Rebate_Year2, RF::Tot_Util_Rebate_Year3,
                RF::Tot_Util_Rebate_Year4, RF::Tot_Util_Rebate_Year5},
               RF::Tot_Util_Rebate_5Years, &TXebEnergySystemAnalysis::GetPaybackPerYear_UtilityRebateTotal);
    // Installation cost, equipment cost and expenses are written for year one (PaybackYearFirst)
    // and for the five-year total (PaybackYearTotal) only.
    money(RF::Tot_Install_Cost, system.GetPaybackPerYear_InstallationCostTotal(fc, PaybackYearFirst));
    money(RF::Tot_Install_Cost_5Years, system.GetPaybackPerYear_InstallationCostTotal(fc, PaybackYearTotal));
    money(RF::Tot_Equipment_Cost, system.GetPaybackPerYear_EquipmentCostTotal(fc, PaybackYearFirst));
    money(RF::Tot_Equipment_Cost_5Years, system.GetPaybackPerYear_EquipmentCostTotal(fc, PaybackYearTotal));
    money(RF::Expenses_Year1, system.GetPaybackPerYear_Expenses(fc, PaybackYearFirst));
    money(RF::ExpensesTotal_5YearSum, system.GetPaybackPerYear_ExpensesTotal(fc, PaybackYearTotal));
    money(RF::ExpensesTotal_Year1, system.GetPaybackPerYear_ExpensesTotal(fc, PaybackYearFirst));

    // Money of the project.
    money(RF::Tot_Equipment_Cost3, project.GetPaybackPerYear_EquipmentCostTotal(fc, PaybackYearTotal));
    // Project fields mix year-one values (PaybackYearFirst) and five-year values
    // (PaybackYearTotal) as each field number requires; the two demand-charge fields use one of
    // each.
    money(RF::Tot_Install_Cost3, project.GetPaybackPerYear_InstallationCostTotal(fc, PaybackYearTotal));
    money(RF::ExpensesTotal_5YearSum_Proj, project.GetPaybackPerYear_ExpensesTotal(fc, PaybackYearTotal));
    money(RF::Tot_Util_Rebate3, project.GetPaybackPerYear_UtilityRebateTotal(fc, PaybackYearTotal));
    money(RF::Tot_Energy_Saved3, project.GetPaybackPerYear_SavedOperatingCostTotal(fc, PaybackYearFirst));
    money(RF::ProjSavdUtilDmndChrgTotl,
          project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, PaybackYearTotal));
    money(RF::Tot_Demand_Saved3,
          project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, PaybackYearFirst));
    money(RF::Tot_Multi3, project.GetFlowControl_SavedCostPerYearTotal(fc));

    // Life-cycle economics of the system and of the project, on the basis of their payback tables.
    const TLifeCycleSettings &lifeCycle = m_state.LifeCycle_Settings;
    // The ton threshold is passed as the weight per ton, so life-cycle CO2 figures use the same
    // ton that the CO2 chart divides by.
    const double weightPerTon = Co2TonThreshold(metric);
    // Both analyses are kept in m_results because UpdateEnergyCharts draws their cumulative
    // discounted cash flow. Computing them before the charts keeps the life-cycle charts current.
    m_results.SystemLifeCycle = LifeCycleAnalysis(system.LifeCycleBasis(fc), lifeCycle, weightPerTon);
    m_results.ProjectLifeCycle = LifeCycleAnalysis(project.LifeCycleBasis(fc), lifeCycle, weightPerTon);
    SetLifeCycleFields(m_results.Fields, RF::LifeCycle_NetPresentValue, m_results.SystemLifeCycle, currency,
                       metric);
    SetLifeCycleFields(m_results.Fields, RF::LifeCycle_NetPresentValue3, m_results.ProjectLifeCycle, currency,
                       metric);
    setField(RF::LifeCycle_Settings, LifeCycleSettingsText(lifeCycle, currency));

    // Recorded before the charts are drawn, so a false return from the charts still leaves the
    // fields written and this index set.
    m_results.SystemIndex = index;
    return UpdateEnergyCharts(Settings, FlowControlIndex);
}

// The system item is dereferenced without a check, so the index must already be valid, as
// UpdateEnergyCharts ensures before calling.
TChartCaptions TEnergyEstimation::chartCaptions(int systemIndex) const
{
    // The same sources as the identification fields, so titles and fields always agree.
    const TXebEnergySystemAnalysis &system = *m_state.Project_Analysis.GetItems(systemIndex);
    const QString flowControl = SystemFlowControlCaption(systemIndex, m_state);
    TChartCaptions captions;
    captions.SystemName = SystemNameText(system, systemIndex);
    // The present-system name is the flow-control caption when there is one, else the system type,
    // in both cases with a trailing space.
    captions.PresentName =
        (flowControl.isEmpty() ? SystemTypeCaption(system.Application_Type()) : flowControl) +
        QLatin1Char(' ');
    captions.ProjectName = m_inputs.ProjectName();
    captions.PaybackMode = paybackModeCaption(m_state.Project_Analysis.L3s());
    captions.LifeCycleMode = LifeCycleSettingsText(m_state.LifeCycle_Settings, m_state.Currency_Symbol);
    return captions;
}

bool TEnergyEstimation::UpdateEnergyCharts(const TXebEnergyProjectAnalysisSettings &Settings,
                                           int FlowControlIndex)
{
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    // Flow-control indices 1 to FlowControlCount are accepted here; the system index check also
    // guards chartCaptions below.
    if (!project.IsValidSystemIndex(Settings.SystemIndex) || FlowControlIndex < 1 ||
        FlowControlIndex > FlowControlCount)
        return false;
    TXebEnergySystemAnalysis &system = *project.GetItems(Settings.SystemIndex);
    const int fc = FlowControlIndex;
    TChartSet &charts = m_results.Charts;
    FillChartCaptions(charts, chartCaptions(Settings.SystemIndex));

    const bool metric = m_state.Dimension_Mode == 1;
    const bool autoUnit = m_state.Auto_Power_Unit;
    const QString currency = m_state.Currency_Symbol;

    // Flow percents and times are read once and shared by every series and by the above test
    // below.
    TFlowPercentArray_Single flows{};
    TFlowPercentArray_Single times{};
    system.Flow_Percent_AsArray(flows);
    system.Flow_Time_AsArray(times);
    // above asks AnyActivePointAbove whether any point, judged together with the shared percents
    // and times, exceeds the limit; the answer decides each chart's unit.
    auto above = [&](const TFlowPercentArray_Single &values, double limit) {
        return AnyActivePointAbove(values, limit, flows, times);
    };
    // setUnit must run before the series are filled, because twoSeries and the energy-savings
    // series divide by chart.Divisor.
    auto setUnit = [](TChartData &chart, const QString &unit, double divisor, const QString &axisFormat) {
        chart.Unit = unit;
        chart.Divisor = divisor;
        chart.LeftAxis.Title = axisFormat.arg(unit);
    };
    auto twoSeries = [&](TChartData &chart, const TFlowPercentArray_Single &present,
                         const TFlowPercentArray_Single &drive) {
        // Series 0 is the present flow control and series 1 the drive, both scaled by the same
        // divisor.
        FillFlowPointSeries(chart, 0, flows, chart.Divisor, present, times);
        FillFlowPointSeries(chart, 1, flows, chart.Divisor, drive, times);
    };

    // CO2 emissions.
    {
        TFlowPercentArray_Single present{}, drive{};
        system.FlowPercent_Co2WeightPerYearTotal_AsArray(fc, present);
        system.FlowPercent_Co2WeightPerYearTotal_AsArray(FlowControlDrive, drive);
        TChartData &chart = charts[chartCo2];
        const double threshold = Co2TonThreshold(metric);
        // Switches to tons when any point of either series is above the threshold, which then also
        // serves as the divisor, so both series stay in one unit; otherwise weights are shown
        // unscaled.
        if (above(present, threshold) || above(drive, threshold))
            setUnit(chart,
                    QLatin1Char(' ') + CaptionText(TCaption::WeightTons) + QLatin1Char('/') +
                        CaptionText(metric ? TCaption::TonsMetric : TCaption::TonsUs),
                    threshold, QStringLiteral("CO2 Emissions (%1)"));
        else
            setUnit(chart, QLatin1Char(' ') + WeightUnitCaption(metric), 1,
                    QStringLiteral("CO2 Emissions (%1)"));
        twoSeries(chart, present, drive);
    }

    // Duty cycle, on Step 4 and on the Step 3 overview (whose title stays).
    {
        TChartData &chart = charts[chartDutyCycle];
        chart.LeftAxis.Title = CaptionText(TCaption::TimeAxis);
        chart.Divisor = 1;
        // The times serve both as the plotted values and as the times argument, with divisor 1,
        // and the same data goes to the Step 4 chart and to the Step 3 overview.
        FillFlowPointSeries(chart, 0, flows, 1, times, times);
        TChartData &overview = charts[chartDutyCycleData];
        overview.LeftAxis.Title = CaptionText(TCaption::TimeAxis);
        overview.Divisor = 1;
        FillFlowPointSeries(overview, 0, flows, 1, times, times);
    }

    // Energy savings.
    {
        TFlowPercentArray_Single saved{};
        system.FlowPercent_SavedOperatingPowerPerYearTotal_AsArray(fc, saved);
        TChartData &chart = charts[chartEnergySavings];
        // MWh is used only with the automatic unit on and some point above 1000 kWh; the divisor
        // then turns 2500 kWh into 2.5 MWh.
        if (autoUnit && above(saved, 1000))
            setUnit(chart, QStringLiteral("MWh"), 1000, QStringLiteral("Power (%1)"));
        else
            setUnit(chart, QStringLiteral("kWh"), 1, QStringLiteral("Power (%1)"));
        FillFlowPointSeries(chart, 0, flows, chart.Divisor, saved, times);
    }

    // Energy usage.
    {
        TFlowPercentArray_Single present{}, drive{};
        system.FlowPercent_OperatingPowerPerYearTotal_AsArray(fc, present);
        system.FlowPercent_OperatingPowerPerYearTotal_AsArray(FlowControlDrive, drive);
        TChartData &chart = charts[chartEnergyUsage];
        // Either series above 1000 switches both, keeping present and drive in one unit.
        if (autoUnit && (above(present, 1000) || above(drive, 1000)))
            setUnit(chart, QStringLiteral("MWh"), 1000, QStringLiteral("Power (%1)"));
        else
            setUnit(chart, QStringLiteral("kWh"), 1, QStringLiteral("Power (%1)"));
        twoSeries(chart, present, drive);
    }

    // Payback of the system.
    {
        TPaybackYearArray_Single payback{};
        system.PaybackPerYear_PaybackTotal_AsArray(fc, payback);
        TChartData &chart = charts[chartPayback];
        // Payback series are filled from the year table with the currency symbol and take no
        // divisor.
        FillPaybackSeries(chart, payback, currency);
    }

    // Power required.
    {
        TFlowPercentArray_Single present{}, drive{};
        system.FlowPercent_OperatingPowerRequiredTotal_AsArray(fc, present);
        system.FlowPercent_OperatingPowerRequiredTotal_AsArray(FlowControlDrive, drive);
        TChartData &chart = charts[chartPowerRequired];
        if (autoUnit && (above(present, 1000) || above(drive, 1000)))
            setUnit(chart, QStringLiteral("MW"), 1000, QStringLiteral("Power (%1)"));
        else
            setUnit(chart, QStringLiteral("kW"), 1, QStringLiteral("Power (%1)"));
        twoSeries(chart, present, drive);
    }

    // Payback of the project.
    {
        TPaybackYearArray_Single payback{};
        project.PaybackPerYear_PaybackTotal_AsArray(fc, payback);
        TChartData &chart = charts[chartProjectPayback];
        FillPaybackSeries(chart, payback, currency);
    }

    // The cumulative discounted cash flow of the system and of the project.
    FillLifeCycleSeries(charts[chartLifeCycle], m_results.SystemLifeCycle.CumulativeDiscountedCashFlow,
                        currency);
    // The life-cycle series come from m_results, which in this code only UpdateEnergyResults
    // fills, so a direct call draws the analyses of its last run.
    FillLifeCycleSeries(charts[chartProjectLifeCycle],
                        m_results.ProjectLifeCycle.CumulativeDiscountedCashFlow, currency);
    return true;
}

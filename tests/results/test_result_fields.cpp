// The result texts: number formats, unit rules, payback words and the fields of a calculation.
#include "../model/VariedProject.h"
#include "Captions.h"
#include "ResultTexts.h"
#include "ResultsFixtures.h"
#include "SystemCalculation.h"
#include "THeadlessProject.h"
#include "TResultFields.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace fixtures;
namespace RF = ResultField;

namespace
{

const double kInfinity = std::numeric_limits<double>::infinity();

TEST(ResultTexts, NumberTextsInTheLocaleForm)
{
    // The number format is process-wide state, and the case array below builds its texts when it
    // is initialised, so this call must come first; every text in that array uses the point
    // decimal and comma thousands.
    SetNumberFormat('.', ',');
    struct Case {
        QString actual;
        const char *expected;
    };
    // The cases show each helper's rounding. MoneyText with the third argument keeps two decimals
    // below one (0.08 stays) but rounds 1.25 to "$ 1". Without it, 0.08 rounds to "$ 0".
    // EnergyText and HoursText are whole numbers. Co2Text always has two decimals. SystemDataText
    // keeps at most one decimal and drops it when zero: 10 gives "10" and 2.25 gives "2.3".
    const Case cases[] = {
        {MoneyText("$", 3000), "$ 3,000"},
        {MoneyText("$", 0.08, true), "$ 0.08"},
        {MoneyText("$", 1.25, true), "$ 1"},
        {MoneyText("$", 0, true), "$ 0"},
        {MoneyText("$", 0.08), "$ 0"},
        {MoneyText("€", -1234567.4), "€ -1,234,567"},
        {EnergyText(1234.4, " kWh"), "1,234 kWh"},
        {EnergyText(1.0005, " MWh"), "1 MWh"},
        {HoursText(8736), "8,736 Hours"},
        {Co2Text(2000, " lbs"), "2,000.00 lbs"},
        {Co2Text(2001.0 / 2000, " Ton(s)"), "1.00 Ton(s)"},
        {SystemDataText("", 7.5, "HP"), "7.5 HP"},
        {SystemDataText("", 10, "HP"), "10 HP"},
        {SystemDataText("", 1250, ""), "1,250"},
        {SystemDataText("$", 500, ""), "$ 500"},
        {SystemDataText("$", 2.25, "per HP; Yearly"), "$ 2.3 per HP; Yearly"},
        {WholeNumberText(80), "80"},
    };
    // fromUtf8 is needed because one expected text holds the euro sign, which Latin-1 cannot
    // carry.
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));

    // The comma form swaps both separators: 2000 becomes "2.000,00".
    SetNumberFormat(',', '.');
    EXPECT_EQ(MoneyText("$", 0.08, true), "$ 0,08");
    EXPECT_EQ(Co2Text(2000, " kg"), "2.000,00 kg");
    EXPECT_EQ(SystemDataText("", 7.5, "kW"), "7,5 kW");
    // The point form is restored so that later tests, which share the global format, start from
    // it.
    SetNumberFormat('.', ',');
}

// Each unit choice must switch only strictly above its threshold. With the flag set, 1000 stays in
// kWh or kg, and 1000.5 moves to MWh or tons with divisor 1000. Without it, energy never switches,
// even at 1e9. CO2 without the flag switches only above 2000 lbs, so 1500 stays in lbs and 2001
// becomes tons with divisor 2000.
TEST(ResultTexts, UnitChoicesAtTheirThresholds)
{
    struct Case {
        TUnitChoice choice;
        double divisor;
        const char *unit;
    };
    const Case cases[] = {
        {EnergyUnitChoice(1000, true), 1, " kWh"},      {EnergyUnitChoice(1000.5, true), 1000, " MWh"},
        {EnergyUnitChoice(1e9, false), 1, " kWh"},      {Co2UnitChoice(2000, false), 1, " lbs"},
        {Co2UnitChoice(2001, false), 2000, " Ton(s)"},  {Co2UnitChoice(1000, true), 1, " kg"},
        {Co2UnitChoice(1000.5, true), 1000, " Ton(s)"}, {Co2UnitChoice(1500, false), 1, " lbs"},
    };
    for (const Case &c : cases) {
        // Streaming the unit names the failing case, since the divisor alone does not tell the
        // cases apart.
        EXPECT_EQ(c.choice.Divisor, c.divisor) << c.unit;
        EXPECT_EQ(c.choice.Unit, QString::fromLatin1(c.unit));
    }
}

// Only an infinite payback turns red and reads "Never". Zero reads "Immediately", 6 reads "> 5
// Years", and 5.99 is still written out with three decimals, as are 2.5 and 0.6801.
TEST(ResultTexts, PaybackWordsAndColours)
{
    struct Case {
        double years;
        const char *text;
        Qt::GlobalColor colour;
    };
    const Case cases[] = {
        {kInfinity, "Never", Qt::red},  {6, "> 5 Years", Qt::blue},        {0, "Immediately", Qt::blue},
        {2.5, "2.500 Years", Qt::blue}, {0.6801, "0.680 Years", Qt::blue}, {5.99, "5.990 Years", Qt::blue},
    };
    for (const Case &c : cases) {
        const TPaybackWords words = PaybackWords(c.years);
        EXPECT_EQ(words.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(words.Colour, QColor(c.colour)) << c.text;
    }
}

// IntervalWord has words only for 0 and 1, and any other value gives an empty text. Sources 0 to 2
// ignore the title argument. Source 3 uses the title, or "User Defined" when it is empty. The
// out-of-range 9 falls back to the first source.
TEST(ResultTexts, IntervalWordsAndSourceNames)
{
    EXPECT_EQ(IntervalWord(0), "Yearly");
    EXPECT_EQ(IntervalWord(1), "One-time");
    EXPECT_EQ(IntervalWord(2), "");
    EXPECT_EQ(Co2SourceCaption(0, "x"), "Coal");
    EXPECT_EQ(Co2SourceCaption(1, "x"), "Natural Gas");
    EXPECT_EQ(Co2SourceCaption(2, "x"), "Oil");
    EXPECT_EQ(Co2SourceCaption(3, "Hydro"), "Hydro");
    EXPECT_EQ(Co2SourceCaption(3, ""), "User Defined");
    EXPECT_EQ(Co2SourceCaption(9, "x"), "Coal");
}

TEST(Captions, EveryCaptionHasItsText)
{
    // The loop runs through every enumerator value from 0 to TonsMetric, so a caption added in
    // that range without a text fails here with its id.
    for (int id = 0; id <= static_cast<int>(TCaption::TonsMetric); ++id)
        EXPECT_FALSE(CaptionText(static_cast<TCaption>(id)).isEmpty()) << id;
    EXPECT_EQ(CaptionText(TCaption::HoursPerYear), "Hours per Year:");
    EXPECT_EQ(CaptionText(TCaption::NaturalGas), "Natural Gas");
    EXPECT_EQ(PowerUnitCaption(true), "kW");
    EXPECT_EQ(PowerUnitCaption(false), "HP");
    // Converting an item to its code and back must give the same item for every entry of the drive
    // series list.
    for (int item = 0; item < DriveSeriesItems().size(); ++item)
        EXPECT_EQ(DriveSeriesItemOfCode(DriveSeriesCodeOfItem(item)), item);
    EXPECT_EQ(DriveSeriesCodeOfItem(0), 2);
    // An item outside the list, such as -1, maps to code 0, not to any listed code.
    EXPECT_EQ(DriveSeriesCodeOfItem(-1), 0);
}

// A field keeps its colour across writes that give none, and clearing resets only the text. Writes
// outside the field range are dropped. Reading one gives an empty text, while an in-range field
// that was never written reads "N/A".
TEST(ResultFields, ColourStaysUntilAnotherIsWrittenAndClearKeepsIt)
{
    TResultFields fields;
    EXPECT_EQ(fields.Text(0), "N/A");
    EXPECT_EQ(fields.Text(99), "N/A");
    fields.SetResultField(20, "Never", Qt::red);
    fields.SetResultField(20, "plain");
    EXPECT_EQ(fields.Text(20), "plain");
    EXPECT_EQ(fields.Colour(20), QColor(Qt::red));
    fields.ClearResultFields();
    EXPECT_EQ(fields.Text(20), "N/A");
    EXPECT_EQ(fields.Colour(20), QColor(Qt::red));
    fields.SetResultField(100, "ignored");
    fields.SetResultField(-1, "ignored");
    EXPECT_EQ(fields.Text(100), "");
}

TEST(ResultFields, ControlNamesByNumber)
{
    // Some fields drive two controls, so ControlNames returns a list. Index 100 is the first
    // beyond the last field and gives an empty list.
    EXPECT_EQ(TResultFields::ControlNames(0), QStringList{"lblApplTypeAggr_NumbOfSyst_Valu"});
    EXPECT_EQ(TResultFields::ControlNames(36), (QStringList{"FlowType", "lblStp3_ProjMgmt_FlowType_Valu"}));
    EXPECT_EQ(TResultFields::ControlNames(52), (QStringList{"CmLabel", "CmLabel2"}));
    EXPECT_EQ(TResultFields::ControlNames(90), QStringList{"Tot_Util_Rebate_Year5"});
    EXPECT_EQ(TResultFields::ControlNames(99), QStringList{"WeightLabelMain"});
    EXPECT_TRUE(TResultFields::ControlNames(100).isEmpty());
    // Each field in the range must have at least one control, or its text would never be shown.
    for (int n = 0; n < ResultFieldCount; ++n)
        EXPECT_FALSE(TResultFields::ControlNames(n).isEmpty()) << n;
}

// The payback rows' fields by name: each name is its label's, Year 1 to Year 5 and the total.
TEST(ResultFields, PaybackRowNamesAreTheirLabels)
{
    // Comparing against one-element lists also proves that none of these fields has a second
    // control.
    const std::pair<int, const char *> rows[] = {
        {RF::Net_Cash_Flow_Year1, "Net_Cash_Flow_Year1"},
        {RF::Net_Cash_Flow_Year2, "Net_Cash_Flow_Year2"},
        {RF::Net_Cash_Flow_Year3, "Net_Cash_Flow_Year3"},
        {RF::Net_Cash_Flow_Year4, "Net_Cash_Flow_Year4"},
        {RF::Net_Cash_Flow_Year5, "Net_Cash_Flow_Year5"},
        {RF::Net_Cash_Flow_Total_5Year, "Net_Cash_Flow_Total_5Year"},
        {RF::Tot_Energy_Saved_Year1, "Tot_Energy_Saved_Year1"},
        {RF::Tot_Energy_Saved_Year2, "Tot_Energy_Saved_Year2"},
        {RF::Tot_Energy_Saved_Year3, "Tot_Energy_Saved_Year3"},
        {RF::Tot_Energy_Saved_Year4, "Tot_Energy_Saved_Year4"},
        {RF::Tot_Energy_Saved_Year5, "Tot_Energy_Saved_Year5"},
        {RF::Tot_Energy_Saved_After_5Years, "Tot_Energy_Saved_After_5Years"},
        {RF::SavdUtilDmndChrg_Yer1, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer1"},
        {RF::SavdUtilDmndChrg_Yer2, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer2"},
        {RF::SavdUtilDmndChrg_Yer3, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer3"},
        {RF::SavdUtilDmndChrg_Yer4, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer4"},
        {RF::SavdUtilDmndChrg_Yer5, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer5"},
        {RF::SavdUtilDmndChrg_Totl, "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Totl"},
        {RF::Tot_Util_Rebate, "Tot_Util_Rebate"},
        {RF::Tot_Util_Rebate_Year2, "Tot_Util_Rebate_Year2"},
        {RF::Tot_Util_Rebate_Year3, "Tot_Util_Rebate_Year3"},
        {RF::Tot_Util_Rebate_Year4, "Tot_Util_Rebate_Year4"},
        {RF::Tot_Util_Rebate_Year5, "Tot_Util_Rebate_Year5"},
        {RF::Tot_Util_Rebate_5Years, "Tot_Util_Rebate_5Years"},
    };
    for (const auto &[field, label] : rows)
        EXPECT_EQ(TResultFields::ControlNames(field), QStringList{label}) << label;
}

// The worked example: the 100 hp fan against its outlet damper, 20,000 drive and 5,000 installation.
class ExampleFanResults : public ::testing::Test
{
  protected:
    // Every test of this fixture gets a fresh project whose first system has a demand charge of
    // 10, a drive price of 20,000, an installation cost of 5,000 and no motor rebate. The expenses
    // in the results therefore come only from drive and installation.
    void SetUp() override
    {
        TXebEnergySystemAnalysis &fan = p.system(1);
        fan.SetDemand_Charge(10);
        fan.SetDrive_Sell_Price(20000);
        fan.SetInstallation_Cost(5000);
        fan.SetUtility_MotorPowerRebate(0);
    }
    ResultsProject p;
};

TEST_F(ExampleFanResults, FieldsOfTheSystemAndTheProject)
{
    // The fields are only read after a successful calculation; a refused one would leave them all
    // at "N/A".
    ASSERT_TRUE(p.calculate(1));
    // The money texts fit a yearly saving near $36,760. Year one nets 36,760 − 25,000 = 11,760.
    // The payback is 25,000 / 36,760 ≈ 0.680 years. Five years give 5 × 36,760 − 25,000 ≈ 158,800,
    // shown within a dollar as 158,799.
    const std::pair<int, const char *> expected[] = {
        {RF::SystemIdLabel, "<No Name>: 001"},
        {RF::SystemType, "Fan System"},
        {RF::FlowType, "Outlet Damper (Ride the Fan Curve)"},
        {RF::FlowControlLabel2, "Flow Control:"},
        {RF::CmLabel, "Cumulative (Zero-crossing indicates break-even point)"},
        {RF::PaybackLabel02, "0.680 Years"},
        {RF::PaybackLabel023, "0.680 Years"},
        {RF::Co2LabelMain, "Carbon Dioxide (CO2) savings estimation based on electricity produced from Coal "
                           "at 0.705 lbs of CO2 per kWh"},
        {RF::WeightLabelMain, "Weight Units: English"},
        {RF::MinimumHead, "0 ft wg"},
        {RF::MotorPower, "100 HP"},
        {RF::MotorEfficiency, "95 %"},
        {RF::MotorVoltage, "208 V"},
        {RF::CatalogNumber, "N/A"},
        {RF::NumberOfSystems, "1"},
        {RF::HoursPerDayOrYearCaption, "Hours per Day:"},
        {RF::HoursPerDayOrYear, "24 Hours"},
        {RF::DaysPerWeek, "7 Days"},
        {RF::WeeksPerYear, "52 Weeks"},
        {RF::Opr_Hours, "8,760 Hours"},
        {RF::DrivePrice, "$ 20,000"},
        {RF::DriveInstallationCost, "$ 5,000"},
        {RF::UtilityRate, "$ 0.10"},
        {RF::UtilityDemandCharge, "$ 10"},
        {RF::Tot_Equipment_Cost, "$ 20,000"},
        {RF::Tot_Equipment_Cost_5Years, "$ 20,000"},
        {RF::Tot_Install_Cost, "$ 5,000"},
        {RF::ExpensesTotal_Year1, "$ 25,000"},
        {RF::ExpensesTotal_5YearSum, "$ 25,000"},
        {RF::Tot_Equipment_Cost3, "$ 20,000"},
        {RF::Net_Cash_Flow_Year1, "$ 11,760"},
        {RF::Net_Cash_Flow_Total_5Year, "$ 158,799"},
    };
    // The field number is streamed so a mismatch names the field, not only its text.
    for (const auto &[number, text] : expected)
        EXPECT_EQ(p.text(number), QString::fromUtf8(text)) << "field " << number;
    EXPECT_EQ(p.colour(RF::PaybackLabel02), QColor(Qt::blue));
    // Every field was written (the catalog number reads N/A while it is empty).
    for (int n = 3; n < ResultFieldCount; ++n)
        EXPECT_NE(p.text(n), "N/A") << "field " << n;
    // Fields 0 and 1 are not written by a single-system calculation and keep their initial "N/A".
    // The loop above starts at 3, so field 2 is checked by neither.
    EXPECT_EQ(p.text(0), "N/A");
    EXPECT_EQ(p.text(1), "N/A");
}

TEST_F(ExampleFanResults, PaybackColourFollowsTheLatestCalculation)
{
    // With no rate and no demand charge there is no saving, so the payback is infinite and reads
    // "Never" in red.
    p.system(1).SetDemand_Charge(0);
    p.system(1).SetUtility_Rate(0);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(p.text(RF::PaybackLabel02), "Never");
    EXPECT_EQ(p.colour(RF::PaybackLabel02), QColor(Qt::red));
    // Restoring both inputs must bring back blue. This shows that each calculation writes the
    // payback colour anew rather than keeping the red.
    p.system(1).SetUtility_Rate(0.10f);
    p.system(1).SetDemand_Charge(10);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(p.text(RF::PaybackLabel02), "0.680 Years");
    EXPECT_EQ(p.colour(RF::PaybackLabel02), QColor(Qt::blue));
    p.estimation.ClearResultFields();
    // Only the text is checked after clearing, because clearing leaves the colour as it was.
    EXPECT_EQ(p.text(RF::PaybackLabel02), "N/A");
}

TEST_F(ExampleFanResults, InvalidIndicesChangeNothing)
{
    // Each refused call returns false and must leave every field at "N/A", the system index at 0
    // and the power-required chart without points. A partial write before the refusal would show
    // here.
    EXPECT_FALSE(p.calculate(2));
    EXPECT_FALSE(p.calculate(0));
    EXPECT_FALSE(p.calculate(1, 1));
    EXPECT_FALSE(p.calculate(1, 7));
    for (int n = 0; n < ResultFieldCount; ++n)
        EXPECT_EQ(p.text(n), "N/A") << n;
    EXPECT_EQ(p.estimation.Results().SystemIndex, 0);
    EXPECT_TRUE(p.estimation.Results().Charts[chartPowerRequired].Series[0].Points.empty());
}

// The energy and CO2 groups decide their unit on the present system's single value, and the
// totals and drive values follow that choice.
TEST(EnergyUnits, GroupsFollowThePresentSystem)
{
    ResultsProject p;
    TXebEnergySystemAnalysis &fan = p.system(1);
    // HoursSelect 1 makes the hours a yearly figure, so SetHours_PerYear sets the running time
    // directly.
    fan.SetHoursSelect(1);
    fan.SetSystems(3);
    // The unit choice is automatic only while this flag is set; at the end of the test it is
    // cleared to check that everything stays in kWh.
    p.state.Auto_Power_Unit = true;

    fan.SetHours_PerYear(10); // about 700 kWh a year each, 2,100 for the three
    ASSERT_TRUE(p.calculate(1));
    // Index 3 is the present system's value and index 1 is the drive's, as the checks below use
    // them.
    const double single = fan.GetFlowControl_OperatingPowerPerYear(3);
    ASSERT_LT(single, 1000);
    ASSERT_GT(fan.GetFlowControl_OperatingPowerPerYearTotal(3), 1000);
    // The three systems' total passes 1000 while the single value does not, yet both texts stay in
    // kWh. The group's unit follows the single value.
    EXPECT_EQ(p.text(RF::Present_Kw), EnergyText(single, " kWh"));
    EXPECT_EQ(p.text(RF::Tot_Present_Kw),
              EnergyText(fan.GetFlowControl_OperatingPowerPerYearTotal(3), " kWh"));
    // The project total crosses 1000 on its own and has a rule of its own.
    EXPECT_TRUE(p.text(RF::Tot_Present_Kw3).endsWith(" MWh"));
    EXPECT_TRUE(p.text(RF::Tot_Kw_System3).endsWith(" MWh"));

    // At 20 hours the present single value passes 1000. Every value of the group is then in MWh,
    // including the drive's, which on its own would stay in kWh; its text is its value divided by
    // 1000.
    fan.SetHours_PerYear(20); // the present system crosses 1000, the drive alone would not
    ASSERT_TRUE(p.calculate(1));
    ASSERT_GT(fan.GetFlowControl_OperatingPowerPerYear(3), 1000);
    ASSERT_LT(fan.GetFlowControl_OperatingPowerPerYear(1), 1000);
    for (int number : {RF::Present_Kw, RF::Tot_Present_Kw, RF::Kw_System, RF::Tot_Kw_System, RF::Kw_Saved,
                       RF::Tot_Kw_Saved})
        EXPECT_TRUE(p.text(number).endsWith(" MWh")) << p.text(number).toStdString();
    EXPECT_EQ(p.text(RF::Kw_System), EnergyText(fan.GetFlowControl_OperatingPowerPerYear(1) / 1000, " MWh"));

    p.state.Auto_Power_Unit = false;
    // With the automatic choice off, even 8760 hours a year stays in kWh, the project total
    // included.
    fan.SetHours_PerYear(8760);
    ASSERT_TRUE(p.calculate(1));
    for (int number : {RF::Present_Kw, RF::Tot_Present_Kw, RF::Tot_Present_Kw3, RF::Kw_Saved})
        EXPECT_TRUE(p.text(number).endsWith(" kWh")) << p.text(number).toStdString();
}

TEST(Co2Units, TonsFromTheThresholdOfTheUnits)
{
    ResultsProject p;
    TXebEnergySystemAnalysis &fan = p.system(1);
    // Twenty yearly hours put the present CO2 between 1000 and 2000, above the metric threshold
    // but below the English one. The same figure therefore reads in lbs first.
    fan.SetHoursSelect(1);
    fan.SetHours_PerYear(20);
    ASSERT_TRUE(p.calculate(1));
    const double present = fan.GetFlowControl_Co2WeightPerYear(3);
    ASSERT_GT(present, 1000);
    ASSERT_LT(present, 2000);
    EXPECT_EQ(p.text(RF::Present_Co2), Co2Text(present, " lbs"));
    EXPECT_EQ(p.text(RF::Co2_System), Co2Text(fan.GetFlowControl_Co2WeightPerYear(1), " lbs"));

    // Dimension mode 1 selects metric units. The figure is now over the 1000 threshold, so the
    // present, the drive and the project total all read in tons, divided by 1000. The head unit
    // and the CO2 sentence change with it.
    p.state.Dimension_Mode = 1;
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(p.text(RF::Present_Co2), Co2Text(present / 1000, " Ton(s)"));
    EXPECT_EQ(p.text(RF::Co2_System), Co2Text(fan.GetFlowControl_Co2WeightPerYear(1) / 1000, " Ton(s)"));
    EXPECT_EQ(p.text(RF::Tot_Present_Co23), Co2Text(present / 1000, " Ton(s)"));
    EXPECT_EQ(p.text(RF::WeightLabelMain), "Weight Units: Metric");
    EXPECT_EQ(p.text(RF::MinimumHead), "0 kPa");
    EXPECT_TRUE(p.text(RF::Co2LabelMain).endsWith(" kg of CO2 per kWh"));
}

// The CO2 sentence is made anew whenever its source, its factor or its unit changed since the last
// calculation, also when the user's description was edited in place.
TEST(Co2Units, BasisSentenceFollowsSourceFactorAndUnit)
{
    ResultsProject p;
    TXebEnergyProjectAnalysis &project = p.state.Project_Analysis;
    struct Step {
        const char *change;
        std::function<void()> apply;
        const char *basis; // "<source> at <factor> <unit>"
    };
    // The steps are applied in order and each builds on the state left by the previous ones. From
    // the "user defined" step on, the source is 3, and the factor is shown with three decimals, so
    // 0.5 reads 0.500.
    const Step steps[] = {
        {"none", [] {}, "Coal at 0.705 lbs"},
        {"user defined",
         [&] {
             project.SetCarbon_Foot_Print_Selection(3);
             project.SetCfp_Lbs(0.5);
             p.state.Cfp_Title = "Hydro";
         },
         "Hydro at 0.500 lbs"},
        {"description edited in place", [&] { p.state.Cfp_Title[0] = 'h'; }, "hydro at 0.500 lbs"},
        {"factor", [&] { project.SetCfp_Lbs(0.25); }, "hydro at 0.250 lbs"},
        {"unit", [&] { p.state.Dimension_Mode = 1; }, "hydro at 0.250 kg"},
        {"description emptied", [&] { p.state.Cfp_Title.clear(); }, "User Defined at 0.250 kg"},
        {"source",
         [&] {
             // Source 2 takes its factor from SetCfp_Lbs3, not the user-defined one. The sentence
             // reads 0.561 kg because the metric mode from an earlier step is still on.
             project.SetCarbon_Foot_Print_Selection(2);
             project.SetCfp_Lbs3(0.561);
         },
         "Oil at 0.561 kg"},
    };
    for (const Step &step : steps) {
        step.apply();
        ASSERT_TRUE(p.calculate(1)) << step.change;
        EXPECT_EQ(p.text(RF::Co2LabelMain),
                  QStringLiteral("Carbon Dioxide (CO2) savings estimation based on electricity produced from "
                                 "%1 of CO2 per kWh")
                      .arg(QLatin1String(step.basis)))
            << step.change;
    }
}

TEST(SystemNames, DescriptionOrNumberedNoName)
{
    ResultsProject p(3);
    // Without a description the name is "<No Name>: " and the system number padded to three
    // digits: 7 gives "007".
    EXPECT_EQ(SystemNameText(p.system(1), 7), "<No Name>: 007");
    ASSERT_TRUE(p.calculate(3));
    EXPECT_EQ(p.text(RF::SystemIdLabel), "<No Name>: 003");
    // A description replaces the numbered name entirely.
    p.system(2).SetApplication_Description("AHU-2 supply fan");
    ASSERT_TRUE(p.calculate(2));
    EXPECT_EQ(p.text(RF::SystemIdLabel), "AHU-2 supply fan");
}

TEST(FlowControlNames, ByApplicationFlowTypeAndFeatures)
{
    ResultsProject p;
    struct Case {
        int application;
        int flowType;
        const char *name;
    };
    const Case cases[] = {
        {0, 0, "Inlet Guide Vane"},
        {0, 1, "Outlet Damper (Ride the Fan Curve)"},
        {0, 4, "Bypass Damper"},
        {0, 2, ""}, // custom curves are not offered in this edition
        {1, 0, "Discharge Valve"},
        {1, 4, "Bypass Valve"},
        {1, 1, ""},
        {2, 4, "Bypass"},
    };
    // The same system is reused for every case. Each case sets both application and flow control
    // before calculating, so no case depends on the one before.
    for (const Case &c : cases) {
        TXebEnergySystemAnalysis &s = p.system(1);
        s.SetApplication_Type(c.application);
        s.SetFlow_Control(c.flowType);
        ASSERT_TRUE(p.calculate(1)) << c.name;
        EXPECT_EQ(p.text(RF::FlowType), QString::fromLatin1(c.name));
        // The "Flow Control:" caption is written only when there is a flow control name; an empty
        // name leaves the caption empty too.
        EXPECT_EQ(p.text(RF::FlowControlLabel2), *c.name ? "Flow Control:" : "") << c.name;
    }
    // The loop's last case left application 2, whose system type reads as below.
    EXPECT_EQ(p.text(RF::SystemType), "Cooling Tower System");

    // The guard holds the feature set for this scope, so switching custom curves on here does not
    // reach other tests.
    const TFeatureSetGuard features;
    FeatureSet().SwitchFeatureOn(Feature::CustomEfficiencyCurves);
    p.state.Custom1_Title = "Cooling coil valve";
    // A title of only a space counts as empty, and flow control 3 falls back to "Custom 2", while
    // the non-blank first title is used as written.
    p.state.Custom2_Title = " ";
    EXPECT_EQ(SystemTypeCaption(7), "N/A");
    p.system(1).SetApplication_Type(0);
    p.system(1).SetFlow_Control(2);
    EXPECT_EQ(SystemFlowControlCaption(1, p.state), "Cooling coil valve");
    p.system(1).SetFlow_Control(3);
    EXPECT_EQ(SystemFlowControlCaption(1, p.state), "Custom 2");
    EXPECT_EQ(SystemFlowControlCaption(9, p.state), "Bypass");
}

TEST(Rebates, IntervalWordsAndRebateBasis)
{
    struct Case {
        quint16 incentiveInterval;
        quint16 motorInterval;
        qint32 per;
        bool kw;
        const char *incentive;
        const char *motor;
        bool yearlyRow;
    };
    // Interval words come from IntervalWord, so interval 2 adds nothing to "$ 500" and interval 7
    // leaves "; " at the end. Per 0 gives per HP or per kW by the project's power unit, and per 1
    // gives per system. The yearly rebate row shows only in the first case, where both intervals
    // are 0.
    const Case cases[] = {
        {0, 0, 0, false, "$ 500 Yearly", "$ 5 per HP; Yearly", true},
        {1, 1, 1, false, "$ 500 One-time", "$ 5 per system; One-time", false},
        {0, 1, 0, true, "$ 500 Yearly", "$ 5 per kW; One-time", false},
        {2, 7, 1, false, "$ 500", "$ 5 per system; ", false},
    };
    for (const Case &c : cases) {
        // A fresh project for each case keeps one case's rebate settings from reaching the next.
        ResultsProject p;
        p.state.Project_Analysis.SetUtility_Rebate(500);
        p.state.Project_Analysis.SetUtility_IncentiveRebateInterval(c.incentiveInterval);
        p.state.Project_Analysis.SetPower_Kw_Selected(c.kw);
        TXebEnergySystemAnalysis &fan = p.system(1);
        fan.SetUtility_MotorPowerRebate(5);
        fan.SetUtility_MotorPowerRebateInterval(c.motorInterval);
        fan.SetUtility_MotorPowerRebatePer(c.per);
        ASSERT_TRUE(p.calculate(1));
        EXPECT_EQ(p.text(RF::UtilityIncentiveRebate), QString::fromLatin1(c.incentive));
        EXPECT_EQ(p.text(RF::UtilityMotorPowerRebate), QString::fromLatin1(c.motor));
        EXPECT_EQ(p.estimation.Results().UtilityRebateRowVisible, c.yearlyRow) << c.motor;
    }
}

TEST(SystemData, HoursPerYearAndFractionsAndFlowPoints)
{
    ResultsProject p;
    TXebEnergySystemAnalysis &fan = p.system(1);
    fan.SetHoursSelect(1);
    fan.SetHours_PerYear(4000);
    fan.SetMtr_Hp(7.5f);
    fan.SetMtr_Eff(91.7f);
    fan.SetFla(10.6f);
    // Voltage choice 3 reads as "460 V", while the fixture's default read "208 V".
    fan.SetVoltage(3);
    fan.SetCatalog_Number("RQ400-4A-000750");
    fan.SetFlow_IsPeak(1, true);
    fan.SetFlow_PercentLabel(1, "DAY");
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(p.text(RF::HoursPerDayOrYearCaption), "Hours per Year:");
    EXPECT_EQ(p.text(RF::HoursPerDayOrYear), "4,000 Hours");
    EXPECT_EQ(p.text(RF::Opr_Hours), "4,000 Hours");
    EXPECT_EQ(p.text(RF::MotorPower), "7.5 HP");
    EXPECT_EQ(p.text(RF::MotorEfficiency), "91.7 %");
    EXPECT_EQ(p.text(RF::MotorFla), "10.6 A");
    EXPECT_EQ(p.text(RF::MotorVoltage), "460 V");
    EXPECT_EQ(p.text(RF::CatalogNumber), "RQ400-4A-000750");
    // Flow point 1, with its peak flag set, reads "Off-Peak/Alternate" and keeps its own percent
    // label. Point 2, left as it was, reads "Normal" at 0 percent.
    const TFlowPointTexts &first = p.estimation.Results().FlowPoints[1];
    EXPECT_EQ(first.RateType, "Off-Peak/Alternate");
    EXPECT_EQ(first.FlowPercent, "80");
    EXPECT_EQ(first.PercentLabel, "DAY");
    EXPECT_EQ(first.FlowTime, "100");
    const TFlowPointTexts &second = p.estimation.Results().FlowPoints[2];
    EXPECT_EQ(second.RateType, "Normal");
    EXPECT_EQ(second.FlowPercent, "0");
}

TEST(SystemData, NonCumulativePaybackText)
{
    ResultsProject p;
    // Turning this flag off switches the payback chart caption to the non-cumulative wording.
    p.state.Project_Analysis.SetL3s(false);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(p.text(RF::CmLabel),
              "Non-Cumulative (Break-even point is total cost divided by the savings per year)");
}

// In a multi-system project the Step 2 values are project-wide: a calculation takes them into the
// system first; a single-system project keeps the system's own.
TEST(SystemCalculation, MultiSystemProjectTakesTheUtilityInputs)
{
    // The same inputs are given to a single-system project (type 0) and a multi-system one (type
    // 1). Only type 1 copies rate, demand charge and kW/kVA into system 2; type 0 keeps system 2's
    // own 0.10, 0 and 0. System 1 is untouched either way.
    for (int projectType : {0, 1}) {
        ResultsProject p(2);
        p.state.Project_Type = projectType;
        TUtilityInputs utility;
        utility.Rate = 0.2f;
        utility.DemandCharge = 12;
        utility.KwKva = 1;
        utility.IncentiveRebate = 750;
        utility.IncentiveOneTime = false;
        ASSERT_TRUE(Calculate_Single_System(p.state, p.estimation, 2, 0, utility));
        const bool multi = projectType == 1;
        EXPECT_EQ(p.system(2).Utility_Rate(), multi ? 0.2f : 0.10f);
        EXPECT_EQ(p.system(2).Demand_Charge(), multi ? 12.0f : 0.0f);
        EXPECT_EQ(p.system(2).Kw_Kva(), multi ? 1 : 0);
        EXPECT_EQ(p.system(1).Utility_Rate(), 0.10f);
        EXPECT_EQ(p.text(RF::UtilityRate), multi ? "$ 0.20" : "$ 0.10");
        // The incentive rebate comes from the given inputs in both project types. IncentiveOneTime
        // false makes it "Yearly".
        EXPECT_EQ(p.text(RF::UtilityIncentiveRebate), "$ 750 Yearly");
        EXPECT_EQ(p.estimation.Results().SystemIndex, 2);
    }
}

// ---------------------------------------------------------------------------------------------
// Every text of every field, byte for byte as the golden files hold it: the sample project and 250
// systems that differ in every input, in the point and in the comma form of the numbers. The texts
// are built in many places from a few number helpers; a change of any of them shows here.
// PLENMARK_UPDATE_GOLDEN=1 writes the files anew.

struct TNumberForm {
    const char *Name;
    QChar Decimal;
    QChar Thousands;
};
// Each form's name is put into the file name, so the point and comma outputs are compared against
// separate files.
const TNumberForm kNumberForms[] = {{"point", '.', ','}, {"comma", ',', '.'}};

// One line a system: its number, then its fields' texts separated by tabs (line breaks as "\n").
void appendFieldLine(QString &lines, int system, const TResultFields &fields)
{
    lines += QString::number(system);
    for (int n = 0; n < ResultFieldCount; ++n)
        lines +=
            QLatin1Char('\t') + QString(fields.Text(n)).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    lines += QLatin1Char('\n');
}

void expectGolden(const QString &name, const QString &lines)
{
    // The directory comes from a build-time macro, so the files are found wherever the build
    // places the test data.
    const QString path = QStringLiteral(PLENMARK_TEST_DATA "/results/") + name;
    QFile file(path);
    // With the update variable set, the file is rewritten and then read back. The comparison still
    // runs and checks what was just written.
    if (qEnvironmentVariableIsSet("PLENMARK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(lines.toUtf8());
        file.close();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Both texts end with a line break, so splitting gives an empty last element in each and the
    // counts still match.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = lines.split(QLatin1Char('\n'));
    // A different line count stops the test, since the lines could no longer be paired one to one.
    ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
    for (qsizetype k = 0; k < actual.size(); ++k) {
        if (actual[k] == expected[k]) continue;
        const QStringList a = actual[k].split(QLatin1Char('\t')), e = expected[k].split(QLatin1Char('\t'));
        for (qsizetype f = 0; f < std::min(a.size(), e.size()); ++f)
            EXPECT_EQ(a[f], e[f]) << name.toStdString() << " line " << k + 1 << " field " << f - 1;
        // Columns beyond the shorter line are not compared one by one; this size check reports
        // them.
        EXPECT_EQ(a.size(), e.size()) << name.toStdString() << " line " << k + 1;
    }
}

TEST(GoldenResultFields, EveryFieldOfTheSampleProject)
{
    for (const TNumberForm &form : kNumberForms) {
        // The form is set before the project opens, so all its texts are built in that form.
        SetNumberFormat(form.Decimal, form.Thousands);
        THeadlessProject project(true);
        ASSERT_TRUE(
            project.Open(QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj")));
        QString lines;
        for (const TSystemResults &system : project.CalculateAll())
            appendFieldLine(lines, system.Index, system.Fields);
        expectGolden(QStringLiteral("RiversideCentralPlant.%1.fields").arg(QLatin1String(form.Name)), lines);
    }
    // The point form is restored after both passes for the tests that follow.
    SetNumberFormat('.', ',');
}

TEST(GoldenResultFields, EveryFieldOfTwoHundredFiftyVariedSystems)
{
    for (const TNumberForm &form : kNumberForms) {
        ResultsProject p;
        SetNumberFormat(form.Decimal, form.Thousands);
        TXebEnergyProjectAnalysis &project = p.state.Project_Analysis;
        // The startup defaults and the fixed curves give every run the same base before the varied
        // systems are filled in, so the output is repeatable.
        project.ApplyStartupDefaults();
        varied::fillCurves(project, bcmKorvane);
        project.SetCfp_Lbs1(0.733);
        for (int slot = 1; slot <= SystemSlotCount; ++slot)
            varied::makeVariedSystem(p.system(slot), slot);
        // The system count must be set after all the slots are filled and before InitializeAll,
        // which reports through ok whether the project is usable.
        p.state.SetSystem_Count(SystemSlotCount);
        project.SetUtility_Rebate(500);
        // Large figures in MWh and tons, the others in kWh and lbs.
        p.state.Auto_Power_Unit = true;
        bool ok = false;
        project.InitializeAll(ok);
        ASSERT_TRUE(ok);
        QString lines;
        for (int slot = 1; slot <= SystemSlotCount; ++slot) {
            // Clearing before each system makes a field that this system does not write read "N/A"
            // instead of the previous slot's text. Each line then depends only on its own system.
            p.estimation.ClearResultFields();
            ASSERT_TRUE(p.calculate(slot)) << slot;
            appendFieldLine(lines, slot, p.estimation.Results().Fields);
        }
        expectGolden(QStringLiteral("VariedSystems.%1.fields").arg(QLatin1String(form.Name)), lines);
    }
    SetNumberFormat('.', ',');
}

} // namespace

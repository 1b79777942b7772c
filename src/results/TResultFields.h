// The 100 numbered result fields of the main window: the one place where every figure of a system
// and of the project is turned into the text that the window, the report and the command line show.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

constexpr int ResultFieldCount = 100;
// The life-cycle fields are numbered apart from the window's hundred, from 200 on (ResultField).
constexpr int LifeCycleFieldFirst = 200;
constexpr int LifeCycleFieldCount = 19;

struct TResultField {
    QString Text;
    // The font colour; invalid means the default window-text colour.
    QColor Colour;
};

class TResultFields
{
  public:
    TResultFields();

    // Writes the text; a colour other than the default (an invalid colour) replaces the field's
    // colour, the default leaves it as it is, so a colour once set stays until another is written.
    // Numbers outside 0..99 and the life-cycle fields are ignored.
    void SetResultField(int number, const QString &text, const QColor &colour = QColor());
    // "N/A" everywhere; colours stay.
    void ClearResultFields();

    QString Text(int number) const;
    QColor Colour(int number) const;
    const TResultField &Field(int number) const;

    // The window's labels of a field (one, or two that always show the same text); empty for the
    // numbers without a label.
    static QStringList ControlNames(int number);

  private:
    std::array<TResultField, ResultFieldCount + LifeCycleFieldCount> m_fields;
};

// Field numbers by the name of their (first) label.
namespace ResultField
{
constexpr int ApplTypeAggr_NumbOfSyst = 0;
constexpr int ApplTypeAggr_TotlPowr = 1;
constexpr int CatalogNumber = 2;
constexpr int Co2LabelMain = 3;
constexpr int DriveInstallationCost = 4;
constexpr int DriveMotorEfficiency = 5;
constexpr int DrivePrice = 6;
constexpr int MinimumHead = 7;
constexpr int Present_Co2 = 8;
constexpr int Co2_System = 9;
constexpr int Tot_Present_Co2 = 10;
constexpr int Tot_Present_Co23 = 11;
constexpr int Tot_Co2_System = 12;
constexpr int Tot_Co2_System3 = 13;
constexpr int Present_Kw = 14;
constexpr int Kw_System = 15;
constexpr int Tot_Present_Kw = 16;
constexpr int Tot_Present_Kw3 = 17;
constexpr int Tot_Kw_System = 18;
constexpr int Tot_Kw_System3 = 19;
constexpr int PaybackLabel02 = 20;
constexpr int PaybackLabel023 = 21;
constexpr int Co2_Saved = 22;
constexpr int Tot_Co2_Saved = 23;
constexpr int Tot_Co2_Saved3 = 24;
constexpr int Tot_Single = 25;
constexpr int Tot_Multi = 26;
constexpr int Tot_Multi3 = 27;
constexpr int Energy_Saved = 28;
constexpr int Tot_Energy_Saved = 29;
constexpr int Kw_Saved = 30;
constexpr int Tot_Kw_Saved = 31;
constexpr int Tot_Kw_Saved3 = 32;
constexpr int Demand_Saved = 33;
constexpr int Tot_Demand_Saved = 34;
constexpr int FlowControlLabel2 = 35;
constexpr int FlowType = 36;
constexpr int MotorEfficiency = 37;
constexpr int MotorEfficiencyLostPerRewind = 38;
constexpr int MotorFla = 39;
constexpr int MotorNumberOfTimesRewound = 40;
constexpr int MotorPower = 41;
constexpr int MotorPrice = 42;
constexpr int MotorRpm = 43;
constexpr int MotorVoltage = 44;
constexpr int NumberOfSystems = 45;
constexpr int Opr_Hours = 46;
constexpr int Tot_Opr_Hours = 47;
constexpr int DaysPerWeek = 48;
constexpr int HoursPerDayOrYearCaption = 49;
constexpr int HoursPerDayOrYear = 50;
constexpr int WeeksPerYear = 51;
constexpr int CmLabel = 52;
constexpr int Tot_Equipment_Cost_5Years = 53;
constexpr int Tot_Equipment_Cost3 = 54;
constexpr int Tot_Equipment_Cost = 55;
constexpr int Expenses_Year1 = 56;
constexpr int ExpensesTotal_5YearSum = 57;
constexpr int ExpensesTotal_Year1 = 58;
constexpr int ExpensesTotal_5YearSum_Proj = 59;
constexpr int Tot_Install_Cost_5Years = 60;
constexpr int Tot_Install_Cost3 = 61;
constexpr int Tot_Install_Cost = 62;
constexpr int Net_Cash_Flow_Total_5Year = 63;
constexpr int Net_Cash_Flow_Year1 = 64;
constexpr int Net_Cash_Flow_Year2 = 65;
constexpr int Net_Cash_Flow_Year3 = 66;
constexpr int Net_Cash_Flow_Year4 = 67;
constexpr int Net_Cash_Flow_Year5 = 68;
constexpr int Tot_Energy_Saved_After_5Years = 69;
constexpr int Tot_Energy_Saved_Year1 = 70;
constexpr int Tot_Energy_Saved3 = 71;
constexpr int Tot_Energy_Saved_Year2 = 72;
constexpr int Tot_Energy_Saved_Year3 = 73;
constexpr int Tot_Energy_Saved_Year4 = 74;
constexpr int Tot_Energy_Saved_Year5 = 75;
constexpr int SavdUtilDmndChrg_Totl = 76;
constexpr int ProjSavdUtilDmndChrgTotl = 77;
constexpr int SavdUtilDmndChrg_Yer1 = 78;
constexpr int Tot_Demand_Saved3 = 79;
constexpr int SavdUtilDmndChrg_Yer2 = 80;
constexpr int SavdUtilDmndChrg_Yer3 = 81;
constexpr int SavdUtilDmndChrg_Yer4 = 82;
constexpr int SavdUtilDmndChrg_Yer5 = 83;
constexpr int Tot_Util_Rebate_5Years = 84;
constexpr int Tot_Util_Rebate3 = 85;
constexpr int Tot_Util_Rebate = 86;
constexpr int Tot_Util_Rebate_Year2 = 87;
constexpr int Tot_Util_Rebate_Year3 = 88;
constexpr int Tot_Util_Rebate_Year4 = 89;
constexpr int Tot_Util_Rebate_Year5 = 90;
constexpr int SystemIdLabel = 91;
constexpr int SystemType = 92;
constexpr int UtilityAlternateRate = 93;
constexpr int UtilityDemandCharge = 94;
constexpr int UtilityDemandChargeRebate = 95;
constexpr int UtilityIncentiveRebate = 96;
constexpr int UtilityMotorPowerRebate = 97;
constexpr int UtilityRate = 98;
constexpr int WeightLabelMain = 99;

// The life-cycle figures of the system shown, then the same of the project (the suffix 3, as the
// project's payback fields), and the settings both were computed with.
constexpr int LifeCycle_NetPresentValue = 200;
constexpr int LifeCycle_InternalRateOfReturn = 201;
constexpr int LifeCycle_DiscountedPayback = 202;
constexpr int LifeCycle_SavingsToInvestmentRatio = 203;
constexpr int LifeCycle_CostPresentSystem = 204;
constexpr int LifeCycle_CostDriveSystem = 205;
constexpr int LifeCycle_CostDifference = 206;
constexpr int LifeCycle_Co2Avoided = 207;
constexpr int LifeCycle_CostOfCarbonAvoided = 208;
constexpr int LifeCycle_NetPresentValue3 = 209;
constexpr int LifeCycle_InternalRateOfReturn3 = 210;
constexpr int LifeCycle_DiscountedPayback3 = 211;
constexpr int LifeCycle_SavingsToInvestmentRatio3 = 212;
constexpr int LifeCycle_CostPresentSystem3 = 213;
constexpr int LifeCycle_CostDriveSystem3 = 214;
constexpr int LifeCycle_CostDifference3 = 215;
constexpr int LifeCycle_Co2Avoided3 = 216;
constexpr int LifeCycle_CostOfCarbonAvoided3 = 217;
constexpr int LifeCycle_Settings = 218;
// A project figure's field is its system figure's plus this.
constexpr int LifeCycleProjectOffset = LifeCycle_NetPresentValue3 - LifeCycle_NetPresentValue;
static_assert(LifeCycle_NetPresentValue == LifeCycleFieldFirst &&
              LifeCycle_Settings == LifeCycleFieldFirst + LifeCycleFieldCount - 1 &&
              LifeCycle_CostOfCarbonAvoided3 - LifeCycle_CostOfCarbonAvoided == LifeCycleProjectOffset);

// Year 2 .. Year 5 of a payback row are consecutive fields: the payback table walks them from Year 2.
static_assert(Net_Cash_Flow_Year5 - Net_Cash_Flow_Year2 == 3 &&
              Tot_Energy_Saved_Year5 - Tot_Energy_Saved_Year2 == 3 &&
              SavdUtilDmndChrg_Yer5 - SavdUtilDmndChrg_Yer2 == 3 &&
              Tot_Util_Rebate_Year5 - Tot_Util_Rebate_Year2 == 3);
} // namespace ResultField

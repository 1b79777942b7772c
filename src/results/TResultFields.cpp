/*
 * Keeps the text and colour of each numbered result field in one flat array, and maps each number
 * to the window labels that show it. Numbers 0..99 index the array directly, while the life-cycle
 * numbers 200..218 are folded into the slots after them, and slotOf is the one place where the two
 * ranges meet. Every accessor first checks the number with validNumber: a number outside both
 * ranges is ignored on write and reads back as an empty text or an invalid colour. The constructor
 * fills every text with the not-available caption, so a valid field that was never written shows
 * that caption rather than an empty text.
 */
#include "TResultFields.h"

#include "Captions.h"

namespace
{

// The labels of each field, by number.
const char *const kControlNames[ResultFieldCount] = {
    "lblApplTypeAggr_NumbOfSyst_Valu",
    "lblApplTypeAggr_TotlPowr_Valu",
    "lblStp3_ProjMgmt_CataNumb_Valu",
    "Co2LabelMain",
    "lblStp3_ProjMgmt_DrivInstCost_Valu",
    "lblStp3_ProjMgmt_DrivMotrEffc_Valu",
    "lblStp3_ProjMgmt_DrivPric_Valu",
    "lblStp3_ProjMgmt_FlowMiniHead_Valu",
    "Present_Co2",
    "Co2_System",
    "Tot_Present_Co2", // 10
    "Tot_Present_Co23",
    "Tot_Co2_System",
    "Tot_Co2_System3",
    "Present_Kw",
    "Kw_System",
    "Tot_Present_Kw",
    "Tot_Present_Kw3",
    "Tot_Kw_System",
    "Tot_Kw_System3",
    "PaybackLabel02", // 20
    "PaybackLabel023",
    "Co2_Saved",
    "Tot_Co2_Saved",
    "Tot_Co2_Saved3",
    "Tot_Single",
    "Tot_Multi",
    "Tot_Multi3",
    "Energy_Saved",
    "Tot_Energy_Saved",
    "Kw_Saved", // 30
    "Tot_Kw_Saved",
    "Tot_Kw_Saved3",
    "Demand_Saved",
    "Tot_Demand_Saved",
    "FlowControlLabel2",
    "FlowType,lblStp3_ProjMgmt_FlowType_Valu",
    "lblStp3_ProjMgmt_MotrEffc_Valu",
    "lblStp3_ProjMgmt_MotrEffcLostPerRwnd_Valu",
    "lblStp3_ProjMgmt_MotrFla_Valu",
    "lblStp3_ProjMgmt_MotrNumbOfTimeRwnd_Valu", // 40
    "lblStp3_ProjMgmt_MotrPowr_Valu",
    "lblStp3_ProjMgmt_MotrPric_Valu",
    "lblStp3_ProjMgmt_MotrRpm_Valu",
    "lblStp3_ProjMgmt_MotrVltg_Valu",
    "lblStp3_ProjMgmt_NumbOfSyst_Valu",
    "Opr_Hours",
    "Tot_Opr_Hours",
    "lblStp3_ProjMgmt_DaysPerWeek_Valu",
    "lblStp3_ProjMgmt_HorsPerDayOrYear",
    "lblStp3_ProjMgmt_HorsPerDayOrYear_Valu", // 50
    "lblStp3_ProjMgmt_WeekPerYear_Valu",
    "CmLabel,CmLabel2",
    "Tot_Equipment_Cost_5Years",
    "Tot_Equipment_Cost3",
    "Tot_Equipment_Cost",
    "lblStp5_PaybPerYear_Expn_FlowCtrl_Year1",
    "lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_5YearSum",
    "lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_Year1",
    "lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_5YearSum_Proj",
    "Tot_Install_Cost_5Years", // 60
    "Tot_Install_Cost3",
    "Tot_Install_Cost",
    "Net_Cash_Flow_Total_5Year",
    "Net_Cash_Flow_Year1",
    "Net_Cash_Flow_Year2",
    "Net_Cash_Flow_Year3",
    "Net_Cash_Flow_Year4",
    "Net_Cash_Flow_Year5",
    "Tot_Energy_Saved_After_5Years",
    "Tot_Energy_Saved_Year1", // 70
    "Tot_Energy_Saved3",
    "Tot_Energy_Saved_Year2",
    "Tot_Energy_Saved_Year3",
    "Tot_Energy_Saved_Year4",
    "Tot_Energy_Saved_Year5",
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Totl",
    "lblStp4_Over_ProjCostAndRebt_SavdUtilDmndChrgTotl_Valu",
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer1",
    "Tot_Demand_Saved3",
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer2", // 80
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer3",
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer4",
    "lblStp4_SystCalc_PaybAnly_SavdUtilDmndChrg_Yer5",
    "Tot_Util_Rebate_5Years",
    "Tot_Util_Rebate3",
    "Tot_Util_Rebate",
    "Tot_Util_Rebate_Year2",
    "Tot_Util_Rebate_Year3",
    "Tot_Util_Rebate_Year4",
    "Tot_Util_Rebate_Year5", // 90
    "SystemIdLabel,lblStp3_ProjMgmt_SystIden_Valu",
    "SystemType,lblStp3_ProjMgmt_ApplType_Valu",
    "lblStp3_ProjMgmt_UtilAltrRate_Valu",
    "lblStp3_ProjMgmt_UtilDmndChrg_Valu",
    "lblStp3_ProjMgmt_UtilDmndChrgRebt_Valu",
    "lblStp3_ProjMgmt_UtilInctRebt_Valu",
    "lblStp3_ProjMgmt_UtilMotrPowrRebt_Valu",
    "lblStp3_ProjMgmt_UtilRate_Valu",
    "WeightLabelMain",
};

// The life-cycle fields' labels on Step 4, by number from LifeCycleFieldFirst.
const char *const kLifeCycleNames[LifeCycleFieldCount] = {
    "LifeCycle_NetPresentValue",
    "LifeCycle_InternalRateOfReturn",
    "LifeCycle_DiscountedPayback",
    "LifeCycle_SavingsToInvestmentRatio",
    "LifeCycle_CostPresentSystem",
    "LifeCycle_CostDriveSystem",
    "LifeCycle_CostDifference",
    "LifeCycle_Co2Avoided",
    "LifeCycle_CostOfCarbonAvoided",
    "LifeCycle_NetPresentValue3",
    "LifeCycle_InternalRateOfReturn3",
    "LifeCycle_DiscountedPayback3",
    "LifeCycle_SavingsToInvestmentRatio3",
    "LifeCycle_CostPresentSystem3",
    "LifeCycle_CostDriveSystem3",
    "LifeCycle_CostDifference3",
    "LifeCycle_Co2Avoided3",
    "LifeCycle_CostOfCarbonAvoided3",
    "LifeCycle_Settings,LifeCycle_Settings3",
};

bool isLifeCycleNumber(int number)
{
    // Half-open range: 200 is the first life-cycle number and 218 (200 + 19 - 1) the last, so 219
    // is rejected.
    return number >= LifeCycleFieldFirst && number < LifeCycleFieldFirst + LifeCycleFieldCount;
}

bool validNumber(int number)
{
    // Two disjoint ranges are accepted, so negative numbers and 100..199 fail here and never reach
    // slotOf.
    return (number >= 0 && number < ResultFieldCount) || isLifeCycleNumber(number);
}

// Where a valid number's field is kept: the life-cycle fields after the hundred.
size_t slotOf(int number)
{
    // Callers check validNumber first, because a number outside both ranges would give a slot past
    // the 119 entries. Example: 42 stays slot 42, 200 becomes slot 100 and 218 becomes slot 118,
    // the last one.
    return static_cast<size_t>(isLifeCycleNumber(number) ? number - LifeCycleFieldFirst + ResultFieldCount
                                                         : number);
}

} // namespace

TResultFields::TResultFields()
{
    // Texts start as the caption; colours stay default-constructed and so invalid, which means the
    // default window-text colour.
    ClearResultFields();
}

void TResultFields::SetResultField(int number, const QString &text, const QColor &colour)
{
    if (!validNumber(number)) return;
    // A reference into the array, so the assignments below change the stored field itself.
    TResultField &field = m_fields[slotOf(number)];
    field.Text = text;
    // Passing an invalid colour keeps the earlier one, so this method cannot turn a field back to
    // the default colour.
    if (colour.isValid()) field.Colour = colour;
}

void TResultFields::ClearResultFields()
{
    // Walks all 119 slots, life-cycle fields included, and touches only the texts.
    for (TResultField &field : m_fields)
        field.Text = CaptionText(TCaption::NotAvailable);
}

QString TResultFields::Text(int number) const
{
    // An invalid number gives an empty string, whereas a valid field that was never written still
    // holds the not-available caption.
    return validNumber(number) ? Field(number).Text : QString();
}

QColor TResultFields::Colour(int number) const
{
    // An invalid number and a valid field with the default colour both give an invalid QColor, so
    // a caller cannot tell them apart from this result.
    return validNumber(number) ? Field(number).Colour : QColor();
}

const TResultField &TResultFields::Field(int number) const
{
    // A single default field that lives for the whole run, so the returned reference stays valid
    // for an invalid number; its text is empty and its colour invalid.
    static const TResultField none;
    return validNumber(number) ? m_fields[slotOf(number)] : none;
}

QStringList TResultFields::ControlNames(int number)
{
    if (!validNumber(number)) return {};
    // The tables are in number order, so the index is the number itself or the number minus 200.
    // Commas separate two labels that show the same field, for example "CmLabel,CmLabel2" gives
    // two names, and an entry with no comma gives a one-name list.
    return QString::fromLatin1(isLifeCycleNumber(number) ? kLifeCycleNames[number - LifeCycleFieldFirst]
                                                         : kControlNames[number])
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

/*
 * Turns a TLifeCycleResult into the display strings of its nine figures and writes them into
 * result fields. Each optional figure has its own text function, which prints an explanation
 * instead of a number when the value is missing. SetLifeCycleFields calls these functions and
 * places each text at the figure's offset from the first field it is given. Numbers go through
 * FloatToText with LocaleFormat, and settings are printed with only as many decimals as they
 * carry.
 */
#include "LifeCycleTexts.h"

#include "Captions.h"
#include "ResultTexts.h"
#include "XebShared.h"

#include <cmath>

namespace
{

QString number(double value, int decimals)
{
    return FloatToText(value, 0, decimals, LocaleFormat);
}

// A setting as typed: no decimals for a whole number, otherwise as many as it has, up to four.
QString settingNumber(double value)
{
    int decimals = 0;
    // Decimals grow until value × 10^decimals is within a relative 1e-9 of a whole number, capped
    // at four. So 5 gives 0 decimals, 2.5 gives 1 (25 is whole), and 0.123456 stops at 4.
    while (decimals < 4 &&
           std::fabs(value * std::pow(10, decimals) - std::round(value * std::pow(10, decimals))) >
               1e-9 * std::max(1.0, std::fabs(value * std::pow(10, decimals))))
        ++decimals;
    return number(value, decimals);
}

} // namespace

// The fields listed are the system's, in the same order that SetLifeCycleFields writes them.
const std::array<TLifeCycleFigure, 9> LifeCycleFigures = {{
    {ResultField::LifeCycle_NetPresentValue, "Net present value:"},
    {ResultField::LifeCycle_InternalRateOfReturn, "Internal rate of return:"},
    {ResultField::LifeCycle_DiscountedPayback, "Discounted payback:"},
    {ResultField::LifeCycle_SavingsToInvestmentRatio, "Savings-to-investment ratio:"},
    {ResultField::LifeCycle_CostPresentSystem, "Life-cycle cost, present system:"},
    {ResultField::LifeCycle_CostDriveSystem, "Life-cycle cost, drive system:"},
    {ResultField::LifeCycle_CostDifference, "Life-cycle cost difference:"},
    {ResultField::LifeCycle_Co2Avoided, "CO2 avoided over the period:"},
    {ResultField::LifeCycle_CostOfCarbonAvoided, "Cost of carbon avoided:"},
}};

QString RateOfReturnText(const std::optional<double> &rate)
{
    if (!rate) return QStringLiteral("n/a (no sign change)");
    // The rate is a fraction, so 0.234 is printed as 23.4 with one decimal and a percent sign.
    return number(*rate * 100, 1) + QStringLiteral(" %");
}

QString DiscountedPaybackText(const std::optional<double> &years, int period)
{
    // A missing payback is reported against the period, so a period of 15 gives "More than 15
    // Years".
    if (!years) return QStringLiteral("More than %1 Years").arg(period);
    // Only an exact zero counts as immediate. Any other value is printed with two decimals and the
    // Years caption.
    if (*years == 0) return CaptionText(TCaption::PaybackImmediately);
    return number(*years, 2) + QLatin1Char(' ') + CaptionText(TCaption::Years);
}

QString SavingsToInvestmentText(const std::optional<double> &ratio)
{
    if (!ratio) return QStringLiteral("n/a (no investment)");
    return number(*ratio, 2);
}

QString CostOfCarbonText(const std::optional<double> &costPerTon, const QString &currency, bool metric)
{
    if (!costPerTon) return QStringLiteral("n/a (no CO2 avoided)");
    return MoneyText(currency, *costPerTon) +
           (metric ? QStringLiteral(" per metric ton") : QStringLiteral(" per US ton"));
}

QString LifeCycleSettingsText(const TLifeCycleSettings &settings, const QString &currency)
{
    // The period is printed as a plain integer, and the rates and the maintenance saving go
    // through settingNumber. So a rate of 5 reads 5 and a rate of 2.5 reads 2.5.
    return QStringLiteral("%1 years, discount rate %2 %, price escalation %3 %, maintenance saving %4 "
                          "per system and year")
        .arg(QString::number(settings.Period), settingNumber(settings.DiscountPercent),
             settingNumber(settings.EscalationPercent),
             currency + QLatin1Char(' ') + settingNumber(settings.MaintenanceSaving));
}

void SetLifeCycleFields(TResultFields &fields, int firstField, const TLifeCycleResult &r,
                        const QString &currency, bool metric)
{
    namespace RF = ResultField;
    // Maps a system field to its target by its distance from the first figure. With firstField
    // equal to LifeCycle_NetPresentValue, each field maps to itself. Any other firstField shifts
    // all nine by the same amount, so the target fields must keep the same relative order.
    const auto field = [&](int systemField) {
        return firstField + systemField - RF::LifeCycle_NetPresentValue;
    };
    fields.SetResultField(field(RF::LifeCycle_NetPresentValue), MoneyText(currency, r.NetPresentValue));
    fields.SetResultField(field(RF::LifeCycle_InternalRateOfReturn),
                          RateOfReturnText(r.InternalRateOfReturn));
    fields.SetResultField(field(RF::LifeCycle_DiscountedPayback),
                          DiscountedPaybackText(r.DiscountedPayback, r.Settings.Period));
    fields.SetResultField(field(RF::LifeCycle_SavingsToInvestmentRatio),
                          SavingsToInvestmentText(r.SavingsToInvestmentRatio));
    fields.SetResultField(field(RF::LifeCycle_CostPresentSystem), MoneyText(currency, r.CostPresentSystem));
    fields.SetResultField(field(RF::LifeCycle_CostDriveSystem), MoneyText(currency, r.CostDriveSystem));
    fields.SetResultField(field(RF::LifeCycle_CostDifference), MoneyText(currency, r.CostDifference));
    // Co2UnitChoice picks a unit and a divisor from the amount and the metric flag. The avoided
    // CO2 is divided by that divisor before formatting, so the number and its unit come from the
    // same choice.
    const TUnitChoice co2 = Co2UnitChoice(r.Co2Avoided, metric);
    fields.SetResultField(field(RF::LifeCycle_Co2Avoided), Co2Text(r.Co2Avoided / co2.Divisor, co2.Unit));
    fields.SetResultField(field(RF::LifeCycle_CostOfCarbonAvoided),
                          CostOfCarbonText(r.CostOfCarbonAvoided, currency, metric));
}

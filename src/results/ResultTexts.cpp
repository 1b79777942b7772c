/*
 * Formats result numbers as locale-aware text and picks a common divisor and unit for groups of
 * energy and CO2 fields. The text helpers hand NumberText the prefix pieces, the value, the number
 * of decimals and the suffix pieces; the unit choosers compare one deciding value against a
 * threshold; PaybackWords maps special year values to captions and colours.
 */
#include "ResultTexts.h"

#include "Captions.h"
#include "XebShared.h"

#include <cmath>
#include <limits>

namespace
{

QString number(double value, int decimals)
{
    return FloatToText(value, 0, decimals, LocaleFormat);
}

} // namespace

QString MoneyText(const QString &currency, double value, bool isRate)
{
    // Example: a rate of 0.085 keeps two decimals; 1.5, 0 or any value passed with isRate false
    // gets none.
    const int decimals = isRate && value > 0 && value < 1 ? 2 : 0;
    return NumberText({currency, u" "}, value, decimals);
}

QString EnergyText(double value, const QString &unit)
{
    return NumberText({}, value, 0, {unit});
}

QString HoursText(double value)
{
    return NumberText({}, value, 0, {u" ", CaptionText(TCaption::Hours)});
}

QString Co2Text(double value, const QString &unit)
{
    return NumberText({}, value, 2, {unit});
}

QString SystemDataText(const QString &prefix, double value, const QString &suffix)
{
    double whole = 0;
    // Non-finite values skip modf and get no decimals. Example: 12.5 leaves a fractional part of
    // 0.5, so one decimal; 12.0 leaves 0, so none.
    const bool fractional = std::isfinite(value) && std::modf(value, &whole) != 0;
    const QStringView blank = u" ";
    return NumberText({prefix, prefix.isEmpty() ? QStringView() : blank}, value, fractional ? 1 : 0,
                      {suffix.isEmpty() ? QStringView() : blank, suffix});
}

QString WholeNumberText(double value)
{
    return number(value, 0);
}

TUnitChoice EnergyUnitChoice(double decidingValue, bool autoPowerUnit)
{
    // Strictly above: a deciding value of exactly 1000 stays in kWh.
    if (autoPowerUnit && decidingValue > 1000) return {1000, QStringLiteral(" MWh")};
    return {1, QStringLiteral(" kWh")};
}

double Co2TonThreshold(bool metric)
{
    return metric ? 1000 : 2000;
}

TUnitChoice Co2UnitChoice(double decidingValue, bool metric)
{
    const double threshold = Co2TonThreshold(metric);
    // The threshold doubles as the divisor: metric 2500 kg divides by 1000 and reads as 2.5 tons,
    // while English 2000 lbs exactly stays in pounds.
    if (decidingValue > threshold) return {threshold, QLatin1Char(' ') + CaptionText(TCaption::WeightTons)};
    return {1, QLatin1Char(' ') + WeightUnitCaption(metric)};
}

TPaybackWords PaybackWords(double years)
{
    const QColor blue(Qt::blue);
    // The checks are exact equalities, so 5.9 or 6.1 years fall through to the numeric text.
    if (years == std::numeric_limits<double>::infinity())
        return {CaptionText(TCaption::PaybackNever), QColor(Qt::red)};
    if (years == 6) return {CaptionText(TCaption::PaybackOverFiveYears), blue};
    if (years == 0) return {CaptionText(TCaption::PaybackImmediately), blue};
    return {NumberText({}, years, 3, {u" ", CaptionText(TCaption::Years)}), blue};
}

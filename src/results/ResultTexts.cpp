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

// Room for a number of up to a trillion with grouping and decimals: one allocation a text.
constexpr qsizetype NumberRoom = 24;

// prefix + number + suffix, built in one buffer.
QString numberText(QStringView prefix, double value, int decimals, QStringView suffix)
{
    QString text;
    text.reserve(prefix.size() + NumberRoom + decimals + suffix.size());
    text += prefix;
    AppendFloatText(text, value, decimals, LocaleFormat);
    text += suffix;
    return text;
}

} // namespace

QString MoneyText(const QString &currency, double value, bool isRate)
{
    const int decimals = isRate && value > 0 && value < 1 ? 2 : 0;
    QString text;
    text.reserve(currency.size() + 1 + NumberRoom + decimals);
    text += currency;
    text += QLatin1Char(' ');
    AppendFloatText(text, value, decimals, LocaleFormat);
    return text;
}

QString EnergyText(double value, const QString &unit)
{
    return numberText({}, value, 0, unit);
}

QString HoursText(double value)
{
    QString text = numberText({}, value, 0, u" ");
    text += CaptionText(TCaption::Hours);
    return text;
}

QString Co2Text(double value, const QString &unit)
{
    return numberText({}, value, 2, unit);
}

QString SystemDataText(const QString &prefix, double value, const QString &suffix)
{
    double whole = 0;
    const bool fractional = std::isfinite(value) && std::modf(value, &whole) != 0;
    QString text;
    text.reserve(prefix.size() + 1 + NumberRoom + 1 + suffix.size() + 1);
    if (!prefix.isEmpty()) {
        text += prefix;
        text += QLatin1Char(' ');
    }
    AppendFloatText(text, value, fractional ? 1 : 0, LocaleFormat);
    if (!suffix.isEmpty()) {
        text += QLatin1Char(' ');
        text += suffix;
    }
    return text;
}

QString WholeNumberText(double value)
{
    return number(value, 0);
}

TUnitChoice EnergyUnitChoice(double decidingValue, bool autoPowerUnit)
{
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
    if (decidingValue > threshold) return {threshold, QLatin1Char(' ') + CaptionText(TCaption::WeightTons)};
    return {1, QLatin1Char(' ') + WeightUnitCaption(metric)};
}

TPaybackWords PaybackWords(double years)
{
    const QColor blue(Qt::blue);
    if (years == std::numeric_limits<double>::infinity())
        return {CaptionText(TCaption::PaybackNever), QColor(Qt::red)};
    if (years == 6) return {CaptionText(TCaption::PaybackOverFiveYears), blue};
    if (years == 0) return {CaptionText(TCaption::PaybackImmediately), blue};
    QString text = numberText({}, years, 3, u" ");
    text += CaptionText(TCaption::Years);
    return {text, blue};
}

// Number texts of the result fields: fixed number formats in the user's locale, and the unit rules
// that pick one divisor and one unit for a group of fields.
#pragma once

#include <QColor>
#include <QString>

// Currency + " " + the amount without decimals. A rate (utility, alternate, demand charge and its
// rebate) strictly between 0 and 1 keeps two decimals.
QString MoneyText(const QString &currency, double value, bool isRate = false);
// The number without decimals + unit (" kWh" or " MWh", the blank included).
QString EnergyText(double value, const QString &unit);
// The number without decimals + " Hours".
QString HoursText(double value);
// The number with two decimals + unit (" lbs", " kg" or " Ton(s)", the blank included).
QString Co2Text(double value, const QString &unit);
// prefix + " " (when not empty), the number (one decimal when it has a fractional part),
// " " + suffix (when not empty).
QString SystemDataText(const QString &prefix, double value, const QString &suffix);
// A whole number (flow-point percentages).
QString WholeNumberText(double value);

// One divisor and one unit text for a group of fields.
struct TUnitChoice {
    double Divisor = 1;
    QString Unit;
};
// Energy per year: " MWh" and 1000 when automatic power unit selection is on and the deciding value
// is above 1000; " kWh" and 1 otherwise.
TUnitChoice EnergyUnitChoice(double decidingValue, bool autoPowerUnit);
// CO2 per year: above 2000 (English) or 1000 (metric) " Ton(s)" and that threshold; otherwise the
// weight unit and 1.
TUnitChoice Co2UnitChoice(double decidingValue, bool metric);
// The CO2 threshold: 2000 lbs (a US ton) or 1000 kg.
double Co2TonThreshold(bool metric);

// Payback words and their colour: "Never" in red for no savings (positive infinity), "> 5 Years"
// at exactly 6, "Immediately" at exactly 0, otherwise the years with three decimals, all in blue.
struct TPaybackWords {
    QString Text;
    QColor Colour;
};
TPaybackWords PaybackWords(double years);

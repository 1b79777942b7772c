// The texts of the life-cycle figures in the user's locale: the one place where the window, the
// report and the command line get them from (through the result fields).
#pragma once

#include "LifeCycle.h"
#include "TResultFields.h"

#include <QString>

#include <array>
#include <optional>

// The title of the figures wherever they show.
inline constexpr char LifeCycleTitle[] = "Life-cycle economics";

// The nine figures in the order every view lists them, with their labels: the system's field (the
// project's is ResultField::LifeCycleProjectOffset further).
struct TLifeCycleFigure {
    int Field;
    const char *Label;
};
extern const std::array<TLifeCycleFigure, 9> LifeCycleFigures;

// "23.4 %", or "n/a (no sign change)" when the flows keep one sign.
QString RateOfReturnText(const std::optional<double> &rate);
// "Immediately", "3.27 Years", or "More than 15 Years".
QString DiscountedPaybackText(const std::optional<double> &years, int period);
// "1.85", or "n/a (no investment)".
QString SavingsToInvestmentText(const std::optional<double> &ratio);
// "$ -36 per US ton" (metric: "per metric ton"), or "n/a (no CO2 avoided)".
QString CostOfCarbonText(const std::optional<double> &costPerTon, const QString &currency, bool metric);
// "15 years, discount rate 5 %, price escalation 2 %, maintenance saving $ 0 per system and year".
QString LifeCycleSettingsText(const TLifeCycleSettings &settings, const QString &currency);

// The nine figures into the fields from `firstField` (ResultField::LifeCycle_NetPresentValue for a
// system, LifeCycle_NetPresentValue3 for the project).
void SetLifeCycleFields(TResultFields &fields, int firstField, const TLifeCycleResult &result,
                        const QString &currency, bool metric);

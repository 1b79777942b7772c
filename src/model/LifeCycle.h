// Life-cycle economics of the drive against a system's own flow control: the yearly cash flows over
// an analysis period, their net present value, internal rate of return, discounted payback,
// savings-to-investment ratio, the life-cycle costs of both systems and the cost of the CO2 avoided.
//
// The flows stand on the basis of the payback table: year 0 is its investment column (equipment and
// installation less the one-time rebates), year 1 adds the demand charge rebate it counts once, and
// every year the saved energy and demand cost (escalated), the yearly rebates and the maintenance
// saving. With no discount, no escalation, no maintenance saving and five years the net present
// value is the table's five-year total.
#pragma once

#include <optional>
#include <vector>

// The four settings of a project (also the user's defaults for new projects).
struct TLifeCycleSettings {
    static constexpr int MinimumPeriod = 1;
    static constexpr int MaximumPeriod = 30;
    static constexpr int DefaultPeriod = 15;
    static constexpr double MinimumDiscountPercent = 0;
    static constexpr double MaximumDiscountPercent = 30;
    static constexpr double DefaultDiscountPercent = 5;
    static constexpr double MinimumEscalationPercent = -10;
    static constexpr double MaximumEscalationPercent = 20;
    static constexpr double DefaultEscalationPercent = 2;
    // Money per year and system; a saving of ten million a year per drive is no input but a typo.
    static constexpr double MaximumMaintenanceSaving = 10000000;
    static constexpr double MinimumMaintenanceSaving = -MaximumMaintenanceSaving;
    static constexpr double DefaultMaintenanceSaving = 0;

    int Period = DefaultPeriod;                          // years, N
    double DiscountPercent = DefaultDiscountPercent;     // r in percent
    double EscalationPercent = DefaultEscalationPercent; // e in percent, of energy and demand prices
    double MaintenanceSaving = DefaultMaintenanceSaving; // M, money per year and system; may be negative

    bool operator==(const TLifeCycleSettings &o) const
    {
        return Period == o.Period && DiscountPercent == o.DiscountPercent &&
               EscalationPercent == o.EscalationPercent && MaintenanceSaving == o.MaintenanceSaving;
    }
    bool operator!=(const TLifeCycleSettings &o) const { return !(*this == o); }
    // Every value finite and within its range.
    bool IsValid() const;
    static bool PeriodValid(double years);
    static bool DiscountValid(double percent);
    static bool EscalationValid(double percent);
    static bool MaintenanceValid(double amount);
};

// What the flows are made of, for all units of a system or for a whole project. Money is positive
// as received or saved, the investment positive as spent.
struct TLifeCycleBasis {
    double Investment = 0;         // equipment and installation cost
    double OneTimeRebates = 0;     // received with the investment (year 0)
    double FirstYearRebates = 0;   // received once, in year 1 (the demand charge rebate)
    double YearlyRebates = 0;      // received in every year 1..N
    double SavedCostPerYear = 0;   // energy and demand cost saved in year 1, escalated after it
    double PresentCostPerYear = 0; // energy cost of the present system in year 1
    double DriveCostPerYear = 0;   // energy cost of the drive system less the demand charge it saves
    double SavedCo2PerYear = 0;    // in the project's weight unit
    double Units = 0;              // the systems the maintenance saving is counted for

    TLifeCycleBasis &operator+=(const TLifeCycleBasis &other);
};

struct TLifeCycleResult {
    TLifeCycleSettings Settings;
    std::vector<double> CashFlow;                     // years 0..N
    std::vector<double> CumulativeDiscountedCashFlow; // years 0..N
    double NetPresentValue = 0;
    std::optional<double> InternalRateOfReturn;     // a fraction; none when the flows keep their sign
    std::optional<double> DiscountedPayback;        // years; none when N years do not pay back
    std::optional<double> SavingsToInvestmentRatio; // none without an investment
    double CostPresentSystem = 0;
    double CostDriveSystem = 0;
    double CostDifference = 0;                 // present less drive: the net present value
    double Co2Avoided = 0;                     // over N years, in the project's weight unit
    std::optional<double> CostOfCarbonAvoided; // money per ton; none when no CO2 is avoided
};

// The flows of years 0..N.
std::vector<double> LifeCycleCashFlows(const TLifeCycleBasis &basis, const TLifeCycleSettings &settings);
// Sum of flow t / (1 + rate)^t.
double NetPresentValue(const std::vector<double> &flows, double rate);
// The rate at which the net present value is 0, bracketed on a grid from -99 % upwards and
// bisected to well inside 1e-9; none when the flows do not change sign or no root is bracketed.
std::optional<double> InternalRateOfReturn(const std::vector<double> &flows);
// The first time the cumulative discounted flow reaches 0, linear inside the year; 0 when year 0
// does not fall below it; none when the last year does not reach it.
std::optional<double> DiscountedPayback(const std::vector<double> &flows, double rate);
// Everything at once. `weightPerTon`: units of the project's weight in a ton (2000 lb, 1000 kg).
TLifeCycleResult LifeCycleAnalysis(const TLifeCycleBasis &basis, const TLifeCycleSettings &settings,
                                   double weightPerTon);

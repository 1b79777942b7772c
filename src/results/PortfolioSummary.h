// The key figures of many projects side by side, for a portfolio view: a row per system in the
// project's order and a row for the project, each figure both as the window's result field shows
// it (Step 4, plenmark-cli calc) and as the number behind that text.
#pragma once

#include "THeadlessProject.h"

#include <QString>

#include <array>
#include <vector>

// The figures of a row, in the order of the columns.
enum class TSummaryFigure {
    EnergySaved,          // kWh per year
    EnergyCostSaved,      // currency per year
    DemandSaved,          // currency per year
    YearlySavings,        // currency per year: energy cost and demand charge
    Co2Saved,             // the project's weight unit per year
    SimplePayback,        // years
    NetPresentValue,      // currency, over the project's life-cycle period
    InternalRateOfReturn, // a fraction; none when the flows keep their sign
    DiscountedPayback,    // years; none when the period does not pay back
};
constexpr int SummaryFigureCount = 9;

struct TSummaryRow {
    bool IsProject = false;
    QString ProjectFile; // as it was given
    QString Project;     // the project's name
    QString System;      // the system's name; empty on the project's row
    QString Type;        // the application; empty on the project's row
    QString FlowControl; // the system's own flow control; empty on the project's row
    int Systems = 0;     // the number of systems: the system's quantity, or the project's systems
    QString Currency;
    QString Co2Unit;
    // Not a number when the figure has none (a system that could not be calculated).
    std::array<double, SummaryFigureCount> Values{};
    std::array<QString, SummaryFigureCount> Texts;

    double Value(TSummaryFigure figure) const { return Values[static_cast<size_t>(figure)]; }
    const QString &Text(TSummaryFigure figure) const { return Texts[static_cast<size_t>(figure)]; }
};

// The key used for a figure in the JSON document ("energySaved", ...).
const char *SummaryFigureKey(TSummaryFigure figure);
// The column heading of a figure ("Energy Saved (kWh/year)", "Simple Payback (years)").
QString SummaryFigureHeading(TSummaryFigure figure);

// Calculates every system of the opened project and gives its rows: the systems in the project's
// order, then the project.
std::vector<TSummaryRow> ProjectSummaryRows(THeadlessProject &project, const QString &projectFile);

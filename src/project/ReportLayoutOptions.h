// The Step 5 report choices of the main window, kept in section PRG of the settings store.
#pragma once

#include <array>

struct TReportLayoutOptions {
    // "Payback", "Duty Cycle", "Power Required", "Annual Energy Usage", "CO2 Emissions",
    // "Annual Energy Savings", "Life-Cycle Cash Flow" (G1..G7).
    std::array<bool, 7> ShowChart{{true, true, true, true, true, true, true}};
    bool SummaryPage = false; // PR1 "Plenmark Summary Page"
    bool FullReport = true;   // PR2 "Full Plenmark Report"
    bool SystemData = true;   // PR2B "System Data"
    bool ChartPages = true;   // PR2C "Chart Page(s)"
};

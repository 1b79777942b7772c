// The arrangement the report template gets before the first object of a run prints: the company
// block, the chain of utility rows of the summary page, the rows of the system page closing up
// round hidden rows, and the duty-cycle frame giving the width of its hidden columns to the system
// data. Only the template's own visibility counts; what a run hides later leaves its space.
#pragma once

struct TReportTemplate;

// Millimetres between rows of a column, and between a column's groups.
constexpr double ReportRowSpacing = 1;
constexpr double ReportGroupSpacing = 6;

void ApplyReportLayoutRules(TReportTemplate &report);

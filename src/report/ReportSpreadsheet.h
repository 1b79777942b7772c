// The project's figures as an Excel workbook.
#pragma once

#include "PortfolioSummary.h"
#include "SystemCalculation.h"

#include <QSet>
#include <QString>

class TProjectState;
class TReportWindowTexts;

// A sheet for the project and one per system. Every system is calculated with the Step 2 values
// given, in views of the writer's own, and the project gets its values back afterwards: the
// workbook shows what the caller shows, and neither the project nor the caller's result views
// change. The project's, customer's and utility's names come from `texts`, as the report's do.
bool WriteSpreadsheetFile(TProjectState &state, const TReportWindowTexts &texts,
                          const TUtilityInputs &utility, const QString &fileName, QString *error);

// What a cell holds of a text: every control character but tab and line feed as U+FFFD (XML cannot
// carry most of them), and a text longer than a cell takes cut, with "…" at its end.
QString SpreadsheetCellText(const QString &text);
// A sheet name Excel takes, made from the name wanted: without []:*?/\ and control characters,
// without an apostrophe or a blank at either end, at most 31 characters, and unlike every name in
// `used` (compared regardless of case, "History" reserved), which it joins. `fallback` when
// nothing is left.
QString SpreadsheetSheetName(const QString &wanted, const QString &fallback, QSet<QString> &used);

// The portfolio summary as a workbook of one sheet: a row per system and per project, the figures
// as numbers (a payback beyond five years in the words the report uses, a life-cycle figure without
// a number in its field's words, the rate of return as a percentage), names always as texts.
bool WriteSummarySpreadsheet(const std::vector<TSummaryRow> &rows, const QString &fileName, QString *error);

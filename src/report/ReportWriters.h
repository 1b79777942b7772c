// Every export of the report by format, for the window and the command line alike.
#pragma once

#include "ReportFiles.h"
#include "SystemCalculation.h"

class TProjectState;
class TReportWindowTexts;

// Writes the built report in the format (all but the spreadsheet); false and the reason when not.
bool WriteReportFile(const TBuiltReport &report, TReportFormat format, const QString &fileName,
                     QString *error);
// The project's figures as a spreadsheet: one sheet for the project, one per system. Every system
// is recalculated with the Step 2 values given, on the side: the project stays as it was.
bool WriteProjectSpreadsheet(TProjectState &state, const TReportWindowTexts &texts,
                             const TUtilityInputs &utility, const QString &fileName, QString *error);

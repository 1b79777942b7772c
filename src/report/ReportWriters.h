// Every export of the report by format, for the window and the command line alike.
#pragma once

#include "ReportFiles.h"

class TProjectState;
class TEnergyEstimation;

// Writes the built report in the format (all but the spreadsheet); false and the reason when not.
bool WriteReportFile(const TBuiltReport &report, TReportFormat format, const QString &fileName,
                     QString *error);
// The project's figures as a spreadsheet: one sheet for the project, one per system (every system
// is recalculated).
bool WriteProjectSpreadsheet(TProjectState &state, TEnergyEstimation &estimation, const QString &fileName,
                             QString *error);

#include "ReportSpreadsheet.h"

bool WriteSpreadsheetFile(TProjectState &, TEnergyEstimation &, const QString &, QString *error)
{
    if (error) *error = QStringLiteral("The spreadsheet export is not available in this version yet.");
    return false;
}

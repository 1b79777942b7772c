// The project's figures as an Excel workbook.
#pragma once

#include <QString>

class TProjectState;
class TEnergyEstimation;

bool WriteSpreadsheetFile(TProjectState &state, TEnergyEstimation &estimation, const QString &fileName,
                          QString *error);

// What the window's import dialog and `plenmark-cli import` show of a motor list: the editor's
// lists the rows choose from, and each row's system in the words and units of the window.
#pragma once

#include "MotorList.h"

#include <QString>
#include <QStringList>

class TProjectState;

// The editor's lists as the window builds them for the open project: the flow controls of fans and
// pumps (with the project's custom curve titles) and the drive series.
TMotorListChoices MotorListChoices(const TProjectState &state);

// The columns of a row's system, after its line number.
enum TMotorListPreviewColumn {
    mpcName,
    mpcApplication,
    mpcFlowControl,
    mpcPower,
    mpcVoltage,
    mpcHours,
    mpcQuantity,
    mpcDriveSeries,
    mpcEfficiency,
    mpcFullLoadCurrent,
    mpcDrive,
    MotorListPreviewColumnCount
};
QStringList MotorListPreviewHeaders();
// The texts of an accepted row's system by TMotorListPreviewColumn, numbers in the user's locale;
// for a refused row only its name.
QStringList MotorListRowTexts(const TMotorListRow &row, const TProjectState &state);

// What the list as a whole comes to: "4 rows: 3 systems can be added, 1 row is refused.", the
// columns passed over and those the defaults fill in, and the project's limit when it bites.
QStringList MotorListSummary(const TMotorList &list);

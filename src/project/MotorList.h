// A motor list: a plant survey as a CSV file, one motor a row under a header that names the
// columns, read into systems as if each row had been typed into the system editor. Nothing here
// changes the project: the window's import dialog and `plenmark-cli import` show every row with
// its system or the reason it was refused, and add the good rows through the project document.
//
// The file: UTF-8 (a byte-order mark allowed) or, when it is no valid UTF-8, Windows-1252 as
// spreadsheets save "CSV". The delimiter is the one of comma, semicolon and tab that the header
// line holds most often (a comma when it holds none); fields may be quoted ("..." with "" for a
// quote, line breaks inside allowed). A number has no thousands separators; its decimal separator
// is a point, or, in a list separated by semicolons or tabs, also a comma ("7,5"). Blank lines and
// rows of empty cells are passed over.
//
// The columns, by the header's names in any case, with or without punctuation ("Hours/Year",
// "hours per year"): name, application (fan, pump, cooling tower), flow control (the editor's list
// names or short ones: inlet vane, damper, valve, bypass, custom 1 ...), power (a unit in the
// header, "Power (kW)", in the cell, "7.5 kW", or in a column of its own, "Unit"; without one the
// project's unit), voltage, hours per year or hours per day, days per week and weeks per year,
// quantity (identical systems) and drive series. Other columns are passed over and named; a
// missing column or an empty cell takes the editor's default for a new system.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Inv_Array;
class TProjectState;
class TXebEnergySystem;

// An entry of one of the editor's lists as the list shows it, and the code the record stores.
struct TMotorListChoice {
    QString Text;
    int Code = 0;
};
// The editor's lists the rows choose from (the results layer builds them as the window does).
struct TMotorListChoices {
    std::vector<TMotorListChoice> FanFlowControls;
    std::vector<TMotorListChoice> PumpFlowControls;
    std::vector<TMotorListChoice> DriveSeries; // the first is the editor's default
};

// The values a list can give, in the order of the template's columns.
enum class TMotorListColumn {
    Name,
    Application,
    FlowControl,
    Power,
    PowerUnit,
    Voltage,
    HoursPerYear,
    HoursPerDay,
    DaysPerWeek,
    WeeksPerYear,
    Quantity,
    DriveSeries
};
// The column's name as the template writes it ("Hours per year").
QString MotorListColumnName(TMotorListColumn column);

struct TMotorListRow {
    int Line = 0;  // the file's line the row starts on, from 1
    QString Name;  // the name cell as read, also for a refused row
    QString Error; // why the row cannot become a system; empty when it can
    bool DriveFound = false;
    // The system as the editor stores it (its power in the project's unit); null for a refused row.
    std::shared_ptr<TXebEnergySystem> System;
    bool Accepted() const { return Error.isEmpty(); }
};

struct TMotorList {
    // Why the file as a whole cannot be read ("Line 4: a quote is never closed."); no row is listed
    // then.
    QString Error;
    QChar Delimiter = QLatin1Char(',');
    bool DecimalComma = false;       // a comma may stand before the decimals
    QStringList UnknownColumns;      // header names passed over, as the file writes them
    QStringList DefaultedColumns;    // the values no column gives, by MotorListColumnName
    std::vector<TMotorListRow> Rows; // every row that is not blank, in file order
    int Room = 0;                    // systems the project could still take
    // Why good rows were refused for the project's limit of systems; empty when all fit.
    QString LimitMessage;

    int AcceptedCount() const;
    int RefusedCount() const { return static_cast<int>(Rows.size()) - AcceptedCount(); }
    // The systems of the accepted rows, in file order.
    std::vector<const TXebEnergySystem *> Systems() const;
};

// Limits against a damaged or foreign file: a survey of the most systems a project holds is a
// small fraction of either.
constexpr qint64 MaxMotorListFileSize = 4 * 1024 * 1024;
constexpr int MaxMotorListRows = 1000;

// Reads a list for the open project of `state` (its power unit, its custom curve titles through
// `choices`, the systems it already holds). The drive is looked up in `catalog`, whose selection is
// left as it was.
TMotorList ReadMotorList(const QByteArray &data, const TProjectState &state, Inv_Array &catalog,
                         const TMotorListChoices &choices);
// The same for a file: a file that cannot be read, is no regular file or is larger than
// MaxMotorListFileSize gives the list's Error.
TMotorList ReadMotorListFile(const QString &fileName, const TProjectState &state, Inv_Array &catalog,
                             const TMotorListChoices &choices);

// The template's file name, beside the program.
inline const QString MotorListTemplateName = QStringLiteral("MotorListTemplate.csv");

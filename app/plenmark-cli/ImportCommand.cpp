/*
 * Adds the systems of a motor list file to a project of several systems, and makes that project
 * when its file does not exist yet. RunImportCommand opens or creates the project, loads the drive
 * catalog the list takes its drives from, and reads the list. It then tries to add the systems and
 * save, stopping at the first step that fails. No save is tried when no row was accepted or none
 * of the systems fit. Every row is printed with its outcome, followed by the list's summary,
 * before any failure is reported, so status 2 still comes with the lines for each row.
 */
#include "ImportCommand.h"

#include "DriveCatalog.h"
#include "MotorListTexts.h"
#include "ParameterNumbers.h"
#include "TCountingMessageSink.h"
#include "THeadlessProject.h"
#include "TProjectDocument.h"
#include "TextOutput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace
{

// 0 means every row was added, 1 means some rows were refused and the others added, and 2 means
// nothing was imported.
constexpr int ExitAllImported = 0;
constexpr int ExitSomeRefused = 1;
constexpr int ExitNothingImported = 2;

int importError(const QString &message)
{
    WriteText(stderr, QStringLiteral("plenmark-cli import: ") + PrintableText(message) + QLatin1Char('\n'));
    return ExitNothingImported;
}

// "Fan System, Inlet Guide Vane, 15.0 HP, ...": an accepted row's system in the window's words.
QString systemText(const TMotorListRow &row, const TProjectState &state)
{
    // The texts are picked by column constant. An empty name shows as (no name), and any other
    // name is quoted so it stays readable in the line joined with commas.
    const QStringList texts = MotorListRowTexts(row, state);
    const QString name = texts[mpcName].isEmpty() ? QStringLiteral("(no name)")
                                                  : QLatin1Char('"') + texts[mpcName] + QLatin1Char('"');
    return name + QStringLiteral(": ") +
           QStringList{texts[mpcApplication],
                       texts[mpcFlowControl],
                       texts[mpcPower],
                       texts[mpcVoltage],
                       texts[mpcHours] + QStringLiteral(" h/year"),
                       QStringLiteral("quantity ") + texts[mpcQuantity],
                       texts[mpcDriveSeries],
                       QStringLiteral("motor efficiency ") + texts[mpcEfficiency],
                       QStringLiteral("FLA ") + texts[mpcFullLoadCurrent],
                       QStringLiteral("drive ") + texts[mpcDrive]}
               .join(QStringLiteral(", "));
}

} // namespace

void AddImportOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("into"),
                      QStringLiteral("import: the project the systems are added to (a new file when it does "
                                     "not exist)."),
                      QStringLiteral("project")});
}

bool ImportOptionSet(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("into"));
}

int RunImportCommand(const QCommandLineParser &parser, const QString &listFile, bool defaults)
{
    const QString projectFile = parser.value(QStringLiteral("into"));
    if (projectFile.isEmpty()) return importError(QStringLiteral("--into names no project file."));

    TCountingMessageSink messages;
    TProjectDocument document(messages);
    TProjectState &state = document.Workspace();
    LoadHeadlessSettings(state, defaults);
    const QFileInfo project(projectFile);
    const bool existing = project.exists();
    if (existing) {
        // The count of messages before Open tells the two failures apart: if Open added messages,
        // the reader has already given the reason; if it added none, a general line is printed
        // instead.
        const int before = messages.Count;
        if (!document.Open(projectFile)) {
            // The reader has said why, unless the file is of another kind altogether.
            if (messages.Count == before)
                return importError(QStringLiteral("%1: not a readable project file.").arg(projectFile));
            return ExitNothingImported;
        }
        if (!state.IsMultiSystemProject())
            return importError(QStringLiteral("%1 is a project of a single system; systems are imported into "
                                              "a project of several systems.")
                                   .arg(projectFile));
    } else {
        // Only the folder has to exist; the new project is created as a project of several
        // systems, and its file is written only on a successful save.
        if (!project.absoluteDir().exists())
            return importError(QStringLiteral("the folder of %1 does not exist.").arg(projectFile));
        document.NewProject(static_cast<int>(TProjectType::MultiSystem));
        // A new project is named after its file, as the report and the systems tree show it; its
        // utility values are those Step 2 shows for a new project, the parameters' defaults.
        CustomerInfo_Rec &info = state.Customer_Info;
        info.Project = project.completeBaseName();
        info.Utility_Rate = state.CurrentValue(Parameter::UtilityRate);
        info.Alternate_Rate = state.CurrentValue(Parameter::AlternateRate);
        info.Demand_Charge = state.CurrentValue(Parameter::DemandCharge);
        info.Utility_Rebate = state.CurrentValue(Parameter::UtilityIncentive);
        info.Demand_Rebate = state.CurrentValue(Parameter::DemandChargeRebate);
    }

    // Without a catalog the systems get no drive, as in the window's editor.
    Inv_Array &catalog = Drive_Catalog();
    // A missing or empty catalog only gives a warning: the import goes on and the exit status is
    // not affected.
    if (!catalog.LoadDriveCatalog(state.Program_Folder, state) || catalog.Drives.empty())
        WriteText(stderr,
                  QStringLiteral("plenmark-cli import: no drive catalog with drives in %1: the systems "
                                 "get no drive.\n")
                      .arg(PrintableText(state.Program_Folder)));

    // An error for the whole list, unlike rows refused one by one, stops with status 2 before
    // anything is added or printed.
    const TMotorList list = ReadMotorListFile(listFile, state, catalog, MotorListChoices(state));
    if (!list.Error.isEmpty()) return importError(list.Error);

    bool added = false;
    QString problem;
    // An existing project is saved in place, while a new one is written to its file with SaveAs.
    if (list.AcceptedCount() == 0) {
        problem = existing ? QStringLiteral("no row could be imported; %1 is unchanged.").arg(projectFile)
                           : QStringLiteral("no row could be imported; %1 was not written.").arg(projectFile);
    } else if (document.AddSystems(list.Systems()) == 0) {
        problem = QStringLiteral("the systems do not fit into %1; it is unchanged.").arg(projectFile);
    } else if (!(existing ? document.Save() : document.SaveAs(projectFile))) {
        problem = QStringLiteral("%1 could not be written; nothing was imported.").arg(projectFile);
    } else {
        added = true;
    }

    // Texts from the list print whole and inert.
    QStringList lines;
    for (const TMotorListRow &row : list.Rows) {
        // A refused row shows its own error. Accepted rows all show "added" or "not added",
        // following the single outcome of adding and saving.
        const QString outcome = !row.Accepted() ? QStringLiteral("refused: ") + row.Error
                                : added         ? QStringLiteral("added ") + systemText(row, state)
                                                : QStringLiteral("not added ") + systemText(row, state);
        lines << QStringLiteral("Line %1: ").arg(row.Line) + outcome;
    }
    lines << MotorListSummary(list);
    if (added) {
        const auto systems = [](int count) {
            return count == 1 ? QStringLiteral("1 system") : QStringLiteral("%1 systems").arg(count);
        };
        lines << QStringLiteral("%1 added to %2 (now %3).")
                     .arg(systems(list.AcceptedCount()), projectFile, systems(state.System_Count()));
    }
    QString text;
    for (const QString &line : lines)
        text += PrintableText(line) + QLatin1Char('\n');
    WriteText(stdout, text);
    // Status 2 is returned only after the lines are printed; when systems were added, any refused
    // row gives status 1.
    if (!added) return importError(problem);
    return list.RefusedCount() > 0 ? ExitSomeRefused : ExitAllImported;
}

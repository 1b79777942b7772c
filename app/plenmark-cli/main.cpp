// Headless twin of the window: opens a project the way the window does and shows what the window
// would compute, or looks a drive up in the catalog.
#include "Captions.h"
#include "DefaultCurves.h"
#include "DriveCatalog.h"
#include "ProjectJson.h"
#include "PlenmarkVersion.h"
#include "ProjectTable.h"
#include "ResultTexts.h"
#include "TCliDriveEditor.h"
#include "THeadlessProject.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

constexpr int ExitOk = 0;
constexpr int ExitNoDrive = 1;
constexpr int ExitFailure = 2;
constexpr int ExitOutputFailed = 4;

const char *const kDescription =
    R"(Computes what a variable-speed drive saves on fans, pumps and cooling towers, the way
the Plenmark window does, from a project file (*.PLMKPJProj).

Commands:
  check FILE          Checks the project file as the window's Open does before it loads
                      anything. Prints nothing and exits 0 when the file is sound;
                      otherwise prints the messages the window would show on standard
                      error (none where the window shows none) and exits 2.
  calc FILE           Opens the project and calculates every system: per system and for
                      the project the present system, the drive and the savings in energy,
                      cost, demand charge and CO2, and the simple payback, as the window's
                      result fields show them.
  calc --json FILE    The same as one JSON document: every figure of the energy model under
                      its getter's name and the 100 result field texts of each system.
  catalog             Looks a drive up in the drive catalog beside the program, from the
                      motor data given (the editor's defaults for the rest). Prints the
                      drive and exits 0, or says that no drive matches and exits 1.

Settings: units of the report, the automatic kW/MW selection, cumulative payback, the
currency and the power unit come from the per-user settings the window stores (a project
file brings its own units, currency and power unit). --defaults uses the settings' defaults.

Exit status: 0 success, 1 no matching drive, 2 bad arguments or a project that cannot be
read.)";

struct TCatalogOption {
    QString Name;
    QString Description;
    QString ValueName;
};

void printText(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int usageError(const QCommandLineParser &parser, const QString &message)
{
    printText(stderr,
              QStringLiteral("plenmark-cli: ") + message + QStringLiteral("\n\n") + parser.helpText());
    return ExitFailure;
}

// A result that did not reach standard output whole is no result.
int outputFailed()
{
    const int error = errno;
    std::fprintf(stderr, "plenmark-cli: standard output could not be written: %s\n", std::strerror(error));
    return ExitOutputFailed;
}

int runCheck(const QString &file)
{
    THeadlessProject project(true);
    return project.Check(file) ? ExitOk : ExitFailure;
}

int runCalc(const QString &file, bool json, bool defaults)
{
    THeadlessProject project(defaults);
    if (!project.Open(file)) return ExitFailure;
    const std::vector<TSystemResults> systems = project.CalculateAll();
    if (json) {
        if (!WriteProjectJson(stdout, file, project.State(), systems)) return outputFailed();
    } else {
        printText(stdout, ProjectTable(project.State(), systems, project.Estimation().Results().Fields));
    }
    return ExitOk;
}

// A number in the user's locale, as the editor's field would hold it.
bool isNumber(const QString &text)
{
    return !std::isnan(TextToFloatDef(text, LocaleFormat, std::nan("")));
}

QString entryNumber(double value, const QString &unit)
{
    return SystemDataText(QString(), value, unit);
}

int runCatalog(const QCommandLineParser &parser, bool defaults)
{
    THeadlessProject project(defaults);
    TProjectState &state = project.State();
    if (parser.isSet(QStringLiteral("unit"))) {
        const QString unit = parser.value(QStringLiteral("unit")).toLower();
        if (unit != QLatin1String("hp") && unit != QLatin1String("kw"))
            return usageError(parser, QStringLiteral("--unit takes hp or kw."));
        state.Project_Analysis.SetPower_Kw_Selected(unit == QLatin1String("kw"));
    }

    // The editor's defaults: the first voltage and series of its lists, the parameters' defaults.
    TCliDriveEditor editor;
    editor.Voltage = QString::number(MotorVoltageAt(0));
    editor.SeriesCode = DriveSeriesCodeOfItem(0);
    const std::pair<const char *, int> parameters[] = {
        {"power", 8}, {"fla", 9}, {"price", 12}, {"efficiency", 93}, {"rpm", 96}};
    for (const auto &[name, index] : parameters) {
        const QString option = QString::fromLatin1(name);
        QString text =
            FloatToText(state.Prm[static_cast<size_t>(index)].Default_Value, 0, state.Decimals(index));
        if (parser.isSet(option)) {
            text = parser.value(option).trimmed();
            if (!isNumber(text))
                return usageError(parser, QStringLiteral("--%1 takes a number.").arg(option));
        }
        editor.Parameters[index] = text;
    }
    if (parser.isSet(QStringLiteral("voltage"))) {
        const QString voltage = parser.value(QStringLiteral("voltage")).trimmed();
        bool listed = false;
        for (int v : MotorVoltages())
            listed = listed || voltage == QString::number(v);
        if (!listed)
            return usageError(parser, QStringLiteral("--voltage takes one of 208, 230, 240, 460, 480, 575."));
        editor.Voltage = voltage;
    }
    if (parser.isSet(QStringLiteral("series"))) {
        const int item =
            DriveSeriesItems().indexOf(parser.value(QStringLiteral("series")).trimmed().toUpper());
        if (item < 0)
            return usageError(parser, QStringLiteral("--series takes one of ") +
                                          DriveSeriesItems().join(QStringLiteral(", ")) + QLatin1Char('.'));
        editor.SeriesCode = DriveSeriesCodeOfItem(item);
    }
    editor.Bypass = parser.isSet(QStringLiteral("bypass")) ? 1 : 0;

    Inv_Array &catalog = Drive_Catalog();
    catalog.LoadDriveCatalog(state.Program_Folder, state);
    if (catalog.Drives.empty()) {
        printText(stderr,
                  QStringLiteral("No drive: the drive catalog (*.PLMKDRV) beside the program is missing or "
                                 "could not be read.\n"));
        return ExitNoDrive;
    }
    if (!catalog.FindDriveForSystem(editor, state.Project_Analysis) || !catalog.SelectedEntry()) {
        printText(stdout, QStringLiteral("No drive in the catalog matches the motor data.\n"));
        return ExitNoDrive;
    }
    const Inverter_Rec &drive = *catalog.SelectedEntry();
    const bool kw = state.Project_Analysis.Power_Kw_Selected();
    const QString currency =
        catalog.Units_Currency.isEmpty() ? state.Currency_Symbol : catalog.Units_Currency;
    const QString dimensions = catalog.Units_Dimensions;
    QString text;
    auto add = [&](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            text += (label + QLatin1Char(':')).leftJustified(22) + value + QLatin1Char('\n');
    };
    add(QStringLiteral("Catalog number"), drive.CatalogNumber);
    add(QStringLiteral("Title"), drive.Title);
    add(QStringLiteral("Drive series"), DriveSeriesItems().value(DriveSeriesItemOfCode(drive.DriveSeries)));
    add(QStringLiteral("Motor power"),
        entryNumber(catalog.GetEntryMotorPower(catalog.Selected_Drive, state.Project_Analysis),
                    PowerUnitCaption(kw)));
    add(QStringLiteral("Motor voltage"), entryNumber(drive.Motor_Voltage, QStringLiteral("V")));
    add(QStringLiteral("Motor FLA"), entryNumber(drive.Motor_Fla, QStringLiteral("A")));
    add(QStringLiteral("Drive price"), MoneyText(currency, drive.Drive_Price));
    add(QStringLiteral("Drive efficiency"), entryNumber(drive.Drive_MotorEfficiency, QStringLiteral("%")));
    add(QStringLiteral("Bypass"), drive.BypassRequired ? QStringLiteral("yes") : QStringLiteral("no"));
    add(QStringLiteral("NEMA frame"), drive.NemaFrame);
    add(QStringLiteral("Size (H x W x D)"), entryNumber(drive.Height1, QString()) + QStringLiteral(" x ") +
                                                entryNumber(drive.Width1, QString()) + QStringLiteral(" x ") +
                                                entryNumber(drive.Depth1, dimensions));
    add(QStringLiteral("With bypass"), entryNumber(drive.Height2, QString()) + QStringLiteral(" x ") +
                                           entryNumber(drive.Width2, QString()) + QStringLiteral(" x ") +
                                           entryNumber(drive.Depth2, dimensions));
    add(QStringLiteral("Weight"), entryNumber(drive.Weight, catalog.Units_Weight));
    add(QStringLiteral("Drawing"), drive.DrawingFilename);
    const QStringList notes = catalog.NoteTexts(drive);
    if (!notes.isEmpty()) text += QStringLiteral("Notes:\n");
    for (const QString &note : notes)
        text += QStringLiteral("  - ") + note + QLatin1Char('\n');
    printText(stdout, text);
    return ExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plenmark-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(PlenmarkVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("calc: print one JSON document."));
    const QCommandLineOption defaults(
        QStringLiteral("defaults"),
        QStringLiteral("calc, catalog: ignore the stored settings, use their defaults."));
    const std::vector<QCommandLineOption> catalogOptions = {
        {QStringLiteral("power"), QStringLiteral("catalog: motor power in the power unit (default 20)."),
         QStringLiteral("power")},
        {QStringLiteral("unit"), QStringLiteral("catalog: power unit hp or kw (default: the setting)."),
         QStringLiteral("unit")},
        {QStringLiteral("voltage"),
         QStringLiteral("catalog: motor voltage 208, 230, 240, 460, 480 or 575 (default 208)."),
         QStringLiteral("volts")},
        {QStringLiteral("series"),
         QStringLiteral("catalog: drive series RQ800, RQ200, RQ400 or RQ600 (default RQ800)."),
         QStringLiteral("series")},
        {QStringLiteral("bypass"), QStringLiteral("catalog: a drive with bypass.")},
        {QStringLiteral("fla"), QStringLiteral("catalog: motor full-load current in A."),
         QStringLiteral("amps")},
        {QStringLiteral("price"), QStringLiteral("catalog: drive price."), QStringLiteral("price")},
        {QStringLiteral("rpm"), QStringLiteral("catalog: motor speed."), QStringLiteral("rpm")},
        {QStringLiteral("efficiency"), QStringLiteral("catalog: drive motor efficiency."),
         QStringLiteral("value")},
    };
    parser.addOption(help);
    parser.addVersionOption();
    parser.addOption(json);
    parser.addOption(defaults);
    for (const QCommandLineOption &option : catalogOptions)
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("check, calc or catalog."),
                                 QStringLiteral("command"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The project file (check, calc)."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        printText(stdout, parser.helpText());
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printText(stdout, QStringLiteral("plenmark-cli %1\n").arg(QLatin1String(PlenmarkVersion)));
        return ExitOk;
    }

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) return usageError(parser, QStringLiteral("a command is missing."));
    const QString command = arguments.first();
    bool catalogOptionSet = false;
    for (const QCommandLineOption &option : catalogOptions)
        catalogOptionSet = catalogOptionSet || parser.isSet(option);

    if (command == QLatin1String("check") || command == QLatin1String("calc")) {
        if (arguments.size() != 2)
            return usageError(parser, command + QStringLiteral(" takes one project file."));
        if (catalogOptionSet)
            return usageError(parser,
                              QStringLiteral("the motor data options belong to the catalog command."));
        if (command == QLatin1String("check")) {
            if (parser.isSet(json) || parser.isSet(defaults))
                return usageError(parser, QStringLiteral("check takes no options."));
            return runCheck(arguments[1]);
        }
        return runCalc(arguments[1], parser.isSet(json), parser.isSet(defaults));
    }
    if (command == QLatin1String("catalog")) {
        if (arguments.size() != 1) return usageError(parser, QStringLiteral("catalog takes no file."));
        if (parser.isSet(json))
            return usageError(parser, QStringLiteral("--json belongs to the calc command."));
        return runCatalog(parser, parser.isSet(defaults));
    }
    return usageError(parser, QStringLiteral("unknown command \"%1\".").arg(command));
}

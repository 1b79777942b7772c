// Headless twin of the window: opens a project the way the window does and shows what the window
// would compute, or looks a drive up in the catalog.
#include "BatchReport.h"
#include "Captions.h"
#include "DefaultCurves.h"
#include "DriveCatalog.h"
#include "DutyCycleCommand.h"
#include "OutputFiles.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "PlenmarkVersion.h"
#include "ProjectJson.h"
#include "ProjectTable.h"
#include "ReportCommand.h"
#include "ResultTexts.h"
#include "SummaryCommand.h"
#include "TCliDriveEditor.h"
#include "TDriveInformationTexts.h"
#include "TDriveSearch.h"
#include "THeadlessProject.h"
#include "TJsonWriter.h"
#include "TextOutput.h"
#include "XebDebugLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace
{

// These statuses match the "Exit status" section of the help text. finishOutput also turns any
// status into ExitOutputFailed when standard output did not take everything.
constexpr int ExitOk = 0;
constexpr int ExitNoDrive = 1;
constexpr int ExitFailure = 2;
constexpr int ExitNoCatalog = 3;
constexpr int ExitOutputFailed = 4;

// The editor's parameters that the catalog options fill in.
constexpr int PrmMotorPower = 8;
constexpr int PrmMotorFla = 9;
constexpr int PrmDrivePrice = 12;
constexpr int PrmDriveMotorEfficiency = 93;
constexpr int PrmMotorRpm = 96;
// Enough decimals for any motor figure to read back as the same double.
constexpr int MaxEditorDecimals = 17;
// The values of the drive found start in this column.
constexpr int kCatalogLabelWidth = 22;

// The help text that parser.helpText() prints. The option rules it states are the ones runCommand
// and the run functions enforce, so a change to either belongs in both.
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
                      cost, demand charge and CO2, the simple payback, and the life-cycle
                      economics over the project's analysis period (net present value,
                      internal rate of return, discounted payback, savings-to-investment
                      ratio, life-cycle costs, CO2 avoided, cost of the carbon avoided), as
                      the window's result fields show them. --period, --discount,
                      --escalation and --maintenance replace the project's life-cycle
                      settings for the run.
  calc --json FILE    The same as one JSON document: every figure of the energy model under
                      its getter's name and the result field texts of each system (keys
                      "0" to "99", and "200" to "218" the life-cycle texts). Among each
                      system's and the project's values the life-cycle figures:
                      LifeCycle_NetPresentValue, LifeCycle_InternalRateOfReturn (a
                      fraction, null for n/a), LifeCycle_DiscountedPayback (years, null for
                      more than the period), LifeCycle_SavingsToInvestmentRatio (null
                      without an investment), LifeCycle_CostPresentSystem,
                      LifeCycle_CostDriveSystem, LifeCycle_Co2Avoided (weight unit of the
                      project), LifeCycle_CostOfCarbonAvoided (money per ton, null when no
                      CO2 is avoided) and LifeCycle_CashFlow (years 0 to N); the project
                      holds the settings used under LifeCycle_Settings (period,
                      discountRatePercent, escalationPercent, maintenanceSaving).
  calc --debug-log LOG FILE
                      Also appends the analysis debug log of every system and of the project
                      to LOG, as the window's Shift + Calculator does.
  catalog             Looks a drive up in the drive catalog beside the program, from the
                      motor data given (the editor's defaults for the rest). Prints the
                      drive and exits 0, or says that no drive matches and exits 1.
  motor               What the system editor fills in for a motor (--power, --voltage,
                      --kw or --unit, --series, --bypass): the default motor efficiency,
                      the estimated full-load current and the drive the automatic catalog
                      reference picks with the values it takes from the catalog. Exits 1
                      when no drive matches. --json prints one JSON document.
  report FILE         Writes the energy report of the project to --out in --format (pdf,
                      rtf, html, gif, bmp, jpeg, tiff or xlsx), the pages the window's
                      report choices select (--summary, --full, --no-system-data, --charts
                      override them). Picture formats write one file per page.
  dutycycle LOG       The duty cycle a CSV trend log gives (--time-column, --value-column,
                      --kind flow|speed|units, --design-flow, --peak; the format is detected,
                      --delimiter, --decimal, --header and --date-order correct it): the ten
                      flow points with their whole-percent time shares and Alt. flags, the rows
                      read, used and skipped (the first 20 with their line numbers), the gaps
                      and the running share, as the editor's "Import Duty Cycle..." shows them.
                      Times: YYYY-MM-DD HH:MM[:SS] and ISO 8601 (T, Z, +HH:MM), DD.MM.YYYY
                      HH:MM and MM/DD/YYYY HH:MM (DD/MM/YYYY when a day above 12 shows it or
                      with --date-order dmy). --json prints one JSON document. Exits 2 when
                      the log gives no duty cycle.
  report FILE... --out-dir DIR
                      One report per project into DIR, named after the project file
                      (Plant.PLMKPJProj: DIR/Plant.pdf), several at once (--jobs, default
                      the number of cores). Prints a line per project and a count; exits 0
                      when every report was written, 1 when some failed (the others are
                      written), 2 when none was.
  summary FILE... --out PATH [--format csv|xlsx|json]
                      The key figures of every project in one file: a row per system and
                      one per project with the energy, energy cost, demand charge and CO2
                      saved a year, the simple payback, the net present value, the internal
                      rate of return and the discounted payback. CSV holds the texts of the
                      window's result fields, the workbook and JSON the numbers behind them
                      (JSON also the texts). Without --format the suffix of --out names it.
                      A project that cannot be read is named and left out (exit 1).

Numbers of options are read the same way in every locale: a point before the decimals
and no thousands separators (--power 7.5).

Settings: units of the report, the automatic kW/MW selection, cumulative payback, the
currency and the power unit come from the per-user settings the window stores (a project
file brings its own units, currency and power unit). --defaults uses the settings' defaults.

Exit status:
  0  success
  1  catalog, motor: no drive in the catalog matches the motor data; report --out-dir:
     some reports failed, the others were written; summary: some projects could not be
     read and are left out
  2  bad arguments, or a project file that is missing or cannot be read, or a trend log
     that cannot be read or gives no duty cycle
  3  catalog, motor: the drive catalog beside the program is missing, cannot be read or cannot
     be used (no drives, no power unit)
  4  the output could not be written (a full disk, for example))";

// Messages on standard error; a failure to write them has nowhere to be reported.
void printError(const QString &text)
{
    // The WriteText result is dropped on purpose.
    WriteText(stderr, text);
}

// Prints the escaped message, a blank line and the full help, then returns ExitFailure so a caller
// can return it directly.
int usageError(const QCommandLineParser &parser, const QString &message)
{
    printError(QStringLiteral("plenmark-cli: ") + PrintableText(message) + QStringLiteral("\n\n") +
               parser.helpText());
    return ExitFailure;
}

// Whatever went to standard output must have arrived whole: a result cut short by a full disk or a
// closed pipe is no result.
int finishOutput(int status)
{
    // The status stands only when stdout flushes, carries no error flag and the command itself did
    // not already report ExitOutputFailed.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && status != ExitOutputFailed) return status;
    // errno is read right after the flush, so the reason comes from that flush or from the earlier
    // failed write.
    const int error = errno;
    printError(
        QStringLiteral("plenmark-cli: standard output could not be written") +
        (error != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) : QString()) +
        QStringLiteral(".\n"));
    return ExitOutputFailed;
}

// A number in the invariant form, the shortest that reads back the same ("5", "7.5").
QString invariantNumber(double value)
{
    // QString::number ignores the locale: 7.5 prints as "7.5" and 5.0 as "5".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// "208, 230, 240, 460, 480, 575": the editor's voltage list.
QString voltageList()
{
    // The list comes from MotorVoltages(), so the help and the error message follow the editor's
    // list.
    QStringList voltages;
    for (int v : MotorVoltages())
        voltages << QString::number(v);
    return voltages.join(QStringLiteral(", "));
}

// The editor's default of a parameter, as the help states it.
QString parameterDefault(int index)
{
    // Used only in the option descriptions of main, to show each catalog option's default.
    return invariantNumber(ParameterTable()[index].DefaultValue);
}

int runCheck(const QString &file)
{
    // Always built with the settings' defaults; --defaults is refused for check. Check prints its
    // own messages.
    THeadlessProject project(true);
    return project.Check(file) ? ExitOk : ExitFailure;
}

// The life-cycle options of calc: each replaces the project's setting for this run.
struct TLifeCycleOption {
    // The option name without dashes, as the parser knows it.
    const char *Name;
    const char *Range; // the message of a value outside it
    // Checked in runCommand before Set is ever called.
    bool (*Valid)(double value);
    void (*Set)(TLifeCycleSettings &settings, double value);
};
// Set runs only on a value its Valid accepted, so the int cast for period sees a value that
// PeriodValid passed.
const TLifeCycleOption LifeCycleOptions[] = {
    {"period", "a whole number of years from 1 to 30", &TLifeCycleSettings::PeriodValid,
     [](TLifeCycleSettings &s, double v) { s.Period = static_cast<int>(v); }},
    {"discount", "a discount rate in percent from 0 to 30", &TLifeCycleSettings::DiscountValid,
     [](TLifeCycleSettings &s, double v) { s.DiscountPercent = v; }},
    {"escalation", "a yearly price escalation in percent from -10 to 20",
     &TLifeCycleSettings::EscalationValid, [](TLifeCycleSettings &s, double v) { s.EscalationPercent = v; }},
    {"maintenance", "a yearly maintenance saving per system from -10000000 to 10000000",
     &TLifeCycleSettings::MaintenanceValid, [](TLifeCycleSettings &s, double v) { s.MaintenanceSaving = v; }},
};

// Lets runCommand refuse these options for every command but calc.
bool lifeCycleOptionSet(const QCommandLineParser &parser)
{
    for (const TLifeCycleOption &option : LifeCycleOptions)
        if (parser.isSet(QLatin1String(option.Name))) return true;
    return false;
}

using TLifeCycleOverride = std::function<void(TLifeCycleSettings &)>;

// Opens the project, applies the overrides, calculates every system and prints a table or JSON.
// With a debug log, the log is captured in memory during the calculation and appended afterwards.
// A file that does not open gives ExitFailure; a write to stdout that fails gives
// ExitOutputFailed.
int runCalc(const QString &file, bool json, bool defaults, const QString &debugLog,
            const TLifeCycleOverride &lifeCycle)
{
    THeadlessProject project(defaults);
    if (!project.Open(file)) return ExitFailure;
    // Applied before CalculateAll so every result, including the project's life cycle, uses the
    // replaced settings. With no life-cycle options the override changes nothing.
    lifeCycle(project.State().LifeCycle_Settings);
    // The log is kept in memory while the systems are calculated and appended whole at the end:
    // a log that cannot be written (a full disk, a pipe, a device) ends the command before any
    // figure, and the old log stays as it was.
    QByteArray logLines;
    auto logError = [&debugLog](const QString &problem) {
        printError(QStringLiteral("plenmark-cli calc: %1 cannot be written: %2\n")
                       .arg(PrintableText(debugLog), PrintableText(problem)));
        return ExitFailure;
    };
    if (!debugLog.isEmpty()) {
        QString problem;
        // The log target is checked before any calculation, so a bad path stops the command with
        // nothing printed.
        if (!OutputFileTarget(debugLog, nullptr, &problem)) return logError(problem);
        // From here the debug log writes into `logLines`; it is switched back to nullptr right
        // after the calculation, because `logLines` does not outlive this call.
        TXebDebugLog::SetLogBuffer(&logLines);
        project.SetDebugCalculation(true);
    }
    const std::vector<TSystemResults> systems = project.CalculateAll();
    if (!debugLog.isEmpty()) {
        TXebDebugLog::SetLogBuffer(nullptr);
        QString problem;
        // The whole log is appended in one call, after every system is calculated.
        if (!AppendOutputFile(debugLog, logLines, &problem)) return logError(problem);
    }
    // Both writers return false when stdout refused output, which becomes ExitOutputFailed.
    if (json)
        return WriteProjectJson(stdout, file, project.State(), systems,
                                project.Estimation().Results().ProjectLifeCycle)
                   ? ExitOk
                   : ExitOutputFailed;
    return WriteProjectTable(stdout, project.State(), systems, project.Estimation().Results().Fields)
               ? ExitOk
               : ExitOutputFailed;
}

// An option's number, read in the invariant form whatever the locale: a script means the same
// on every machine. Not-a-number and infinities are no motor data.
std::optional<double> optionNumber(const QString &text)
{
    // NaN is both the default for text that does not read and the value std::isfinite rejects, so
    // a bad text and "nan" or "inf" all give nullopt.
    const double value = TextToFloatDef(text, InvariantFormat, std::nan(""));
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The editor's fields hold the user's locale form, and the lookup reads them so: the value in that
// form with as few decimals as read back the same.
QString editorNumberText(double value)
{
    // Tries 0, 1, 2, … decimals until the locale text reads back as the same double. For 7.5, 0
    // decimals does not read back, while 1 decimal ("7.5", or "7,5" in a comma locale) does. If
    // none of the 18 tries reads back, the 17-decimal text is kept.
    QString text;
    for (int decimals = 0; decimals <= MaxEditorDecimals; ++decimals) {
        text = FloatToText(value, 0, decimals, LocaleFormat);
        if (TextToFloatDef(text, LocaleFormat, std::nan("")) == value) break;
    }
    return text;
}

// The catalog beside the program, loaded for a lookup: ExitOk, or ExitNoCatalog after saying why
// it cannot serve.
int loadCatalog(const TProjectState &state)
{
    // The catalog object is shared program-wide; the lookups after this call use what it loads.
    Inv_Array &catalog = Drive_Catalog();
    const QString catalogFile = FindDriveCatalogFile(state.Program_Folder);
    // An empty name means no catalog file was found in the program folder.
    if (catalogFile.isEmpty()) {
        printError(QStringLiteral("plenmark-cli: no drive catalog (*.PLMKDRV) in the program folder %1.\n")
                       .arg(PrintableText(state.Program_Folder)));
        return ExitNoCatalog;
    }
    // Every message after the file is found names it and ends in ExitNoCatalog.
    auto catalogError = [&](const QString &problem) {
        printError(QStringLiteral("plenmark-cli: the drive catalog %1 %2\n")
                       .arg(PrintableText(catalogFile), problem));
        return ExitNoCatalog;
    };
    // The reader has shown its own message (the line of the error, or "File Error.").
    if (!catalog.LoadDriveCatalog(state.Program_Folder, state))
        return catalogError(QStringLiteral("cannot be read."));
    // A catalog that loads but has no drives can never match, so it is reported as unusable.
    if (catalog.Drives.empty()) return catalogError(QStringLiteral("lists no drives ([drives] section)."));
    // Without it a drive's power is 0 to the lookup and no motor would ever match.
    if (catalog.SupportedEntries.test(cseMotor_Power) && catalog.Units_Power.isEmpty())
        return catalogError(QStringLiteral("gives no power unit (pwr= in its [units] section), so its drives "
                                           "cannot be compared with the motor power."));
    return ExitOk;
}

// The editor's captions and units of the fields the catalog may fill in.
struct TFilledField {
    // The editor parameter index this row describes.
    int Parameter;
    const char *Caption;
    const char *JsonKey;
    // Empty for power and price, whose units runMotor takes from the power caption and the money
    // text.
    const char *Unit;
};
// The order of this table is the order in which runMotor prints and writes the drive's fields.
const TFilledField FilledFields[] = {
    {Parameter::MotorPower, "Motor power", "motorPower", ""},
    {Parameter::MotorFullLoadCurrent, "Full-load current", "fullLoadCurrent", "A"},
    {Parameter::DrivePrice, "Drive price", "drivePrice", ""},
    {Parameter::DriveMotorEfficiency, "Drive motor efficiency", "driveMotorEfficiency", "%"},
    {Parameter::MotorSpeed, "Motor speed", "motorSpeed", "RPM"},
};

// The voltage, series and bypass options of `motor` and `catalog` into the editor's fields: ExitOk, or
// the status of the usage error shown.
int readDriveOptions(const QCommandLineParser &parser, TCliDriveEditor &editor)
{
    // Sets only what is given; a voltage or series not given keeps the value the caller put in the
    // editor.
    if (parser.isSet(QStringLiteral("voltage"))) {
        const QString voltage = parser.value(QStringLiteral("voltage")).trimmed();
        bool listed = false;
        // An exact text match after trimming: "460" is accepted, "460.0" is not.
        for (int v : MotorVoltages())
            listed = listed || voltage == QString::number(v);
        if (!listed)
            return usageError(parser, QStringLiteral("--voltage takes one of %1.").arg(voltageList()));
        editor.Voltage = voltage;
    }
    if (parser.isSet(QStringLiteral("series"))) {
        // Upper-cased first, so the series is matched without regard to case.
        const int item =
            DriveSeriesItems().indexOf(parser.value(QStringLiteral("series")).trimmed().toUpper());
        if (item < 0)
            return usageError(parser, QStringLiteral("--series takes one of ") +
                                          DriveSeriesItems().join(QStringLiteral(", ")) + QLatin1Char('.'));
        editor.SeriesCode = DriveSeriesCodeOfItem(item);
    }
    // Always set: 1 with --bypass, otherwise 0.
    editor.Bypass = parser.isSet(QStringLiteral("bypass")) ? 1 : 0;
    return ExitOk;
}

// Shows what the editor fills in for a motor. It builds a new system's fields from the defaults
// and the options, runs the editor's power-change search against the catalog, and prints the
// efficiency, the full-load current estimate and the drive found. Returns ExitNoDrive when nothing
// matches and ExitNoCatalog when the catalog cannot serve.
int runMotor(const QCommandLineParser &parser, bool json, bool defaults)
{
    THeadlessProject project(defaults);
    TProjectState &state = project.State();
    // --kw is the same as --unit kw; together with --unit hp it is refused. --unit kw sets kW
    // before --kw sets it again, so either order ends in kW.
    const bool kwOption = parser.isSet(QStringLiteral("kw"));
    if (parser.isSet(QStringLiteral("unit"))) {
        const QString unit = parser.value(QStringLiteral("unit")).toLower();
        if (unit != QLatin1String("hp") && unit != QLatin1String("kw"))
            return usageError(parser, QStringLiteral("--unit takes hp or kw."));
        if (kwOption && unit != QLatin1String("kw"))
            return usageError(parser, QStringLiteral("--kw and --unit hp contradict each other."));
        state.Project_Analysis.SetPower_Kw_Selected(unit == QLatin1String("kw"));
    }
    if (kwOption) state.Project_Analysis.SetPower_Kw_Selected(true);
    // These are fields the search fills in, so motor refuses them as input.
    for (const char *name : {"fla", "price", "rpm", "efficiency"})
        if (parser.isSet(QString::fromLatin1(name)))
            return usageError(parser,
                              QStringLiteral("--%1 belongs to the catalog command: motor fills it in.")
                                  .arg(QString::fromLatin1(name)));

    // A new system of the editor: the first voltage and series, the parameters' defaults.
    TCliDriveEditor editor;
    editor.Voltage = QString::number(MotorVoltageAt(0));
    editor.SeriesCode = DriveSeriesCodeOfItem(0);
    // Starts each filled field from its parameter default, formatted with the editor's decimals.
    for (const TFilledField &field : FilledFields)
        editor.Parameters[field.Parameter] =
            FloatToText(state.Prm[static_cast<size_t>(field.Parameter)].Default_Value, 0,
                        state.Decimals(field.Parameter));
    // With no key, ParameterText returns an empty QString, so `fla` is empty unless the search
    // wrote an estimate.
    editor.Parameters.remove(Parameter::MotorFullLoadCurrent); // only the estimate fills it
    if (parser.isSet(QStringLiteral("power"))) {
        const std::optional<double> value = optionNumber(parser.value(QStringLiteral("power")));
        if (!value)
            return usageError(parser, QStringLiteral("--power takes a number with a point before the "
                                                     "decimals and no thousands separators "
                                                     "(7.5), not \"%1\".")
                                          .arg(parser.value(QStringLiteral("power"))));
        editor.Parameters[Parameter::MotorPower] = editorNumberText(*value);
    }
    // Checked before the catalog is loaded, so a bad option is reported even without a catalog.
    if (const int status = readDriveOptions(parser, editor); status != ExitOk) return status;

    Inv_Array &catalog = Drive_Catalog();
    if (const int status = loadCatalog(state); status != ExitOk) return status;
    // As the editor does when the power is typed.
    const bool found = TDriveSearch(editor, state, catalog).PowerChanged() == TDriveSearchOutcome::Found;

    // Read after the search, which may have replaced both fields.
    const QString efficiency = editor.ParameterText(Parameter::MotorEfficiency);
    const QString fla = editor.ParameterText(Parameter::MotorFullLoadCurrent);
    // The fields the drive found filled in, in the editor's order.
    std::vector<const TFilledField *> filled;
    // For each field in table order, it is listed when some catalog entry fills that parameter
    // with a value above 0 for the selected drive. The break keeps each field listed at most once.
    if (found)
        for (const TFilledField &field : FilledFields)
            for (const TCheckStrDriveEntry entry : catalog.PopulateOrder)
                if (PopulateParameter(entry) == field.Parameter &&
                    catalog.EntryValue(catalog.Selected_Drive, entry, state.Project_Analysis) > 0) {
                    filled.push_back(&field);
                    break;
                }
    // Both output forms still print the efficiency and the estimate when no drive matched, and
    // then return ExitNoDrive.
    const int status = found ? ExitOk : ExitNoDrive;
    // Parses the editor's locale text back into a number, with 0 for text that does not read.
    auto number = [](const QString &text) { return TextToFloatDef(text, LocaleFormat, 0); };

    // The texts are locale text read back as numbers, so the JSON holds numbers, not locale
    // strings.
    if (json) {
        TJsonWriter out(stdout);
        out.BeginObject();
        out.Key("powerUnit");
        out.Value(state.Project_Analysis.Power_Kw_Selected() ? QStringLiteral("KW") : QStringLiteral("HP"));
        out.Key("motorPower");
        out.Value(number(editor.ParameterText(Parameter::MotorPower)));
        out.Key("voltage");
        out.Value(editor.Voltage.toInt());
        out.Key("motorEfficiency");
        out.Value(number(efficiency));
        // No estimate, no drive: the key is left out.
        if (!fla.isEmpty()) {
            out.Key("fullLoadCurrent");
            out.Value(number(fla));
        }
        if (found) {
            out.Key("drive");
            out.BeginObject();
            out.Key("catalogNumber");
            out.Value(editor.CatalogNumber);
            for (const TFilledField *field : filled) {
                out.Key(field->JsonKey);
                out.Value(number(editor.ParameterText(field->Parameter)));
            }
            out.EndObject();
        }
        out.EndObject();
        // A stdout write that fails replaces even ExitNoDrive.
        return out.Finish() ? status : ExitOutputFailed;
    }

    QString text;
    // Labels are padded to kCatalogLabelWidth so the values line up in one column.
    auto add = [&](const QString &label, const QString &value) {
        text += (label + QLatin1Char(':')).leftJustified(kCatalogLabelWidth) + PrintableText(value) +
                QLatin1Char('\n');
    };
    add(QStringLiteral("Motor efficiency"), efficiency + QStringLiteral(" %"));
    add(QStringLiteral("Full-load current"),
        fla.isEmpty() ? QStringLiteral("no estimate") : fla + QStringLiteral(" A"));
    if (!found) {
        text += QStringLiteral("No drive in the catalog matches the motor data.\n");
    } else {
        add(QStringLiteral("Catalog number"), editor.CatalogNumber);
        // The catalog's own currency wins; the project's currency symbol is the fallback.
        const QString currency =
            catalog.Units_Currency.isEmpty() ? state.Currency_Symbol : catalog.Units_Currency;
        for (const TFilledField *field : filled) {
            const QString value = editor.ParameterText(field->Parameter);
            QString shown = value + QLatin1Char(' ') + QString::fromLatin1(field->Unit);
            // Power is shown in the selected power unit, and price through MoneyText instead of a
            // plain unit.
            if (field->Parameter == Parameter::MotorPower)
                shown =
                    value + QLatin1Char(' ') + PowerUnitCaption(state.Project_Analysis.Power_Kw_Selected());
            if (field->Parameter == Parameter::DrivePrice) shown = MoneyText(currency, number(value));
            add(QString::fromLatin1(field->Caption), shown);
        }
    }
    // The result is not checked here; finishOutput checks stdout after the command returns.
    WriteText(stdout, text);
    return status;
}

// Looks one drive up from the full motor data. Each of the five parameters is either its default
// or the parsed option, and FindDriveForSystem runs on them. The selected drive is then printed
// through the drive information texts, in the user's units.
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
    // Option names paired with the parameter indices the TCliDriveEditor fields expect.
    const std::pair<const char *, int> parameters[] = {{"power", PrmMotorPower},
                                                       {"fla", PrmMotorFla},
                                                       {"price", PrmDrivePrice},
                                                       {"efficiency", PrmDriveMotorEfficiency},
                                                       {"rpm", PrmMotorRpm}};
    // Every parameter gets a text, so the lookup never sees a missing field.
    for (const auto &[name, index] : parameters) {
        const QString option = QString::fromLatin1(name);
        QString text =
            FloatToText(state.Prm[static_cast<size_t>(index)].Default_Value, 0, state.Decimals(index));
        if (parser.isSet(option)) {
            const std::optional<double> value = optionNumber(parser.value(option));
            if (!value)
                return usageError(parser, QStringLiteral("--%1 takes a number with a point before the "
                                                         "decimals and no thousands separators "
                                                         "(7.5), not \"%2\".")
                                              .arg(option, parser.value(option)));
            text = editorNumberText(*value);
        }
        editor.Parameters[index] = text;
    }
    if (const int status = readDriveOptions(parser, editor); status != ExitOk) return status;

    Inv_Array &catalog = Drive_Catalog();
    if (const int status = loadCatalog(state); status != ExitOk) return status;
    // A match also needs a selected entry before the information texts can be built from it.
    if (!catalog.FindDriveForSystem(editor, state.Project_Analysis) || !catalog.SelectedEntry()) {
        WriteText(stdout, QStringLiteral("No drive in the catalog matches the motor data.\n"));
        return ExitNoDrive;
    }
    // The drive in the user's units with the texts of the drive information window, and what
    // only the catalog lookup shows: title, series, price, bypass, drawing.
    TDriveInformationTexts information;
    // BuildUnits has to run before Information() and the rating, dimension and note texts are
    // read.
    information.BuildUnits(catalog, state);
    const Inverter_Rec &drive = information.Information();
    const QString currency =
        catalog.Units_Currency.isEmpty() ? state.Currency_Symbol : catalog.Units_Currency;
    QString text;
    // The catalog's texts are printed whole and inert.
    auto add = [&](const QString &label, const QString &value) {
        // Blank values are left out, and a colon is added only when the caption lacks one, so
        // "Width:" and "Width" give the same label.
        if (value.trimmed().isEmpty()) return;
        QString caption = label;
        if (!caption.endsWith(QLatin1Char(':'))) caption += QLatin1Char(':');
        text += caption.leftJustified(kCatalogLabelWidth) + PrintableText(value) + QLatin1Char('\n');
    };
    add(QStringLiteral("Catalog number"), drive.CatalogNumber);
    add(QStringLiteral("Title"), drive.Title);
    add(QStringLiteral("Drive series"), DriveSeriesItems().value(DriveSeriesItemOfCode(drive.DriveSeries)));
    for (const TDriveRatingItem &item : information.RatingItems())
        add(item.Caption, item.Value);
    add(QStringLiteral("Drive price"), MoneyText(currency, drive.Drive_Price));
    add(QStringLiteral("Bypass"), drive.BypassRequired ? QStringLiteral("yes") : QStringLiteral("no"));
    // Only the visible cells of the two dimension rows are printed, in row order.
    for (const TDriveDimensionRow &row : {information.FirstDimensionRow(), information.SecondDimensionRow()})
        for (const TDriveDimensionCell &cell : row)
            if (cell.Visible) add(cell.Caption, cell.Text);
    add(QStringLiteral("Drawing"), drive.DrawingFilename);
    // The "Notes:" heading appears only when there is at least one note.
    if (!information.NoteTexts().isEmpty()) text += QStringLiteral("Notes:\n");
    for (const QString &note : information.NoteTexts())
        text += QStringLiteral("  - ") + PrintableText(note) + QLatin1Char('\n');
    WriteText(stdout, text);
    return ExitOk;
}

// Handles --help and --version first. It then refuses options for commands they do not belong to,
// and dispatches on the first positional argument. The order matters: report and summary are
// dispatched before the generic refusal of report options (summary refuses them itself), and
// dutycycle before the refusal of trend-log options.
int runCommand(const QCommandLineParser &parser, const std::vector<QCommandLineOption> &catalogOptions)
{
    if (parser.isSet(QStringLiteral("help"))) {
        WriteText(stdout, parser.helpText());
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        WriteText(stdout, QStringLiteral("plenmark-cli %1\n").arg(QLatin1String(PlenmarkVersion)));
        return ExitOk;
    }

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) return usageError(parser, QStringLiteral("a command is missing."));
    const QString command = arguments.first();
    bool catalogOptionSet = false;
    // True when any motor data option is set, whichever one.
    for (const QCommandLineOption &option : catalogOptions)
        catalogOptionSet = catalogOptionSet || parser.isSet(option);
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool defaults = parser.isSet(QStringLiteral("defaults"));

    // check is let through here and refuses --debug-log itself with "check takes no options."
    if (command != QLatin1String("calc") && parser.isSet(QStringLiteral("debug-log")) &&
        command != QLatin1String("check"))
        return usageError(parser, QStringLiteral("--debug-log belongs to the calc command."));
    if (command != QLatin1String("calc") && lifeCycleOptionSet(parser))
        return usageError(parser,
                          QStringLiteral("--period, --discount, --escalation and --maintenance belong "
                                         "to the calc command."));
    if (command != QLatin1String("motor") && parser.isSet(QStringLiteral("kw")))
        return usageError(parser, QStringLiteral("--kw belongs to the motor command."));
    const bool reportOptionSet = ReportOptionSet(parser);
    if (command == QLatin1String("report")) {
        if (catalogOptionSet || json)
            return usageError(parser, QStringLiteral("report takes the report options only."));
        // With --out-dir, all remaining arguments go to the batch report, which checks them
        // itself.
        if (parser.isSet(QStringLiteral("out-dir")))
            return RunBatchReport(parser, arguments.mid(1), defaults);
        if (parser.isSet(QStringLiteral("jobs")))
            return usageError(parser, QStringLiteral("--jobs belongs to report --out-dir."));
        // Without --out-dir exactly one project file: "report a b" is refused.
        if (arguments.size() != 2)
            return usageError(parser,
                              QStringLiteral("report takes one project file, or several with --out-dir."));
        return RunReportCommand(parser, arguments[1], defaults);
    }
    if (command == QLatin1String("summary")) {
        if (catalogOptionSet || json || parser.isSet(QStringLiteral("debug-log")))
            return usageError(parser, QStringLiteral("summary takes --format, --out and --defaults only."));
        // An empty file list reaches RunSummaryCommand, which reports it.
        return RunSummaryCommand(parser, arguments.mid(1), defaults);
    }
    if (reportOptionSet)
        return usageError(parser, QStringLiteral("the report options belong to the report command."));
    if (command == QLatin1String("dutycycle")) {
        if (arguments.size() != 2)
            return usageError(parser, QStringLiteral("dutycycle takes one trend log."));
        if (catalogOptionSet || defaults || parser.isSet(QStringLiteral("debug-log")))
            return usageError(parser, QStringLiteral("dutycycle takes the trend-log options only."));
        return RunDutyCycleCommand(parser, arguments[1], json);
    }
    if (DutyCycleOptionSet(parser))
        return usageError(parser, QStringLiteral("the trend-log options belong to the dutycycle command."));
    if (command == QLatin1String("check") || command == QLatin1String("calc")) {
        if (arguments.size() != 2)
            return usageError(parser, command + QStringLiteral(" takes one project file."));
        if (catalogOptionSet)
            return usageError(parser,
                              QStringLiteral("the motor data options belong to the catalog command."));
        if (command == QLatin1String("check")) {
            if (json || defaults || parser.isSet(QStringLiteral("debug-log")))
                return usageError(parser, QStringLiteral("check takes no options."));
            return runCheck(arguments[1]);
        }
        // The life-cycle options are read before the project: a wrong one opens nothing.
        std::vector<std::pair<const TLifeCycleOption *, double>> lifeCycle;
        // Every given life-cycle option is read and checked before the project is opened. The
        // first bad one ends the command, and the good ones are stored with their table entry.
        for (const TLifeCycleOption &option : LifeCycleOptions) {
            const QString name = QLatin1String(option.Name);
            if (!parser.isSet(name)) continue;
            const std::optional<double> value = optionNumber(parser.value(name).trimmed());
            if (!value || !option.Valid(*value))
                return usageError(parser, QStringLiteral("--%1 takes %2 (a point before the decimals).")
                                              .arg(name, QLatin1String(option.Range)));
            lifeCycle.emplace_back(&option, *value);
        }
        // The lambda holds `lifeCycle` by reference; runCalc calls it before it returns, while the
        // vector still exists. Without --debug-log the value is empty, so runCalc writes no log.
        return runCalc(arguments[1], json, defaults, parser.value(QStringLiteral("debug-log")),
                       [&lifeCycle](TLifeCycleSettings &settings) {
                           for (const auto &[option, value] : lifeCycle)
                               option->Set(settings, value);
                       });
    }
    if (command == QLatin1String("motor")) {
        if (arguments.size() != 1) return usageError(parser, QStringLiteral("motor takes no file."));
        return runMotor(parser, json, defaults);
    }
    if (command == QLatin1String("catalog")) {
        if (arguments.size() != 1) return usageError(parser, QStringLiteral("catalog takes no file."));
        if (json) return usageError(parser, QStringLiteral("--json belongs to the calc and motor commands."));
        return runCatalog(parser, defaults);
    }
    // Any other first argument, including a misspelled command, is a usage error.
    return usageError(parser, QStringLiteral("unknown command \"%1\".").arg(command));
}

} // namespace

// The report draws its charts with Qt Charts, which needs a graphical application: the report
// command gets one, on the offscreen platform unless a platform was chosen. Reports into a folder
// are drawn by workers: the command that starts them needs none.
bool reportCommandGiven(int argc, char **argv)
{
    // Scans the raw arguments because the application type has to be chosen before any parser
    // exists. Any argument equal to "report" counts, and "--out-dir" or "--out-dir=DIR" anywhere
    // gives false, since batch workers draw the charts.
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "report") == 0) report = true;
        if (std::strcmp(argv[i], "--out-dir") == 0 || std::strncmp(argv[i], "--out-dir=", 10) == 0)
            return false;
    }
    return report;
}

// Creates the right application object, defines every option, parses, runs the command and passes
// its status through finishOutput. finishOutput may still turn the status into ExitOutputFailed.
int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> application;
    if (reportCommandGiven(argc, argv)) {
        // A platform chosen in the environment is kept; only an empty one becomes offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("plenmark-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(PlenmarkVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    // Options after the command or file still count as options: "calc Plant.PLMKPJProj --json"
    // works.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption kw(QStringLiteral("kw"),
                                QStringLiteral("motor: the power is in kW (--unit kw)."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("calc, motor, dutycycle: print one JSON document."));
    const QCommandLineOption defaults(
        QStringLiteral("defaults"),
        QStringLiteral("calc, catalog, motor, report: ignore the stored settings, use their defaults."));
    // Kept as a list so runCommand can check whether any of them is set without naming each one.
    const std::vector<QCommandLineOption> catalogOptions = {
        {QStringLiteral("power"),
         QStringLiteral("catalog, motor: power in the power unit (default %1).")
             .arg(parameterDefault(PrmMotorPower)),
         QStringLiteral("power")},
        {QStringLiteral("unit"),
         QStringLiteral("catalog, motor: power unit hp or kw (default: the setting)."),
         QStringLiteral("unit")},
        {QStringLiteral("voltage"),
         QStringLiteral("catalog, motor: motor voltage, one of %1 (default %2).")
             .arg(voltageList(), QString::number(MotorVoltageAt(0))),
         QStringLiteral("volts")},
        {QStringLiteral("series"),
         QStringLiteral("catalog, motor: drive series, one of %1 (default %2).")
             .arg(DriveSeriesItems().join(QStringLiteral(", ")), DriveSeriesItems().value(0)),
         QStringLiteral("series")},
        {QStringLiteral("bypass"), QStringLiteral("catalog, motor: a drive with bypass.")},
        {QStringLiteral("fla"),
         QStringLiteral("catalog: motor full-load current in A (default %1).")
             .arg(parameterDefault(PrmMotorFla)),
         QStringLiteral("amps")},
        {QStringLiteral("price"),
         QStringLiteral("catalog: drive price (default %1).").arg(parameterDefault(PrmDrivePrice)),
         QStringLiteral("price")},
        {QStringLiteral("rpm"),
         QStringLiteral("catalog: motor speed (default %1).").arg(parameterDefault(PrmMotorRpm)),
         QStringLiteral("rpm")},
        {QStringLiteral("efficiency"),
         QStringLiteral("catalog: drive motor efficiency in % (default %1).")
             .arg(parameterDefault(PrmDriveMotorEfficiency)),
         QStringLiteral("value")},
    };
    parser.addOption(help);
    parser.addVersionOption();
    parser.addOption(json);
    parser.addOption(kw);
    parser.addOption(defaults);
    parser.addOption(QCommandLineOption(QStringLiteral("debug-log"),
                                        QStringLiteral("calc: append the analysis debug log to LOG."),
                                        QStringLiteral("LOG")));
    for (const QCommandLineOption &option : catalogOptions)
        parser.addOption(option);
    parser.addOption(QCommandLineOption(QStringLiteral("period"),
                                        QStringLiteral("calc: life-cycle analysis period, 1 to 30 years."),
                                        QStringLiteral("years")));
    parser.addOption(QCommandLineOption(QStringLiteral("discount"),
                                        QStringLiteral("calc: life-cycle discount rate, 0 to 30 %."),
                                        QStringLiteral("percent")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("escalation"),
        QStringLiteral("calc: yearly escalation of energy and demand prices, -10 to 20 %."),
        QStringLiteral("percent")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("maintenance"),
        QStringLiteral("calc: yearly maintenance saving of the drive per system (money; may be negative)."),
        QStringLiteral("amount")));
    AddReportOptions(parser);
    AddDutyCycleOptions(parser);
    AddBatchReportOptions(parser);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check, calc, catalog, motor, report, summary or dutycycle."),
                                 QStringLiteral("command"));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The project file (check, calc, report, summary) or trend log (dutycycle)."),
        QStringLiteral("[FILE]"));

    // A parse error such as an unknown option gives the usage error with the parser's own text;
    // both paths end in finishOutput.
    const int status = parser.parse(QCoreApplication::arguments()) ? runCommand(parser, catalogOptions)
                                                                   : usageError(parser, parser.errorText());
    return finishOutput(status);
}

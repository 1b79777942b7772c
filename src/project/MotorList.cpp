/*
 * Turns a delimited motor list (comma, semicolon or tab separated, one system per row) into new
 * systems the way the system editor would create them. ReadMotorListFile checks and reads the
 * file, and ReadMotorList hands the bytes to a fresh TListReader. Read decodes the text, picks the
 * delimiter and decimal mark, splits the text into quoted-aware records and drops blank ones. It
 * then maps the header cells to columns and reads each later row into checked values, collecting
 * every problem of a row into that row's error. A row without errors becomes a system through
 * newSystem, which fills parameter defaults and runs the drive search through a TRowEditor. Good
 * rows past the project's free room are then refused, in row order.
 */
#include "MotorList.h"

#include "Cp1252.h"
#include "DefaultCurves.h"
#include "DriveCatalog.h"
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "ProjectFileFormat.h"
#include "ProjectState.h"
#include "SystemParameterTable.h"
#include "TDriveSearch.h"
#include "TProjectDocument.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace
{

using Column = TMotorListColumn;
// m_columns is indexed by the enum value, so every column has to lie between 0 and DriveSeries for
// this count to cover it.
constexpr int ColumnCount = static_cast<int>(Column::DriveSeries) + 1;

// The motor power rebate of a new system: once, per system (the editor's start).
constexpr int RebatePerSystem = 1;
constexpr quint16 RebateOneTime = 1;

// One record of the list: Line is the 1-based line it starts on, which stays true even when a
// quoted cell spans several lines, and Cells holds the raw cells untrimmed.
struct TRecord {
    int Line = 0;
    QStringList Cells;
};

QString decodeText(const QByteArray &data)
{
    // UTF-8 is tried first; a single invalid sequence makes the whole data be decoded as CP1252
    // instead, so a list saved in the Windows code page still reads.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (utf8.hasError()) text = DecodeCp1252(data);
    // The byte-order mark is dropped after either decoding, so it can't end up in the first header
    // cell and spoil its name.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// The delimiter the header line (the first line with anything on it) holds most often outside
// quotes: comma, semicolon or tab, a comma on a tie or when it holds none.
QChar detectDelimiter(const QString &text)
{
    // Leading whitespace, blank lines included, is skipped so that counting begins on the header
    // line.
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled quote toggles twice and leaves the state as it was, so an escaped quote never
        // hides the delimiters after it.
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (quoted) continue;
        // Only the first line counts; a line break inside quotes doesn't end it.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) break;
        if (c == QLatin1Char(',')) ++commas;
        if (c == QLatin1Char(';')) ++semicolons;
        if (c == QLatin1Char('\t')) ++tabs;
    }
    // Tabs need strictly more than commas but win a tie with semicolons: 3 tabs, 3 semicolons and
    // 1 comma give a tab, while 2 semicolons and 2 commas give a comma.
    if (tabs > commas && tabs >= semicolons) return QLatin1Char('\t');
    if (semicolons > commas) return QLatin1Char(';');
    return QLatin1Char(',');
}

// The records of the text, each with the line it starts on. False, with the line of the opening
// quote, when a quote is never closed.
bool splitRecords(const QString &text, QChar delimiter, std::vector<TRecord> &records, int &openQuoteLine)
{
    // The next record takes its line number after endRecord has counted the break, so "a,b\nc"
    // gives the records {1, [a, b]} and {2, [c]}.
    int line = 1;
    TRecord record{line, {}};
    QString cell;
    bool quoted = false;
    bool cellQuoted = false;
    int quoteLine = 0;
    auto endRecord = [&] {
        record.Cells << cell;
        cell.clear();
        cellQuoted = false;
        // Empty records (an empty line, or one holding only delimiters or blanks) are pushed too;
        // Read removes them afterwards, so line numbers are counted before any record is dropped.
        records.push_back(std::move(record));
        record = TRecord{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // "\r\n" is one line break.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside a quoted cell a doubled quote yields one literal quote: "a""b" reads as
                // a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // After the closing quote the cell stays open until the next delimiter or
                    // break, so "ab"c reads as abc, and any later quote in that cell is kept as a
                    // literal character.
                    quoted = false;
                }
                continue;
            }
            // Any break style inside quotes becomes "\n" in the cell, and it is still counted so
            // that later records report their true lines.
            if (lineBreak) {
                ++line;
                cell += QLatin1Char('\n');
                continue;
            }
            cell += c;
            continue;
        }
        // A quote opens a quoted cell only when nothing but blanks come before it in that cell;
        // those blanks are dropped. A quote in the middle of an unquoted cell stays a plain
        // character.
        if (c == QLatin1Char('"') && !cellQuoted && cell.trimmed().isEmpty()) {
            cell.clear();
            quoted = true;
            cellQuoted = true;
            quoteLine = line;
        } else if (c == delimiter) {
            record.Cells << cell;
            cell.clear();
            cellQuoted = false;
        } else if (lineBreak) {
            ++line;
            endRecord();
        } else {
            cell += c;
        }
    }
    // An unclosed quote fails the whole parse and reports the line where that quote was opened,
    // not the end of the text.
    if (quoted) {
        openQuoteLine = quoteLine;
        return false;
    }
    // A last record without a trailing line break is kept; after a trailing break both the cell
    // and the record are empty, so no extra record is added.
    if (!cell.isEmpty() || !record.Cells.isEmpty()) endRecord();
    return true;
}

// True when every cell trims to nothing, and also for a record with no cells.
bool blank(const TRecord &record)
{
    for (const QString &cell : record.Cells)
        if (!cell.trimmed().isEmpty()) return false;
    return true;
}

// Lower-case words of letters and digits with one blank between them, without the filler words
// "per", "of", "the" and "in": "Hours/Year" and "hours per year" both give "hours year".
QString normalised(const QString &text)
{
    QStringList words;
    QString word;
    // Every character that isn't a letter or digit separates words, so "Power (kW)" gives "power
    // kw" and "h/a" gives "h a".
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber()) {
            word += c;
            continue;
        }
        if (!word.isEmpty()) words << word;
        word.clear();
    }
    if (!word.isEmpty()) words << word;
    // Fillers are removed only as whole words, so "interval" or "index" stay as they are.
    static const QStringList fillers = {QStringLiteral("per"), QStringLiteral("of"), QStringLiteral("the"),
                                        QStringLiteral("in")};
    QStringList kept;
    for (const QString &w : words)
        if (!fillers.contains(w)) kept << w;
    return kept.join(QLatin1Char(' '));
}

// The names a header may give each column, normalised.
const QMap<QString, Column> &headerNames()
{
    // The table is built once, on first use. Keys must be written the way normalised writes them
    // (lower case, single blanks, fillers left out), e.g. "hours year" for "hours per year" and
    // "number systems" for "number of systems". A spelling listed twice would keep only the later
    // column.
    static const QMap<QString, Column> names = [] {
        QMap<QString, Column> map;
        const auto add = [&map](Column column, std::initializer_list<const char *> spellings) {
            for (const char *spelling : spellings)
                map.insert(QString::fromLatin1(spelling), column);
        };
        add(Column::Name, {"name", "system", "system name", "description", "tag", "equipment", "motor name",
                           "designation", "application description"});
        add(Column::Application,
            {"application", "application type", "type", "system type", "app", "applications"});
        add(Column::FlowControl, {"flow control", "control", "present flow control", "existing flow control",
                                  "flow control type", "flow type", "present control", "existing control"});
        add(Column::Power, {"power", "motor power", "rated power", "nameplate power", "motor", "motor rating",
                            "horsepower"});
        add(Column::PowerUnit, {"unit", "units", "power unit", "motor power unit"});
        add(Column::Voltage, {"voltage", "motor voltage", "volts", "volt", "v", "rated voltage"});
        add(Column::HoursPerYear,
            {"hours year", "hours yr", "hrs year", "hrs yr", "h year", "h yr", "h a", "hours annum",
             "annual hours", "operating hours", "operating hours year", "run hours", "running hours"});
        add(Column::HoursPerDay, {"hours day", "hrs day", "h day", "h d", "daily hours"});
        add(Column::DaysPerWeek, {"days week", "days wk", "d week", "d wk", "d w"});
        add(Column::WeeksPerYear, {"weeks year", "weeks yr", "wks year", "wks yr", "w year", "w yr", "w a"});
        add(Column::Quantity, {"quantity", "qty", "count", "number", "identical systems", "systems",
                               "number systems", "number identical systems", "pcs", "pieces"});
        add(Column::DriveSeries, {"drive series", "series"});
        return map;
    }();
    return names;
}

// A power unit a header or a cell names: hp or kW.
enum class TPowerUnit { None, Hp, Kw };
// The word must already be normalised (lower case, no punctuation).
TPowerUnit powerUnitOf(const QString &normalisedWord)
{
    if (normalisedWord == QLatin1String("hp") || normalisedWord == QLatin1String("horsepower"))
        return TPowerUnit::Hp;
    if (normalisedWord == QLatin1String("kw") || normalisedWord == QLatin1String("kilowatt") ||
        normalisedWord == QLatin1String("kilowatts"))
        return TPowerUnit::Kw;
    return TPowerUnit::None;
}

// The column a header cell names, and the power unit a power header carries ("Power (kW)",
// "Motor hp", "kW").
std::optional<Column> headerColumn(const QString &header, TPowerUnit &unit)
{
    // An exact match comes first; a bare "horsepower" header is the power column with its unit set
    // to hp.
    const QString name = normalised(header);
    unit = TPowerUnit::None;
    const auto found = headerNames().constFind(name);
    if (found != headerNames().constEnd()) {
        if (*found == Column::Power && name == QLatin1String("horsepower")) unit = TPowerUnit::Hp;
        return *found;
    }
    // A unit at the end: a power column with its unit, or a voltage column with its "V".
    const qsizetype lastBlank = name.lastIndexOf(QLatin1Char(' '));
    // Without a blank, lastBlank is -1, so last is the whole name and rest is empty.
    const QString last = name.mid(lastBlank + 1);
    const QString rest = lastBlank < 0 ? QString() : name.left(lastBlank);
    if (const TPowerUnit named = powerUnitOf(last); named != TPowerUnit::None) {
        const auto power = headerNames().constFind(rest);
        // "power kw" gives Power with kW, and "motor hp" gives Power with hp because "motor" names
        // the power column. A header that is just "kW" or "hp" also becomes the power column, not
        // the unit column.
        if (rest.isEmpty() || (power != headerNames().constEnd() && *power == Column::Power)) {
            unit = named;
            return Column::Power;
        }
    }
    // "Voltage (V)" normalises to "voltage v", which isn't a key, but "voltage" names the voltage
    // column. The Name default makes an unknown rest fail this test.
    if (last == QLatin1String("v") && headerNames().value(rest, Column::Name) == Column::Voltage)
        return Column::Voltage;
    return std::nullopt;
}

// A number as a list writes it: digits with a point or, where `decimalComma`, a comma before the
// decimals; no sign, no grouping, no exponent.
std::optional<double> listNumber(const QString &text, bool decimalComma)
{
    // Both patterns refuse signs, blanks, exponents and empty text; "12." and ".5" are accepted.
    // With decimalComma a comma is always taken as the decimal mark, so "1,000" reads as 1, and a
    // point is still accepted too.
    static const QRegularExpression point(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    static const QRegularExpression comma(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!(decimalComma ? comma : point).match(text).hasMatch()) return std::nullopt;
    QString invariant = text;
    invariant.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale is used once commas have become points, so the user's locale never changes how
    // a list number reads. isfinite refuses a digit string too long to fit a double.
    const double value = QLocale::c().toDouble(invariant, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The value of an edit as the editor holds it once typed: with the parameter's decimals.
double asTyped(const TProjectState &state, int parameter, double value)
{
    // Rounds through the editor's text form and back: with 1 decimal, 7.46 becomes "7.5" and then
    // 7.5. If that text fails to parse, the unrounded value is kept.
    const QString text = FloatToText(value, 0, state.Decimals(parameter), LocaleFormat);
    return TextToFloatDef(text, LocaleFormat, value);
}

// A number for a message, in the form the list uses: "0.2", "745.7", "8760".
QString messageNumber(double value)
{
    constexpr int Digits = 6;
    // Six significant digits keep messages short: 745.69999 shows as "745.7" and 8760 as "8760".
    return QString::number(value, 'g', Digits);
}

QString powerUnitWord(bool kw)
{
    return kw ? QStringLiteral("kW") : QStringLiteral("hp");
}

// The drive search's view of the row being typed: the editor's fields as texts in the user's
// locale, as the window's edits hold them.
class TRowEditor : public TDriveEditorValues
{
  public:
    // The search sees no bypass option, in line with newSystem storing no bypass for the system.
    int BypassOption() const override { return 0; }
    int DriveSeriesCode() const override { return SeriesCode; }
    QString VoltageText() const override { return Voltage; }
    // A parameter that was never filled reads as an empty text.
    QString ParameterText(int index) const override { return Texts.value(index); }
    void SetParameterText(int index, const QString &text) override { Texts[index] = text; }
    QString CatalogNumberText() const override { return CatalogNumber; }
    void SetCatalogNumberText(const QString &text) override { CatalogNumber = text; }

    int SeriesCode = 0;
    QString Voltage;
    // Keyed by parameter number; newSystem fills the DriveSearchParameters here before the search
    // and reads them back afterwards.
    QMap<int, QString> Texts;
    QString CatalogNumber;
};

// The parameters the drive search and the motor defaults read and fill.
constexpr std::array<int, 6> DriveSearchParameters = {
    Parameter::MotorPower, Parameter::MotorFullLoadCurrent, Parameter::MotorEfficiency,
    Parameter::DrivePrice, Parameter::DriveMotorEfficiency, Parameter::MotorSpeed};

// The Step 2 values a system record carries; the calculation of a project of several systems puts
// the Step 2 fields in again.
double utilityValue(const TProjectState &state, int parameter)
{
    // Only the three Step 2 rates are called for; any other parameter gives 0.
    const CustomerInfo_Rec &info = state.Customer_Info;
    switch (parameter) {
    case Parameter::UtilityRate:
        return info.Utility_Rate;
    case Parameter::AlternateRate:
        return info.Alternate_Rate;
    case Parameter::DemandCharge:
        return info.Demand_Charge;
    default:
        return 0;
    }
}

class TListReader
{
  public:
    // The reader keeps references, so the state, catalog and choices must outlive it. A column
    // index of -1 means the header doesn't have that column.
    TListReader(const TProjectState &state, Inv_Array &catalog, const TMotorListChoices &choices)
        : m_state(state), m_catalog(catalog), m_choices(choices)
    {
        m_columns.fill(-1);
    }

    TMotorList Read(const QByteArray &data);

  private:
    // What a row gives, checked.
    struct TRowValues {
        // Every field is set by the read methods; Power and Quantity stay empty when their cell is
        // empty, and Hours holds only the cells given, so newSystem keeps the parameter defaults
        // for the rest.
        int Application = ApplicationTypeFan;
        int FlowChoice = FlowControlChoiceNone;
        std::optional<double> Power;
        int VoltageIndex = 0;
        quint16 HoursSelect = 0;
        std::map<int, double> Hours;
        std::optional<double> Quantity;
        int SeriesCode = 0;
    };

    bool readHeader(const TRecord &header, TMotorList &list);
    void readRow(const TRecord &record, TMotorListRow &row);
    int readApplication(const TRecord &record, QStringList &errors) const;
    int readFlowControl(const TRecord &record, int application, QStringList &errors) const;
    std::optional<double> readPower(const TRecord &record, QStringList &errors) const;
    int readVoltage(const TRecord &record, QStringList &errors) const;
    quint16 readHours(const TRecord &record, std::map<int, double> &hours, QStringList &errors) const;
    int readSeries(const TRecord &record, QStringList &errors) const;
    std::shared_ptr<TXebEnergySystem> newSystem(const QString &name, const TRowValues &row,
                                                bool &driveFound) const;
    QString cell(const TRecord &record, Column column) const
    {
        // A row shorter than the header yields an empty string for the missing cells, so they read
        // like empty cells and take their defaults.
        const int index = m_columns[static_cast<size_t>(column)];
        return index >= 0 && index < record.Cells.size() ? record.Cells[index].trimmed() : QString();
    }
    bool has(Column column) const { return m_columns[static_cast<size_t>(column)] >= 0; }
    // A whole number of a count parameter, checked against the editor's range.
    std::optional<double> countValue(const QString &text, const QString &what, int parameter,
                                     QStringList &errors) const;

    const TProjectState &m_state;
    Inv_Array &m_catalog;
    const TMotorListChoices &m_choices;
    // For each column, the 0-based position of the file's cell that holds it.
    std::array<int, ColumnCount> m_columns{};
    // The unit the power header names; a unit cell or a unit written after the number overrides it
    // for that row.
    TPowerUnit m_headerUnit = TPowerUnit::None;
    // Set by Read from the delimiter before any row is read.
    bool m_decimalComma = false;
};

// Every non-empty header cell either names a column or is listed as unknown. A column named twice
// fails the whole list with 1-based positions: "Power,Motor hp" reports columns 1 and 2 both
// giving the power.
bool TListReader::readHeader(const TRecord &header, TMotorList &list)
{
    bool any = false;
    for (int i = 0; i < header.Cells.size(); ++i) {
        const QString text = header.Cells[i].trimmed();
        if (text.isEmpty()) continue;
        TPowerUnit unit = TPowerUnit::None;
        const std::optional<Column> column = headerColumn(text, unit);
        if (!column) {
            list.UnknownColumns << text;
            continue;
        }
        int &index = m_columns[static_cast<size_t>(*column)];
        if (index >= 0) {
            list.Error = QStringLiteral("Line %1: the columns %2 and %3 both give the %4.")
                             .arg(header.Line)
                             .arg(index + 1)
                             .arg(i + 1)
                             .arg(MotorListColumnName(*column).toLower());
            return false;
        }
        index = i;
        if (*column == Column::Power) m_headerUnit = unit;
        any = true;
    }
    if (!any) {
        list.Error = QStringLiteral("Line %1: the first line must name the columns (name, application, "
                                    "flow control, power, voltage, hours per year, quantity, drive series); "
                                    "this one names none of them.")
                         .arg(header.Line);
        return false;
    }
    // DefaultedColumns lists the absent columns that will take editor defaults. The unit column is
    // never listed, and only one hours style is. With only "Hours per day" present, Days per week
    // and Weeks per year are listed and Hours per year isn't; with no hours column at all, only
    // Hours per year is listed.
    const bool hoursPerYear = has(Column::HoursPerYear);
    const bool weekly = has(Column::HoursPerDay) || has(Column::DaysPerWeek) || has(Column::WeeksPerYear);
    for (int c = 0; c < ColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        if (has(column) || column == Column::PowerUnit) continue;
        if (column == Column::HoursPerYear && weekly) continue;
        if ((column == Column::HoursPerDay || column == Column::DaysPerWeek ||
             column == Column::WeeksPerYear) &&
            (hoursPerYear || !weekly))
            continue;
        list.DefaultedColumns << MotorListColumnName(column);
    }
    return true;
}

// Three checks in order (a number, a whole number, within the editor's range); the first to fail
// adds one error and gives no value. For a quantity, "2.5" gives "quantity 2.5 is not a whole
// number".
std::optional<double> TListReader::countValue(const QString &text, const QString &what, int parameter,
                                              QStringList &errors) const
{
    const std::optional<double> value = listNumber(text, m_decimalComma);
    if (!value) {
        errors << QStringLiteral("%1 \"%2\" is not a number").arg(what, text);
        return std::nullopt;
    }
    if (*value != std::floor(*value)) {
        errors << QStringLiteral("%1 %2 is not a whole number").arg(what, text);
        return std::nullopt;
    }
    const TEditRange range = EditRange(m_state, parameter, false);
    if (*value < range.Minimum || *value > range.Maximum) {
        errors << QStringLiteral("%1 %2 is outside %3 to %4")
                      .arg(what, text, messageNumber(range.Minimum), messageNumber(range.Maximum));
        return std::nullopt;
    }
    return value;
}

// A choice of a list by its text or one of the short names of its code, in any case and spacing.
std::optional<int> findChoice(const std::vector<TMotorListChoice> &choices, const QString &text,
                              const QMap<int, QStringList> &shortNames)
{
    const QString wanted = normalised(text);
    for (const TMotorListChoice &choice : choices) {
        if (normalised(choice.Text) == wanted) return choice.Code;
        for (const QString &name : shortNames.value(choice.Code))
            if (name == wanted) return choice.Code;
    }
    return std::nullopt;
}

// The texts of the choices, for error messages that show what the cell could have held.
QString choiceList(const std::vector<TMotorListChoice> &choices)
{
    QStringList texts;
    for (const TMotorListChoice &choice : choices)
        texts << choice.Text;
    return texts.join(QStringLiteral(", "));
}

// Names that mean no flow control, for every application; a cooling tower accepts only these.
const QStringList &noFlowControlNames()
{
    static const QStringList names = {QStringLiteral("bypass"), QStringLiteral("none"),
                                      QStringLiteral("across line"), QStringLiteral("across the line"),
                                      QStringLiteral("atl")};
    return names;
}

// Short names of the flow controls by application (0 fan, 1 pump) and code.
QMap<int, QStringList> flowControlShortNames(int application)
{
    QMap<int, QStringList> names;
    names[FlowControlChoiceNone] = noFlowControlNames();
    names[2] = {QStringLiteral("custom 1"), QStringLiteral("custom1")};
    names[3] = {QStringLiteral("custom 2"), QStringLiteral("custom2")};
    if (application == ApplicationTypeFan) {
        names[FlowControlChoiceNone] << QStringLiteral("bypass damper");
        names[0] = {QStringLiteral("inlet vane"), QStringLiteral("inlet guide vane"), QStringLiteral("vane"),
                    QStringLiteral("inlet vanes"), QStringLiteral("igv")};
        names[1] = {QStringLiteral("outlet damper"), QStringLiteral("damper"),
                    QStringLiteral("ride fan curve"), QStringLiteral("ride the fan curve")};
    } else {
        names[FlowControlChoiceNone] << QStringLiteral("bypass valve");
        names[0] = {QStringLiteral("discharge valve"), QStringLiteral("throttling valve"),
                    QStringLiteral("throttle valve"),  QStringLiteral("valve"),
                    QStringLiteral("throttle"),        QStringLiteral("throttling")};
    }
    return names;
}

// What the name field of the editor takes and a project file can hold.
void checkName(const QString &name, QStringList &errors)
{
    // Three checks, each adding its own error: the length limit, control characters (line breaks
    // from quoted cells included), and characters CP1252 can't encode. An empty name passes all
    // three.
    if (name.size() > TProjectDocument::SystemNameLength)
        errors << QStringLiteral("the name is longer than %1 characters")
                      .arg(TProjectDocument::SystemNameLength);
    bool control = false;
    for (const QChar c : name)
        control = control || c.category() == QChar::Other_Control;
    if (control) errors << QStringLiteral("the name holds a control character or a line break");
    bool lossless = true;
    EncodeCp1252(name, &lossless);
    // The encoding check is reported only when no control character was reported. Each character
    // that can't be encoded is listed once, in the order it first appears.
    if (!lossless && !control) {
        QString characters;
        for (const QChar c : name) {
            bool one = true;
            EncodeCp1252(QString(c), &one);
            if (!one && !characters.contains(c)) characters += c;
        }
        errors << QStringLiteral("the name holds letters a project file cannot hold (%1)").arg(characters);
    }
}

// An empty cell gives a fan. An unknown text adds an error and also gives a fan, but the error
// alone keeps the row from becoming a system.
int TListReader::readApplication(const TRecord &record, QStringList &errors) const
{
    const QString text = cell(record, Column::Application);
    if (text.isEmpty()) return ApplicationTypeFan;
    const QString word = normalised(text);
    static const QStringList fans = {QStringLiteral("fan"), QStringLiteral("fans"),
                                     QStringLiteral("fan system"), QStringLiteral("fan systems")};
    static const QStringList pumps = {QStringLiteral("pump"), QStringLiteral("pumps"),
                                      QStringLiteral("pump system"), QStringLiteral("pump systems")};
    static const QStringList towers = {QStringLiteral("cooling tower"),
                                       QStringLiteral("cooling towers"),
                                       QStringLiteral("tower"),
                                       QStringLiteral("cooling tower system"),
                                       QStringLiteral("cooling tower systems"),
                                       QStringLiteral("ct")};
    if (fans.contains(word)) return ApplicationTypeFan;
    if (pumps.contains(word)) return ApplicationTypePump;
    if (towers.contains(word)) return ApplicationTypeCoolingTower;
    errors << QStringLiteral("application \"%1\" is none of fan, pump, cooling tower").arg(text);
    return ApplicationTypeFan;
}

// The choice of the application's list; by default the first the editor selects for a new system.
int TListReader::readFlowControl(const TRecord &record, int application, QStringList &errors) const
{
    // The default is the list's code 0 when the list has one, and otherwise its first code: the
    // codes [3, 0, 1] give 0, and [2, 3] give 2. A cooling tower or an empty list keeps
    // FlowControlChoiceNone.
    int choice = FlowControlChoiceNone;
    const std::vector<TMotorListChoice> &list =
        application == ApplicationTypePump ? m_choices.PumpFlowControls : m_choices.FanFlowControls;
    if (application != ApplicationTypeCoolingTower && !list.empty()) {
        choice = list.front().Code;
        for (const TMotorListChoice &entry : list)
            if (entry.Code == 0) choice = 0;
    }
    const QString text = cell(record, Column::FlowControl);
    if (text.isEmpty()) return choice;
    // A cooling tower takes an empty cell or a no-flow-control name; anything else is an error,
    // and the default is returned either way.
    if (application == ApplicationTypeCoolingTower) {
        if (!noFlowControlNames().contains(normalised(text)))
            errors << QStringLiteral("a cooling tower has no flow control to choose (\"%1\")").arg(text);
        return choice;
    }
    if (const std::optional<int> code = findChoice(list, text, flowControlShortNames(application)))
        return *code;
    errors << QStringLiteral("flow control \"%1\" is none of the %2 list: %3")
                  .arg(text,
                       application == ApplicationTypePump ? QStringLiteral("pump") : QStringLiteral("fan"),
                       choiceList(list));
    return choice;
}

// The power in the project's unit with the editor's decimals; none when the cell is empty or bad.
std::optional<double> TListReader::readPower(const TRecord &record, QStringList &errors) const
{
    // The unit comes from the header, then from the unit cell, then from a unit written after the
    // number, with the later one winning: under "Power (kW)" the cell "10 hp" is 10 hp. With no
    // unit found, the number is taken in the project's unit.
    QString text = cell(record, Column::Power);
    if (text.isEmpty()) return std::nullopt;
    TPowerUnit unit = m_headerUnit;
    if (const QString unitText = cell(record, Column::PowerUnit); !unitText.isEmpty()) {
        unit = powerUnitOf(normalised(unitText));
        // A unit cell that names no unit adds an error and leaves the unit as none, so no
        // conversion happens; the error keeps the row out anyway.
        if (unit == TPowerUnit::None)
            errors << QStringLiteral("power unit \"%1\" is neither hp nor kW").arg(unitText);
    }
    // The lazy first group keeps the unit out of the number, so "7.5 hp", "7.5hp" and "7.5 HP" all
    // give "7.5" and hp.
    static const QRegularExpression withUnit(QStringLiteral("^(.*?)\\s*(hp|kw)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = withUnit.match(text); match.hasMatch()) {
        unit = powerUnitOf(match.captured(2).toLower());
        text = match.captured(1);
    }
    const std::optional<double> given = listNumber(text, m_decimalComma);
    if (!given) {
        // The message quotes the whole cell as written, unit included.
        errors << QStringLiteral("power \"%1\" is not a number").arg(cell(record, Column::Power));
        return std::nullopt;
    }
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const bool kwProject = project.Power_Kw_Selected();
    double value = *given;
    // The value is converted to the project's unit before the range check, so both the range and
    // the message are in the unit the editor shows.
    if (unit == TPowerUnit::Hp && kwProject) value = HpToKw(value, project.CompatibilityMode());
    if (unit == TPowerUnit::Kw && !kwProject) value = KwToHp(value, project.CompatibilityMode());
    const TEditRange range = EditRange(m_state, Parameter::MotorPower, false);
    if (value < range.Minimum || value > range.Maximum) {
        errors << QStringLiteral("power %1 %2 is outside %3 to %4 %2")
                      .arg(messageNumber(value), powerUnitWord(kwProject), messageNumber(range.Minimum),
                           messageNumber(range.Maximum));
        return std::nullopt;
    }
    // Rounded to the editor's decimals so the system holds what the power edit would show.
    return asTyped(m_state, Parameter::MotorPower, value);
}

// The position in the editor's voltage list, the first by default.
int TListReader::readVoltage(const TRecord &record, QStringList &errors) const
{
    const QString text = cell(record, Column::Voltage);
    if (text.isEmpty()) return 0;
    // Digits, then optionally "v", "volt" or "volts" in any case; the number must be one of
    // MotorVoltages, and its position in that list is returned, not the voltage itself.
    static const QRegularExpression volts(QStringLiteral("^(\\d+)\\s*(v|volts?)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = volts.match(text);
    const auto &list = MotorVoltages();
    const auto found =
        match.hasMatch() ? std::find(list.begin(), list.end(), match.captured(1).toInt()) : list.end();
    if (found != list.end()) return static_cast<int>(found - list.begin());
    QStringList known;
    for (int v : list)
        known << QString::number(v);
    // The message lists every voltage of the editor's list so the user sees the allowed values.
    errors << QStringLiteral("voltage \"%1\" is none of %2 V").arg(text, known.join(QStringLiteral(", ")));
    return 0;
}

// The hours per year, or per day, days per week and weeks per year, into `hours` by parameter;
// answers the editor's choice between them (1: per year).
quint16 TListReader::readHours(const TRecord &record, std::map<int, double> &hours, QStringList &errors) const
{
    // Giving both styles in one row is an error. The return value is 1 only when hours per year
    // are given and 0 otherwise, including when no hours cell is filled, in which case every hours
    // parameter keeps its default.
    const QString hoursPerYear = cell(record, Column::HoursPerYear);
    const QString hoursPerDay = cell(record, Column::HoursPerDay);
    const QString daysPerWeek = cell(record, Column::DaysPerWeek);
    const QString weeksPerYear = cell(record, Column::WeeksPerYear);
    const bool weekly = !hoursPerDay.isEmpty() || !daysPerWeek.isEmpty() || !weeksPerYear.isEmpty();
    if (!hoursPerYear.isEmpty() && weekly) {
        errors << QStringLiteral("give the hours per year or the hours per day, days per week and weeks per "
                                 "year, not both");
        return 0;
    }
    if (!hoursPerYear.isEmpty()) {
        if (auto v =
                countValue(hoursPerYear, QStringLiteral("hours per year"), Parameter::HoursPerYear, errors))
            hours[Parameter::HoursPerYear] = *v;
        // 1 is returned even when the value failed its check; the error keeps the row out anyway.
        return 1;
    }
    const std::pair<const QString *, std::pair<const char *, int>> weeklyCells[] = {
        {&hoursPerDay, {"hours per day", Parameter::HoursPerDay}},
        {&daysPerWeek, {"days per week", Parameter::DaysPerWeek}},
        {&weeksPerYear, {"weeks per year", Parameter::WeeksPerYear}}};
    // Each weekly cell is checked on its own and stored under its parameter; an empty one keeps
    // its default.
    for (const auto &[text, what] : weeklyCells)
        if (!text->isEmpty())
            if (auto v = countValue(*text, QString::fromLatin1(what.first), what.second, errors))
                hours[what.second] = *v;
    return 0;
}

// The stored code of the drive series, the first of the editor's list by default.
int TListReader::readSeries(const TRecord &record, QStringList &errors) const
{
    // An empty series list gives code 0. No short names are passed, so a cell matches only a
    // series' own text, in any case and spacing.
    const int first = m_choices.DriveSeries.empty() ? 0 : m_choices.DriveSeries.front().Code;
    const QString text = cell(record, Column::DriveSeries);
    if (text.isEmpty()) return first;
    if (const std::optional<int> code = findChoice(m_choices.DriveSeries, text, {})) return *code;
    errors
        << QStringLiteral("drive series \"%1\" is none of %2").arg(text, choiceList(m_choices.DriveSeries));
    return first;
}

void TListReader::readRow(const TRecord &record, TMotorListRow &row)
{
    // Every reader runs even after an earlier error, so the row's message lists all its problems
    // at once.
    QStringList errors;
    row.Line = record.Line;
    row.Name = cell(record, Column::Name);
    checkName(row.Name, errors);
    TRowValues values;
    values.Application = readApplication(record, errors);
    values.FlowChoice = readFlowControl(record, values.Application, errors);
    values.Power = readPower(record, errors);
    values.VoltageIndex = readVoltage(record, errors);
    values.HoursSelect = readHours(record, values.Hours, errors);
    if (const QString text = cell(record, Column::Quantity); !text.isEmpty())
        values.Quantity = countValue(text, QStringLiteral("quantity"), Parameter::IdenticalSystems, errors);
    values.SeriesCode = readSeries(record, errors);
    if (!errors.isEmpty()) {
        // Errors are joined with "; ", end with a full stop and start with a capital: "power \"x\"
        // is not a number" becomes "Power \"x\" is not a number.". A row with any error gets no
        // system.
        row.Error = errors.join(QStringLiteral("; ")) + QLatin1Char('.');
        row.Error[0] = row.Error[0].toUpper();
        return;
    }
    row.System = newSystem(row.Name, values, row.DriveFound);
}

// The editor's new system: every value at its default, the application's duty cycle, then the
// row's values as typed, the motor defaults and the drive search as when the power is typed.
std::shared_ptr<TXebEnergySystem> TListReader::newSystem(const QString &name, const TRowValues &row,
                                                         bool &driveFound) const
{
    // First every parameter gets its default, the text default when it parses and the numeric one
    // otherwise; the Step 2 rates come from the customer info, and the flow and time points come
    // from the application's default duty cycle, point r at index r - 1.
    std::map<int, double> values;
    const int applicationNumber = row.Application + 1; // fan 1, pump 2, cooling tower 3
    for (const TSystemParameterRow &parameterRow : SystemParameterRows()) {
        const int p = parameterRow.Parameter;
        const PRM_REC &prm = m_state.Prm[static_cast<size_t>(p)];
        double value = TextToFloatDef(prm.Default_Value_Text, LocaleFormat, prm.Default_Value);
        if (p == Parameter::UtilityRate || p == Parameter::AlternateRate || p == Parameter::DemandCharge)
            value = utilityValue(m_state, p);
        for (int r = 1; r <= FlowPercentCount; ++r) {
            const auto i = static_cast<size_t>(r - 1);
            if (p == Parameter::FlowPercent(r)) value = DefaultDutyCycleFlow(applicationNumber)[i];
            if (p == Parameter::FlowTime(r)) value = DefaultDutyCycleTime(applicationNumber)[i];
        }
        values[p] = value;
    }
    // The row's values replace the defaults only where the row gives them.
    if (row.Power) values[Parameter::MotorPower] = *row.Power;
    for (const auto &[parameter, value] : row.Hours)
        values[parameter] = value;
    if (row.Quantity) values[Parameter::IdenticalSystems] = *row.Quantity;

    TRowEditor editor;
    editor.SeriesCode = row.SeriesCode;
    editor.Voltage = QString::number(MotorVoltageAt(row.VoltageIndex));
    // The search reads and writes texts in the user's locale with each parameter's decimals, as
    // the window's edits would hold them.
    for (int p : DriveSearchParameters)
        editor.Texts[p] = FloatToText(values[p], 0, m_state.Decimals(p), LocaleFormat);
    // PowerChanged acts as if the power had just been typed and may rewrite the texts and the
    // catalog number; driveFound is true only for the Found outcome.
    driveFound = TDriveSearch(editor, m_state, m_catalog).PowerChanged() == TDriveSearchOutcome::Found;
    for (int p : DriveSearchParameters)
        values[p] = TextToFloatDef(editor.Texts.value(p), LocaleFormat, 0);

    auto system = std::make_shared<TXebEnergySystem>(&m_state.Project_Analysis);
    bool ok = false;
    system->Create(ok);
    // The load defaults are set first, and the parameter rows written after them replace those
    // defaults.
    m_state.ResetSystemToLoadDefaults(system.get());
    for (const TSystemParameterRow &parameterRow : SystemParameterRows())
        parameterRow.Set(*system, static_cast<float>(values[parameterRow.Parameter]));
    system->SetApplication_Description(name);
    system->SetApplication_Type(row.Application);
    // The list's choice code is converted to the code a system stores, and the across-the-line
    // flag is derived from that stored code.
    const int flowControl = StoredFlowControl(row.Application, row.FlowChoice);
    system->SetFlow_Control(flowControl);
    system->SetFlow_IsAcrossTheLine(IsAcrossTheLineChoice(flowControl));
    // The voltage position is stored only when the motor voltage feature is on.
    if (IsFeatureOn(Feature::MotorVoltage)) system->SetVoltage(row.VoltageIndex);
    system->SetDriveSeries(static_cast<quint16>(row.SeriesCode));
    system->SetCatalog_Number(editor.CatalogNumber);
    // The drive search stays on for the system, and the changed flag starts cleared, as for a
    // system just made in the editor.
    system->SetAutoSearchDrive(true);
    system->SetBypass_Required(0);
    system->SetAutoSearchChanged(false);
    system->SetHoursSelect(row.HoursSelect);
    system->SetUtility_MotorPowerRebatePer(RebatePerSystem);
    system->SetUtility_MotorPowerRebateInterval(RebateOneTime);
    system->SetUtility_Name(m_state.Customer_Info.Utility_Name);
    system->SetKw_Kva(m_state.Customer_Info.Kw_Kva);
    return system;
}

TMotorList TListReader::Read(const QByteArray &data)
{
    TMotorList list;
    // Room is the number of systems the project can still take, never below 0.
    list.Room = std::max(0, ProjectFile::MaxSystems - m_state.System_Count());
    const QString text = decodeText(data);
    list.Delimiter = detectDelimiter(text);
    // Any delimiter other than a comma also allows decimal commas: in a semicolon list, "7,5"
    // reads as 7.5.
    list.DecimalComma = list.Delimiter != QLatin1Char(',');
    m_decimalComma = list.DecimalComma;

    std::vector<TRecord> records;
    int openQuote = 0;
    if (!splitRecords(text, list.Delimiter, records, openQuote)) {
        list.Error = QStringLiteral("Line %1: a quote is never closed.").arg(openQuote);
        return list;
    }
    // Blank records are removed only after splitting, so the remaining records keep their true
    // line numbers.
    records.erase(std::remove_if(records.begin(), records.end(), blank), records.end());
    if (records.empty()) {
        list.Error = QStringLiteral("The list is empty: it has no header line naming its columns.");
        return list;
    }
    if (!readHeader(records.front(), list)) return list;
    // The row limit is checked on the rows after the header, before any row is read or searched.
    if (records.size() - 1 > static_cast<size_t>(MaxMotorListRows)) {
        list.Error = QStringLiteral("The list has %1 rows, more than the %2 a list may have (a project holds "
                                    "at most %3 systems).")
                         .arg(records.size() - 1)
                         .arg(MaxMotorListRows)
                         .arg(ProjectFile::MaxSystems);
        return list;
    }
    // The search leaves its find as the catalog's selection, which the editor's drive panel shows.
    const qint32 selected = m_catalog.Selected_Drive;
    list.Rows.resize(records.size() - 1);
    for (size_t i = 1; i < records.size(); ++i)
        readRow(records[i], list.Rows[i - 1]);
    m_catalog.Selected_Drive = selected;

    // The project's limit: the good rows beyond it are refused.
    int accepted = 0;
    int beyond = 0;
    for (TMotorListRow &row : list.Rows) {
        if (!row.Accepted()) continue;
        if (++accepted <= list.Room) continue;
        ++beyond;
        row.System.reset();
        row.Error =
            QStringLiteral("The project would hold more than %1 systems.").arg(ProjectFile::MaxSystems);
    }
    // The message counts all the good rows, the refused ones included.
    if (beyond > 0)
        list.LimitMessage =
            QStringLiteral(
                "A project holds at most %1 systems: this one has %2, so only %3 of the %4 good rows "
                "can be added.")
                .arg(ProjectFile::MaxSystems)
                .arg(m_state.System_Count())
                .arg(list.Room)
                .arg(accepted);
    return list;
}

} // namespace

// Names for messages; readHeader uses them in lower case.
QString MotorListColumnName(TMotorListColumn column)
{
    switch (column) {
    case Column::Name:
        return QStringLiteral("Name");
    case Column::Application:
        return QStringLiteral("Application");
    case Column::FlowControl:
        return QStringLiteral("Flow control");
    case Column::Power:
        return QStringLiteral("Power");
    case Column::PowerUnit:
        return QStringLiteral("Unit");
    case Column::Voltage:
        return QStringLiteral("Voltage");
    case Column::HoursPerYear:
        return QStringLiteral("Hours per year");
    case Column::HoursPerDay:
        return QStringLiteral("Hours per day");
    case Column::DaysPerWeek:
        return QStringLiteral("Days per week");
    case Column::WeeksPerYear:
        return QStringLiteral("Weeks per year");
    case Column::Quantity:
        return QStringLiteral("Quantity");
    case Column::DriveSeries:
        return QStringLiteral("Drive series");
    }
    return QString();
}

int TMotorList::AcceptedCount() const
{
    // Counts the rows for which Accepted() holds.
    return static_cast<int>(
        std::count_if(Rows.begin(), Rows.end(), [](const TMotorListRow &row) { return row.Accepted(); }));
}

// The pointers point into systems the rows hold through shared pointers, so they stay valid while
// the list keeps those rows.
std::vector<const TXebEnergySystem *> TMotorList::Systems() const
{
    std::vector<const TXebEnergySystem *> systems;
    for (const TMotorListRow &row : Rows)
        if (row.Accepted() && row.System) systems.push_back(row.System.get());
    return systems;
}

TMotorList ReadMotorList(const QByteArray &data, const TProjectState &state, Inv_Array &catalog,
                         const TMotorListChoices &choices)
{
    // A new reader on each call, so its column map, header unit and decimal mark never carry over
    // to the next list.
    return TListReader(state, catalog, choices).Read(data);
}

TMotorList ReadMotorListFile(const QString &fileName, const TProjectState &state, Inv_Array &catalog,
                             const TMotorListChoices &choices)
{
    TMotorList list;
    const QFileInfo info(fileName);
    // The checks run in order: exists, is a regular file, size, opens, reads; the first one to
    // fail sets the error and nothing else is read.
    if (!info.exists()) {
        list.Error = QStringLiteral("%1 does not exist.").arg(fileName);
        return list;
    }
    // A pipe or a device is never opened: it could block or never end.
    if (!info.isFile()) {
        list.Error = QStringLiteral("%1 is no regular file.").arg(fileName);
        return list;
    }
    if (info.size() > MaxMotorListFileSize) {
        list.Error = QStringLiteral("%1 is larger than a motor list can be (%2 MB).")
                         .arg(fileName)
                         .arg(MaxMotorListFileSize / (1024 * 1024));
        return list;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        list.Error = QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString());
        return list;
    }
    // At most one byte over the limit is read, so a file that grew after the size check is still
    // caught below without reading all of it.
    const QByteArray data = file.read(MaxMotorListFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        list.Error = QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString());
        return list;
    }
    if (data.size() > MaxMotorListFileSize) {
        list.Error = QStringLiteral("%1 is larger than a motor list can be (%2 MB).")
                         .arg(fileName)
                         .arg(MaxMotorListFileSize / (1024 * 1024));
        return list;
    }
    return ReadMotorList(data, state, catalog, choices);
}

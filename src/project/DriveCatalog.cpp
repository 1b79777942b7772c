/*
 * Parses a drive catalog, a CP1252 text file of bracketed sections and "dst=" lines, into an
 * Inv_Array, then picks a drive that fits a system's values and copies its figures into the drive
 * editor. LoadDriveCatalog takes the first *.PLMKDRV file in the program folder by name, reads it
 * once and runs ReadDriveCatalogData twice: a check pass, then a load pass. Each pass splits the
 * bytes into lines and feeds them to TCatalogParser, which fills a separate Inv_Array that
 * replaces the catalog only when the load pass succeeds. The [Information] layout must come before
 * any [Drives] line, and [Lookup] before [LookupComparison]. FindDriveForSystem and
 * AutoSearchDrive use the LookupOrder and PopulateOrder lists built by the parser, and DrawingPath
 * keeps drawing names inside the program folder.
 */
#include "DriveCatalog.h"

#include "Cp1252.h"
#include "ParameterTable.h"
#include "ProjectState.h"
#include "XebEnergy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringTokenizer>

#include <cmath>
#include <limits>
#include <new>

namespace
{

// Indexed by TCheckStrDriveEntry: entryFromName casts a position to the enum and DriveEntryName
// indexes by the enum, so the order here must match the enum's order.
const char *const EntryNames[DriveEntryCount] = {
    "Unused",
    "BypassRequired",
    "CatalogNumber",
    "Depth1",
    "Depth2",
    "DrawingFilename",
    "Drive_MotorEfficiency",
    "Drive_Price",
    "Height1",
    "Height2",
    "Motor_Fla",
    "Motor_Power",
    "Motor_Rpm",
    "Motor_Voltage",
    "NemaFrame",
    "Note",
    "Title",
    "Weight",
    "Width1",
    "Width2",
    "DriveSeries",
};

// Positions must match TCheckStrLookupComparison, and ComparisonCount must equal the number of
// names.
const char *const ComparisonNames[] = {"Equal", "LessThan", "LessThan_Equal", "GreaterThan",
                                       "GreaterThan_Equal"};
constexpr int ComparisonCount = 5;

// secNone is the state before the first known header; lines read in it are ignored.
// sectionFromHeader also returns it for an unknown header, which ParseLine then handles as an
// ordinary line in the current section.
enum TCatalogSection {
    secNone,
    secDrives,
    secInformation,
    secLookup,
    secLookupComparison,
    secNotes,
    secPopulate,
    secUnits
};

// Trimming as the file format has it: every character up to and including the blank goes.
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// Unlike QString::trimmed, this strips every code unit at or below 0x20, control characters
// included. For example, "\x01 A1\t" becomes "A1".
QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The byte form of the same rule, applied to a raw line before it is decoded.
QByteArrayView trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 0x20)
        --end;
    return bytes.sliced(begin, end - begin);
}

bool sameName(QStringView text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Leaves entry untouched on false. The first case-insensitive match wins, so "title" gives
// cseTitle.
bool entryFromName(QStringView name, TCheckStrDriveEntry &entry)
{
    for (int i = 0; i < DriveEntryCount; ++i)
        if (sameName(name, EntryNames[i])) {
            entry = static_cast<TCheckStrDriveEntry>(i);
            return true;
        }
    return false;
}

bool comparisonFromName(QStringView name, TCheckStrLookupComparison &comparison)
{
    for (int i = 0; i < ComparisonCount; ++i)
        if (sameName(name, ComparisonNames[i])) {
            comparison = static_cast<TCheckStrLookupComparison>(i);
            return true;
        }
    return false;
}

// At least "[x]" is needed, so "[]" is not a header. The name inside is not trimmed, so "[ drives
// ]" matches no section.
TCatalogSection sectionFromHeader(QStringView line)
{
    if (line.size() < 3 || line.front() != QLatin1Char('[') || line.back() != QLatin1Char(']'))
        return secNone;
    const QStringView name = line.sliced(1, line.size() - 2);
    static const struct {
        const char *Name;
        TCatalogSection Section;
    } headers[] = {{"drives", secDrives}, {"information", secInformation},
                   {"lookup", secLookup}, {"lookupcomparison", secLookupComparison},
                   {"notes", secNotes},   {"populate", secPopulate},
                   {"units", secUnits}};
    for (const auto &h : headers)
        if (sameName(name, h.Name)) return h.Section;
    return secNone;
}

constexpr double MaxNoteNumber = 255;

// Exact match after the caller's trim: dollar, euro or pound sign only.
bool isCurrencyWord(const QString &text)
{
    return text == QStringLiteral("$") || text == QStringLiteral("\u20AC") ||
           text == QStringLiteral("\u00A3");
}

// A numeric column: empty reads 0; otherwise an invariant decimal that its single holds. None of the
// columns (sizes, prices, ratings, notes, series) takes a negative value. False refuses the entry.
bool numberItem(QStringView item, double &value)
{
    // The upper bound keeps the float narrowing in the other overload finite. For example, "12.5"
    // gives 12.5, while "-1" and "1e39" refuse the entry.
    value = 0;
    if (item.isEmpty()) return true;
    return InvariantTextToFloat(item, value) && value >= 0 && value <= std::numeric_limits<float>::max();
}

bool numberItem(QStringView item, float &value)
{
    double wide = 0;
    if (!numberItem(item, wide)) return false;
    value = static_cast<float>(wide);
    return true;
}

// Line-by-line state machine that writes into m_target. It keeps the current section, the column
// layout and a count of drive lines across calls. Only drive records depend on m_pass; units,
// lookup, populate and notes are stored on both passes.
class TCatalogParser
{
  public:
    TCatalogParser(Inv_Array &target, int pass) : m_target(target), m_pass(pass) {}

    // False with the message prefix set ("Drives Entry", "Drive Entry Allocation").
    bool ParseLine(QStringView line)
    {
        // Headers are tested first, so a bracketed line switches the section from anywhere in the
        // file.
        const TCatalogSection header = sectionFromHeader(line);
        if (header != secNone) {
            m_section = header;
            return true;
        }
        switch (m_section) {
        case secNone:
            return true;
        case secUnits:
            return parseUnits(line);
        default:
            break;
        }
        // Only "dst=" lines, matched without regard to case, carry data in these sections; any
        // other line is skipped.
        if (line.size() < 4 || !sameName(line.first(4), "dst=")) return true;
        QString value = line.sliced(4).toString();
        // Every semicolon goes, not only a trailing one: "dst=A;B" yields "AB".
        value.remove(QLatin1Char(';'));
        switch (m_section) {
        case secDrives:
            return parseDrive(value);
        case secInformation:
            return parseInformation(value);
        case secLookup:
            return parseLookup(value);
        case secLookupComparison:
            return parseLookupComparison(value);
        case secNotes:
            return parseNote(value);
        case secPopulate:
            return parsePopulate(value);
        default:
            return true;
        }
    }

    const QString &ErrorPrefix() const { return m_errorPrefix; }

  private:
    bool fail(const char *title)
    {
        m_errorPrefix = QLatin1String(title) + QStringLiteral(" Entry");
        return false;
    }

    bool parseUnits(QStringView line)
    {
        // A units line without "=" and an unknown key are ignored. An accepted value is stored as
        // written, after trimming.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) return true;
        const QStringView key = trimmed(line.first(equals));
        const QString value = trimmed(line.sliced(equals + 1)).toString();
        if (sameName(key, "cur")) {
            if (!isCurrencyWord(value)) return fail("Units: Currency");
            m_target.Units_Currency = value;
        } else if (sameName(key, "dim")) {
            if (!IsInchUnit(value) && !IsMillimetreUnit(value)) return fail("Units: Dimensions");
            m_target.Units_Dimensions = value;
        } else if (sameName(key, "pwr")) {
            if (!IsHorsepowerUnit(value) && !IsKilowattUnit(value)) return fail("Units: Power");
            m_target.Units_Power = value;
        } else if (sameName(key, "wgt")) {
            if (!IsKilogramUnit(value) && !IsPoundUnit(value)) return fail("Units: Weight");
            m_target.Units_Weight = value;
        }
        return true;
    }

    // Reads a list of field names; an empty item is dropped.
    bool readFieldList(const QString &value, std::vector<TCheckStrDriveEntry> &fields,
                       bool (*allowed)(TCheckStrDriveEntry))
    {
        // A name unknown to EntryNames fails as "Information" even inside a Lookup or Populate
        // list. A name the filter rejects, or one past MaxDriveCatalogListFields, fails as
        // "Lookup" even for Populate. With no filter, any known name is taken, Unused included.
        for (const QStringView raw : QStringTokenizer(value, QLatin1Char(','))) {
            const QStringView name = trimmed(raw);
            if (name.isEmpty()) continue;
            TCheckStrDriveEntry entry = cseUnused;
            if (!entryFromName(name, entry)) return fail("Information");
            if (allowed && (!allowed(entry) || static_cast<int>(fields.size()) >= MaxDriveCatalogListFields))
                return fail("Lookup");
            fields.push_back(entry);
        }
        return true;
    }

    bool parseInformation(const QString &value)
    {
        std::vector<TCheckStrDriveEntry> layout;
        if (!readFieldList(value, layout, nullptr)) return false;
        // A later Information line replaces the layout. An empty list leaves no columns, and every
        // following drive line then fails the column count.
        m_layout = std::move(layout);
        return true;
    }

    bool parseLookup(const QString &value)
    {
        std::vector<TCheckStrDriveEntry> fields;
        if (!readFieldList(value, fields, IsLookupEntry)) return false;
        // An empty Lookup list keeps the previous order. Each criterion starts as cscEqual until a
        // LookupComparison line sets it.
        if (fields.empty()) return true;
        m_target.LookupOrder.clear();
        for (const TCheckStrDriveEntry field : fields)
            m_target.LookupOrder.push_back({cscEqual, field});
        return true;
    }

    bool parseLookupComparison(const QString &value)
    {
        size_t criterion = 0;
        for (const QStringView raw : QStringTokenizer(value, QLatin1Char(','))) {
            const QStringView name = trimmed(raw);
            if (name.isEmpty()) continue;
            TCheckStrLookupComparison comparison = cscEqual;
            // Names apply to criteria in order, and criteria beyond the names stay Equal. For
            // example, Lookup "Motor_Power,Motor_Voltage" with "GreaterThan_Equal" requires system
            // power at least the entry's power and an equal voltage.
            if (!comparisonFromName(name, comparison) || criterion >= m_target.LookupOrder.size())
                return fail("Lookup Comparison");
            m_target.LookupOrder[criterion++].Comparison = comparison;
        }
        return true;
    }

    bool parsePopulate(const QString &value)
    {
        std::vector<TCheckStrDriveEntry> fields;
        if (!readFieldList(value, fields, IsPopulateEntry)) return false;
        // Unlike Lookup, an empty Populate list replaces the previous one.
        m_target.PopulateOrder = std::move(fields);
        return true;
    }

    bool parseNote(const QString &value)
    {
        if (m_target.Notes.size() >= MaxDriveCatalogNotes) return fail("Notes");
        // Notes are numbered from 1 in order of appearance; NoteTexts maps note n to Notes[n-1].
        m_target.Notes.append(value);
        return true;
    }

    bool parseDrive(const QString &value)
    {
        // Count before splitting: a line of a million commas must not become a million strings.
        if (static_cast<size_t>(value.count(QLatin1Char(','))) + 1 != m_layout.size()) return fail("Drives");
        // Counted on both passes, so the check pass already reports a catalog with too many
        // drives.
        if (m_entryCount >= MaxDriveCatalogEntries) {
            m_errorPrefix = QStringLiteral("Drive Entry Allocation");
            return false;
        }
        ++m_entryCount;
        Inverter_Rec entry;
        size_t column = 0;
        for (const QStringView raw : QStringTokenizer(value, QLatin1Char(','))) {
            const TCheckStrDriveEntry field = m_layout[column++];
            if (field == cseUnused) continue;
            // Marks the column as present in the catalog even when this line later fails or is not
            // kept.
            m_target.SupportedEntries.set(field);
            if (!storeItem(entry, field, trimmed(raw))) return fail("Drives");
        }
        // The check pass validates the line and then drops the record.
        if (m_pass != dcpLoad) return true;
        try {
            m_target.Drives.push_back(std::move(entry));
        } catch (const std::bad_alloc &) {
            m_errorPrefix = QStringLiteral("Drive Entry Allocation");
            return false;
        }
        return true;
    }

    // False for a numeric column that holds no number of its kind.
    static bool storeItem(Inverter_Rec &entry, TCheckStrDriveEntry field, QStringView item)
    {
        switch (field) {
        case cseUnused:
            return true;
        case cseBypassRequired:
            // Only an exact "1" means true; "01" or "yes" read as false.
            entry.BypassRequired = item == QLatin1String("1");
            return true;
        case cseCatalogNumber:
            entry.CatalogNumber = item.toString();
            return true;
        case cseDrawingFilename:
            entry.DrawingFilename = item.toString();
            return true;
        case cseNemaFrame:
            entry.NemaFrame = item.toString();
            return true;
        case cseTitle:
            entry.Title = item.toString();
            return true;
        case cseDepth1:
            return numberItem(item, entry.Depth1);
        case cseDepth2:
            return numberItem(item, entry.Depth2);
        case cseDrive_MotorEfficiency:
            return numberItem(item, entry.Drive_MotorEfficiency);
        case cseDrive_Price:
            return numberItem(item, entry.Drive_Price);
        case cseHeight1:
            return numberItem(item, entry.Height1);
        case cseHeight2:
            return numberItem(item, entry.Height2);
        case cseMotor_Fla:
            return numberItem(item, entry.Motor_Fla);
        case cseMotor_Power:
            return numberItem(item, entry.Motor_Power);
        case cseMotor_Rpm:
            return numberItem(item, entry.Motor_Rpm);
        case cseMotor_Voltage:
            return numberItem(item, entry.Motor_Voltage);
        case cseWeight:
            return numberItem(item, entry.Weight);
        case cseWidth1:
            return numberItem(item, entry.Width1);
        case cseWidth2:
            return numberItem(item, entry.Width2);
        case cseNote: {
            double n = 0;
            if (!numberItem(item, n)) return false;
            // Rounded half to even; a number above 255 names no note and is dropped.
            n = std::nearbyint(n);
            // Note 0 can be set here but NoteTexts starts at 1, so it is never shown. Each Note
            // column in the layout adds one note to the drive.
            if (n <= MaxNoteNumber) entry.SelectedNotes.set(static_cast<size_t>(n));
            return true;
        }
        case cseDriveSeries: {
            double series = 0;
            if (!numberItem(item, series)) return false;
            series = std::nearbyint(series);
            // Too large a series refuses the entry rather than wrapping; an empty cell gives
            // series 0.
            if (series > std::numeric_limits<qint32>::max()) return false;
            entry.DriveSeries = static_cast<qint32>(series);
            return true;
        }
        }
        // Reached only for a value outside the enum's named cases.
        return true;
    }

    Inv_Array &m_target;
    int m_pass;
    TCatalogSection m_section = secNone;
    // Empty until an Information line is read.
    std::vector<TCheckStrDriveEntry> m_layout;
    int m_entryCount = 0;
    QString m_errorPrefix;
};

// A value on the four-decimal grid the criteria compare on; saturates instead of overflowing.
qint64 comparisonValue(double value)
{
    // Values equal to four decimals compare equal. For example, 1.23456 gives 12346 and 0.00004
    // gives 0.
    const double scaled = std::nearbyint(value * 10000.0);
    if (std::isnan(scaled)) return 0;
    // The limit of 9.2e18 lies just under the qint64 maximum, so the cast below never sees an
    // out-of-range value; infinities saturate here too.
    if (scaled >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (scaled <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(scaled);
}

// The system's value is on the left: cscLessThan holds when the system's value is below the
// entry's.
bool holds(TCheckStrLookupComparison comparison, qint64 system, qint64 entry)
{
    switch (comparison) {
    case cscEqual:
        return system == entry;
    case cscLessThan:
        return system < entry;
    case cscLessThan_Equal:
        return system <= entry;
    case cscGreaterThan:
        return system > entry;
    case cscGreaterThan_Equal:
        return system >= entry;
    }
    return false;
}

double fieldNumber(const QString &text)
{
    // Editor text is read in the locale's format; 0 is the fallback passed in.
    return TextToFloatDef(text, LocaleFormat, 0);
}

// The system's value for a criterion field, read from the editor.
double systemValue(TCheckStrDriveEntry field, const TDriveEditorValues &editor)
{
    switch (field) {
    case cseBypassRequired:
        return editor.BypassOption();
    case cseDriveSeries:
        return editor.DriveSeriesCode();
    case cseMotor_Voltage:
        return fieldNumber(editor.VoltageText());
    default: {
        const int parameter = PopulateParameter(field);
        // Every lookup entry other than bypass, series and voltage has a parameter number, so for
        // lookup criteria the 0 branch is not taken.
        return parameter > 0 ? fieldNumber(editor.ParameterText(parameter)) : 0;
    }
    }
}

QString programFolderRoot(const QString &programFolder)
{
    // The canonical form resolves links and "..", and is empty when the folder does not exist.
    QString root = QFileInfo(programFolder).canonicalFilePath();
    // The trailing slash stops the prefix test in DrawingPath from accepting a sibling folder:
    // "/app" must not match "/app2/x".
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return root;
}

// Reads a whole catalog file; 0 or a non-zero error code for "File Error.".
int readCatalogBytes(const QString &fileName, QByteArray &data)
{
    data.clear();
    // Only a regular file: a FIFO or a device would block or never end.
    const QFileInfo info(fileName);
    if (!info.isFile()) return QFileDevice::OpenError;
    // The size is checked before reading so an oversized file is not loaded into memory.
    if (info.size() > MaxDriveCatalogFileSize) return QFileDevice::ResourceError;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::OpenError;
    // Reads one byte past the limit, so a file that grew after the size check is still caught
    // below.
    data = file.read(MaxDriveCatalogFileSize + 1);
    if (file.error() != QFileDevice::NoError) return file.error();
    if (data.size() > MaxDriveCatalogFileSize) {
        data.clear();
        return QFileDevice::ResourceError;
    }
    return 0;
}

} // namespace

QString DriveEntryName(TCheckStrDriveEntry entry)
{
    // A value outside the table gives an empty name.
    return entry < DriveEntryCount ? QLatin1String(EntryNames[entry]) : QString();
}

QString LookupComparisonName(TCheckStrLookupComparison comparison)
{
    return comparison < ComparisonCount ? QLatin1String(ComparisonNames[comparison]) : QString();
}

// These are exactly the entries for which EntryValue returns a drive's value; any other entry
// reads 0 there.
bool IsLookupEntry(TCheckStrDriveEntry entry)
{
    switch (entry) {
    case cseBypassRequired:
    case cseDrive_MotorEfficiency:
    case cseDrive_Price:
    case cseMotor_Fla:
    case cseMotor_Power:
    case cseMotor_Rpm:
    case cseMotor_Voltage:
    case cseDriveSeries:
        return true;
    default:
        return false;
    }
}

bool IsPopulateEntry(TCheckStrDriveEntry entry)
{
    return PopulateParameter(entry) > 0;
}

// Parameter numbers shared with the editor's ParameterText, SetParameterText and the state's
// Decimals. 0 means none, and callers test for > 0.
int PopulateParameter(TCheckStrDriveEntry entry)
{
    switch (entry) {
    case cseDrive_MotorEfficiency:
        return 93;
    case cseDrive_Price:
        return 12;
    case cseMotor_Fla:
        return 9;
    case cseMotor_Power:
        return 8;
    case cseMotor_Rpm:
        return 96;
    default:
        return 0;
    }
}

void Inv_Array::Clear()
{
    *this = Inv_Array();
}

bool Inv_Array::ReadDriveCatalogData(const QByteArray &data, int pass, TMessageSink &messages)
{
    // Cleared first, so even the check pass leaves the catalog empty until a load pass succeeds.
    Clear();
    // Parsed aside: the check pass stores nothing, and a failed load leaves the catalog empty.
    Inv_Array parsed;
    TCatalogParser parser(parsed, pass);
    const qsizetype size = data.size();
    qsizetype position = 0;
    qint64 lineNumber = 0;
    // CR, LF and CRLF each end one line. "\n\r" counts as two lines, and blank lines still count
    // toward lineNumber.
    while (position < size) {
        qsizetype end = position;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        ++lineNumber;
        const QByteArrayView raw(data.constData() + position, end - position);
        // At the last line end may equal size; position then passes size and the loop stops
        // without an extra empty line.
        position = end + ((end + 1 < size && data[end] == '\r' && data[end + 1] == '\n') ? 2 : 1);
        // Trimming happens on the raw bytes, before CP1252 decoding.
        const QString line = DecodeCp1252(trimmed(raw));
        // The first failing line ends the read with one message. Nothing is kept, because this is
        // parsed aside.
        if (!parser.ParseLine(line)) {
            messages.ShowMessage(parser.ErrorPrefix() + QStringLiteral(" Error: Line ") +
                                     QString::number(lineNumber) + QLatin1Char('.'),
                                 TMessageIcon::Error, TMessageButtons::Ok);
            return false;
        }
    }
    if (pass == dcpLoad) *this = std::move(parsed);
    return true;
}

bool Inv_Array::ReadDriveCatalogFile(const QString &fileName, int pass, const TProjectState &state)
{
    Clear();
    QByteArray data;
    // A non-zero code from the read is reported through the state and ends the call.
    if (state.ReportFileError(readCatalogBytes(fileName, data))) return false;
    return ReadDriveCatalogData(data, pass, state.Messages());
}

bool Inv_Array::LoadDriveCatalog(const QString &programFolder, const TProjectState &state)
{
    Clear();
    const QString fileName = FindDriveCatalogFile(programFolder);
    // No catalog file is a quiet failure: no message is shown.
    if (fileName.isEmpty()) return false;
    // One read of the file serves both passes.
    QByteArray data;
    if (state.ReportFileError(readCatalogBytes(fileName, data))) return false;
    // The check pass rejects a bad file before the load pass parses the same bytes again and keeps
    // the result.
    return ReadDriveCatalogData(data, dcpCheck, state.Messages()) &&
           ReadDriveCatalogData(data, dcpLoad, state.Messages());
}

bool Inv_Array::FindDriveForSystem(const TDriveEditorValues &editor, const TXebProjectContext &project)
{
    // -1 means no drive is selected.
    Selected_Drive = -1;
    // A criterion whose entry is not a lookup entry fails the whole search.
    for (const TCheckStrLookupOrder &criterion : LookupOrder)
        if (!IsLookupEntry(criterion.Entry)) return false;
    // The system's side is the same for every entry.
    std::vector<qint64> system;
    system.reserve(LookupOrder.size());
    for (const TCheckStrLookupOrder &criterion : LookupOrder)
        system.push_back(comparisonValue(systemValue(criterion.Entry, editor)));

    const int count = static_cast<int>(Drives.size());
    // The first drive in file order that meets every criterion wins. With an empty LookupOrder,
    // that is drive 0.
    for (int index = 0; index < count; ++index) {
        bool all = true;
        for (size_t k = 0; all && k < LookupOrder.size(); ++k) {
            // Motor power comes back in the project's power unit, so both sides are in the same
            // unit.
            const double value = EntryValue(index, LookupOrder[k].Entry, project);
            all = holds(LookupOrder[k].Comparison, system[k], comparisonValue(value));
        }
        if (all) {
            Selected_Drive = index;
            return true;
        }
    }
    return false;
}

bool Inv_Array::AutoSearchDrive(TDriveEditorValues &editor, const TProjectState &state)
{
    const bool found = FindDriveForSystem(editor, state.Project_Analysis);
    if (!found) {
        // A failed search clears the catalog number shown in the editor.
        editor.SetCatalogNumberText(QString());
        return false;
    }
    const Inverter_Rec &entry = Drives[static_cast<size_t>(Selected_Drive)];
    for (const TCheckStrDriveEntry field : PopulateOrder) {
        const int parameter = PopulateParameter(field);
        const double value = EntryValue(Selected_Drive, field, state.Project_Analysis);
        // Zero, as from an empty column, leaves that editor field as it was.
        if (parameter > 0 && value > 0)
            editor.SetParameterText(parameter,
                                    FloatToText(value, 0, state.Decimals(parameter), LocaleFormat));
    }
    editor.SetCatalogNumberText(entry.CatalogNumber);
    return true;
}

double Inv_Array::EntryValue(int index, TCheckStrDriveEntry field, const TXebProjectContext &project) const
{
    // An index outside Drives reads 0.
    if (index < 0 || index >= static_cast<int>(Drives.size())) return 0;
    const Inverter_Rec &entry = Drives[static_cast<size_t>(index)];
    switch (field) {
    case cseBypassRequired:
        return entry.BypassRequired ? 1 : 0;
    case cseDrive_MotorEfficiency:
        return entry.Drive_MotorEfficiency;
    case cseDrive_Price:
        return entry.Drive_Price;
    case cseMotor_Fla:
        return entry.Motor_Fla;
    case cseMotor_Power:
        return GetEntryMotorPower(index, project); // in the project's power unit
    case cseMotor_Rpm:
        return entry.Motor_Rpm;
    case cseMotor_Voltage:
        return entry.Motor_Voltage;
    case cseDriveSeries:
        return entry.DriveSeries;
    default:
        return 0;
    }
}

bool Inv_Array::FindDriveByCatalogNumber(const TDriveEditorValues &editor)
{
    Selected_Drive = -1;
    // The editor text is trimmed and compared without regard to case; catalog numbers were trimmed
    // when parsed. The first match wins.
    const QString number = editor.CatalogNumberText().trimmed();
    if (number.isEmpty()) return false;
    const int count = static_cast<int>(Drives.size());
    for (int index = 0; index < count; ++index)
        if (Drives[static_cast<size_t>(index)].CatalogNumber.compare(number, Qt::CaseInsensitive) == 0) {
            Selected_Drive = index;
            return true;
        }
    return false;
}

double Inv_Array::GetEntryMotorPower(int index, const TXebProjectContext &project) const
{
    // A catalog without a "pwr" unit gives 0. Because parseUnits accepts only kW or hp, a catalog
    // not in kW is in hp.
    if (index < 0 || index >= static_cast<int>(Drives.size()) || Units_Power.isEmpty()) return 0;
    const double power = Drives[static_cast<size_t>(index)].Motor_Power;
    const bool catalogInKw = IsKilowattUnit(Units_Power);
    // No conversion when the catalog and the project already use the same unit, for example both
    // kW.
    if (catalogInKw == project.Power_Kw_Selected()) return power;
    return catalogInKw ? KwToHp(power, project.CompatibilityMode())
                       : HpToKw(power, project.CompatibilityMode());
}

const Inverter_Rec *Inv_Array::SelectedEntry() const
{
    // The pointer points into Drives and is no longer valid once Drives is changed.
    if (Selected_Drive < 0 || Selected_Drive >= static_cast<qint32>(Drives.size())) return nullptr;
    return &Drives[static_cast<size_t>(Selected_Drive)];
}

QStringList Inv_Array::NoteTexts(const Inverter_Rec &entry) const
{
    QStringList texts;
    // Bit n maps to Notes[n-1]. For example, bit 2 with notes ["A","B"] gives ["B"].
    for (int n = 1; n <= Notes.size() && n <= 255; ++n)
        if (entry.SelectedNotes.test(static_cast<size_t>(n))) texts << Notes[n - 1];
    return texts;
}

Inv_Array &Drive_Catalog()
{
    // Initialised once, on the first call.
    static Inv_Array catalog;
    return catalog;
}

QString FindDriveCatalogFile(const QString &programFolder)
{
    if (programFolder.isEmpty()) return {};
    // Name order makes the choice stable when several catalogs lie in the folder.
    const QDir folder(programFolder);
    // The result is the full path, or empty when no catalog file is found.
    const QStringList names = folder.entryList({QStringLiteral("*.PLMKDRV")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : folder.filePath(names.first());
}

QString DrawingPath(const Inverter_Rec &entry, const QString &programFolder)
{
    QString name = entry.DrawingFilename.trimmed();
    if (name.isEmpty()) return {};
    // ":" covers drive letters and alternate data streams; control characters have no business here.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char(':')) return {};
    // The catalog comes from Windows: a backslash is a folder separator there.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths are refused; only names relative to the program folder are accepted.
    if (name.startsWith(QLatin1Char('/'))) return {};
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // ".." is refused; "." parts are left for canonicalisation to resolve.
    if (parts.isEmpty() || parts.contains(QStringLiteral(".."))) return {};
    const QString root = programFolderRoot(programFolder);
    if (root.isEmpty()) return {};
    const QFileInfo file(root + parts.join(QLatin1Char('/')));
    if (!file.isFile()) return {};
    // A link may still lead out of the folder.
    const QString resolved = file.canonicalFilePath();
    // The resolved path must still lie under the canonical root. For example, "dwg\A1.pdf" gives
    // "<root>dwg/A1.pdf".
    if (resolved.isEmpty() || !resolved.startsWith(root)) return {};
    return resolved;
}

// The drive catalog: the data file beside the program that lists the drives, says which of their
// fields are compared with the system in the editor and which are copied into it, and carries the
// units and note texts. Read once at start-up and read-only afterwards.
#pragma once

#include "DriveEditorValues.h"
#include "MessageSink.h"
#include "XebShared.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bitset>
#include <vector>

class TProjectState;
class TXebProjectContext;

struct Inverter_Rec {
    bool BypassRequired = false;
    QString CatalogNumber;
    float Depth1 = 0;
    float Depth2 = 0;
    QString DrawingFilename;
    float Drive_MotorEfficiency = 0;
    float Drive_Price = 0;
    float Height1 = 0;
    float Height2 = 0;
    float Motor_Fla = 0;
    float Motor_Power = 0; // in the catalog's power unit
    float Motor_Rpm = 0;
    float Motor_Voltage = 0;
    QString NemaFrame;
    TXebByteSet SelectedNotes; // 1-based note numbers
    QString Title;
    float Weight = 0;
    float Width1 = 0;
    float Width2 = 0;
    qint32 DriveSeries = 0;
};

// The entry fields, by the names the file uses (the enumerator without "cse").
enum TCheckStrDriveEntry : quint8 {
    cseUnused = 0,
    cseBypassRequired = 1,
    cseCatalogNumber = 2,
    cseDepth1 = 3,
    cseDepth2 = 4,
    cseDrawingFilename = 5,
    cseDrive_MotorEfficiency = 6,
    cseDrive_Price = 7,
    cseHeight1 = 8,
    cseHeight2 = 9,
    cseMotor_Fla = 10,
    cseMotor_Power = 11,
    cseMotor_Rpm = 12,
    cseMotor_Voltage = 13,
    cseNemaFrame = 14,
    cseNote = 15,
    cseTitle = 16,
    cseWeight = 17,
    cseWidth1 = 18,
    cseWidth2 = 19,
    cseDriveSeries = 20
};
constexpr int DriveEntryCount = 21;

// A criterion reads: system value, comparison, entry value.
enum TCheckStrLookupComparison : quint8 {
    cscEqual = 0,
    cscLessThan = 1,
    cscLessThan_Equal = 2,
    cscGreaterThan = 3,
    cscGreaterThan_Equal = 4
};

struct TCheckStrLookupOrder {
    TCheckStrLookupComparison Comparison = cscEqual;
    TCheckStrDriveEntry Entry = cseUnused;
};

QString DriveEntryName(TCheckStrDriveEntry entry);
QString LookupComparisonName(TCheckStrLookupComparison comparison);
// Fields a [lookup] criterion may name, and fields [populate] may copy into the system.
bool IsLookupEntry(TCheckStrDriveEntry entry);
bool IsPopulateEntry(TCheckStrDriveEntry entry);
// The parameter whose edit a populated field fills (8, 9, 12, 93, 96), 0 for other fields.
int PopulateParameter(TCheckStrDriveEntry entry);

// The two passes of a read: the check pass stores nothing, the load pass fills the catalog.
enum TDriveCatalogPass { dcpCheck = 0, dcpLoad = 1 };

// Limits against a damaged or hostile file; a real catalog stays far below them. A larger file is
// refused as a file error, more entries give the allocation error, more notes the notes error and
// longer [lookup] or [populate] lists the lookup error.
constexpr qint64 MaxDriveCatalogFileSize = 64 * 1024 * 1024;
constexpr int MaxDriveCatalogEntries = 100000;
constexpr int MaxDriveCatalogNotes = 10000;
constexpr int MaxDriveCatalogListFields = 64;

class Inv_Array
{
  public:
    std::vector<Inverter_Rec> Drives;
    std::vector<TCheckStrLookupOrder> LookupOrder;
    TXebStringArray Notes; // note n is Notes[n - 1]
    std::vector<TCheckStrDriveEntry> PopulateOrder;
    std::bitset<DriveEntryCount> SupportedEntries;
    QString Units_Currency;
    QString Units_Dimensions;
    QString Units_Power;
    QString Units_Weight;
    bool UseComparisonLookup = false;

    // Index of the entry found by the last lookup, -1 when none.
    qint32 Selected_Drive = -1;

    // Empties everything, Selected_Drive included.
    void Clear();

    // Parses catalog bytes (Windows-1252). Both passes clear the catalog first; on an error the one
    // message goes to `messages`, the catalog stays empty and the result is false.
    bool ReadDriveCatalogData(const QByteArray &data, int pass, TMessageSink &messages);
    // The same for a file; a file that cannot be read shows "File Error.".
    bool ReadDriveCatalogFile(const QString &fileName, int pass, const TProjectState &state);
    // The start-up load: the first catalog file of the folder, checked and then loaded. No file
    // leaves the catalog empty without a message.
    bool LoadDriveCatalog(const QString &programFolder, const TProjectState &state);

    // The first entry meeting every criterion becomes Selected_Drive.
    bool FindDriveForSystem(const TDriveEditorValues &editor, const TXebProjectContext &project);
    // FindDriveForSystem, then the found entry's populate fields (those above 0) and catalog number
    // go into the editor; the catalog number is emptied when nothing was found.
    bool AutoSearchDrive(TDriveEditorValues &editor, const TProjectState &state);
    // The editor's catalog number, trimmed and without regard to case; an empty one matches nothing.
    bool FindDriveByCatalogNumber(const TDriveEditorValues &editor);

    // Motor_Power of an entry in the project's power unit; 0 for a bad index or no power unit.
    double GetEntryMotorPower(int index, const TXebProjectContext &project) const;
    // The numeric value of a field of entry `index` as the lookups compare and copy it; 0 for text
    // fields and an index out of range.
    double EntryValue(int index, TCheckStrDriveEntry field, const TXebProjectContext &project) const;
    // The entry at Selected_Drive, or null.
    const Inverter_Rec *SelectedEntry() const;
    // The texts of the notes an entry names, in note order; numbers without a note are skipped.
    QStringList NoteTexts(const Inverter_Rec &entry) const;
};

// The program's catalog.
Inv_Array &Drive_Catalog();

// The catalog file of a folder: the first "*.PLMKDRV" file in name order (any case), or empty.
QString FindDriveCatalogFile(const QString &programFolder);

// The absolute path of an entry's drawing when the name is a relative path to an existing file
// inside the program folder; empty otherwise (absolute names, "..", drive letters, links leading out).
QString DrawingPath(const Inverter_Rec &entry, const QString &programFolder);

/*
 * Exercises the drive catalog reader and its lookups with Google Test. Catalog text is encoded to
 * Windows-1252 and read twice: a check pass that must store nothing, then a load pass that fills
 * an Inv_Array. Any failure must end in exactly one error message in the recording sink and an
 * emptied catalog. TFakeEditor and TFakeProject supply the editor fields and project settings that
 * FindDriveForSystem, AutoSearchDrive and FindDriveByCatalogNumber read and write, and number
 * texts are parsed in the format set by SetNumberFormat. The last group loads the shipped catalog
 * and checks its data and that each search picks the smallest rating that covers the motor.
 */
#include "Cp1252.h"
#include "DriveCatalog.h"
#include "ProjectState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sys/stat.h>

namespace
{

// Folder of catalog fixture files; the trailing slash lets the tests append a file name directly.
const QString CatalogData = QStringLiteral(PLENMARK_TEST_DATA "/catalog/");

// Editor values held in plain fields. Parameters is keyed by parameter index, and the tests use 8
// for motor power, 9 for full-load current, 12 for drive price, 93 for efficiency and 96 for
// speed.
class TFakeEditor : public TDriveEditorValues
{
  public:
    int BypassOption() const override { return Bypass; }
    int DriveSeriesCode() const override { return Series; }
    QString VoltageText() const override { return Voltage; }
    QString ParameterText(int index) const override
    {
        // find rather than operator[], so a const read never inserts an entry; an index never set
        // reads as an empty text.
        const auto it = Parameters.find(index);
        return it == Parameters.end() ? QString() : it->second;
    }
    // Adds or overwrites the text, so the tests can read back what the search wrote.
    void SetParameterText(int index, const QString &text) override { Parameters[index] = text; }
    QString CatalogNumberText() const override { return CatalogNumber; }
    void SetCatalogNumberText(const QString &text) override { CatalogNumber = text; }

    // Returned by BypassOption; a value of 1 selects catalog entries whose BypassRequired column
    // is "1".
    int Bypass = 0;
    // Returned by DriveSeriesCode and compared with each entry's DriveSeries.
    int Series = 0;
    QString Voltage;
    std::map<int, QString> Parameters;
    QString CatalogNumber;
};

// Project settings for the power conversion. The unit choice picks the direction and the mode
// picks the factor: 0.746 under bcmKorvane and 0.7457 under bcmTessary.
class TFakeProject : public TXebProjectContext
{
  public:
    // Defaults to a horsepower project in bcmKorvane mode.
    TFakeProject(bool kw = false, TXebCompatibilityMode mode = bcmKorvane) : Kw(kw), Mode(mode) {}
    bool Power_Kw_Selected() const override { return Kw; }
    TXebCompatibilityMode CompatibilityMode() const override { return Mode; }
    bool Kw;
    TXebCompatibilityMode Mode;
};

// True only when every field the reader fills is in its cleared state, including Selected_Drive at
// -1. Used after failed reads to show that nothing from an earlier load or a partial read remains.
bool isEmpty(const Inv_Array &c)
{
    return c.Drives.empty() && c.LookupOrder.empty() && c.Notes.isEmpty() && c.PopulateOrder.empty() &&
           c.SupportedEntries.none() && c.Units_Currency.isEmpty() && c.Units_Dimensions.isEmpty() &&
           c.Units_Power.isEmpty() && c.Units_Weight.isEmpty() && c.Selected_Drive == -1;
}

// Reads catalog text in both passes the way the start-up does; the messages are kept.
class DriveCatalog : public ::testing::Test
{
  protected:
    // Number texts use '.' as decimal point and ',' for grouping, so "1,234.5" reads as 1234.5;
    // the format is global, so each test sets it again.
    void SetUp() override { SetNumberFormat('.', ','); }

    // The && skips the load pass when the check pass fails. Messages from both passes collect in
    // sink.
    bool load(const QString &text)
    {
        // The reader takes Windows-1252 bytes, as found in catalog files, so the QString is
        // encoded first.
        const QByteArray bytes = EncodeCp1252(text);
        return catalog.ReadDriveCatalogData(bytes, dcpCheck, sink) &&
               catalog.ReadDriveCatalogData(bytes, dcpLoad, sink);
    }

    Inv_Array catalog;
    TRecordingMessageSink sink;
};

// A small catalog in horsepower: series 0 at 460 V in three sizes, series 0 at 230 V, series 1.
const QString SmallCatalog = QStringLiteral("[units]\npwr=hp\n"
                                            "[lookup]\ndst=DriveSeries,Motor_Voltage,Motor_Power\n"
                                            "[lookupcomparison]\ndst=Equal,Equal,LessThan_Equal\n"
                                            "[information]\n"
                                            "dst=DriveSeries,CatalogNumber,Motor_Voltage,Motor_Power\n"
                                            "[drives]\n"
                                            "dst=0,A-5,460,5\n"
                                            "dst=0,A-7.5,460,7.5\n"
                                            "dst=0,A-7.5-second,460,7.5\n"
                                            "dst=0,A-10,460,10\n"
                                            "dst=0,B-10,230,10\n"
                                            "dst=1,C-10,460,10\n");

// ---------------------------------------------------------------------------------------------
// Reading the file

// Every catalog with a <name>.message beside it fails with that message, in both passes.
TEST_F(DriveCatalog, SyntaxErrorsShowOneMessageWithTitleAndLine)
{
    // Each broken fixture catalog has a .message file of the same base name that holds its
    // expected text.
    const QDir folder(CatalogData);
    const QStringList cases = folder.entryList({"*.message"}, QDir::Files, QDir::Name);
    // Guards against passing with no cases at all when the fixture folder is empty.
    ASSERT_FALSE(cases.isEmpty());
    // The state passes its messages on to the fixture's sink.
    TProjectState state(sink);
    SetNumberFormat('.', ',');
    for (const QString &messageFile : cases) {
        // completeBaseName strips only the last suffix, giving the name of the matching .PLMKDRV
        // file.
        const QString name = QFileInfo(messageFile).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        QFile expectation(folder.filePath(messageFile));
        ASSERT_TRUE(expectation.open(QIODevice::ReadOnly));
        // Trimmed, so a trailing newline in the expectation file does not count.
        const QString message = QString::fromUtf8(expectation.readAll()).trimmed();
        for (const int pass : {dcpCheck, dcpLoad}) {
            sink.Messages.clear();
            // A previous good load must not survive a failed read either.
            ASSERT_TRUE(catalog.ReadDriveCatalogFile(CatalogData + "features.PLMKDRV", dcpLoad, state));
            // A nonzero selection makes isEmpty fail unless the failed read resets Selected_Drive
            // to -1.
            catalog.Selected_Drive = 0;
            EXPECT_FALSE(catalog.ReadDriveCatalogFile(CatalogData + name + ".PLMKDRV", pass, state));
            // A broken file gives exactly one message, whichever line is wrong and whichever pass
            // reads it.
            ASSERT_EQ(sink.Messages.size(), 1u);
            EXPECT_EQ(sink.Messages[0].Text, message);
            EXPECT_EQ(sink.Messages[0].Icon, TMessageIcon::Error);
            EXPECT_EQ(sink.Messages[0].Buttons, TMessageButtons::Ok);
            EXPECT_TRUE(isEmpty(catalog));
        }
    }
}

// A successful check pass leaves the catalog untouched; the load pass then fills every section of
// the fixture.
TEST_F(DriveCatalog, CheckPassStoresNothingAndLoadPassStoresEverything)
{
    TProjectState state(sink);
    SetNumberFormat('.', ',');
    ASSERT_TRUE(catalog.ReadDriveCatalogFile(CatalogData + "features.PLMKDRV", dcpCheck, state));
    EXPECT_TRUE(isEmpty(catalog));
    ASSERT_TRUE(catalog.ReadDriveCatalogFile(CatalogData + "features.PLMKDRV", dcpLoad, state));
    EXPECT_TRUE(sink.Messages.empty());

    // Units as written, any case; unknown keys and lines without "=" ignored.
    EXPECT_EQ(catalog.Units_Currency, QStringLiteral("\u20AC"));
    EXPECT_EQ(catalog.Units_Dimensions, QStringLiteral("Millimeters"));
    EXPECT_EQ(catalog.Units_Power, QStringLiteral("KW"));
    EXPECT_EQ(catalog.Units_Weight, QStringLiteral("kg"));
    EXPECT_FALSE(catalog.UseComparisonLookup);

    // Notes: ";" removed, "," kept, Windows-1252 decoded; an unknown header is just a line of the
    // current section.
    EXPECT_EQ(catalog.Notes,
              QStringList({QStringLiteral("Caf\u00E9 \u2013 first note"), "Second note, with a comma",
                           "Third note", "Fourth note", "Fifth note", "still the notes section"}));

    // The empty [lookup] line changes nothing; empty comparison names are dropped, so the second
    // comparison line starts again at criterion 1.
    ASSERT_EQ(catalog.LookupOrder.size(), 3u);
    EXPECT_EQ(catalog.LookupOrder[0].Entry, cseDriveSeries);
    EXPECT_EQ(catalog.LookupOrder[0].Comparison, cscLessThan_Equal);
    EXPECT_EQ(catalog.LookupOrder[1].Entry, cseMotor_Voltage);
    EXPECT_EQ(catalog.LookupOrder[1].Comparison, cscEqual);
    EXPECT_EQ(catalog.LookupOrder[2].Entry, cseMotor_Power);
    EXPECT_EQ(catalog.LookupOrder[2].Comparison, cscEqual);
    EXPECT_EQ(catalog.PopulateOrder,
              (std::vector<TCheckStrDriveEntry>{cseDrive_Price, cseDrive_MotorEfficiency, cseMotor_Fla}));

    // The fixture's drive lines give four entries.
    ASSERT_EQ(catalog.Drives.size(), 4u);
    const Inverter_Rec &a = catalog.Drives[0];
    EXPECT_EQ(a.DriveSeries, 3);
    EXPECT_EQ(a.CatalogNumber, "RQ2-A");
    EXPECT_EQ(a.Title, QStringLiteral("Compact \u00E9"));
    EXPECT_FLOAT_EQ(a.Motor_Voltage, 400);
    EXPECT_FLOAT_EQ(a.Motor_Power, 4);
    EXPECT_FLOAT_EQ(a.Motor_Fla, 8.8f);
    EXPECT_FLOAT_EQ(a.Drive_Price, 1200.5f);
    EXPECT_FLOAT_EQ(a.Drive_MotorEfficiency, 95.5f);
    EXPECT_TRUE(a.BypassRequired);
    EXPECT_FLOAT_EQ(a.Weight, 12.5f);
    EXPECT_EQ(a.DrawingFilename, "RQ200-A.pdf");
    EXPECT_EQ(a.NemaFrame, "NEMA 1");
    // Bit n of SelectedNotes is note n counted from 1, so bits 2 and 5 map to Notes[1] and
    // Notes[4] in NoteTexts.
    EXPECT_EQ(a.SelectedNotes.count(), 2u);
    EXPECT_TRUE(a.SelectedNotes.test(2) && a.SelectedNotes.test(5));
    EXPECT_EQ(catalog.NoteTexts(a), QStringList({"Second note, with a comma", "Fifth note"}));

    // Empty items stay columns and read 0; only "1" is a bypass model; note numbers above 255 are
    // dropped.
    const Inverter_Rec &b = catalog.Drives[1];
    EXPECT_EQ(b.CatalogNumber, "RQ2-B");
    EXPECT_TRUE(b.Title.isEmpty());
    EXPECT_FLOAT_EQ(b.Motor_Power, 5.5f);
    // Compared exactly, because an empty column must read as 0 rather than near it.
    EXPECT_EQ(b.Motor_Fla, 0);
    EXPECT_EQ(b.Drive_Price, 0);
    EXPECT_FALSE(b.BypassRequired);
    EXPECT_TRUE(b.SelectedNotes.none());

    // The series rounds; note 2.5 rounds half to even.
    const Inverter_Rec &c = catalog.Drives[2];
    EXPECT_EQ(c.DriveSeries, 3);
    EXPECT_EQ(c.CatalogNumber, "RQ8-A");
    EXPECT_EQ(c.Motor_Power, 0);
    EXPECT_FALSE(c.BypassRequired);
    // Note 2.5 rounds to 2, so with note 1 the entry has bits 1 and 2 and a count of 2.
    EXPECT_EQ(c.SelectedNotes.count(), 2u);
    EXPECT_TRUE(c.SelectedNotes.test(1) && c.SelectedNotes.test(2));

    // A later [information] line gives the following lines a new layout.
    EXPECT_EQ(catalog.Drives[3].CatalogNumber, "RQ-LAST");
    EXPECT_TRUE(catalog.Drives[3].SelectedNotes.none());

    // SupportedEntries holds one bit for each column named in any [information] line; the fixture
    // names these 13.
    std::bitset<DriveEntryCount> supported;
    for (TCheckStrDriveEntry e : {cseDriveSeries, cseCatalogNumber, cseTitle, cseMotor_Voltage,
                                  cseMotor_Power, cseMotor_Fla, cseDrive_Price, cseDrive_MotorEfficiency,
                                  cseBypassRequired, cseNote, cseWeight, cseDrawingFilename, cseNemaFrame})
        supported.set(e);
    EXPECT_EQ(catalog.SupportedEntries, supported);
}

// Each key accepts its own unit words and stores them exactly as written.
TEST_F(DriveCatalog, UnitWordsAreCheckedPerKey)
{
    const struct {
        const char *Key;
        QString Words;
        const char *Title;
    } keys[] = {
        {"cur", QStringLiteral("$|\u20AC|\u00A3"), "Units: Currency"},
        {"dim", "\"|in|inch|INCHES|mm|millimeter|Millimeters", "Units: Dimensions"},
        {"pwr", "hp|Horsepower|kw|kilowatt|kilowatts", "Units: Power"},
        {"wgt", "kg|kilogram|kilograms|lb|lbs|pound|Pounds", "Units: Weight"},
    };
    for (const auto &k : keys) {
        for (const QString &word : k.Words.split('|')) {
            SCOPED_TRACE(word.toStdString());
            ASSERT_TRUE(load(QStringLiteral("[units]\n") + k.Key + "=" + word + "\n"));
            // Selects the stored field by the first letter of the key.
            const QString stored = k.Key[0] == 'c'   ? catalog.Units_Currency
                                   : k.Key[0] == 'd' ? catalog.Units_Dimensions
                                   : k.Key[0] == 'p' ? catalog.Units_Power
                                                     : catalog.Units_Weight;
            EXPECT_EQ(stored, word);
        }
        // The words of another key are refused.
        sink.Messages.clear();
        EXPECT_FALSE(load(QStringLiteral("x\n[units]\n") + k.Key + (k.Key[0] == 'c' ? "=EUR" : "=$") + "\n"));
        EXPECT_EQ(sink.Texts(), QStringList(QLatin1String(k.Title) + " Entry Error: Line 3."));
    }
}

TEST_F(DriveCatalog, LimitsEndInOneMessage)
{
    QString notes = "[notes]\n";
    for (int i = 0; i <= MaxDriveCatalogNotes; ++i)
        notes += "dst=n\n";
    EXPECT_FALSE(load(notes));
    EXPECT_EQ(sink.Texts(),
              QStringList(QStringLiteral("Notes Entry Error: Line %1.").arg(MaxDriveCatalogNotes + 2)));

    sink.Messages.clear();
    // Three header lines put drive k on line k+3, so the drive over the limit is on line
    // MaxDriveCatalogEntries + 4.
    QString drives = "[information]\ndst=CatalogNumber\n[drives]\n";
    for (int i = 0; i <= MaxDriveCatalogEntries; ++i)
        drives += "dst=x\n";
    EXPECT_FALSE(load(drives));
    EXPECT_EQ(sink.Texts(),
              QStringList(
                  QStringLiteral("Drive Entry Allocation Error: Line %1.").arg(MaxDriveCatalogEntries + 4)));
    // The failed allocation leaves no drives from the lines read before it.
    EXPECT_TRUE(isEmpty(catalog));

    // A line of millions of columns is counted, not split.
    sink.Messages.clear();
    EXPECT_FALSE(load("[information]\ndst=CatalogNumber\n[drives]\ndst=" + QString(5000000, ',') + "\n"));
    EXPECT_EQ(sink.Texts(), QStringList("Drives Entry Error: Line 4."));

    // Both list sections report under the same "Lookup Entry Error" title when given one name more
    // than MaxDriveCatalogListFields.
    for (const char *section : {"[lookup]", "[populate]"}) {
        sink.Messages.clear();
        QStringList names;
        for (int i = 0; i <= MaxDriveCatalogListFields; ++i)
            names << "Motor_Fla";
        EXPECT_FALSE(load(QString::fromLatin1(section) + "\ndst=" + names.join(',') + "\n"));
        EXPECT_EQ(sink.Texts(), QStringList("Lookup Entry Error: Line 2."));
    }
}

TEST_F(DriveCatalog, FileErrorsShowFileError)
{
    QTemporaryDir folder;
    const QString big = folder.filePath("big.PLMKDRV");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is one byte over MaxDriveCatalogFileSize, which is enough to be refused by
        // size.
        ASSERT_TRUE(file.resize(MaxDriveCatalogFileSize + 1)); // sparse: no real disk use
    }
    const QString fifo = folder.filePath("fifo.PLMKDRV");
    // Opening a FIFO that has no writer for reading would block, so this case also shows the
    // reader turns it away without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    TProjectState state(sink);
    // A missing file, a folder, an oversized file and a FIFO each give the same single "File
    // Error." message.
    for (const QString &name : {folder.filePath("missing.PLMKDRV"), folder.path(), big, fifo}) {
        SCOPED_TRACE(name.toStdString());
        sink.Messages.clear();
        EXPECT_FALSE(catalog.ReadDriveCatalogFile(name, dcpCheck, state));
        EXPECT_EQ(sink.Texts(), QStringList("File Error."));
        EXPECT_TRUE(isEmpty(catalog));
    }
}

TEST_F(DriveCatalog, LoadTakesTheFirstCatalogFileOfTheFolder)
{
    TProjectState state(sink);
    SetNumberFormat('.', ',');
    QTemporaryDir folder;
    // An ASSERT inside this void lambda only returns from the lambda, so a failed write does not
    // stop the test at that point.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };

    // A folder without catalogs returns false without any message.
    EXPECT_FALSE(catalog.LoadDriveCatalog(folder.path(), state));
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_TRUE(isEmpty(catalog));

    // Folders and other extensions are not catalogs; the extension matches in any case.
    ASSERT_TRUE(QDir(folder.path()).mkdir("a.PLMKDRV"));
    write("b.txt", "[information]\ndst=CatalogNumber\n[drives]\ndst=TXT\n");
    write("c.plmkdrv", "[information]\ndst=CatalogNumber\n[drives]\ndst=C\n");
    ASSERT_TRUE(catalog.LoadDriveCatalog(folder.path(), state));
    ASSERT_EQ(catalog.Drives.size(), 1u);
    EXPECT_EQ(catalog.Drives[0].CatalogNumber, "C");

    // b.PLMKDRV now sorts before c.plmkdrv and is loaded in its place.
    write("b.PLMKDRV", "[information]\ndst=CatalogNumber\n[drives]\ndst=B1\ndst=B2\n");
    ASSERT_TRUE(catalog.LoadDriveCatalog(folder.path(), state));
    ASSERT_EQ(catalog.Drives.size(), 2u);
    EXPECT_EQ(catalog.Drives[0].CatalogNumber, "B1");
    EXPECT_TRUE(sink.Messages.empty());

    // A broken catalog: one message and the program goes on with an empty catalog.
    write("a0.PLMKDRV", "[information]\ndst=CatalogNumber\n[drives]\ndst=A,extra\n");
    EXPECT_FALSE(catalog.LoadDriveCatalog(folder.path(), state));
    EXPECT_EQ(sink.Texts(), QStringList("Drives Entry Error: Line 4."));
    EXPECT_TRUE(isEmpty(catalog));
}

// ---------------------------------------------------------------------------------------------
// Lookups

TEST_F(DriveCatalog, ComparisonsPutTheSystemOnTheLeft)
{
    // Values are compared on a grid of four decimals. 10.00004 becomes 100000.4 and rounds to
    // 100000, equal to the entry's 10; 10.00006 becomes 100000.6 and rounds to 100001. The editor
    // value is on the left, so "LessThan" holds for 9.9999 < 10.
    const struct {
        const char *Comparison;
        const char *System;
        bool Holds;
    } cases[] = {
        {"Equal", "10", true},
        {"Equal", "10.00004", true}, // both 100000 on the four-decimal grid
        {"Equal", "9.99996", true},
        {"Equal", "10.0001", false},
        {"Equal", "10.00006", false},
        {"LessThan", "9.9999", true},
        {"LessThan", "10.00004", false},
        {"LessThan_Equal", "10.00004", true},
        {"LessThan_Equal", "10.0001", false},
        {"GreaterThan", "10.0001", true},
        {"GreaterThan", "10", false},
        {"GreaterThan_Equal", "9.99996", true},
        {"GreaterThan_Equal", "9.9999", false},
        {"Equal", "ten", false}, // not a number: 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Comparison) + " " + c.System);
        // The single criterion is Motor_Fla, which the lookup reads from editor parameter 9.
        ASSERT_TRUE(load(QStringLiteral("[lookup]\ndst=Motor_Fla\n[lookupcomparison]\ndst=%1\n"
                                        "[information]\ndst=CatalogNumber,Motor_Fla\n[drives]\ndst=X,10\n")
                             .arg(c.Comparison)));
        TFakeEditor editor;
        editor.Parameters[9] = c.System;
        EXPECT_EQ(catalog.FindDriveForSystem(editor, TFakeProject()), c.Holds);
        // A failed search leaves the selection at -1.
        EXPECT_EQ(catalog.Selected_Drive, c.Holds ? 0 : -1);
    }
}

TEST_F(DriveCatalog, FieldTextsAreReadInTheLocaleForm)
{
    ASSERT_TRUE(
        load("[lookup]\ndst=Drive_Price,Motor_Voltage\n"
             "[information]\ndst=CatalogNumber,Drive_Price,Motor_Voltage\n[drives]\ndst=X,1234.5,460\n"));
    TFakeEditor editor;
    editor.Voltage = "460";
    // "1,234.5" parses to 1234.5 under the '.'/',' format, which matches the entry's price.
    editor.Parameters[12] = "1,234.5";
    EXPECT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
    // With the separators swapped, the same text no longer reads as 1234.5, so no entry matches.
    SetNumberFormat(',', '.');
    EXPECT_FALSE(catalog.FindDriveForSystem(editor, TFakeProject()));
    editor.Parameters[12] = "1.234,5";
    EXPECT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
}

TEST_F(DriveCatalog, TheFirstQualifyingEntryIsSelected)
{
    // Results under Equal, Equal, LessThan_Equal. 5.00004 still lands on the 5 hp entry, while
    // 5.0001 moves up to the first 7.5 hp entry (index 1, never index 2). 9.99 selects index 3,
    // and 10.01 exceeds every 460 V size of series 0.
    ASSERT_TRUE(load(SmallCatalog));
    const struct {
        int Series;
        const char *Voltage;
        const char *Power;
        int Expected;
    } cases[] = {
        {0, "460", "0", 0},   {0, "460", "5", 0},    {0, "460", "5.00004", 0}, {0, "460", "5.0001", 1},
        {0, "460", "7.5", 1}, {0, "460", "9.99", 3}, {0, "460", "10.01", -1},  {0, "230", "1", 4},
        {1, "460", "2", 5},   {2, "460", "2", -1},   {0, "480", "2", -1},      {0, "", "2", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Series) + " " + c.Voltage + " " + c.Power);
        TFakeEditor editor;
        editor.Series = c.Series;
        editor.Voltage = c.Voltage;
        editor.Parameters[8] = c.Power;
        // Preset to a valid index, so a failed search must reset it to -1.
        catalog.Selected_Drive = 3;
        EXPECT_EQ(catalog.FindDriveForSystem(editor, TFakeProject()), c.Expected >= 0);
        EXPECT_EQ(catalog.Selected_Drive, c.Expected);
    }
}

TEST_F(DriveCatalog, BypassAndSeriesComeFromTheEditor)
{
    // With no [lookupcomparison] section, these two criteria select by equality, as the expected
    // indexes show.
    ASSERT_TRUE(load("[lookup]\ndst=BypassRequired,DriveSeries\n"
                     "[information]\ndst=CatalogNumber,BypassRequired,DriveSeries\n[drives]\n"
                     "dst=plain,0,2\ndst=bypass,1,2\ndst=other,1,3\n"));
    TFakeEditor editor;
    editor.Series = 2;
    ASSERT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
    EXPECT_EQ(catalog.Selected_Drive, 0);
    editor.Bypass = 1;
    ASSERT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
    EXPECT_EQ(catalog.Selected_Drive, 1);
    editor.Series = 3;
    ASSERT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
    EXPECT_EQ(catalog.Selected_Drive, 2);
}

TEST_F(DriveCatalog, WithoutCriteriaTheFirstEntryIsSelectedAndABadCriterionFindsNothing)
{
    TFakeEditor editor;
    // An empty catalog finds nothing.
    EXPECT_FALSE(catalog.FindDriveForSystem(editor, TFakeProject()));
    // With no [lookup] criteria, the first entry qualifies.
    ASSERT_TRUE(load("[information]\ndst=CatalogNumber\n[drives]\ndst=first\ndst=second\n"));
    ASSERT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject()));
    EXPECT_EQ(catalog.Selected_Drive, 0);
    // A field the file could never name as criterion ends the search.
    catalog.LookupOrder = {{cscEqual, cseTitle}};
    EXPECT_FALSE(catalog.FindDriveForSystem(editor, TFakeProject()));
    EXPECT_EQ(catalog.Selected_Drive, -1);
}

TEST_F(DriveCatalog, EntryMotorPowerFollowsTheProjectUnit)
{
    // Catalog power of 10. From hp to a kW project it is 10 × 0.746 = 7.46 (7.457 under
    // bcmTessary); from kW to an hp project it is 10 / 0.746.
    const struct {
        const char *Unit;
        bool ProjectKw;
        TXebCompatibilityMode Mode;
        double Expected;
    } cases[] = {
        {"hp", false, bcmKorvane, 10},       {"Horsepower", true, bcmKorvane, 7.46},
        {"hp", true, bcmTessary, 7.457},     {"KW", false, bcmKorvane, 10 / 0.746},
        {"kilowatts", true, bcmKorvane, 10}, {"kw", false, bcmTessary, 10 / 0.7457},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Unit);
        ASSERT_TRUE(load(QStringLiteral("[units]\npwr=%1\n[information]\ndst=Motor_Power\n[drives]\ndst=10\n")
                             .arg(c.Unit)));
        const TFakeProject project(c.ProjectKw, c.Mode);
        EXPECT_NEAR(catalog.GetEntryMotorPower(0, project), c.Expected, 1e-9);
        // An index outside the drives gives 0, as does -1.
        EXPECT_EQ(catalog.GetEntryMotorPower(1, project), 0);
        EXPECT_EQ(catalog.GetEntryMotorPower(-1, project), 0);
    }
    ASSERT_TRUE(load("[information]\ndst=Motor_Power\n[drives]\ndst=10\n"));
    // A catalog without a power unit gives 0, because there is nothing to convert from.
    EXPECT_EQ(catalog.GetEntryMotorPower(0, TFakeProject()), 0); // no power unit

    // The lookup compares the converted power: 10 hp is 7.46 kW.
    ASSERT_TRUE(load("[units]\npwr=hp\n[lookup]\ndst=Motor_Power\n"
                     "[information]\ndst=Motor_Power\n[drives]\ndst=10\n"));
    TFakeEditor editor;
    editor.Parameters[8] = "7.46";
    // The kW project compares 7.46 with the converted 7.46. The hp project compares 7.46 with 10
    // and fails.
    EXPECT_TRUE(catalog.FindDriveForSystem(editor, TFakeProject(true)));
    EXPECT_FALSE(catalog.FindDriveForSystem(editor, TFakeProject(false)));
}

TEST_F(DriveCatalog, AutoSearchFillsThePopulateFieldsWithTheParameterDecimals)
{
    TProjectState state(sink);
    SetNumberFormat('.', ',');
    state.Project_Analysis.SetCompatibilityMode(bcmKorvane);
    ASSERT_TRUE(load(
        "[units]\npwr=hp\n[lookup]\ndst=Motor_Voltage\n"
        "[populate]\ndst=Drive_Price,Drive_MotorEfficiency,Motor_Fla,Motor_Power,Motor_Rpm\n"
        "[information]\n"
        "dst=CatalogNumber,Motor_Voltage,Drive_Price,Drive_MotorEfficiency,Motor_Fla,Motor_Power,Motor_Rpm\n"
        "[drives]\n"
        "dst=RQ-460,460,12345.6,95.46,7.56,7.5,1750.4\n"
        "dst=RQ-230,230,0,,15.2,5,\n"));
    TFakeEditor editor;
    editor.Voltage = "460";
    editor.CatalogNumber = "old";
    ASSERT_TRUE(catalog.AutoSearchDrive(editor, state));
    EXPECT_EQ(catalog.Selected_Drive, 0);
    EXPECT_EQ(editor.CatalogNumber, "RQ-460");
    // Each field is written with its parameter's decimals. The price has none, so 12345.6 becomes
    // "12,346" with grouping; efficiency and full-load current take one decimal (95.46 to "95.5",
    // 7.56 to "7.6"), and power takes two.
    EXPECT_EQ(editor.Parameters[12], "12,346"); // no decimals, locale grouping
    EXPECT_EQ(editor.Parameters[93], "95.5");
    EXPECT_EQ(editor.Parameters[9], "7.6");
    EXPECT_EQ(editor.Parameters[8], "7.50");
    EXPECT_EQ(editor.Parameters[96], "1,750");

    // Values of 0 leave the editor's text alone; the power is converted into the project unit.
    state.Project_Analysis.SetPower_Kw_Selected(true);
    editor.Voltage = "230";
    editor.Parameters = {{12, "999"}, {93, "90.0"}, {96, "1800"}};
    ASSERT_TRUE(catalog.AutoSearchDrive(editor, state));
    EXPECT_EQ(editor.CatalogNumber, "RQ-230");
    EXPECT_EQ(editor.Parameters[12], "999");
    EXPECT_EQ(editor.Parameters[93], "90.0");
    EXPECT_EQ(editor.Parameters[96], "1800");
    EXPECT_EQ(editor.Parameters[9], "15.2");
    // 5 hp in the kW project is 5 × 0.746 = 3.73.
    EXPECT_EQ(editor.Parameters[8], "3.73");

    // Nothing found: the catalog number goes, the values stay.
    editor.Voltage = "575";
    // No 575 V entry exists, so the search fails and clears the catalog number.
    EXPECT_FALSE(catalog.AutoSearchDrive(editor, state));
    EXPECT_EQ(catalog.Selected_Drive, -1);
    EXPECT_TRUE(editor.CatalogNumber.isEmpty());
    EXPECT_EQ(editor.Parameters[9], "15.2");
}

TEST_F(DriveCatalog, CatalogNumberLookupIsTrimmedAndIgnoresCase)
{
    // Index 0 has an empty number, and indexes 1 and 2 differ only in case, so the first of the
    // two wins.
    ASSERT_TRUE(load("[information]\ndst=CatalogNumber,Title\n[drives]\n"
                     "dst=,no number\ndst=RQ400-4A-000500,first\ndst=rq400-4a-000500,second\ndst=RQ-9,\n"));
    const struct {
        const char *Text;
        int Expected;
    } cases[] = {
        {"RQ400-4A-000500", 1},
        {"  rq400-4A-000500\t", 1},
        {"RQ-9", 3},
        {"RQ-", -1},
        {"RQ400-4A-0005", -1},
        {"", -1}, // an empty number names no drive
        {"   ", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TFakeEditor editor;
        editor.CatalogNumber = c.Text;
        // Preset so that a failed lookup must reset the selection to -1.
        catalog.Selected_Drive = 2;
        EXPECT_EQ(catalog.FindDriveByCatalogNumber(editor), c.Expected >= 0);
        EXPECT_EQ(catalog.Selected_Drive, c.Expected);
        // SelectedEntry points into Drives at the selected index, or is null when nothing is
        // selected.
        EXPECT_EQ(catalog.SelectedEntry(), c.Expected >= 0 ? &catalog.Drives[size_t(c.Expected)] : nullptr);
    }
}

TEST_F(DriveCatalog, DrawingPathStaysInsideTheProgramFolder)
{
    QTemporaryDir outer;
    const QString program = outer.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program + "/drawings/sub"));
    for (const QString &name :
         {program + "/top.pdf", program + "/drawings/RQ400-A.pdf", outer.filePath("outside.pdf")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // link-out points outside the program folder and link-in points to a file inside it; only the
    // second may resolve.
    ASSERT_TRUE(QFile::link(outer.filePath("outside.pdf"), program + "/link-out.pdf"));
    ASSERT_TRUE(QFile::link(program + "/top.pdf", program + "/link-in.pdf"));
    // canonicalFilePath resolves any links in the temporary path, so the expected paths match
    // those DrawingPath returns.
    const QString root = QFileInfo(program).canonicalFilePath();

    const struct {
        const char *Name;
        const char *Expected; // relative to the program folder; null: refused
    } cases[] = {
        {"top.pdf", "top.pdf"},
        {" top.pdf ", "top.pdf"},
        {"./top.pdf", "top.pdf"},
        {"drawings/RQ400-A.pdf", "drawings/RQ400-A.pdf"},
        {"drawings\\RQ400-A.pdf", "drawings/RQ400-A.pdf"},
        {"link-in.pdf", "top.pdf"},
        {"", nullptr},
        {"missing.pdf", nullptr},
        {"drawings", nullptr},
        {"drawings/sub", nullptr},
        {"../outside.pdf", nullptr},
        {"..\\outside.pdf", nullptr},
        {"drawings/../top.pdf", nullptr},
        {"link-out.pdf", nullptr},
        {"/etc/hostname", nullptr},
        {"\\etc\\hostname", nullptr},
        {"\\\\server\\share\\top.pdf", nullptr},
        {"C:\\top.pdf", nullptr},
        {"C:top.pdf", nullptr},
        {"top.pdf:stream", nullptr},
        {"top\x01.pdf", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Inverter_Rec entry;
        entry.DrawingFilename = QString::fromLatin1(c.Name);
        // Accepted names give the canonical path of a regular file under the program folder.
        // Folders, "..", absolute, drive, UNC, stream and control-character names give an empty
        // string, even when "drawings/../top.pdf" would land inside.
        EXPECT_EQ(DrawingPath(entry, program), c.Expected ? root + "/" + c.Expected : QString());
    }
    Inverter_Rec entry;
    entry.DrawingFilename = "top.pdf";
    // An empty or missing program folder resolves nothing.
    EXPECT_TRUE(DrawingPath(entry, QString()).isEmpty());
    EXPECT_TRUE(DrawingPath(entry, outer.filePath("missing-folder")).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The catalog the program ships with

class ShippedCatalog : public DriveCatalog
{
  protected:
    void SetUp() override
    {
        DriveCatalog::SetUp();
        // Created after the base SetUp, and kept for the AutoSearchDrive calls in find.
        state = std::make_unique<TProjectState>(sink);
        SetNumberFormat('.', ',');
        // Loads the first catalog file in the resources folder; any message there fails the
        // fixture.
        ASSERT_TRUE(catalog.LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), *state));
        ASSERT_TRUE(sink.Messages.empty());
    }

    // The catalog number found for a motor, empty when none.
    QString find(int series, int volts, const QString &hp)
    {
        TFakeEditor editor;
        editor.Series = series;
        editor.Voltage = QString::number(volts);
        editor.Parameters[8] = hp;
        return catalog.AutoSearchDrive(editor, *state) ? editor.CatalogNumber : QString();
    }

    std::unique_ptr<TProjectState> state;
};

TEST_F(ShippedCatalog, LoadsWithItsUnitsNotesAndRules)
{
    EXPECT_EQ(catalog.Units_Currency, "$");
    EXPECT_EQ(catalog.Units_Dimensions, "in");
    EXPECT_EQ(catalog.Units_Power, "hp");
    EXPECT_EQ(catalog.Units_Weight, "lb");
    EXPECT_GE(catalog.Notes.size(), 5);
    ASSERT_EQ(catalog.LookupOrder.size(), 3u);
    EXPECT_EQ(catalog.LookupOrder[0].Entry, cseDriveSeries);
    EXPECT_EQ(catalog.LookupOrder[1].Entry, cseMotor_Voltage);
    EXPECT_EQ(catalog.LookupOrder[2].Entry, cseMotor_Power);
    EXPECT_EQ(catalog.LookupOrder[2].Comparison, cscLessThan_Equal);
    // The drive's efficiency is a percentage; the editor's drive motor efficiency is a fraction, so
    // the shipped catalog fills in the price only.
    EXPECT_EQ(catalog.PopulateOrder, std::vector<TCheckStrDriveEntry>{cseDrive_Price});
    ASSERT_GT(catalog.Drives.size(), 300u);

    QSet<QString> numbers;
    const Inverter_Rec *previous = nullptr;
    for (const Inverter_Rec &d : catalog.Drives) {
        SCOPED_TRACE(d.CatalogNumber.toStdString());
        // Duplicates are checked in upper case, matching the lookup by catalog number, which
        // ignores case.
        EXPECT_FALSE(numbers.contains(d.CatalogNumber.toUpper()));
        numbers.insert(d.CatalogNumber.toUpper());
        EXPECT_TRUE(d.DriveSeries >= 0 && d.DriveSeries <= 3);
        EXPECT_GT(d.Motor_Fla, 0);
        EXPECT_GT(d.Drive_MotorEfficiency, 80);
        // A positive product shows that none of the three dimensions or the weight is zero.
        EXPECT_GT(d.Height1 * d.Width1 * d.Depth1 * d.Weight, 0);
        EXPECT_FALSE(d.Title.isEmpty() || d.NemaFrame.isEmpty() || d.DrawingFilename.isEmpty());
        EXPECT_TRUE(d.SelectedNotes.test(1));
        // Each note bit refers to a note present in Notes.
        for (size_t n = 1; n < 256; ++n)
            EXPECT_TRUE(!d.SelectedNotes.test(n) || n <= size_t(catalog.Notes.size())) << n;
        // Within a series and voltage: larger drives, higher price and current.
        if (previous && previous->DriveSeries == d.DriveSeries &&
            previous->Motor_Voltage == d.Motor_Voltage) {
            EXPECT_GT(d.Motor_Power, previous->Motor_Power);
            EXPECT_GT(d.Drive_Price, previous->Drive_Price);
            EXPECT_GT(d.Motor_Fla, previous->Motor_Fla);
        }
        previous = &d;
    }
}

// 100.00004 hp lies on the same four-decimal grid point as 100 and selects the 100 hp drive, while
// 100.0001 moves up to the next size.
TEST_F(ShippedCatalog, PicksTheSmallestDriveThatCoversTheMotor)
{
    // Series codes: 0 RQ400, 1 RQ600, 2 RQ800, 3 RQ200.
    const struct {
        int Series;
        int Volts;
        const char *Hp;
        const char *Expected;
    } cases[] = {
        {0, 208, "0.5", "RQ400-2A-000100"},
        {0, 208, "1", "RQ400-2A-000100"},
        {0, 230, "4", "RQ400-2B-000500"},
        {0, 460, "7", "RQ400-4A-000750"},
        {0, 480, "7.5", "RQ400-4B-000750"},
        {0, 575, "300", "RQ400-5A-030000"},
        {0, 460, "501", ""},
        {0, 240, "61", ""},
        {1, 240, "40", "RQ600-2C-004000"},
        {1, 480, "100.00004", "RQ600-4B-010000"},
        {1, 460, "100.0001", "RQ600-4A-012500"},
        {2, 460, "1000", "RQ800-4A-100000"},
        {2, 575, "650", "RQ800-5A-070000"},
        {2, 208, "2", "RQ800-2A-000300"},
        {2, 208, "150", ""},
        {3, 240, "0.6", "RQ200-2C-000075"},
        {3, 575, "30", "RQ200-5A-003000"},
        {3, 460, "31", ""},
        {0, 400, "10", ""},
        {4, 460, "10", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Series) + " " + std::to_string(c.Volts) + " V " + c.Hp);
        EXPECT_EQ(find(c.Series, c.Volts, c.Hp), QString::fromLatin1(c.Expected));
    }
}

TEST_F(ShippedCatalog, EverySelectionCoversTheMotorWithTheSmallestRating)
{
    for (int series = 0; series <= 3; ++series)
        for (int volts : {208, 230, 240, 460, 480, 575}) {
            std::vector<float> ratings;
            for (const Inverter_Rec &d : catalog.Drives)
                if (d.DriveSeries == series && d.Motor_Voltage == volts) ratings.push_back(d.Motor_Power);
            ASSERT_FALSE(ratings.empty()) << series << " " << volts;
            // Power grows by 7% per step from 0.25 hp up to 1000 hp, about 123 steps for each
            // series and voltage.
            for (double hp = 0.25; hp <= 1000; hp *= 1.07) {
                SCOPED_TRACE(std::to_string(series) + " " + std::to_string(volts) + " V " +
                             std::to_string(hp));
                TFakeEditor editor;
                editor.Series = series;
                editor.Voltage = QString::number(volts);
                // Written with four decimals, the precision of the lookup grid.
                editor.Parameters[8] = QString::number(hp, 'f', 4);
                const bool found = catalog.AutoSearchDrive(editor, *state);
                // Read back from the field; the shipped populate list fills only the price, so
                // this is the text the search compared.
                const double motor = editor.Parameters[8].toDouble();
                // The smallest rating at or above the motor, or -1 when no rating covers it.
                float smallest = -1;
                for (float r : ratings)
                    if (r >= motor && (smallest < 0 || r < smallest)) smallest = r;
                ASSERT_EQ(found, smallest > 0);
                if (!found) continue;
                const Inverter_Rec &d = catalog.Drives[size_t(catalog.Selected_Drive)];
                EXPECT_EQ(d.DriveSeries, series);
                EXPECT_EQ(d.Motor_Voltage, volts);
                EXPECT_EQ(d.Motor_Power, smallest);
                // The price is filled with no decimals in the locale form.
                EXPECT_EQ(editor.Parameters[12], FloatToText(d.Drive_Price, 0, 0, LocaleFormat));
                // The efficiency field is left empty, because the shipped catalog does not
                // populate it.
                EXPECT_TRUE(editor.Parameters[93].isEmpty());
            }
        }
}

} // namespace

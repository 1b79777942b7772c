// The recent projects and folders of the backstage view and their INI file.
#include "PlenmarkVersion.h"
#include "TRecentDocumentsController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Collects each item's Hint in list order, so one assertion checks both the full paths (or
// folders) and their order.
QStringList hints(const TRecentList &list)
{
    QStringList result;
    for (const TRecentItem &item : list.Items())
        result << item.Hint;
    return result;
}

// Same walk as hints, but over the Pinned flags; paired with hints, the two lists line up index by
// index.
QList<bool> pins(const TRecentList &list)
{
    QList<bool> result;
    for (const TRecentItem &item : list.Items())
        result << item.Pinned;
    return result;
}

// Each test gets its own temporary folder for the INI file and a fresh controller, so no list or
// file carries over between tests.
class RecentDocumentsTest : public ::testing::Test
{
  protected:
    // Stops the test before any file work when the temporary folder could not be made, since every
    // path below is built inside it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Takes the name from the controller's own rule, so tests read and write exactly the file it
    // uses; the last test pins the rule down as folder plus PLMKDRV_Recent.ini.
    QString iniFile() const { return TRecentDocumentsController::IniFileName(dir.path()); }
    // Truncates and writes raw bytes, so a test can plant hand-made or damaged content; the ASSERT
    // only leaves this helper on failure, not the calling test.
    void writeIni(const QByteArray &content) const
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Gives an empty string when the file cannot be opened, so a test can compare contents without
    // a separate existence check.
    QString readIni() const
    {
        QFile file(iniFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    TRecentDocumentsController recent;
};

// The third Add repeats the first path. It is expected to move that entry back to the top rather
// than list it twice. The folders list follows the same newest-first order.
TEST_F(RecentDocumentsTest, TheSameProjectTwiceKeepsOneEntryOnTop)
{
    recent.Add(QStringLiteral("/plants/north/Fans.PLMKPJProj"));
    recent.Add(QStringLiteral("/plants/south/Pumps.PLMKPJProj"));
    recent.Add(QStringLiteral("/plants/north/Fans.PLMKPJProj"));
    EXPECT_EQ(hints(recent.RecentDocuments()),
              QStringList({"/plants/north/Fans.PLMKPJProj", "/plants/south/Pumps.PLMKPJProj"}));
    EXPECT_EQ(hints(recent.RecentPaths()), QStringList({"/plants/north", "/plants/south"}));
}

TEST_F(RecentDocumentsTest, TwentyFiveProjectsLeaveTheNineteenNewestPinnedOrNot)
{
    for (int i = 0; i < 25; ++i) {
        recent.Add(QStringLiteral("/plants/p%1/Project%1.PLMKPJProj").arg(i));
        if (i == 5) recent.SetPinned(TRecentListKind::Documents, 0, true); // pinned, yet the oldest
    }
    const QStringList listed = hints(recent.RecentDocuments());
    ASSERT_EQ(listed.size(), 19);
    EXPECT_EQ(listed.first(), QStringLiteral("/plants/p24/Project24.PLMKPJProj"));
    EXPECT_EQ(listed.last(), QStringLiteral("/plants/p6/Project6.PLMKPJProj"));
    // Each project sits in its own folder, so the folders list reaches the same 19-entry limit.
    EXPECT_EQ(recent.RecentPaths().Count(), 19);
}

// After the second Add, B is index 0 and Fans index 1, so the pin goes to Fans. The lower-case
// path is expected to match Fans ignoring case: Fans moves to the top with its first spelling and
// its pin, and its folder keeps "/Plants/North".
TEST_F(RecentDocumentsTest, APathDifferingOnlyInCaseReusesTheListedEntry)
{
    recent.Add(QStringLiteral("/Plants/North/Fans.PLMKPJProj"));
    recent.Add(QStringLiteral("/plants/other/B.PLMKPJProj"));
    recent.SetPinned(TRecentListKind::Documents, 1, true);
    recent.Add(QStringLiteral("/plants/north/fans.plmkpjproj"));
    EXPECT_EQ(hints(recent.RecentDocuments()),
              QStringList({"/Plants/North/Fans.PLMKPJProj", "/plants/other/B.PLMKPJProj"}));
    EXPECT_EQ(pins(recent.RecentDocuments()), QList<bool>({true, false}));
    EXPECT_EQ(hints(recent.RecentPaths()), QStringList({"/Plants/North", "/plants/other"}));
}

// Each case adds one file to a fresh controller. The Caption is the file name. The Description
// joins the path parts with " » " and leaves the root out. The folder Caption is the last folder
// part, or "/" for a file at the root. A backslash path is split the same way.
TEST_F(RecentDocumentsTest, ItemsShowNameFullPathAndAReadableDescription)
{
    struct Case {
        QString file;
        QString caption, description, folder, folderCaption;
    };
    const Case cases[] = {
        {"/home/jane/Plant A.PLMKPJProj", "Plant A.PLMKPJProj", "home » jane » Plant A.PLMKPJProj",
         "/home/jane", "jane"},
        {"C:\\Projects\\Mill.PLMKPJProj", "Mill.PLMKPJProj", "C: » Projects » Mill.PLMKPJProj",
         "C:\\Projects", "Projects"},
        {"/Top.PLMKPJProj", "Top.PLMKPJProj", "Top.PLMKPJProj", "/", "/"},
    };
    for (const Case &c : cases) {
        // Labels any failure inside the loop with the case's file, so a mismatch can be traced to
        // its row.
        SCOPED_TRACE(c.file.toStdString());
        // A new controller per case keeps entries from earlier cases out of the single-entry
        // counts checked below.
        TRecentDocumentsController controller;
        controller.Add(c.file);
        ASSERT_EQ(controller.RecentDocuments().Count(), 1);
        const TRecentItem &document = controller.RecentDocuments().Items()[0];
        EXPECT_EQ(document.Caption, c.caption);
        EXPECT_EQ(document.Hint, c.file);
        EXPECT_EQ(document.Description, c.description);
        // Image index 0 marks a document and 1 (checked below) a folder, both for the same list
        // control.
        EXPECT_EQ(document.ImageIndex, 0);
        ASSERT_EQ(controller.RecentPaths().Count(), 1);
        const TRecentItem &folder = controller.RecentPaths().Items()[0];
        EXPECT_EQ(folder.Hint, c.folder);
        EXPECT_EQ(folder.Caption, c.folderCaption);
        EXPECT_EQ(folder.ImageIndex, 1);
    }
}

// CurrentFolder is expected to hold only the folder of the latest SetCurrentFileName, replacing
// the previous one. A name with no folder part, such as "Unsaved", leaves it empty.
TEST_F(RecentDocumentsTest, TheCurrentFolderShowsTheFilesFolderOnly)
{
    recent.SetCurrentFileName(QStringLiteral("/plants/north/Fans.PLMKPJProj"));
    EXPECT_EQ(hints(recent.CurrentFolder()), QStringList({"/plants/north"}));
    recent.SetCurrentFileName(QStringLiteral("/plants/south/Pumps.PLMKPJProj"));
    EXPECT_EQ(hints(recent.CurrentFolder()), QStringList({"/plants/south"}));
    recent.SetCurrentFileName(QStringLiteral("Unsaved"));
    EXPECT_TRUE(recent.CurrentFolder().Items().empty());
}

// Newest first, documents are Third(0), Second(1), First(2), so the pin goes to Second. Folders
// are /p/c(0), /p/b(1), /p/a(2), so the pin goes to /p/a. The file is expected to hold one section
// per list, with Count, then N=path and NPinned=0 or 1 for each index.
TEST_F(RecentDocumentsTest, SavedListsLoadInTheSameOrderWithTheSamePins)
{
    recent.Add(QStringLiteral("/p/a/First.PLMKPJProj"));
    recent.Add(QStringLiteral("/p/b/Second.PLMKPJProj"));
    recent.Add(QStringLiteral("/p/c/Third.PLMKPJProj"));
    recent.SetPinned(TRecentListKind::Documents, 1, true);
    recent.SetPinned(TRecentListKind::Paths, 2, true);
    ASSERT_TRUE(recent.SaveToIniFile(iniFile()));

    const QString text = readIni();
    // Each expected line must match a whole line after splitting at '\n', so a key found inside
    // another line does not count; a failure prints the line and the whole text.
    for (const char *line :
         {"[RecentDocuments]", "Count=3", "0=/p/c/Third.PLMKPJProj", "0Pinned=0", "1=/p/b/Second.PLMKPJProj",
          "1Pinned=1", "2Pinned=0", "[RecentPaths]", "2=/p/a", "2Pinned=1"})
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QString::fromLatin1(line))) << line << "\n"
                                                                                       << text.toStdString();

    TRecentDocumentsController loaded;
    int refreshed = 0;
    // Counts OnChanged calls: one load is expected to signal once, not once per entry read.
    loaded.OnChanged = [&refreshed] { ++refreshed; };
    loaded.LoadFromIniFile(iniFile());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(hints(loaded.RecentDocuments()), hints(recent.RecentDocuments()));
    EXPECT_EQ(pins(loaded.RecentDocuments()), QList<bool>({false, true, false}));
    EXPECT_EQ(hints(loaded.RecentPaths()), QStringList({"/p/c", "/p/b", "/p/a"}));
    EXPECT_EQ(pins(loaded.RecentPaths()), QList<bool>({false, false, true}));
    // The file holds only paths and pins, so the Caption must be rebuilt from the path on load.
    EXPECT_EQ(loaded.RecentDocuments().Items()[0].Caption, QStringLiteral("Third.PLMKPJProj"));
}

// The old file has a foreign [Other] section and an old recent list. Saving is expected to keep
// the foreign section and replace the old list, not append a second [RecentDocuments] header.
TEST_F(RecentDocumentsTest, SavingKeepsOtherSectionsOfTheFile)
{
    writeIni("[Other]\nKey=Value\n\n[RecentDocuments]\nCount=1\n0=/old/Old.PLMKPJProj\n0Pinned=0\n");
    recent.Add(QStringLiteral("/new/New.PLMKPJProj"));
    ASSERT_TRUE(recent.SaveToIniFile(iniFile()));
    const QStringList lines = readIni().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Other]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Key=Value")));
    EXPECT_FALSE(lines.contains(QStringLiteral("0=/old/Old.PLMKPJProj")));
    EXPECT_EQ(lines.count(QStringLiteral("[RecentDocuments]")), 1);
}

// A missing or broken file is expected to give whatever entries it holds, and nothing for what it
// lacks, without failing the load.
TEST_F(RecentDocumentsTest, AMissingOrDamagedFileGivesWhatItCan)
{
    struct Case {
        const char *what;
        QByteArray content; // empty: no file
        QStringList documents;
        QList<bool> pinned;
    };
    // Reading the cases: entries come only from a [RecentDocuments] section; a non-numeric or
    // negative Count gives nothing; a huge Count still yields the one entry present; missing
    // indexes are skipped and missing pins read false; the section name and keys match ignoring
    // case and spaces, and CRLF line ends are accepted; "yes" reads as unpinned and "2" as pinned;
    // two paths equal but for case collapse into one, spelled "/A/a.plmkpjproj".
    const Case cases[] = {
        {"no file", QByteArray(), {}, {}},
        {"binary garbage", QByteArray("\x00\xff\xfe[\x01\x02]=\n\x7f", 10), {}, {}},
        {"no sections", "Count=2\n0=/a/A.PLMKPJProj\n", {}, {}},
        {"count not a number", "[RecentDocuments]\nCount=x\n0=/a/A.PLMKPJProj\n", {}, {}},
        {"negative count", "[RecentDocuments]\nCount=-3\n0=/a/A.PLMKPJProj\n", {}, {}},
        {"count beyond the entries",
         "[RecentDocuments]\nCount=2000000000\n0=/a/A.PLMKPJProj\n0Pinned=1\n",
         {"/a/A.PLMKPJProj"},
         {true}},
        {"missing entry and pin",
         "[RecentDocuments]\nCount=3\n0=/a/A.PLMKPJProj\n2=/c/C.PLMKPJProj\n",
         {"/a/A.PLMKPJProj", "/c/C.PLMKPJProj"},
         {false, false}},
        {"odd pin text, windows lines, blanks",
         "[recentdocuments]\r\n Count = 2 \r\n0 = /a/A.PLMKPJProj\r\n"
         "0Pinned=yes\r\n1=/b/B.PLMKPJProj\r\n1Pinned=2\r\n",
         {"/a/A.PLMKPJProj", "/b/B.PLMKPJProj"},
         {false, true}},
        {"the same path twice",
         "[RecentDocuments]\nCount=2\n0=/a/A.PLMKPJProj\n1=/A/a.plmkpjproj\n",
         {"/A/a.plmkpjproj"},
         {false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's file, since the "no file" case depends on there being none.
        QFile::remove(iniFile());
        // Empty content means no file at all; writing it would create an empty file instead.
        if (!c.content.isEmpty()) writeIni(c.content);
        TRecentDocumentsController controller;
        controller.Add(QStringLiteral("/before/Before.PLMKPJProj")); // loading replaces the lists
        controller.LoadFromIniFile(iniFile());
        EXPECT_EQ(hints(controller.RecentDocuments()), c.documents);
        EXPECT_EQ(pins(controller.RecentDocuments()), c.pinned);
        // None of the files has a [RecentPaths] section, and the folder added before the load must
        // be gone, so the folders list must come out empty.
        EXPECT_TRUE(controller.RecentPaths().Items().empty());
    }
}

// The target's parent is a plain file, so saving cannot succeed. The save is expected to return
// false and leave that file's content "x" untouched.
TEST_F(RecentDocumentsTest, AFileThatCannotBeWrittenIsNotAnError)
{
    writeIni("x");
    recent.Add(QStringLiteral("/p/a/First.PLMKPJProj"));
    EXPECT_FALSE(recent.SaveToIniFile(iniFile() + QStringLiteral("/below-a-file.ini")));
    EXPECT_EQ(readIni(), QStringLiteral("x"));
}

TEST_F(RecentDocumentsTest, TheAboutAreaNamesProgramVersionAndLinks)
{
    // SetLinks is static and returns the about area's data. The version is compared with the
    // PlenmarkVersion macro, so the test follows the build's version.
    const TBackstageLinks about = TRecentDocumentsController::SetLinks();
    EXPECT_EQ(about.ProgramName, QStringLiteral("Korvane Plenmark - Industrial"));
    EXPECT_EQ(about.Version, QLatin1String(PlenmarkVersion));
    ASSERT_EQ(about.Links.size(), 3u);
    EXPECT_EQ(about.Links[0].Caption, QStringLiteral("Visit us on the web"));
    EXPECT_EQ(about.Links[1].Caption, QStringLiteral("Korvane Industrial Products"));
    EXPECT_EQ(about.Links[2].Caption, QStringLiteral("Korvane Software Tools"));
    EXPECT_EQ(TRecentDocumentsController::IniFileName(QStringLiteral("/tmp/u")),
              QStringLiteral("/tmp/u/PLMKDRV_Recent.ini"));
}

// The file kept in the user's data folder, and the one an earlier run left in the temporary folder.
class StoredRecentDocumentsTest : public RecentDocumentsTest
{
  protected:
    // The stored file lies outside the temporary folder, so it is removed before each test; a
    // leftover from another test or run would otherwise be loaded.
    void SetUp() override
    {
        RecentDocumentsTest::SetUp();
        QFile::remove(TRecentDocumentsController::StoredFileName());
    }
    // Removed again afterwards, so no test leaves the file behind in the home folder used by the
    // run.
    void TearDown() override { QFile::remove(TRecentDocumentsController::StoredFileName()); }

    // Uses a fresh controller and the given folder as the place of the older file, returning only
    // the loaded document paths.
    static QStringList loadedDocuments(const QString &tempFolder)
    {
        TRecentDocumentsController controller;
        controller.LoadStored(tempFolder);
        return hints(controller.RecentDocuments());
    }
};

// Checks the stored file's name and place only, not its content.
TEST_F(StoredRecentDocumentsTest, TheFileLivesInTheUsersDataFolderWithItsName)
{
    const QFileInfo stored(TRecentDocumentsController::StoredFileName());
    EXPECT_EQ(stored.fileName(), QStringLiteral("PLMKDRV_Recent.ini"));
    // Under the (test's private) home, away from the temporary folder that a restart may empty.
    EXPECT_TRUE(stored.absoluteFilePath().startsWith(QDir::homePath() + QLatin1Char('/')));
    EXPECT_FALSE(stored.absoluteFilePath().startsWith(QDir::tempPath() + QLatin1Char('/')));
}

// The old file is read while no stored file exists. After the first SaveStored, a restart reads
// the stored file and ignores the old one. The restarted list is expected to be New then Old with
// Old's pin, and its folders list only /new, because the old file had no folder section.
TEST_F(StoredRecentDocumentsTest, TheOldFileIsReadOnceThenTheNewPlaceIsUsed)
{
    writeIni("[RecentDocuments]\nCount=1\n0=/old/Old.PLMKPJProj\n0Pinned=1\n");
    recent.LoadStored(dir.path());
    EXPECT_EQ(hints(recent.RecentDocuments()), QStringList({"/old/Old.PLMKPJProj"}));
    EXPECT_EQ(pins(recent.RecentDocuments()), QList<bool>({true}));

    // The folder is made on the first save.
    QDir(QFileInfo(TRecentDocumentsController::StoredFileName()).absolutePath()).removeRecursively();
    // Added after the load, so the saved file holds both the old entry and the new one.
    recent.Add(QStringLiteral("/new/New.PLMKPJProj"));
    ASSERT_TRUE(recent.SaveStored());
    ASSERT_TRUE(QFileInfo::exists(TRecentDocumentsController::StoredFileName()));

    // From now on the temporary folder's file is left alone, whatever it says.
    writeIni("[RecentDocuments]\nCount=1\n0=/other/Other.PLMKPJProj\n");
    // A separate controller mimics a new run: the lists come only from disk.
    TRecentDocumentsController restarted;
    restarted.LoadStored(dir.path());
    EXPECT_EQ(hints(restarted.RecentDocuments()),
              QStringList({"/new/New.PLMKPJProj", "/old/Old.PLMKPJProj"}));
    EXPECT_EQ(pins(restarted.RecentDocuments()), QList<bool>({false, true}));
    EXPECT_EQ(hints(restarted.RecentPaths()), QStringList({"/new"}));
}

// The stored file takes priority; the old file is read only when the stored one is missing; with
// neither, the list is empty.
TEST_F(StoredRecentDocumentsTest, WhichFileIsRead)
{
    struct Case {
        const char *what;
        bool oldFile, newFile;
        QStringList documents;
    };
    const Case cases[] = {
        {"neither", false, false, {}},
        {"only the old one", true, false, {"/old/Old.PLMKPJProj"}},
        {"only the new one", false, true, {"/new/New.PLMKPJProj"}},
        {"both: the new one", true, true, {"/new/New.PLMKPJProj"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are cleared per case, because the stored file outlives the loop's iterations.
        QFile::remove(iniFile());
        QFile::remove(TRecentDocumentsController::StoredFileName());
        if (c.oldFile) writeIni("[RecentDocuments]\nCount=1\n0=/old/Old.PLMKPJProj\n");
        // The new file is made through SaveStored, so it has exactly the format and place the
        // loader expects.
        if (c.newFile) {
            TRecentDocumentsController saved;
            saved.Add(QStringLiteral("/new/New.PLMKPJProj"));
            ASSERT_TRUE(saved.SaveStored());
        }
        EXPECT_EQ(loadedDocuments(dir.path()), c.documents);
    }
}

// Newest first, documents are Second(0), First(1) and folders /p/b(0), /p/a(1). So First and /p/b
// are the pinned entries expected back after SaveStored and LoadStored.
TEST_F(StoredRecentDocumentsTest, APinSurvivesARestart)
{
    recent.Add(QStringLiteral("/p/a/First.PLMKPJProj"));
    recent.Add(QStringLiteral("/p/b/Second.PLMKPJProj"));
    ASSERT_TRUE(recent.SetPinned(TRecentListKind::Documents, 1, true));
    ASSERT_TRUE(recent.SetPinned(TRecentListKind::Paths, 0, true));
    ASSERT_TRUE(recent.SaveStored());
    TRecentDocumentsController restarted;
    restarted.LoadStored(dir.path());
    EXPECT_EQ(pins(restarted.RecentDocuments()), QList<bool>({false, true}));
    EXPECT_EQ(pins(restarted.RecentPaths()), QList<bool>({true, false}));
}

} // namespace

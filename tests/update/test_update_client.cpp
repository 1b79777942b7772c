// The update client against an HTTP server on the loopback address: the check of the signed
// information file, the download with its checksums, the staged install that replaces all files or
// none, and the signing script whose output the client must accept.
#include "TLoopbackHttpServer.h"
#include "TTestRelease.h"
#include "TUpdateClient.h"
#include "TUpdateInstaller.h"
#include "UpdateFileNames.h"
#include "UpdateInformation.h"
#include "UpdateSignature.h"
#include "UpdateStatus.h"
#include "UpdateTestHelpers.h"
#include "UpdateVersion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

const QString CurrentVersion = QStringLiteral("2.0.0.3");
const QString NewVersion = QStringLiteral("2.0.0.4");

// ---------------------------------------------------------------------------------------------
// Versions, names and the information file

struct VersionCase {
    // Each case is checked in both orders, so Expected is the result of comparing A with B, and
    // its negation must come back for B with A.
    const char *A;
    const char *B;
    int Expected;
};

class VersionComparison : public ::testing::TestWithParam<VersionCase>
{
};

// Running the comparison both ways means a case with Expected 0 proves the two versions are
// neither newer nor older than each other, which is how an unreadable version is kept from ever
// being offered.
TEST_P(VersionComparison, OrdersNumberByNumber)
{
    EXPECT_EQ(CompareUpdateVersions(QLatin1String(GetParam().A), QLatin1String(GetParam().B)),
              GetParam().Expected);
    EXPECT_EQ(CompareUpdateVersions(QLatin1String(GetParam().B), QLatin1String(GetParam().A)),
              -GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionComparison,
                         ::testing::Values(VersionCase{"2.0.0.4", "2.0.0.3", 1},
                                           VersionCase{"2.0.0.3", "2.0.0.3", 0},
                                           VersionCase{"2.0.0.10", "2.0.0.9", 1},
                                           VersionCase{"2.1", "2.0.9.9", 1}, VersionCase{"2.0", "2.0.0.0", 0},
                                           VersionCase{"3", "2.99.99.99", 1},
                                           // Unreadable versions are never newer.
                                           VersionCase{"2.0.0.x", "2.0.0.3", 0}, VersionCase{"", "1", 0},
                                           VersionCase{"2..1", "1", 0}, VersionCase{"1.2.3.4.5", "1", 0},
                                           VersionCase{"-3", "1", 0}, VersionCase{"+3", "1", 0}));

struct NameCase {
    // The same text is checked twice, once by the plain name check and once by resolving it into a
    // folder.
    const char *Name;
    // True when both the name check accepts the name and the folder resolution yields a non-empty
    // path; the test expects the two to agree.
    bool Safe;
};

class UpdateFileName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(UpdateFileName, StaysInsideTheProgramFolder)
{
    // The folder is a new, empty temporary folder, so no link or existing file can change the
    // outcome; only the text of the name decides.
    const QString name = QString::fromUtf8(GetParam().Name);
    EXPECT_EQ(IsSafeUpdateFileName(name), GetParam().Safe);
    QTemporaryDir folder;
    EXPECT_EQ(!UpdateTargetInFolder(folder.path(), name).isEmpty(), GetParam().Safe);
}

// Spaces and subfolders are allowed. Parent references anywhere, absolute paths, doubled or
// trailing slashes, a leading "./", backslashes, a drive letter, a line break and the empty name
// are all refused.
INSTANTIATE_TEST_SUITE_P(
    Names, UpdateFileName,
    ::testing::Values(NameCase{"plenmark", true}, NameCase{"help/topic one.htm", true},
                      NameCase{"drawings/RQ400 frame A.svg", true}, NameCase{"../outside", false},
                      NameCase{"help/../../outside", false}, NameCase{"/etc/passwd", false},
                      NameCase{"help//topic", false}, NameCase{"./plenmark", false}, NameCase{"help/", false},
                      NameCase{"..", false}, NameCase{"help\\..\\x", false}, NameCase{"C:/x", false},
                      NameCase{"line\nbreak", false}, NameCase{"", false}));

TEST(UpdateFileName, ALinkInsideTheFolderIsNotFollowed)
{
    QTemporaryDir program;
    QTemporaryDir outside;
    // Inside the program folder, "help" becomes a symbolic link to another folder and "plenmark" a
    // link to a file in it that does not exist.
    ASSERT_TRUE(QFile::link(outside.path(), program.filePath(QStringLiteral("help"))));
    ASSERT_TRUE(
        QFile::link(outside.filePath(QStringLiteral("x")), program.filePath(QStringLiteral("plenmark"))));
    // A name that passes through a linked folder, or ends at a link even when the link is
    // dangling, resolves to an empty path, so the install cannot write through it.
    EXPECT_TRUE(UpdateTargetInFolder(program.path(), QStringLiteral("help/topic.htm")).isEmpty());
    EXPECT_TRUE(UpdateTargetInFolder(program.path(), QStringLiteral("plenmark")).isEmpty());
    // A folder that does not exist yet, such as drawings, is no obstacle: the name resolves to its
    // absolute path inside the program folder.
    EXPECT_EQ(UpdateTargetInFolder(program.path(), QStringLiteral("drawings/a.svg")),
              QDir(program.path()).absoluteFilePath(QStringLiteral("drawings/a.svg")));
}

// Each file line holds a hex SHA-256, a size in bytes, "x" or "-" for the executable mode, and the
// name as the rest of the line, so "a b.htm" keeps its space. The "\r\n" in the notes checks that
// line endings are normalised.
const char *const ValidInformation =
    "[Update]\nFormat=1\nVersion=2.0.0.4\n[Files]\n"
    "98ea6e4f216f2fb4b69fff9b3a44842c38686ca685f3f55dc48c5d3fb1107be4 3 x plenmark\n"
    "2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881 1 - help/a b.htm\n"
    "[WhatsNew]\nFaster.\r\nSmaller.\n";

TEST(UpdateInformationFile, ReadsVersionFilesAndWhatsNew)
{
    TUpdateInformation information;
    QString error;
    // The error text is printed on failure so a broken format shows why it was refused.
    ASSERT_TRUE(ParseUpdateInformation(ValidInformation, information, error)) << error.toStdString();
    EXPECT_EQ(information.Version, NewVersion);
    EXPECT_EQ(information.FileNames(),
              (QStringList{QStringLiteral("plenmark"), QStringLiteral("help/a b.htm")}));
    // The "x" mode of the first line becomes Executable true; the "-" of the second becomes false.
    EXPECT_TRUE(information.Files[0].Executable);
    EXPECT_FALSE(information.Files[1].Executable);
    EXPECT_EQ(information.Files[0].Size, 3);
    // The hash is held as raw bytes; its hex form must match the text it was read from.
    EXPECT_EQ(information.Files[0].Sha256.toHex(),
              QByteArray("98ea6e4f216f2fb4b69fff9b3a44842c38686ca685f3f55dc48c5d3fb1107be4"));
    // The "\r\n" after "Faster." comes back as a plain "\n".
    EXPECT_EQ(information.WhatsNew, QStringLiteral("Faster.\nSmaller.\n"));
    // Written and read again, nothing changes.
    TUpdateInformation again;
    // Formatting the parsed result and parsing it again must give text identical to the first
    // formatting, so FormatUpdateInformation and ParseUpdateInformation stay each other's inverse.
    ASSERT_TRUE(ParseUpdateInformation(FormatUpdateInformation(information), again, error));
    EXPECT_EQ(FormatUpdateInformation(again), FormatUpdateInformation(information));
}

struct DamagedCase {
    // Used as the test name through the name generator of the instantiation.
    const char *Name;
    const char *From; // replaced in the valid file ...
    const char *To;   // ... by this
};

class DamagedUpdateInformation : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedUpdateInformation, IsRefusedAndChangesNothing)
{
    // Each case edits one spot of the valid file, so any refusal can only come from that edit.
    QByteArray text(ValidInformation);
    // Without this guard a typo in From would leave the file valid and the case would fail for the
    // wrong reason.
    ASSERT_TRUE(text.contains(GetParam().From));
    // QByteArray::replace changes every occurrence; each From chosen here appears once, except
    // "help/a b.htm" to "plenmark", which turns the second file line into a duplicate of the
    // first.
    text.replace(GetParam().From, GetParam().To);
    TUpdateInformation information;
    // A marker value set before parsing proves that a refused file leaves the output untouched
    // rather than half filled.
    information.Version = QStringLiteral("untouched");
    QString error;
    EXPECT_FALSE(ParseUpdateInformation(text, information, error));
    // Every refusal must come with a non-empty error text for the user.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(information.Version, QStringLiteral("untouched"));
    EXPECT_TRUE(information.Files.empty());
}

// Besides broken fields, the file is refused for an unknown key in [Update], a name that is
// repeated or missing, and a [Files] section with no entries.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedUpdateInformation,
    ::testing::Values(
        DamagedCase{"NoHeader", "[Update]\n", ""}, DamagedCase{"UnknownFormat", "Format=1", "Format=2"},
        DamagedCase{"NoFormat", "Format=1\n", ""}, DamagedCase{"NoVersion", "Version=2.0.0.4\n", ""},
        DamagedCase{"BadVersion", "Version=2.0.0.4", "Version=two"},
        DamagedCase{"UnknownSetting", "Version=2.0.0.4\n", "Version=2.0.0.4\nColour=red\n"},
        DamagedCase{"ShortHash", "98ea6e4f", "98ea"}, DamagedCase{"HashNotHex", "98ea6e4f", "98ea6e4z"},
        DamagedCase{"NegativeSize", " 3 x ", " -3 x "}, DamagedCase{"SizeNotNumber", " 3 x ", " three x "},
        DamagedCase{"UnknownMode", " 3 x ", " 3 r "},
        DamagedCase{"NameOutside", "x plenmark", "x ../outside"},
        DamagedCase{"AbsoluteName", "x plenmark", "x /usr/bin/plenmark"},
        DamagedCase{"NamedTwice", "help/a b.htm", "plenmark"}, DamagedCase{"NoName", " x plenmark", " x"},
        DamagedCase{"NoFiles", "[Files]\n", "[Files]\n[WhatsNew]\n"}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The client against the loopback server

class UpdateClient : public ::testing::Test
{
  protected:
    // The client is pointed at the loopback server and trusts only this test release's public key.
    // Its restarter merely counts calls and reports success, so no real restart happens. The
    // signal handlers act as a user who reads the notes and accepts at once, ticking either the
    // names in chosen or all offered names.
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        client.SetInformationAddress(TTestRelease::InformationAddress(server));
        client.SetPublicKey(release.PublicKey());
        client.SetProgramFolder(program.path());
        client.SetCurrentVersion(CurrentVersion);
        client.SetRestarter([this] {
            ++restarts;
            return true;
        });
        // Every status code is recorded; the tests take an empty list to mean that no error was
        // reported.
        QObject::connect(&client, &TUpdateClient::status, [this](int code) { statuses.push_back(code); });
        QObject::connect(&client, &TUpdateClient::restartRequested, [this] { restartAsked = true; });
        QObject::connect(&client, &TUpdateClient::whatsNewReceived, [this](const QString &text) {
            whatsNew = text;
            client.Continue();
        });
        QObject::connect(&client, &TUpdateClient::fileListReceived, [this](const QStringList &names) {
            offered = names;
            // An empty chosen means every offered file is ticked.
            client.SelectFiles(chosen.isEmpty() ? names : chosen);
            client.Continue();
        });
        // This map is both what is written into the program folder and what expectProgramUnchanged
        // compares against later.
        installed[QStringLiteral("plenmark")] = "old program";
        installed[QStringLiteral("help/index.htm")] = "old help";
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            writeFile(program.filePath(it.key()), it.value());
    }

    void publish(const QMap<QString, QByteArray> &files, const QStringList &executables = {})
    {
        // Describe builds the information for NewVersion with the notes "What is new" and marks
        // the listed names executable; Publish serves it, its signature and the file contents.
        release.Publish(server,
                        TTestRelease::Describe(NewVersion, files, QStringLiteral("What is new"), executables),
                        files);
    }

    // Checks, then runs the update to its end; true when the restart was asked for.
    bool runUpdate()
    {
        // No update found and a failed check both return false, and StartUpdate is then not
        // called.
        if (!client.CheckForUpdate()) return false;
        client.StartUpdate();
        // Stops at the first sign of an end: either the restart is asked for or any status, which
        // in these tests is an error, arrives. If the wait runs out, restartAsked stays false and
        // the update counts as failed.
        waitUntil([this] { return restartAsked || !statuses.empty(); });
        return restartAsked;
    }

    // Whether the program folder holds exactly what it held before the update (while an update
    // waits for its restart, its staging folder besides).
    void expectProgramUnchanged(bool staging = false)
    {
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            EXPECT_EQ(readFile(program.filePath(it.key())), it.value()) << it.key().toStdString();
        QStringList entries =
            QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const auto isStaging = [](const QString &e) { return e.startsWith(QLatin1String(".update-")); };
        if (staging) {
            // While a restart is pending exactly one staging folder must exist, and it is removed
            // from the list before the exact comparison.
            EXPECT_EQ(entries.removeIf(isStaging), 1);
        }
        // Any extra file or folder, such as a half-installed drawings folder, fails this
        // comparison.
        EXPECT_EQ(entries, (QStringList{QStringLiteral("help"), QStringLiteral("plenmark")}));
    }

    // Members are destroyed in reverse order, so the client goes before the program folder, the
    // release and the server it may still be talking to.
    TLoopbackHttpServer server;
    TTestRelease release;
    QTemporaryDir program;
    TUpdateClient client;
    QMap<QString, QByteArray> installed;
    std::vector<int> statuses;
    bool restartAsked = false;
    int restarts = 0;
    QString whatsNew;
    QStringList offered;
    QStringList chosen;
};

TEST_F(UpdateClient, TheSameOrAnOlderVersionIsNoUpdate)
{
    // Publishing the current version and then an older one must both give false without any
    // status, because no update is not an error.
    for (const QString &version : {CurrentVersion, QStringLiteral("2.0.0.2")}) {
        const QMap<QString, QByteArray> files{{QStringLiteral("plenmark"), "program"}};
        release.Publish(server, TTestRelease::Describe(version, files, QString()), files);
        EXPECT_FALSE(client.CheckForUpdate()) << version.toStdString();
    }
    EXPECT_TRUE(statuses.empty());
}

TEST_F(UpdateClient, InstallsOnlyTheTickedFilesAfterAllAreChecked)
{
    // Three files are offered, only plenmark is executable, and the test ticks two of them,
    // leaving help/index.htm unchosen.
    publish({{QStringLiteral("plenmark"), "new program"},
             {QStringLiteral("help/index.htm"), "new help"},
             {QStringLiteral("drawings/new frame.svg"), "<svg/>"}},
            {QStringLiteral("plenmark")});
    chosen = QStringList{QStringLiteral("plenmark"), QStringLiteral("drawings/new frame.svg")};
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(whatsNew, QStringLiteral("What is new"));
    EXPECT_EQ(offered.size(), 3);
    // Nothing is in place before the restart is allowed.
    expectProgramUnchanged(true);
    // Restart(true) installs the staged files and calls the restarter once, with no status
    // reported.
    ASSERT_TRUE(client.Restart(true));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))), QByteArray("new program"));
    EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("plenmark"))).isExecutable());
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("drawings/new frame.svg"))), QByteArray("<svg/>"));
    // The unticked help file keeps its old contents.
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("help/index.htm"))), QByteArray("old help"));
    // The unticked file is not even requested from the server, so only the ticked files are
    // downloaded.
    EXPECT_FALSE(server.Requests().contains(QStringLiteral("/update/KOR/PLMKMAIN/files/help/index.htm")));
    // No staging folder is left behind.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("drawings"), QStringLiteral("help"), QStringLiteral("plenmark")}));
}

TEST_F(UpdateClient, RefusingTheRestartInstallsNothing)
{
    publish({{QStringLiteral("plenmark"), "new program"}});
    ASSERT_TRUE(runUpdate());
    // Refusing returns false and never calls the restarter; expectProgramUnchanged without staging
    // then also proves that the staging folder was removed.
    EXPECT_FALSE(client.Restart(false));
    EXPECT_EQ(restarts, 0);
    expectProgramUnchanged();
}

// How a release is spoilt on its way to the client.
enum class TSpoil { Nothing, FileChanged, FileLonger, FileShorter, FileMissing, ConnectionLost };

struct SpoiltCase {
    // Used as the test name.
    const char *Name;
    TSpoil Spoil;
    // 0 means the update must reach the restart; any other value is the one status the client must
    // report.
    int Status;
};

class SpoiltDownload : public UpdateClient, public ::testing::WithParamInterface<SpoiltCase>
{
};

TEST_P(SpoiltDownload, IsRefusedAndLeavesTheProgramAsItWas)
{
    // QMap keeps its keys sorted, so help/index.htm comes ahead of plenmark. The program file is
    // long enough for the lost connection case to stop partway through it.
    const QMap<QString, QByteArray> files{
        {QStringLiteral("help/index.htm"), "new help"},
        {QStringLiteral("plenmark"), "new program, long enough to stall in"}};
    publish(files);
    // The signed information file still describes the good contents; only what the server sends
    // for this path is changed after publishing.
    const QString path = QStringLiteral("/update/KOR/PLMKMAIN/files/plenmark");
    const QByteArray good = files.value(QStringLiteral("plenmark"));
    switch (GetParam().Spoil) {
    case TSpoil::Nothing:
        break;
    case TSpoil::FileChanged:
        // Replacing "new" with "bad" keeps the length, so only the checksum can reveal the change.
        server.Put(path, QByteArray(good).replace("new", "bad"));
        break;
    case TSpoil::FileLonger:
        // One byte more or one byte less than the signed size; both must be refused like a changed
        // file.
        server.Put(path, good + "!");
        break;
    case TSpoil::FileShorter:
        server.Put(path, good.chopped(1));
        break;
    case TSpoil::FileMissing:
        server.Remove(path);
        break;
    case TSpoil::ConnectionLost:
        // The receive time-out is shortened to 200 ms so the stalled transfer is given up quickly.
        client.SetReceiveTimeout(200);
        server.Put(path, good, 10);
        break;
    }
    const bool restart = runUpdate();
    // For the intact release the staging folder is still in place, so only the restart request is
    // checked.
    if (GetParam().Status == 0) {
        EXPECT_TRUE(restart);
        return;
    }
    EXPECT_FALSE(restart);
    // Exactly one status, the expected one, with no second report after the first error.
    EXPECT_EQ(statuses, std::vector<int>{GetParam().Status});
    EXPECT_EQ(restarts, 0);
    // The client must be idle again after the failure.
    EXPECT_FALSE(client.Busy());
    // The first file was complete and checked: it is not kept either.
    expectProgramUnchanged();
}

// A wrong checksum or size counts as a signature error, a file the server does not have as not
// found, and a stalled transfer as an access error.
INSTANTIATE_TEST_SUITE_P(
    Downloads, SpoiltDownload,
    ::testing::Values(SpoiltCase{"Intact", TSpoil::Nothing, 0},
                      SpoiltCase{"FileChanged", TSpoil::FileChanged, UpdateStatus::SignatureError},
                      SpoiltCase{"FileLonger", TSpoil::FileLonger, UpdateStatus::SignatureError},
                      SpoiltCase{"FileShorter", TSpoil::FileShorter, UpdateStatus::SignatureError},
                      SpoiltCase{"FileMissing", TSpoil::FileMissing, UpdateStatus::UpdateNotFound},
                      SpoiltCase{"ConnectionLost", TSpoil::ConnectionLost, UpdateStatus::AccessError}),
    [](const ::testing::TestParamInfo<SpoiltCase> &info) { return std::string(info.param.Name); });

// How the information file is spoilt.
enum class TForgery {
    None,
    ChangedAfterSigning,
    SignedByAnotherKey,
    NoSignature,
    GarbledSignature,
    NameOutside,
    NoInformation,
    ServerDown
};

struct ForgeryCase {
    const char *Name;
    TForgery Forgery;
    int Status;
};

class ForgedInformation : public UpdateClient, public ::testing::WithParamInterface<ForgeryCase>
{
};

TEST_P(ForgedInformation, OffersNoUpdate)
{
    // One file is published under NewVersion, then the information file, its signature or the
    // server address is spoilt according to the case.
    const QMap<QString, QByteArray> files{{QStringLiteral("plenmark"), "new program"}};
    const TUpdateInformation information = TTestRelease::Describe(NewVersion, files, QString());
    release.Publish(server, information, files);
    // The signature lies beside the information file under the same name with ".sig" appended.
    const QString informationPath = QStringLiteral("/update/KOR/PLMKMAIN/PLMKMAIN.INF");
    const QByteArray text = FormatUpdateInformation(information);
    switch (GetParam().Forgery) {
    case TForgery::None:
        break;
    case TForgery::ChangedAfterSigning:
        // The text changes after signing while the old signature stays, so verification must fail.
        server.Put(informationPath, QByteArray(text).replace("2.0.0.4", "2.0.0.5"));
        break;
    case TForgery::SignedByAnotherKey:
        // A new TTestRelease brings its own key pair, so the text is signed correctly but by a key
        // the client does not trust.
        TTestRelease().PublishText(server, text);
        break;
    case TForgery::NoSignature:
        server.Remove(informationPath + QStringLiteral(".sig"));
        break;
    case TForgery::GarbledSignature:
        server.Put(informationPath + QStringLiteral(".sig"), "not base64 at all");
        break;
    case TForgery::NameOutside: {
        // Signed by the right key, yet naming a file outside the program folder.
        release.PublishText(server, QByteArray(text).replace(" plenmark\n", " ../outside\n"));
        break;
    }
    case TForgery::NoInformation:
        server.Remove(informationPath);
        break;
    case TForgery::ServerDown: {
        // Listening on a free port and closing it again leaves a port where nothing answers, so
        // the connection is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        QUrl address = client.InformationAddress();
        address.setPort(port);
        client.SetInformationAddress(address);
        break;
    }
    }
    // Only the genuine file gives true and no status; every spoilt one gives exactly its own
    // status.
    EXPECT_EQ(client.CheckForUpdate(), GetParam().Status == 0);
    EXPECT_EQ(statuses, GetParam().Status == 0 ? std::vector<int>{} : std::vector<int>{GetParam().Status});
    EXPECT_FALSE(client.Busy());
    if (GetParam().Status != 0) {
        // Nothing can be started from a refused information file.
        client.StartUpdate();
        EXPECT_TRUE(offered.isEmpty());
    }
    // Nothing named "outside" may appear beside the program folder, whatever the case.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(program.path()).dir().filePath(QStringLiteral("outside"))));
}

INSTANTIATE_TEST_SUITE_P(
    Information, ForgedInformation,
    ::testing::Values(
        ForgeryCase{"Genuine", TForgery::None, 0},
        ForgeryCase{"ChangedAfterSigning", TForgery::ChangedAfterSigning, UpdateStatus::SignatureError},
        ForgeryCase{"SignedByAnotherKey", TForgery::SignedByAnotherKey, UpdateStatus::SignatureError},
        ForgeryCase{"NoSignature", TForgery::NoSignature, UpdateStatus::SignatureError},
        ForgeryCase{"GarbledSignature", TForgery::GarbledSignature, UpdateStatus::SignatureError},
        ForgeryCase{"NameOutside", TForgery::NameOutside, UpdateStatus::IncorrectSource},
        ForgeryCase{"NoInformation", TForgery::NoInformation, UpdateStatus::UpdateNotFound},
        ForgeryCase{"ServerDown", TForgery::ServerDown, UpdateStatus::AccessError}),
    [](const ::testing::TestParamInfo<ForgeryCase> &info) { return std::string(info.param.Name); });

TEST_F(UpdateClient, GivesTheServerItsLoginOnlyWhenAsked)
{
    publish({{QStringLiteral("plenmark"), "new program"}});
    // The server now asks for a login; with the wrong password the check fails with an access
    // error, and with the right one it succeeds.
    server.RequireLogin(QStringLiteral("updater"), QStringLiteral("s3cret"));
    client.SetCredentials(QStringLiteral("updater"), QStringLiteral("wrong"));
    EXPECT_FALSE(client.CheckForUpdate());
    EXPECT_EQ(statuses, std::vector<int>{UpdateStatus::AccessError});
    client.SetCredentials(QStringLiteral("updater"), QStringLiteral("s3cret"));
    EXPECT_TRUE(client.CheckForUpdate());
}

// Where a redirect of the information file leads, and whether the check then succeeds.
struct RedirectCase {
    const char *Name;
    // True when the moved file is served by a second server on another port.
    bool OtherServer;
    // Whether the check must succeed after following the redirect.
    bool Accepted;
};

class LoginAfterARedirect : public UpdateClient, public ::testing::WithParamInterface<RedirectCase>
{
};

TEST_P(LoginAfterARedirect, GoesOnlyToTheUpdateServer)
{
    const QMap<QString, QByteArray> files{{QStringLiteral("plenmark"), "new program"}};
    const TUpdateInformation information =
        TTestRelease::Describe(NewVersion, files, QStringLiteral("What is new"));
    release.Publish(server, information, files);
    // The information file has moved behind a login, on the update server or on another port.
    TLoopbackHttpServer other;
    TLoopbackHttpServer &target = GetParam().OtherServer ? other : server;
    const QString moved = QStringLiteral("/mirror/PLMKMAIN.INF");
    target.Put(moved, FormatUpdateInformation(information));
    // The login is required only at the target, so the check succeeds only if the client sends its
    // credentials there.
    target.RequireLogin(QStringLiteral("updater"), QStringLiteral("s3cret"));
    server.Redirect(QStringLiteral("/update/KOR/PLMKMAIN/PLMKMAIN.INF"), target.Address(moved));
    client.SetCredentials(QStringLiteral("updater"), QStringLiteral("s3cret"));

    EXPECT_EQ(client.CheckForUpdate(), GetParam().Accepted);
    // On the same server the credentials are sent and the check succeeds; on another port the
    // check fails with an access error.
    EXPECT_EQ(statuses,
              GetParam().Accepted ? std::vector<int>{} : std::vector<int>{UpdateStatus::AccessError});
    // The redirect is followed in both cases; the difference lies only in whether the login goes
    // along.
    EXPECT_TRUE(target.Requests().contains(moved));
    // None of the request headers seen by the other server may carry an authorization header. In
    // the same-server case the other server gets no requests, so the loop has nothing to check.
    for (const QByteArray &head : other.Heads())
        EXPECT_FALSE(head.toLower().contains("authorization")) << head.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Redirects, LoginAfterARedirect,
                         ::testing::Values(RedirectCase{"SameServer", false, true},
                                           RedirectCase{"AnotherPort", true, false}),
                         [](const ::testing::TestParamInfo<RedirectCase> &info) {
                             return std::string(info.param.Name);
                         });

// A server that sends one byte at a time, each well inside the receive time-out: only the overall
// time limit of the check or of the download ends the transfer.
struct TrickleCase {
    const char *Name;
    // True when the information file is the one sent slowly; otherwise the program file is.
    bool Information; // the information file trickles; otherwise the program file
    // The exact error detail the client must give.
    const char *Detail;
};

class TricklingServer : public UpdateClient, public ::testing::WithParamInterface<TrickleCase>
{
};

TEST_P(TricklingServer, IsGivenUpAtTheTimeLimit)
{
    // A 400-byte file, sent byte by byte, takes long enough that only the overall limit can end
    // the transfer.
    const QMap<QString, QByteArray> files{{QStringLiteral("plenmark"), QByteArray(400, 'p')}};
    const TUpdateInformation information =
        TTestRelease::Describe(NewVersion, files, QStringLiteral("What is new"));
    release.Publish(server, information, files);
    const QString folder = QLatin1String(TTestRelease::Folder);
    if (GetParam().Information)
        server.Trickle(folder + QStringLiteral("PLMKMAIN.INF"), FormatUpdateInformation(information), 20);
    else
        server.Trickle(folder + QStringLiteral("files/plenmark"), files.first(), 20);
    // The receive time-out is set to WaitLimit so that it cannot be what ends the transfer.
    client.SetReceiveTimeout(WaitLimit);
    // Short time limits for the check and the download, so the overall limit is what gives up.
    client.SetTimeLimits(300, 300, 1024 * 1024);

    // Both cases end with one access error, the matching detail text, an idle client and an
    // untouched program folder.
    EXPECT_FALSE(runUpdate());
    EXPECT_EQ(statuses, std::vector<int>{UpdateStatus::AccessError});
    EXPECT_EQ(client.ErrorDetail(), QLatin1String(GetParam().Detail));
    EXPECT_FALSE(client.Busy());
    expectProgramUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    TimeLimits, TricklingServer,
    ::testing::Values(
        TrickleCase{"Check", true, "The update server did not answer the check within 1 second."},
        TrickleCase{"Download", false, "The download of plenmark did not end within 1 second."}),
    [](const ::testing::TestParamInfo<TrickleCase> &info) { return std::string(info.param.Name); });

TEST(UpdateTimeLimit, GrowsWithTheSizeAndNeverOverflows)
{
    TUpdateClient client;
    // With nothing to download the limit is just the base time.
    EXPECT_EQ(client.DownloadTimeLimit(0), TUpdateClient::DefaultDownloadBaseTime);
    // 2 GiB is 2,147,483,648 bytes, one more than the largest 32-bit int, so the expected value
    // can only come out right with 64-bit arithmetic.
    const qint64 twoGigabytes = qint64(2) * 1024 * 1024 * 1024;
    // The size is divided by the minimum rate before multiplying by 1000, so the expected value
    // uses whole seconds only.
    EXPECT_EQ(client.DownloadTimeLimit(twoGigabytes),
              TUpdateClient::DefaultDownloadBaseTime +
                  twoGigabytes / TUpdateClient::DefaultMinimumDownloadRate * 1000);
    // Even for the largest size the limit must stay above the 2 GiB limit, so it must not wrap
    // around to a small or negative value.
    EXPECT_GT(client.DownloadTimeLimit(std::numeric_limits<qint64>::max()),
              client.DownloadTimeLimit(twoGigabytes));
}

TEST_F(UpdateClient, CancelDuringTheDownloadKeepsNothing)
{
    publish({{QStringLiteral("plenmark"), "new program"}});
    // The program file is served again with an extra argument, and the receive time-out is set to
    // WaitLimit, so the download is still open when the test cancels it.
    server.Put(QStringLiteral("/update/KOR/PLMKMAIN/files/plenmark"), "new program", 3);
    client.SetReceiveTimeout(WaitLimit);
    ASSERT_TRUE(client.CheckForUpdate());
    client.StartUpdate();
    // Cancelling only after the server has seen the request makes sure the download has really
    // begun.
    ASSERT_TRUE(waitUntil([this] {
        return server.Requests().contains(QStringLiteral("/update/KOR/PLMKMAIN/files/plenmark"));
    }));
    // A cancel reports no status, leaves the client idle and leaves no staging folder or new file
    // behind.
    client.Cancel();
    EXPECT_FALSE(client.Busy());
    EXPECT_TRUE(statuses.empty());
    expectProgramUnchanged();
}

// ---------------------------------------------------------------------------------------------
// The install

TEST(UpdateInstaller, AFailureHalfwayPutsBackWhatWasReplaced)
{
    QTemporaryDir program;
    writeFile(program.filePath(QStringLiteral("plenmark")), "old program");
    // A file where the second download needs a folder: its install must fail.
    writeFile(program.filePath(QStringLiteral("help")), "a file, not a folder");
    TUpdateInstaller installer(program.path());
    ASSERT_TRUE(installer.Begin());
    // Each staging index matches the index given to AddChecked, which ties the staged bytes to a
    // target name and an executable flag.
    writeFile(installer.StagingPath(0), "new program");
    writeFile(installer.StagingPath(1), "new drawing");
    writeFile(installer.StagingPath(2), "new topic");
    installer.AddChecked(0, QStringLiteral("plenmark"), true);
    installer.AddChecked(1, QStringLiteral("drawings/frame.svg"), false);
    installer.AddChecked(2, QStringLiteral("help/topic.htm"), false);
    QString error;
    // The error names the file that failed; plenmark is back to its old contents, the help file is
    // unchanged and the new drawings folder is gone.
    EXPECT_FALSE(installer.Install(error));
    EXPECT_TRUE(error.contains(QStringLiteral("help/topic.htm")));
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))), QByteArray("old program"));
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("help"))), QByteArray("a file, not a folder"));
    EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("drawings"))));
    // Discard removes the staging folder, so only the two original entries remain.
    installer.Discard();
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("help"), QStringLiteral("plenmark")}));
}

TEST(UpdateInstaller, ALinkOnTheWayStopsTheInstallBeforeAnyFileIsTouched)
{
    QTemporaryDir program;
    QTemporaryDir outside;
    writeFile(program.filePath(QStringLiteral("plenmark")), "old program");
    // "help" is a link to a folder outside the program folder.
    ASSERT_TRUE(QFile::link(outside.path(), program.filePath(QStringLiteral("help"))));
    TUpdateInstaller installer(program.path());
    ASSERT_TRUE(installer.Begin());
    writeFile(installer.StagingPath(0), "new program");
    writeFile(installer.StagingPath(1), "new topic");
    installer.AddChecked(0, QStringLiteral("plenmark"), true);
    installer.AddChecked(1, QStringLiteral("help/topic.htm"), false);
    QString error;
    // The install is refused before anything changes: plenmark keeps its old contents and nothing
    // is written through the link.
    EXPECT_FALSE(installer.Install(error));
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))), QByteArray("old program"));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The signing script

class SignRelease : public ::testing::Test
{
  protected:
    // The test release's private key is written as PEM so the script signs with a key whose public
    // half the test knows. The release folder holds an owner-executable program and a help file
    // whose name contains a space.
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        keyFile = work.filePath(QStringLiteral("release.pem"));
        writeFile(keyFile, release.PrivateKeyPem());
        writeFile(work.filePath(QStringLiteral("notes.txt")), "Faster start.\n");
        writeFile(work.filePath(QStringLiteral("r/files/plenmark")), "program");
        QFile::setPermissions(work.filePath(QStringLiteral("r/files/plenmark")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        writeFile(work.filePath(QStringLiteral("r/files/help/a topic.htm")), "<p>help</p>");
    }

    // Returns the script's exit code, or -1 when it does not finish within WaitLimit; -1 cannot be
    // an exit code, so the two cannot be confused.
    int sign(QByteArray *errors = nullptr)
    {
        QProcess script;
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(PLENMARK_RESOURCES "/../scripts/sign-release"), QStringLiteral("--key"),
                      keyFile, QStringLiteral("--version"), NewVersion, QStringLiteral("--notes"),
                      work.filePath(QStringLiteral("notes.txt")), work.filePath(QStringLiteral("r"))});
        if (!script.waitForFinished(WaitLimit)) return -1;
        // Standard error is read only for a finished script and only when the caller asks for it.
        if (errors) *errors = script.readAllStandardError();
        return script.exitCode();
    }

    QTemporaryDir work;
    TTestRelease release;
    QString keyFile;
};

TEST_F(SignRelease, WritesAnInformationFileTheProgramAccepts)
{
    QByteArray errors;
    ASSERT_EQ(sign(&errors), 0) << errors.toStdString();
    // The script writes the information file and its signature into the release folder it was
    // given.
    const QByteArray text = readFile(work.filePath(QStringLiteral("r/PLMKMAIN.INF")));
    const QByteArray signature =
        SignatureFromText(readFile(work.filePath(QStringLiteral("r/PLMKMAIN.INF.sig"))));
    // The signature verifies with the release key and fails with the key of a new TTestRelease.
    EXPECT_TRUE(VerifyUpdateSignature(release.PublicKey(), text, signature));
    EXPECT_FALSE(VerifyUpdateSignature(TTestRelease().PublicKey(), text, signature));
    TUpdateInformation information;
    QString error;
    ASSERT_TRUE(ParseUpdateInformation(text, information, error)) << error.toStdString();
    EXPECT_EQ(information.Version, NewVersion);
    EXPECT_EQ(information.WhatsNew, QStringLiteral("Faster start.\n"));
    const TUpdateInformation expected = TTestRelease::Describe(
        NewVersion,
        {{QStringLiteral("plenmark"), "program"}, {QStringLiteral("help/a topic.htm"), "<p>help</p>"}},
        QStringLiteral("Faster start.\n"), {QStringLiteral("plenmark")});
    // The script's output must match FormatUpdateInformation byte for byte, including the
    // executable mark taken from the file mode and the name with a space.
    EXPECT_EQ(FormatUpdateInformation(information), FormatUpdateInformation(expected));
}

TEST_F(SignRelease, RefusesALinkAmongTheFiles)
{
    // A symbolic link among the release files, pointing outside the release folder.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/etc/hostname"), work.filePath(QStringLiteral("r/files/hostname"))));
    // The script must fail and leave no information file behind.
    EXPECT_NE(sign(), 0);
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("r/PLMKMAIN.INF"))));
}

} // namespace

// Unsaved changes survive a killed program: what the user types into Steps 1 and 2 reaches the
// recovery copy, a program killed with SIGKILL leaves it behind, the window program's next start
// finds it in the user's data folder, and the start offers it and brings the typed texts back, or
// drops it when the user declines.
#include "MainWindowTest.h"
#include "TParameterEdit.h"
#include "TRecoveryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
// Set for the child process of the kill test: the folder it works in.
const char kChildFolder[] = "PLENMARK_RECOVERY_CHILD_FOLDER";
const char kChildReady[] = "recovery copy written";

const QString kTypedName = QStringLiteral("Riverside after the storm");
const QString kTypedUtility = QStringLiteral("Coastal Power");

// Where the program keeps its recovery copies when the user's data folder is `folder`/data.
QString recoveryFolderIn(const QString &folder)
{
    return folder + QStringLiteral("/data/KORVANE/PLMKIND/recovery");
}

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return !fileName.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Recovery : public MainWindowTest
{
  protected:
    void SetUp() override { makeWindow(); }

    // The window and its document as the next start of the program builds them, keeping their
    // recovery copies in `folder`.
    void restart(const QString &folder, const QString &commandLineFile = QString())
    {
        m_window.reset();
        m_setup.reset();
        m_document.reset();
        makeWindow();
        keepCopiesIn(folder);
        // No introduction screen: an opened project shows Step 1 at once.
        m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false);
        if (!commandLineFile.isEmpty()) m_window->SetCommandLineFile(commandLineFile);
        showWindow();
    }

    void keepCopiesIn(const QString &folder)
    {
        m_document->SetRecoveryFolder(folder);
        m_document->SetRecoveryIntervals(0, 0);
    }

    // The sample in the test's own folder, so that restored changes could be saved over it.
    static QString sampleIn(const QString &folder)
    {
        const QString fileName = QDir(folder).filePath(QStringLiteral("Riverside.PLMKPJProj"));
        if (!QFileInfo::exists(fileName)) {
            EXPECT_TRUE(QFile::copy(kSample, fileName));
        }
        return fileName;
    }

    QLineEdit *line(const char *name) const
    {
        return m_window->findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    // Opens `sample` in the shown window and types a project name (Step 1), a utility name and
    // a rate (Step 2), as a user does; then waits until the copy holds them.
    void editTheSample(const QString &sample)
    {
        ASSERT_TRUE(m_window->OpenProjectFile(sample, false));
        ASSERT_FALSE(m_document->IsModified());
        for (const auto &[name, text] :
             {std::pair{"ProjectName", kTypedName}, std::pair{"UtilityName", kTypedUtility}}) {
            QLineEdit *edit = line(name);
            ASSERT_NE(edit, nullptr) << name;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        auto *rate = m_window->findChild<TParameterEdit *>(QStringLiteral("A104"));
        ASSERT_NE(rate, nullptr);
        rate->setFocus();
        rate->selectAll();
        QTest::keyClicks(rate, QStringLiteral("0.137"));
        m_window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setFocus();
        EXPECT_TRUE(m_document->IsModified());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QByteArray copy = fileBytes(m_document->RecoveryCopyFile());
                return copy.contains("[PROJECT]\r\n" + kTypedName.toLatin1() + "\r\n") &&
                       copy.contains("UNM=" + kTypedUtility.toLatin1()) && copy.contains("URT=0.137");
            },
            20000))
            << fileBytes(m_document->RecoveryCopyFile()).left(400).toStdString();
    }

    void expectTheTypedProject(const QString &sample)
    {
        EXPECT_EQ(m_document->FileName(), sample);
        EXPECT_TRUE(m_document->IsModified());
        EXPECT_EQ(m_window->windowTitle(), "Korvane Plenmark - Industrial: Riverside.PLMKPJProj");
        EXPECT_EQ(line("ProjectName")->text(), kTypedName);
        EXPECT_EQ(line("UtilityName")->text(), kTypedUtility);
        EXPECT_EQ(m_window->findChild<TParameterEdit *>(QStringLiteral("A104"))->text(), "0.137");
    }
};

// Not a test of its own: the program the kill test starts and kills. It edits the sample and
// reports when the copy is written, then waits to be killed.
TEST_F(Recovery, ChildEditsTheSampleAndWaitsToBeKilled)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the kill test's child";
    keepCopiesIn(recoveryFolderIn(folder));
    showWindow();
    editTheSample(sampleIn(folder));
    std::printf("%s\n", kChildReady);
    std::fflush(stdout);
    QTest::qWait(120000);
    FAIL() << "was not killed";
}

TEST_F(Recovery, AKilledProgramLeavesItsTypedChangesAndTheNextStartRestoresThem)
{
    const QString folder = m_folder.path();
    const QString recovery = recoveryFolderIn(folder);
    const QString sample = sampleIn(folder);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Recovery.ChildEditsTheSampleAndWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted(20000));
    QByteArray output;
    while (!output.contains(kChildReady) && child.state() == QProcess::Running &&
           child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains(kChildReady))
        << output.toStdString() << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The copy, its side file and the lock of a program that is gone stay behind.
    EXPECT_EQ(QDir(recovery).entryList(QDir::Files).size(), 3)
        << QDir(recovery).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_EQ(fileBytes(sample), fileBytes(kSample)) << "the project itself was never saved";

    // The program's next start finds the copy in the user's data folder: it takes over the lock the
    // killed program left, then asks (a question nobody answers here, which keeps the copy).
    const QString lock =
        RecoveryLockFile(QDir(recovery).filePath(QDir(recovery).entryList({"*.PLMKPJProj"}).value(0)));
    ASSERT_TRUE(QFileInfo::exists(lock));
    QProcess program;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QString::fromLatin1(kChildFolder));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PLENMARK_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(20000));
    // (QLockFile takes a stale lock over through a helper lock of its own.)
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFileInfo::exists(lock) && !QFileInfo::exists(lock + QStringLiteral(".rmlock")); },
        60000));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.kill();
    ASSERT_TRUE(program.waitForFinished(20000));
    const QStringList copies =
        QDir(recovery).entryList({QStringLiteral("*.PLMKPJProj"), QStringLiteral("*.origin")});
    EXPECT_EQ(copies.size(), 2) << copies.join(' ').toStdString();

    m_messages.Answer = TMessageResult::Yes;
    restart(recovery);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Restore the unsaved changes of " + kTypedName + "?"});
    expectTheTypedProject(sample);
    // Restored, the copy is the open project's again until it is saved.
    EXPECT_EQ(QFileInfo(m_document->RecoveryCopyFile()).absolutePath(),
              QFileInfo(recovery).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(m_document->RecoveryCopyFile()));
}

TEST_F(Recovery, TheAnswerDecidesBetweenTheCopyAndTheCommandLineFile)
{
    struct Case {
        const char *what;
        TMessageResult answer;
        bool restored;
        int filesLeft;
    };
    const Case cases[] = {
        {"restored instead of the command line file", TMessageResult::Yes, true, 3},
        {"declined: the copy goes and the command line file opens", TMessageResult::No, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = m_folder.filePath(QStringLiteral("case-%1").arg(&c - cases));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString sample = sampleIn(folder);
        const QString live = QDir(folder).filePath(QStringLiteral("live"));
        const QString died = QDir(folder).filePath(QStringLiteral("died"));

        restart(live);
        editTheSample(sample);
        // What a program that died now leaves: the copy and its side file (its lock names a program
        // that is gone).
        ASSERT_TRUE(QDir().mkpath(died));
        const QString copy = QDir(died).filePath(QFileInfo(m_document->RecoveryCopyFile()).fileName());
        ASSERT_TRUE(QFile::copy(m_document->RecoveryCopyFile(), copy));
        ASSERT_TRUE(
            QFile::copy(RecoveryOriginFile(m_document->RecoveryCopyFile()), RecoveryOriginFile(copy)));

        m_messages.Messages.clear();
        m_messages.Answer = c.answer;
        restart(died, sample);
        EXPECT_EQ(m_messages.Texts(), QStringList{"Restore the unsaved changes of " + kTypedName + "?"});
        EXPECT_EQ(QDir(died).entryList(QDir::Files).size(), c.filesLeft);
        EXPECT_TRUE(m_document->IsActive());
        if (c.restored) {
            expectTheTypedProject(sample);
        } else {
            EXPECT_FALSE(m_document->IsModified());
            EXPECT_EQ(line("ProjectName")->text(), "Riverside Medical Center - Central Plant Retrofit");
        }
        m_messages.Answer = TMessageResult::No;
    }
}

} // namespace

// The update dialog driven as the user drives it, against an update server on the loopback
// address: the first-start question, the check, the pages of an update with its files, the errors
// that end it, and the proxy settings with their password.
#include "AutomaticUpdateSettings.h"
#include "MessageSink.h"
#include "TKeychainSecretStore.h"
#include "TLoopbackHttpServer.h"
#include "TProxyPassword.h"
#include "TReg.h"
#include "TSecretStore.h"
#include "TTestRelease.h"
#include "TUpdateAvailableDialog.h"
#include "UpdateStatus.h"
#include "UpdateTestHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{

const QString ProgramName = QStringLiteral("Korvane Plenmark - Industrial");
const QString StartKey = QStringLiteral("PLMKINDU_01");
// The request path under which update files are fetched, used to show that a file was or was not
// downloaded.
const QString FilesFolder = QStringLiteral("/update/KOR/PLMKMAIN/files/");
// The tail every abort message ends with, in the fault cases.
const QString Retry = QStringLiteral("\n\nPlease check your connection or retry at a later time.");
const QString NoUpdate =
    QStringLiteral("No update available, you are currently using the most recent version of this software.");

// A secret store in memory that outlives the dialogs of a test, as the desktop's does a program;
// or, not running, one that answers nothing.
class TFakeSecretStore : public TSecretStore
{
  public:
    // When not running every read answers Unavailable; a missing key answers NotFound and leaves
    // `secret` untouched.
    TResult Read(const QString &key, QString &secret) override
    {
        if (!Running) return TResult::Unavailable;
        if (!Secrets.contains(key)) return TResult::NotFound;
        secret = Secrets.value(key);
        return TResult::Done;
    }
    TResult Write(const QString &key, const QString &secret) override
    {
        if (!Running) return TResult::Unavailable;
        // Writing an empty secret removes the key, so saving an empty password clears what was
        // stored.
        if (secret.isEmpty())
            Secrets.remove(key);
        else
            Secrets[key] = secret;
        return TResult::Done;
    }
    // Set from the ProxySettings parameter to test both with a store and without one.
    bool Running = true;
    QMap<QString, QString> Secrets;
};

class UpdateDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(settingsFolder.isValid());
        settingsFile = settingsFolder.filePath(QStringLiteral("settings.ini"));
        // The old contents that expectProgramUnchanged compares against; the second file sits in a
        // subfolder.
        writeFile(program.filePath(QStringLiteral("plenmark")), "old program");
        writeFile(program.filePath(QStringLiteral("help/index.htm")), "old help");
    }
    void TearDown() override
    {
        // Hidden before it is destroyed, so that no test ends with a shown window being deleted.
        if (dialog) dialog->hide();
        dialog.reset();
    }

    // The dialog as the program starts it, pointed at the test's server, key and program folder.
    // `startKeyAnswered`: the first-start question was answered before.
    TUpdateAvailableDialog &start(bool startKeyAnswered = true, const QString &startKey = StartKey)
    {
        // Without the stored start key, the dialog asks the first-start question before it does
        // anything else.
        if (startKeyAnswered) SaveFirstTimeStartID(store(), startKey);
        // The previous dialog is hidden here and destroyed when the new one is assigned below.
        if (dialog) dialog->hide();
        dialog = std::make_unique<TUpdateAvailableDialog>(messages, secrets, settingsFile);
        dialog->initializeAU(ProgramSettingsPath(), ProgramName, startKey,
                             TTestRelease::InformationAddress(server).toString(), QString(), QString());
        TUpdateClient &client = dialog->Client();
        client.SetPublicKey(release.PublicKey());
        client.SetProgramFolder(program.path());
        client.SetCurrentVersion(QStringLiteral("2.0.0.3"));
        // Counts restarts and reports success instead of restarting the test process, so tests can
        // check that a restart was or was not asked for.
        client.SetRestarter([this] {
            ++restarts;
            return true;
        });
        return *dialog;
    }

    // The update window opened from the main window, without waiting in it.
    void open()
    {
        // PrepareUpdateDialog picks the page from the dialog's state; waiting until the window is
        // exposed lets the mouse clicks that follow reach it.
        dialog->PrepareUpdateDialog(QString());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void publish(const QMap<QString, QByteArray> &files)
    {
        release.Publish(server,
                        TTestRelease::Describe(QStringLiteral("2.0.0.4"), files, QStringLiteral("Faster.")),
                        files);
    }
    void publishTwoFiles()
    {
        publish({{QStringLiteral("plenmark"), "new program, long enough to stall in"},
                 {QStringLiteral("help/index.htm"), "new help"}});
    }

    // Opened on first use and then kept, so reads see what the dialog has written to the same
    // settings file.
    const TReg &store()
    {
        if (!m_store) m_store = std::make_unique<TReg>(settingsFile);
        return *m_store;
    }

    template <typename T> T *child(const char *name)
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        // A missing widget is reported with its name but still returned as null, so the caller
        // decides whether to stop.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name)
    {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        // Checked first, since a click on a hidden or disabled button would be silently ignored
        // and fail the test later, far from the cause.
        ASSERT_TRUE(button->isVisible()) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        // A check box or radio button takes a click on its box, which lies at its left.
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        // An empty QPoint makes QTest click the widget's centre, which for a check box or radio
        // button may miss the box itself.
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : QPoint());
    }
    // Ticks or unticks a file of the list with the keyboard.
    void toggleFile(int row)
    {
        auto *list = child<QListWidget>("FileList");
        list->setFocus();
        list->setCurrentRow(row);
        // Space toggles the check state of the current item, as a user with the keyboard would.
        QTest::keyClick(list, Qt::Key_Space);
    }
    // From the check page to the downloads, every file ticked but `untick`.
    void runToDownload(const QList<int> &untick = {})
    {
        open();
        click("btnCheckNow");
        // Each page is asserted so that a wrong turn stops the walk at the step where it happened.
        ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::AvailablePage);
        click("btnUpdateNow");
        ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::WhatsNewPage);
        click("btnNext3");
        ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::FilesPage);
        for (int row : untick)
            toggleFile(row);
        click("btnNext5");
    }
    void expectProgramUnchanged()
    {
        EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))), QByteArray("old program"));
        EXPECT_EQ(readFile(program.filePath(QStringLiteral("help/index.htm"))), QByteArray("old help"));
        // Listing every entry, hidden ones included, proves that no download or temporary file was
        // left in the program folder.
        EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("help"), QStringLiteral("plenmark")}));
    }

    TLoopbackHttpServer server;
    TTestRelease release;
    QTemporaryDir program;
    QTemporaryDir settingsFolder;
    QString settingsFile;
    TRecordingMessageSink messages;
    std::shared_ptr<TFakeSecretStore> secrets = std::make_shared<TFakeSecretStore>();
    std::unique_ptr<TUpdateAvailableDialog> dialog;
    int restarts = 0;

  private:
    std::unique_ptr<TReg> m_store;
};

// ---------------------------------------------------------------------------------------------
// Opening, the first start and the automatic check

TEST_F(UpdateDialog, OpensOnThePageItsStateAsksFor)
{
    // With no stored start key, the dialog opens on the first-start question; with an empty name
    // the title has no program prefix.
    start(false);
    dialog->PrepareUpdateDialog(QString());
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::FirstStartPage);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Check for Update"));
    start(true);
    dialog->PrepareUpdateDialog(ProgramName);
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::CheckPage);
    EXPECT_EQ(dialog->windowTitle(), ProgramName + QStringLiteral(" - Check for Update"));
    EXPECT_EQ(child<QLabel>("StatusLabel")->text(),
              QStringLiteral("Updates might be available for this software."));
    // A known available update takes precedence over the check page.
    dialog->boolUpdateAvailable = true;
    dialog->PrepareUpdateDialog(QString());
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::AvailablePage);
}

TEST_F(UpdateDialog, TheFirstStartWithANewStartKeyAsksOnce)
{
    publishTwoFiles();
    start(false);
    QList<int> pagesShown;
    // Answers the question when the dialog runs; a dialog left open is closed, so no test waits.
    const auto answerWhenShown = [&] {
        // Delay 0 fires once the modal loop inside CheckForUpdateAuto is running. Both timers are
        // parented to the dialog, so a pending one dies with a dialog that start() replaces.
        QTimer::singleShot(0, dialog.get(), [&] {
            if (!dialog->isVisible()) return;
            pagesShown << dialog->CurrentPage();
            // Answering with R2 stores notifications off, so the check then contacts nothing.
            click("R2");
            click("btnClose0");
        });
        // Ends a dialog that is still open after WaitLimit, so that a wrong page can't hang the
        // test.
        QTimer::singleShot(WaitLimit, dialog.get(), [&] { dialog->done(QDialog::Rejected); });
    };
    answerWhenShown();
    EXPECT_FALSE(dialog->CheckForUpdateAuto(false));
    EXPECT_EQ(pagesShown, QList<int>{TUpdateAvailableDialog::FirstStartPage});
    const TAutomaticUpdateSettings stored = LoadAutomaticUpdateSettings(store());
    EXPECT_EQ(stored.FirstTimeStartID, StartKey);
    EXPECT_FALSE(stored.UpdateNotification);
    EXPECT_TRUE(server.Requests().isEmpty());

    // After a restart the question is not asked again for that key ...
    start(false);
    pagesShown.clear();
    answerWhenShown();
    EXPECT_FALSE(dialog->CheckForUpdateAuto(false));
    // The key stored by the first answer makes a fresh dialog skip the question.
    EXPECT_TRUE(pagesShown.isEmpty());
    // ... but is for a new one.
    start(false, QStringLiteral("PLMKINDU_02"));
    answerWhenShown();
    dialog->CheckForUpdateAuto(false);
    EXPECT_EQ(pagesShown, QList<int>{TUpdateAvailableDialog::FirstStartPage});
}

struct AutomaticCheckCase {
    const char *Name;
    bool Notification;
    bool Force;
    bool Contacts;
    bool Reports;
};

class AutomaticCheck : public UpdateDialog, public ::testing::WithParamInterface<AutomaticCheckCase>
{
};

TEST_P(AutomaticCheck, ContactsTheServerOnlyWhenAskedTo)
{
    publishTwoFiles();
    SaveUpdateNotification(store(), GetParam().Notification);
    start();
    // A forced check contacts the server even with notifications off but reports an update only
    // when notifications are on, as the table below lays out; either way nothing is shown and no
    // message is given.
    EXPECT_EQ(dialog->CheckForUpdateAuto(GetParam().Force), GetParam().Reports);
    EXPECT_EQ(!server.Requests().isEmpty(), GetParam().Contacts);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Start, AutomaticCheck,
    ::testing::Values(AutomaticCheckCase{"NotificationOffNoForce", false, false, false, false},
                      AutomaticCheckCase{"NotificationOffForced", false, true, true, false},
                      AutomaticCheckCase{"NotificationOn", true, false, true, true},
                      AutomaticCheckCase{"NotificationOnForced", true, true, true, true}),
    [](const ::testing::TestParamInfo<AutomaticCheckCase> &info) { return std::string(info.param.Name); });

// The check the main window starts after it opens: it asks the server only with the user's leave.
TEST_F(UpdateDialog, TheStartupCheckContactsNothingWithNotificationsOff)
{
    publishTwoFiles();
    for (const bool notification : {false, true}) {
        SaveUpdateNotification(store(), notification);
        start();
        QWidget window;
        // Made a child of the window that StartupCheck is given, so the check runs on this dialog,
        // whose signal the test hears. Passing windowFlags keeps it a dialog window rather than an
        // embedded widget.
        dialog->setParent(&window, dialog->windowFlags());
        QList<bool> told;
        QObject::connect(dialog.get(), &TUpdateAvailableDialog::updateAvailabilityChanged,
                         [&told](bool available) { told << available; });
        TUpdateAvailableDialog::StartupCheck(&window);
        // Detached before the local window is destroyed, which would otherwise delete the dialog
        // that the unique_ptr still owns.
        dialog->setParent(nullptr, dialog->windowFlags());
        EXPECT_EQ(!server.Requests().isEmpty(), notification) << notification;
        // The availability signal fires once either way: false when no check ran, true when the
        // server offered 2.0.0.4.
        EXPECT_EQ(told, QList<bool>{notification}) << notification;
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(UpdateDialog, TheAutomaticCheckKeepsErrorsToItself)
{
    // Both information files published here fail to verify, the last one being signed by a release
    // whose key the dialog does not hold; the automatic check must swallow the error.
    release.PublishText(server, "[Update]\nnot signed by anyone we know");
    TTestRelease().PublishText(server, "[Update]\nFormat=1\n");
    start();
    EXPECT_FALSE(dialog->CheckForUpdateAuto(true));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(UpdateDialog, WithoutItsValuesItIsNotInitialized)
{
    dialog = std::make_unique<TUpdateAvailableDialog>(messages, secrets, settingsFile);
    // With an empty information address the dialog stays uninitialised, and even a forced check
    // only reports that.
    dialog->initializeAU(ProgramSettingsPath(), ProgramName, StartKey, QString(), QString(), QString());
    EXPECT_FALSE(dialog->AuInitialized);
    EXPECT_FALSE(dialog->CheckForUpdateAuto(true));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Automatic Update Not Initialized!")});
}

TEST_F(UpdateDialog, TheNotificationChoiceIsOneFlagOnEveryPage)
{
    start();
    open();
    auto *onCheckPage = child<QCheckBox>("AutoUpdateNoteCheckBox");
    auto *onProxyPage = child<QCheckBox>("AutoUpdateNoteCheckBox2");
    // The two check boxes, the R1/R2 radio buttons and the stored UpdateNotification setting all
    // follow one flag, and every change is saved at once.
    EXPECT_TRUE(onCheckPage->isChecked());
    click("AutoUpdateNoteCheckBox");
    EXPECT_FALSE(onProxyPage->isChecked());
    EXPECT_FALSE(child<QRadioButton>("R1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("R2")->isChecked());
    EXPECT_FALSE(LoadAutomaticUpdateSettings(store()).UpdateNotification);
    click("btnProxySettings1");
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::ProxyPage);
    click("AutoUpdateNoteCheckBox2");
    EXPECT_TRUE(onCheckPage->isChecked());
    EXPECT_TRUE(LoadAutomaticUpdateSettings(store()).UpdateNotification);
}

// ---------------------------------------------------------------------------------------------
// Check Now and the update

TEST_F(UpdateDialog, CheckNowWithoutANewerVersionSaysSo)
{
    const QMap<QString, QByteArray> files{{QStringLiteral("plenmark"), "same program"}};
    // A release describing the running version, so the manual check reports that no update exists
    // and stays on the check page.
    release.Publish(server, TTestRelease::Describe(QStringLiteral("2.0.0.3"), files, QString()), files);
    start();
    open();
    click("btnCheckNow");
    EXPECT_EQ(messages.Texts(), QStringList{NoUpdate});
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::CheckPage);
    EXPECT_EQ(child<QLabel>("StatusLabel")->text(),
              QStringLiteral("Updates might be available for this software."));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(UpdateDialog, UpdatesTheTickedFilesOnRestart)
{
    publishTwoFiles();
    start();
    open();
    click("btnCheckNow");
    EXPECT_EQ(child<QLabel>("StatusLabel")->text(), QStringLiteral("Update Available"));
    click("btnUpdateNow");
    EXPECT_EQ(child<QPlainTextEdit>("WhatsNewMemo")->toPlainText(), QStringLiteral("Faster."));
    click("btnNext3");
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::FilesPage);
    EXPECT_EQ(child<QLabel>("FileCount")->text(), QStringLiteral("Number of files: 2"));
    auto *list = child<QListWidget>("FileList");
    ASSERT_EQ(list->count(), 2);
    // Files are listed by path in sorted order, so the help file comes first and unticking row 0
    // leaves only the program file to fetch.
    ASSERT_EQ(list->item(0)->text(), QStringLiteral("help/index.htm"));
    toggleFile(0);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    click("btnNext5");
    ASSERT_TRUE(waitUntil([this] { return dialog->CurrentPage() == TUpdateAvailableDialog::CompletedPage; }));
    // The label keeps the last file downloaded.
    EXPECT_EQ(child<QLabel>("ActiveFile")->text(), QStringLiteral("Downloading plenmark"));
    // Downloaded and checked, yet nothing replaced before the restart.
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))), QByteArray("old program"));
    click("btnRestartNow");
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("plenmark"))),
              QByteArray("new program, long enough to stall in"));
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("help/index.htm"))), QByteArray("old help"));
    // The unticked file was never requested from the server.
    EXPECT_FALSE(server.Requests().contains(FilesFolder + QStringLiteral("help/index.htm")));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(UpdateDialog, TheAvailablePageListsTheStepsAnUpdateTakes)
{
    start();
    QStringList steps;
    // Six names are tried, but only four step labels exist; the missing names are skipped.
    for (int i = 1; i <= 6; ++i)
        if (auto *step = dialog->findChild<QLabel *>(QStringLiteral("UpdateStep%1").arg(i)))
            steps << step->text();
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("1. What's new in this update"),
                           QStringLiteral("2. Files available for update"),
                           QStringLiteral("3. Download files"), QStringLiteral("4. Finalize Update")}));
}

TEST_F(UpdateDialog, TheProgressBarTakesFilesOfAnySize)
{
    start();
    open();
    auto *bar = child<QProgressBar>("DownloadProgress");
    ASSERT_NE(bar, nullptr);
    // Sizes up to the largest qint64 must still give a positive maximum, with half a file shown as
    // about half the bar and a whole file as a full bar.
    for (const qint64 size :
         {qint64(1000), qint64(3) << 30, qint64(5) << 40, std::numeric_limits<qint64>::max()}) {
        emit dialog->Client().fileProgress(QStringLiteral("plenmark"), size / 2, size);
        ASSERT_GT(bar->maximum(), 0) << size;
        EXPECT_NEAR(static_cast<double>(bar->value()) / bar->maximum(), 0.5, 0.01) << size;
        emit dialog->Client().fileProgress(QStringLiteral("plenmark"), size, size);
        EXPECT_EQ(bar->value(), bar->maximum()) << size;
    }
}

TEST_F(UpdateDialog, UntickingEveryFileDisablesNext)
{
    publishTwoFiles();
    start();
    open();
    click("btnCheckNow");
    click("btnUpdateNow");
    click("btnNext3");
    auto *next = child<QPushButton>("btnNext5");
    toggleFile(0);
    EXPECT_TRUE(next->isEnabled());
    toggleFile(1);
    EXPECT_FALSE(next->isEnabled());
    // The count shows every file offered, ticked or not.
    EXPECT_EQ(child<QLabel>("FileCount")->text(), QStringLiteral("Number of files: 2"));
    toggleFile(1);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(UpdateDialog, CancelOnTheCompletedPageInstallsNothing)
{
    publishTwoFiles();
    start();
    runToDownload();
    ASSERT_TRUE(waitUntil([this] { return dialog->CurrentPage() == TUpdateAvailableDialog::CompletedPage; }));
    click("btnCancel7");
    EXPECT_FALSE(dialog->isVisible());
    // Files are replaced only on restart, so cancelling after the download leaves the program as
    // it was.
    EXPECT_EQ(restarts, 0);
    expectProgramUnchanged();
}

// Installed by the package manager: the check still finds the newer version and the dialog says
// how to get it, but nothing is downloaded or replaced, whichever way the update is asked for.
TEST_F(UpdateDialog, InAPackageItTellsOfTheNewVersionAndInstallsNothing)
{
    publishTwoFiles();
    // The first-start question says what the check does in a package.
    start(false);
    // A package-managed program gets first-start text that names the package manager.
    dialog->SetPackageManaged(true);
    dialog->PrepareUpdateDialog(QString());
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::FirstStartPage);
    EXPECT_TRUE(child<QLabel>("FirstStartText")->text().contains(QStringLiteral("package manager")));

    start();
    dialog->SetPackageManaged(true);
    EXPECT_TRUE(dialog->PackageManaged());
    // The automatic check tells the window that a newer version exists ...
    EXPECT_TRUE(dialog->CheckForUpdateAuto(false));
    // ... and "Check Now" in the dialog finds it too: the dialog says which and how to get it,
    // offering no update of its own.
    dialog->boolUpdateAvailable = false;
    open();
    click("btnCheckNow");
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::AvailablePage);
    EXPECT_EQ(child<QLabel>("AvailableHeading")->text(), QStringLiteral("A newer version is available"));
    const QString text = child<QLabel>("AvailableText")->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Plenmark 2.0.0.4 is available"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("apt"))) << text.toStdString();
    EXPECT_FALSE(child<QPushButton>("btnUpdateNow")->isVisible());
    EXPECT_FALSE(child<QLabel>("UpdateStep1")->isVisible());
    // The update asked for anyway starts nothing and installs nothing.
    dialog->Client().StartUpdate();
    EXPECT_FALSE(dialog->Client().Busy());
    EXPECT_FALSE(dialog->Client().Restart(true));
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::AvailablePage);
    EXPECT_EQ(child<QPushButton>("btnCancel2")->text(), QStringLiteral("&Close"));
    click("btnCancel2");
    EXPECT_FALSE(dialog->isVisible());
    for (const QString &request : server.Requests())
        EXPECT_FALSE(request.startsWith(FilesFolder)) << request.toStdString();
    EXPECT_EQ(restarts, 0);
    expectProgramUnchanged();
    EXPECT_TRUE(messages.Messages.empty());

    // Back to a program of its own: the update is offered again.
    dialog->SetPackageManaged(false);
    open();
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::AvailablePage);
    EXPECT_TRUE(child<QPushButton>("btnUpdateNow")->isVisible());
    EXPECT_EQ(child<QLabel>("AvailableHeading")->text(), QStringLiteral("Updates are available!"));
}

// How an update goes wrong, and what the user is told.
enum class TFault { TamperedFile, MissingFile, ConnectionLost, TooSlow, BadSignature, NameOutside };

struct FaultCase {
    const char *Name;
    TFault Fault;
    int Status;
    // The sentence that tells why, when the code alone does not.
    const char *Detail = nullptr;
};

class UpdateFault : public UpdateDialog, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(UpdateFault, EndsTheUpdateWithItsMessageAndKeepsNothing)
{
    publishTwoFiles();
    const QString programPath = FilesFolder + QStringLiteral("plenmark");
    // Used only by BadSignature and NameOutside, which rewrite its formatted text.
    const TUpdateInformation information = TTestRelease::Describe(
        QStringLiteral("2.0.0.4"), {{QStringLiteral("plenmark"), "new program"}}, QStringLiteral("Faster."));
    start();
    switch (GetParam().Fault) {
    case TFault::TamperedFile:
        // Served content that differs from what the release signed.
        server.Put(programPath, "new program, long enough to stall in, and more");
        break;
    case TFault::MissingFile:
        server.Remove(programPath);
        break;
    case TFault::ConnectionLost:
        dialog->Client().SetReceiveTimeout(200);
        server.Put(programPath, "new program, long enough to stall in", 8);
        break;
    case TFault::TooSlow:
        // A byte at a time, each inside the receive time-out, past the download's time limit.
        dialog->Client().SetTimeLimits(WaitLimit, 300, 1024 * 1024);
        server.Trickle(programPath, "new program, long enough to stall in", 20);
        break;
    case TFault::BadSignature:
        server.Put(QStringLiteral("/update/KOR/PLMKMAIN/PLMKMAIN.INF"),
                   FormatUpdateInformation(information).replace("Faster.", "Better."));
        break;
    case TFault::NameOutside:
        // Republished and signed, but naming a file outside the program folder; the last check
        // shows that nothing was written beside that folder.
        release.PublishText(server,
                            FormatUpdateInformation(information).replace(" plenmark\n", " ../outside\n"));
        break;
    }
    // These two faults show at the check. The others show during the download, after which the
    // dialog closes itself, so the test waits until it is hidden.
    const bool atCheck = GetParam().Fault == TFault::BadSignature || GetParam().Fault == TFault::NameOutside;
    if (atCheck) {
        open();
        click("btnCheckNow");
    } else {
        runToDownload();
        ASSERT_TRUE(waitUntil([this] { return !dialog->isVisible(); }));
    }
    const QString detail =
        GetParam().Detail ? QStringLiteral("\n\n") + QLatin1String(GetParam().Detail) : QString();
    // An abort message reads "Update aborted : ", then the status text, then the detail where one
    // is given, then Retry.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Update aborted : ") +
                                            UpdateStatusMessage(GetParam().Status) + detail + Retry});
    EXPECT_EQ(messages.Messages.front().Icon, TMessageIcon::Error);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->boolAbortAutoUpdate);
    EXPECT_EQ(restarts, 0);
    expectProgramUnchanged();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(program.path()).dir().filePath(QStringLiteral("outside"))));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UpdateFault,
    ::testing::Values(FaultCase{"TamperedFile", TFault::TamperedFile, UpdateStatus::SignatureError},
                      FaultCase{"MissingFile", TFault::MissingFile, UpdateStatus::UpdateNotFound},
                      FaultCase{"ConnectionLost", TFault::ConnectionLost, UpdateStatus::AccessError},
                      FaultCase{"TooSlow", TFault::TooSlow, UpdateStatus::AccessError,
                                "The download of plenmark did not end within 1 second."},
                      FaultCase{"BadSignature", TFault::BadSignature, UpdateStatus::SignatureError},
                      FaultCase{"NameOutside", TFault::NameOutside, UpdateStatus::IncorrectSource}),
    [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.Name); });

TEST_F(UpdateDialog, TheAbortQuestionDecidesWhetherTheDownloadGoesOn)
{
    publishTwoFiles();
    server.Put(FilesFolder + QStringLiteral("plenmark"), "new program, long enough to stall in", 8);
    start();
    dialog->Client().SetReceiveTimeout(WaitLimit);
    runToDownload();
    ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::DownloadPage);
    // Cancel to the question keeps the download running; Yes stops it and closes the dialog.
    messages.Answer = TMessageResult::Cancel;
    click("btnAbortUpdate");
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Abort update process?")});
    EXPECT_EQ(messages.Messages.back().Buttons, TMessageButtons::YesCancel);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Client().Busy());
    messages.Answer = TMessageResult::Yes;
    click("btnAbortUpdate");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Client().Busy());
    // A status code that is no error, and errors after the abort, say nothing.
    emit dialog->Client().status(3);
    emit dialog->Client().status(UpdateStatus::AccessError);
    // Only the two abort questions were shown; the status signals emitted after the abort added
    // nothing.
    EXPECT_EQ(messages.Messages.size(), 2u);
    expectProgramUnchanged();
}

TEST_F(UpdateDialog, ClosingTheWindowDuringTheDownloadCancelsIt)
{
    publishTwoFiles();
    server.Put(FilesFolder + QStringLiteral("plenmark"), "new program, long enough to stall in", 8);
    start();
    dialog->Client().SetReceiveTimeout(WaitLimit);
    runToDownload();
    // Escape closes the dialog and cancels the download without asking and without any message.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Client().Busy());
    EXPECT_TRUE(messages.Messages.empty());
    expectProgramUnchanged();
}

// ---------------------------------------------------------------------------------------------
// The proxy settings

// Every file under the folders a run of the program writes to, holding `text`.
QStringList filesHolding(const QStringList &folders, const QString &text)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Reads every file, hidden ones included, and matches the text's UTF-8 bytes anywhere
            // in it.
            if (readFile(path).contains(text.toUtf8())) found << path;
        }
    }
    return found;
}

class ProxySettings : public UpdateDialog, public ::testing::WithParamInterface<bool>
{
  protected:
    void typeProxy(const QString &password)
    {
        click("btnProxySettings1");
        ASSERT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::ProxyPage);
        click("UseProxy");
        for (const auto &[name, text] : {std::pair{"ProxyAddress", QStringLiteral("proxy.example.test")},
                                         std::pair{"ProxyPort", QStringLiteral("3128")},
                                         std::pair{"ProxyUserName", QStringLiteral("proxyuser")},
                                         std::pair{"ProxyPassword", password}}) {
            auto *edit = child<QLineEdit>(name);
            // Selecting all first makes the typed text replace what the field holds, such as a
            // default port.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
    }
};

TEST_P(ProxySettings, ThePasswordNeverReachesAFile)
{
    secrets->Running = GetParam();
    // A fresh random password, so a file can hold it only if this run wrote it there.
    const QString password = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    start();
    open();
    typeProxy(password);
    click("btnAccept");
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::CheckPage);
    const QNetworkProxy proxy = dialog->Client().Proxy();
    EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.example.test"));
    EXPECT_EQ(proxy.port(), 3128);
    EXPECT_EQ(proxy.password(), password);
    const TAutomaticUpdateSettings stored = LoadAutomaticUpdateSettings(store());
    EXPECT_TRUE(stored.UseProxy);
    EXPECT_EQ(stored.ProxyAddress, QStringLiteral("proxy.example.test"));
    EXPECT_EQ(stored.ProxyPort, 3128);
    EXPECT_EQ(stored.ProxyUserName, QStringLiteral("proxyuser"));
    // Without a running store the password is kept only in memory for this dialog.
    EXPECT_EQ(dialog->ProxyPasswordInMemoryOnly(), !GetParam());
    // Without a secret store the user is told once.
    const QStringList told = messages.Texts();
    // Accepting a second time must not repeat the notice about the missing store.
    click("btnProxySettings1");
    click("btnAccept");
    EXPECT_EQ(messages.Texts(), told);
    EXPECT_EQ(told.size(), GetParam() ? 0 : 1);

    // A restart finds the password again only where a secret store keeps it.
    start();
    open();
    click("btnProxySettings1");
    EXPECT_EQ(child<QLineEdit>("ProxyPassword")->text(), GetParam() ? password : QString());
    EXPECT_EQ(child<QLineEdit>("ProxyAddress")->text(), QStringLiteral("proxy.example.test"));
    EXPECT_EQ(secrets->Secrets.value(TProxyPassword::KeyName(ProgramSettingsPath())),
              GetParam() ? password : QString());
    const QStringList folders{QDir::homePath(), settingsFolder.path(), program.path(),
                              QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    // Searches home, the settings folder, the program folder and the temporary folder, so that the
    // password is written to no file in any of them.
    EXPECT_EQ(filesHolding(folders, password), QStringList());
}

INSTANTIATE_TEST_SUITE_P(SecretStore, ProxySettings, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Running" : "NotRunning");
                         });

TEST_F(UpdateDialog, CancelOnTheProxyPageStoresNothing)
{
    start();
    // Set before the proxy page is opened on its own; after Cancel it reads -1.
    dialog->intProxyReturnPage = 0;
    // Runs inside the modal loop of ShowProxySettingDialog; the typed address must be dropped both
    // from the settings and from the field.
    QTimer::singleShot(0, dialog.get(), [this] {
        child<QLineEdit>("ProxyAddress")->setText(QStringLiteral("typed.example.test"));
        click("btnCancel8");
    });
    QTimer::singleShot(WaitLimit, dialog.get(), [this] { dialog->done(QDialog::Rejected); });
    // Opened on its own, the proxy page closes with Cancel.
    EXPECT_EQ(dialog->ShowProxySettingDialog(), QDialog::Rejected);
    EXPECT_EQ(dialog->intProxyReturnPage, -1);
    EXPECT_EQ(LoadAutomaticUpdateSettings(store()).ProxyAddress, QString());
    EXPECT_EQ(child<QLineEdit>("ProxyAddress")->text(), QString());
}

TEST_F(UpdateDialog, APortThatIsNoNumberStopsTheStore)
{
    start();
    open();
    click("btnProxySettings1");
    click("UseProxy");
    child<QLineEdit>("ProxyPort")->clear();
    QTest::keyClicks(child<QLineEdit>("ProxyUserName"), QStringLiteral("someone"));
    click("btnAccept");
    // The empty port is refused with this message, and the dialog stays on the proxy page.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(dialog->CurrentPage(), TUpdateAvailableDialog::ProxyPage);
    const TAutomaticUpdateSettings stored = LoadAutomaticUpdateSettings(store());
    EXPECT_TRUE(stored.UseProxy);
    // The stored port keeps 8080 and the user name typed with the bad port is not written, while
    // UseProxy reads back true.
    EXPECT_EQ(stored.ProxyPort, 8080);
    EXPECT_EQ(stored.ProxyUserName, QString());
}

// The desktop's own secret store, where one runs (a desktop session, or the private one that
// tests/scripts/with-secret-store.sh starts for the test run, which sets PLENMARK_SECRET_STORE_REQUIRED:
// there a store that does not answer is a failure); elsewhere there is nothing to find again,
// which the fake store's NotRunning case covers.
TEST(DesktopSecretStore, KeepsTheProxyPasswordAcrossARestart)
{
    const QString service = QStringLiteral("PLMKIND-test");
    const QString password = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        TKeychainSecretStore store(service);
        TProxyPassword proxy(store);
        // A failed save means no store answers: in the run that requires one, the test fails;
        // anywhere else it is skipped.
        if (!proxy.Save(ProgramSettingsPath(), password)) {
            if (qEnvironmentVariableIsSet("PLENMARK_SECRET_STORE_REQUIRED"))
                FAIL() << "the secret store started for the test does not answer";
            GTEST_SKIP() << "no secret store runs here";
        }
    }
    TKeychainSecretStore store(service);
    TProxyPassword again(store);
    again.Load(ProgramSettingsPath());
    EXPECT_EQ(again.Value(), password);
    EXPECT_FALSE(again.MemoryOnly());
    // Saving an empty password removes the stored one again, and the password must not appear in
    // any file under home.
    EXPECT_TRUE(again.Save(ProgramSettingsPath(), QString()));
    EXPECT_EQ(filesHolding({QDir::homePath()}, password), QStringList());
}

} // namespace

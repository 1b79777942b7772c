// The main window end to end: real widgets on the offscreen platform, driven the way a user drives
// them, with every message recorded instead of shown.
#include "DriveCatalog.h"
#include "MainWindowTest.h"
#include "MessageSink.h"
#include "ParameterNumbers.h"
#include "TAppSel2.h"
#include "TBackstageGallery.h"
#include "TBackstageView.h"
#include "TEnergyEstimationView.h"
#include "TFanForm.h"
#include "TMultip.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "TResultFields.h"
#include "TSystemEditor.h"
#include "XebEnergyFeatures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// The sample project used by most tests below; the Step 4 test expects its command-line
// calculation to list five systems, and singleSystemSample edits its [PROJECT-TYPE] section.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// Each test gets a window built in SetUp but not yet shown, so it can store preferences or name a
// command-line file before start() shows the window.
class MainWindow : public MainWindowTest
{
  protected:
    // makeWindow is also called again by tests that loop over several fresh windows, after they
    // call TearDown themselves.
    void SetUp() override { makeWindow(); }

    // Builds and shows the window, as the program does after the splash.
    void start(const QString &commandLineFile = QString())
    {
        // The file is named before the window is shown, and the tests expect the project to be
        // open as soon as start returns.
        if (!commandLineFile.isEmpty()) m_window->SetCommandLineFile(commandLineFile);
        showWindow();
    }

    // Shortcut to the workspace that the document holds; tests read Project_Type, Selected_System
    // and System_Count from it.
    TProjectState &m_state() { return m_document->Workspace(); }

    // The user's preference "Project introduction screen" switched off, as the setup dialog stores it.
    void withoutIntroductionScreen()
    {
        // Writes false under section PROGRAM, key L2. Without this, NewSingleSystemProject first
        // shows the introduction screen (see TheIntroductionScreenComesOnlyBeforeANewProject)
        // instead of the step pages.
        m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false);
    }

    // Finds the edit by object name anywhere under the window and gives null if none has that
    // name; type() asserts on that null.
    TParameterEdit *edit(const char *name) const
    {
        return m_window->findChild<TParameterEdit *>(QString::fromLatin1(name));
    }

    // Types a value into an edit and leaves it, as a user does.
    void type(TParameterEdit *target, const QString &text)
    {
        // ASSERT inside a void helper returns only from the helper, but the test is still marked
        // as failed.
        ASSERT_NE(target, nullptr);
        target->setFocus();
        // Selecting everything first makes the typed keys replace the old value instead of being
        // added to it.
        target->selectAll();
        QTest::keyClicks(target, text);
        // Moving focus to the page control makes the edit lose focus, the way a user leaves a
        // field. The Step 3 total test relies on the value being taken over at that moment.
        m_window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setFocus();
        // Delivers the focus-change events now, so the value has been taken over before the caller
        // checks anything.
        QApplication::processEvents();
    }

    // The sample project as a single-system project in a folder of the test.
    QString singleSystemSample()
    {
        QFile in(kSample);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray data = in.readAll();
        // Finds the section header. The line after it holds the project type, and its first byte
        // is overwritten below.
        const int at = data.indexOf("[PROJECT-TYPE]");
        EXPECT_GE(at, 0);
        // The start of the line after the header. For example, if that line is "1", replacing one
        // byte leaves "0", which marks a single-system project.
        const int value = data.indexOf('\n', at) + 1;
        // Only the first character of the value line is replaced. Any further characters on that
        // line stay as they were, and the system sections are all kept.
        data.replace(value, 1, "0");
        // The blank in the file name is needed by OpensTheCommandLineFileWhoseNameHasABlank. The
        // file goes into the test's own folder, so the shipped sample stays unchanged.
        const QString fileName = m_folder.filePath(QStringLiteral("Single Fan.PLMKPJProj"));
        QFile out(fileName);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return fileName;
    }
};

// The result fields of every system as plenmark-cli calc --json gives them.
QJsonArray cliSystems(const QString &fileName)
{
    // Runs the command-line calculator on the same file, so that the window's figures can be
    // compared with an independent calculation.
    QProcess cli;
    cli.start(QStringLiteral(PLENMARK_CLI),
              {QStringLiteral("calc"), QStringLiteral("--json"), QStringLiteral("--defaults"), fileName});
    // Waits at most 60 seconds. On a non-zero exit the error output is printed with the failure.
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // If the output is not valid JSON, the result is an empty array, and the callers' size
    // assertions then fail.
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object()[QStringLiteral("systems")].toArray();
}

// Compares every result field of the view, text for text, with one system of the command-line
// output. Keys are field numbers written as strings.
void expectSameFields(const TEnergyEstimationView &view, const QJsonObject &system)
{
    const QJsonObject fields = system[QStringLiteral("fields")].toObject();
    // Checks the count first, so a field missing from the output cannot pass unnoticed. The ASSERT
    // returns from this helper, and the field loop is then skipped.
    ASSERT_EQ(fields.size(), ResultFieldCount + LifeCycleFieldCount);
    // Each failure names the system index and the field key, so a mismatch can be found among all
    // systems.
    for (auto field = fields.begin(); field != fields.end(); ++field)
        EXPECT_EQ(view.ResultFieldText(field.key().toInt()), field.value().toString())
            << "system " << system[QStringLiteral("index")].toInt() << ", field "
            << field.key().toStdString();
}

TEST_F(MainWindow, StartsOnTheStartScreenWithTheProgramTitle)
{
    // Without a command-line file, showing the window leaves no project active, so the status
    // panels show their empty-state texts.
    start();
    EXPECT_TRUE(m_window->StartScreenVisible());
    EXPECT_EQ(m_window->windowTitle(), "Korvane Plenmark - Industrial");
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel3")->text().trimmed(), "Not Active");
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel2")->text(), " Project Type: <Not Defined>");
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel1")->text(), " Project Name: <No Name>");
}

TEST_F(MainWindow, ProjectInformationWithoutAProjectSaysThatNoneIsActive)
{
    start();
    // A real mouse click on the tool button. With no project, the only result is one information
    // message.
    QTest::mouseClick(m_window->findChild<QToolButton *>("btnProjectInformation"), Qt::LeftButton);
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_EQ(m_messages.Messages[0].Text, "There is currently no project active.");
    EXPECT_EQ(m_messages.Messages[0].Icon, TMessageIcon::Information);
    EXPECT_FALSE(m_document->IsActive());
}

TEST_F(MainWindow, StepFiveIsHeadedPlenmarkReport)
{
    start();
    EXPECT_EQ(m_window->findChild<QLabel *>("lblStp5_Titl")->text(), "Plenmark Report");
}

TEST_F(MainWindow, TheUpdateAvailablePanelOpensTheUpdateCheck)
{
    start();
    // The update panel is looked up by object name and made visible here, so that the click can
    // reach it.
    auto *panel = m_window->findChild<QLabel *>("STATUSPANEL4");
    ASSERT_NE(panel, nullptr);
    panel->setVisible(true);
    QString shown;
    // The click opens a modal dialog and does not return until it closes. The zero-delay timer
    // runs inside that dialog's event loop, records its class and closes it.
    QTimer::singleShot(0, m_window.get(), [&shown] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = dialog->metaObject()->className();
            dialog->close();
        }
    });
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(shown, "TUpdateAvailableDialog");
}

TEST_F(MainWindow, AnInvalidDutyCycleTakesTheUserToTheEditorAndNeverBlocksAClosedProject)
{
    // The preference is switched off so that the new project goes straight to the step pages.
    withoutIntroductionScreen();
    start();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    m_window->ActivateStep(TabSection::Step3);
    // The times add up to more than 100 %.
    m_window->Fields().ShowValue(Parameter::FlowTime(1), 90);
    // The backstage is shown so the test can check that the refused close takes the user out of it
    // and back to Step 3.
    m_window->ShowBackstage(true);
    // Cleared so that only the message from closing is counted.
    m_messages.Messages.clear();
    // Closing is refused. The one message is the duty-cycle complaint, and the window shows the
    // step pages on Step 3.
    EXPECT_FALSE(m_window->close());
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_FALSE(m_window->Backstage()->isVisible());
    EXPECT_TRUE(m_window->StepPagesVisible());
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step3);

    // Closed, the project's duty cycle no longer stands in the way of ending the program.
    m_messages.Answer = TMessageResult::No;
    m_window->CloseProjectClick();
    ASSERT_FALSE(m_document->IsActive());
    m_messages.Messages.clear();
    // With no project active the window is on the start screen, where closing asks nothing, so no
    // message at all is expected.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_messages.Messages.empty()) << m_messages.Texts().join('|').toStdString();
}

TEST_F(MainWindow, OpensTheCommandLineFileWhoseNameHasABlank)
{
    const QString fileName = singleSystemSample();
    // The file name goes in as a command-line file. It opens unmodified on Step 1, with the file
    // name in the title.
    start(fileName);
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_EQ(m_window->windowTitle(), "Korvane Plenmark - Industrial: Single Fan.PLMKPJProj");
    EXPECT_TRUE(m_window->StepPagesVisible());
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step1);
    EXPECT_FALSE(m_document->IsModified());
    EXPECT_TRUE(m_messages.Messages.empty()) << m_messages.Texts().join('|').toStdString();
}

// What Step 3's pages show: every named label, edit, button and list with its text, state and
// whether it is in sight on its page.
QStringList step3Snapshot(QWidget &window)
{
    // Builds one sorted line per named widget under the Step 3 pages. The caller can then compare
    // two windows' pages as plain text.
    QStringList shown;
    auto *pages = window.findChild<QWidget *>(QStringLiteral("pnlStp3"));
    // A single marker line when the pages do not exist, so a comparison shows why it fails instead
    // of comparing two empty lists.
    if (!pages) return {QStringLiteral("no Step 3 pages")};
    for (QWidget *w : pages->findChildren<QWidget *>()) {
        // Skips unnamed widgets and Qt's own internal children (named qt_...), since their
        // presence does not depend on the project.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            text = line->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Buttons add " [x]" when checked, so check boxes and radio buttons show their state
            // as well as their caption.
            text = button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            text = combo->currentText();
        } else {
            // Widgets of other kinds are left out of the snapshot.
            continue;
        }
        // Format: name=text, then "disabled " and/or "hidden". Visibility is taken relative to the
        // page container, so it does not depend on which step is in front.
        shown << QStringLiteral("%1=%2 %3%4")
                     .arg(w->objectName(), text, w->isEnabled() ? "" : "disabled ",
                          w->isVisibleTo(pages) ? "" : "hidden");
    }
    // Sorted so that the order in which the widgets were created, early or late, makes no
    // difference to the comparison.
    shown.sort();
    return shown;
}

// Step 3's pages are made when Step 3 is first shown: a project opened before shows in them as in
// pages made with the window. The sample has several systems (the overview), the single-system
// file one (the editor, made as the project opens, since it holds the system).
TEST_F(MainWindow, Step3PagesMadeWhenFirstShownShowTheOpenedProjectAsPagesMadeAtOnce)
{
    // Runs the same comparison for the several-systems sample and for the single-system copy.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single system" : "several systems");
        const QString file = single ? singleSystemSample() : kSample;
        // Indexed by the bool madeAtOnce: slot 1 holds the window whose editor exists before the
        // project opens, slot 0 the window whose pages are made on first showing.
        QStringList snapshots[2];
        int selected[2] = {};
        for (const bool madeAtOnce : {true, false}) {
            // Throws away the current window and builds a new one, so each pass starts from a
            // fresh window.
            TearDown();
            m_messages.Messages.clear();
            makeWindow();
            if (madeAtOnce) {
                // In the first pass, the editor must already exist before any project is opened.
                ASSERT_NE(m_window->Editor(), nullptr);
            }
            start(file);
            ASSERT_TRUE(m_document->IsActive());
            // For several systems, the lazy pass must really be lazy: neither the editor nor the
            // Step 3 pages may exist before Step 3 is shown.
            if (!madeAtOnce && !single) {
                EXPECT_EQ(m_window->findChild<TSystemEditor *>(), nullptr);
                EXPECT_EQ(m_window->findChild<QWidget *>(QStringLiteral("pnlStp3")), nullptr);
            }
            m_window->ActivateStep(TabSection::Step3);
            // Lets the page-building and focus events finish before the snapshot is taken.
            QApplication::processEvents();
            snapshots[madeAtOnce] = step3Snapshot(*m_window);
            selected[madeAtOnce] = m_state().Selected_System;
            EXPECT_TRUE(m_messages.Messages.empty()) << m_messages.Texts().join('|').toStdString();
        }
        // More than 100 lines, so the equal comparison below cannot pass just because both
        // snapshots are nearly empty.
        EXPECT_GT(snapshots[true].size(), 100);
        EXPECT_EQ(snapshots[false].join('\n').toStdString(), snapshots[true].join('\n').toStdString());
        EXPECT_EQ(selected[false], selected[true]);
        // Checked on the last window built, the lazy one. A single system shows the editor;
        // several show the overview.
        EXPECT_EQ(m_window->Step3Mode(), single ? TStep3Mode::Editor : TStep3Mode::Overview);
    }
}

// The program reads the drive catalog only for the system editor: a project of several systems
// opens without it, and the first showing of Step 3 reads it once.
TEST_F(MainWindow, TheDriveCatalogIsReadOnceWhenTheEditorIsFirstNeeded)
{
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single system" : "several systems");
        TearDown();
        makeWindow();
        int loads = 0;
        // The loader stands in for reading the catalog and only counts calls, so a test can see
        // when reading happens.
        m_window->SetDriveCatalogLoader([&loads] { ++loads; });
        start(single ? singleSystemSample() : kSample);
        // A single-system file needs the editor while it opens, so the catalog is read once
        // already. With several systems it is not read at all yet.
        EXPECT_EQ(loads, single ? 1 : 0);
        m_window->ActivateStep(TabSection::Step3);
        m_window->ActivateStep(TabSection::Step4);
        m_window->ActivateStep(TabSection::Step3);
        // Leaving Step 3 and coming back does not read the catalog again, so the count stays at
        // one in both cases.
        EXPECT_EQ(loads, 1);
    }
}

TEST_F(MainWindow, AMissingCommandLineFileOpensNothingAndSaysNothing)
{
    // A command-line file that does not exist is passed over silently, and the start screen stays
    // in front.
    start(m_folder.filePath(QStringLiteral("missing.PLMKPJProj")));
    EXPECT_FALSE(m_document->IsActive());
    EXPECT_TRUE(m_window->StartScreenVisible());
    EXPECT_TRUE(m_messages.Messages.empty());
}

TEST_F(MainWindow, LeavingStep3WithAWrongTotalKeepsTheUserThere)
{
    withoutIntroductionScreen();
    start();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    m_window->ActivateStep(TabSection::Step3);
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step3);
    // The fan's default times add up to 100; ten less on the fourth point gives 90.
    TParameterEdit *time4 = edit("A119");
    type(time4, QStringLiteral("11"));
    // The message separates its two lines with a carriage return; the comparison needs the exact
    // text.
    const QString totalMessage = QStringLiteral(
        "Total Duty Cycle Percentages should equal 100%.\rPercentages entered currently equal: 90%");

    // Each attempt has a name, printed with a failure, and the action that tries to leave Step 3.
    struct Attempt {
        const char *name;
        std::function<void(TFanForm &)> leave;
    };
    const Attempt attempts[] = {
        {"Continue", [](TFanForm &w) { w.ContinueClick(); }},
        {"Go Back", [](TFanForm &w) { w.GoBackClick(); }},
        {"Step 4 tab", [](TFanForm &w) { w.ActivateStep(TabSection::Step4); }},
    };
    for (const Attempt &attempt : attempts) {
        m_messages.Messages.clear();
        // Each way out must keep Step 3 in front and give exactly one total message. The message
        // list is cleared before each attempt.
        attempt.leave(*m_window);
        QApplication::processEvents();
        EXPECT_EQ(m_window->ActiveStep(), TabSection::Step3) << attempt.name;
        ASSERT_EQ(m_messages.Messages.size(), 1u) << attempt.name;
        EXPECT_EQ(m_messages.Messages[0].Text, totalMessage) << attempt.name;
    }

    // Back to 21, so the total is 100 again and Continue passes on to Step 4 without any message.
    type(time4, QStringLiteral("21"));
    m_messages.Messages.clear();
    m_window->ContinueClick();
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step4);
    EXPECT_TRUE(m_messages.Messages.empty()) << m_messages.Texts().join('|').toStdString();
}

TEST_F(MainWindow, TheStepsRunFromStartScreenToTheLastPageAndBack)
{
    withoutIntroductionScreen();
    start();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    auto *continueButton = m_window->findChild<QPushButton *>("ContinueButton");
    auto *closeButton = m_window->findChild<QPushButton *>("CloseButton");
    // Continue moves one step per click, from Step 2 to Step 5.
    for (TabSection step : {TabSection::Step2, TabSection::Step3, TabSection::Step4, TabSection::Step5}) {
        QTest::mouseClick(continueButton, Qt::LeftButton);
        EXPECT_EQ(m_window->ActiveStep(), step);
    }
    // On Step 5 the Close button takes the place of Continue.
    EXPECT_TRUE(closeButton->isVisible());
    EXPECT_FALSE(continueButton->isVisible());
    for (TabSection step : {TabSection::Step4, TabSection::Step3, TabSection::Step2, TabSection::Step1}) {
        m_window->GoBackClick();
        EXPECT_EQ(m_window->ActiveStep(), step);
    }
    EXPECT_TRUE(continueButton->isVisible());
    // Going back from Step 1 leaves the project's pages for the start screen.
    m_window->GoBackClick();
    EXPECT_TRUE(m_window->StartScreenVisible());
    EXPECT_TRUE(m_messages.Messages.empty()) << m_messages.Texts().join('|').toStdString();
}

TEST_F(MainWindow, TheIntroductionScreenComesOnlyBeforeANewProject)
{
    // The preference is left on here, so a new project shows the introduction screen first.
    start();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    EXPECT_TRUE(m_window->IntroductionScreenVisible());
    // This button leaves the introduction screen and goes to Step 1.
    m_window->findChild<QPushButton *>("BitBtn22")->click();
    EXPECT_TRUE(m_window->StepPagesVisible());
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step1);

    // No answers the save question asked for the active project before the sample is opened.
    // Opening a file shows Step 1 without the introduction screen.
    m_messages.Answer = TMessageResult::No;
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    EXPECT_TRUE(m_window->StepPagesVisible());
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step1);
}

TEST_F(MainWindow, ClosingAsksToEndTheProgramOnlyOffTheStartScreen)
{
    start();
    // On the start screen, closing asks nothing, so the Cancel answer is never used.
    m_messages.Answer = TMessageResult::Cancel;
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_messages.Messages.empty());

    m_window->show();
    // Written after start, and the test goes on to close with a project active.
    withoutIntroductionScreen();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    m_messages.Answer = TMessageResult::Cancel;
    // With a project active, closing asks "End program?". Cancel keeps the window open; Yes closes
    // it.
    EXPECT_FALSE(m_window->close());
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_EQ(m_messages.Messages[0].Text, "End program?");
    m_messages.Answer = TMessageResult::Yes;
    EXPECT_TRUE(m_window->close());
}

TEST_F(MainWindow, Step4ShowsWhatTheCommandLineShowsForEverySystem)
{
    start();
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    const QJsonArray systems = cliSystems(kSample);
    // The shipped sample must give five systems, or the loop below would check too few or index
    // past the array.
    ASSERT_EQ(systems.size(), 5);
    // Three clicks of Continue go from Step 1 to Step 4.
    m_window->ContinueClick();
    m_window->ContinueClick();
    m_window->ContinueClick();
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
    // Systems are numbered from 1 in the window and from 0 in the JSON array, so system i is
    // compared with entry i - 1.
    for (int i = 1; i <= systems.size(); ++i) {
        m_window->Calculate_Single_System(i, 0);
        expectSameFields(*m_window->EnergyView(), systems[i - 1].toObject());
    }
    // Calculating and showing every system must not mark the project as modified.
    EXPECT_FALSE(m_document->IsModified());
}

// "&Edit Report" on Step 5 opens the setup dialog on its Report Layout page.
TEST_F(MainWindow, EditReportOpensTheReportLayoutPage)
{
    start();
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    m_window->ActivateStep(TabSection::Step5);
    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("bibStp5_EditRprt"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QString opened;
    // The click opens the setup dialog as a modal dialog. The timer, tied to that dialog, reads
    // which tab is in front and then rejects the dialog, so the click returns.
    QTimer::singleShot(0, m_setup.get(), [&] {
        opened = m_setup->findChild<QTabWidget *>()->currentWidget()->objectName();
        m_setup->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, "ctsReportLayout");
    // After the dialog closes, the window is still on Step 5.
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step5);
}

TEST_F(MainWindow, ASingleSystemKeepsItsFiguresThroughTheEditor)
{
    const QString fileName = singleSystemSample();
    start(fileName);
    const QJsonArray systems = cliSystems(fileName);
    ASSERT_EQ(systems.size(), 1);
    // Step 4 stores the editor into the system first: its edits must give back the same record.
    m_window->ActivateStep(TabSection::Step4);
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
    expectSameFields(*m_window->EnergyView(), systems[0].toObject());
    // The round trip through the editor must leave the project unmodified.
    EXPECT_FALSE(m_document->IsModified());
}

} // namespace

namespace
{

// Clicks a button of the modal dialog as soon as it shows.
void clickWhenShown(const char *buttonName)
{
    // Must be called before the command that opens the dialog, because that command blocks until
    // the dialog closes. The zero-delay timer then runs inside the dialog's own event loop.
    QTimer::singleShot(0, [buttonName] {
        QWidget *dialog = QApplication::activeModalWidget();
        // A failed ASSERT here returns only from the lambda. The button is then not clicked, and
        // the dialog stays open.
        ASSERT_NE(dialog, nullptr);
        auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(buttonName));
        ASSERT_NE(button, nullptr);
        button->click();
    });
}

TEST_F(MainWindow, NewProjectFollowsTheApplicationSelection)
{
    withoutIntroductionScreen();
    start();

    // Cancel on the application selection starts no project.
    clickWhenShown("ESCCANCEL");
    m_window->NewProjectClick();
    EXPECT_FALSE(m_document->IsActive());

    // Shown for the first time, no picture is framed and "&Start" starts a project of the first
    // listed application.
    clickWhenShown("BitBtn1");
    m_window->NewProjectClick();
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_EQ(m_state().Project_Type, 0);
    EXPECT_EQ(m_window->Editor()->ApplicationType(), 0);
    EXPECT_FALSE(m_window->ApplicationSelection()->findChild<QFrame *>("shpSele")->isVisible());
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel2")->text(), " Project Type: Single System Project");

    // The project from the previous step is still active, so the next command first asks to save
    // it, and No answers that question.
    m_messages.Answer = TMessageResult::No;
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Picking a picture frames it. Picking the multi-system picture disables the single-system
        // start button, and BitBtn2 starts a multi-system project (type 1).
        dialog->findChild<QToolButton *>("imgPump")->click();
        EXPECT_TRUE(dialog->findChild<QFrame *>("shpSele")->isVisible());
        dialog->findChild<QToolButton *>("imgMult")->click();
        EXPECT_FALSE(dialog->findChild<QPushButton *>("BitBtn1")->isEnabled());
        dialog->findChild<QPushButton *>("BitBtn2")->click();
    });
    m_window->NewProjectClick();
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_EQ(m_state().Project_Type, 1);
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel2")->text(), " Project Type: Multi System Project");
}

TEST_F(MainWindow, WithoutMultiSystemProjectsNewProjectAsksNothing)
{
    TFeatureSetGuard features;
    // With multi-system projects switched off, New Project asks nothing. If the selection dialog
    // did appear, no timer would answer it and the test would hang.
    FeatureSet().SwitchFeatureOff(Feature::MultiSystemProjects);
    withoutIntroductionScreen();
    start();
    m_window->NewProjectClick();
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_EQ(m_state().Project_Type, 0);
    EXPECT_TRUE(m_window->StepPagesVisible());
}

} // namespace

namespace
{

// The project commands from end to end, with our own file dialogs in place of the desktop's.
class ProjectCommands : public MainWindow
{
  protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // Both dialog functions are replaced, so no desktop dialog ever shows. Open always gives
        // nextOpen.
        m_window->SetFileDialogs(
            [this](const QString &, const QString &, const QString &) { return nextOpen; },
            [this](const QString &title, const QString &start, const QString &filter) {
                // The save dialog's title, start path and filter are kept so tests can check what
                // the program asked with, and nextSave is given as the user's choice.
                saveTitle = title;
                saveStart = start;
                saveFilter = filter;
                return nextSave;
            });
    }

    // A new single-system fan project with a customer and a utility typed in.
    void newProjectWithCustomer()
    {
        withoutIntroductionScreen();
        start();
        ASSERT_TRUE(m_window->NewSingleSystemProject(0));
        // Fills the customer fields on Step 1. QTest::keyClicks only produces ASCII key codes, so
        // these texts are plain ASCII.
        const std::pair<const char *, const char *> typed[] = {{"ProjectName", "Harbour Pumping Station"},
                                                               {"ContactFor", "Ines Marlow"},
                                                               {"CompanyFor", "Harbour Water Board"},
                                                               {"CityFor", "Portsmouth"},
                                                               {"UtilityName", "Coastal Power"}};
        for (const auto &[name, text] : typed) {
            auto *edit = m_window->findChild<QLineEdit *>(QString::fromLatin1(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        // A104 and A108 go through type() so that their values are taken over. The reopen test
        // expects A108 back as "40.00".
        type(edit("A104"), QStringLiteral("0.125"));
        type(edit("A108"), QStringLiteral("40"));
    }

    QString step4Texts()
    {
        // Showing Step 4 makes the window calculate, so the texts read afterwards are current.
        m_window->ActivateStep(TabSection::Step4);
        QStringList texts;
        // Reads result fields 0 to ResultFieldCount - 1 and then the life-cycle fields, which are
        // numbered from LifeCycleFieldFirst, joined into one string so that two projects can be
        // compared in a single check.
        for (int n = 0; n < ResultFieldCount; ++n)
            texts << m_window->EnergyView()->ResultFieldText(n);
        for (int n = LifeCycleFieldFirst; n < LifeCycleFieldFirst + LifeCycleFieldCount; ++n)
            texts << m_window->EnergyView()->ResultFieldText(n);
        return texts.join('|');
    }

    QString lineText(const char *name)
    {
        return m_window->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    }

    // What the replaced open and save dialogs return, set by each test before the command runs.
    QString nextOpen;
    QString nextSave;
    // What the last save dialog was asked with.
    QString saveTitle, saveStart, saveFilter;
};

TEST_F(ProjectCommands, SavedClosedAndReopenedFromTheRecentListGivesTheSameProject)
{
    newProjectWithCustomer();
    ASSERT_TRUE(m_document->IsModified());
    const QString figures = step4Texts();

    // A new project has no file name: Save runs Save As, which proposes the project's name in the
    // user's documents (no folder was used yet).
    nextSave = m_folder.filePath(QStringLiteral("harbour.txt"));
    m_messages.Messages.clear();
    ASSERT_TRUE(m_window->SaveProject(false));
    EXPECT_EQ(saveTitle, "Save Plenmark File");
    EXPECT_EQ(saveFilter, "Plenmark Files (*.PLMKPJProj)");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed start is the documents folder, or the home folder when there is none, joined
    // with the typed project name.
    EXPECT_EQ(saveStart, QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath())
                             .filePath(QStringLiteral("Harbour Pumping Station")));
    const QString written = m_folder.filePath(QStringLiteral("harbour.PLMKPJProj"));
    ASSERT_EQ(m_messages.Texts(),
              QStringList({"The extension specified does not match the program's file extension, the program "
                           "will automatically update the specified extension to the correct extension.",
                           "Project Saved."}));
    EXPECT_TRUE(QFileInfo::exists(written));
    // Only the corrected name is written; no file with the chosen .txt name appears.
    EXPECT_FALSE(QFileInfo::exists(nextSave));
    EXPECT_EQ(m_document->FileName(), written);
    EXPECT_FALSE(m_document->IsModified());

    m_window->CloseProjectClick();
    EXPECT_FALSE(m_document->IsActive());
    EXPECT_TRUE(m_window->StartScreenVisible());
    // Closing clears the Step 1 fields, so the values checked after reopening must come from the
    // file.
    EXPECT_EQ(lineText("ProjectName"), "");

    const auto &recent = m_window->RecentDocuments().RecentDocuments().Items();
    ASSERT_FALSE(recent.empty());
    // The most recent entry's Hint holds the saved path; opening through it proves that saving
    // added the file to the recent list.
    ASSERT_TRUE(m_window->OpenProjectFile(recent.front().Hint, false));
    EXPECT_EQ(m_window->windowTitle(), "Korvane Plenmark - Industrial: harbour.PLMKPJProj");
    EXPECT_EQ(lineText("ProjectName"), "Harbour Pumping Station");
    EXPECT_EQ(lineText("ContactFor"), "Ines Marlow");
    EXPECT_EQ(lineText("CityFor"), "Portsmouth");
    EXPECT_EQ(lineText("UtilityName"), "Coastal Power");
    // The typed 40 comes back formatted with two decimals.
    EXPECT_EQ(lineText("A108"), "40.00");
    EXPECT_FALSE(m_document->IsModified());
    // Same Step 4 texts as before saving, and calculating them again does not mark the reopened
    // project as modified.
    EXPECT_EQ(step4Texts(), figures);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(ProjectCommands, SaveAsPutsTheProjectExtensionRight)
{
    struct Case {
        const char *typed;
        const char *written;
        bool warned;
    };
    // No extension gets one added. The project extension in lower case is changed to its proper
    // case without a warning. Any other extension is replaced with a warning, so two messages: the
    // warning, then "Project Saved.".
    const Case cases[] = {
        {"plain", "plain.PLMKPJProj", false},
        {"lower.plmkpjproj", "lower.PLMKPJProj", false},
        {"notes.txt", "notes.PLMKPJProj", true},
    };
    newProjectWithCustomer();
    for (const Case &c : cases) {
        m_messages.Messages.clear();
        nextSave = m_folder.filePath(QString::fromLatin1(c.typed));
        ASSERT_TRUE(m_window->SaveProjectAs()) << c.typed;
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QString::fromLatin1(c.written)))) << c.typed;
        EXPECT_EQ(m_messages.Messages.size(), c.warned ? 2u : 1u) << c.typed;
    }
    // The replace question: No keeps the old file and the unsaved state.
    type(edit("A108"), QStringLiteral("50"));
    // A new value and a recalculation mark the project as modified again before the replace
    // question is tried.
    m_window->RecalculateProject();
    ASSERT_TRUE(m_document->IsModified());
    m_messages.Messages.clear();
    m_messages.Answer = TMessageResult::No;
    // plain.PLMKPJProj was written by the first case, so saving to it asks whether to replace it.
    nextSave = m_folder.filePath(QStringLiteral("plain.PLMKPJProj"));
    // No to replacing: Save As returns false, the old file stays, and the project stays modified.
    EXPECT_FALSE(m_window->SaveProjectAs());
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_TRUE(
        m_messages.Messages[0].Text.endsWith("plain.PLMKPJProj already exists.\rDo you want to replace it?"));
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(ProjectCommands, CancellingTheSaveQuestionStopsTheCommand)
{
    newProjectWithCustomer();
    ASSERT_TRUE(m_document->IsModified());
    // Open Project would get a real file if it got past the question, so stopping there must be
    // the question's doing.
    nextOpen = kSample;
    struct Command {
        const char *name;
        std::function<void(TFanForm &)> run;
    };
    const Command commands[] = {
        {"New Project", [](TFanForm &w) { w.NewProjectClick(); }},
        {"Open Project", [](TFanForm &w) { w.OpenProject(); }},
        {"Close Project", [](TFanForm &w) { w.CloseProjectClick(); }},
    };
    for (const Command &command : commands) {
        m_messages.Messages.clear();
        // Cancel on "Save active project?" must stop each command before it touches the project.
        m_messages.Answer = TMessageResult::Cancel;
        command.run(*m_window);
        ASSERT_EQ(m_messages.Texts(), QStringList({"Save active project?"})) << command.name;
        EXPECT_TRUE(m_document->IsActive()) << command.name;
        EXPECT_TRUE(m_document->IsModified()) << command.name;
        EXPECT_EQ(lineText("ProjectName"), "Harbour Pumping Station") << command.name;
    }
}

TEST_F(ProjectCommands, ABrokenFileLeavesTheOpenProjectAsItWas)
{
    newProjectWithCustomer();
    const QString broken = m_folder.filePath(QStringLiteral("broken.PLMKPJProj"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file with a valid header, but MHP in the system section holds a value that is not a
    // number.
    file.write("[FILE INFO]\nFILE TYPE  : PLM V3 ENERGY FILE 2.0.0.3\n[SYSTEM ITEM START]\nMHP=lots\n");
    file.close();

    m_messages.Messages.clear();
    // Answered No so that opening goes on without saving first, and fails only on the file itself.
    m_messages.Answer = TMessageResult::No; // not saved first
    EXPECT_FALSE(m_window->OpenProjectFile(broken, true));
    // At least two messages: the save question first, then something else about the file.
    ASSERT_GE(m_messages.Messages.size(), 2u);
    EXPECT_EQ(m_messages.Messages[0].Text, "Save active project?");
    EXPECT_NE(m_messages.Messages.back().Text, "Save active project?");
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(lineText("ProjectName"), "Harbour Pumping Station");
    // The title has no file name, since the current project was never saved, and the failed file
    // was not added to the recent list.
    EXPECT_EQ(m_window->windowTitle(), "Korvane Plenmark - Industrial");
    EXPECT_TRUE(m_window->RecentDocuments().RecentDocuments().Items().empty());
}

TEST_F(ProjectCommands, TheStatusBarShortensALongProjectName)
{
    newProjectWithCustomer();
    auto *name = m_window->findChild<QLineEdit *>("ProjectName");
    name->clear();
    // 40 letters are typed. The status panel shows the first 32 followed by "...".
    QTest::keyClicks(name, QString(40, QLatin1Char('N')));
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel1")->text(),
              " Project Name: " + QString(32, QLatin1Char('N')) + "...");
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel3")->text().trimmed(), "Active");
}

TEST_F(ProjectCommands, LettersAProjectFileCannotHoldAreNamedBeforeSaving)
{
    newProjectWithCustomer();
    auto *contact = m_window->findChild<QLineEdit *>("ContactFor");
    contact->clear();
    // Typed letter by letter (QTest knows key codes only for ASCII).
    for (QChar letter : QStringLiteral("Łucja Żak")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(contact, &press);
    }
    ASSERT_EQ(contact->text(), QStringLiteral("Łucja Żak"));
    nextSave = m_folder.filePath(QStringLiteral("polish.PLMKPJProj"));

    m_messages.Messages.clear();
    // The save names the letters the file cannot hold, and No stops it: nothing is written and the
    // project stays modified.
    m_messages.Answer = TMessageResult::No;
    EXPECT_FALSE(m_window->SaveProject(false));
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_TRUE(m_messages.Messages[0].Text.contains("Contact: ŁŻ"))
        << m_messages.Messages[0].Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nextSave));
    EXPECT_TRUE(m_document->IsModified());

    m_messages.Messages.clear();
    // Yes saves anyway, and the saved bytes show each such letter written as a question mark.
    m_messages.Answer = TMessageResult::Yes;
    EXPECT_TRUE(m_window->SaveProject(false));
    QFile saved(nextSave);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("?ucja ?ak"));
}

TEST_F(ProjectCommands, ASingleSystemFileListingSeveralSystemsOpensWithOne)
{
    // The copy keeps the sample's system sections. Only its project-type line says single, yet it
    // opens with one system.
    start(singleSystemSample());
    EXPECT_EQ(m_state().Project_Type, 0);
    EXPECT_EQ(m_state().System_Count(), 1);
    EXPECT_EQ(m_window->findChild<QLabel *>("StatusPanel2")->text(), " Project Type: Single System Project");
}

} // namespace

namespace
{

TEST_F(ProjectCommands, TheBackstageGalleryReopensASavedProjectAndKeepsItsPinAcrossARestart)
{
    newProjectWithCustomer();
    nextSave = m_folder.filePath(QStringLiteral("gallery.PLMKPJProj"));
    ASSERT_TRUE(m_window->SaveProject(false));
    m_window->CloseProjectClick();

    // After saving and closing, the backstage recent gallery holds exactly the saved file.
    m_window->ShowBackstage(true);
    auto *gallery = m_window->Backstage()->findChild<TBackstageGallery *>("bvgcRecentDocuments");
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->count(), 1);
    EXPECT_EQ(gallery->PathAt(0), nextSave);
    // Space pins the chosen row, Enter opens it.
    gallery->setFocus();
    gallery->setCurrentRow(0);
    // Space pins the current row; Return opens it.
    QTest::keyClick(gallery, Qt::Key_Space);
    QTest::keyClick(gallery, Qt::Key_Return);
    EXPECT_TRUE(m_document->IsActive());
    EXPECT_EQ(m_document->FileName(), nextSave);
    EXPECT_EQ(lineText("ProjectName"), "Harbour Pumping Station");

    // The lists are kept when the window goes and found again by the next one.
    m_messages.Answer = TMessageResult::No;
    m_window->ShowStartScreen();
    // On the start screen, closing asks nothing, so it succeeds and the window can be destroyed.
    ASSERT_TRUE(m_window->close());
    m_window.reset();
    // The new window gets the same document, store and setup objects, so the recent list it reads
    // in FormCreate can only come through them, pin included.
    m_window = std::make_unique<TFanForm>(*m_document, *m_store, *m_setup);
    ASSERT_TRUE(m_window->FormCreate());
    const auto &items = m_window->RecentDocuments().RecentDocuments().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Hint, nextSave);
    EXPECT_TRUE(items[0].Pinned);
}

} // namespace

namespace
{

// The window with the shipped drive catalog, as the program runs (tests otherwise run without one).
class WithCatalog : public MainWindow
{
  protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // Loads the shipped catalog from the resources folder into the shared catalog before any
        // project opens.
        ASSERT_TRUE(Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), m_state()));
    }
    void TearDown() override
    {
        // The base teardown runs first, then the shared catalog is cleared, so later tests start
        // again without one.
        MainWindow::TearDown();
        Drive_Catalog().Clear();
    }
};

TEST_F(WithCatalog, OpeningAProjectChangesNothingOfItsFigures)
{
    // With the real catalog in place, opening the single-system copy must neither mark it modified
    // nor change any figure the command-line calculation gives.
    const QString fileName = singleSystemSample();
    start(fileName);
    EXPECT_FALSE(m_document->IsModified());
    const QJsonArray systems = cliSystems(fileName);
    ASSERT_EQ(systems.size(), 1);
    m_window->ActivateStep(TabSection::Step4);
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
    expectSameFields(*m_window->EnergyView(), systems[0].toObject());
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(WithCatalog, ANewProjectFindsItsDriveAndMotorDefaults)
{
    withoutIntroductionScreen();
    start();
    ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    auto *catalogNumber = m_window->findChild<QLineEdit *>("CatNumber");
    ASSERT_NE(catalogNumber, nullptr);
    // With the catalog, a new project fills in a catalog number. A109 and A112 differ from "0.0"
    // and "0", which they are expected to show without one.
    EXPECT_FALSE(catalogNumber->text().isEmpty());
    EXPECT_NE(edit("A109")->text(), "0.0");
    EXPECT_NE(edit("A112")->text(), "0");
}

} // namespace

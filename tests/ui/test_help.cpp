// Help and links: the help component and its window, the hyperlink label, and the main window's
// help entry points, documentation panel, feedback mail, calculator and debug calculation, driven
// through real widgets with the desktop tools recorded instead of started.
#include "HelpTopics.h"
#include "MainWindowTest.h"
#include "MessageSink.h"
#include "TBackstageView.h"
#include "TCalculatorForm.h"
#include "TDocumentationPanel.h"
#include "TFanForm.h"
#include "THelp.h"
#include "THelpSystem.h"
#include "THelpWindow.h"
#include "TLink.h"
#include "TMainWindowHelp.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "TRibbonBar.h"
#include "TShellLauncher.h"
#include "XebDebugLog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Every fixture copies its help book and reads its sample project from the resource folder given
// at build time; the sample is the project that the tests needing several systems open.
const QString kResources = QStringLiteral(PLENMARK_RESOURCES);
const QString kSample = kResources + QStringLiteral("/samples/RiversideCentralPlant.PLMKPJProj");

// Records what would have been handed to the desktop.
class ShellRecorder
{
  public:
    // Installs a runner that records each request as one list, the program first and then its
    // arguments, such as {"xdg-open", url}, and returns true so the caller sees the launch
    // succeed.
    ShellRecorder()
    {
        SetShellRunner([this](const QString &program, const QStringList &arguments) {
            Calls.push_back(QStringList{program} + arguments);
            return true;
        });
    }
    // Replaces the recording runner, whose lambda captures this, so no later call can reach a
    // destroyed recorder; declare the recorder before the action it should see.
    ~ShellRecorder() { SetShellRunner({}); }
    // Requests in the order they were made, so back() is the latest one.
    std::vector<QStringList> Calls;
};

// A program folder of the test with the shipped help book in it.
void copyHelpBook(const QString &folder)
{
    // QFile::copy creates no folders and does not overwrite an existing file, so the help
    // subfolder is made first; the results of the copies are not checked, and a missing resource
    // shows up later as a failed expectation.
    QDir().mkpath(folder + QStringLiteral("/help"));
    QFile::copy(kResources + QStringLiteral("/PLMKMAIN.help"), folder + QStringLiteral("/PLMKMAIN.help"));
    // Only plain files are copied, so subfolders of the shipped help folder are left out.
    for (const QString &name : QDir(kResources + QStringLiteral("/help")).entryList(QDir::Files))
        QFile::copy(kResources + QStringLiteral("/help/") + name, folder + QStringLiteral("/help/") + name);
}

// ---------------------------------------------------------------------------------------------
// The help component

TEST(Help, HelpFileRules)
{
    // The temporary program folder, with the book copied into it, is removed when the test ends.
    QTemporaryDir program;
    copyHelpBook(program.path());
    // A second book with the same content but another name, so the last case can tell which book
    // won by its path alone.
    QFile::copy(kResources + QStringLiteral("/PLMKMAIN.help"),
                program.filePath(QStringLiteral("OTHER.help")));
    const QString main = program.filePath(QStringLiteral("PLMKMAIN.help"));
    const QString other = program.filePath(QStringLiteral("OTHER.help"));

    // Each setting is passed to SetChmFile in order on a fresh component, and Expected is the full
    // path the component should hold afterwards, or an empty string.
    struct TCase {
        const char *Name;
        QStringList Settings; // set in turn
        QString Expected;
    };
    // By these expectations a name resolves to <name>.help in the program folder, whatever folder
    // or extension it is given with: "/somewhere/else/PLMKMAIN.chm" gives <program>/PLMKMAIN.help,
    // and "OTHER.chm" after "PLMKMAIN" gives the OTHER.help path.
    const TCase cases[] = {
        {"a name", {QStringLiteral("PLMKMAIN")}, main},
        {"a name with a folder and another extension",
         {QStringLiteral("/somewhere/else/PLMKMAIN.chm")},
         main},
        {"a missing book sets nothing", {QStringLiteral("MISSING")}, QString()},
        {"a missing book keeps the previous one",
         {QStringLiteral("PLMKMAIN"), QStringLiteral("MISSING")},
         main},
        {"a second book replaces the first",
         {QStringLiteral("PLMKMAIN"), QStringLiteral("OTHER.chm")},
         other},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh component for each case, so a book set by an earlier case cannot leak into the
        // next.
        THelp help(nullptr, program.path());
        for (const QString &name : c.Settings)
            help.SetChmFile(name);
        EXPECT_EQ(help.ChmFile(), c.Expected);
    }
}

TEST(Help, TopicsOpenInTheHelpWindowOnlyWithABook)
{
    QTemporaryDir program;
    THelp help(nullptr, program.path());
    // HelpTopic answers 1 when the topic is shown and 0 otherwise, here because no book is set
    // yet.
    EXPECT_EQ(help.HelpTopic(QStringLiteral("Step_3")), 0) << "no book yet";

    copyHelpBook(program.path());
    help.SetChmFile(QStringLiteral("PLMKMAIN"));
    // With a book set, a topic the book does not hold still answers 0.
    EXPECT_EQ(help.HelpTopic(QStringLiteral("No_Such_Topic")), 0);
    ASSERT_EQ(help.HelpTopic(QStringLiteral("Step_3")), 1);
    THelpWindow *window = help.HelpSystem()->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("Step_3"));
    // Only the start of the title is checked, so the window may add more text after the topic's
    // caption.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Step 3. Define system")));
    ASSERT_NE(window->Contents()->currentItem(), nullptr);
    EXPECT_EQ(window->Contents()->currentItem()->text(), QStringLiteral("Step 3. Define system"));
}

TEST(Help, WindowGoesBackForwardAndSearches)
{
    QTemporaryDir program;
    copyHelpBook(program.path());
    THelp help(nullptr, program.path());
    help.SetChmFile(QStringLiteral("PLMKMAIN"));
    // The contents topic is the first page in the history, so Back has nothing to return to yet;
    // its id is the HLP_CONTENTS checked after Back below.
    ASSERT_EQ(help.HelpTopic(HelpTopic::Contents), 1);
    THelpWindow *window = help.HelpSystem()->Window();
    auto *back = window->findChild<QToolButton *>(QStringLiteral("HelpBack"));
    auto *forward = window->findChild<QToolButton *>(QStringLiteral("HelpForward"));
    EXPECT_FALSE(back->isEnabled());

    // A click on a topic of the contents list, then back and forward.
    QListWidget *contents = window->Contents();
    QListWidgetItem *step2 =
        contents->findItems(QStringLiteral("Step 2. Utility information"), Qt::MatchExactly).value(0);
    ASSERT_NE(step2, nullptr);
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport; sent to the
    // list widget itself, it would land off the item.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(step2).center());
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("Step_2"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("HLP_CONTENTS"));
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("Step_2"));

    // The search keeps the topics whose text holds every word.
    auto visibleTopics = [contents] {
        QStringList topics;
        for (int row = 0; row < contents->count(); ++row)
            if (!contents->item(row)->isHidden())
                topics << contents->item(row)->data(Qt::UserRole).toString();
        return topics;
    };
    auto *search = window->findChild<QLineEdit *>(QStringLiteral("HelpSearch"));
    // Mixed case on purpose: "CHARGE" must still match, so the expectation is a case-insensitive
    // search in which every word must occur.
    QTest::keyClicks(search, QStringLiteral("demand CHARGE"));
    EXPECT_TRUE(visibleTopics().contains(QStringLiteral("Step_2")));
    EXPECT_FALSE(visibleTopics().contains(QStringLiteral("Step_1")));
    // One word that no page holds hides every row, because every word of the search must match.
    QTest::keyClicks(search, QStringLiteral(" zzzqqq"));
    EXPECT_TRUE(visibleTopics().isEmpty());
    // An empty search shows every row again.
    search->clear();
    EXPECT_EQ(visibleTopics().size(), contents->count());
}

TEST(Help, WebLinksInAPageGoToTheDesktop)
{
    QTemporaryDir program;
    // A book of the test's own with a single page, help/A.htm, that holds only a web link, so the
    // check does not depend on the shipped pages.
    QDir().mkpath(program.filePath(QStringLiteral("help")));
    QFile book(program.filePath(QStringLiteral("BOOK.help")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write("Book\nA = A\n");
    book.close();
    QFile page(program.filePath(QStringLiteral("help/A.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><a href=\"https://example.org/x\">web</a></body></html>");
    page.close();
    // The recorder has to exist before the click so the link's launch is recorded instead of
    // reaching the desktop.
    ShellRecorder shell;
    THelp help(nullptr, program.path());
    help.SetChmFile(QStringLiteral("BOOK"));
    ASSERT_EQ(help.HelpTopic(QStringLiteral("A")), 1);
    QTextBrowser *browser = help.HelpSystem()->Window()->Browser();
    // The signal is emitted directly instead of clicking the rendered text, so the check does not
    // depend on where the link is laid out.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0],
              (QStringList{QStringLiteral("xdg-open"), QStringLiteral("https://example.org/x")}));
    // The browser must not navigate to the web address itself; the page stays on topic A.
    EXPECT_EQ(help.HelpSystem()->Window()->CurrentTopic(), QStringLiteral("A"));
}

// ---------------------------------------------------------------------------------------------
// The hyperlink label

TEST(Link, ClickOpensTheTargetOrAnnouncesTheClick)
{
    // An empty target makes the label emit clicked and launch nothing; any other target is passed
    // to xdg-open unchanged as one argument, even a path with a blank in it.
    struct TCase {
        const char *Name;
        QString Target;
        bool Announced;
    };
    const TCase cases[] = {
        {"no target", QString(), true},
        {"a web address", QStringLiteral("https://www.korvane.com/"), false},
        {"a file with a blank", QStringLiteral("/opt/plenmark/FL RQ400.pdf"), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A recorder for each case, so Calls holds only this case's click.
        ShellRecorder shell;
        TLink link(QStringLiteral("Link"), QStringLiteral("Visit us on the web"));
        link.SetLink(c.Target);
        // Sized to its hint and shown so that the click at its centre lands on the label.
        link.resize(link.sizeHint());
        link.show();
        QSignalSpy clicked(&link, &TLink::clicked);
        QTest::mouseClick(&link, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), c.Announced ? 1 : 0);
        if (c.Announced) {
            EXPECT_TRUE(shell.Calls.empty());
        } else {
            ASSERT_EQ(shell.Calls.size(), 1u);
            EXPECT_EQ(shell.Calls[0], (QStringList{QStringLiteral("xdg-open"), c.Target}));
        }
    }
}

TEST(Link, HoverShowsTheHoverColourAndHandThenRestoresThem)
{
    TLink link(QStringLiteral("Link"), QStringLiteral("Korvane Software Tools"));
    EXPECT_TRUE(link.font().underline());
    // The colour before hovering is kept so the test can check that Leave restores it exactly.
    const QColor normal = link.palette().color(QPalette::WindowText);
    EXPECT_EQ(normal, QColor(0, 0, 255));
    link.SetHoverColor(Qt::red);
    link.show();
    // The enter and leave events are built by hand and sent synchronously, so the hover works
    // without a real pointer moving over the label.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    // Leaving restores both the colour from before the hover and the arrow cursor.
    EXPECT_EQ(link.palette().color(QPalette::WindowText), normal);
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------
// The main window

class WindowHelp : public MainWindowTest
{
  protected:
    // Copies the book into the temporary program folder and, through the makeWindow callback,
    // points the workspace's Program_Folder there, so the help and the flyers are found in that
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        copyHelpBook(m_program.path());
        makeWindow([this] { m_document->Workspace().Program_Folder = m_program.path(); });
        showWindow();
    }

    // Finds the main window's help component; a missing component is recorded as a failure of the
    // running test.
    TMainWindowHelp &help() const
    {
        auto *found = m_window->findChild<TMainWindowHelp *>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Empty when there is no help system, no window, or the window is hidden, so a test must hide
    // the window between checks or an old topic would count as shown.
    QString shownTopic() const
    {
        THelpSystem *system = help().Help()->HelpSystem();
        return system && system->Window() && system->Window()->isVisible() ? system->Window()->CurrentTopic()
                                                                           : QString();
    }
    template <typename T> T *child(const char *name) const
    {
        T *found = m_window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clears the PROGRAM/L2 setting in the store before making a one-system project with
    // NewSingleSystemProject(0).
    void newSingleSystemProject()
    {
        m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false);
        ASSERT_TRUE(m_window->NewSingleSystemProject(0));
    }
    TDocumentationPanel *panel() const { return help().DocumentationPanel(); }

    // Holds the book and any flyers a test writes, for as long as the fixture lives.
    QTemporaryDir m_program;
};

TEST_F(WindowHelp, HelpButtonAndF1OpenTheTopicOfTheActiveStep)
{
    newSingleSystemProject();
    // The steps are visited out of order, so each topic is checked after a different step was
    // active.
    const std::pair<TabSection, const char *> steps[] = {
        {Step3, "Step_3"}, {Step1, "Step_1"}, {Step5, "Step_5"}};
    for (const auto &[step, topic] : steps) {
        SCOPED_TRACE(topic);
        m_window->ActivateStep(step);
        ASSERT_EQ(m_window->ActiveStep(), step);
        auto *button = child<QPushButton>("HelpButton");
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(shownTopic(), QString::fromLatin1(topic));
        // Hidden so the F1 check that follows cannot pass on the topic the button left showing.
        help().Help()->HelpSystem()->Window()->hide();
        // Focus goes back to the main window so that F1 reaches it and not the help window.
        m_window->activateWindow();
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        EXPECT_EQ(shownTopic(), QString::fromLatin1(topic));
        help().Help()->HelpSystem()->Window()->hide();
    }
}

TEST_F(WindowHelp, ScreensAndBackstageAskForTheirTopics)
{
    // F1 on the start screen shows the contents topic.
    ASSERT_TRUE(m_window->StartScreenVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    EXPECT_EQ(shownTopic(), HelpTopic::Contents);
    help().Help()->HelpSystem()->Window()->hide();

    m_window->ShowBackstage(true);
    // btnProgramHelp lies on the backstage's Help tab, so that tab must be active before the
    // button is found and clicked.
    m_window->Backstage()->ActivateTab(QStringLiteral("bvtsHelp"));
    auto *programHelp = m_window->Backstage()->findChild<QToolButton *>(QStringLiteral("btnProgramHelp"));
    ASSERT_TRUE(programHelp->isEnabled());
    QTest::mouseClick(programHelp, Qt::LeftButton);
    EXPECT_EQ(shownTopic(), HelpTopic::Contents);
    help().Help()->HelpSystem()->Window()->hide();
    m_window->ShowBackstage(false);

    m_window->ShowIntroductionScreen();
    // The introduction screen's BitBtn4 asks for the new-project topic.
    QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton);
    EXPECT_EQ(shownTopic(), HelpTopic::NewProject);
}

TEST_F(WindowHelp, ProjectInformationAsksForItsTopic)
{
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    QString shown;
    // The window runs modally: its "&Help" is pressed in it, then it is closed.
    QTimer::singleShot(0, [&] {
        QWidget *information = QApplication::activeModalWidget();
        ASSERT_NE(information, nullptr);
        QTest::mouseClick(information->findChild<QPushButton *>(QStringLiteral("HelpButton")),
                          Qt::LeftButton);
        shown = shownTopic();
        QTest::mouseClick(information->findChild<QPushButton *>(QStringLiteral("CloseButton")),
                          Qt::LeftButton);
    });
    // The ribbon's signal is emitted directly, which opens the modal window that the timer above
    // then handles.
    emit m_window->findChild<TRibbonBar *>()->projectInformationRequested();
    EXPECT_EQ(shown, HelpTopic::ProjectInformation);
}

TEST_F(WindowHelp, BackstageWebLinksOpenTheMakersPages)
{
    ShellRecorder shell;
    m_window->ShowBackstage(true);
    m_window->Backstage()->ActivateTab(QStringLiteral("bvtsHelp"));
    // The expected addresses come from the component's own links, so the test follows whatever
    // pages they name.
    const THelpLinks &links = help().Links();
    const std::pair<const char *, QString> expected[] = {{"VPLink01", links.HomePage()},
                                                         {"VPLink02", links.ProductsPage()},
                                                         {"VPLink03", links.SoftwarePage()}};
    for (const auto &[name, url] : expected) {
        auto *link = m_window->Backstage()->findChild<TLink *>(QLatin1String(name));
        ASSERT_NE(link, nullptr) << name;
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_FALSE(shell.Calls.empty());
        EXPECT_EQ(shell.Calls.back(), (QStringList{QStringLiteral("xdg-open"), url})) << name;
    }
    // One launch per link and nothing more.
    EXPECT_EQ(shell.Calls.size(), 3u);
}

TEST_F(WindowHelp, FeedbackMailOnlyAfterOk)
{
    // Cancel first, then OK: m_messages answers the confirmation with Answer, and only OK may
    // start the mail.
    const std::pair<TMessageResult, bool> answers[] = {{TMessageResult::Cancel, false},
                                                       {TMessageResult::Ok, true}};
    for (const auto &[answer, sent] : answers) {
        SCOPED_TRACE(sent ? "OK" : "Cancel");
        ShellRecorder shell;
        // Cleared each round so exactly one confirmation is counted per click.
        m_messages.Messages.clear();
        m_messages.Answer = answer;
        m_window->ShowBackstage(true);
        m_window->Backstage()->ActivateTab(QStringLiteral("bvtsHelp"));
        auto *feedback = m_window->Backstage()->findChild<TLink *>(QStringLiteral("DummyLink"));
        ASSERT_NE(feedback, nullptr);
        QTest::mouseClick(feedback, Qt::LeftButton);
        ASSERT_EQ(m_messages.Messages.size(), 1u);
        EXPECT_EQ(m_messages.Messages[0].Text,
                  QStringLiteral("Click \"OK\" to submit comments, suggestions or bugs via e-mail."));
        EXPECT_EQ(m_messages.Messages[0].Icon, TMessageIcon::Confirmation);
        EXPECT_EQ(m_messages.Messages[0].Buttons, TMessageButtons::OkCancel);
        if (!sent) {
            EXPECT_TRUE(shell.Calls.empty());
            continue;
        }
        ASSERT_EQ(shell.Calls.size(), 1u);
        // The mail program gets the subject and body as flag and value pairs, followed by the
        // feedback address as the last argument.
        EXPECT_EQ(
            shell.Calls[0],
            (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--subject"),
                         QStringLiteral("Report: Korvane Plenmark - Industrial Version: 2.0.0.3"),
                         QStringLiteral("--body"),
                         QStringLiteral("Enter your comments, suggestions or bug findings below, thank you "
                                        "for your feedback."),
                         help().Links().FeedbackAddress}));
    }
}

TEST_F(WindowHelp, FlyersOpenFromTheProgramFolderOrAreReportedMissing)
{
    // Only the flyer of Image1A is written to the program folder; the flyer of Image16 is left
    // absent, so that picture has to report it as missing.
    QFile present(m_program.filePath(QStringLiteral("FL.RQ400.01.pdf")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("%PDF-1.4\n");
    present.close();
    ShellRecorder shell;
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("HotSpot4")), Qt::LeftButton);
    ASSERT_TRUE(panel()->isVisible());
    // The panel fills its parent, so it covers every screen under it.
    EXPECT_EQ(panel()->geometry(), panel()->parentWidget()->rect()) << "it lies over the screens";
    // What lay under the mouse is now the panel's.
    QWidget *hotSpot = m_window->findChild<QWidget *>(QStringLiteral("HotSpot4"));
    // childAt, in window coordinates, finds the widget that would now receive a click at the hot
    // spot's centre, and that widget has to be the panel or one of its children.
    QWidget *under = m_window->childAt(hotSpot->mapTo(m_window.get(), hotSpot->rect().center()));
    EXPECT_TRUE(under == panel() || panel()->isAncestorOf(under));

    QTest::mouseClick(panel()->Picture(QStringLiteral("Image1A")), Qt::LeftButton);
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0], (QStringList{QStringLiteral("xdg-open"), present.fileName()}));
    EXPECT_TRUE(m_messages.Messages.empty());

    QTest::mouseClick(panel()->Picture(QStringLiteral("Image16")), Qt::LeftButton);
    // A missing flyer is not handed to the desktop: the count stays at 1 and a message is shown
    // instead.
    EXPECT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Unable to locate document.")});

    QTest::mouseClick(panel()->findChild<QPushButton *>(QStringLiteral("btnCloseInfoPanel")), Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(WindowHelp, PanelOpenedFromTheBackstageOutlivesItsClosing)
{
    // From the backstage's Help tab: the backstage goes, the panel shows.
    m_window->ShowBackstage(true);
    m_window->Backstage()->ActivateTab(QStringLiteral("bvtsHelp"));
    QTest::mouseClick(m_window->Backstage()->findChild<QToolButton *>(QStringLiteral("btnDocumentation")),
                      Qt::LeftButton);
    // DocTimer is running right after the panel opens from the backstage; QTRY_VERIFY then
    // processes events until the timer has stopped.
    EXPECT_TRUE(help().DocTimer()->isActive());
    EXPECT_FALSE(m_window->Backstage()->isVisible());
    EXPECT_TRUE(panel()->isVisible());
    QTRY_VERIFY(!help().DocTimer()->isActive());

    // The backstage covers the panel; closed while the timer does not run, it hides the panel.
    m_window->ShowBackstage(true);
    EXPECT_FALSE(panel()->isVisible());
    m_window->ShowBackstage(false);
    EXPECT_FALSE(panel()->isVisible());

    // Closed while the timer runs, the panel stays.
    help().Link1Click();
    m_window->ShowBackstage(true);
    help().DocTimer()->start();
    m_window->ShowBackstage(false);
    EXPECT_TRUE(panel()->isVisible());

    // Open Project hides it, even when the open dialog is cancelled.
    ASSERT_TRUE(panel()->isVisible());
    // Both file dialogs answer with an empty name, which the window takes as a cancelled dialog.
    m_window->SetFileDialogs([](const QString &, const QString &, const QString &) { return QString(); },
                             [](const QString &, const QString &, const QString &) { return QString(); });
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("HotSpot2")), Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(WindowHelp, NewProjectHidesThePanelBeforeTheApplicationSelection)
{
    help().Link1Click();
    ASSERT_TRUE(panel()->isVisible());
    // Starts true so the expectation fails if the timer never found the selection dialog.
    bool panelShownWithSelection = true;
    // Runs inside the selection dialog's modal loop, records whether the panel was still showing
    // at that moment, and then rejects the dialog so the click can return.
    QTimer::singleShot(0, [&] {
        auto *selection = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(selection, nullptr);
        panelShownWithSelection = panel()->isVisible();
        selection->reject();
    });
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("HotSpot1")), Qt::LeftButton);
    EXPECT_FALSE(panelShownWithSelection);
}

// ---------------------------------------------------------------------------------------------
// Calculator and debug calculation

TEST_F(WindowHelp, CalculatorButtonOpensTheCalculatorBesideTheWindow)
{
    newSingleSystemProject();
    m_window->ActivateStep(Step3);
    auto *button = child<QPushButton>("CalculatorButton");
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    TCalculatorForm *calculator = help().CalculatorForm();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_FALSE(calculator->isModal());
    // Typed keys and the Enter key give 12 × 3.5 = 42; the buttons that follow use that result, so
    // 42 / 8 = 5.25.
    QTest::keyClicks(calculator, QStringLiteral("12*3.5"));
    QTest::keyClick(calculator, Qt::Key_Enter);
    EXPECT_EQ(calculator->DisplayText(), QStringLiteral("42"));
    QTest::mouseClick(calculator->findChild<QPushButton *>(QStringLiteral("CalcKey_/")), Qt::LeftButton);
    QTest::mouseClick(calculator->findChild<QPushButton *>(QStringLiteral("CalcKey_8")), Qt::LeftButton);
    QTest::mouseClick(calculator->findChild<QPushButton *>(QStringLiteral("CalcKey_=")), Qt::LeftButton);
    EXPECT_EQ(calculator->DisplayText(), QStringLiteral("5.25"));
    // Escape closes the calculator, which was opened without being modal.
    QTest::keyClick(calculator, Qt::Key_Escape);
    EXPECT_FALSE(calculator->isVisible());
}

TEST_F(WindowHelp, HelpAndCalculatorAreInReachOnEveryStepOfAProjectOfSeveralSystems)
{
    // From the start screen: the ribbon's calculator.
    QTest::mouseClick(child<QToolButton>("btnCalculator"), Qt::LeftButton);
    ASSERT_NE(help().CalculatorForm(), nullptr);
    EXPECT_TRUE(help().CalculatorForm()->isVisible());
    help().CalculatorForm()->close();

    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    // The sample must hold more than one system for this test to cover a project of several
    // systems.
    ASSERT_GT(m_document->Workspace().System_Count(), 1);
    for (TabSection step : {Step1, Step2, Step3, Step4, Step5}) {
        m_window->ActivateStep(step);
        // Lets pending events run so that the step's buttons have been shown before their
        // visibility is checked.
        QApplication::processEvents();
        EXPECT_TRUE(child<QPushButton>("HelpButton")->isVisible()) << "step " << step;
        EXPECT_TRUE(child<QPushButton>("CalculatorButton")->isVisible()) << "step " << step;
    }
}

// Returns an empty list when the file cannot be opened, and SkipEmptyParts drops blank lines, so
// line counts ignore them.
QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(WindowHelp, ShiftCalculatorWritesTheDebugLogOfEverySystemLikeTheCommandLine)
{
    QTemporaryDir logs;
    // The window writes its debug log into the temporary folder; the log's default file name has
    // to lie inside that folder.
    TXebDebugLog::SetLogFolder(logs.path());
    const QString windowLog = TXebDebugLog::DefaultFileName();
    ASSERT_TRUE(windowLog.startsWith(logs.path()));

    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    const int systems = m_document->Workspace().System_Count();
    ASSERT_GT(systems, 1);
    m_window->ActivateStep(Step3);
    m_window->SetHelpPanelMode(2);
    auto *button = child<QPushButton>("CalculatorButton");
    ASSERT_TRUE(button->isVisible());
    // Shift-clicking the calculator button runs a debug calculation instead of opening the
    // calculator.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(help().CalculatorForm(), nullptr) << "Shift calculates instead";
    const QStringList once = readLines(windowLog);
    // A system block and a project block for every system.
    EXPECT_EQ(once.count(QStringLiteral("---sta---")), 2 * systems);
    EXPECT_EQ(once.count(QStringLiteral("---stp---")), 2 * systems);

    // A second debug calculation appends the same blocks after the first; a plain calculation
    // writes nothing.
    m_window->RecalculateProject();
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    const QStringList twice = readLines(windowLog);
    ASSERT_EQ(twice.size(), 2 * once.size());
    EXPECT_EQ(twice.mid(0, once.size()), once);
    EXPECT_EQ(twice.mid(once.size()), once);

    // The command line writes the same log for the same project.
    const QString cliLog = logs.filePath(QStringLiteral("cli.log"));
    QProcess cli;
    // The command-line program is given the same sample with its defaults and its own log file,
    // and it has up to 60 seconds to finish.
    cli.start(QStringLiteral(PLENMARK_CLI), {QStringLiteral("calc"), QStringLiteral("--defaults"),
                                             QStringLiteral("--debug-log"), cliLog, kSample});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The log written by the command line must match the window's log line for line.
    EXPECT_EQ(readLines(cliLog), once);
    // Clears the log folder setting before the temporary folder is removed at the end of the test.
    TXebDebugLog::SetLogFolder(QString());
}

} // namespace

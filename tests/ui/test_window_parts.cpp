// The main window's parts on their own, each over plain widgets or a small stand-in of the window:
// the step navigator (which widgets each mode shows), the project commands (one save path that
// leaves to the project document whether a project can be saved) and the help entry points over
// the small interface they ask of a window.
#include "MessageSink.h"
#include "TCalculatorForm.h"
#include "TDocumentationPanel.h"
#include "TLoadedProjectFields.h"
#include "TMainWindowHelp.h"
#include "TProjectCommands.h"
#include "TProjectDocument.h"
#include "TRecentDocumentsController.h"
#include "TReg.h"
#include "TStepNavigator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace
{

// ---------------------------------------------------------------------------------------------
// The step navigator over plain widgets

class StepNavigator : public ::testing::Test
{
  protected:
    // Builds a widget tree shaped like the main window. A Screens stack holds the start screen,
    // the introduction and the main page. The main page holds a Content stack of the step tabs and
    // the two chart pages. The third of five tabs is itself a stack of editor and overview. The
    // navigator receives every pointer through SetWidgets before the root is shown, so the
    // isVisible checks in the tests reflect only what the navigator shows or hides.
    void SetUp() override
    {
        auto *column = new QWidget(&m_root);
        m_widgets.Screens = new QStackedWidget(column);
        // Takes each field's address so the new widget is stored in m_widgets; addWidget makes it
        // a child of Screens, in the order start, introduction, main page.
        for (QWidget **screen :
             {&m_widgets.StartScreen, &m_widgets.IntroductionScreen, &m_widgets.MainPage}) {
            *screen = new QWidget;
            m_widgets.Screens->addWidget(*screen);
        }
        m_widgets.Content = new QStackedWidget(m_widgets.MainPage);
        m_widgets.Steps = new QTabWidget;
        m_widgets.Content->addWidget(m_widgets.Steps);
        m_widgets.SystemCharts = new QWidget;
        m_widgets.ProjectCharts = new QWidget;
        m_widgets.Content->addWidget(m_widgets.SystemCharts);
        m_widgets.Content->addWidget(m_widgets.ProjectCharts);
        m_widgets.Step3 = new QStackedWidget;
        m_widgets.Editor = new QWidget;
        m_widgets.Overview = new QWidget;
        m_widgets.Step3->addWidget(m_widgets.Editor);
        m_widgets.Step3->addWidget(m_widgets.Overview);
        // Tabs are added in step order 1 to 5; hiding a tab by its TabSection index later relies
        // on this order.
        for (int step = 1; step <= 5; ++step)
            m_widgets.Steps->addTab(step == 3 ? m_widgets.Step3 : new QWidget, QString::number(step));
        m_widgets.Step3Title = new QLabel(&m_root);
        // Each button is created under the root and named, and shownButtons reads that name back.
        // The map is ordered by field address, not by the listing, which does not matter because
        // each name goes with its own button.
        for (const auto &[button, name] : buttonNames())
            (*button = new QPushButton(&m_root))->setObjectName(QString::fromLatin1(name));
        m_navigator.SetWidgets(m_widgets);
        m_root.show();
    }

    // Keys are the addresses of this fixture's own m_widgets fields, so the map is only meaningful
    // for this instance.
    std::map<QPushButton **, const char *> buttonNames()
    {
        return {{&m_widgets.Help, "Help"},           {&m_widgets.Calculator, "Calculator"},
                {&m_widgets.AddSystem, "AddSystem"}, {&m_widgets.UpdateSystem, "UpdateSystem"},
                {&m_widgets.GoBack, "GoBack"},       {&m_widgets.Continue, "Continue"},
                {&m_widgets.Close, "Close"}};
    }

    // The names of the buttons below the steps that show, in their row's order.
    QStringList shownButtons() const
    {
        // Help and Calculator are left out because the help panel mode, not the button bar mode,
        // governs them.
        QStringList shown;
        for (QPushButton *button : {m_widgets.AddSystem, m_widgets.UpdateSystem, m_widgets.GoBack,
                                    m_widgets.Continue, m_widgets.Close})
            if (button->isVisible()) shown << button->objectName();
        return shown;
    }

    // The root owns every widget created in SetUp through the parent chain and deletes them when
    // the fixture ends. The navigator is declared after it and so is destroyed first.
    QWidget m_root;
    TStepWidgets m_widgets;
    TStepNavigator m_navigator;
};

TEST_F(StepNavigator, EachButtonBarShowsItsButtonsWhicheverModeIsSetFirst)
{
    const struct {
        TButtonBarMode Bar;
        TLastStepButtons Last;
        QStringList Shown;
    } rows[] = {
        {TButtonBarMode::AddSystem, TLastStepButtons::Continue, {"AddSystem", "GoBack"}},
        {TButtonBarMode::Standard, TLastStepButtons::Continue, {"GoBack", "Continue"}},
        {TButtonBarMode::Standard, TLastStepButtons::Close, {"GoBack", "Close"}},
        {TButtonBarMode::UpdateSystem, TLastStepButtons::Close, {"UpdateSystem", "GoBack"}},
    };
    // Each row is run with both call orders, so neither SetButtonBarMode nor SetLastStepButtons
    // may undo what the other set.
    for (const auto &row : rows)
        for (const bool barFirst : {true, false}) {
            SCOPED_TRACE(row.Shown.join(QLatin1Char(',')).toStdString() +
                         (barFirst ? " bar first" : " last first"));
            // The navigator is new for each case, but the widgets are shared. Buttons left visible
            // by the previous case must therefore be hidden by the calls of this one.
            TStepNavigator navigator;
            navigator.SetWidgets(m_widgets);
            if (barFirst) navigator.SetButtonBarMode(row.Bar);
            navigator.SetLastStepButtons(row.Last);
            if (!barFirst) navigator.SetButtonBarMode(row.Bar);
            EXPECT_EQ(shownButtons(), row.Shown);
            EXPECT_EQ(navigator.ButtonBarMode(), row.Bar);
        }
}

TEST_F(StepNavigator, ModesShowTheirWidgetsAndNoneOrTheSameModeChangesNothing)
{
    // The start screen is hidden first so that the screen mode decides what shows; turning it on
    // again later overrides StepPages, and StepPagesVisible then reports false.
    m_navigator.SetStartScreenShown(false);
    m_navigator.SetScreenMode(TScreenMode::Introduction);
    EXPECT_EQ(m_widgets.Screens->currentWidget(), m_widgets.IntroductionScreen);
    EXPECT_TRUE(m_navigator.IntroductionScreenVisible());
    m_navigator.SetScreenMode(TScreenMode::StepPages);
    EXPECT_EQ(m_widgets.Screens->currentWidget(), m_widgets.MainPage);
    EXPECT_TRUE(m_navigator.StepPagesVisible());
    m_navigator.SetStartScreenShown(true);
    EXPECT_EQ(m_widgets.Screens->currentWidget(), m_widgets.StartScreen);
    EXPECT_FALSE(m_navigator.StepPagesVisible());

    const std::pair<TContentMode, QWidget *> contents[] = {
        {TContentMode::SystemCharts, m_widgets.SystemCharts},
        {TContentMode::ProjectCharts, m_widgets.ProjectCharts},
        {TContentMode::StepPages, m_widgets.Steps}};
    for (const auto &[mode, shown] : contents) {
        m_navigator.SetContentMode(mode);
        EXPECT_EQ(m_widgets.Content->currentWidget(), shown);
        // None is a no-op: both the shown widget and the reported mode stay at the mode just set.
        m_navigator.SetContentMode(TContentMode::None);
        EXPECT_EQ(m_navigator.ContentMode(), mode);
    }

    m_navigator.SetStep3Mode(TStep3Mode::Overview);
    EXPECT_EQ(m_widgets.Step3->currentWidget(), m_widgets.Overview);
    EXPECT_EQ(m_widgets.Step3Title->text(), QStringLiteral("Project Overview"));
    m_navigator.SetStep3Mode(TStep3Mode::Editor);
    EXPECT_EQ(m_widgets.Step3->currentWidget(), m_widgets.Editor);
    EXPECT_EQ(m_widgets.Step3Title->text(), QStringLiteral("System Information"));

    // The handler is called only on a real change. Project twice and None give no extra call, so
    // four sets yield two calls.
    std::vector<TStep4Mode> handled;
    m_navigator.SetStep4ModeHandler([&handled](TStep4Mode mode) { handled.push_back(mode); });
    for (TStep4Mode mode :
         {TStep4Mode::Project, TStep4Mode::Project, TStep4Mode::None, TStep4Mode::SystemCalculation})
        m_navigator.SetStep4Mode(mode);
    EXPECT_EQ(handled, (std::vector<TStep4Mode>{TStep4Mode::Project, TStep4Mode::SystemCalculation}));

    // One help panel mode shows or hides Help and Calculator together.
    m_navigator.SetHelpPanelMode(THelpPanelMode::Shown);
    EXPECT_TRUE(m_widgets.Help->isVisible() && m_widgets.Calculator->isVisible());
    m_navigator.SetHelpPanelMode(THelpPanelMode::Hidden);
    EXPECT_FALSE(m_widgets.Help->isVisible() || m_widgets.Calculator->isVisible());
}

TEST_F(StepNavigator, StepsSkipHiddenTabsAndAQuietChangeSaysSoWhileItRuns)
{
    // Records ChangingStep() at the moment each currentChanged signal fires. The two expected
    // entries come from the quiet move to Step5 (true) and the plain move to Step3 (false).
    std::vector<bool> changingAtSignal;
    QObject::connect(m_widgets.Steps, &QTabWidget::currentChanged,
                     [this, &changingAtSignal] { changingAtSignal.push_back(m_navigator.ChangingStep()); });
    m_widgets.Steps->setTabVisible(static_cast<int>(TabSection::Step2), false);
    m_navigator.ActivateStep(TabSection::Step1);
    // The hidden Step2 tab is skipped. At either end AdjacentStep returns the current step rather
    // than failing.
    EXPECT_EQ(m_navigator.AdjacentStep(true), TabSection::Step3);
    EXPECT_EQ(m_navigator.AdjacentStep(false), TabSection::Step1) << "none before the first";
    m_navigator.ActivateStepQuietly(TabSection::Step5);
    EXPECT_TRUE(m_navigator.OnLastStep());
    EXPECT_EQ(m_navigator.AdjacentStep(true), TabSection::Step5) << "none after the last";
    EXPECT_EQ(m_navigator.AdjacentStep(false), TabSection::Step4);
    m_navigator.ActivateStep(TabSection::Step3);
    EXPECT_EQ(m_navigator.ActiveStep(), TabSection::Step3);
    EXPECT_EQ(changingAtSignal, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_navigator.ChangingStep());
}

// ---------------------------------------------------------------------------------------------
// The project commands over a stand-in of the window

class TWindowStandIn : public TProjectCommandsWindow
{
  public:
    // Calls keeps, in order, what the commands asked the window to show, and Caption the last file
    // name shown; the other overrides do nothing.
    void HideDocumentationPanel() override {}
    TAppSel2 *ApplicationSelection() override { return nullptr; }
    void PrepareNewProject(TProjectType, int application) override
    {
        Calls << QStringLiteral("prepare %1").arg(application);
    }
    void ShowNewProject() override { Calls << QStringLiteral("new"); }
    void ShowOpenedProject() override { Calls << QStringLiteral("opened"); }
    void ShowActiveProject() override { Calls << QStringLiteral("active"); }
    void ShowClosedProject() override { Calls << QStringLiteral("closed"); }
    void ShowProjectFileName(const QString &fileName) override { Caption = fileName; }
    void Update_Status() override {}
    void HideSplash() override {}

    QStringList Calls;
    QString Caption;
};

class ProjectCommands : public ::testing::Test
{
  protected:
    // Members are initialised in declaration order, and this constructor relies on it. m_document
    // exists before m_fields reads its State(), and m_commands is built last over the document,
    // the fields, the recent list and the window.
    ProjectCommands() : m_fields(m_document.State()), m_commands(m_document, m_fields, m_recent, m_window)
    {
        // File dialogs start in the temporary folder, so proposed save paths are built under it,
        // as the expected strings below show.
        m_commands.SetDialogFolder(m_folder.path());
        // The first dialog callback always answers with no name. The second logs "title|start"
        // into m_asked and answers m_answer, where an empty m_answer acts as a cancel.
        m_commands.SetFileDialogs([](const QString &, const QString &, const QString &) { return QString(); },
                                  [this](const QString &title, const QString &start, const QString &) {
                                      m_asked << title + QLatin1Char('|') + start;
                                      return m_answer;
                                  });
    }
    TProjectState &state() { return m_document.Workspace(); }
    // A new project of the type, named, with `systems` systems of the editor record.
    void newProject(TProjectType type, int systems)
    {
        // Application 1 is passed, yet a multi-system project makes the window prepare -1, as the
        // next test expects.
        m_commands.StartNewProject(type, 1);
        state().Customer_Info.Project = QStringLiteral("Pump Room");
        // ASSERT_GT in this void helper only returns from the helper; the calling test goes on.
        for (int i = 0; i < systems; ++i)
            ASSERT_GT(m_document.AddSystem(), 0);
    }

    // Declared first so the folder outlives the document and commands that write into it, and is
    // removed after them.
    QTemporaryDir m_folder;
    TRecordingMessageSink m_messages;
    TProjectDocument m_document{m_messages};
    TLoadedProjectFields m_fields;
    TRecentDocumentsController m_recent;
    TWindowStandIn m_window;
    TProjectCommands m_commands;
    QStringList m_asked;
    QString m_answer;
};

TEST_F(ProjectCommands, AProjectTheDocumentCannotSaveIsRefusedOnceBeforeAnyFileNameIsAsked)
{
    const struct {
        const char *Case;
        bool Open;
        TProjectType Type;
        QString Message;
    } rows[] = {
        {"no project", false, TProjectType::SingleSystem,
         QStringLiteral("There is currently no project active. Start a new project by clicking on the "
                        "\"New Project\" button.")},
        {"several systems, none defined", true, TProjectType::MultiSystem,
         QStringLiteral("This project does not contain any systems.")},
    };
    // Both Save and Save As are tried for each row. The document is closed first so each pass
    // starts with no project.
    for (const auto &row : rows)
        for (const bool saveAs : {false, true}) {
            SCOPED_TRACE(std::string(row.Case) + (saveAs ? ", Save As" : ", Save"));
            m_document.Close();
            if (row.Open) newProject(row.Type, 0);
            m_messages.Messages.clear();
            // The refusal gives exactly one message and opens no dialog, so m_asked stays empty.
            EXPECT_FALSE(m_commands.SaveProject(saveAs));
            EXPECT_EQ(m_messages.Texts(), QStringList{row.Message});
            EXPECT_TRUE(m_asked.isEmpty());
        }
}

TEST_F(ProjectCommands, OneSavePathAsksForANameOnlyWhenTheProjectHasNoneOrForSaveAs)
{
    newProject(TProjectType::MultiSystem, 2);
    // Starting a project first prepares the window, then shows it as new.
    EXPECT_EQ(m_window.Calls, (QStringList{QStringLiteral("prepare -1"), QStringLiteral("new")}));
    // The answer ends in .txt, but the saved file gets the project extension in its place.
    m_answer = m_folder.filePath(QStringLiteral("plant.txt"));
    ASSERT_TRUE(m_commands.SaveProject(false));
    const QString saved = m_folder.filePath(QStringLiteral("plant.PLMKPJProj"));
    // With no file name yet, the proposed start is the dialog folder joined with the project name
    // from Customer_Info.
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("Save Plenmark File|") +
                                   m_folder.filePath(QStringLiteral("Pump Room"))});
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(state().Project_FileName, saved);
    EXPECT_EQ(m_recent.RecentDocuments().Count(), 1);
    EXPECT_FALSE(state().Project_Changed);

    // Saved once, Save asks nothing; Save As proposes the file's own name.
    m_asked.clear();
    m_messages.Messages.clear();
    // Once the project has a file name, Save writes it without asking and reports "Project
    // Saved.".
    ASSERT_TRUE(m_commands.SaveProject(false));
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Project Saved.")});
    m_answer.clear();
    // Save As still asks, proposing the file's name without its extension; the empty answer
    // cancels it and it returns false.
    EXPECT_FALSE(m_commands.SaveProjectAs()) << "cancelled";
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("Save Plenmark File|") +
                                   m_folder.filePath(QStringLiteral("plant"))});
}

TEST_F(ProjectCommands, OpenAndCloseShowTheProjectThroughTheWindow)
{
    newProject(TProjectType::MultiSystem, 1);
    // A name with no extension gets the project extension added, the file then opened below.
    m_answer = m_folder.filePath(QStringLiteral("plant"));
    ASSERT_TRUE(m_commands.SaveProject(true));
    // Closing clears the caption and ends with the window's "closed" call.
    m_commands.CloseProjectClick();
    EXPECT_FALSE(state().Project_Active);
    EXPECT_TRUE(m_window.Caption.isEmpty());
    EXPECT_EQ(m_window.Calls.last(), QStringLiteral("closed"));

    const QString file = m_folder.filePath(QStringLiteral("plant.PLMKPJProj"));
    ASSERT_TRUE(m_commands.OpenProjectFile(file, false));
    EXPECT_EQ(m_window.Calls.last(), QStringLiteral("opened"));
    EXPECT_EQ(m_window.Caption, file);
    EXPECT_EQ(state().System_Count(), 1);
    m_messages.Messages.clear();
    // A missing file is refused with one message and leaves the project already open active.
    EXPECT_FALSE(m_commands.OpenProjectFile(m_folder.filePath(QStringLiteral("missing.PLMKPJProj")), false));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("File does not exist.")});
    EXPECT_TRUE(state().Project_Active) << "the open project stays";
}

// ---------------------------------------------------------------------------------------------
// The help entry points over a small window

class THostStandIn : public TMainWindowHost
{
  public:
    // Screens is a child of Window, so the host owns it. Window is declared first, so it already
    // exists when the constructor body runs.
    THostStandIn() { Screens = new QWidget(&Window); }
    QWidget *HostWindow() override { return &Window; }
    QWidget *ScreensArea() override { return Screens; }
    bool StartScreenVisible() const override { return false; }
    bool IntroductionScreenVisible() const override { return false; }
    TabSection ActiveStep() const override { return TabSection::Step2; }
    // Logs every backstage request so the test can see the documentation button hid it once.
    void ShowBackstage(bool show) override { Backstage << show; }

    QWidget Window;
    QWidget *Screens;
    QList<bool> Backstage;
};

TEST(MainWindowHelpHost, TheHelpNeedsOnlyTheSmallInterfaceOfAWindow)
{
    QTemporaryDir folder;
    TRecordingMessageSink messages;
    TProjectState state(messages);
    state.Program_Folder = folder.path();
    TReg store(folder.filePath(QStringLiteral("settings.ini")));
    THostStandIn host;
    // Not deleted by the test. By the time AttachWindow returns, help is a child of host.Window,
    // whose destruction deletes it.
    auto *help = new TMainWindowHelp(host, state, store);
    auto *button = new QPushButton(&host.Window);
    // Only the first of the four widgets is given; the others are null.
    help->AttachWindow({button, nullptr, nullptr, nullptr});
    EXPECT_EQ(help->parent(), &host.Window);
    EXPECT_EQ(help->DocumentationPanel()->parentWidget(), host.Screens);

    // The window is shown first so the documentation panel can report isVisible after the click.
    host.Window.show();
    help->btnDocumentationClick();
    EXPECT_EQ(host.Backstage, QList<bool>{false});
    EXPECT_TRUE(help->DocumentationPanel()->isVisible());
    // The program folder is an empty temporary directory, so the document cannot be found; this
    // gives false and a single message.
    EXPECT_FALSE(help->OpenDocument(QStringLiteral("FL.RQ100.01.pdf")));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Unable to locate document.")});
    // The calculator form exists after the click and sits under the host window.
    help->BtnCalcClick();
    ASSERT_NE(help->CalculatorForm(), nullptr);
    EXPECT_EQ(help->CalculatorForm()->parentWidget(), &host.Window);
}

} // namespace

// The systems of a multi-system project in the main window: the tree of the overview, its tabs, the
// commands on systems and the order the project keeps, driven with real widgets.
#include "DriveCatalog.h"
#include "MainWindowTest.h"
#include "MessageSink.h"
#include "TEnergyEstimationView.h"
#include "TFanForm.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TProjectOverview.h"
#include "TReg.h"
#include "TResultFields.h"
#include "TSystemsTreeModel.h"
#include "TSystemsTreeView.h"
#include "TaggedList.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Path of the sample project under PLENMARK_RESOURCES; only EditingASystemShowsItsOwnDrive opens
// it.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
// Tags of the application types, chosen in the editor's "AppType" combo through SelectByTag; the
// tree shows their categories in this same order.
constexpr int Fan = 0;
constexpr int Pump = 1;
constexpr int CoolingTower = 2;

// Each test gets the window, document, message sink, settings store, temporary folder and click()
// from MainWindowTest; this fixture adds helpers that read and drive the systems tree.
class SystemsTree : public MainWindowTest
{
  protected:
    // The lambda passed to makeWindow writes the setting before the window is built, so the window
    // reads it when it starts.
    void SetUp() override
    {
        // No introduction screen: a new project starts on Step 1.
        makeWindow([this] { m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false); });
        showWindow();
        // The overview is made when first shown or asked for.
        m_tree = m_window->Overview()->findChild<TSystemsTreeView *>(QStringLiteral("tvwSystems"));
        ASSERT_NE(m_tree, nullptr);
    }

    // The document's workspace, where the tests read the count, the selected system's number and
    // the systems themselves.
    TProjectState &state() { return m_document->Workspace(); }

    // A new project of several systems, on its overview.
    void newProject()
    {
        // The overview must be in front before addSystem, which starts by clicking "Add" on it.
        m_window->StartNewProject(TProjectType::MultiSystem, -1);
        m_window->ActivateStep(TabSection::Step3);
        // A failed ASSERT in a helper returns only from the helper; the calling test goes on and
        // reports its own failures as well.
        ASSERT_EQ(m_window->Step3Mode(), TStep3Mode::Overview);
    }

    // "&Add System", a name and an application typed into the editor, "&Add System" on its bar.
    void addSystem(const QString &name, int application)
    {
        // "Add" switches Step 3 from the overview to the editor, where the fields below are found
        // by object name.
        click("Add");
        ASSERT_EQ(m_window->Step3Mode(), TStep3Mode::Editor);
        auto *type = m_window->findChild<QComboBox *>(QStringLiteral("AppType"));
        SelectByTag(type, application);
        auto *nameEdit = m_window->findChild<QLineEdit *>(QStringLiteral("SystemIndentification"));
        nameEdit->setFocus();
        // Selecting all before typing replaces whatever name the editor put there instead of
        // appending to it.
        nameEdit->selectAll();
        QTest::keyClicks(nameEdit, name);
        click("AddSystemButton");
        // If the add is refused, the window stays in the editor and the failure prints every
        // message shown so far, which gives the reason.
        ASSERT_EQ(m_window->Step3Mode(), TStep3Mode::Overview) << m_messages.Texts().join('|').toStdString();
    }

    // The tree as text: one line per node, indented by level, "*" on the selected one.
    QString treeText() const
    {
        QStringList lines;
        const QAbstractItemModel *model = m_tree->model();
        // A std::function is used because a plain lambda cannot call itself; the walk is depth
        // first in model row order.
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &node, int level) {
            // The indent is two spaces per level. For example, the root "Project: <No Name>" is at
            // level 0, "Fan Systems" gets two spaces and "Supply Fan" gets four, with "*" added
            // only if that node is selected.
            lines << QString(level * 2, QLatin1Char(' ')) + node.data().toString() +
                         (m_tree->selectionModel()->isSelected(node) ? "*" : "");
            for (int i = 0; i < model->rowCount(node); ++i)
                walk(model->index(i, 0, node), level + 1);
        };
        for (int i = 0; i < model->rowCount(); ++i)
            walk(model->index(i, 0), 0);
        // Lines are joined without a trailing newline, so the expected strings end on the last
        // node.
        return lines.join(QLatin1Char('\n'));
    }

    QModelIndex node(const QString &title) const
    {
        const QAbstractItemModel *model = m_tree->model();
        // The search starts at the first top-level row and descends through every level, but
        // returns at most one exact match. Titles must therefore be unique in the tree for a test
        // to reach the node it means.
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        // value(0) gives an invalid index when nothing matches, which clickNode asserts against.
        return found.value(0);
    }

    QPoint centre(const QString &title) const { return m_tree->visualRect(node(title)).center(); }

    void clickNode(const QString &title)
    {
        const QModelIndex item = node(title);
        ASSERT_TRUE(item.isValid()) << title.toStdString();
        // The node is scrolled into view first, because visualRect and the click use viewport
        // coordinates. With many systems, later nodes may lie outside the visible area.
        m_tree->scrollTo(item);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, centre(title));
        // Lets queued selection and tab handling finish before the test reads the state.
        QApplication::processEvents();
    }

    // Drags one system node onto another with the mouse.
    void drag(const QString &from, const QString &onto)
    {
        const QPoint start = centre(from);
        const QPoint end = centre(onto);
        QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, start);
        // A single move event carrying the held left button goes straight to the target, with its
        // point given in both viewport and global coordinates.
        QMouseEvent move(QEvent::MouseMove, end, m_tree->viewport()->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_tree->viewport(), &move);
        // The release at the target is what drops the node; the events are then flushed so the
        // document's order can be read right away.
        QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, end);
        QApplication::processEvents();
    }

    // The names of the systems by number.
    QStringList systemNames()
    {
        QStringList names;
        // Systems are numbered from 1 to System_Count, so this list is in number order, not tree
        // order; treeText gives tree order.
        for (int i = 1; i <= state().System_Count(); ++i)
            names << state().Project_Analysis.GetItems(i)->Application_Description();
        return names;
    }

    QString tabText(int tab) const { return m_window->Overview()->SystemsTabs()->tabText(tab); }
    QString label(const char *name) const
    {
        // Finds the label by object name anywhere under the window, including the overview and the
        // Step 4 view.
        return m_window->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    // Set once in SetUp; the model and selection model are read through it on every call.
    TSystemsTreeView *m_tree = nullptr;
};

TEST_F(SystemsTree, ANewProjectHasNoSystemsUntilTheFirstIsAdded)
{
    newProject();
    // A new project has its root selected and a single placeholder child instead of the three
    // categories.
    EXPECT_EQ(treeText(), "Project: <No Name>*\n  No Systems Defined");
    EXPECT_EQ(label("SystemCounterLabel"), "0");

    addSystem(QStringLiteral("Supply Fan"), Fan);
    // Once a system exists, all three categories appear, even the empty ones, and the new fan
    // becomes selected as system 1.
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Supply Fan*\n  Pump Systems\n"
                          "  Cooling Tower Systems");
    EXPECT_EQ(label("SystemCounterLabel"), "1");
    EXPECT_EQ(state().Selected_System, 1);
    EXPECT_TRUE(m_document->IsModified());
    // The selected system's main data is in front, its duty cycle beside it.
    EXPECT_EQ(m_window->Overview()->SystemsTabs()->currentIndex(), TProjectOverview::ttsMainSystemData);
    EXPECT_EQ(label("lblStp3_ProjMgmt_SystIden_Valu"), "Supply Fan");
}

TEST_F(SystemsTree, TheRootFollowsTheProjectNameAndCannotBeCollapsed)
{
    newProject();
    auto *projectName = m_window->findChild<QLineEdit *>(QStringLiteral("ProjectName"));
    m_window->ActivateStep(TabSection::Step1);
    projectName->setFocus();
    QTest::keyClicks(projectName, QStringLiteral("Harbour Plant"));
    m_window->ActivateStep(TabSection::Step3);
    const QModelIndex root = m_tree->model()->index(0, 0);
    EXPECT_EQ(root.data().toString(), "Harbour Plant");
    EXPECT_EQ(root.data(Qt::ToolTipRole).toString(), "Harbour Plant");
    m_tree->collapse(root);
    // Asking the view to collapse the root has no effect; it stays expanded.
    EXPECT_TRUE(m_tree->isExpanded(root));
    // A category can be folded.
    const QModelIndex fans = node(QStringLiteral("No Systems Defined"));
    m_tree->expand(fans);
    m_tree->collapse(fans);
    EXPECT_FALSE(m_tree->isExpanded(fans));
}

TEST_F(SystemsTree, RemovingTheSecondOfFourMovesTheOthersDown)
{
    newProject();
    for (const char *name : {"Fan 1", "Fan 2", "Fan 3", "Fan 4"})
        addSystem(QString::fromLatin1(name), Fan);
    clickNode(QStringLiteral("Fan 2"));
    ASSERT_EQ(state().Selected_System, 2);

    // The sink answers the removal's confirmation with this value, so it must be set before the
    // click.
    m_messages.Answer = TMessageResult::Yes;
    click("Remove");
    EXPECT_EQ(m_messages.Texts().last(), "Delete system?");
    EXPECT_EQ(systemNames(), QStringList({"Fan 1", "Fan 3", "Fan 4"}));
    // The nodes follow their systems to the lower slots; the selection passes to the next one.
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Fan 1\n    Fan 3*\n    Fan 4\n"
                          "  Pump Systems\n  Cooling Tower Systems");
    EXPECT_EQ(state().Selected_System, 2);
    for (int i = 1; i <= 3; ++i) {
        // Each new number must map to a node showing that system's name and carrying the same
        // number in SystemRole, so the nodes were renumbered along with the systems.
        const QModelIndex found = m_window->SystemsModel()->SystemIndex(i);
        ASSERT_TRUE(found.isValid()) << i;
        EXPECT_EQ(found.data().toString(), systemNames()[i - 1]);
        EXPECT_EQ(found.data(TSystemsTreeModel::SystemRole).toInt(), i);
    }
    EXPECT_EQ(label("SystemCounterLabel"), "3");
}

TEST_F(SystemsTree, CommandsWithoutASystemOrASelectionSayWhy)
{
    newProject();
    m_messages.Answer = TMessageResult::No;
    click("Remove");
    EXPECT_EQ(m_messages.Texts().last(), "No systems have been defined.");
    click("Edit");
    EXPECT_EQ(
        m_messages.Texts().last(),
        "This project does not contain any systems, would you like to add a system to the active project?");
    EXPECT_EQ(m_window->Step3Mode(), TStep3Mode::Overview);

    addSystem(QStringLiteral("Supply Fan"), Fan);
    clickNode(QStringLiteral("Fan Systems"));
    // Clicking a category node clears the selected system to -1, which the next commands then
    // refuse.
    EXPECT_EQ(state().Selected_System, -1);
    // Counting messages before and after shows that each command shows exactly one message, not
    // one per check.
    const int before = m_messages.Texts().size();
    for (const char *command : {"Edit", "Remove", "Calc"}) {
        click(command);
        EXPECT_EQ(m_messages.Texts().last(), "Please select a system by clicking on the \"System Name\".")
            << command;
    }
    EXPECT_EQ(m_messages.Texts().size(), before + 3);
    // A double click on a category asks nothing.
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, centre(QStringLiteral("Fan Systems")));
    EXPECT_EQ(m_messages.Texts().size(), before + 3);
    EXPECT_EQ(m_window->Step3Mode(), TStep3Mode::Overview);
}

TEST_F(SystemsTree, RemovingTheLastSystemLeavesNoSystemsAndNoResults)
{
    newProject();
    addSystem(QStringLiteral("Supply Fan"), Fan);
    m_messages.Answer = TMessageResult::Yes;
    click("Remove");
    EXPECT_EQ(treeText(), "Project: <No Name>*\n  No Systems Defined");
    EXPECT_EQ(state().System_Count(), 0);
    m_window->ActivateStep(TabSection::Step4);
    EXPECT_EQ(m_window->EnergyView()->ResultFieldText(ResultField::SystemIdLabel), "N/A");
    EXPECT_EQ(label("lblStp3_ProjMgmt_SystIden_Valu"), "N/A");
}

TEST_F(SystemsTree, TheCategoryTabCountsItsSystemsAndAddsTheirPower)
{
    newProject();
    for (const char *name : {"Fan 1", "Fan 2"})
        addSystem(QString::fromLatin1(name), Fan);
    addSystem(QStringLiteral("Pump 1"), Pump);
    // The editor's new motor is 5 hp unless typed otherwise.
    clickNode(QStringLiteral("Fan Systems"));
    EXPECT_EQ(m_window->Overview()->SystemsTabs()->currentIndex(), TProjectOverview::ttsApplTypeAggr);
    EXPECT_EQ(tabText(TProjectOverview::ttsApplTypeAggr), "Fan Systems");
    EXPECT_EQ(label("lblApplTypeAggr_NumbOfSyst_Valu"), "2");
    // The expected total is summed from the systems' own Motor_Power, so the check holds whatever
    // power the editor gave them. It is formatted by QString::number with " HP" appended.
    const float fanPower = state().Project_Analysis.GetItems(1)->Motor_Power() +
                           state().Project_Analysis.GetItems(2)->Motor_Power();
    EXPECT_EQ(label("lblApplTypeAggr_TotlPowr_Valu"), QString::number(fanPower) + " HP");
    clickNode(QStringLiteral("Pump Systems"));
    EXPECT_EQ(tabText(TProjectOverview::ttsApplTypeAggr), "Pump Systems");
    EXPECT_EQ(label("lblApplTypeAggr_NumbOfSyst_Valu"), "1");
    // Only the wanted tab is shown.
    QTabWidget *tabs = m_window->Overview()->SystemsTabs();
    // When a category is selected, only the aggregate tab is shown among the overview's tabs.
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_EQ(tabs->isTabVisible(tab), tab == TProjectOverview::ttsApplTypeAggr) << tab;
    // Clicking the root brings the navigation tab to the front.
    clickNode(QStringLiteral("Project: <No Name>"));
    EXPECT_EQ(tabs->currentIndex(), TProjectOverview::ttsNavigation);
}

TEST_F(SystemsTree, ChangingAFanIntoAPumpMovesItsNode)
{
    newProject();
    addSystem(QStringLiteral("Fan 1"), Fan);
    addSystem(QStringLiteral("Fan 2"), Fan);
    addSystem(QStringLiteral("Pump 1"), Pump);
    clickNode(QStringLiteral("Fan 1"));
    click("Edit");
    ASSERT_EQ(m_window->ButtonBarMode(), TButtonBarMode::UpdateSystem);
    SelectByTag(m_window->findChild<QComboBox *>(QStringLiteral("AppType")), Pump);
    click("UpdateSystemButton");
    // The changed system keeps number 1 but leaves Fan Systems and is placed after the pumps
    // already there.
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Fan 2\n  Pump Systems\n    Pump 1\n"
                          "    Fan 1*\n  Cooling Tower Systems");
    // SystemOrder lists system numbers in tree order: Fan 2 is 2, Pump 1 is 3 and Fan 1 is 1,
    // which gives {2, 3, 1}.
    EXPECT_EQ(m_document->SystemOrder(), std::vector<int>({2, 3, 1}));
}

TEST_F(SystemsTree, DragsStayWithinTheirApplication)
{
    newProject();
    for (const char *name : {"Fan 1", "Fan 2", "Fan 3"})
        addSystem(QString::fromLatin1(name), Fan);
    addSystem(QStringLiteral("Pump 1"), Pump);
    drag(QStringLiteral("Fan 1"), QStringLiteral("Pump 1"));
    // A drop onto a node of another application is ignored, so the order is unchanged.
    EXPECT_EQ(m_document->SystemOrder(), std::vector<int>({1, 2, 3, 4}));
    // The dragged node takes the target's place within its category. Fan 1 dropped on Fan 3 gives
    // Fan 2, Fan 3, Fan 1, which is order {2, 3, 1, 4}, and the selection follows system 1.
    drag(QStringLiteral("Fan 1"), QStringLiteral("Fan 3"));
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Fan 2\n    Fan 3\n    Fan 1*\n"
                          "  Pump Systems\n    Pump 1\n  Cooling Tower Systems");
    EXPECT_EQ(m_document->SystemOrder(), std::vector<int>({2, 3, 1, 4}));
    EXPECT_EQ(state().Selected_System, 1);
}

TEST_F(SystemsTree, ThePopUpMenuRunsTheSystemCommands)
{
    newProject();
    addSystem(QStringLiteral("Fan 1"), Fan);
    QMenu *menu = m_window->Overview()->SystemsMenu();
    QStringList items;
    // Separators are written as "-" so that the menu's full layout compares as one list.
    for (QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, QStringList({"Add System", "Import Systems…", "Edit System", "Duplicate System",
                                  "System Calculation", "-", "Remove System"}));
    menu->findChild<QAction *>(QStringLiteral("mnuEditSystem"))->trigger();
    EXPECT_EQ(m_window->Step3Mode(), TStep3Mode::Editor);
    EXPECT_EQ(m_window->ButtonBarMode(), TButtonBarMode::UpdateSystem);
    click("GoBackButton");
    EXPECT_EQ(m_window->Step3Mode(), TStep3Mode::Overview);
    // The calculation action is found by its object name; it moves to Step 4 and shows the
    // selected system's results.
    menu->findChild<QAction *>(QStringLiteral("SystemCalculation1"))->trigger();
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step4);
    EXPECT_EQ(m_window->EnergyView()->ResultFieldText(ResultField::SystemIdLabel), "Fan 1");
}

TEST_F(SystemsTree, GoBackFromAnEditOfTheOverviewStaysInStepThree)
{
    newProject();
    addSystem(QStringLiteral("Fan 1"), Fan);
    // An edit from Step 4, left with "&Update System" instead of "&Go Back".
    m_window->ActivateStep(TabSection::Step4);
    // The edit request is sent as the Step 4 view's signal, which switches to Step 3's editor.
    emit m_window->EnergyView()->editSystemRequested();
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step3);
    click("UpdateSystemButton");
    // A later edit from the overview goes back to the overview.
    m_window->ActivateStep(TabSection::Step3);
    m_window->Overview()->SystemsMenu()->findChild<QAction *>(QStringLiteral("mnuEditSystem"))->trigger();
    ASSERT_EQ(m_window->Step3Mode(), TStep3Mode::Editor);
    // After an edit that began on Step 4, a later edit from the overview must still go back to the
    // overview and not to Step 4.
    click("GoBackButton");
    EXPECT_EQ(m_window->ActiveStep(), TabSection::Step3);
    EXPECT_EQ(m_window->Step3Mode(), TStep3Mode::Overview);
}

TEST_F(SystemsTree, TheLimitOfSystemsHolds)
{
    newProject();
    addSystem(QStringLiteral("Fan 1"), Fan);
    // The other 249 slots filled as the document adds them, the window following every one.
    for (int i = 2; i <= 250; ++i)
        ASSERT_EQ(m_document->AddSystem(), i);
    EXPECT_EQ(label("SystemCounterLabel"), "250");
    EXPECT_EQ(m_tree->model()->rowCount(node(QStringLiteral("Fan Systems"))), 250);
    click("Add");
    // At 250 systems, the add from the editor is refused with a message and the count stays at
    // 250.
    click("AddSystemButton");
    EXPECT_EQ(m_messages.Texts().last(), "Maximum number of systems reached.");
    EXPECT_EQ(state().System_Count(), 250);
}

TEST_F(SystemsTree, TheStep4ListChoosesASystemInTreeOrder)
{
    newProject();
    addSystem(QStringLiteral("Pump 1"), Pump);
    addSystem(QStringLiteral("Fan 1"), Fan);
    clickNode(QStringLiteral("Pump 1"));
    m_window->ActivateStep(TabSection::Step4);
    QComboBox *list = m_window->findChild<QComboBox *>(QStringLiteral("cboDefinedSystems"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "Fan 1");
    EXPECT_EQ(list->currentText(), "Pump 1");
    list->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a user's
    // choice would send it. Choosing row 0 selects system 2 and the tree's selection follows.
    emit list->activated(0);
    EXPECT_EQ(state().Selected_System, 2);
    EXPECT_TRUE(m_tree->selectionModel()->isSelected(node(QStringLiteral("Fan 1"))));
}

// The editor shows the drive of the system it edits, looked up by the system's catalog number.
TEST_F(SystemsTree, EditingASystemShowsItsOwnDrive)
{
    // The drive catalog is loaded before the sample opens, so the editor can look up each system's
    // drive by catalog number.
    ASSERT_TRUE(Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), state()));
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    m_window->ActivateStep(TabSection::Step3);
    auto *identification = m_window->findChild<QLabel *>(QStringLiteral("lblStp3_EditSyst_DrivIden_Valu"));
    ASSERT_NE(identification, nullptr);
    // The systems are visited out of order, so each edit must show its own system's drive rather
    // than the one from the previous edit.
    for (int system : {2, 4, 1}) {
        m_window->SelectSystem(system);
        click("Edit");
        EXPECT_EQ(identification->text(), state().Project_Analysis.GetItems(system)->Catalog_Number())
            << system;
        click("GoBackButton");
    }
    // Only looking in the editor and going back leaves the document unmodified.
    EXPECT_FALSE(m_document->IsModified());
    // Clears the catalog loaded at the start of this test.
    Drive_Catalog().Clear();
}

// The whole way: four systems built in the tree, one dragged, saved, reopened in the same order,
// with the figures the command line gives for the saved file.
TEST_F(SystemsTree, ADraggedProjectReopensInTreeOrderWithTheCommandLinesFigures)
{
    const QString fileName = m_folder.filePath(QStringLiteral("Harbour.PLMKPJProj"));
    // Both file dialogs are replaced by lambdas that return the same path, so the save and the
    // reopen need no interaction.
    m_window->SetFileDialogs([&](const QString &, const QString &, const QString &) { return fileName; },
                             [&](const QString &, const QString &, const QString &) { return fileName; });
    newProject();
    addSystem(QStringLiteral("Supply Fan"), Fan);
    addSystem(QStringLiteral("Return Fan"), Fan);
    addSystem(QStringLiteral("Chiller Pump"), Pump);
    addSystem(QStringLiteral("Tower"), CoolingTower);
    // Return Fan takes Supply Fan's place, moving ahead of it in the tree.
    drag(QStringLiteral("Return Fan"), QStringLiteral("Supply Fan"));
    // On failure, every message shown so far is printed, so a refused save shows why.
    ASSERT_TRUE(m_window->SaveProject(false)) << m_messages.Texts().join('|').toStdString();
    m_window->CloseProjectClick();

    ASSERT_TRUE(m_window->OpenProjectFile(fileName, false));
    // After reopening, the systems are numbered in the saved tree order, so Return Fan is now
    // system 1.
    EXPECT_EQ(systemNames(), QStringList({"Return Fan", "Supply Fan", "Chiller Pump", "Tower"}));
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Return Fan\n    Supply Fan\n"
                          "  Pump Systems\n    Chiller Pump\n  Cooling Tower Systems\n    Tower*");

    QProcess cli;
    // The command-line tool computes the saved file with its defaults and prints JSON on standard
    // output; it is given up to 60 seconds to finish.
    cli.start(QStringLiteral(PLENMARK_CLI),
              {QStringLiteral("calc"), QStringLiteral("--json"), QStringLiteral("--defaults"), fileName});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QJsonArray systems =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object()[QStringLiteral("systems")].toArray();
    ASSERT_EQ(systems.size(), 4);
    m_window->ActivateStep(TabSection::Step4);
    for (int i = 1; i <= 4; ++i) {
        m_window->SelectSystem(i);
        // The JSON system at index i - 1 is compared with system i. Its "fields" are keyed by
        // field number as text, from "0" to "99", and each must equal the window's result text
        // exactly.
        const QJsonObject fields = systems[i - 1].toObject()[QStringLiteral("fields")].toObject();
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(m_window->EnergyView()->ResultFieldText(n), fields[QString::number(n)].toString())
                << "system " << i << ", field " << n;
    }
}

// "Duplicate System" on the pop-up menu: the selected system again under a copy's name, after the
// systems of its application, selected and shown; the project is changed. A full project says so.
TEST_F(SystemsTree, ThePopUpMenuDuplicatesTheSelectedSystem)
{
    newProject();
    addSystem(QStringLiteral("Fan 1"), Fan);
    addSystem(QStringLiteral("Pump 1"), Pump);
    addSystem(QStringLiteral("Fan 2"), Fan);
    const QString fileName = m_folder.filePath(QStringLiteral("Copies.PLMKPJProj"));
    m_window->SetFileDialogs([&](const QString &, const QString &, const QString &) { return fileName; },
                             [&](const QString &, const QString &, const QString &) { return fileName; });
    // The project is saved first, so the IsModified check after the duplicate shows that
    // duplicating alone changed the project.
    ASSERT_TRUE(m_window->SaveProject(false));
    ASSERT_FALSE(m_document->IsModified());
    QAction *duplicate =
        m_window->Overview()->SystemsMenu()->findChild<QAction *>(QStringLiteral("mnuDuplicateSystem"));
    ASSERT_NE(duplicate, nullptr);

    // Without a selected system it asks for one.
    clickNode(QStringLiteral("Fan Systems"));
    duplicate->trigger();
    // With a category selected, duplicating only asks for a system and adds none.
    EXPECT_EQ(m_messages.Texts().last(), "Please select a system by clicking on the \"System Name\".");
    EXPECT_EQ(state().System_Count(), 3);

    clickNode(QStringLiteral("Fan 1"));
    duplicate->trigger();
    // The copy is system 4. It is placed after the last fan, Fan 2, not right after Fan 1, and it
    // becomes selected.
    EXPECT_EQ(treeText(), "Project: <No Name>\n  Fan Systems\n    Fan 1\n    Fan 2\n    Fan 1 (copy)*\n"
                          "  Pump Systems\n    Pump 1\n  Cooling Tower Systems");
    EXPECT_EQ(state().Selected_System, 4);
    EXPECT_EQ(label("SystemCounterLabel"), "4");
    EXPECT_EQ(label("lblStp3_ProjMgmt_SystIden_Valu"), "Fan 1 (copy)");
    EXPECT_TRUE(m_document->IsModified());
    // In tree order, Fan 1 is 1, Fan 2 is 3, the copy is 4 and Pump 1 is 2, which gives {1, 3, 4,
    // 2}.
    EXPECT_EQ(m_document->SystemOrder(), std::vector<int>({1, 3, 4, 2}));
    TXebEnergySystem &copy = state().Editor_Record;
    bool ok = false;
    // The workspace's editor record is used to hold a clone of the copy. After the copy is renamed
    // back to "Fan 1", it must equal system 1, so the name is the only difference.
    copy.Clone(ok, state().Project_Analysis.GetItems(4));
    ASSERT_TRUE(ok);
    copy.SetApplication_Description(QStringLiteral("Fan 1"));
    EXPECT_TRUE(state().Project_Analysis.GetItems(1)->IsEqual(ok, &copy));

    for (int i = 5; i <= 250; ++i)
        ASSERT_EQ(m_document->DuplicateSystem(2), i);
    clickNode(QStringLiteral("Pump 1"));
    duplicate->trigger();
    // When the project is full, the menu command only reports the limit, and the count and the
    // counter stay at 250.
    EXPECT_EQ(m_messages.Texts().last(), "Maximum number of systems reached.");
    EXPECT_EQ(state().System_Count(), 250);
    EXPECT_EQ(label("SystemCounterLabel"), "250");
}

// Step 4's list is the tree's: it follows a drag, a change of application and a removal.
TEST_F(SystemsTree, TheStep4ListFollowsTheTree)
{
    newProject();
    for (const char *name : {"Fan 1", "Fan 2", "Fan 3"})
        addSystem(QString::fromLatin1(name), Fan);
    addSystem(QStringLiteral("Pump 1"), Pump);
    QComboBox *list = m_window->EnergyView()->DefinedSystemsList();
    auto listed = [list] {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << QStringLiteral("%1=%2").arg(list->itemText(i)).arg(list->itemData(i).toInt());
        return items;
    };
    EXPECT_EQ(listed(), QStringList({"Fan 1=1", "Fan 2=2", "Fan 3=3", "Pump 1=4"}));

    drag(QStringLiteral("Fan 1"), QStringLiteral("Fan 3"));
    // After the drag, the list reorders just like the tree while each system keeps its number, and
    // BuildSystemOrder agrees with the document's order.
    EXPECT_EQ(listed(), QStringList({"Fan 2=2", "Fan 3=3", "Fan 1=1", "Pump 1=4"}));
    EXPECT_EQ(list->currentText(), "Fan 1");
    EXPECT_EQ(m_window->BuildSystemOrder(), m_document->SystemOrder());

    clickNode(QStringLiteral("Fan 3"));
    click("Edit");
    SelectByTag(m_window->findChild<QComboBox *>(QStringLiteral("AppType")), Pump);
    click("UpdateSystemButton");
    // Fan 3 becomes a pump, so it moves after Pump 1 but keeps number 3.
    EXPECT_EQ(listed(), QStringList({"Fan 2=2", "Fan 1=1", "Pump 1=4", "Fan 3=3"}));

    clickNode(QStringLiteral("Fan 2"));
    m_messages.Answer = TMessageResult::Yes;
    click("Remove");
    // Removing system 2 lowers the numbers above it: Fan 3 goes from 3 to 2 and Pump 1 from 4 to
    // 3.
    EXPECT_EQ(listed(), QStringList({"Fan 1=1", "Pump 1=3", "Fan 3=2"}));
    EXPECT_EQ(list->currentText(), "Fan 1");
    m_window->ActivateStep(TabSection::Step4);
    // With systems defined, the list is visible on Step 4.
    EXPECT_TRUE(list->isVisible());
}

} // namespace

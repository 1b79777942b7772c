// The systems tree model over a project document, without a window: its rows after every change of
// the document, the row signals it gives for them (never a reset for one edit), drops within an
// application and refused across, and the flat Step 4 list that follows it. Qt's model tester
// checks every signal against the rows.
#include "MessageSink.h"
#include "TProjectDocument.h"
#include "TSystemsListModel.h"
#include "TSystemsTreeModel.h"
#include "XebEnergyFeatures.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// Tests that drive a TSystemsTreeModel, and the flat TSystemsListModel built on it, through a
// TProjectDocument with no window: systems are added, moved, updated, duplicated and removed
// through the document, then the rows are read back. Members are built in declaration order: the
// sink, then the document on it, the tree model on the document, the list on the tree, and last
// two fatal-mode QAbstractItemModelTesters that abort a test at any signal out of step with the
// rows. The text() and listed() helpers flatten both models to strings, so each case compares one
// string or list. The three constants are the application numbers given to Application_Type; with
// every feature on, the category rows come in this same order.
constexpr int Fan = 0, Pump = 1, CoolingTower = 2;

class SystemsTreeModel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Features are global, and one test switches PumpApplication off, so they are reset before
        // and after every test to keep one test from hiding a category in the next.
        ResetFeatureSet();
        // The model asks this lambda for the root's label, so assigning projectName and then
        // calling UpdateRoot renames the root with no other setter.
        model.SetProjectName([this] { return projectName; });
        // The tests use NewProject(1) for a project that shows the tree; NewProject(0), in the
        // first test, gives one with no rows at all.
        doc.NewProject(1);
    }
    void TearDown() override { ResetFeatureSet(); }

    // Adds one system through the document's editor record and returns the number AddSystem gives
    // it: 1 for the first, then 2, 3 and so on, as the first test asserts.
    int add(const QString &name, int application)
    {
        TProjectState &s = doc.Workspace();
        // Resetting the editor to load defaults first keeps fields of the previous add from
        // carrying into this one; only the name and application differ between systems.
        s.ResetSystemToLoadDefaults(&s.Editor_Record);
        s.Editor_Record.SetApplication_Description(name);
        s.Editor_Record.SetApplication_Type(application);
        return doc.AddSystem();
    }

    // The tree as text: one line per row, indented by level, with the system number of a system.
    QString text() const
    {
        QStringList lines;
        // A std::function is needed so that the lambda can call itself for each child.
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &node, int level) {
            // Root, category and placeholder rows give no positive SystemRole, so only system rows
            // get " #n". For example, F1 at level 2 becomes "    F1 #1".
            const int system = node.data(TSystemsTreeModel::SystemRole).toInt();
            lines << QString(level * 2, QLatin1Char(' ')) + node.data().toString() +
                         (system > 0 ? QStringLiteral(" #%1").arg(system) : QString());
            for (int i = 0; i < model.rowCount(node); ++i)
                walk(model.index(i, 0, node), level + 1);
        };
        for (int i = 0; i < model.rowCount(); ++i)
            walk(model.index(i, 0), 0);
        return lines.join(QLatin1Char('\n'));
    }

    // The list is flat, so each of its rows is index(i) under the invisible root, with no nesting
    // to walk.
    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < list.rowCount(); ++i)
            items << list.index(i).data().toString();
        return items;
    }

    TRecordingMessageSink messages;
    TProjectDocument doc{messages};
    QString projectName;
    TSystemsTreeModel model{doc};
    TSystemsListModel list{model};
    QAbstractItemModelTester treeTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester listTester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SystemsTreeModel, ShowsTheProjectsSystemsByApplicationInItsOrder)
{
    // An empty project still has a root with one placeholder child; the placeholder carries no
    // system number.
    EXPECT_EQ(text(), "Project: <No Name>\n  No Systems Defined");
    ASSERT_EQ(add(QStringLiteral("F1"), Fan), 1);
    ASSERT_EQ(add(QStringLiteral("P1"), Pump), 2);
    // A system with no name is shown as "<No Name>: " followed by its number padded to three
    // digits, so system 3 becomes "003".
    ASSERT_EQ(add(QString(), Fan), 3);
    ASSERT_EQ(add(QStringLiteral("T1"), CoolingTower), 4);
    // Systems are grouped under their application's category and keep their order inside it, so #3
    // sits under Fan Systems, after #1 and ahead of P1 #2, even though P1 was added between them.
    EXPECT_EQ(text(), "Project: <No Name>\n  Fan Systems\n    F1 #1\n    <No Name>: 003 #3\n"
                      "  Pump Systems\n    P1 #2\n  Cooling Tower Systems\n    T1 #4");
    // The list follows the tree's order, 1, 3, 2, 4, not the order of system numbers.
    EXPECT_EQ(listed(), QStringList({"F1", "<No Name>: 003", "P1", "T1"}));
    EXPECT_EQ(model.SystemsInTreeOrder(), doc.SystemOrder());

    // Categories and applications map both ways; rows know what they are.
    EXPECT_EQ(model.GetSystemCategory(Pump), 1);
    EXPECT_EQ(model.GetSystemApplicationType(2), CoolingTower);
    // There are only three categories, so asking for the application of category 3 gives -1.
    EXPECT_EQ(model.GetSystemApplicationType(3), -1);
    const QModelIndex p1 = model.SystemIndex(2);
    // With true, only a system row yields a category: P1's row gives 1 and its category row -1.
    // With false, a category row yields its own number, and the root yields -1 either way.
    EXPECT_EQ(model.GetCategory(p1, true), 1);
    EXPECT_EQ(model.GetCategory(p1.parent(), true), -1);
    EXPECT_EQ(model.GetCategory(p1.parent(), false), 1);
    EXPECT_EQ(model.GetCategory(model.RootIndex(), false), -1);
    EXPECT_TRUE(model.IsRoot(p1.parent().parent()));
    EXPECT_EQ(model.data(p1, TSystemsTreeModel::ImageIndexRole).toInt(), 4);
    EXPECT_FALSE(model.data(p1, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.data(p1, Qt::ToolTipRole).toString(), "P1");

    // The root follows the project's name when told.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Only the root changes, so exactly one dataChanged is expected.
    projectName = QStringLiteral("Harbour Plant");
    model.UpdateRoot();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.RootIndex().data().toString(), "Harbour Plant");

    // A feature that hides an application hides its category; a single-system project or none
    // shows no tree.
    FeatureSet().SwitchFeatureOff(Feature::PumpApplication);
    doc.NewProject(1);
    add(QStringLiteral("F1"), Fan);
    EXPECT_EQ(text(), "Harbour Plant\n  Fan Systems\n    F1 #1\n  Cooling Tower Systems");
    // A project with no systems shows no rows at all, not even the root; a closed document shows
    // none either.
    doc.NewProject(0);
    EXPECT_EQ(model.rowCount(), 0);
    doc.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

// Each edit of a project of many systems is a row signal of its own, never a reset of the rows.
// The tree's pictures: the project at the root, each category its application's, each system the
// system's; every picture loads from the program's resources.
TEST_F(SystemsTreeModel, EachRowShowsThePictureOfItsKind)
{
    add(QStringLiteral("F1"), Fan);
    add(QStringLiteral("P1"), Pump);
    add(QStringLiteral("T1"), CoolingTower);
    const QModelIndex root = model.RootIndex();
    // The expected picture for each row: the root takes tiProject, a category takes tiFan plus its
    // application number, and a system takes tiSystem. This relies on the application pictures
    // following tiFan in application order.
    std::vector<std::pair<QModelIndex, int>> rows = {{root, TSystemsTreeModel::tiProject}};
    for (int category = 0; category < model.rowCount(root); ++category) {
        const QModelIndex node = model.index(category, 0, root);
        rows.emplace_back(node, TSystemsTreeModel::tiFan + model.GetSystemApplicationType(category));
        for (int i = 0; i < model.rowCount(node); ++i)
            rows.emplace_back(model.index(i, 0, node), TSystemsTreeModel::tiSystem);
    }
    // Seven rows: the root, three categories and one system under each.
    ASSERT_EQ(rows.size(), 7u);
    const QSize size(16, 16);
    for (const auto &[row, image] : rows) {
        const QString name = row.data().toString();
        EXPECT_EQ(row.data(TSystemsTreeModel::ImageIndexRole).toInt(), image) << name.toStdString();
        const QPixmap shown = row.data(Qt::DecorationRole).value<QIcon>().pixmap(size);
        ASSERT_FALSE(shown.isNull()) << name.toStdString();
        // The decoration is compared pixel by pixel, at 16 by 16, with the static Image for the
        // expected index, so a row can't show some other picture that merely loads.
        EXPECT_EQ(shown.toImage(), TSystemsTreeModel::Image(image).pixmap(size).toImage())
            << name.toStdString();
    }
    // In walk order, rows[1] is the fan category and rows[5] the cooling tower category: root,
    // Fans, F1, Pumps, P1, Towers, T1.
    EXPECT_EQ(rows[1].first.data(TSystemsTreeModel::ImageIndexRole).toInt(), TSystemsTreeModel::tiFan);
    EXPECT_EQ(rows[5].first.data(TSystemsTreeModel::ImageIndexRole).toInt(),
              TSystemsTreeModel::tiCoolingTower);
    // An index below zero or past tiSystem gives a null icon, so tiSystem is the last picture.
    EXPECT_TRUE(TSystemsTreeModel::Image(-1).isNull());
    EXPECT_TRUE(TSystemsTreeModel::Image(TSystemsTreeModel::tiSystem + 1).isNull());
}

TEST_F(SystemsTreeModel, EveryEditIsOneRowSignal)
{
    // Even numbers become pumps and odd ones fans.
    for (int i = 1; i <= 6; ++i)
        add(QStringLiteral("S%1").arg(i), i % 2 == 0 ? Pump : Fan);
    // Fans 1, 3, 5; pumps 2, 4, 6.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    // Returns each spy's count and clears them all, so each case sees only the signals of its own
    // edit.
    auto counts = [&] {
        const QList<qsizetype> seen = {resets.count(), inserted.count(), removed.count(), moved.count()};
        for (QSignalSpy *spy : {&resets, &inserted, &removed, &moved})
            spy->clear();
        return seen;
    };
    struct Case {
        const char *what;
        std::function<void()> edit;
        QList<qsizetype> rowSignals; // resets, inserts, removals, moves
        QStringList tree;            // fans, then pumps, as system numbers
    };
    // Loads the stored record of `system` into the editor before changing its application, so
    // every other field is written back unchanged.
    auto update = [this](int system, int application) {
        TProjectState &s = doc.Workspace();
        bool ok = false;
        s.Editor_Record.Clone(ok, s.Project_Analysis.GetItems(system));
        s.Editor_Record.SetApplication_Type(application);
        ASSERT_TRUE(doc.UpdateSystem(system));
    };
    // The cases run in order, each on the state the previous one left. When a fan turns pump,
    // system 3 leaves Fans and goes to the end of Pumps as one rowsMoved, not a removal and an
    // insert. A rename changes data only, so no row signal is counted. Removing 2 renumbers every
    // system above it (7→6, 5→4, 4→3, 6→5, 3→2) with only one rowsRemoved. The duplicate of 1 gets
    // number 7 and goes to the end of Fans.
    const Case cases[] = {
        {"a fan added", [&] { add(QStringLiteral("S7"), Fan); }, {0, 1, 0, 0}, {"1 3 5 7", "2 4 6"}},
        {"a fan moved to the top",
         [&] { ASSERT_TRUE(doc.MoveSystem(7, 0)); },
         {0, 0, 0, 1},
         {"7 1 3 5", "2 4 6"}},
        {"a pump moved down", [&] { ASSERT_TRUE(doc.MoveSystem(2, 6)); }, {0, 0, 0, 1}, {"7 1 3 5", "4 6 2"}},
        {"a fan turned pump", [&] { update(3, Pump); }, {0, 0, 0, 1}, {"7 1 5", "4 6 2 3"}},
        {"a pump renamed",
         [&] {
             TProjectState &s = doc.Workspace();
             bool ok = false;
             s.Editor_Record.Clone(ok, s.Project_Analysis.GetItems(4));
             s.Editor_Record.SetApplication_Description(QStringLiteral("Renamed"));
             ASSERT_TRUE(doc.UpdateSystem(4));
         },
         {0, 0, 0, 0},
         {"7 1 5", "4 6 2 3"}},
        {"system 2 removed", [&] { ASSERT_TRUE(doc.RemoveSystem(2)); }, {0, 0, 1, 0}, {"6 1 4", "3 5 2"}},
        {"a duplicate", [&] { ASSERT_EQ(doc.DuplicateSystem(1), 7); }, {0, 1, 0, 0}, {"6 1 4 7", "3 5 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        EXPECT_EQ(counts(), c.rowSignals);
        QStringList rows;
        // Only Fans and Pumps hold systems here, so two categories are read.
        for (int category = 0; category < 2; ++category) {
            QStringList numbers;
            const QModelIndex parent = model.CategoryIndex(category);
            for (int row = 0; row < model.rowCount(parent); ++row)
                numbers << QString::number(model.SystemAt(model.index(row, 0, parent)));
            rows << numbers.join(' ');
        }
        EXPECT_EQ(rows, c.tree);
        EXPECT_EQ(model.SystemsInTreeOrder(), doc.SystemOrder());
        EXPECT_EQ(list.rowCount(), doc.State().System_Count());
        // The list's UserRole carries the system number, which must match the document's order row
        // for row.
        for (int row = 0; row < list.rowCount(); ++row)
            EXPECT_EQ(list.index(row).data(Qt::UserRole).toInt(),
                      doc.SystemOrder()[static_cast<size_t>(row)]);
    }
    // The renamed pump, number 3 since system 2 went.
    EXPECT_EQ(model.SystemIndex(3).data().toString(), "Renamed");

    // Removing the last system leaves "No Systems Defined".
    while (doc.State().System_Count() > 0)
        ASSERT_TRUE(doc.RemoveSystem(1));
    // Each removal renumbers the rest, so removing system 1 again and again empties the project.
    EXPECT_EQ(text(), "Project: <No Name>\n  No Systems Defined");
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(SystemsTreeModel, DropsMoveWithinTheirApplicationOnly)
{
    for (const char *name : {"F1", "F2", "F3", "F4"})
        add(QString::fromLatin1(name), Fan);
    add(QStringLiteral("P1"), Pump);
    struct Case {
        const char *what;
        int dragged;
        int target;
        bool success;
        std::vector<int> order;
    };
    // The cases run in order on one document, with system 5 the only pump. Drops outside one's own
    // application and drops on oneself are refused and leave the order alone. Dropping downward
    // puts the system after its target and dropping upward puts it before: 1 onto 4 in 1,2,3,4
    // gives 2,3,4,1, and then 4 onto 1 in 2,1,3,4 gives 2,4,1,3. A move keeps system numbers; only
    // the order changes.
    const Case cases[] = {
        {"a fan onto a pump", 1, 5, false, {1, 2, 3, 4, 5}},
        {"onto itself", 3, 3, false, {1, 2, 3, 4, 5}},
        {"first onto last", 1, 4, true, {2, 3, 4, 1, 5}},
        {"last onto first", 1, 2, true, {1, 2, 3, 4, 5}},
        {"down onto a middle one", 1, 2, true, {2, 1, 3, 4, 5}},
        {"up onto a middle one", 4, 1, true, {2, 4, 1, 3, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex dragged = model.SystemIndex(c.dragged);
        const QModelIndex target = model.SystemIndex(c.target);
        QSignalSpy moved(&doc, &TProjectDocument::systemMoved);
        // CanDrop must agree with DropOn, and each accepted drop fires exactly one systemMoved.
        EXPECT_EQ(model.CanDrop(dragged, target), c.success);
        EXPECT_EQ(model.DropOn(dragged, target), c.success);
        EXPECT_EQ(moved.count(), c.success ? 1 : 0);
        EXPECT_EQ(doc.SystemOrder(), c.order);
        EXPECT_EQ(model.SystemsInTreeOrder(), c.order);
    }
    // Qt's row move within a category goes the same way; rows of a category or across are refused.
    const QModelIndex fans = model.CategoryIndex(0);
    // Qt's destination is the row to insert before, so 4 in a four-row category means the end:
    // system 2, at row 0 of 2,4,1,3, moves last, giving 4,1,3,2.
    EXPECT_TRUE(model.moveRow(fans, 0, fans, 4));
    EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{4, 1, 3, 2, 5}));
    EXPECT_FALSE(model.moveRow(fans, 0, model.CategoryIndex(1), 0));
    // The root's children are categories, and their rows can't be moved; a category can't be
    // dropped on a system either.
    EXPECT_FALSE(model.moveRow(model.RootIndex(), 0, model.RootIndex(), 2));
    EXPECT_FALSE(model.DropOn(fans, model.SystemIndex(1)));
    EXPECT_EQ(listed(), QStringList({"F4", "F1", "F3", "F2", "P1"}));
}

} // namespace

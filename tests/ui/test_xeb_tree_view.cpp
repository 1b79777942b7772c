// The systems tree wrapper over a real QTreeWidget: root and categories, adding and walking the
// systems with the shared cursor, moving a system to another category, and reordering within a
// category by calling the drag handlers and by dragging with the mouse.
#include "TXebTreeView.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Category indices in the order the categories are listed in ProjectSettings. No category 3
// exists, so CategoryNode(3) is null.
enum Category { Fans = 0, Pumps = 1, CoolingTowers = 2 };

// The default title is what the root is expected to show after Create. The root and each category
// use the same image whether selected or not.
TXebTreeViewSettings ProjectSettings(const QString &title = QStringLiteral("Project: <No Name>"))
{
    TXebTreeViewSettings settings;
    settings.Title = title;
    settings.ImageIndex = TXebTreeView::tiProject;
    settings.SelectedIndex = TXebTreeView::tiProject;
    settings.Categories = {{TXebTreeView::tiFan, TXebTreeView::tiFan, QStringLiteral("Fan Systems")},
                           {TXebTreeView::tiPump, TXebTreeView::tiPump, QStringLiteral("Pump Systems")},
                           {TXebTreeView::tiCoolingTower, TXebTreeView::tiCoolingTower,
                            QStringLiteral("Cooling Tower Systems")}};
    return settings;
}

// Data is an opaque pointer the view hands back in walks and finds. These tests use addresses in
// `systems` as the identities of systems.
TXebTreeNode SystemNode(int category, void *data, const QString &title, bool selected = false)
{
    TXebTreeNode node;
    node.Category = category;
    node.Data = data;
    node.ImageIndex = TXebTreeView::tiSystem;
    node.SelectedIndex = TXebTreeView::tiSystem;
    node.Selected = selected;
    node.Title = title;
    return node;
}

class XebTreeView : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Assigning a new tree destroys the previous one and its items, so XebTreeViewDrag can
        // call SetUp again for each case. Create then rebinds the view to the new widget.
        tree = std::make_unique<QTreeWidget>();
        tree->setHeaderHidden(true);
        // A fixed size gives the items room, so visualItemRect yields points the mouse test can
        // press on.
        tree->resize(300, 400);
        bool ok = false;
        view.Create(ProjectSettings(), tree.get(), ok);
        ASSERT_TRUE(ok);
    }

    // EXPECT rather than ASSERT, so a refused add returns null and the test goes on, naming the
    // title.
    QTreeWidgetItem *Add(int category, int system, const QString &title)
    {
        bool ok = false;
        QTreeWidgetItem *node = view.AddChild(SystemNode(category, &systems[system], title), ok);
        EXPECT_TRUE(ok) << title.toStdString();
        return node;
    }

    // The titles of a category's systems, in tree order.
    QStringList Titles(int category) const
    {
        QStringList titles;
        // Only valid categories 0 to 2 may be passed; CategoryNode returns null otherwise.
        QTreeWidgetItem *node = view.CategoryNode(category);
        for (int i = 0; i < node->childCount(); ++i)
            titles << node->child(i)->text(0);
        return titles;
    }

    std::unique_ptr<QTreeWidget> tree;
    TXebTreeView view;
    // Only the addresses of these slots are used. Slot 7 is never added, so finding it must fail.
    int systems[8] = {};
};

TEST(XebTreeViewCreate, NeedsATreeAndARootTitle)
{
    struct Case {
        const char *name;
        bool withTree;
        QString title;
        bool success;
    };
    const Case cases[] = {
        {"tree and title", true, QStringLiteral("Plant A"), true},
        {"no title", true, QString(), false},
        {"no tree", false, QStringLiteral("Plant A"), false},
        {"neither", false, QString(), false},
    };
    for (const Case &c : cases) {
        QTreeWidget tree;
        TXebTreeView view;
        // ok starts opposite to the expected result, so the check proves Create writes it in both
        // directions.
        bool ok = !c.success;
        view.Create(ProjectSettings(c.title), c.withTree ? &tree : nullptr, ok);
        EXPECT_EQ(ok, c.success) << c.name;
        EXPECT_EQ(view.ClassState() == TXebClassState::Initialized, c.success) << c.name;
        // Preset to true, so a refused add on a view that was not created shows up as false.
        bool added = true;
        view.AddChild(SystemNode(Fans, nullptr, QStringLiteral("Fan 1")), added);
        EXPECT_EQ(added, c.success) << c.name;
    }
}

TEST_F(XebTreeView, CreateBuildsTheSelectedExpandedRootAndItsCategories)
{
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = view.Root();
    EXPECT_EQ(root->text(0), QStringLiteral("Project: <No Name>"));
    EXPECT_TRUE(root->isSelected());
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->icon(0).isNull());
    ASSERT_EQ(root->childCount(), 3);
    const QStringList titles = {"Fan Systems", "Pump Systems", "Cooling Tower Systems"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.CategoryNode(i), root->child(i));
        EXPECT_EQ(root->child(i)->text(0), titles[i]);
        EXPECT_FALSE(root->child(i)->icon(0).isNull());
    }
    EXPECT_EQ(view.CategoryNode(3), nullptr);
    EXPECT_EQ(view.LastAddedChild(), nullptr);

    // A second Create on the same tree starts over: the old nodes are gone.
    TXebTreeViewSettings single;
    single.Title = QStringLiteral("Plant B");
    single.Categories = {{TXebTreeView::tiFan, TXebTreeView::tiFan, QStringLiteral("No Systems Defined")}};
    bool ok = false;
    TXebTreeView rebuilt;
    rebuilt.Create(single, tree.get(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(rebuilt.Root()->childCount(), 1);
    EXPECT_EQ(rebuilt.Root()->child(0)->text(0), QStringLiteral("No Systems Defined"));
}

TEST_F(XebTreeView, AddChildGoesIntoItsCategoryOnlyWhenValid)
{
    QTreeWidgetItem *fan = Add(Fans, 0, QStringLiteral("Supply fan"));
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->parent(), view.CategoryNode(Fans));
    EXPECT_EQ(view.LastAddedChild(), fan);
    EXPECT_FALSE(fan->icon(0).isNull());
    // The window makes the caption of an unnamed system; the wrapper shows it as it is.
    QTreeWidgetItem *unnamed = Add(Pumps, 1, QStringLiteral("<No Name>: 012"));
    EXPECT_EQ(unnamed->text(0), QStringLiteral("<No Name>: 012"));

    struct Case {
        const char *name;
        int category;
        QString title;
    };
    // A category must lie in 0 to 2 and a title must be non-empty. Refused adds leave
    // LastAddedChild at the pump.
    const Case refused[] = {
        {"below the first category", -1, QStringLiteral("x")},
        {"past the last category", 3, QStringLiteral("x")},
        {"empty title", Pumps, QString()},
    };
    for (const Case &c : refused) {
        bool ok = true;
        EXPECT_EQ(view.AddChild(SystemNode(c.category, &systems[2], c.title), ok), nullptr) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    EXPECT_EQ(view.LastAddedChild(), unnamed);

    bool ok = false;
    // Category -1 is accepted here because the parent is the last added node, not a category; the
    // part nests under the pump.
    QTreeWidgetItem *beneath =
        view.AddChildBeneathLastAdded(SystemNode(-1, nullptr, QStringLiteral("Part")), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(beneath->parent(), unnamed);
    // The overload that takes an explicit parent refuses a null parent.
    EXPECT_EQ(view.AddChild(SystemNode(Fans, nullptr, QStringLiteral("x")), nullptr, ok), nullptr);
    EXPECT_FALSE(ok);
}

TEST_F(XebTreeView, WalkVisitsSystemsInTreeOrderSkippingCategories)
{
    Add(Fans, 0, QStringLiteral("Fan A"));
    Add(Pumps, 1, QStringLiteral("Pump B"));
    Add(Fans, 2, QStringLiteral("Fan C"));
    Add(CoolingTowers, 3, QStringLiteral("Tower D"));

    struct Expected {
        QString title;
        int category;
        int system;
    };
    // Walk order is tree order: categories in sequence, and insertion order within each. Fan C
    // therefore comes before Pump B although it was added after it.
    const Expected order[] = {
        {"Fan A", Fans, 0}, {"Fan C", Fans, 2}, {"Pump B", Pumps, 1}, {"Tower D", CoolingTowers, 3}};
    bool ok = false;
    // GetFirst and GetNext move the shared cursor, CurrentChild. Past the last system, ok is false
    // and the cursor null, and a further GetNext stays false.
    TXebTreeNode node = view.GetFirst(ok);
    for (const Expected &e : order) {
        ASSERT_TRUE(ok) << e.title.toStdString();
        EXPECT_EQ(node.Title, e.title);
        EXPECT_EQ(node.Category, e.category);
        EXPECT_EQ(node.Data, &systems[e.system]);
        EXPECT_EQ(node.ImageIndex, TXebTreeView::tiSystem);
        EXPECT_EQ(view.CurrentChild()->text(0), e.title);
        node = view.GetNext(ok);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(view.CurrentChild(), nullptr);
    view.GetNext(ok);
    EXPECT_FALSE(ok);

    // FindFirst matches on the Data pointer and places the cursor; a miss clears the cursor.
    node = view.FindFirst(&systems[1], ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(node.Title, QStringLiteral("Pump B"));
    EXPECT_EQ(view.CurrentChild()->text(0), QStringLiteral("Pump B"));
    view.FindFirst(&systems[7], ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(view.CurrentChild(), nullptr);
}

TEST_F(XebTreeView, WalkOfATreeWithoutSystemsFindsNothing)
{
    bool ok = true;
    view.GetFirst(ok);
    EXPECT_FALSE(ok);
    // With no cursor, DeleteCurrent fails and removes nothing, so the three categories stay.
    view.DeleteCurrent(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(view.Root()->childCount(), 3);
}

TEST_F(XebTreeView, UpdateCurrentChangesInPlaceOrMovesToTheNewCategory)
{
    QTreeWidgetItem *fan = Add(Fans, 0, QStringLiteral("Fan A"));
    Add(Fans, 1, QStringLiteral("Fan B"));
    Add(Pumps, 2, QStringLiteral("Pump C"));

    bool ok = false;
    // UpdateCurrent acts on the node under the cursor, which FindFirst places here.
    TXebTreeNode changes = view.FindFirst(&systems[0], ok);
    ASSERT_TRUE(ok);
    changes.Title = QStringLiteral("Exhaust fan");
    // A title-only change keeps the same item in place.
    view.UpdateCurrent(changes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(view.CurrentChild(), fan);
    EXPECT_EQ(fan->text(0), QStringLiteral("Exhaust fan"));

    // The application changed to pump: the node leaves the fans and the cursor follows it.
    changes.Category = Pumps;
    changes.Selected = true;
    view.UpdateCurrent(changes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Titles(Fans), QStringList{"Fan B"});
    EXPECT_EQ(Titles(Pumps), (QStringList{"Pump C", "Exhaust fan"}));
    ASSERT_NE(view.CurrentChild(), nullptr);
    EXPECT_EQ(view.CurrentChild()->parent(), view.CategoryNode(Pumps));
    EXPECT_TRUE(view.CurrentChild()->isSelected());
    TXebTreeNode selected = view.Selected(ok);
    EXPECT_EQ(selected.Data, &systems[0]);
    EXPECT_EQ(selected.Category, Pumps);

    // A category that does not exist is refused and the node stays.
    changes.Category = 5;
    view.UpdateCurrent(changes, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Titles(Pumps), (QStringList{"Pump C", "Exhaust fan"}));
}

TEST_F(XebTreeView, DeleteCurrentClearsTheCursor)
{
    Add(Fans, 0, QStringLiteral("Fan A"));
    Add(Fans, 1, QStringLiteral("Fan B"));
    bool ok = false;
    view.FindFirst(&systems[1], ok);
    ASSERT_TRUE(ok);
    // Deleting the node that was added last also clears LastAddedChild. With the cursor then null,
    // a second delete and an update both fail.
    view.DeleteCurrent(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(view.CurrentChild(), nullptr);
    EXPECT_EQ(view.LastAddedChild(), nullptr); // it was the last one added
    EXPECT_EQ(Titles(Fans), QStringList{"Fan A"});
    view.DeleteCurrent(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Titles(Fans), QStringList{"Fan A"});
    view.UpdateCurrent(SystemNode(Fans, &systems[0], QStringLiteral("x")), ok);
    EXPECT_FALSE(ok);
}

TEST_F(XebTreeView, GetCategoryAndSelectedByKindOfNode)
{
    QTreeWidgetItem *pump = Add(Pumps, 0, QStringLiteral("Pump A"));
    struct Case {
        const char *name;
        QTreeWidgetItem *node;
        bool mustBeChild;
        int category;
        bool success;
    };
    // For a system, GetCategory gives its parent's index. A category node gives its own index
    // unless mustBeChild is set. The root and null fail with -1.
    const Case cases[] = {
        {"system", pump, false, Pumps, true},
        {"system as child", pump, true, Pumps, true},
        {"category", view.CategoryNode(CoolingTowers), false, CoolingTowers, true},
        {"category as child", view.CategoryNode(CoolingTowers), true, -1, false},
        {"root", view.Root(), false, -1, false},
        {"no node", nullptr, false, -1, false},
    };
    for (const Case &c : cases) {
        // ok starts opposite to the expected result so both outcomes are proven written.
        bool ok = !c.success;
        EXPECT_EQ(view.GetCategory(c.node, c.mustBeChild, ok), c.category) << c.name;
        EXPECT_EQ(ok, c.success) << c.name;
    }

    struct Selection {
        const char *name;
        QTreeWidgetItem *node;
        int category;
        void *data;
    };
    const Selection selections[] = {
        {"root", view.Root(), -1, nullptr},
        {"category", view.CategoryNode(Fans), Fans, nullptr},
        {"system", pump, Pumps, &systems[0]},
    };
    for (const Selection &s : selections) {
        // setCurrentItem also selects the item. Selected reports -1 and no data for the root, the
        // index for a category, and the system's category and Data for a system.
        tree->setCurrentItem(s.node);
        bool ok = false;
        const TXebTreeNode selected = view.Selected(ok);
        ASSERT_TRUE(ok) << s.name;
        EXPECT_EQ(selected.Title, s.node->text(0)) << s.name;
        EXPECT_EQ(selected.Category, s.category) << s.name;
        EXPECT_EQ(selected.Data, s.data) << s.name;
        EXPECT_TRUE(selected.Selected) << s.name;
    }
    // The current item remains but nothing is selected, and Selected fails; it goes by the
    // selection.
    tree->clearSelection();
    bool ok = true;
    view.Selected(ok);
    EXPECT_FALSE(ok);
}

TEST(XebTreeViewCreate, WithoutCategoriesGetCategoryAnswersByMustBeChild)
{
    QTreeWidget tree;
    TXebTreeViewSettings settings;
    settings.Title = QStringLiteral("Project");
    TXebTreeView view;
    bool ok = false;
    view.Create(settings, &tree, ok);
    ASSERT_TRUE(ok);
    // The result is -1 both times; only ok shows that a root with no categories passes without
    // mustBeChild and fails with it.
    EXPECT_EQ(view.GetCategory(view.Root(), false, ok), -1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(view.GetCategory(view.Root(), true, ok), -1);
    EXPECT_FALSE(ok);
}

TEST_F(XebTreeView, OnlyTheRootCannotCollapse)
{
    Add(Fans, 0, QStringLiteral("Fan A"));
    // Collapsing allows every node but the root.
    EXPECT_FALSE(view.Collapsing(view.Root()));
    EXPECT_TRUE(view.Collapsing(view.CategoryNode(Fans)));
    EXPECT_TRUE(view.Collapsing(view.CategoryNode(Fans)->child(0)));

    // The tree is shown and exposed before the real collapse calls. Collapsing the root leaves it
    // expanded, while a category does collapse.
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    view.CategoryNode(Fans)->setExpanded(true);
    tree->collapseItem(view.Root());
    EXPECT_TRUE(view.Root()->isExpanded());
    tree->collapseItem(view.CategoryNode(Fans));
    EXPECT_FALSE(view.CategoryNode(Fans)->isExpanded());
}

TEST_F(XebTreeView, UpdateRootAndRecordHelpers)
{
    TXebTreeViewSettings changes = ProjectSettings(QStringLiteral("Plant A"));
    bool ok = false;
    view.UpdateRoot(changes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(view.Root()->text(0), QStringLiteral("Plant A"));

    // Clear resets settings to no categories, indices of -1 and an empty title; the node overload
    // below does the same for nodes, with null Data and unselected.
    TXebTreeView::Clear(changes);
    EXPECT_TRUE(changes.Categories.isEmpty());
    EXPECT_EQ(changes.ImageIndex, -1);
    EXPECT_EQ(changes.SelectedIndex, -1);
    EXPECT_TRUE(changes.Title.isEmpty());

    TXebTreeNode node = SystemNode(Pumps, &systems[0], QStringLiteral("Pump"), true);
    TXebTreeView::Clear(node);
    EXPECT_EQ(node.Category, -1);
    EXPECT_EQ(node.Data, nullptr);
    EXPECT_EQ(node.ImageIndex, -1);
    EXPECT_FALSE(node.Selected);
    EXPECT_TRUE(node.Title.isEmpty());

    // Cloning a category copies its two image indices and its title into the node.
    TXebTreeView::Clone(TXebTreeCategory{TXebTreeView::tiPump, TXebTreeView::tiSystem, "Pump Systems"}, node,
                        ok);
    EXPECT_EQ(node.ImageIndex, TXebTreeView::tiPump);
    EXPECT_EQ(node.SelectedIndex, TXebTreeView::tiSystem);
    EXPECT_EQ(node.Title, QStringLiteral("Pump Systems"));

    QTreeWidgetItem *fan = Add(Fans, 3, QStringLiteral("Fan A"));
    QTreeWidgetItem *copy = Add(Fans, 4, QStringLiteral("Fan B"));
    // Item-to-item Clone puts Fan A's Data and title on the second item, read back through the
    // item-to-node overload. A null source fails.
    TXebTreeView::Clone(fan, copy, ok);
    ASSERT_TRUE(ok);
    TXebTreeNode copied;
    TXebTreeView::Clone(copy, copied, ok);
    EXPECT_EQ(copied.Data, &systems[3]);
    EXPECT_EQ(copied.Title, QStringLiteral("Fan A"));
    TXebTreeView::Clone(static_cast<QTreeWidgetItem *>(nullptr), copied, ok);
    EXPECT_FALSE(ok);

    // Assumes the image constants from tiProject to tiSystem are consecutive; each gives an image,
    // and -1 gives a null one.
    for (int image = TXebTreeView::tiProject; image <= TXebTreeView::tiSystem; ++image)
        EXPECT_FALSE(TXebTreeView::Image(image).isNull()) << image;
    EXPECT_TRUE(TXebTreeView::Image(-1).isNull());
}

class XebTreeViewDrag : public XebTreeView
{
  protected:
    void SetUp() override
    {
        XebTreeView::SetUp();
        // Fans 1 to 4 carry systems 0 to 3, the pump system 5 and the tower system 6, so drags can
        // be checked against Data.
        for (int i = 0; i < 4; ++i)
            fans[i] = Add(Fans, i, QStringLiteral("Fan %1").arg(i + 1));
        pump = Add(Pumps, 5, QStringLiteral("Pump 1"));
        Add(CoolingTowers, 6, QStringLiteral("Tower 1"));
    }

    QTreeWidgetItem *fans[4] = {};
    QTreeWidgetItem *pump = nullptr;
};

TEST_F(XebTreeViewDrag, MovesWithinItsCategoryOnly)
{
    struct Case {
        const char *name;
        int dragged;
        int target; // -1: the pump
        bool success;
        QStringList fanOrder;
    };
    // A successful drop puts the dragged fan at the target's index. For example, Fan 4 (index 3)
    // onto Fan 2 (index 1) is removed and inserted at 1, giving Fan 1, Fan 4, Fan 2, Fan 3.
    // Dropping onto itself is refused.
    const Case cases[] = {
        {"fan onto a pump", 0, -1, false, {"Fan 1", "Fan 2", "Fan 3", "Fan 4"}},
        {"first onto last", 0, 3, true, {"Fan 2", "Fan 3", "Fan 4", "Fan 1"}},
        {"last onto first", 3, 0, true, {"Fan 4", "Fan 1", "Fan 2", "Fan 3"}},
        {"down onto a middle node", 0, 1, true, {"Fan 2", "Fan 1", "Fan 3", "Fan 4"}},
        {"up onto a middle node", 3, 1, true, {"Fan 1", "Fan 4", "Fan 2", "Fan 3"}},
        {"onto itself", 2, 2, false, {"Fan 1", "Fan 2", "Fan 3", "Fan 4"}},
    };
    for (const Case &c : cases) {
        // SetUp runs again for each case to rebuild the tree in its original order. fans and pump
        // then point to the new items.
        SetUp();
        QTreeWidgetItem *target = c.target < 0 ? pump : fans[c.target];
        view.MouseDown(Qt::LeftButton, fans[c.dragged]);
        ASSERT_TRUE(view.DragPending()) << c.name;
        // DragOver accepts any fan target, including the dragged node itself, whose drop is still
        // refused. It rejects the pump in another category.
        EXPECT_EQ(view.DragOver(tree.get(), target), c.target >= 0) << c.name;
        bool ok = !c.success;
        view.DragDrop(target, ok);
        EXPECT_EQ(ok, c.success) << c.name;
        // Every drop ends the pending drag, whether it succeeded or not.
        EXPECT_FALSE(view.DragPending()) << c.name;
        EXPECT_EQ(Titles(Fans), c.fanOrder) << c.name;
        EXPECT_EQ(Titles(Pumps), QStringList{"Pump 1"}) << c.name;
        // After a move, the dropped node is the only selected item and keeps its Data and image.
        if (c.success) {
            const QString moved = QStringLiteral("Fan %1").arg(c.dragged + 1);
            bool found = false;
            const TXebTreeNode selected = view.Selected(found);
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(selected.Title, moved) << c.name;
            EXPECT_EQ(selected.Data, &systems[c.dragged]) << c.name;
            EXPECT_EQ(selected.ImageIndex, TXebTreeView::tiSystem) << c.name;
            EXPECT_EQ(tree->selectedItems().size(), 1) << c.name;
        }
    }
}

TEST_F(XebTreeViewDrag, OnlyALeftPressOnASystemArmsADragFromThisTree)
{
    QTreeWidget other;
    struct Case {
        const char *name;
        Qt::MouseButton button;
        QTreeWidgetItem *node;
        bool pending;
    };
    const Case cases[] = {
        {"left on a system", Qt::LeftButton, fans[0], true},
        {"right on a system", Qt::RightButton, fans[0], false},
        {"left on a category", Qt::LeftButton, view.CategoryNode(Fans), false},
        {"left on the root", Qt::LeftButton, view.Root(), false},
        {"left on nothing", Qt::LeftButton, nullptr, false},
    };
    // Each MouseDown replaces the previous state: a right press or a press off a system disarms a
    // drag armed before it. DragOver's answer follows that state.
    for (const Case &c : cases) {
        view.MouseDown(c.button, c.node);
        EXPECT_EQ(view.DragPending(), c.pending) << c.name;
        EXPECT_EQ(view.DragOver(tree.get(), fans[1]), c.pending) << c.name;
    }
    // Even with a drag armed, DragOver refuses a source from another tree, the root and a category
    // node.
    view.MouseDown(Qt::LeftButton, fans[0]);
    EXPECT_FALSE(view.DragOver(&other, fans[1]));
    EXPECT_FALSE(view.DragOver(tree.get(), view.Root()));
    EXPECT_FALSE(view.DragOver(tree.get(), view.CategoryNode(Pumps)));
}

TEST_F(XebTreeViewDrag, TheUserDragsWithTheMouse)
{
    // The category is expanded so the fans have visible rectangles to press and drag on.
    view.CategoryNode(Fans)->setExpanded(true);
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    QSignalSpy dropped(&view, &TXebTreeView::Dropped);
    QWidget *viewport = tree->viewport();

    // The first fan onto the third one, then a drag onto the pump that is refused.
    QTest::mousePress(viewport, Qt::LeftButton, {}, tree->visualItemRect(fans[0]).center());
    QTest::mouseMove(viewport, tree->visualItemRect(fans[1]).center());
    QTest::mouseMove(viewport, tree->visualItemRect(fans[2]).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, tree->visualItemRect(fans[2]).center());
    EXPECT_EQ(Titles(Fans), (QStringList{"Fan 2", "Fan 3", "Fan 1", "Fan 4"}));
    EXPECT_EQ(dropped.count(), 1);
    bool ok = false;
    EXPECT_EQ(view.Selected(ok).Title, QStringLiteral("Fan 1"));

    view.CategoryNode(Pumps)->setExpanded(true);
    // After the reorder, the first child is Fan 2.
    QTreeWidgetItem *fan = view.CategoryNode(Fans)->child(0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, tree->visualItemRect(fan).center());
    QTest::mouseMove(viewport, tree->visualItemRect(pump).center());
    // Dropping onto the pump is refused: neither category changes, no further Dropped is emitted,
    // and no drag stays pending.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, tree->visualItemRect(pump).center());
    EXPECT_EQ(Titles(Fans), (QStringList{"Fan 2", "Fan 3", "Fan 1", "Fan 4"}));
    EXPECT_EQ(Titles(Pumps), QStringList{"Pump 1"});
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_FALSE(view.DragPending());
}

} // namespace

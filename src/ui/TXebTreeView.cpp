/*
 * Wraps a QTreeWidget as a tree of a root (level 0), numbered categories (level 1) and system
 * nodes (level 2 and deeper). Each node carries an opaque Data pointer, two image indices in item
 * roles and a title. Create must succeed before most calls work. It builds the root and
 * categories, keeps the category items by number, filters the viewport's mouse events and unfolds
 * the root whenever it is collapsed. Records move in and out through the Clone overloads.
 * GetFirst, GetNext and FindFirst set the cursor that DeleteCurrent and UpdateCurrent act on.
 * Mouse presses and releases reorder systems within their category by pre-order index. Forget
 * keeps the cursor and last-added pointers off deleted items.
 */
#include "TXebTreeView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace
{

// Everything is stored in column 0's item data. DataRole holds the Data pointer; the other two
// roles hold the image indices.
const int DataRole = Qt::UserRole;
const int ImageIndexRole = Qt::UserRole + 1;
const int SelectedIndexRole = Qt::UserRole + 2;
// The tree keeps a pointer to its newest wrapper under this property name, so an older wrapper
// still filtering the same viewport stands aside.
const char *const OwnerProperty = "xebTreeView";

// An unset role reads as -1, the same as the records' default. A fresh item given indices -1 and
// -1 therefore gets no icon in SetImages.
int IntRole(const QTreeWidgetItem *node, int role)
{
    const QVariant value = node->data(0, role);
    return value.isValid() ? value.toInt() : -1;
}

void *DataOf(const QTreeWidgetItem *node)
{
    return node->data(0, DataRole).value<void *>();
}

} // namespace

TXebTreeView::TXebTreeView(QObject *parent) : QObject(parent)
{
}

void TXebTreeView::Create(const TXebTreeViewSettings &Settings, QTreeWidget *Tree, bool &Success)
{
    // All state is reset and any previous tree is detached first, so a failed call leaves the
    // wrapper Uninitialized and holding no tree.
    Success = false;
    m_bcsClassState = TXebClassState::Uninitialized;
    m_nodCurrentChild = nullptr;
    m_nodLastAddedChild = nullptr;
    m_intDragIndex = 0;
    if (m_tvwTree) {
        m_tvwTree->viewport()->removeEventFilter(this);
        disconnect(m_tvwTree, nullptr, this, nullptr);
    }
    m_tvwTree = nullptr;
    m_nodCategories.clear();
    if (!Tree || Settings.Title.isEmpty()) return;

    // While Initializing, the AddChild with an explicit parent works, because it rejects only
    // Uninitialized. The category-number AddChild waits for Initialized.
    m_bcsClassState = TXebClassState::Initializing;
    m_tvwTree = Tree;
    m_nodCategories.resize(Settings.Categories.size());

    // One update bracket: the tree repaints once, after the root and categories are in.
    const bool updates = Tree->updatesEnabled();
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    auto *root = new QTreeWidgetItem(Tree);
    root->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    bool ok = false;
    Clone(Settings, root, ok);
    SetSelected(root, true);
    // The loop stops at the first failed step. Category i's item is stored at index i, so a node's
    // Category number picks its parent.
    for (int i = 0; ok && i < Settings.Categories.size(); ++i) {
        TXebTreeNode category;
        Clone(Settings.Categories[i], category, ok);
        if (ok) m_nodCategories[i] = AddChild(category, root, ok);
    }
    // Cleared so that AddChildBeneathLastAdded cannot nest a node under the last category; it
    // fails until a system has been added.
    m_nodLastAddedChild = nullptr;
    if (ok) root->setExpanded(true);
    Tree->setUpdatesEnabled(updates);
    if (!ok) {
        m_bcsClassState = TXebClassState::Uninitialized;
        return;
    }

    // A rebuilt tree gets a new wrapper; only the newest one answers the mouse.
    Tree->setProperty(OwnerProperty, QVariant::fromValue<QObject *>(this));
    Tree->viewport()->installEventFilter(this);
    // Qt has no veto before collapsing: a root the user folded is unfolded at once.
    connect(Tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) {
        if (!Collapsing(node)) node->setExpanded(true);
    });
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

// Category must be a valid number, so a Category of -1 (the root's value) or one past the last
// category returns null with Success false.
QTreeWidgetItem *TXebTreeView::AddChild(const TXebTreeNode &Child, bool &Success)
{
    Success = false;
    if (m_bcsClassState != TXebClassState::Initialized || Child.Category < 0 ||
        Child.Category >= m_nodCategories.size())
        return nullptr;
    return AddChild(Child, m_nodCategories[Child.Category], Success);
}

QTreeWidgetItem *TXebTreeView::AddChild(const TXebTreeNode &Child, QTreeWidgetItem *Parent, bool &Success)
{
    Success = false;
    // An empty title or a missing parent adds nothing. The new item is owned by its parent and
    // becomes the last-added node.
    if (m_bcsClassState == TXebClassState::Uninitialized || Child.Title.isEmpty() || !Parent) return nullptr;
    auto *node = new QTreeWidgetItem(Parent);
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    Clone(Child, node, Success);
    m_nodLastAddedChild = node;
    return node;
}

QTreeWidgetItem *TXebTreeView::AddChildBeneathLastAdded(const TXebTreeNode &Child, bool &Success)
{
    // Nests under the node added most recently. With none (just after Create, or after it was
    // deleted), Parent is null and the call fails.
    return AddChild(Child, m_nodLastAddedChild, Success);
}

void TXebTreeView::Clear(TXebTreeNode &Node)
{
    Node = TXebTreeNode();
}

void TXebTreeView::Clear(TXebTreeViewSettings &Settings)
{
    Settings = TXebTreeViewSettings();
}

// Only the images and the title are copied; the target's Category and Data stay as they were.
void TXebTreeView::Clone(const TXebTreeCategory &Source, TXebTreeNode &Target, bool &Success)
{
    Target.ImageIndex = Source.ImageIndex;
    Target.SelectedIndex = Source.SelectedIndex;
    Target.Title = Source.Title;
    Success = true;
}

// Category is not filled in here; callers that need it set it through GetCategory.
void TXebTreeView::Clone(const QTreeWidgetItem *Source, TXebTreeNode &Target, bool &Success)
{
    Success = Source != nullptr;
    if (!Success) return;
    Target.Data = DataOf(Source);
    Target.ImageIndex = IntRole(Source, ImageIndexRole);
    Target.Selected = Source->isSelected();
    Target.SelectedIndex = IntRole(Source, SelectedIndexRole);
    Target.Title = Source->text(0);
}

// Each property is written only when it differs, so unchanged records cause no repaint or
// selection change.
void TXebTreeView::Clone(const TXebTreeNode &Source, QTreeWidgetItem *Target, bool &Success)
{
    Success = Target != nullptr;
    if (!Success) return;
    if (DataOf(Target) != Source.Data) Target->setData(0, DataRole, QVariant::fromValue(Source.Data));
    SetImages(Target, Source.ImageIndex, Source.SelectedIndex);
    // Setting Selected takes the selection away from every other node; clearing it simply
    // deselects this node.
    if (Target->isSelected() != Source.Selected) SetSelected(Target, Source.Selected);
    if (Target->text(0) != Source.Title) {
        Target->setText(0, Source.Title);
        // A long project or system name is cut at the tree's edge; the hint shows it whole.
        Target->setToolTip(0, Source.Title);
    }
}

// The settings' Categories list is ignored; only the root's images and title are copied.
void TXebTreeView::Clone(const TXebTreeViewSettings &Source, QTreeWidgetItem *Target, bool &Success)
{
    Success = Target != nullptr;
    if (!Success) return;
    SetImages(Target, Source.ImageIndex, Source.SelectedIndex);
    if (Target->text(0) != Source.Title) {
        Target->setText(0, Source.Title);
        // A long project or system name is cut at the tree's edge; the hint shows it whole.
        Target->setToolTip(0, Source.Title);
    }
}

void TXebTreeView::Clone(const QTreeWidgetItem *Source, QTreeWidgetItem *Target, bool &Success)
{
    TXebTreeNode record;
    Clone(Source, record, Success);
    if (Success) Clone(record, Target, Success);
}

// Returns false only for the root (level 0), so the collapse handler unfolds the root again while
// categories and systems stay folded.
bool TXebTreeView::Collapsing(const QTreeWidgetItem *Node) const
{
    return Node && Level(Node) != 0;
}

void TXebTreeView::DeleteCurrent(bool &Success)
{
    Success = m_bcsClassState == TXebClassState::Initialized && m_nodCurrentChild;
    if (!Success) return;
    QTreeWidgetItem *node = m_nodCurrentChild;
    // The cursor is cleared, so GetNext fails afterwards until GetFirst or FindFirst sets it
    // again.
    Forget(node, nullptr);
    // As a native tree does: a deleted selected node hands the selection to its next sibling, else
    // to the one before it, else to its parent.
    QTreeWidgetItem *heir = nullptr;
    // With siblings A, B and C, deleting a selected B selects C, deleting C selects B, and
    // deleting an only child selects the parent. The cursor is always a system node, so a parent
    // exists.
    if (node->isSelected()) {
        if (QTreeWidgetItem *parent = node->parent()) {
            const int index = parent->indexOfChild(node);
            heir = index + 1 < parent->childCount() ? parent->child(index + 1)
                   : index > 0                      ? parent->child(index - 1)
                                                    : parent;
        }
    }
    delete node;
    if (heir) SetSelected(heir, true);
}

void TXebTreeView::MouseDown(Qt::MouseButton Button, const QPoint &ViewportPos)
{
    MouseDown(Button, m_tvwTree ? m_tvwTree->itemAt(ViewportPos) : nullptr);
}

void TXebTreeView::MouseDown(Qt::MouseButton Button, QTreeWidgetItem *Node)
{
    // Every press disarms first, so only a left press on a system (level 2 or deeper) leaves a
    // drag armed.
    m_intDragIndex = 0;
    if (m_bcsClassState != TXebClassState::Initialized || Button != Qt::LeftButton || !Node ||
        Level(Node) < 2)
        return;
    // The node is remembered by its pre-order index, not by a pointer. Systems sit at index 2 or
    // more, so 0 can mean "not armed".
    m_intDragIndex = AbsoluteIndex(Node);
}

bool TXebTreeView::DragOver(const QObject *Source, const QPoint &ViewportPos) const
{
    return DragOver(Source, m_tvwTree ? m_tvwTree->itemAt(ViewportPos) : nullptr);
}

bool TXebTreeView::DragOver(const QObject *Source, const QTreeWidgetItem *Target) const
{
    // The source must be this tree or its viewport; eventFilter passes the viewport. Only a
    // sibling of the dragged node is a valid target.
    if (!m_tvwTree || (Source != m_tvwTree && Source != m_tvwTree->viewport()) || m_intDragIndex == 0 ||
        !Target || !Target->parent())
        return false;
    const QTreeWidgetItem *dragged = NodeAtAbsoluteIndex(m_intDragIndex);
    return dragged && dragged->parent() == Target->parent();
}

void TXebTreeView::DragDrop(const QPoint &ViewportPos, bool &Success)
{
    DragDrop(m_tvwTree ? m_tvwTree->itemAt(ViewportPos) : nullptr, Success);
}

void TXebTreeView::DragDrop(QTreeWidgetItem *Target, bool &Success)
{
    Success = false;
    // The armed index is read and cleared before any check, so every exit leaves the drag
    // disarmed.
    const int draggedIndex = m_intDragIndex;
    m_intDragIndex = 0;
    if (m_bcsClassState != TXebClassState::Initialized) return;
    QTreeWidgetItem *dragged = NodeAtAbsoluteIndex(draggedIndex);
    // A move never leaves the category, whoever calls.
    if (!dragged || !Target || dragged == Target || dragged->parent() != Target->parent()) return;

    QTreeWidgetItem *parent = dragged->parent();
    int insertAt;
    // Example: systems S1, S2 and S3 at indices 2, 3 and 4. Dropping S1 on S3 moves down; the next
    // node in order is not at S3's level, so insertAt is 3 (the end). Dropping S3 on S1 gives
    // insertAt 0.
    if (draggedIndex < AbsoluteIndex(Target)) {
        // Moving down: the node lands after the target.
        QTreeWidgetItem *following = NextInTreeOrder(Target);
        if (!following || Level(following) != Level(Target))
            insertAt = parent->childCount();
        else
            insertAt = parent->indexOfChild(following);
    } else {
        insertAt = parent->indexOfChild(Target);
    }

    const bool updates = m_tvwTree->updatesEnabled();
    m_tvwTree->setUpdatesEnabled(false);
    // The copy is inserted while the dragged item still counts among the children, so insertAt is
    // valid. Deleting the old item afterwards shifts the copy into place directly after the
    // target.
    auto *moved = new QTreeWidgetItem();
    moved->setFlags(dragged->flags());
    parent->insertChild(insertAt, moved);
    TXebTreeNode record;
    Clone(dragged, record, Success);
    // The moved node ends up selected.
    record.Selected = true;
    Clone(record, moved, Success);
    // The cursor and last-added pointers follow the copy instead of pointing at the deleted item.
    Forget(dragged, moved);
    delete dragged;
    m_tvwTree->setUpdatesEnabled(updates);
}

TXebTreeNode TXebTreeView::FindFirst(const void *Data, bool &Success)
{
    // Data is compared by pointer. On a match the cursor stays on that node for DeleteCurrent or
    // UpdateCurrent; with no match, Success is false and the cursor is null.
    TXebTreeNode node = GetFirst(Success);
    while (Success && node.Data != Data)
        node = GetNext(Success);
    return node;
}

int TXebTreeView::GetCategory(const QTreeWidgetItem *Node, bool MustBeChild, bool &Success) const
{
    Success = false;
    if (!Node) return -1;
    // Without categories there is no number to give. The lookup still succeeds for callers that
    // accept non-systems.
    if (m_nodCategories.isEmpty()) {
        Success = !MustBeChild;
        return -1;
    }
    const int level = Level(Node);
    // The root never has a category. A category node is refused when MustBeChild is set, and
    // otherwise reports its own number.
    if (level == 0 || (level == 1 && MustBeChild)) return -1;
    const QTreeWidgetItem *category = Node;
    while (Level(category) > 1)
        category = category->parent();
    const int index = m_nodCategories.indexOf(const_cast<QTreeWidgetItem *>(category));
    Success = index >= 0;
    return index;
}

TXebTreeNode TXebTreeView::GetFirst(bool &Success)
{
    m_nodCurrentChild = nullptr;
    // Starting from the root, NextSystemNode skips the root and the categories, so the cursor
    // lands on the first system in pre-order.
    if (m_bcsClassState == TXebClassState::Initialized) m_nodCurrentChild = NextSystemNode(Root());
    return CursorRecord(Success);
}

TXebTreeNode TXebTreeView::GetNext(bool &Success)
{
    if (m_bcsClassState != TXebClassState::Initialized || !m_nodCurrentChild) {
        Success = false;
        return TXebTreeNode();
    }
    m_nodCurrentChild = NextSystemNode(m_nodCurrentChild);
    return CursorRecord(Success);
}

TXebTreeNode TXebTreeView::Selected(bool &Success) const
{
    TXebTreeNode record;
    Success = false;
    if (m_bcsClassState != TXebClassState::Initialized || !m_tvwTree) return record;
    const QList<QTreeWidgetItem *> selected = m_tvwTree->selectedItems();
    // Only the first selected item counts. Success comes from copying it, not from the category
    // lookup, so a selected root is reported with Category -1.
    if (selected.isEmpty()) return record;
    Clone(selected.first(), record, Success);
    bool known = false;
    record.Category = GetCategory(selected.first(), false, known);
    return record;
}

void TXebTreeView::UpdateCurrent(const TXebTreeNode &Changes, bool &Success)
{
    Success = false;
    if (m_bcsClassState != TXebClassState::Initialized || !m_nodCurrentChild) return;
    bool known = false;
    const int category = GetCategory(m_nodCurrentChild, true, known);
    // If the category is unknown or different, the node is treated as moving.
    if (known && category == Changes.Category) {
        Clone(Changes, m_nodCurrentChild, Success);
        return;
    }
    // Another category: the node moves there; refuse before deleting anything.
    if (Changes.Category < 0 || Changes.Category >= m_nodCategories.size() || Changes.Title.isEmpty()) return;
    QTreeWidgetItem *old = m_nodCurrentChild;
    Forget(old, nullptr);
    delete old;
    // The node is re-added last in its new category and becomes both the cursor and the last-added
    // node.
    m_nodCurrentChild = AddChild(Changes, Success);
}

void TXebTreeView::UpdateRoot(const TXebTreeViewSettings &Changes, bool &Success)
{
    Success = false;
    if (m_bcsClassState == TXebClassState::Initialized) Clone(Changes, Root(), Success);
}

QTreeWidgetItem *TXebTreeView::Root() const
{
    return m_tvwTree && m_tvwTree->topLevelItemCount() > 0 ? m_tvwTree->topLevelItem(0) : nullptr;
}

QTreeWidgetItem *TXebTreeView::CategoryNode(int Category) const
{
    // Out-of-range numbers give null.
    return Category >= 0 && Category < m_nodCategories.size() ? m_nodCategories[Category] : nullptr;
}

QIcon TXebTreeView::Image(int ImageIndex)
{
    switch (ImageIndex) {
    case tiProject:
        return QIcon(QStringLiteral(":/pictures/icons/tree-project.svg"));
    case tiFan:
        return QIcon(QStringLiteral(":/pictures/icons/tree-fan.svg"));
    case tiPump:
        return QIcon(QStringLiteral(":/pictures/icons/tree-pump.svg"));
    case tiCoolingTower:
        return QIcon(QStringLiteral(":/pictures/icons/tree-cooling-tower.svg"));
    case tiSystem:
        return QIcon(QStringLiteral(":/pictures/icons/tree-system.svg"));
    // Any other index, including -1, gives an empty icon.
    default:
        return QIcon();
    }
}

bool TXebTreeView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport of its own tree counts, and only while this wrapper is the one recorded on
    // that tree.
    if (!m_tvwTree || watched != m_tvwTree->viewport() ||
        m_tvwTree->property(OwnerProperty).value<QObject *>() != this)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // No drag threshold: a press on a system arms the move at once.
        MouseDown(mouse->button(), mouse->position().toPoint());
        // Not consumed, so the view still selects the pressed node.
        return false;
    }
    case QEvent::MouseMove: {
        if (!DragPending()) return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_tvwTree->viewport()->setCursor(
            DragOver(watched, mouse->position().toPoint()) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        // Swallowed, so that the view does not drag its selection along.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!DragPending()) return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_tvwTree->viewport()->unsetCursor();
        bool moved = false;
        if (DragOver(watched, mouse->position().toPoint())) DragDrop(mouse->position().toPoint(), moved);
        m_intDragIndex = 0;
        if (moved) emit Dropped();
        // The release passes on to the view. Dropped is emitted only after a move actually
        // happened.
        return false;
    }
    default:
        return false;
    }
}

// Counts ancestors: the root is 0, a category is 1 and a system is 2.
int TXebTreeView::Level(const QTreeWidgetItem *Node)
{
    int level = 0;
    for (const QTreeWidgetItem *up = Node->parent(); up; up = up->parent())
        ++level;
    return level;
}

// Pre-order walk: first child if there is one, otherwise the next sibling of the nearest ancestor
// that has one, top-level items included. Returns null after the last node.
QTreeWidgetItem *TXebTreeView::NextInTreeOrder(QTreeWidgetItem *Node)
{
    if (Node->childCount() > 0) return Node->child(0);
    for (QTreeWidgetItem *up = Node; up; up = up->parent()) {
        QTreeWidgetItem *parent = up->parent();
        if (parent) {
            const int index = parent->indexOfChild(up);
            if (index + 1 < parent->childCount()) return parent->child(index + 1);
        } else if (QTreeWidget *tree = up->treeWidget()) {
            const int index = tree->indexOfTopLevelItem(up);
            if (index + 1 < tree->topLevelItemCount()) return tree->topLevelItem(index + 1);
        }
    }
    return nullptr;
}

void TXebTreeView::SetSelected(QTreeWidgetItem *Node, bool Selected)
{
    QTreeWidget *tree = Node->treeWidget();
    // Deselecting, or an item outside any tree, only sets the item's flag.
    if (!Selected || !tree) {
        Node->setSelected(Selected);
        return;
    }
    // One selected node at a time, and it is shown.
    for (QTreeWidgetItem *up = Node->parent(); up; up = up->parent())
        up->setExpanded(true);
    // Ancestors are expanded first so the node can be seen; ClearAndSelect leaves it as the only
    // selected node and makes it current.
    tree->setCurrentItem(Node, 0, QItemSelectionModel::ClearAndSelect);
}

void TXebTreeView::SetImages(QTreeWidgetItem *Node, int ImageIndex, int SelectedIndex)
{
    // When both stored indices match, the icon is left alone.
    if (IntRole(Node, ImageIndexRole) == ImageIndex && IntRole(Node, SelectedIndexRole) == SelectedIndex)
        return;
    Node->setData(0, ImageIndexRole, ImageIndex);
    Node->setData(0, SelectedIndexRole, SelectedIndex);
    QIcon icon = Image(ImageIndex);
    // The selected image is added in QIcon's Selected mode, so the view switches images by itself
    // when the node is selected.
    if (SelectedIndex != ImageIndex) {
        const QIcon selected = Image(SelectedIndex);
        for (const QSize &size : selected.availableSizes())
            icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    Node->setIcon(0, icon);
}

int TXebTreeView::AbsoluteIndex(const QTreeWidgetItem *Node) const
{
    int index = 0;
    // The root is at index 0, the first category at 1 and that category's first system at 2. A
    // node not found gives -1.
    for (QTreeWidgetItem *walk = Root(); walk; walk = NextInTreeOrder(walk), ++index)
        if (walk == Node) return index;
    return -1;
}

QTreeWidgetItem *TXebTreeView::NodeAtAbsoluteIndex(int Index) const
{
    QTreeWidgetItem *walk = Root();
    for (int i = 0; walk && i < Index; ++i)
        walk = NextInTreeOrder(walk);
    // A negative index, or one past the last node, gives null.
    return Index >= 0 ? walk : nullptr;
}

QTreeWidgetItem *TXebTreeView::NextSystemNode(QTreeWidgetItem *From) const
{
    // A null start gives null, which ends GetNext's walk.
    QTreeWidgetItem *walk = From ? NextInTreeOrder(From) : nullptr;
    while (walk && Level(walk) < 2)
        walk = NextInTreeOrder(walk);
    return walk;
}

TXebTreeNode TXebTreeView::CursorRecord(bool &Success)
{
    TXebTreeNode record;
    // Success is false once the cursor has run past the last system.
    Clone(m_nodCurrentChild, record, Success);
    if (Success) {
        bool known = false;
        record.Category = GetCategory(m_nodCurrentChild, true, known);
    }
    return record;
}

void TXebTreeView::Forget(const QTreeWidgetItem *Node, QTreeWidgetItem *Replacement)
{
    // Replacement is null for a deletion and the new copy for a drag move.
    if (m_nodCurrentChild == Node) m_nodCurrentChild = Replacement;
    if (m_nodLastAddedChild == Node) m_nodLastAddedChild = Replacement;
}

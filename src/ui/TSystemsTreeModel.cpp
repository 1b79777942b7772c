/*
 * Lays the project's systems out as a three-level tree. There is one project root while a project
 * of type 1 is active. Below it is one category per application whose feature is not off, or a
 * single "No Systems Defined" category while the project has no system, and under each category
 * are the system numbers of that application in the document's system order. m_layout holds the
 * root flag, each category's application and each category's system numbers, and every index
 * carries in its internal id whether it is the root, a category, or a system row of a given
 * category. The document's signals keep m_layout equal to wantedLayout: opening and closing reset
 * it, while settings changes and single-system events apply row-level removes, moves and inserts,
 * falling back to a reset when those cannot reach the wanted layout. DropOn and moveRows only ask
 * the document to move a system and leave m_layout unchanged.
 */
#include "TSystemsTreeModel.h"

#include "TEnergyEstimation.h"
#include "TProjectDocument.h"
#include "XebEnergyFeatures.h"

#include <algorithm>

namespace
{
// The caption of each application's category, by application type.
const QString CategoryTitles[] = {QStringLiteral("Fan Systems"), QStringLiteral("Pump Systems"),
                                  QStringLiteral("Cooling Tower Systems")};
const QString NoSystemsTitle = QStringLiteral("No Systems Defined");
const QString UnnamedProjectTitle = QStringLiteral("Project: <No Name>");
constexpr Feature ApplicationFeatures[] = {Feature::FanApplication, Feature::PumpApplication,
                                           Feature::CoolingTowerApplication};
// The application of the lone category while the project has no system; data shows it with the fan
// icon and NoSystemsTitle.
constexpr int NoApplication = -1;

// What an index's internal id says of its row: the root, a category, or a system of category
// (id - FirstSystemId).
constexpr quintptr RootId = 0;
constexpr quintptr CategoryId = 1;
// For example, a system row of category 2 has id 4 and GetCategory gives 4 - 2 = 2; the system
// itself is found by the index's row in that category's list.
constexpr quintptr FirstSystemId = 2;

int size(const std::vector<int> &list)
{
    return static_cast<int>(list.size());
}
} // namespace

TSystemsTreeModel::TSystemsTreeModel(TProjectDocument &document, QObject *parent)
    : QAbstractItemModel(parent), m_document(document)
{
    // One icon for each image index from tiProject to tiSystem, loaded once and handed out by
    // data.
    for (int image = tiProject; image <= tiSystem; ++image)
        m_images[static_cast<size_t>(image)] = Image(image);
    // Opening and closing rebuild the whole tree and settings changes resynchronize it; an added
    // or moved system is placed on its own first, then the rest is resynchronized.
    connect(&document, &TProjectDocument::projectOpened, this, &TSystemsTreeModel::reset);
    connect(&document, &TProjectDocument::projectClosed, this, &TSystemsTreeModel::reset);
    connect(&document, &TProjectDocument::settingsChanged, this, &TSystemsTreeModel::sync);
    connect(&document, &TProjectDocument::systemAdded, this, &TSystemsTreeModel::followSystem);
    connect(&document, &TProjectDocument::systemMoved, this, &TSystemsTreeModel::followSystem);
    connect(&document, &TProjectDocument::systemRemoved, this, &TSystemsTreeModel::systemRemoved);
    connect(&document, &TProjectDocument::systemChanged, this, &TSystemsTreeModel::systemChanged);
    // Filled directly, without reset signals, since the model is still being built.
    m_layout = wantedLayout();
}

QIcon TSystemsTreeModel::Image(int imageIndex)
{
    switch (imageIndex) {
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
    default:
        return QIcon();
    }
}

const TProjectState &TSystemsTreeModel::state() const
{
    return static_cast<const TProjectDocument &>(m_document).State();
}

void TSystemsTreeModel::UpdateRoot()
{
    // Without a root there is nothing to refresh; otherwise views re-read the root's title and
    // hint, which rootTitle takes from m_projectName.
    if (!m_layout.Root) return;
    const QModelIndex root = RootIndex();
    emit dataChanged(root, root, {Qt::DisplayRole, Qt::ToolTipRole});
}

// ---------------------------------------------------------------------------------------------
// Categories and systems

int TSystemsTreeModel::GetSystemCategory(int applicationType) const
{
    // The category is the application's position in m_layout.Applications. For example, with the
    // pump feature off Applications is {0, 2}, so a cooling tower (2) is category 1. A negative
    // application is refused first, so it never matches the no-systems category.
    if (applicationType < 0) return -1;
    const auto &applications = m_layout.Applications;
    const auto found = std::find(applications.begin(), applications.end(), applicationType);
    return found == applications.end() ? -1 : static_cast<int>(found - applications.begin());
}

int TSystemsTreeModel::GetSystemApplicationType(int category) const
{
    return category >= 0 && category < CategoryCount() ? m_layout.Applications[static_cast<size_t>(category)]
                                                       : NoApplication;
}

int TSystemsTreeModel::GetCategory(const QModelIndex &index, bool mustBeChild) const
{
    // An invalid index, another model's index or the root gives -1, as does a category row when
    // mustBeChild asks for a system row.
    if (!index.isValid() || index.model() != this) return -1;
    if (index.internalId() >= FirstSystemId) return static_cast<int>(index.internalId() - FirstSystemId);
    if (index.internalId() == CategoryId && !mustBeChild) return index.row();
    return -1;
}

bool TSystemsTreeModel::IsRoot(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.internalId() == RootId;
}

int TSystemsTreeModel::SystemAt(const QModelIndex &index) const
{
    // Anything that is not a system row, and any row past its category's list, gives 0, which
    // callers take as no system.
    const int category = GetCategory(index, true);
    if (category < 0 || category >= CategoryCount()) return 0;
    const std::vector<int> &systems = m_layout.Systems[static_cast<size_t>(category)];
    return index.row() < size(systems) ? systems[static_cast<size_t>(index.row())] : 0;
}

QModelIndex TSystemsTreeModel::RootIndex() const
{
    return m_layout.Root ? createIndex(0, 0, RootId) : QModelIndex();
}

QModelIndex TSystemsTreeModel::CategoryIndex(int category) const
{
    return category >= 0 && category < CategoryCount() ? createIndex(category, 0, CategoryId) : QModelIndex();
}

QModelIndex TSystemsTreeModel::SystemIndex(int system) const
{
    // A linear search over every category; a system that is not shown gives an invalid index.
    for (int category = 0; category < CategoryCount(); ++category) {
        const std::vector<int> &systems = m_layout.Systems[static_cast<size_t>(category)];
        const auto found = std::find(systems.begin(), systems.end(), system);
        if (found != systems.end())
            return createIndex(static_cast<int>(found - systems.begin()), 0,
                               FirstSystemId + static_cast<quintptr>(category));
    }
    return QModelIndex();
}

std::vector<int> TSystemsTreeModel::SystemsInTreeOrder() const
{
    std::vector<int> order;
    for (const std::vector<int> &systems : m_layout.Systems)
        order.insert(order.end(), systems.begin(), systems.end());
    return order;
}

// ---------------------------------------------------------------------------------------------
// Reordering

bool TSystemsTreeModel::CanDrop(const QModelIndex &dragged, const QModelIndex &target) const
{
    const int system = SystemAt(dragged);
    const int onto = SystemAt(target);
    // Only two distinct systems of the same category can trade places; a drop across categories is
    // refused, since a system's category follows its application.
    return system > 0 && onto > 0 && system != onto &&
           GetCategory(dragged, true) == GetCategory(target, true);
}

bool TSystemsTreeModel::DropOn(const QModelIndex &dragged, const QModelIndex &target)
{
    if (!CanDrop(dragged, target)) return false;
    // Taken out and put in at the target's place, the system lands after a target below it and
    // before one above it.
    const std::vector<int> order = m_document.SystemOrder();
    const auto at = std::find(order.begin(), order.end(), SystemAt(target));
    // A target the document's order does not hold moves nothing.
    if (at == order.end()) return false;
    return m_document.MoveSystem(SystemAt(dragged), static_cast<int>(at - order.begin()));
}

bool TSystemsTreeModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                 const QModelIndex &destinationParent, int destinationChild)
{
    // Only single-row moves within one category row are taken; the top level and the root are
    // refused.
    if (count != 1 || sourceParent != destinationParent || GetCategory(sourceParent, false) < 0 ||
        IsRoot(sourceParent))
        return false;
    // destinationChild counts the rows before the move: the row lands in front of it.
    const int rows = rowCount(sourceParent);
    if (destinationChild < 0 || destinationChild > rows || sourceRow < 0 || sourceRow >= rows) return false;
    // Both of these destinations leave the row where it already is.
    if (destinationChild == sourceRow || destinationChild == sourceRow + 1) return false;
    // destinationChild becomes the row the system is dropped on. From row 1 to destination 4, the
    // target is row 3 and the system lands after it; from row 3 to destination 1, the target is
    // row 1 and the system lands before it.
    const int targetRow = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    return DropOn(index(sourceRow, 0, sourceParent), index(targetRow, 0, sourceParent));
}

// ---------------------------------------------------------------------------------------------
// QAbstractItemModel

QModelIndex TSystemsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Checking the row against rowCount(parent) also refuses children of system rows, which have
    // none.
    if (column != 0 || row < 0 || row >= rowCount(parent)) return QModelIndex();
    if (!parent.isValid()) return createIndex(row, 0, RootId);
    if (IsRoot(parent)) return createIndex(row, 0, CategoryId);
    // A system row's id names its category by the parent's row.
    return createIndex(row, 0, FirstSystemId + static_cast<quintptr>(parent.row()));
}

QModelIndex TSystemsTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == RootId) return QModelIndex();
    // A category's parent is the root; a system's parent is the category its id names.
    if (child.internalId() == CategoryId) return createIndex(0, 0, RootId);
    return createIndex(static_cast<int>(child.internalId() - FirstSystemId), 0, CategoryId);
}

int TSystemsTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) return m_layout.Root ? 1 : 0;
    if (parent.column() != 0) return 0;
    if (parent.internalId() == RootId) return CategoryCount();
    // The row guard keeps a category index beyond CategoryCount from reading past
    // m_layout.Systems; system rows have no children.
    if (parent.internalId() == CategoryId && parent.row() < CategoryCount())
        return size(m_layout.Systems[static_cast<size_t>(parent.row())]);
    return 0;
}

int TSystemsTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TSystemsTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return QVariant();
    int image = tiSystem;
    int system = 0;
    QString title;
    if (index.internalId() == RootId) {
        image = tiProject;
        title = rootTitle();
    } else if (index.internalId() == CategoryId) {
        const int application = GetSystemApplicationType(index.row());
        // Category icons are tiFan offset by the application type (0 fan, 1 pump, 2 cooling
        // tower); the no-systems category takes the fan icon.
        image = application < 0 ? tiFan : tiFan + application;
        title = application < 0 ? NoSystemsTitle : CategoryTitles[application];
    } else {
        system = SystemAt(index);
        const TXebEnergySystemAnalysis *record = state().Project_Analysis.GetItems(system);
        // A row whose system number has no record, or lies past System_Count, yields no data at
        // all.
        if (!record || system > state().System_Count()) return QVariant();
        title = SystemNameText(*record, system);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // a long name is cut at the tree's edge; the hint shows it whole
        return title;
    case Qt::DecorationRole:
        return m_images[static_cast<size_t>(image)];
    case SystemRole:
        // 0 for the root and the categories.
        return system;
    case ImageIndexRole:
        return image;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TSystemsTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// ---------------------------------------------------------------------------------------------
// Following the document

TSystemsTreeModel::TLayout TSystemsTreeModel::wantedLayout() const
{
    const TProjectState &s = state();
    TLayout layout;
    // An inactive project, or one of another type, gives no root and no rows.
    if (!s.Project_Active || s.Project_Type != 1) return layout;
    layout.Root = true;
    if (s.System_Count() == 0) {
        layout.Applications = {NoApplication};
        layout.Systems.resize(1);
        return layout;
    }
    // Categories come in the fixed order fan, pump, cooling tower, skipping any whose feature is
    // off.
    for (int application = 0; application < 3; ++application)
        if (!IsFeatureOff(ApplicationFeatures[application])) layout.Applications.push_back(application);
    layout.Systems.resize(layout.Applications.size());
    // A system whose application has no category is not shown.
    for (int system : m_document.SystemOrder()) {
        const int application = s.Project_Analysis.GetItems(system)->Application_Type();
        const auto found = std::find(layout.Applications.begin(), layout.Applications.end(), application);
        if (found != layout.Applications.end())
            layout.Systems[static_cast<size_t>(found - layout.Applications.begin())].push_back(system);
    }
    return layout;
}

void TSystemsTreeModel::reset()
{
    beginResetModel();
    m_layout = wantedLayout();
    endResetModel();
}

void TSystemsTreeModel::sync()
{
    const TLayout wanted = wantedLayout();
    // Categories come and go only between no system and the first: the few rows start again.
    if (wanted.Root != m_layout.Root || wanted.Applications != m_layout.Applications) {
        reset();
        return;
    }
    std::vector<std::vector<int>> &rows = m_layout.Systems;
    auto place = [&](int system, int &category, int &row) {
        for (category = 0; category < CategoryCount(); ++category) {
            const std::vector<int> &systems = rows[static_cast<size_t>(category)];
            const auto found = std::find(systems.begin(), systems.end(), system);
            row = static_cast<int>(found - systems.begin());
            if (found != systems.end()) return true;
        }
        return false;
    };
    // Rows of systems no longer listed go first.
    const std::vector<int> listed = [&] {
        std::vector<int> all;
        for (const std::vector<int> &systems : wanted.Systems)
            all.insert(all.end(), systems.begin(), systems.end());
        return all;
    }();
    for (int category = 0; category < CategoryCount(); ++category) {
        std::vector<int> &systems = rows[static_cast<size_t>(category)];
        // Going from the last row up keeps the row numbers still to be checked valid after an
        // erase.
        for (int row = size(systems) - 1; row >= 0; --row) {
            if (std::find(listed.begin(), listed.end(), systems[static_cast<size_t>(row)]) != listed.end())
                continue;
            beginRemoveRows(CategoryIndex(category), row, row);
            systems.erase(systems.begin() + row);
            endRemoveRows();
        }
    }
    // Then every row in its wanted place, in reading order: a row found elsewhere moves there, a
    // new one is inserted.
    for (int category = 0; category < CategoryCount(); ++category) {
        const std::vector<int> &want = wanted.Systems[static_cast<size_t>(category)];
        for (int row = 0; row < size(want); ++row) {
            std::vector<int> &systems = rows[static_cast<size_t>(category)];
            const int system = want[static_cast<size_t>(row)];
            // For example, rows [3, 1, 2] wanted as [1, 2, 3]: at row 0, system 1 moves up from
            // row 1, giving [1, 3, 2]; at row 1, system 2 moves up from row 2, giving [1, 2, 3];
            // row 2 is then already in place.
            if (row < size(systems) && systems[static_cast<size_t>(row)] == system) continue;
            int fromCategory = 0, fromRow = 0;
            if (!place(system, fromCategory, fromRow)) {
                beginInsertRows(CategoryIndex(category), row, row);
                systems.insert(systems.begin() + row, system);
                endInsertRows();
                continue;
            }
            std::vector<int> &from = rows[static_cast<size_t>(fromCategory)];
            // The rows before `row` of this category are in place, so a row of the same category
            // comes from below.
            if (!beginMoveRows(CategoryIndex(fromCategory), fromRow, fromRow, CategoryIndex(category), row)) {
                reset();
                return;
            }
            from.erase(from.begin() + fromRow);
            systems.insert(systems.begin() + row, system);
            endMoveRows();
        }
    }
    // Whatever the two passes leave different from the wanted layout ends in a reset.
    if (rows != wanted.Systems) reset();
}

// Places one system first: it is inserted when the tree does not show it yet, moved when the tree
// shows it elsewhere, and left untouched when already in place. A system the wanted layout leaves
// out is left to sync.
void TSystemsTreeModel::followSystem(int system)
{
    const TLayout wanted = wantedLayout();
    if (wanted.Root != m_layout.Root || wanted.Applications != m_layout.Applications) {
        reset();
        return;
    }
    auto find = [system](const std::vector<std::vector<int>> &rows, int &category, int &row) {
        for (category = 0; category < static_cast<int>(rows.size()); ++category) {
            const std::vector<int> &systems = rows[static_cast<size_t>(category)];
            const auto found = std::find(systems.begin(), systems.end(), system);
            row = static_cast<int>(found - systems.begin());
            if (found != systems.end()) return true;
        }
        return false;
    };
    int toCategory = 0, toRow = 0, fromCategory = 0, fromRow = 0;
    if (find(wanted.Systems, toCategory, toRow)) {
        std::vector<int> &to = m_layout.Systems[static_cast<size_t>(toCategory)];
        if (!find(m_layout.Systems, fromCategory, fromRow)) {
            // An insertion goes only at an existing row or at the end; any other position is left
            // to sync.
            if (toRow <= size(to)) {
                beginInsertRows(CategoryIndex(toCategory), toRow, toRow);
                to.insert(to.begin() + toRow, system);
                endInsertRows();
            }
        } else if (fromCategory != toCategory || fromRow != toRow) {
            std::vector<int> &from = m_layout.Systems[static_cast<size_t>(fromCategory)];
            // Qt counts the destination among the rows before the move.
            const int before = fromCategory == toCategory && toRow > fromRow ? toRow + 1 : toRow;
            // For example, moving within one category from row 1 to row 3, Qt is told row 4, and
            // erasing then inserting at row 3 puts the system there. A refused move is left to
            // sync.
            if (beginMoveRows(CategoryIndex(fromCategory), fromRow, fromRow, CategoryIndex(toCategory),
                              before)) {
                from.erase(from.begin() + fromRow);
                to.insert(to.begin() + toRow, system);
                endMoveRows();
            }
        }
    }
    // Anything else the document changed at the same time.
    sync();
}

// System numbers are positions, so a removal renumbers the systems after it: removing system 2
// from categories [1, 3] and [2, 4] leaves [1, 2] and [3].
void TSystemsTreeModel::systemRemoved(int system)
{
    int category = 0;
    // A system that is not shown removes no row but still renumbers the rest.
    for (; category < CategoryCount(); ++category) {
        std::vector<int> &systems = m_layout.Systems[static_cast<size_t>(category)];
        const auto found = std::find(systems.begin(), systems.end(), system);
        if (found == systems.end()) continue;
        const int row = static_cast<int>(found - systems.begin());
        beginRemoveRows(CategoryIndex(category), row, row);
        systems.erase(found);
        endRemoveRows();
        break;
    }
    // The systems after it now carry numbers one lower; an unnamed one's caption shows its number.
    for (int other = 0; other < CategoryCount(); ++other) {
        std::vector<int> &systems = m_layout.Systems[static_cast<size_t>(other)];
        int first = -1;
        for (int row = 0; row < size(systems); ++row) {
            int &number = systems[static_cast<size_t>(row)];
            if (number <= system) continue;
            --number;
            if (first < 0) first = row;
        }
        // Views re-read from the first renumbered row to the end of its category.
        if (first >= 0) rowsChanged(other, first);
    }
    sync();
}

void TSystemsTreeModel::systemChanged(int system)
{
    const QModelIndex changed = SystemIndex(system);
    if (changed.isValid()) emit dataChanged(changed, changed);
    // A system whose application changed moves to its new category.
    followSystem(system);
}

void TSystemsTreeModel::rowsChanged(int category, int fromRow)
{
    const QModelIndex parent = CategoryIndex(category);
    // The range ends at the category's last row, so every row from fromRow on is refreshed,
    // whether renumbered or not.
    emit dataChanged(index(fromRow, 0, parent), index(rowCount(parent) - 1, 0, parent));
}

QString TSystemsTreeModel::rootTitle() const
{
    // No handler, or an empty name, gives the unnamed-project title.
    const QString name = m_projectName ? m_projectName() : QString();
    return name.isEmpty() ? UnnamedProjectTitle : name;
}

// The systems of a multi-system project as a tree model over the project document: the root (the
// project), one category per application ("Fan Systems", "Pump Systems", "Cooling Tower Systems",
// or the single "No Systems Defined") and the systems beneath them in the project's order. The order
// lives in the document; the model follows its signals row by row and moves a dropped system there
// through the document. Without an open project of several systems the model is empty.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <functional>
#include <vector>

class TProjectDocument;
class TProjectState;

class TSystemsTreeModel : public QAbstractItemModel
{
    Q_OBJECT

  public:
    // The system number of a system row (the tag of the Step 4 list); 0 for other rows.
    static constexpr int SystemRole = Qt::UserRole;
    // Image index of a row's picture (TTreeImage).
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    // The rows' pictures: the project, an application's category, a system.
    enum TTreeImage { tiProject = 0, tiFan = 1, tiPump = 2, tiCoolingTower = 3, tiSystem = 4 };
    // The picture of an image index; a null icon for -1 or an unknown index.
    static QIcon Image(int imageIndex);

    explicit TSystemsTreeModel(TProjectDocument &document, QObject *parent = nullptr);

    // The root's caption: this project name, or "Project: <No Name>" when it is empty.
    void SetProjectName(std::function<QString()> projectName) { m_projectName = std::move(projectName); }
    // The project's name changed: the root shows it again.
    void UpdateRoot();

    // Category number of an application (0 fan, 1 pump, 2 cooling tower); -1 when it has none.
    int GetSystemCategory(int applicationType) const;
    // Application of a category; -1 for none ("No Systems Defined").
    int GetSystemApplicationType(int category) const;
    // The category of a system row, or with mustBeChild false of a category row itself; -1 for the
    // root and other rows.
    int GetCategory(const QModelIndex &index, bool mustBeChild) const;
    bool IsRoot(const QModelIndex &index) const;
    // The system of a row; 0 when the row is no system.
    int SystemAt(const QModelIndex &index) const;
    QModelIndex RootIndex() const;
    QModelIndex CategoryIndex(int category) const;
    QModelIndex SystemIndex(int system) const;
    int CategoryCount() const { return static_cast<int>(m_layout.Applications.size()); }
    // The systems as the tree lists them.
    std::vector<int> SystemsInTreeOrder() const;

    // A drop of the system row `dragged` onto `target`: only onto another system of the same
    // category. Moving down it lands after the target, moving up before it (the document's
    // MoveSystem); a refused drop changes nothing.
    bool CanDrop(const QModelIndex &dragged, const QModelIndex &target) const;
    bool DropOn(const QModelIndex &dragged, const QModelIndex &target);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // One system row within its category, through the document.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

  private:
    // The rows the model shows: per category its application (-1 "No Systems Defined") and its
    // systems in order.
    struct TLayout {
        bool Root = false;
        std::vector<int> Applications;
        std::vector<std::vector<int>> Systems;
    };
    TLayout wantedLayout() const;
    const TProjectState &state() const;
    void reset();
    // Brings the rows to the document's order, one insert, move or removal at a time.
    void sync();
    // Puts the row of one system where the document lists it: one insert or one move.
    void followSystem(int system);
    void systemRemoved(int system);
    void systemChanged(int system);
    void rowsChanged(int category, int fromRow);
    QString rootTitle() const;

    TProjectDocument &m_document;
    std::function<QString()> m_projectName;
    TLayout m_layout;
    std::array<QIcon, 5> m_images;
};

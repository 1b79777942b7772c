// Step 3's project overview (pnlStp3_ProjMgmt) of a multi-system project: the systems tree beside
// the selected system's main data, with the rows the window's control arrays name
// (lblStp3_ProjMgmt_DutyCycl1..10, pnlStp3_ProjMgmt_FlowPercAndFlowTime1..10 and the rest).
// The tree's operations and the data it shows grow with the systems work.
#pragma once

#include "ParameterNumbers.h"
#include "TResultFieldLabels.h"

#include <QList>
#include <QWidget>

#include <array>
#include <map>

class QLabel;
class QMenu;
class TDutyCycleChart;
class TSystemsTreeView;
class QTabWidget;
class TEnergyResults;
class TProjectState;

class TProjectOverview : public QWidget
{
    Q_OBJECT

  public:
    // The tabs of tpcSystems by page index.
    enum TSystemsTab { ttsNavigation = 0, ttsApplTypeAggr = 1, ttsMainSystemData = 2, ttsDutyCycleData = 3 };

    explicit TProjectOverview(const TProjectState &state, QWidget *parent = nullptr);
    // Label texts from the parameter table and feature hiding; run once after the window is built.
    void CompleteConstruction();
    // "Number of systems currently defined in this project:" and the count (SystemCounterLabel).
    void UpdateSystemCounter();

    // The result fields and flow-point texts of the system the main data shows.
    void ShowResults(const TEnergyResults &results);
    // The rows that depend on the system: minimum head for a pump only, no flow control for a
    // cooling tower, no days and weeks when the hours are entered per year. Features that hide a
    // row keep it hidden.
    void ShowApplicationRows(int applicationType, bool hoursPerYear);
    // Activates the tab `active` and shows it and the tabs of `alsoVisible`; hides the others.
    void ShowSystemsTabs(int active, const QList<int> &alsoVisible);

    // The caption of the application totals tab ("Fan Systems", ...).
    void SetApplicationTotalsCaption(const QString &caption);

    // The systems tree (tvwSystems) and its pop-up menu, and the tabs beside it.
    TSystemsTreeView *SystemsTree() const { return m_tree; }
    QMenu *SystemsMenu() const { return m_menu; }
    QWidget *SystemsTreeArea() const { return m_treeArea; }
    QTabWidget *SystemsTabs() const { return m_tabs; }

  signals:
    void addSystemRequested();             // "&Add System" (Add, mnuAddSystem)
    void editSystemRequested(bool silent); // "&Edit System" (Edit, mnuEditSystem); a double click is silent
    void duplicateSystemRequested();       // "Duplicate System" (mnuDuplicateSystem)
    void removeSystemRequested();          // "&Remove System" (Remove, mnuRemoveSystem)
    void systemCalculationRequested();     // "&System Calculation" (Calc, SystemCalculation1)
    void printRequested();                 // "Print" (PrintButton)
    void customerInformationRequested();   // "Customer Information" on the navigation tab (BitBtn25)
    // The tree's selection changed (not while the window blocks the tree's signals).
    void treeSelectionChanged();

  private:
    TSystemsTreeView *buildSystemsTree();
    QWidget *buildNavigationTab();
    QWidget *buildApplicationTotalsTab();
    QWidget *buildMainSystemDataTab();
    QWidget *buildDutyCycleSection(QWidget *parent);
    // A row panel pnlStp3_ProjMgmt_<item> with its caption and the value label of a result field.
    QWidget *addRow(QWidget *section, const QString &item, const QString &caption, int field,
                    QList<QLabel *> &captions);
    // Keeps a panel pnlStp3_ProjMgmt_<item> under its item, for setRowVisible.
    QWidget *keepPanel(QWidget *panel);
    void setParameterCaption(const QString &item, int parameter);
    void setRowVisible(const QString &item, bool visible);

    const TProjectState &m_state;
    QWidget *m_treeArea = nullptr;
    TSystemsTreeView *m_tree = nullptr;
    QMenu *m_menu = nullptr;
    TDutyCycleChart *m_dutyChart = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_counter = nullptr;
    TResultFieldLabels m_labels;
    QList<QLabel *> m_upperCaptions;
    QList<QLabel *> m_lowerCaptions;
    // The rows, sections and columns that a feature or the application hides, and the rows'
    // captions, by item.
    std::map<QString, QWidget *> m_panels;
    std::map<QString, QLabel *> m_rowCaptions;
    // The value labels of the duty-cycle table, points 1..10 at index 0..9.
    struct TFlowPointCells {
        QLabel *RateType = nullptr;
        QLabel *FlowPercent = nullptr;
        QLabel *PercentLabel = nullptr;
        QLabel *FlowTime = nullptr;
    };
    std::array<TFlowPointCells, FlowPercentCount> m_flowPointCells{};
};

// A chart panel shown in place of the step pages: the system's six charts and its cumulative
// discounted cash flow on the tabs of GraphControl (GraphPanel), or the project's payback and
// cumulative discounted cash flow on GraphControl2 (GraphPanel2). Each
// tab has its "Show values:" selector, the payback tabs their "X-axis Max:" selector; "&Print
// Page" prints the active tab's chart on one landscape page, "&Go Back" asks to return.
#pragma once

#include "TChartData.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QPrinter;
class QTabWidget;
class TChartView;

class TChartPanel : public QWidget
{
    Q_OBJECT

  public:
    enum TKind { SystemCharts, ProjectCharts };

    explicit TChartPanel(TKind kind, QWidget *parent = nullptr);
    ~TChartPanel() override;

    // Shows the charts of the latest calculation. A selector whose items the calculation rebuilt
    // shows what the chart says ("None"); the fixed selectors and the year selectors keep their
    // choice and apply it to the new charts.
    void ShowCharts(const TChartSet &charts);
    // Makes the tab of that name (tasGrph_…) the active one; false when the panel has none.
    bool ShowGraphTab(const QString &tabName);
    // The state of a window reset: values hidden, "5 Years" in the year selectors.
    void ResetSelectors();

    QTabWidget *GraphControl() const { return m_tabs; }
    // The view of a chart of this panel, or null.
    TChartView *ChartView(TChartId id) const;
    // The chart the active tab shows.
    const TChartData &ActiveChart() const;

    // "&Print Page": asks for the printer and prints the active tab's chart, landscape, on one page.
    void PrintGraphClick();
    // Replaces the printer dialog (tests): answers whether to print on the printer it was given.
    void SetPrinterChooser(std::function<bool(QPrinter &, QWidget *)> chooser)
    {
        m_choosePrinter = std::move(chooser);
    }
    // Prints the active tab's chart on the printer as it is set up, landscape, on one page.
    bool PrintActiveChart(QPrinter &printer) const;

  signals:
    void goBackRequested(); // "&Go Back"
    void saveFailed(const QString &message);

  private:
    struct TTab {
        TChartId Id;
        QWidget *Page = nullptr;
        TChartView *View = nullptr;
        QComboBox *Values = nullptr;
        QComboBox *Years = nullptr;
    };
    void addTab(TChartId id, const char *tabName, const char *valuesName, const char *yearsName);
    const TTab *activeTab() const;

    TKind m_kind;
    QTabWidget *m_tabs = nullptr;
    std::vector<TTab> m_tabList;
    std::function<bool(QPrinter &, QWidget *)> m_choosePrinter;
};

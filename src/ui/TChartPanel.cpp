/*
 * A tabbed chart panel in one of two kinds: system charts or project charts. addTab builds each
 * tab with a values selector, an optional years selector and a TChartView, and records it in
 * m_tabList in creation order. ShowCharts pushes a chart set into every tab and applies the
 * selectors' current indices. Later selector changes re-apply ShowSeriesValues or SetPaybackYears
 * to the view's own chart and call ChartChanged. Saving and printing act on the active tab, which
 * is found by matching the tab widget's current page.
 */
#include "TChartPanel.h"

#include "Captions.h"
#include "ChartFill.h"
#include "PageParts.h"
#include "TChartPainter.h"
#include "TChartView.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// "5 Years": where a reset leaves the year selectors and the payback axes.
constexpr int AllYearsItem = 4;

// The default printer chooser, held in m_choosePrinter. PrintGraphClick prints only when the
// chooser exists and returns true.
bool choosePrinter(QPrinter &printer, QWidget *owner)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

// The blocker keeps clear, addItems and setCurrentIndex from emitting currentIndexChanged, so the
// tab's handler does not redraw while the list is refilled. The index is clamped: 7 with three
// items becomes 2, and an empty list gives 0.
void fillItems(QComboBox *combo, const QStringList &items, int selected)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(std::clamp(selected, 0, std::max(0, static_cast<int>(items.size()) - 1)));
}
} // namespace

TChartPanel::TChartPanel(TKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_choosePrinter(choosePrinter)
{
    const bool system = kind == SystemCharts;
    // The project panel's names carry a "2" suffix, so both panels can exist with distinct object
    // names.
    setObjectName(system ? QStringLiteral("GraphPanel") : QStringLiteral("GraphPanel2"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Margin, Margin, Margin, Gap);
    column->setSpacing(Gap);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(system ? QStringLiteral("GraphControl") : QStringLiteral("GraphControl2"));
    m_tabs->setDocumentMode(true);
    column->addWidget(m_tabs, 1);
    // The duty-cycle tab must stay first, because the visibility rule after the buttons takes
    // m_tabList.front().
    if (system) {
        addTab(chartDutyCycle, "tasGrph_Syst_DutyCycl", "DutyCycleValue", nullptr);
        addTab(chartPayback, "tasGrph_Syst_Payb", "PaybackValues", "YearsCombo");
        addTab(chartPowerRequired, "tasGrph_Syst_PowrRequ", "PowerRequiredValues", nullptr);
        addTab(chartEnergyUsage, "tasGrph_Syst_AnnuEnrgUsge", "AnnualEnergyValues", nullptr);
        addTab(chartEnergySavings, "tasGrph_Syst_EnrgSvng", "EnergySavingsValues", nullptr);
        addTab(chartCo2, "tasGrph_Syst_AnnuCo2Emis", "AnnualCo2Values", nullptr);
        addTab(chartLifeCycle, "tasGrph_Syst_LifeCycl", "LifeCycleValues", nullptr);
    } else {
        addTab(chartProjectPayback, "tasGrph_Proj_Payb", "PaybackVal2", "YearsCombo2");
        addTab(chartProjectLifeCycle, "tasGrph_Proj_LifeCycl", "LifeCycleValues2", nullptr);
    }

    const QString suffix = system ? QString() : QStringLiteral("2");
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Gap);
    auto *save = new QPushButton(tr("Sa&ve Chart As..."), this);
    save->setObjectName(QStringLiteral("btnSaveChart") + suffix);
    save->setToolTip(tr("Save the chart as a PNG picture or an SVG drawing"));
    // Does nothing when no tab is active.
    connect(save, &QPushButton::clicked, this, [this] {
        if (const TTab *tab = activeTab()) tab->View->SaveChartAsClick();
    });
    buttons->addWidget(save);
    buttons->addStretch(1);
    auto *print = new QPushButton(tr("&Print Page"), this);
    print->setObjectName(QStringLiteral("btnPrintGraph") + suffix);
    print->setToolTip(tr("Print the chart on one landscape page"));
    connect(print, &QPushButton::clicked, this, &TChartPanel::PrintGraphClick);
    buttons->addWidget(print);
    auto *back = new QPushButton(tr("&Go Back"), this);
    back->setObjectName(QStringLiteral("GraphGoBack") + suffix);
    connect(back, &QPushButton::clicked, this, &TChartPanel::goBackRequested);
    buttons->addWidget(back);
    column->addLayout(buttons);

    // Without duty cycles the page offers no duty-cycle button, and the panel no such tab.
    if (system)
        m_tabs->setTabVisible(m_tabs->indexOf(m_tabList.front().Page), IsFeatureOn(Feature::DutyCycle));

    // The default chart set fills the selectors first. ResetSelectors then picks the first value
    // item and "5 Years", and those index changes redraw through the tab handlers.
    ShowCharts(MakeChartSet());
    ResetSelectors();
}

TChartPanel::~TChartPanel() = default;

void TChartPanel::addTab(TChartId id, const char *tabName, const char *valuesName, const char *yearsName)
{
    // The chart set is read here only for the view's name and the tab caption; the data itself
    // arrives through ShowCharts.
    const TChartData data = MakeChartSet()[id];
    TTab tab;
    tab.Id = id;
    tab.Page = new QWidget(m_tabs);
    tab.Page->setObjectName(QLatin1String(tabName));
    auto *column = new QVBoxLayout(tab.Page);
    column->setContentsMargins(0, Gap, 0, 0);
    column->setSpacing(SmallGap);

    auto *row = new QHBoxLayout;
    row->setSpacing(SmallGap);
    auto *valuesLabel = new QLabel(tr("Show &values:"), tab.Page);
    valuesLabel->setObjectName(QStringLiteral("lbl") + QLatin1String(valuesName));
    tab.Values = new QComboBox(tab.Page);
    tab.Values->setObjectName(QLatin1String(valuesName));
    tab.Values->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    valuesLabel->setBuddy(tab.Values);
    row->addWidget(valuesLabel);
    row->addWidget(tab.Values);
    if (yearsName) {
        row->addSpacing(Margin);
        auto *yearsLabel = new QLabel(tr("X-axis &Max:"), tab.Page);
        yearsLabel->setObjectName(QStringLiteral("lbl") + QLatin1String(yearsName));
        tab.Years = new QComboBox(tab.Page);
        tab.Years->setObjectName(QLatin1String(yearsName));
        tab.Years->addItems(YearSelectorItems());
        yearsLabel->setBuddy(tab.Years);
        row->addWidget(yearsLabel);
        row->addWidget(tab.Years);
    }
    row->addStretch(1);
    column->addLayout(row);

    tab.View = new TChartView(tab.Page);
    tab.View->setObjectName(data.Name);
    connect(tab.View, &TChartView::saveFailed, this, &TChartPanel::saveFailed);
    column->addWidget(tab.View, 1);
    m_tabs->addTab(tab.Page, data.TabCaption);

    TChartView *view = tab.View;
    // A -1 index, as an empty selector reports, is ignored.
    connect(tab.Values, &QComboBox::currentIndexChanged, this, [view](int index) {
        if (index < 0) return;
        ShowSeriesValues(view->Chart(), index);
        view->ChartChanged();
    });
    if (tab.Years)
        connect(tab.Years, &QComboBox::currentIndexChanged, this, [view](int index) {
            SetPaybackYears(view->Chart(), index);
            view->ChartChanged();
        });
    // The handlers capture the view pointer, not the TTab, so storing a copy of tab leaves them
    // valid.
    m_tabList.push_back(tab);
}

void TChartPanel::ShowCharts(const TChartSet &charts)
{
    for (TTab &tab : m_tabList) {
        TChartData chart = charts[tab.Id];
        // A chart with DriveSeriesIndex of 0 or more always gets fresh selector items. Otherwise
        // the items are refilled only when their count differs, which keeps the user's pick: three
        // items before and three now leaves the current index alone.
        const bool rebuilt = chart.DriveSeriesIndex >= 0;
        if (rebuilt || tab.Values->count() != chart.ValueSelectorItems.size())
            fillItems(tab.Values, chart.ValueSelectorItems, chart.ValueSelectorIndex);
        // The current selections are applied to the local copy before it is handed to the view.
        ShowSeriesValues(chart, tab.Values->currentIndex());
        if (tab.Years) SetPaybackYears(chart, tab.Years->currentIndex());
        tab.View->SetChart(chart);
    }
}

bool TChartPanel::ShowGraphTab(const QString &tabName)
{
    // Matches the tab page's object name, such as "tasGrph_Syst_Payb"; returns false for a name
    // this panel kind lacks.
    for (const TTab &tab : m_tabList)
        if (tab.Page->objectName() == tabName) {
            m_tabs->setCurrentWidget(tab.Page);
            return true;
        }
    return false;
}

void TChartPanel::ResetSelectors()
{
    for (TTab &tab : m_tabList) {
        tab.Values->setCurrentIndex(0);
        if (tab.Years) tab.Years->setCurrentIndex(AllYearsItem);
    }
}

// Returns nullptr for a chart id that this panel kind has no tab for.
TChartView *TChartPanel::ChartView(TChartId id) const
{
    for (const TTab &tab : m_tabList)
        if (tab.Id == id) return tab.View;
    return nullptr;
}

const TChartPanel::TTab *TChartPanel::activeTab() const
{
    for (const TTab &tab : m_tabList)
        if (tab.Page == m_tabs->currentWidget()) return &tab;
    return nullptr;
}

const TChartData &TChartPanel::ActiveChart() const
{
    // A static empty chart keeps the returned reference valid when no tab is active.
    static const TChartData none;
    const TTab *tab = activeTab();
    return tab ? tab->View->Chart() : none;
}

void TChartPanel::PrintGraphClick()
{
    if (!isVisible() || !activeTab()) return;
    QPrinter printer(QPrinter::HighResolution);
    // Landscape is preset so the print dialog opens with it.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_choosePrinter || !m_choosePrinter(printer, this)) return;
    PrintActiveChart(printer);
}

bool TChartPanel::PrintActiveChart(QPrinter &printer) const
{
    const TTab *tab = activeTab();
    if (!tab) return false;
    // Set again because PrintActiveChart can also be called directly with any printer.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(tab->View->Chart().Title.Text());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter starts at the printable area's corner.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    DrawChart(tab->View->Chart(), painter, QRectF(QPointF(0, 0), page));
    // Reports whether the painter finished the page.
    return painter.end();
}

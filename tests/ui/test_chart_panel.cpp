// The chart panels shown in place of the step pages: tabs, "Show values:" and "X-axis Max:"
// selectors, printing and saving, driven through their real controls.
#include "../results/ResultsFixtures.h"
#include "TChartPanel.h"
#include "TChartView.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Each test starts from a system-charts panel that is 1100 by 700 and shown on screen, filled with
// the results of one calculation of the fixture project.
class ChartPanels : public ::testing::Test
{
  protected:
    // The calculation has to succeed before ShowCharts reads charts(). processEvents lets the
    // pending show and layout events run, so the controls exist and hold their first state before
    // any test queries them.
    void SetUp() override
    {
        ASSERT_TRUE(m_project.calculate(1));
        m_system.resize(1100, 700);
        m_system.show();
        m_system.ShowCharts(charts());
        QApplication::processEvents();
    }

    // This returns the results as they are now. After a recalculation the tests call ShowCharts
    // again, so that the panel takes the new set.
    const TChartSet &charts() const { return m_project.estimation.Results().Charts; }
    // This gives null when no child has that object name. choose() asserts against null, but a
    // direct call such as values->count() would dereference it.
    QComboBox *combo(const char *name) const { return m_system.findChild<QComboBox *>(QLatin1String(name)); }
    // This is the chart as the panel's view holds it, with the selectors' value labels and axis
    // range applied, not the raw entry in charts().
    const TChartData &shown(TChartId id) const { return m_system.ChartView(id)->Chart(); }

    // Picks an item the way a user does: open the list, walk to the item, press Enter.
    static void choose(QComboBox *box, int index)
    {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Each Down or Up key moves the selection by one item, so the loops walk from the current
        // index to the target in either direction. The final assert confirms that the keys really
        // landed on it.
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), index);
    }

    fixtures::ResultsProject m_project;
    // The project panel in a later test is built with ProjectCharts instead; its object names
    // carry a "2" suffix.
    TChartPanel m_system{TChartPanel::SystemCharts};
};
} // namespace

// For each tab, ShowGraphTab must make that tab current and make its view the active chart. The
// view must carry the title from the results, and the view found by object name must be the same
// object that ChartView returns for the id.
TEST_F(ChartPanels, EveryChartButtonsTabExistsAndShowsItsChart)
{
    struct TTabCase {
        const char *Tab;
        TChartId Chart;
        const char *View;
    };
    const TTabCase tabs[] = {
        {"tasGrph_Syst_DutyCycl", chartDutyCycle, "DutyChart3"},
        {"tasGrph_Syst_Payb", chartPayback, "PaybackChart1"},
        {"tasGrph_Syst_PowrRequ", chartPowerRequired, "PowerChart1"},
        {"tasGrph_Syst_AnnuEnrgUsge", chartEnergyUsage, "PowerChart2"},
        {"tasGrph_Syst_EnrgSvng", chartEnergySavings, "SaveChart"},
        {"tasGrph_Syst_AnnuCo2Emis", chartCo2, "Co2Chart"},
        {"tasGrph_Syst_LifeCycl", chartLifeCycle, "LifeCycleChart1"},
    };
    for (const TTabCase &t : tabs) {
        SCOPED_TRACE(t.Tab);
        ASSERT_TRUE(m_system.ShowGraphTab(QLatin1String(t.Tab)));
        EXPECT_EQ(m_system.GraphControl()->currentWidget()->objectName(), QLatin1String(t.Tab));
        EXPECT_EQ(m_system.ActiveChart().Name, QLatin1String(t.View));
        EXPECT_EQ(m_system.ActiveChart().Title.Text(), charts()[t.Chart].Title.Text());
        EXPECT_EQ(m_system.findChild<TChartView *>(QLatin1String(t.View)), m_system.ChartView(t.Chart));
    }
    // A project tab name is not part of the system panel, so ShowGraphTab reports false.
    EXPECT_FALSE(m_system.ShowGraphTab(QStringLiteral("tasGrph_Proj_Payb")));
}

// "Drive" labels only the drive's bars, the present system's entry only its own; a recalculation
// rebuilds the selector and the labels are gone.
TEST_F(ChartPanels, TwoSeriesSelectorsLabelOneSeriesUntilTheNextCalculation)
{
    // Each two-series selector holds three items: item 1 is "Drive", and item 0 is selected at
    // first.
    for (const char *name : {"PowerRequiredValues", "AnnualEnergyValues", "AnnualCo2Values"}) {
        SCOPED_TRACE(name);
        QComboBox *values = combo(name);
        ASSERT_EQ(values->count(), 3);
        EXPECT_EQ(values->itemText(1), QStringLiteral("Drive"));
        EXPECT_EQ(values->currentIndex(), 0);
    }
    struct TCase {
        int Item;
        bool Present, Drive;
    };
    // Item 1 labels only Series[1], item 2 labels only Series[0], and item 0 labels neither.
    // Choosing them in this order also checks that an earlier label is cleared.
    for (const TCase &c : {TCase{1, false, true}, TCase{2, true, false}, TCase{0, false, false}}) {
        choose(combo("PowerRequiredValues"), c.Item);
        const TChartData &chart = shown(chartPowerRequired);
        EXPECT_EQ(chart.Series[0].ShowValues, c.Present) << c.Item;
        EXPECT_EQ(chart.Series[1].ShowValues, c.Drive) << c.Item;
    }
    // The selector is left on "Drive" across the recalculation. ShowCharts then resets it to item
    // 0 and removes the drive's labels.
    choose(combo("PowerRequiredValues"), 1);
    ASSERT_TRUE(m_project.calculate(1));
    m_system.ShowCharts(charts());
    EXPECT_EQ(combo("PowerRequiredValues")->currentIndex(), 0);
    EXPECT_FALSE(shown(chartPowerRequired).Series[1].ShowValues);
}

// The fixed selectors and the years keep their choice through a recalculation; a reset brings back
// "None" and "5 Years".
TEST_F(ChartPanels, FixedSelectorsAndYearsKeepTheirChoiceUntilAReset)
{
    // Item 1 of these one-series selectors turns on the values of Series[0], which the checks
    // after the recalculation confirm.
    choose(combo("PaybackValues"), 1);
    choose(combo("EnergySavingsValues"), 1);
    EXPECT_EQ(combo("YearsCombo")->currentText(), QStringLiteral("5 Years"));
    EXPECT_DOUBLE_EQ(shown(chartPayback).BottomAxis.Maximum, 5);
    // Item 2 of the years selector gives a bottom axis from 0 to 3. The default "5 Years" gives 5.
    choose(combo("YearsCombo"), 2);
    EXPECT_DOUBLE_EQ(shown(chartPayback).BottomAxis.Maximum, 3);
    EXPECT_DOUBLE_EQ(shown(chartPayback).BottomAxis.Minimum, 0);

    // The values choices and the 3-year range survive ShowCharts with new results; only
    // ResetSelectors returns them to their defaults.
    ASSERT_TRUE(m_project.calculate(1));
    m_system.ShowCharts(charts());
    EXPECT_TRUE(shown(chartPayback).Series[0].ShowValues);
    EXPECT_TRUE(shown(chartEnergySavings).Series[0].ShowValues);
    EXPECT_DOUBLE_EQ(shown(chartPayback).BottomAxis.Maximum, 3);

    m_system.ResetSelectors();
    EXPECT_FALSE(shown(chartPayback).Series[0].ShowValues);
    EXPECT_FALSE(shown(chartEnergySavings).Series[0].ShowValues);
    EXPECT_EQ(combo("YearsCombo")->currentText(), QStringLiteral("5 Years"));
    EXPECT_DOUBLE_EQ(shown(chartPayback).BottomAxis.Maximum, 5);
}

TEST_F(ChartPanels, TheProjectPanelShowsTheProjectPaybackAndCashFlow)
{
    // This panel is never shown; its charts and selectors are checked directly.
    TChartPanel project(TChartPanel::ProjectCharts);
    project.ShowCharts(charts());
    EXPECT_EQ(project.objectName(), QStringLiteral("GraphPanel2"));
    EXPECT_EQ(project.GraphControl()->objectName(), QStringLiteral("GraphControl2"));
    EXPECT_TRUE(project.ShowGraphTab(QStringLiteral("tasGrph_Proj_Payb")));
    EXPECT_EQ(project.ActiveChart().Name, QStringLiteral("PaybackChart2"));
    QComboBox *years = project.findChild<QComboBox *>(QStringLiteral("YearsCombo2"));
    ASSERT_NE(years, nullptr);
    // Item 0 of the project's years selector gives an axis maximum of 1.
    years->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(project.ActiveChart().BottomAxis.Maximum, 1);
    EXPECT_EQ(project.findChild<QComboBox *>(QStringLiteral("PaybackVal2"))->itemText(1),
              QStringLiteral("Payback"));

    // The project's cumulative discounted cash flow on the second tab, over the whole period.
    EXPECT_TRUE(project.ShowGraphTab(QStringLiteral("tasGrph_Proj_LifeCycl")));
    EXPECT_EQ(project.ActiveChart().Name, QStringLiteral("LifeCycleChart2"));
    EXPECT_EQ(project.ActiveChart().Series[0].Points, charts()[chartProjectLifeCycle].Series[0].Points);
    // The axis spans the whole period. Its maximum is the point count minus one, so 21 points
    // would give a maximum of 20.
    EXPECT_DOUBLE_EQ(project.ActiveChart().BottomAxis.Maximum,
                     charts()[chartProjectLifeCycle].Series[0].Points.size() - 1.0);
    EXPECT_FALSE(project.ShowGraphTab(QStringLiteral("tasGrph_Syst_LifeCycl")));
}

TEST_F(ChartPanels, GoBackAsksToReturn)
{
    // The spy counts emissions of goBackRequested; one click must emit exactly once.
    QSignalSpy back(&m_system, &TChartPanel::goBackRequested);
    QTest::mouseClick(m_system.findChild<QPushButton *>(QStringLiteral("GraphGoBack")), Qt::LeftButton);
    EXPECT_EQ(back.count(), 1);
}

// "&Print Page": nothing without the user's yes; with it one landscape page of the active chart.
TEST_F(ChartPanels, PrintPagePrintsTheActiveChartOnOneLandscapePage)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    // The chooser stands in for the print dialog and is asked on both passes. It receives the
    // printer already set to landscape and points it at a PDF. Only the pass that answers yes
    // produces the file.
    for (bool confirm : {false, true}) {
        bool asked = false;
        m_system.SetPrinterChooser([&](QPrinter &printer, QWidget *) {
            asked = true;
            EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirm;
        });
        m_system.ShowGraphTab(QStringLiteral("tasGrph_Syst_PowrRequ"));
        QTest::mouseClick(m_system.findChild<QPushButton *>(QStringLiteral("btnPrintGraph")), Qt::LeftButton);
        EXPECT_TRUE(asked);
        EXPECT_EQ(QFile::exists(pdf), confirm);
    }
    // The file read here is the one from the confirming pass.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // A newline or carriage return right after "Page" excludes "/Type /Pages", the page tree
    // entry, so only page objects are counted.
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page\r"), 1);
    // A landscape letter or A4 page: wider than high.
    const int box = data.indexOf("/MediaBox");
    ASSERT_GE(box, 0);
    const QList<QByteArray> numbers =
        data.mid(box, data.indexOf(']', box) - box).replace('[', ' ').split(' ');
    QList<double> values;
    for (const QByteArray &n : numbers) {
        bool ok = false;
        const double v = n.toDouble(&ok);
        if (ok) values << v;
    }
    ASSERT_EQ(values.size(), 4);
    EXPECT_GT(values[2] - values[0], values[3] - values[1]);
}

// "Save chart as…": named after the system and the chart; PNG at the report's size, SVG as text.
TEST_F(ChartPanels, SaveChartAsWritesPngOrSvgNamedAfterTheChart)
{
    QTemporaryDir folder;
    TChartView *view = m_system.ChartView(chartPowerRequired);
    QString suggested;
    QString answer;
    // The stub records the name the view suggests and returns whatever the test has put in answer.
    // The first click checks only the suggestion.
    view->SetFileChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return answer;
    });
    m_system.ShowGraphTab(QStringLiteral("tasGrph_Syst_PowrRequ"));
    auto *save = m_system.findChild<QPushButton *>(QStringLiteral("btnSaveChart"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/_No Name__ 001 - Power Required.png")))
        << suggested.toStdString();

    answer = folder.filePath(QStringLiteral("power.png"));
    QTest::mouseClick(save, Qt::LeftButton);
    const QImage picture(answer);
    // The PNG is read back from disk and has to measure exactly 720 by 388.
    EXPECT_EQ(picture.size(), QSize(720, 388));

    answer = folder.filePath(QStringLiteral("power.svg"));
    QTest::mouseClick(save, Qt::LeftButton);
    QFile svg(answer);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(charts()[chartPowerRequired].Title.Text().toUtf8()));

    // The spy is attached before the click. A path into folders that do not exist must emit
    // saveFailed exactly once.
    QSignalSpy failed(view, &TChartView::saveFailed);
    answer = folder.filePath(QStringLiteral("missing/folder/power.png"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(failed.count(), 1);
}

// Where the product has no duty cycles, neither has the panel.
TEST(ChartPanel, DutyCycleTabFollowsItsFeature)
{
    for (bool dutyCycle : {true, false}) {
        // The feature set is shared state. It is reset before each pass and again after the loop,
        // so that neither this test nor later ones see the switched-off feature. The panel is
        // built after the switch, which is when it reads the feature.
        ResetFeatureSet();
        if (!dutyCycle) FeatureSet().SwitchFeatureOff(Feature::DutyCycle);
        TChartPanel panel(TChartPanel::SystemCharts);
        QTabWidget *tabs = panel.GraphControl();
        EXPECT_EQ(tabs->isTabVisible(
                      tabs->indexOf(panel.findChild<QWidget *>(QStringLiteral("tasGrph_Syst_DutyCycl")))),
                  dutyCycle);
        EXPECT_TRUE(tabs->isTabVisible(
            tabs->indexOf(panel.findChild<QWidget *>(QStringLiteral("tasGrph_Syst_Payb")))));
    }
    ResetFeatureSet();
}

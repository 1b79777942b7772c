// Step 4 in the main window: the copied tables read as the labels, every chart button opens its
// chart panel and "&Go Back" returns, the project chart and the project information dialog.
#include "LifeCycleTexts.h"
#include "MainWindowTest.h"
#include "MessageSink.h"
#include "ResultTables.h"
#include "TChartPanel.h"
#include "TChartView.h"
#include "TEnergyEstimationView.h"
#include "TFanForm.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TProjectInfo.h"
#include "TReg.h"
#include "TResultFields.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// PLENMARK_RESOURCES expands to a string literal that the compiler joins with the relative path,
// so each test opens the sample from the resources folder of the build.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// Each test starts on Step 4 with the sample's results already calculated, so it only has to
// switch modes or press buttons.
class EnergyEstimationStep : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        makeWindow();
        showWindow();
        ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
        // Three presses of Continue must land on Step 4; the assertion below stops the setup if
        // any press stayed on an earlier step.
        for (int step = 0; step < 3; ++step)
            m_window->ContinueClick();
        ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
        // The view pointer is kept for the whole test, and a null view ends the setup before any
        // test can dereference it.
        m_view = m_window->EnergyView();
        ASSERT_NE(m_view, nullptr);
    }

    template <class T> T *find(const QString &name) const { return m_window->findChild<T *>(name); }
    // The button must exist and be visible, so a button that the current Step 4 mode hides fails
    // the test instead of being clicked unseen; processEvents lets queued slots finish before
    // results are read.
    void click(const QString &name)
    {
        auto *button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The text of a result field as the Step 4 page shows it.
    QString labelText(int field) const
    {
        // A result field can have several control names, and the first one found as a QLabel in
        // the view gives the text; with none found, the returned "<no label>" makes the comparison
        // fail with a readable value rather than matching an empty cell.
        for (const QString &name : TResultFields::ControlNames(field))
            if (auto *label = m_view->findChild<QLabel *>(name)) return label->text();
        return QStringLiteral("<no label>");
    }
    // Rows are split at line feeds, with empty lines dropped, and cells at tabs; for example
    // "A\tB\n\nC\n" gives the rows [A, B] and [C].
    static QList<QStringList> clipboardCells()
    {
        QList<QStringList> rows;
        const QString text = QGuiApplication::clipboard()->text();
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows << line.split(QLatin1Char('\t'));
        return rows;
    }

    TEnergyEstimationView *m_view = nullptr;
};
} // namespace

// The sample's payback table, copied and split at tabs, holds the texts of the Step 4 labels.
TEST_F(EnergyEstimationStep, CopiedPaybackTableHoldsTheLabelsTexts)
{
    // System 2 is calculated and Step 4 is put into system-calculation mode, so the Copy button
    // copies that system's payback analysis.
    m_window->Calculate_Single_System(2, 0);
    m_window->SetStep4Mode(TStep4Mode::SystemCalculation);
    click(QStringLiteral("btnStp4_SystCalc_PaybAnly_Copy"));
    const QList<QStringList> table = clipboardCells();
    const std::vector<TPaybackTableRow> rows = PaybackTableRows();
    // The payback rows, then the life-cycle title, its nine figures and the settings.
    const int lifeCycleRow = static_cast<int>(rows.size()) + 1;
    // Row 0 is the header and rows 1 to R hold the payback rows, so the life-cycle title sits at R
    // + 1, followed by F figure rows and one settings row: with R = 10 and F = 9 the table has 22
    // rows.
    ASSERT_EQ(table.size(), lifeCycleRow + 1 + static_cast<int>(LifeCycleFigures.size()) + 1);
    // Cells 1 to 5 of the header row match the labels Yer1 to Yer5, and cell 6 matches the total
    // column label; cell 0 is not checked.
    for (int year = 1; year <= 6; ++year) {
        auto *header = m_view->findChild<QLabel *>(
            year == 6 ? QStringLiteral("lblStp4_SystCalc_PaybAnly_TotlCol")
                      : QStringLiteral("lblStp4_SystCalc_PaybAnly_Yer%1").arg(year));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(table[0][year], header->text());
    }
    // The rebate row carries per-year cells only while the utility rebate panel is shown.
    const bool rebateYears = find<QWidget>(QStringLiteral("pnlStp4_SystCalc_UtilRebt"))->isVisible();
    for (size_t r = 0; r < rows.size(); ++r) {
        const QStringList &line = table[static_cast<int>(r) + 1];
        SCOPED_TRACE(rows[r].Item);
        ASSERT_EQ(line.size(), 7);
        auto *caption =
            m_view->findChild<QLabel *>(QStringLiteral("lblStp4_SystCalc_PaybAnly_%1").arg(rows[r].Item));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(line[0], caption->text());
        EXPECT_EQ(line[1], labelText(rows[r].Year1));
        // A row whose Year2 is 0 has only a first-year value and a total, so cells 2 to 5 must be
        // empty; years 3 to 5 use the field ids right after Year2, so year 4 reads field Year2 +
        // 2.
        const bool years =
            rows[r].Year2 != 0 && (rows[r].Year2 != ResultField::Tot_Util_Rebate_Year2 || rebateYears);
        for (int year = 2; year <= 5; ++year)
            EXPECT_EQ(line[year], years ? labelText(rows[r].Year2 + year - 2) : QString()) << year;
        EXPECT_EQ(line[6], labelText(rows[r].Total));
        EXPECT_NE(line[6], QStringLiteral("N/A"));
    }
    // The system's life-cycle figures as its panel shows them, not the project's.
    EXPECT_EQ(table[lifeCycleRow], QStringList{QString::fromLatin1(LifeCycleTitle)});
    // The loop runs one step past the figures, and that last index is the settings row, labelled
    // "Settings:" and read from LifeCycle_Settings.
    for (size_t i = 0; i <= LifeCycleFigures.size(); ++i) {
        const bool settings = i == LifeCycleFigures.size();
        const int field = settings ? ResultField::LifeCycle_Settings : LifeCycleFigures[i].Field;
        const QStringList &line = table[lifeCycleRow + 1 + static_cast<int>(i)];
        SCOPED_TRACE(field);
        ASSERT_EQ(line.size(), 2);
        EXPECT_EQ(line[0],
                  settings ? QStringLiteral("Settings:") : QString::fromLatin1(LifeCycleFigures[i].Label));
        EXPECT_EQ(line[1], labelText(field));
        EXPECT_FALSE(line[1].isEmpty());
    }
    // The first figure's copied value must differ from the LifeCycle_NetPresentValue3 label, which
    // tells the system's figures apart from the project's in this sample.
    EXPECT_NE(table[lifeCycleRow + 1][1], labelText(ResultField::LifeCycle_NetPresentValue3));
}

// The overview copy has one header row and one three-cell row per overview figure; only the third
// cell is compared, and the second cell names the figure in a failure message.
TEST_F(EnergyEstimationStep, CopiedOverviewFiguresHoldTheLabelsTexts)
{
    click(QStringLiteral("btnStp4_Over_Copy"));
    const QList<QStringList> table = clipboardCells();
    const std::vector<TOverviewFigure> figures = OverviewFigures();
    ASSERT_EQ(table.size(), static_cast<int>(figures.size()) + 1);
    for (size_t i = 0; i < figures.size(); ++i) {
        const QStringList &line = table[static_cast<int>(i) + 1];
        ASSERT_EQ(line.size(), 3);
        EXPECT_EQ(line[2], labelText(figures[i].Field)) << line[1].toStdString();
    }
}

// Every chart button of both Step 4 views is there and opens its tab; "&Go Back" returns to the
// view as it was.
TEST_F(EnergyEstimationStep, ChartButtonsOpenTheirTabAndGoBackReturns)
{
    m_window->Calculate_Single_System(1, 0);
    // Each pair holds a button suffix and the object name of the tab page that the button must
    // bring up; the prefix of the button depends on the Step 4 mode.
    const char *items[][2] = {
        {"DutyCycl", "tasGrph_Syst_DutyCycl"}, {"Payb", "tasGrph_Syst_Payb"},
        {"PowrRequ", "tasGrph_Syst_PowrRequ"}, {"AnnuEnrgUsge", "tasGrph_Syst_AnnuEnrgUsge"},
        {"EnrgSvng", "tasGrph_Syst_EnrgSvng"}, {"AnnuCo2Emis", "tasGrph_Syst_AnnuCo2Emis"}};
    auto *panel = find<TChartPanel>(QStringLiteral("GraphPanel"));
    ASSERT_NE(panel, nullptr);
    for (TStep4Mode mode : {TStep4Mode::SingleSystem, TStep4Mode::SystemCalculation}) {
        m_window->SetStep4Mode(mode);
        const QString prefix = mode == TStep4Mode::SystemCalculation ? QStringLiteral("bibStp4_SystCalc_")
                                                                     : QStringLiteral("bibStp4_Over_");
        for (const auto &item : items) {
            SCOPED_TRACE(item[0]);
            click(prefix + QLatin1String(item[0]));
            EXPECT_EQ(m_window->ContentMode(), TContentMode::SystemCharts);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->GraphControl()->currentWidget()->objectName(), QLatin1String(item[1]));
            // The chart title must end with the system's identification, as the Step 4 label shows
            // it.
            EXPECT_TRUE(panel->ActiveChart().Title.Text().endsWith(labelText(ResultField::SystemIdLabel)));
            click(QStringLiteral("GraphGoBack"));
            EXPECT_EQ(m_window->ContentMode(), TContentMode::StepPages);
            // Step4Mode returns an int, so "&Go Back" is checked to restore the mode that was
            // active before the chart opened.
            EXPECT_EQ(m_view->Step4Mode(), static_cast<int>(mode));
        }
    }
}

TEST_F(EnergyEstimationStep, PaybackGraphTotalProjectShowsTheProjectChart)
{
    m_window->SetStep4Mode(TStep4Mode::Project);
    click(QStringLiteral("BitBtn14"));
    EXPECT_EQ(m_window->ContentMode(), TContentMode::ProjectCharts);
    auto *panel = find<TChartPanel>(QStringLiteral("GraphPanel2"));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->ActiveChart().Name, QStringLiteral("PaybackChart2"));
    EXPECT_EQ(panel->ActiveChart().Title.Text(),
              QStringLiteral("Simple Payback: ") + m_window->ProjectNameText());
    EXPECT_EQ(panel->ActiveChart().Series[0].Points.size(), 6u);
    click(QStringLiteral("GraphGoBack2"));
    EXPECT_EQ(m_window->ContentMode(), TContentMode::StepPages);
}

// "Project Information" shows the project's totals as Step 4 shows them.
TEST_F(EnergyEstimationStep, ProjectInformationShowsTheProjectTotals)
{
    // The timer callback runs inside the modal dialog's event loop once click() opens the dialog;
    // if the active modal widget is not a TProjectInfo, shown stays null and the assertion after
    // the click fails.
    TProjectInfo *shown = nullptr;
    QString present;
    QString payback;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<TProjectInfo *>(QApplication::activeModalWidget());
        if (!shown) return;
        present = shown->LabelText(QStringLiteral("Present01"));
        payback = shown->LabelText(QStringLiteral("Payback01"));
        // Closing the dialog from inside the callback ends its modal loop, which lets
        // button->click() return.
        shown->CloseButtonClick();
    });
    auto *button = find<QAbstractButton>(QStringLiteral("btnProjectInformation"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(present, labelText(ResultField::Tot_Present_Kw3));
    EXPECT_EQ(payback, labelText(ResultField::PaybackLabel023));
}

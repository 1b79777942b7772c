// The full energy report of a 250-system project to PDF, against a minimal loop that calculates
// each system and draws the same pages with the same charts straight onto a QPdfWriter. Both run
// side by side in one process; the ratio is printed at the end (goal: within 1.5).
#include "ReportFiles.h"
#include "ReportTextFit.h"
#include "SystemCalculation.h"
#include "TChartPainter.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "THeadlessProject.h"
#include "TResultInputs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Systems is the project's size, Rounds the runs whose median is printed, and Resolution the PDF's
// dots per inch.
constexpr int Systems = 250;
constexpr int Rounds = 3;
constexpr double MillimetresPerInch = 25.4;
constexpr int Resolution = 600;

// The members are built in declaration order, and Inputs, Estimation and Texts all read
// Project.State(), so Project must stay first.
struct TBenchProject {
    THeadlessProject Project{true};
    TProjectStateInputs Inputs{Project.State()};
    TEnergyEstimation Estimation{Project.State(), Inputs};
    TProjectReportTexts Texts{Project.State()};

    explicit TBenchProject(const QString &sample, const QString &temp)
    {
        Project.Open(sample);
        TProjectState &state = Project.State();
        state.Temp_Folder = temp;
        state.Project_Type = 1;
        const int shipped = state.System_Count();
        TXebEnergyProjectAnalysis &analysis = state.Project_Analysis;
        std::vector<int> order;
        for (int slot = 1; slot <= Systems; ++slot) {
            // Slots past the shipped systems are clones that cycle through them: with 4 shipped,
            // slot 5 copies 1 and slot 6 copies 2.
            if (slot > shipped) {
                bool ok = false;
                analysis.GetItems(slot)->Clone(ok, analysis.GetItems((slot - 1) % shipped + 1));
                analysis.GetItems(slot)->SetApplication_Description(QStringLiteral("System %1").arg(slot));
            }
            order.push_back(slot);
        }
        state.SetSystem_Count(Systems);
        // The report walks the systems in this order, here simply 1 to 250.
        state.SetSystemOrder(order);
    }
};

// Times the whole path the window takes: building the report, fitting its texts and writing the
// PDF.
double fullReport(TBenchProject &bench, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    TChartPictureFiles pictures;
    TEnergyReportContent content(bench.Project.State(), bench.Estimation, bench.Texts, &pictures);
    content.Utility = UtilityInputsFromCustomerInfo(bench.Project.State().Customer_Info);
    // As the window and the command line write it: the texts fitted to their frames.
    TBuiltReport report = RunEnergyReport(content);
    FitReportTexts(report);
    WriteReportPdf(report, file, nullptr);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The same items, the charts of the system just calculated, drawn with nothing in between.
double minimalLoop(TBenchProject &bench, const TBuiltReport &layout, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    TProjectState &state = bench.Project.State();
    const TUtilityInputs utility = UtilityInputsFromCustomerInfo(state.Customer_Info);
    QPdfWriter writer(file);
    writer.setResolution(Resolution);
    writer.setPageSize(QPageSize(layout.PaperSize, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Converts millimetres to device dots: 600 / 25.4 ≈ 23.62 dots per mm, so a 10 mm frame is
    // about 236 dots wide.
    const double unit = Resolution / MillimetresPerInch;
    auto rectOf = [unit](const QRectF &mm) {
        return QRectF(mm.left() * unit, mm.top() * unit, mm.width() * unit, mm.height() * unit);
    };
    const std::vector<int> order = state.SystemsInOrder();
    bool first = true;
    // Starting at -1 makes the first page always calculate. Later pages of the same system reuse
    // that calculation instead of redoing it.
    int calculated = -1;
    for (const TBuiltPage &page : layout.Pages) {
        // The record is clamped to Systems - 1 so that the 0-based index stays inside order.
        const int system = order[static_cast<size_t>(std::min<int>(page.Record, Systems - 1))];
        if (system != calculated) {
            Calculate_Single_System(state, bench.Estimation, system, 0, utility);
            calculated = system;
        }
        // The writer opens on its first page, so a new page is added only between pages.
        if (!first) writer.newPage();
        first = false;
        for (const TReportItem &item : page.Items) {
            switch (item.Kind) {
            case TReportObjectKind::Text: {
                QFont font(item.Font.Family);
                font.setPointSizeF(item.Font.PointSize);
                font.setBold(item.Font.Bold);
                painter.setFont(font);
                painter.setPen(item.Colour);
                painter.drawText(rectOf(item.Rect), static_cast<int>(item.Align), item.Text);
                break;
            }
            case TReportObjectKind::Line:
                // A line item is drawn along the top edge of its rectangle.
                painter.drawLine(rectOf(item.Rect).topLeft(), rectOf(item.Rect).topRight());
                break;
            case TReportObjectKind::Frame:
                painter.drawRect(rectOf(item.Rect));
                break;
            case TReportObjectKind::Picture:
                // A chart item is matched by name among the estimation's charts, and every match
                // is drawn. Any other picture is drawn from its stored image.
                if (item.Chart) {
                    for (const TChartData &chart : bench.Estimation.Results().Charts)
                        if (chart.Name == item.Chart->Name)
                            DrawChart(chart, painter, rectOf(item.PictureRect()));
                } else {
                    painter.drawImage(rectOf(item.PictureRect()), item.Picture);
                }
                break;
            }
        }
    }
    // Ending the painter finishes the file before the time is read, so writing the PDF is counted.
    painter.end();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Sorts its own copy and takes the middle value; with 3 rounds that is index 1. An even count
// would take the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Without a chosen platform it runs offscreen and needs no display; a platform already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument names the project; without one, the shipped sample is used.
    const QString sample =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(PLENMARK_SOURCE "/resources/samples/RiversideCentralPlant.PLMKPJProj");
    QTemporaryDir temp;
    TBenchProject bench(sample, temp.path());

    // The pages the minimal loop draws: those of one full report.
    TChartPictureFiles pictures;
    TEnergyReportContent content(bench.Project.State(), bench.Estimation, bench.Texts, &pictures);
    content.Utility = UtilityInputsFromCustomerInfo(bench.Project.State().Customer_Info);
    // Built once, unfitted. The minimal loop draws these same pages in every round.
    const TBuiltReport layout = RunEnergyReport(content);

    // What fitting the texts to their frames adds to a run (the painter fits again as it draws).
    TBuiltReport fittedLayout = layout;
    QElapsedTimer fitTimer;
    fitTimer.start();
    FitReportTexts(fittedLayout);
    const double fitting = static_cast<double>(fitTimer.nsecsElapsed()) / 1e9;

    std::vector<double> report, loop;
    // The two runs alternate within each round, so both meet the same machine load.
    for (int round = 0; round < Rounds; ++round) {
        report.push_back(fullReport(bench, temp.filePath(QStringLiteral("report.pdf"))));
        loop.push_back(minimalLoop(bench, layout, temp.filePath(QStringLiteral("loop.pdf"))));
    }
    std::printf("%d systems, %zu pages, median of %d rounds\n", Systems, layout.Pages.size(), Rounds);
    std::printf("full report to PDF:     %8.3f s\n", median(report));
    std::printf("minimal QPdfWriter loop: %8.3f s\n", median(loop));
    // The ratio of the medians; 3.0 s against 2.0 s prints 1.50.
    std::printf("ratio:                   %8.2f\n", median(report) / median(loop));
    std::printf("fitting the texts:       %8.3f s\n", fitting);
    return 0;
}

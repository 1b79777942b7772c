// Texts longer than their frames, as files can bring them: a 300-character project and system
// name and nine lines of company information stay inside their frames, whole lines only, the
// cut marked with an ellipsis at a word boundary; on the built report and on the painted page.
#include "ReportFiles.h"
#include "ReportTextFit.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "THeadlessProject.h"
#include "TResultInputs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
constexpr double MillimetresPerInch = 25.4;
constexpr int MeasureDpi = 600;
const QChar Ellipsis(0x2026);

// Words up to `length` characters.
QString longName(const QString &word, int length)
{
    QString name;
    for (int i = 1; name.size() < length; ++i)
        name += word + QString::number(i) + QLatin1Char(' ');
    return name.left(length);
}

class ReportTextFit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(project.Open(kSample));
        TProjectState &state = project.State();
        state.Temp_Folder = temp.path();
        state.Customer_Info.Project = projectName;
        state.Project_Analysis.GetItems(state.SystemsInOrder().front())
            ->SetApplication_Description(systemName);
        QStringList company;
        for (int line = 1; line <= 9; ++line)
            company << QStringLiteral("Company line %1").arg(line);
        state.Company_Info_Text = company.join(QLatin1Char('\n'));
        content.Utility = UtilityInputsFromCustomerInfo(state.Customer_Info);
        // The summary page and the first system's data and chart page.
        content.Choices.ShowChart = {true, true, false, false, false, false, false};
        report = RunEnergyReport(content);
        ASSERT_GE(report.Pages.size(), 3u);
    }
    const TReportItem *item(int page, const char *name) const
    {
        for (const TReportItem &i : report.Pages[static_cast<size_t>(page)].Items)
            if (i.Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }

    const QString projectName = longName(QStringLiteral("Riverside"), 300);
    const QString systemName = longName(QStringLiteral("Tower"), 300);
    QTemporaryDir temp;
    THeadlessProject project{true};
    TProjectStateInputs inputs{project.State()};
    TEnergyEstimation estimation{project.State(), inputs};
    TProjectReportTexts texts{project.State()};
    TChartPictureFiles pictures;
    TEnergyReportContent content{project.State(), estimation, texts, &pictures};
    TBuiltReport report;
};

} // namespace

TEST_F(ReportTextFit, EveryTextStaysInsideItsFrame)
{
    FitReportTexts(report);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(MeasureDpi / MillimetresPerInch * 1000));
    device.setDotsPerMeterY(qRound(MeasureDpi / MillimetresPerInch * 1000));
    const double unit = MeasureDpi / MillimetresPerInch;
    for (size_t page = 0; page < report.Pages.size(); ++page)
        for (const TReportItem &item : report.Pages[page].Items) {
            if (item.Kind != TReportObjectKind::Text || item.Text.isEmpty()) continue;
            // Laid out as the painter lays it out.
            const QFontMetricsF metrics(ReportFont(item.Font), &device);
            const QRectF frame(QPointF(0, 0), item.Rect.size() * unit);
            const int flags = Qt::AlignLeft | Qt::AlignTop | (item.WordWrap ? Qt::TextWordWrap : 0);
            const QRectF used = metrics.boundingRect(frame, flags, item.Text);
            const std::string where = "page " + std::to_string(page + 1) + " " + item.Name.toStdString() +
                                      ": " + item.Text.left(80).toStdString();
            EXPECT_LE(used.width(), frame.width() + 1) << where;
            if (item.Text.contains(QLatin1Char('\n'))) {
                EXPECT_LE(used.height(), frame.height() + 1) << where;
            }
        }

    const struct {
        int Page;
        const char *Object;
        QString Whole;
    } cut[] = {
        {0, "PROJECT_NAME_FIELD", projectName},
        {1, "ApplicationHeading", systemName},
        {1, "Value_System_ID01", systemName},
        {2, "ChartHeading", systemName},
    };
    for (const auto &c : cut) {
        const TReportItem *shown = item(c.Page, c.Object);
        ASSERT_NE(shown, nullptr) << c.Object;
        // A start of the name, cut after a whole word and marked.
        ASSERT_TRUE(shown->Text.endsWith(Ellipsis)) << c.Object << ": " << shown->Text.toStdString();
        const QString kept = shown->Text.chopped(1);
        EXPECT_GT(kept.size(), 10) << c.Object;
        EXPECT_TRUE(c.Whole.startsWith(kept)) << c.Object << ": " << kept.toStdString();
        EXPECT_EQ(c.Whole.at(kept.size()), QLatin1Char(' ')) << c.Object << ": " << kept.toStdString();
    }
    // Seven whole lines of company information, the last one marked.
    const QStringList company = item(0, "COMPANY_INFO_FIELD")->Text.split(QLatin1Char('\n'));
    ASSERT_EQ(company.size(), 7) << company.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(company.first(), QStringLiteral("Company line 1"));
    EXPECT_EQ(company.last(), QStringLiteral("Company line 7") + Ellipsis);
    // What fits stays as it was.
    EXPECT_EQ(item(1, "SystemDataHeading")->Text, QStringLiteral("System Data"));
}

TEST_F(ReportTextFit, ThePaintedPageShowsWholeLinesInsideTheFrames)
{
    // The painter fits the texts itself, so even a report not fitted before shows whole lines.
    constexpr int Dpi = 300;
    const QImage page = RenderReportPage(report, 0, Dpi);
    const double unit = Dpi / MillimetresPerInch;
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // The rows of a frame that hold ink, as runs: one per line of text.
    auto inkedLines = [&](const QRectF &mm) {
        int lines = 0;
        bool inLine = false;
        for (int y = qRound(mm.top() * unit); y < qRound(mm.bottom() * unit); ++y) {
            bool ink = false;
            for (int x = qRound(mm.left() * unit); x < qRound(mm.right() * unit) && !ink; ++x)
                ink = dark(x, y);
            lines += ink && !inLine ? 1 : 0;
            inLine = ink;
        }
        return lines;
    };
    EXPECT_EQ(inkedLines(item(0, "COMPANY_INFO_FIELD")->Rect), 7);
    // The project name ends inside its frame, before the margin.
    const QRectF name = item(0, "PROJECT_NAME_FIELD")->Rect;
    EXPECT_EQ(inkedLines(name), 1);
    EXPECT_EQ(inkedLines(QRectF(name.right() - 1, name.top(), 1, name.height())), 0);
}

// The report engine over the shipped template and the content rules that answer it.
#include "ParameterNumbers.h"
#include "ReportLayoutRules.h"
#include "ReportMail.h"
#include "ResultsFixtures.h"
#include "TEnergyReportContent.h"
#include "TReportEngine.h"
#include "TReportTemplate.h"
#include "TResultFields.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RF = ResultField;

namespace
{

// Writes a small picture for every chart, or fails from a given chart on.
class TFakeChartPictures : public TChartPictureWriter
{
  public:
    // Each requested chart name is recorded before the failure check, so the chart named by FailAt
    // still appears in Written. Any other chart is saved as a white BMP of the requested pixel
    // size, and the result of that save is what the content sees.
    bool WriteChartPicture(const TChartData &chart, const QSize &pixels, const QString &fileName) override
    {
        Written << chart.Name;
        if (chart.Name == FailAt) return false;
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image.save(fileName, "BMP");
    }
    // The run's own folder, as the real writer has one.
    QString Folder() override { return RunFolder; }
    // Chart names are kept in call order, and the chart tests compare them as a whole list.
    QStringList Written;
    // This is the name of the chart whose write returns false; only the failure test sets it.
    QString FailAt;
    // ReportProject sets this to the temporary directory, so pictures land in the same place as
    // the run's other files.
    QString RunFolder;
};

// A results project with count systems is wired to a report: a temporary folder, project report
// texts over the state, the fake picture writer, and energy report content over the state,
// estimation, texts and writer. Members are built in declaration order, so temp, texts and
// pictures already exist when content's initializer uses them.
struct ReportProject : fixtures::ResultsProject {
    QTemporaryDir temp;
    TProjectReportTexts texts{state};
    TFakeChartPictures pictures;
    TEnergyReportContent content{state, estimation, texts, &pictures};

    explicit ReportProject(int count) : ResultsProject(count)
    {
        // The state's temp folder and the writer's folder both point into the QTemporaryDir, which
        // removes itself with the project, so a test leaves no files behind.
        state.Temp_Folder = temp.path();
        pictures.RunFolder = temp.path();
        // Project type is 1 for more than one system, otherwise 0.
        state.Project_Type = count > 1 ? 1 : 0;
        for (int i = 1; i <= count; ++i)
            system(i).SetApplication_Description(QStringLiteral("System %1").arg(i));
        std::vector<int> order;
        for (int i = 1; i <= count; ++i)
            order.push_back(i);
        // The default order is 1..count; a test may replace it with SetSystemOrder before running.
        state.SetSystemOrder(order);
        // These are the default layout options; tests that check pages replace Choices before run.
        content.Choices = TReportLayoutOptions();
    }
    TBuiltReport run() { return RunEnergyReport(content); }
    // Template page and system heading of every built page.
    std::vector<int> pages(const TBuiltReport &report) const
    {
        // Only the template page index of each built page is collected. In the expectations below,
        // 0 is the summary, 1 the system data and 2 onward the chart pages.
        std::vector<int> out;
        for (const TBuiltPage &page : report.Pages)
            out.push_back(page.TemplatePage);
        return out;
    }
    // Looks up an item by name without regard to case and returns null when the page has none. The
    // page index is used unchecked, so it must be below Pages.size().
    const TReportItem *item(const TBuiltReport &report, int page, const QString &name) const
    {
        for (const TReportItem &i : report.Pages[static_cast<size_t>(page)].Items)
            if (i.Name.compare(name, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }
};

// Summary and full report are set as opposites from one flag. The chart flags map by position, and
// a shorter brace list leaves the remaining flags false, so six values leave the seventh, the
// life-cycle chart, off.
TReportLayoutOptions choices(bool summary, bool systemData, bool chartPages, std::array<bool, 7> charts)
{
    TReportLayoutOptions options;
    options.SummaryPage = summary;
    options.FullReport = !summary;
    options.SystemData = systemData;
    options.ChartPages = chartPages;
    options.ShowChart = charts;
    return options;
}

} // namespace

// The shipped template has six pages and US letter paper given in millimetres. It holds the named
// objects that the content rules look up, and pictures for the main logo and Picture1.
TEST(ReportTemplate, ShipsSixPagesWithTheirNamedObjectsAndPictures)
{
    const TReportTemplate report = StandardReportTemplate();
    ASSERT_EQ(report.Pages.size(), 6u);
    EXPECT_EQ(report.Name, QStringLiteral("Report"));
    EXPECT_EQ(report.Description, QStringLiteral("Standard Report"));
    EXPECT_DOUBLE_EQ(report.PaperSize.width(), 215.9);
    EXPECT_DOUBLE_EQ(report.PaperSize.height(), 279.4);
    for (const char *name : {"COMPANY_LOGO_FIELD", "COMPANY_INFO_FIELD", "CUSTOMER_INFO_FIELD",
                             "PREPBY_INFO_FIELD", "fpvSummary_PaybackPerYear", "FRAME1", "ENERGY_PICTURE6",
                             "ENERGY_PICTURE7", "fmvPge2_MotrEffc_Valu"})
        EXPECT_NE(report.FindObject(QLatin1String(name)), nullptr) << name;
    const TReportObject *logo = report.FindObject(QStringLiteral("main_logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->Picture.isNull());
    // The logo keeps its pixel size, 410 by 66, next to the loaded picture.
    EXPECT_EQ(logo->PicturePixels, QSizeF(410, 66));
    EXPECT_FALSE(report.FindObject(QStringLiteral("Picture1"))->Picture.isNull());
}

// Each input must give a template with no pages and a non-empty error. The inputs are empty bytes,
// broken JSON, a template without pages, an object of the unknown type "circle", and a picture
// file that cannot be found under the ":/report" resource base.
TEST(ReportTemplate, ReadingRejectsWhatIsNoTemplate)
{
    const QByteArray cases[] = {
        "", "{", "{\"pages\": []}", "{\"pages\": [{\"bands\": [{\"objects\": [{\"type\": \"circle\"}]}]}]}",
        "{\"pages\": [{\"bands\": [{\"objects\": [{\"type\": \"picture\", \"picture\": "
        "\"missing.png\"}]}]}]}"};
    for (const QByteArray &json : cases) {
        QString error;
        // The test treats an empty Pages list together with an error text as the sign of a failed
        // read.
        EXPECT_TRUE(ReadReportTemplate(json, QStringLiteral(":/report"), &error).Pages.empty())
            << json.constData();
        EXPECT_FALSE(error.isEmpty()) << json.constData();
    }
}

// The rules are applied to one template while positions are read from a second, untouched copy, so
// every check compares after with before.
TEST(ReportLayoutRules, HiddenRowsTakeNoRoomAndTheDutyCycleGivesUpItsHiddenColumn)
{
    TReportTemplate report = StandardReportTemplate();
    const TReportTemplate original = StandardReportTemplate();
    ApplyReportLayoutRules(report);
    // Both lambdas dereference FindObject's result, so every name used here must exist in the
    // template.
    auto rect = [&](const char *name) { return report.FindObject(QLatin1String(name))->Rect; };
    auto before = [&](const char *name) { return original.FindObject(QLatin1String(name))->Rect; };

    // The alternate rate takes the place of the hidden incentive rebate; the utility rate stays.
    EXPECT_EQ(rect("fmvPge1_UtilAltrRate").topLeft(), before("fmvPge1_UtilInctRebt").topLeft());
    // The alternate rate's value moves up into the rebate value's place along with its label, so
    // label and value stay on one row.
    EXPECT_EQ(rect("fmvPge1_UtilAltrRate_Valu").topLeft(), before("fmvPge1_UtilInctRebt_Value").topLeft());
    EXPECT_EQ(rect("fmvPge1_UtilRate"), before("fmvPge1_UtilRate"));
    // The company text lies between the logo and the customer lines.
    EXPECT_DOUBLE_EQ(rect("Company_Info_Field").top(),
                     rect("Company_Logo_Field").bottom() + ReportRowSpacing);
    // The top and bottom of the company text both sit one row spacing from their neighbours, which
    // fixes its height between the logo and the customer lines.
    EXPECT_DOUBLE_EQ(rect("Company_Info_Field").bottom(),
                     rect("Customer_Info_Field").top() - ReportRowSpacing);

    // System page: rows 1 mm apart over the hidden ones, groups 6 mm apart.
    const struct {
        const char *Row;
        const char *Above;
        double Gap;
    } chains[] = {
        {"fmvPge2_MotrPowr", "fmvPge2_MotrEffc", ReportRowSpacing},
        {"fmvPge2_MotrFla", "fmvPge2_MotrVltg", ReportRowSpacing},
        {"fmvPge2_HorsHead", "fmvPge2_MotrFla", ReportGroupSpacing},
        {"fmvPge2_InctHead", "fmvPge2_NumbOfSyst", ReportGroupSpacing},
        {"fmvPge2_DrivSeleHead", "fmvPge2_UtilMotrPowrRebt_Valu", ReportGroupSpacing},
    };
    // Each chained row starts exactly one gap below the bottom of the row named above it. The
    // tolerance of 1e-9 absorbs rounding in the summed positions.
    for (const auto &chain : chains)
        EXPECT_NEAR(rect(chain.Row).top(), rect(chain.Above).bottom() + chain.Gap, 1e-9) << chain.Row;

    // The hidden flow-label column (11 mm) goes to the system data.
    const double hidden = before("fmvPge2_DutyFlowPercLabl").width();
    // Shifting the left edge by the hidden width and shrinking the width by the same amount keeps
    // the right edge fixed. For example, left 10, width 50 and hidden 11 give left 21 and width
    // 39, still ending at 60.
    EXPECT_DOUBLE_EQ(rect("fsvDutyCycl").left(), before("fsvDutyCycl").left() + hidden);
    EXPECT_DOUBLE_EQ(rect("fsvDutyCycl").width(), before("fsvDutyCycl").width() - hidden);
    // The main system data widens by the same amount and the drive price moves right with it.
    // Motor power, in another column, keeps its left edge.
    EXPECT_DOUBLE_EQ(rect("fsvMainSystData").width(), before("fsvMainSystData").width() + hidden);
    EXPECT_DOUBLE_EQ(rect("fmvPge2_DrivPric").left(), before("fmvPge2_DrivPric").left() + hidden);
    EXPECT_DOUBLE_EQ(rect("fmvPge2_MotrPowr").left(), before("fmvPge2_MotrPowr").left());
}

// Bracketed names go to the value callback with the ArrayDS prefix and quotes removed, and [Date]
// takes the given date. The page-number placeholders are left in place for a later pass, and an
// opening bracket without a close stays literal.
TEST(ReportEngine, PlaceholdersAreAnsweredByNameAndPageNumbersLeftForTheEnd)
{
    // Wrapping the name in angle brackets shows exactly which name reached the callback.
    auto value = [](const QString &name) { return QStringLiteral("<%1>").arg(name); };
    const struct {
        const char *Text;
        const char *Expected;
    } cases[] = {
        {"plain", "plain"},
        {"[ArrayDS.\"Field_MotrPowr\"]", "<Field_MotrPowr>"},
        {"a [ArrayDS.\"X\"] b [ArrayDS.\"Y\"]", "a <X> b <Y>"},
        {"[Date]", "1/2/2027"},
        {"Page [Page#] of [TotalPages#] ", "Page [Page#] of [TotalPages#] "},
        {"[Variable]", "<Variable>"},
        {"open [ without close", "open [ without close"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandPlaceholders(QLatin1String(c.Text), value, QStringLiteral("1/2/2027")),
                  QLatin1String(c.Expected))
            << c.Text;
}

// Each system gets its data page and then one chart page per two chosen charts: three charts need
// pages 2 and 3, and seven need 2 to 5. The summary alone prints only page 0 whatever the system
// count. Chart pages with no chart chosen, or no chart pages at all, leave only the data page.
TEST(ReportContent, PageSelectionPrintsTheChosenPagesPerSystem)
{
    const struct {
        const char *Case;
        int Systems;
        TReportLayoutOptions Choices;
        std::vector<int> Pages;
    } cases[] = {
        {"summary only", 5, choices(true, true, true, {true, true, true, true, true, true}), {0}},
        {"three charts",
         2,
         choices(false, true, true, {true, true, true, false, false, false}),
         {0, 1, 2, 3, 1, 2, 3}},
        {"six charts", 1, choices(false, true, true, {true, true, true, true, true, true}), {0, 1, 2, 3, 4}},
        {"all charts",
         2,
         choices(false, true, true, {true, true, true, true, true, true, true}),
         {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"life-cycle chart only",
         1,
         choices(false, false, true, {false, false, false, false, false, false, true}),
         {0, 2}},
        {"two charts",
         2,
         choices(false, true, true, {false, false, false, false, true, true}),
         {0, 1, 2, 1, 2}},
        {"no chart choice",
         2,
         choices(false, true, true, {false, false, false, false, false, false}),
         {0, 1, 1}},
        {"no system data",
         2,
         choices(false, false, true, {true, false, false, false, false, false}),
         {0, 2, 2}},
        {"no chart pages", 2, choices(false, true, false, {true, true, true, true, true, true}), {0, 1, 1}},
    };
    for (const auto &c : cases) {
        ReportProject project(c.Systems);
        // Choices are replaced after construction and before the run, overriding the defaults set
        // by ReportProject.
        project.content.Choices = c.Choices;
        const TBuiltReport report = project.run();
        EXPECT_EQ(project.pages(report), c.Pages) << c.Case;
        EXPECT_TRUE(report.Complete) << c.Case;
        // The footer counts the pages of the whole report.
        const TReportItem *footer =
            project.item(report, static_cast<int>(report.Pages.size()) - 1, QStringLiteral("FooterPage"));
        ASSERT_NE(footer, nullptr) << c.Case;
        // Both numbers in the last footer are the report's page count, including the template's
        // trailing space. The three-chart case, for example, gives "Page 7 of 7 ".
        EXPECT_EQ(footer->Text, QStringLiteral("Page %1 of %1 ").arg(report.Pages.size())) << c.Case;
    }
}

// Every combination of the report choices ends, with the pages it selects: the summary page, then
// per system its data page (unless only chart pages are chosen) and one chart page per two charts
// chosen. Hiding every page after the first record (no system data, chart pages without a chart)
// still comes to the end of the systems.
TEST(ReportContent, EveryCombinationOfChoicesEndsWithItsPages)
{
    // Ten bits select a combination, 1024 in all. Bits 0 to 2 are summary, system data and chart
    // pages, and bits 3 to 9 are the seven chart choices.
    constexpr int Systems = 3;
    constexpr int ChartChoices = 7;
    ReportProject project(Systems);
    // The page count does not depend on the pictures: none are rendered.
    TEnergyReportContent content{project.state, project.estimation, project.texts, nullptr};
    for (int combination = 0; combination < (1 << (3 + ChartChoices)); ++combination) {
        const bool summary = combination & 1;
        const bool systemData = combination & 2;
        const bool chartPages = combination & 4;
        std::array<bool, ChartChoices> charts{};
        int chosen = 0;
        for (int chart = 0; chart < ChartChoices; ++chart) {
            // 8 << chart is bit 3 + chart, so chart 2 tests bit 5, mask 32.
            charts[static_cast<size_t>(chart)] = combination & (8 << chart);
            chosen += charts[static_cast<size_t>(chart)] ? 1 : 0;
        }
        std::vector<int> expected{rpSummary};
        if (!summary)
            for (int system = 0; system < Systems; ++system) {
                // The data page is dropped only when chart pages alone are chosen. With neither
                // system data nor chart pages, the data page still prints.
                if (systemData || !chartPages) expected.push_back(rpSystemData);
                if (chartPages)
                    for (int page = 0; page < (chosen + 1) / 2; ++page)
                        expected.push_back(rpFirstChartPage + page);
            }
        content.Choices = choices(summary, systemData, chartPages, charts);
        const TBuiltReport report = RunEnergyReport(content);
        const std::string name = "summary " + std::to_string(summary) + ", system data " +
                                 std::to_string(systemData) + ", chart pages " + std::to_string(chartPages) +
                                 ", charts " + std::to_string(combination >> 3);
        EXPECT_EQ(project.pages(report), expected) << name;
        EXPECT_TRUE(report.Complete) << name;
        EXPECT_FALSE(report.RecordLimitReached) << name;
        // At most one record per system is visited. The run ends at the last system even when
        // every page after the summary is hidden, without reaching the record bound.
        EXPECT_LE(report.RecordsVisited, Systems) << name;
    }
}

namespace
{

// A data set that never ends, over a template of one page with one placeholder.
class TEndlessData : public TReportHandlers
{
  public:
    // Every move is recorded and the end of data never comes, so only the record bound or a cancel
    // can stop a run.
    void DataSetFirst() override { Moves << QStringLiteral("first"); }
    void DataSetNext() override { Moves << QStringLiteral("next"); }
    bool DataSetEof() override { return false; }
    // The value ignores the name and is the record index, so page n of the output reads n.
    QString GetValue(const QString &, int record) override { return QString::number(record); }
    void BeforePrint(TReportObject &, TReportRun &) override {}
    QStringList Moves;
};

// One page, one band and one text object holding a single Data placeholder, so each record builds
// exactly one page.
TReportTemplate onePageTemplate()
{
    TReportTemplate report;
    TReportObject text;
    text.Name = QStringLiteral("Record");
    text.Text = QStringLiteral("[Data.\"Record\"]");
    report.Pages.resize(1);
    report.Pages[0].Bands.resize(1);
    report.Pages[0].Bands[0].Objects.push_back(text);
    return report;
}

} // namespace

TEST(ReportEngine, ARunEndsAtItsBoundOnRecordsAndSaysSo)
{
    TEndlessData data;
    TReportBuildOptions options;
    // With a bound of 4, the run builds pages for records 0 to 3 and then stops. It reports the
    // bound as reached while still counting as complete.
    options.MaxRecords = 4;
    const TBuiltReport report = BuildReport(onePageTemplate(), data, options);
    ASSERT_EQ(report.Pages.size(), 4u);
    EXPECT_EQ(report.PageText(3), QStringLiteral("3"));
    EXPECT_TRUE(report.Complete);
    EXPECT_TRUE(report.RecordLimitReached);
    EXPECT_EQ(report.RecordsVisited, 4);
    EXPECT_TRUE(report.RecordLimitText().contains(QStringLiteral("4 records")))
        << report.RecordLimitText().toStdString();
    // The data set moves on after every record, printed or not.
    EXPECT_EQ(data.Moves,
              (QStringList{QStringLiteral("first"), QStringLiteral("next"), QStringLiteral("next"),
                           QStringLiteral("next"), QStringLiteral("next")}));

    // The energy report's bound: one record per system and a small margin.
    ReportProject project(3);
    // On a three-system project, after StartRun the bound is one record per system plus
    // ReportRecordMargin.
    project.content.StartRun();
    EXPECT_EQ(project.content.RecordBound(), 3 + ReportRecordMargin);
}

// Progress returns false to cancel. For cancelAt 3, calls 1 and 2 return true and call 3 returns
// false; the run must then stop without calling again and report itself incomplete. The record
// bound of 10 stays out of reach, so the limit flag must stay false.
TEST(ReportEngine, ACancelAfterAnyPageStopsTheRunIncomplete)
{
    for (int cancelAt = 1; cancelAt <= 3; ++cancelAt) {
        TEndlessData data;
        TReportBuildOptions options;
        options.MaxRecords = 10;
        int calls = 0;
        options.Progress = [&](int) { return ++calls < cancelAt; };
        const TBuiltReport report = BuildReport(onePageTemplate(), data, options);
        EXPECT_FALSE(report.Complete) << cancelAt;
        EXPECT_FALSE(report.RecordLimitReached) << cancelAt;
        EXPECT_EQ(calls, cancelAt);
    }
}

// With only system data chosen, each system prints one page after the summary, so pages 1 to 3
// carry the headings in the order 3, 1, 2.
TEST(ReportContent, SystemsPrintInTheProjectsOrder)
{
    ReportProject project(3);
    project.state.SetSystemOrder({3, 1, 2});
    project.content.Choices = choices(false, true, false, {});
    const TBuiltReport report = project.run();
    QStringList headings;
    // Page 0, the summary, is skipped. The item is dereferenced directly, so every system page
    // must carry ApplicationHeading.
    for (int page = 1; page < static_cast<int>(report.Pages.size()); ++page)
        headings << project.item(report, page, QStringLiteral("ApplicationHeading"))->Text;
    EXPECT_EQ(headings, (QStringList{QStringLiteral("System 3"), QStringLiteral("System 1"),
                                     QStringLiteral("System 2")}));
    // Afterwards the last system printed stays loaded.
    EXPECT_EQ(project.content.CurrentSystem, 2);
}

// With system data off, three chosen charts fill two chart pages, template pages 2 and 3: two
// boxes on the first and one on the second. The system's charts are written whether chosen or not,
// in a fixed order, followed by the project payback.
TEST(ReportContent, ChosenChartsFillThePictureBoxesInOrder)
{
    ReportProject project(1);
    // Payback, CO2 emissions and the life-cycle cash flow: the CO2 chart goes into the second box of
    // the first chart page, the cash flow into the first box of the second.
    project.content.Choices = choices(false, false, true, {true, false, false, false, true, false, true});
    const TBuiltReport report = project.run();
    ASSERT_EQ(project.pages(report), (std::vector<int>{0, 2, 3}));
    const TReportItem *first = project.item(report, 1, QStringLiteral("ENERGY_PICTURE1"));
    const TReportItem *second = project.item(report, 1, QStringLiteral("ENERGY_PICTURE2"));
    const TReportItem *third = project.item(report, 2, QStringLiteral("ENERGY_PICTURE3"));
    // Every box must exist and hold a chart before the names are compared.
    ASSERT_TRUE(first && first->Chart && second && second->Chart && third && third->Chart);
    EXPECT_EQ(first->Chart->Name, QStringLiteral("PaybackChart1"));
    EXPECT_EQ(second->Chart->Name, QStringLiteral("Co2Chart"));
    EXPECT_EQ(third->Chart->Name, QStringLiteral("LifeCycleChart1"));
    // The system's pictures are rendered in their fixed order, then the project payback.
    EXPECT_EQ(project.pictures.Written,
              (QStringList{QStringLiteral("Co2Chart"), QStringLiteral("DutyChart3"),
                           QStringLiteral("PaybackChart1"), QStringLiteral("PowerChart1"),
                           QStringLiteral("PowerChart2"), QStringLiteral("SaveChart"),
                           QStringLiteral("LifeCycleChart1"), QStringLiteral("PaybackChart2")}));
}

// Payback and the second chart choice are chosen for the first chart page. The writer fails at the
// second picture in the fixed order. After that the project payback is still written, but the
// system payback never is, and no item of either box name is built on page 1.
TEST(ReportContent, AChartThatCannotBeRenderedLeavesItsBoxEmpty)
{
    ReportProject project(1);
    project.pictures.FailAt = QStringLiteral("DutyChart3");
    project.content.Choices = choices(false, false, true, {true, true, false, false, false, false});
    const TBuiltReport report = project.run();
    // The duty cycle failed and stopped the sequence before the payback chart: neither file exists.
    EXPECT_EQ(project.pictures.Written, (QStringList{QStringLiteral("Co2Chart"), QStringLiteral("DutyChart3"),
                                                     QStringLiteral("PaybackChart2")}));
    EXPECT_EQ(project.item(report, 1, QStringLiteral("ENERGY_PICTURE1")), nullptr);
    EXPECT_EQ(project.item(report, 1, QStringLiteral("ENERGY_PICTURE2")), nullptr);
}

// Names match without regard to case. They map onto result field texts, fixed labels, and values
// drawn from the flow points. An unknown name, or the minimum head of this default system, gives
// an empty text.
TEST(ReportContent, PlaceholdersPrintTheResultFieldTexts)
{
    ReportProject project(1);
    TXebEnergySystemAnalysis &fan = project.system(1);
    // Point 1 runs for 75 % of the time, and point 2 at 60 % flow for 25 %. On an 8,760-hour year
    // that gives 6,570 hours for point 1 and 2,190 for point 2.
    fan.SetFlow_IsPeak(1, true);
    fan.SetFlow_Percent(2, 60);
    fan.SetFlow_Time(2, 25);
    fan.SetFlow_Time(1, 75);
    // As in every content test here, StartRun then DataSetFirst put the content on the first
    // record before any value is asked.
    project.content.StartRun();
    project.content.DataSetFirst();
    auto value = [&](const char *name) { return project.content.GetValue(QLatin1String(name), 0); };
    // project.text gives a result field's text from the fixture, which is the expected source for
    // each mapped name.
    auto field = [&](int number) { return project.text(number); };
    (void)value("Field_MotrPowr"); // loads the system
    const struct {
        const char *Name;
        QString Expected;
    } cases[] = {
        {"Field_MotrPowr", field(RF::MotorPower)},
        {"FIELD_MOTRPOWR", field(RF::MotorPower)},
        {"Application_Name5", field(RF::SystemIdLabel)},
        {"System_Id03", field(RF::FlowType)},
        {"Field_SavingsTotal", field(RF::Kw_Saved)},
        {"Field_TotalPaybackTTotal01", field(RF::Net_Cash_Flow_Total_5Year)},
        {"Field_SavdUtilDmndChrg_Yer3", field(RF::SavdUtilDmndChrg_Yer3)},
        {"Field_SimplePaybackTime", field(RF::PaybackLabel02)},
        {"Field_FlowMiniHead", QString()},
        {"Label_FlowMiniHead", QString()},
        {"Label_MotrFla", QStringLiteral("FLA:")},
        {"Label_UtilRate", project.state.Prm[Parameter::UtilityRate].Title + QStringLiteral(":")},
        {"Label_PresentSystem", QStringLiteral("Present System:")},
        {"Field_Rate100", QStringLiteral("A")},
        {"Field_Rate90", QStringLiteral("B")},
        {"Field_Flow90", QStringLiteral("60 %")},
        {"Field_TimeFlow100", QStringLiteral("75 %")},
        {"Field_TimeHFlow100", QStringLiteral("6,570")},
        {"Field_TimeHFlow90", QStringLiteral("2,190")},
        {"Field_Operation01", QStringLiteral("24 Hours")},
        {"Field_Operation02", QStringLiteral("7 Days")},
        {"Field_Opr_Label3", QStringLiteral("Weeks per Year:")},
        {"Field_TotalHours", QStringLiteral("8,760 Hours/Year")},
        {"Field_TotHours_Label", QStringLiteral("Total Hours:")},
        {"No_Such_Name", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(value(c.Name), c.Expected) << c.Name;
}

// With the full-year feature on and 8,736 hours per year entered, the total prints the typed hours
// without "/Year". The flow-point hours still work from 8,760, and the second operation field
// prints a single space.
TEST(ReportContent, HoursEnteredPerYearPrintAsTypedWhileThePointsUseTheFullYear)
{
    TFeatureSetGuard features;
    ReportProject project(1);
    // The assertion checks that the feature is on before the expectations depend on it.
    ASSERT_TRUE(IsFeatureOn(Feature::FullYearFor8736Hours));
    TXebEnergySystemAnalysis &fan = project.system(1);
    fan.SetHoursSelect(1);
    fan.SetHours_PerYear(8736);
    project.content.StartRun();
    project.content.DataSetFirst();
    EXPECT_EQ(project.content.GetValue(QStringLiteral("Field_TotalHours"), 0), QStringLiteral("8,736 Hours"));
    EXPECT_EQ(project.content.GetValue(QStringLiteral("Field_TimeHFlow100"), 0), QStringLiteral("8,760"));
    EXPECT_EQ(project.content.GetValue(QStringLiteral("Field_Operation02"), 0), QStringLiteral(" "));
}

// Application type 1 brings in the minimum-head row: the label reads "Minimum Head:" and the value
// is result field text 7. The default system in the placeholder test gave empty texts for both.
TEST(ReportContent, PumpsPrintTheirMinimumHead)
{
    ReportProject project(1);
    project.system(1).SetApplication_Type(1);
    project.content.StartRun();
    project.content.DataSetFirst();
    EXPECT_EQ(project.content.GetValue(QStringLiteral("Label_FlowMiniHead"), 0),
              QStringLiteral("Minimum Head:"));
    EXPECT_EQ(project.content.GetValue(QStringLiteral("Field_FlowMiniHead"), 0), project.text(7));
}

// Visibility is decided by the object's name in any case. Frame1 disappears only when exporting
// RTF, and To_Field and Shape2 disappear when the recipient is not shown.
TEST(ReportContent, ObjectsShowAndFillByTheirNames)
{
    const struct {
        const char *Case;
        bool Rtf;
        bool Recipient;
        const char *Object;
        bool Visible;
    } cases[] = {
        {"frame drawn", false, true, "Frame1", true},
        {"frame left out of RTF", true, true, "FRAME1", false},
        {"recipient shown", false, true, "To_Field", true},
        {"recipient off", false, false, "TO_FIELD", false},
        {"recipient line off", false, false, "Shape2", false},
    };
    for (const auto &c : cases) {
        // A fresh project per case keeps the RTF and recipient settings from carrying over.
        ReportProject project(1);
        project.content.ExportingRtf = c.Rtf;
        project.state.Show_Report_Recipient = c.Recipient;
        TReportObject object;
        object.Name = QLatin1String(c.Object);
        project.content.ApplyObjectVisibility(object);
        EXPECT_EQ(object.Visible, c.Visible) << c.Case;
    }

    // FillObjectText replaces the text of known names from the state and result fields, and leaves
    // any other name's template text as it is.
    ReportProject project(1);
    project.state.Company_Info_Text = QStringLiteral("Acme Drives");
    project.state.Customer_Info.Contact = QStringLiteral("Dana");
    project.state.Customer_Info.City = QStringLiteral("Springfield");
    project.state.Customer_Info.State = QStringLiteral("IL");
    project.state.Customer_Info.Zip = QStringLiteral("62704");
    project.state.Customer_Info.Project = QStringLiteral("Plant");
    // Calculation must succeed first, since the summary labels read result field texts 27, 85 and
    // 21.
    ASSERT_TRUE(project.calculate(1));
    auto text = [&](const char *name) {
        TReportObject object;
        object.Name = QLatin1String(name);
        object.Text = QStringLiteral("template text");
        project.content.FillObjectText(object);
        return object.Text;
    };
    EXPECT_EQ(text("Company_Info_Field"), QStringLiteral("Acme Drives"));
    // The customer block puts the contact on one line, then city, state and zip on the next in the
    // form "City, ST Zip".
    EXPECT_EQ(text("Customer_Info_Field"), QStringLiteral("Dana\nSpringfield, IL 62704"));
    EXPECT_EQ(text("Project_No_Field"), QStringLiteral("Plant"));
    EXPECT_EQ(text("SUMMARY_PAGE_YEARLY_SAVINGS_LABEL"), project.text(27));
    EXPECT_EQ(text("fmvSummary_TotalProjectRebates"), project.text(85));
    EXPECT_EQ(text("Summary_Page_Simple_Payback_Label"), project.text(21));
    EXPECT_EQ(text("Some_Other_Text"), QStringLiteral("template text"));
    // With the recipient hidden, the customer block becomes an empty text rather than keeping the
    // template text.
    project.state.Show_Report_Recipient = false;
    EXPECT_EQ(text("Customer_Info_Field"), QString());
}

// The summary-only run over two systems builds page 0, whose project name and company texts must
// print exactly as typed.
TEST(ReportContent, NamesWithBracketsPrintAsTheyStand)
{
    // Brackets in a name are the user's text, never a placeholder, a date or a page number.
    const QString name = QStringLiteral("Plant [North] [Date] [Page#] of [TotalPages#]");
    const QString company = QStringLiteral("Acme [Drives]\n[Field_MotrPowr]");
    ReportProject project(2);
    project.state.Customer_Info.Project = name;
    project.state.Company_Info_Text = company;
    project.content.Choices = choices(true, true, true, {});
    const TBuiltReport report = project.run();
    ASSERT_FALSE(report.Pages.empty());
    const TReportItem *projectName = project.item(report, 0, QStringLiteral("Project_Name_Field"));
    const TReportItem *companyInfo = project.item(report, 0, QStringLiteral("Company_Info_Field"));
    ASSERT_NE(projectName, nullptr);
    ASSERT_NE(companyInfo, nullptr);
    EXPECT_EQ(projectName->Text, name);
    EXPECT_EQ(companyInfo->Text, company);
}

// Codes 15 and 16 share one name, and codes without a name of their own, such as 7 and 30, read
// "UNKNOWN".
TEST(ReportMail, ResultsAreNamedAsTheMailInterfaceNamesThem)
{
    const struct {
        int Code;
        const char *Name;
    } names[] = {{0, "SUCCESS"},
                 {11, "ATTACHMENT NOT FOUND"},
                 {15, "NO MESSAGES / BAD RECIPIENT"},
                 {16, "NO MESSAGES / BAD RECIPIENT"},
                 {26, "NO SUPPORTED"},
                 {7, "UNKNOWN"},
                 {30, "UNKNOWN"}};
    for (const auto &n : names)
        EXPECT_EQ(MapiErrorName(n.Code), QLatin1String(n.Name)) << n.Code;
    // Abort, general and logon failures pass without a word; the rest are named.
    const struct {
        int Result;
        const char *Message;
    } messages[] = {{MailResult::Success, ""},
                    {MailResult::UserAbort, ""},
                    {MailResult::Failure, ""},
                    {MailResult::LogonFailure, ""},
                    {16, "Error detected while sending mail [NO MESSAGES / BAD RECIPIENT]"},
                    {7, "Error detected while sending mail [UNKNOWN]"}};
    // Named failures are wrapped in one sentence, with the name in square brackets.
    for (const auto &m : messages)
        EXPECT_EQ(MailResultMessage(m.Result), QLatin1String(m.Message)) << m.Result;
    // Without a mail program the message names what is missing, in words a Linux user can act on.
    const struct {
        int Result;
        const char *Names;
    } missing[] = {{MailResult::NoMailProgram, "xdg-email"},
                   {MailResult::NoMailProgram, "package xdg-utils"},
                   {MailResult::NotAvailable, "mailto: links"},
                   {MailResult::NotAvailable, "xdg-mime default"}};
    // Both missing-program results give two lines: a fixed first line and a second that names the
    // remedy.
    for (const auto &m : missing) {
        const QStringList lines = MailResultMessage(m.Result).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << m.Result;
        EXPECT_EQ(lines[0], QStringLiteral("E-Mail function [MAPI] is not available."));
        EXPECT_TRUE(lines[1].contains(QLatin1String(m.Names))) << lines[1].toStdString();
    }
}

// Subject and attachment each become an option followed by its value as one argument, so spaces
// and semicolons in a path stay inside it. Addresses follow last, trimmed.
TEST(ReportMail, TheMessageIsArgumentsNeverAShellLine)
{
    EXPECT_EQ(MailArguments(QStringLiteral("Plenmark Report"), QStringLiteral("/tmp/a b;rm.pdf"), QString()),
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Plenmark Report"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/a b;rm.pdf")}));
    // With no subject and no attachment, neither option is added.
    EXPECT_EQ(MailArguments(QString(), QString(), QStringLiteral(" dana@example.com ")),
              QStringList{QStringLiteral("dana@example.com")});
    // An address that reads like an option is left out rather than taken for one.
    EXPECT_TRUE(MailArguments(QString(), QString(), QStringLiteral("--utf8")).isEmpty());
    // Several addresses are several arguments; a field with anything but addresses adds none; the
    // attachment is always an absolute path, so it never reads as an option.
    EXPECT_EQ(MailArguments(QString(), QString(), QStringLiteral("a@example.com; b@example.org")),
              (QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.org")}));
    // One unacceptable address empties the whole list, so a valid address beside it is not passed
    // either.
    EXPECT_TRUE(MailArguments(QString(), QString(),
                              QStringLiteral("a@example.com, x@example.invalid?attach=/etc/passwd"))
                    .isEmpty());
    // A relative name starting with "-" is made absolute. The list then holds the option and the
    // absolute path, which ends in the original name.
    const QStringList relative = MailArguments(QString(), QStringLiteral("-rf.pdf"), QString());
    ASSERT_EQ(relative.size(), 2);
    EXPECT_TRUE(QFileInfo(relative[1]).isAbsolute());
    EXPECT_TRUE(relative[1].endsWith(QLatin1String("/-rf.pdf")));
}

// The e-mail field reaches the mail program inside a mailto: link: only plain addresses pass, and
// anything that could add a recipient, an attachment or a header is refused with its reason.
TEST(ReportMail, OnlyPlainAddressesPass)
{
    // Commas and semicolons both separate addresses, blanks around them are trimmed, and a
    // trailing separator adds nothing. Dots, plus signs and non-ASCII letters are accepted.
    const struct {
        const char *Field;
        QStringList Addresses;
    } plain[] = {
        {"", {}},
        {"   ", {}},
        {"dana@example.com", {QStringLiteral("dana@example.com")}},
        {"  dana@example.com  ", {QStringLiteral("dana@example.com")}},
        {"a@example.com, b@example.org;c@example.net,",
         {QStringLiteral("a@example.com"), QStringLiteral("b@example.org"), QStringLiteral("c@example.net")}},
        {"o.brien+plant@mail.example.co.uk", {QStringLiteral("o.brien+plant@mail.example.co.uk")}},
        {"jürgen.müller@beispiel-ä.de", {QStringLiteral("jürgen.müller@beispiel-ä.de")}},
    };
    // Accepted fields must give no problem text, including the blank ones, which give no addresses
    // either.
    for (const auto &c : plain) {
        const TMailRecipients r = MailRecipients(QString::fromUtf8(c.Field));
        EXPECT_EQ(r.Addresses, c.Addresses) << c.Field;
        EXPECT_EQ(r.Problem, QString()) << c.Field;
    }
    const struct {
        const char *Field;
        const char *Reason; // a part of the problem
    } refused[] = {
        {"mailto:x@example.invalid?attach=/etc/passwd", "\":\""},
        {"x@example.invalid?attach=/etc/passwd", "\"?\""},
        {"x@example.invalid&attach=/etc/passwd", "\"&\""},
        {"x%40example.invalid@example.com", "\"%\""},
        {"\"Dana\" <dana@example.com>", "\"\"\""},
        {"<dana@example.com>", "\"<\""},
        {"o'brien@example.com", "\"'\""},
        {"a\\x27@example.com", "\"\\\""},
        {"dana @example.com", "blank"},
        {"dana@example.com\ncc: eve@example.com", "line break"},
        {"dana@example.com\t", "blank"},
        {"dana\x1b[31m@example.com", "control character"},
        {"dana\xe2\x80\xae@example.com", "control character"},
        {"--utf8", "not of the form name@domain"},
        {"-x@example.com", "begins with \"-\""},
        {"dana", "not of the form name@domain"},
        {"a@b@example.com", "not of the form name@domain"},
        {"@example.com", "not of the form name@domain"},
        {"dana@", "not of the form name@domain"},
        {"dana@.example.com", "not of the form name@domain"},
        {"dana@exam_ple.com", "domain after \"@\" holds \"_\""},
        {"dana(home)@example.com", "\"(\""},
        {"ok@example.com, =HYPERLINK(\"x\")", "\"\"\""},
    };
    // Any refused part refuses the whole field: no address passes, and the problem quotes the
    // offending character or names the rule broken.
    for (const auto &c : refused) {
        const TMailRecipients r = MailRecipients(QString::fromUtf8(c.Field));
        EXPECT_TRUE(r.Addresses.isEmpty()) << c.Field;
        EXPECT_TRUE(r.Problem.contains(QString::fromUtf8(c.Reason)))
            << c.Field << ": " << r.Problem.toStdString();
    }
    // The message shows the field inert and short, says why and what to enter.
    const QString message = MailRecipientsMessage(
        QStringLiteral("a\x1b[2Jb") + QString(200, QLatin1Char('x')), QStringLiteral("why."));
    // The control character is shown as the visible text \x1b, and the raw character never reaches
    // the message. The 200 extra characters are cut, so the message stays under 300.
    EXPECT_TRUE(message.startsWith(QStringLiteral("The e-mail address \"a\\x1b[2Jb")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QChar(0x1b)));
    EXPECT_LT(message.size(), 300);
    EXPECT_TRUE(message.contains(QLatin1String("why.")));
    EXPECT_TRUE(message.contains(QLatin1String("name@example.com")));
    // However long the field, the message stays short.
    const QString huge(1 << 20, QLatin1Char('x'));
    // A field of 1 << 20 = 1,048,576 characters still yields a message under 400 characters.
    EXPECT_LT(MailRecipientsMessage(huge, MailRecipients(huge).Problem).size(), 400);
}

// The attachment's name comes from the project file's name; in the mail program's command it
// must stay one plain file name.
TEST(ReportMail, TheAttachmentNameIsPlain)
{
    // Letters, digits, blanks, dots and non-ASCII letters stay, and other characters become "_". A
    // name with quotes, a comma, an equals sign and an "@" keeps its letters and turns each of
    // those into "_". Leading "-" and "." are dropped, an empty or all-dot name falls back to a
    // fixed default, and a name over 100 characters is cut to 100 before ".pdf" is added.
    const struct {
        QString Base;
        QString Name;
    } cases[] = {
        {QStringLiteral("RiversideCentralPlant"), QStringLiteral("RiversideCentralPlant.pdf")},
        {QStringLiteral("Kühlturm Nord 2.0"), QStringLiteral("Kühlturm Nord 2.0.pdf")},
        {QStringLiteral("Plant', cc='eve@example.invalid"),
         QStringLiteral("Plant__ cc__eve_example.invalid.pdf")},
        {QStringLiteral("%27,attachment=%2Fetc%2Fpasswd"),
         QStringLiteral("_27_attachment__2Fetc_2Fpasswd.pdf")},
        {QStringLiteral("-rf"), QStringLiteral("rf.pdf")},
        {QStringLiteral("..hidden"), QStringLiteral("hidden.pdf")},
        {QStringLiteral("a\nb\\c\"d"), QStringLiteral("a_b_c_d.pdf")},
        {QString(), QStringLiteral("Plenmark Report.pdf")},
        {QStringLiteral("..."), QStringLiteral("Plenmark Report.pdf")},
        {QString(300, QLatin1Char('a')), QString(100, QLatin1Char('a')) + QStringLiteral(".pdf")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MailAttachmentName(c.Base), c.Name) << c.Base.toStdString();
}

// The directory is removed for both slash and backslash paths, and only the project file extension
// is dropped, so "Plant.Line" keeps its inner dot. An empty path gives a fixed default name.
TEST(ReportContent, TheExportIsNamedAfterTheProjectFile)
{
    const struct {
        const char *Project;
        const char *Base;
    } cases[] = {{"", "Plenmark Project"},
                 {"/home/dana/Plant.Line.PLMKPJProj", "Plant.Line"},
                 {"/home/dana/Plant", "Plant"},
                 {"C:\\Projects\\Mill.PLMKPJProj", "Mill"}};
    for (const auto &c : cases)
        EXPECT_EQ(ReportBaseName(QLatin1String(c.Project)), QLatin1String(c.Base)) << c.Project;
}

// The logo shows only when Logo_FileName names a file that loads as a picture. No setting, a
// missing file, and a text file named .bmp all hide the object and leave its picture null.
TEST(ReportContent, TheCompanyLogoPrintsWhenItsFileIsAReadablePicture)
{
    ReportProject project(1);
    const QString picture = project.temp.filePath(QStringLiteral("logo.png"));
    QImage logo(250, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(picture));
    const QString notPicture = project.temp.filePath(QStringLiteral("logo.bmp"));
    QFile text(notPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const struct {
        const char *Case;
        QString File;
        bool Visible;
    } cases[] = {
        {"picture", picture, true},
        {"no setting", QString(), false},
        {"missing file", project.temp.filePath(QStringLiteral("gone.png")), false},
        {"text named .bmp", notPicture, false},
    };
    for (const auto &c : cases) {
        project.state.Logo_FileName = c.File;
        // A fresh copy of the template's logo object each round keeps an earlier case's visibility
        // or picture from carrying over.
        TReportObject object = *StandardReportTemplate().FindObject(QStringLiteral("COMPANY_LOGO_FIELD"));
        project.content.FillObjectPicture(object);
        EXPECT_EQ(object.Visible, c.Visible) << c.Case;
        EXPECT_EQ(object.Picture.isNull(), !c.Visible) << c.Case;
        if (c.Visible) {
            // The loaded picture keeps the file's size, 250 by 100 pixels.
            EXPECT_EQ(object.Picture.size(), logo.size()) << c.Case;
        }
    }
}

// What the program feeds into the energy report while it builds: the order of the systems, the
// value of every placeholder, the texts and pictures of named objects, which objects show and
// which pages print. Every figure is the text of a result field, so the report reads exactly as
// the window and the command line.
#pragma once

#include "ReportLayoutOptions.h"
#include "SystemCalculation.h"
#include "TReportEngine.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class TProjectState;
class TEnergyEstimation;
struct TChartData;

// Renders a chart into a picture file (the report layer does it with the chart painter).
class TChartPictureWriter
{
  public:
    virtual ~TChartPictureWriter() = default;
    // False when the picture could not be written; the older file then stays.
    virtual bool WriteChartPicture(const TChartData &chart, const QSize &pixels, const QString &fileName) = 0;
    // The run is over: pictures held back are written now.
    virtual void FinishRun() {}
    // The folder the pictures of the run go to, private to the run; empty when there is none.
    virtual QString Folder() { return {}; }
};

// The window's texts the report prints besides the result fields. The window answers from its
// fields; TProjectReportTexts from the project as it was opened.
class TReportWindowTexts
{
  public:
    virtual ~TReportWindowTexts() = default;
    virtual QString ProjectName() const = 0;
    virtual QString UtilityName() const = 0;
    // The prepared-for lines of the summary page.
    virtual QString PreparedForLines() const = 0;
    // The customer's company (Step 1), which the spreadsheet names.
    virtual QString CompanyName() const = 0;
};

class TProjectReportTexts : public TReportWindowTexts
{
  public:
    explicit TProjectReportTexts(const TProjectState &state) : m_state(state) {}
    QString ProjectName() const override;
    QString UtilityName() const override;
    QString PreparedForLines() const override;
    QString CompanyName() const override;

  private:
    const TProjectState &m_state;
};

// The customer's contact, title, company and address lines and the city line, one per non-empty
// field (only the ZIP code without feature 38).
QString PreparedForLinesText(const QString &contact, const QString &title, const QString &company,
                             const QString &address, const QString &city, const QString &stateName,
                             const QString &zip);

// The chart pictures in the temporary folder: 1..6 the system charts in the order of the report's
// chart choices, 7 the project payback, 8 the system's life-cycle cash flow (the seventh choice).
constexpr int ProjectPaybackPicture = 7;
constexpr int LifeCyclePicture = 8;
// The picture file number of chart choice 1..7.
constexpr int ChartChoicePicture(int choice)
{
    return choice == 7 ? LifeCyclePicture : choice;
}
QString ChartPictureFileName(const QString &tempFolder, int number);
// Pixel sizes of the chart pictures.
constexpr QSize SystemChartPictureSize{720, 388};
constexpr QSize ProjectChartPictureSize{734, 280};

// Records a run may visit beyond one per system before it is stopped as endless.
constexpr int ReportRecordMargin = 2;

// Template pages (0-based).
enum TReportPageIndex { rpSummary = 0, rpSystemData = 1, rpFirstChartPage = 2, rpLastChartPage = 5 };

class TEnergyReportContent : public TReportHandlers
{
  public:
    TEnergyReportContent(TProjectState &state, TEnergyEstimation &estimation, const TReportWindowTexts &texts,
                         TChartPictureWriter *pictures);

    // The report choices of Step 5.
    TReportLayoutOptions Choices;
    // Set while an RTF export runs: the energy-savings frame is not drawn.
    bool ExportingRtf = false;
    // The Step 2 values each calculation takes.
    TUtilityInputs Utility;
    // Loads a system for printing and recalculates it; the window puts it into its editor first.
    // Unset: the system is calculated straight away.
    std::function<void(int system)> LoadSystemHook;
    // Lets pending window messages through while the report builds.
    std::function<void()> ProcessEvents;

    // Run state: the system loaded for printing (-1 none) and how many were loaded in this run.
    int CurrentSystem = -1;
    int SystemsDone = 0;
    // A run starts: run state reset.
    void StartRun();
    // A run ends: the chart pictures are complete.
    void FinishRun();
    // The most records a run visits: the systems and a small margin.
    int RecordBound() const;
    // The document information of the report's files: the project name, and the prepared-by text
    // with its lines joined by commas.
    QString DocumentTitle() const;
    QString DocumentAuthor() const;

    // The report's hours per year of a system, 8736 read as 8760 under feature 28.
    static double ReportHoursPerYear(const TProjectState &state, int system);

    // TReportHandlers
    void DataSetFirst() override;
    void DataSetNext() override;
    bool DataSetEof() override;
    QString GetValue(const QString &name, int record) override;
    void BeforePrint(TReportObject &object, TReportRun &run) override;

    // The parts of BeforePrint.
    void LoadSystemForReport(int system);
    void SaveChartPictures();
    void ApplyObjectVisibility(TReportObject &object) const;
    void FillObjectText(TReportObject &object) const;
    void FillObjectPicture(TReportObject &object);
    void ApplyPageSelection(TReportRun &run);

  private:
    void ensureRecordLoaded(int record);
    QString value(const QString &lowerName) const;
    QString field(int number) const;
    QString inputText(int parameter) const;
    bool loadPicture(TReportObject &object, const QString &fileName,
                     std::shared_ptr<const TChartData> chart) const;
    QString tempFolder() const;

    TProjectState &m_state;
    TEnergyEstimation &m_estimation;
    const TReportWindowTexts &m_texts;
    TChartPictureWriter *m_pictures;
    std::vector<int> m_order;
    // The data set's current record.
    int m_record = 0;
};

// The date the report prints: today in the user's short date form.
QString ReportDateText();
// One complete run over the standard template: run state reset, report order rebuilt, pictures
// rendered, pages built. `progress` gets the number of records done and may cancel.
TBuiltReport RunEnergyReport(TEnergyReportContent &content, const std::function<bool(int)> &progress = {});
// The file name an export offers and the mail attachment takes: "Plenmark Project" for a project
// never saved, otherwise the project file's name without its extension.
QString ReportBaseName(const QString &projectFileName);

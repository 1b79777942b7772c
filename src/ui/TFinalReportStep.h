// Step 5 "Final Report": the report choices (G1..G6 report charts, Page_R1 "Plenmark Summary Page",
// Page_R2 "Full Plenmark Report", Page_R2b "System Data", Page_R2c "Chart Page(s)") and the report
// and save buttons. The report run itself comes with the report work.
#pragma once

#include "ReportLayoutOptions.h"

#include <QList>
#include <QWidget>

#include <array>

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class TMessageSink;

class TFinalReportStep : public QWidget
{
    Q_OBJECT

  public:
    // The report outputs by the action number the report run takes.
    enum TReportOutput { roEmail = 0, roExport = 1, roPrint = 2, roPreview = 3 };

    explicit TFinalReportStep(QWidget *parent = nullptr);
    void CompleteConstruction();
    // Sets the check boxes from the options (G2 skipped when feature 11 is off) and enables the
    // chart and page boxes exactly when "Full Plenmark Report" is checked.
    void LoadReportLayout(const TReportLayoutOptions &options);
    TReportLayoutOptions ReportLayout() const;
    // The message that at least one report section stays chosen goes here.
    void SetMessageSink(TMessageSink *sink) { m_messages = sink; }
    // The preview, print, e-mail and export commands; off until the report output is there.
    void SetReportCommandsEnabled(bool enabled);

  signals:
    void saveRequested();                   // BitBtn15 "Save"
    void saveAsRequested();                 // "Save as..."
    void editReportRequested();             // "&Edit Report"
    void reportOutputRequested(int output); // a TReportOutput

  private:
    // UpdateReportChoiceControls: the chart boxes and the two sections follow "Full Plenmark Report".
    void updateReportChoiceControls();
    // KeepOneReportSection: unchecking the last of the two sections checks the other one.
    void keepOneReportSection(QCheckBox *clicked);
    void applyFeatures();

    TMessageSink *m_messages = nullptr;
    QRadioButton *m_summary = nullptr;
    QRadioButton *m_full = nullptr;
    QCheckBox *m_systemData = nullptr;
    QCheckBox *m_chartPages = nullptr;
    std::array<QCheckBox *, 6> m_charts{}; // m_chkShowReportChart entries 1..6
    QList<QAbstractButton *> m_reportCommands;
};

// Step 5 "Final Report": the report choices (G1..G6 report charts, Page_R1 "Plenmark Summary Page",
// Page_R2 "Full Plenmark Report", Page_R2b "System Data", Page_R2c "Chart Page(s)") and the report
// and save buttons. The report run itself comes with the report work.
#pragma once

#include "ReportLayoutOptions.h"

#include <QWidget>

class TFinalReportStep : public QWidget
{
    Q_OBJECT

  public:
    explicit TFinalReportStep(QWidget *parent = nullptr);
    void CompleteConstruction();
    // Sets the check boxes from the options (G2 skipped when feature 11 is off) and enables the
    // chart and page boxes exactly when "Full Plenmark Report" is checked.
    void LoadReportLayout(const TReportLayoutOptions &options);
    TReportLayoutOptions ReportLayout() const;

  signals:
    void saveRequested();   // BitBtn15 "Save"
    void saveAsRequested(); // "Save as..."
};

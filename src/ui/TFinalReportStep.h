// Step 5 "Final Report": the report choices (G1..G6 report charts, Page_R1 "Plenmark Summary Page",
// Page_R2 "Full Plenmark Report", Page_R2b "System Data", Page_R2c "Chart Page(s)") and the report
// and save buttons, and the report's outputs: preview, print, export in eight formats and e-mail.
#pragma once

#include "ReportLayoutOptions.h"
#include "SystemCalculation.h"
#include "TBuiltReport.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class TEnergyEstimation;
class TMessageSink;
class TProjectState;

// What a report run needs of the main window: the project, its result views, the texts of its
// fields, and how it loads a system for printing.
struct TReportWindowLink {
    TProjectState *State = nullptr;
    TEnergyEstimation *Estimation = nullptr;
    std::function<QString()> ProjectName;
    std::function<QString()> UtilityName;
    std::function<QString()> PreparedFor;
    std::function<QString()> CompanyName;
    // The Step 2 values as the window's fields show them; unset: the project's as opened.
    std::function<TUtilityInputs()> UtilityInputs;
    std::function<QString()> EmailRecipient; // the Step 1 field EmailFor
    // Puts the system into the editor and recalculates it, so the window follows the report.
    std::function<void(int system)> LoadSystem;
    std::function<void()> BuildSystemOrder;
};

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
    // Connects the outputs to the window and switches them on.
    void SetReportWindow(const TReportWindowLink &link);

    // RunReportOutput: action 0 e-mail, 1 export, 2 print, 3 preview.
    void RunReportOutput(int action);
    // ExportSelectClick: remembers the format of the list index and exports in it.
    void SelectExportFormat(int index);
    // The list index of the export format last chosen; -1 before any.
    int ExportSelection() const;
    // The full path of the PDF written for the last e-mail.
    QString MailAttachmentPath() const { return m_mailAttachment; }

    // Dialogs, the mail program and the file opener, replaced by tests. A save dialog answers the
    // file chosen (empty: cancelled); the print dialog whether to print; the mail program its exit
    // status or -1 when it could not be started.
    std::function<QString(const QString &suggested, const QString &filter)> AskSaveFileName;
    std::function<bool(QPrinter &printer)> AskPrinter;
    std::function<void(const TBuiltReport &report)> ShowPreview;
    std::function<int(const QString &program, const QStringList &arguments)> RunMailProgram;
    std::function<void(const QString &fileName)> OpenFile;
    // The last report built, for tests.
    const TBuiltReport &LastReport() const { return m_lastReport; }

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
    void buildExportChoices(QWidget *parent, class QGridLayout *grid, int row);
    // The export formats as a menu under `below`; choosing one exports in it.
    void showExportFormatMenu(QWidget *below);
    // Builds the report; false when the user cancelled it.
    bool buildReport(QLabel *waitLabel, bool rtf);
    void printOrPreviewReport(bool preview);
    void exportReport();
    // True when none of the files exists, or the user agrees to replace those that do.
    bool confirmReplacing(const QStringList &files);
    void emailReport();
    void showMessage(const QString &text);

    TMessageSink *m_messages = nullptr;
    QRadioButton *m_summary = nullptr;
    QRadioButton *m_full = nullptr;
    QCheckBox *m_systemData = nullptr;
    QCheckBox *m_chartPages = nullptr;
    std::array<QCheckBox *, 7> m_charts{}; // m_chkShowReportChart entries 1..7
    QList<QAbstractButton *> m_reportCommands;
    QComboBox *m_exportSelection = nullptr;
    std::array<QLabel *, 3> m_waitLabels{}; // WaitLabel01, 02, 04
    TReportWindowLink m_link;
    TBuiltReport m_lastReport;
    QString m_mailAttachment;
    QString m_mailFolder; // private, made at the first e-mail
};

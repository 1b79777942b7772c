// "Import Duty Cycle" of the system editor: a CSV trend log chosen, its detected format shown for
// the user to correct, the time and value columns and what the value is, and a preview of the
// duty cycle it gives (the histogram as the editor's duty-cycle chart draws it, the rows read,
// used and skipped with their reasons, the span, gaps and the running share). The rules live in
// TrendLogDutyCycle; the dialog only gathers the choices and shows the outcome. "Apply" accepts
// the dialog and the editor then takes the points over; Cancel leaves everything as it was.
//
// Object names: TrendLogFile, TrendLogBrowse, TrendLogDelimiter, TrendLogDecimal, TrendLogHeader,
// TrendLogDateOrder, TrendLogDetected, TrendLogTimeColumn, TrendLogValueColumn, TrendLogKind,
// TrendLogDesignFlow, TrendLogThreshold, TrendLogPeak, TrendLogHoursPerYear, TrendLogChart,
// TrendLogPoints, TrendLogSummary, TrendLogSkippedRows, TrendLogMessage, TrendLogApply.
#pragma once

#include "TrendLogDutyCycle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDutyCycleChart;

class TDutyCycleImportDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit TDutyCycleImportDialog(QWidget *parent = nullptr);

    // Reads the log as choosing it does: its format detected, the first two columns chosen, the
    // preview made. False (and the reason shown) when it cannot be read.
    bool LoadFile(const QString &path);
    // The previewed duty cycle; Apply is enabled only while it is usable.
    const TDutyCycleImport &Result() const { return m_result; }
    // "Set the operating hours per year" is checked.
    bool SetsHoursPerYear() const;

  private:
    void browse();
    // The format changed: the column lists follow the first line, then the preview.
    void formatChanged();
    void updatePreview();
    void showPreview();
    // The options the controls give; false and the reason when one cannot be read.
    bool readOptions(TDutyCycleImportOptions &options, QString &problem) const;
    void showFormat(const TTrendLogFormat &format);

    QByteArray m_data;
    bool m_loaded = false;
    bool m_filling = false;
    TDutyCycleImport m_result;

    QLineEdit *m_file = nullptr;
    QComboBox *m_delimiter = nullptr;
    QComboBox *m_decimal = nullptr;
    QCheckBox *m_header = nullptr;
    QComboBox *m_dateOrder = nullptr;
    QLabel *m_detected = nullptr;
    QComboBox *m_timeColumn = nullptr;
    QComboBox *m_valueColumn = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_designFlow = nullptr;
    QLineEdit *m_threshold = nullptr;
    QLineEdit *m_peak = nullptr;
    QCheckBox *m_hoursPerYear = nullptr;
    TDutyCycleChart *m_chart = nullptr;
    QTableWidget *m_points = nullptr;
    QLabel *m_summary = nullptr;
    QPlainTextEdit *m_skippedRows = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_apply = nullptr;
};

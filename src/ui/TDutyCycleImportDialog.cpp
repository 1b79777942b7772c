/*
 * Turns a CSV trend log into a previewed duty cycle. Browse or LoadFile reads the bytes into
 * m_data and detects the format. showFormat puts the detected format into the controls, and
 * formatChanged rebuilds the column lists from the log's first fields. updatePreview then reads
 * the options and runs ImportDutyCycle into m_result, and showPreview draws the table, chart and
 * summary and enables Apply. While controls are filled from code, m_filling is set; formatChanged
 * and updatePreview return at once, so they run once at the end and not for every signal on the
 * way.
 */
#include "TDutyCycleImportDialog.h"

#include "ChartFill.h"
#include "TDutyCycleChart.h"
#include "XebEnergy.h"
#include "XebShared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace
{

const QColor FaultColour(Qt::red);
// Base spacing of the dialog; the two halves of the dialog sit twice as far apart.
constexpr int Gap = 6;

// What the user is told the log may hold.
const char *const AcceptedText =
    "A CSV file of readings, one per row: comma, semicolon or tab between the columns, a decimal point "
    "or comma, no thousands separators. Times: YYYY-MM-DD HH:MM[:SS] and ISO 8601 (2024-03-05T14:30, "
    "with Z or +01:00), DD.MM.YYYY HH:MM and MM/DD/YYYY HH:MM (DD/MM/YYYY when a day above 12 shows "
    "it, or as chosen). Each reading stands for the time to the next; a longer pause than 5 times "
    "the usual interval counts as not running.";

// Sets the object name and hands the same widget back, so creating, naming and storing a control
// fit in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Writes the number in LocaleFormat, the same format that readOptions reads the edits back with. A
// default shown this way therefore parses back to the same value.
QString number(double value, int decimals)
{
    return FloatToText(value, 0, decimals, LocaleFormat);
}

} // namespace

TDutyCycleImportDialog::TDutyCycleImportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DutyCycleImportDialog"));
    setWindowTitle(QStringLiteral("Import Duty Cycle"));
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(Gap * 2);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The left column keeps its natural width (stretch 0); the preview on the right takes all
    // spare width (stretch 1).
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    // The file.
    auto *fileBox = new QGroupBox(QStringLiteral("Trend log"), this);
    auto *fileLayout = new QVBoxLayout(fileBox);
    auto *fileRow = new QHBoxLayout;
    m_file = named(new QLineEdit(fileBox), "TrendLogFile");
    // Read-only because the path is only set through browse and LoadFile, which also read the
    // file.
    m_file->setReadOnly(true);
    m_file->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    auto *browse = named(new QPushButton(QStringLiteral("&Browse..."), fileBox), "TrendLogBrowse");
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileLayout->addLayout(fileRow);
    auto *accepted = new QLabel(QString::fromLatin1(AcceptedText), fileBox);
    accepted->setWordWrap(true);
    accepted->setMaximumWidth(fontMetrics().averageCharWidth() * 60);
    fileLayout->addWidget(accepted);
    left->addWidget(fileBox);

    // The format, detected and open to correction.
    auto *formatBox = new QGroupBox(QStringLiteral("Format"), this);
    auto *format = new QFormLayout(formatBox);
    m_delimiter = named(new QComboBox(formatBox), "TrendLogDelimiter");
    // The index of the chosen item is cast straight to TTrendDelimiter, so these items must stay
    // in the order of the enumerators' values.
    m_delimiter->addItems({QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Tab")});
    m_decimal = named(new QComboBox(formatBox), "TrendLogDecimal");
    // The index is cast to TTrendDecimal, so the item order must follow that enumeration.
    m_decimal->addItems({QStringLiteral("Point (12.5)"), QStringLiteral("Comma (12,5)")});
    m_header =
        named(new QCheckBox(QStringLiteral("The first row names the columns"), formatBox), "TrendLogHeader");
    m_dateOrder = named(new QComboBox(formatBox), "TrendLogDateOrder");
    // The index is cast to TTrendDateOrder, both when showing a detected format and when reading
    // the options, so the item order must match the enumerators.
    m_dateOrder->addItems({QStringLiteral("Decided by the data (else MM/DD/YYYY)"),
                           QStringLiteral("Month first (MM/DD/YYYY)"),
                           QStringLiteral("Day first (DD/MM/YYYY)")});
    m_detected = named(new QLabel(formatBox), "TrendLogDetected");
    m_detected->setWordWrap(true);
    format->addRow(QStringLiteral("&Delimiter:"), m_delimiter);
    format->addRow(QStringLiteral("D&ecimal separator:"), m_decimal);
    format->addRow(QString(), m_header);
    format->addRow(QStringLiteral("Slash &dates:"), m_dateOrder);
    format->addRow(m_detected);
    left->addWidget(formatBox);

    // The columns and what the value is.
    auto *valuesBox = new QGroupBox(QStringLiteral("Columns and values"), this);
    auto *values = new QFormLayout(valuesBox);
    m_timeColumn = named(new QComboBox(valuesBox), "TrendLogTimeColumn");
    m_valueColumn = named(new QComboBox(valuesBox), "TrendLogValueColumn");
    m_kind = named(new QComboBox(valuesBox), "TrendLogKind");
    // The index is cast to TTrendValueKind. The third item has to sit at the index of FlowUnits,
    // because that index alone enables the design-flow edit and makes readOptions read it.
    m_kind->addItems({QStringLiteral("Flow in % of design flow"),
                      QStringLiteral("Speed in % (flow follows speed)"),
                      QStringLiteral("Flow in units, with the design flow")});
    m_designFlow = named(new QLineEdit(valuesBox), "TrendLogDesignFlow");
    // Starts disabled; updatePreview enables it only while the value kind is FlowUnits.
    m_designFlow->setEnabled(false);
    // The default threshold is shown with no decimals.
    m_threshold = named(new QLineEdit(number(DefaultRunningThreshold, 0), valuesBox), "TrendLogThreshold");
    m_threshold->setToolTip(QStringLiteral("Readings below this flow in % count as off"));
    m_peak = named(new QLineEdit(QString::fromLatin1(DefaultPeakSchedule), valuesBox), "TrendLogPeak");
    m_peak->setToolTip(QStringLiteral("\"Mon-Fri 08:00-20:00; Sat 08:00-12:00\": a flow point is Alt. when "
                                      "most of its time falls outside these hours"));
    m_hoursPerYear = named(new QCheckBox(QStringLiteral("Also set the operating &hours per year"), valuesBox),
                           "TrendLogHoursPerYear");
    values->addRow(QStringLiteral("&Time column:"), m_timeColumn);
    values->addRow(QStringLiteral("&Value column:"), m_valueColumn);
    values->addRow(QStringLiteral("The value &is:"), m_kind);
    values->addRow(QStringLiteral("Design f&low:"), m_designFlow);
    values->addRow(QStringLiteral("&Running from (%):"), m_threshold);
    values->addRow(QStringLiteral("&Peak hours:"), m_peak);
    values->addRow(QString(), m_hoursPerYear);
    left->addWidget(valuesBox);
    left->addStretch(1);

    // The preview.
    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *preview = new QVBoxLayout(previewBox);
    auto *chartRow = new QHBoxLayout;
    m_chart = new TDutyCycleChart(previewBox);
    m_chart->setObjectName(QStringLiteral("TrendLogChart"));
    // One row per flow point and three columns: flow, time share and the Alt. mark.
    m_points = named(new QTableWidget(FlowPercentCount, 3, previewBox), "TrendLogPoints");
    m_points->setHorizontalHeaderLabels(
        {QStringLiteral("Flow %"), QStringLiteral("Time %"), QStringLiteral("Alt.")});
    m_points->verticalHeader()->hide();
    m_points->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_points->setSelectionMode(QAbstractItemView::NoSelection);
    m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table sizes itself to its contents, so the chart beside it takes the remaining width.
    m_points->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Every cell gets an item now, because showPreview calls setText on item(row, column) without
    // checking it, and an unset cell has no item.
    for (int row = 0; row < FlowPercentCount; ++row)
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_points->setItem(row, column, item);
        }
    chartRow->addWidget(m_chart, 1);
    chartRow->addWidget(m_points, 0);
    preview->addLayout(chartRow, 1);
    m_summary = named(new QLabel(previewBox), "TrendLogSummary");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview->addWidget(m_summary);
    m_skippedRows = named(new QPlainTextEdit(previewBox), "TrendLogSkippedRows");
    m_skippedRows->setReadOnly(true);
    m_skippedRows->setMaximumHeight(fontMetrics().lineSpacing() * 6);
    // Stays hidden until showPreview has skipped-row lines to show.
    m_skippedRows->hide();
    preview->addWidget(m_skippedRows);
    m_message = named(new QLabel(previewBox), "TrendLogMessage");
    m_message->setWordWrap(true);
    // Problem and result messages are shown in red.
    QPalette fault = m_message->palette();
    fault.setColor(QPalette::WindowText, FaultColour);
    m_message->setPalette(fault);
    preview->addWidget(m_message);
    right->addWidget(previewBox, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_apply =
        named(buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::AcceptRole), "TrendLogApply");
    // Stays disabled until showPreview sees a usable result.
    m_apply->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Cancel);
    right->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &TDutyCycleImportDialog::browse);
    // Apply has the AcceptRole, so clicking it emits accepted and closes the dialog with accept().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Delimiter, decimal and date order go to formatChanged, because the delimiter and decimal
    // choices decide how the first row splits into columns.
    for (QComboBox *list : {m_delimiter, m_decimal, m_dateOrder})
        connect(list, &QComboBox::currentIndexChanged, this, &TDutyCycleImportDialog::formatChanged);
    connect(m_header, &QCheckBox::toggled, this, &TDutyCycleImportDialog::formatChanged);
    // Changing a column or the value kind only recomputes the preview; the column lists stay as
    // they are.
    for (QComboBox *list : {m_timeColumn, m_valueColumn, m_kind})
        connect(list, &QComboBox::currentIndexChanged, this, &TDutyCycleImportDialog::updatePreview);
    // The edits recompute on editingFinished (Enter or focus leaving), not on each keystroke, so
    // half-typed numbers raise no problem message.
    for (QLineEdit *edit : {m_designFlow, m_threshold, m_peak})
        connect(edit, &QLineEdit::editingFinished, this, &TDutyCycleImportDialog::updatePreview);
    // No file is loaded yet, so this shows an empty table, "Choose a trend log." and a disabled
    // Apply.
    showPreview();
}

bool TDutyCycleImportDialog::SetsHoursPerYear() const
{
    return m_hoursPerYear->isChecked();
}

void TDutyCycleImportDialog::browse()
{
    // Opens in the current path; a cancelled dialog returns an empty path and leaves everything as
    // it was.
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Trend Log"), m_file->text(),
                                     QStringLiteral("Trend logs (*.csv *.txt *.tsv);;All files (*)"));
    if (!path.isEmpty()) LoadFile(path);
}

bool TDutyCycleImportDialog::LoadFile(const QString &path)
{
    QByteArray data;
    QString problem;
    // The path is shown even when reading fails, so the user sees which file the message refers
    // to.
    m_file->setText(path);
    if (!ReadTrendLogFile(path, data, &problem)) {
        // What was loaded before stays out of the preview: the file shown is the one that failed.
        m_data.clear();
        m_loaded = false;
        m_result = TDutyCycleImport();
        // showPreview sets the message to "Choose a trend log." while nothing is loaded. The
        // failure text is therefore written after it, or it would be overwritten.
        showPreview();
        m_message->setText(QStringLiteral("The file cannot be read: %1.").arg(problem));
        return false;
    }
    m_data = data;
    m_loaded = true;
    // Detection drives the chain: showFormat calls formatChanged, which calls updatePreview.
    showFormat(DetectTrendLogFormat(m_data));
    return true;
}

void TDutyCycleImportDialog::showFormat(const TTrendLogFormat &format)
{
    // Each setter below can emit a signal that would run formatChanged with a half-updated format.
    // The guard turns those calls into no-ops until every control is set.
    m_filling = true;
    m_delimiter->setCurrentIndex(static_cast<int>(format.Delimiter));
    m_decimal->setCurrentIndex(static_cast<int>(format.Decimal));
    m_header->setChecked(format.HasHeader);
    m_dateOrder->setCurrentIndex(static_cast<int>(format.DateOrder));
    m_filling = false;
    // The detected text describes the detected format, not any later correction made in the
    // controls.
    m_detected->setText(
        QStringLiteral("Detected: %1 delimiter, decimal %2, %3.")
            .arg(TrendDelimiterName(format.Delimiter), TrendDecimalName(format.Decimal),
                 format.HasHeader ? QStringLiteral("a header row") : QStringLiteral("no header row")));
    // Called explicitly because the guard blocked the signals. A detected format equal to the
    // current choices emits no signal at all, yet the columns must still be rebuilt for the new
    // data.
    formatChanged();
}

void TDutyCycleImportDialog::formatChanged()
{
    if (m_filling) return;
    TTrendLogFormat format;
    format.Delimiter = static_cast<TTrendDelimiter>(m_delimiter->currentIndex());
    format.Decimal = static_cast<TTrendDecimal>(m_decimal->currentIndex());
    format.HasHeader = m_header->isChecked();
    // The date order is left out: it does not change how fields split. The count of fields
    // returned sets how many columns the lists offer.
    const QStringList first = TrendLogFirstFields(m_data, format);
    // The columns keep their numbers where they can.
    const int time = m_timeColumn->currentIndex();
    const int value = m_valueColumn->currentIndex();
    // clear and addItem change the current index; the guard keeps updatePreview from running once
    // for each of them.
    m_filling = true;
    for (QComboBox *list : {m_timeColumn, m_valueColumn}) {
        list->clear();
        for (int i = 0; i < first.size(); ++i) {
            QString name = QStringLiteral("Column %1").arg(i + 1);
            // A header row gives names, such as "Column 2: Flow", cut to 40 characters. Otherwise
            // the first value serves as a sample, such as "Column 1 (2024-03-05 14:30)", cut to
            // 24. A blank header name falls through to the sample form.
            if (format.HasHeader && !first[i].trimmed().isEmpty())
                name += QStringLiteral(": ") + first[i].left(40);
            else if (!first[i].isEmpty())
                name += QStringLiteral(" (") + first[i].left(24) + QLatin1Char(')');
            list->addItem(name);
        }
    }
    // A kept index stays if it still exists; otherwise column 1 is taken, or -1 when the row has
    // no fields. Example: time was index 3 and the new split gives 2 fields, so index 0 is used.
    m_timeColumn->setCurrentIndex(time >= 0 && time < first.size() ? time : (first.isEmpty() ? -1 : 0));
    // Falls back to the second column, or to -1 when there are fewer than two fields. On a first
    // load, with both lists at -1, this gives columns 1 and 2.
    m_valueColumn->setCurrentIndex(value >= 0 && value < first.size() ? value : (first.size() > 1 ? 1 : -1));
    m_filling = false;
    // One preview after both lists are settled.
    updatePreview();
}

bool TDutyCycleImportDialog::readOptions(TDutyCycleImportOptions &options, QString &problem) const
{
    // Starts from the defaults, so any option not set from a control keeps its default value.
    options = DefaultDutyCycleImportOptions();
    options.Format.Delimiter = static_cast<TTrendDelimiter>(m_delimiter->currentIndex());
    options.Format.Decimal = static_cast<TTrendDecimal>(m_decimal->currentIndex());
    options.Format.HasHeader = m_header->isChecked();
    options.Format.DateOrder = static_cast<TTrendDateOrder>(m_dateOrder->currentIndex());
    options.TimeColumn = m_timeColumn->currentIndex();
    options.ValueColumn = m_valueColumn->currentIndex();
    options.Kind = static_cast<TTrendValueKind>(m_kind->currentIndex());
    // The design flow is read and checked only when the values are flow in units; for percentages
    // it is ignored even if the edit holds text.
    if (options.Kind == TTrendValueKind::FlowUnits) {
        // NaN is the fallback for empty or unreadable text. The negated test then fails, because
        // every comparison with NaN is false. "0" and "-5" fail as well.
        options.DesignFlow = TextToFloatDef(m_designFlow->text(), LocaleFormat, std::nan(""));
        if (!(options.DesignFlow > 0 && std::isfinite(options.DesignFlow))) {
            problem = QStringLiteral("Enter the design flow (above 0) in the unit of the values.");
            return false;
        }
    }
    options.RunningThreshold = TextToFloatDef(m_threshold->text(), LocaleFormat, std::nan(""));
    // The range is half-open: "0" is accepted, while "100" and anything above it are rejected.
    if (!(options.RunningThreshold >= 0 && options.RunningThreshold < 100)) {
        problem = QStringLiteral("The running threshold must be a number from 0 to below 100.");
        return false;
    }
    QString scheduleProblem;
    // ParsePeakSchedule fills options.Peak; its reason is passed on with a "Peak hours:" prefix.
    if (!ParsePeakSchedule(m_peak->text(), options.Peak, &scheduleProblem)) {
        problem = QStringLiteral("Peak hours: %1.").arg(scheduleProblem);
        return false;
    }
    return true;
}

void TDutyCycleImportDialog::updatePreview()
{
    if (m_filling) return;
    // Runs before the loaded check, so the design-flow edit follows the value kind even before any
    // file is chosen.
    m_designFlow->setEnabled(m_kind->currentIndex() == static_cast<int>(TTrendValueKind::FlowUnits));
    // Cleared first, so every early return below shows an empty preview and leaves Apply disabled.
    m_result = TDutyCycleImport();
    QString problem;
    TDutyCycleImportOptions options;
    if (!m_loaded) {
        showPreview();
        return;
    }
    if (!readOptions(options, problem)) {
        showPreview();
        // Set after showPreview, which would otherwise overwrite it with the result's own message.
        m_message->setText(problem);
        return;
    }
    m_result = ImportDutyCycle(m_data, options);
    showPreview();
}

// Draws whatever m_result holds. Without a usable result, the table is blank and every bar is 0;
// the summary appears only once a file is loaded.
void TDutyCycleImportDialog::showPreview()
{
    const TDutyCycleImport &r = m_result;
    // Filled from index 1 upwards, as the section's CheckDutyCycle fills them. Index 0 stays zero
    // from the {} initialisation.
    TFlowPercentArray_Single flows{};
    TFlowPercentArray_Single times{};
    for (int i = 0; i < FlowPercentCount; ++i) {
        const TDutyCyclePoint &p = r.Points[static_cast<size_t>(i)];
        const bool shown = r.Usable;
        m_points->item(i, 0)->setText(shown ? QString::number(p.Flow) : QString());
        m_points->item(i, 1)->setText(shown ? QString::number(p.Percent) : QString());
        m_points->item(i, 2)->setText(shown && p.Alternate ? QStringLiteral("Alt.") : QString());
        flows[static_cast<size_t>(i + 1)] = shown ? static_cast<float>(p.Flow) : 0.0F;
        times[static_cast<size_t>(i + 1)] = shown ? static_cast<float>(p.Percent) : 0.0F;
    }
    // As the editor's chart: a bar per point.
    m_chart->Chart() = TDutyCycleChart::MakeChartData();
    FillFlowPointSeries(m_chart->Chart(), 0, flows, 1, times, times);
    m_chart->ChartChanged();

    QStringList lines;
    if (m_loaded) {
        lines << QStringLiteral("Rows: %1 read, %2 used, %3 skipped.").arg(r.Rows).arg(r.Used).arg(r.Skipped);
        // Span, gaps, off readings and running share need at least two used rows and a positive
        // median interval; with fewer, only the row counts are shown.
        if (r.Used > 1 && r.MedianInterval > 0) {
            lines << QStringLiteral("Span: %1 to %2 (%3), readings every %4 (median).")
                         .arg(TrendTimeText(r.First), TrendTimeText(r.Last),
                              TrendDurationText(r.SpanMilliseconds), TrendDurationText(r.MedianInterval));
            // Without gaps only the limit is named; otherwise the count, the limit and the total
            // gap time are given.
            lines << (r.Gaps == 0
                          ? QStringLiteral("Gaps: none longer than %1.").arg(TrendDurationText(r.GapLimit))
                          : QStringLiteral("Gaps: %1 longer than %2, %3 in all, counted as not running.")
                                .arg(r.Gaps)
                                .arg(TrendDurationText(r.GapLimit), TrendDurationText(r.GapMilliseconds)));
            lines << QStringLiteral("Off: %1 reading(s) below the running threshold.").arg(r.OffReadings);
            if (r.AboveReadings > 0)
                lines << QStringLiteral("Above 100 %: %1 reading(s), counted at 100 %.").arg(r.AboveReadings);
            lines << QStringLiteral("Running share: %1 % of the span (%2 hours per year).")
                         .arg(number(r.RunningShare, 1))
                         .arg(r.HoursPerYear);
        }
        // The date-order line appears only when slash dates were read. The hint is added when no
        // row showed the order and it was assumed.
        if (r.SlashDates)
            lines << (r.DateOrder == TTrendDateOrder::DayFirst
                          ? QStringLiteral("Slash dates read day first.")
                          : QStringLiteral("Slash dates read month first.")) +
                         (r.DateOrderAssumed
                              ? QStringLiteral(" No row decides it: check the slash dates choice.")
                              : QString());
    }
    m_summary->setText(lines.join(QLatin1Char('\n')));
    QStringList skipped;
    for (const TTrendLogRowError &e : r.Errors)
        skipped << QStringLiteral("Line %1: %2").arg(e.Line).arg(e.Reason);
    // Errors may hold fewer entries than rows skipped. Example: 120 skipped with 50 errors listed
    // gives 50 lines and "... and 70 more."
    if (r.Skipped > static_cast<qint64>(r.Errors.size()))
        skipped << QStringLiteral("... and %1 more.").arg(r.Skipped - static_cast<qint64>(r.Errors.size()));
    m_skippedRows->setPlainText(skipped.join(QLatin1Char('\n')));
    // The box shows only when there is something to list.
    m_skippedRows->setVisible(!skipped.isEmpty());
    m_message->setText(m_loaded ? r.Message : QStringLiteral("Choose a trend log."));
    // Apply follows Usable exactly, so Result() is usable whenever the dialog is accepted.
    m_apply->setEnabled(r.Usable);
}

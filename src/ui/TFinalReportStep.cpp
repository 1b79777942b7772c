/*
 * Builds step 5's page: a left column with the report commands, their descriptions and wait
 * labels, the export format buttons and the save buttons, and a right column with the report
 * layout choices. A command button emits reportOutputRequested and, once SetReportWindow has
 * supplied project state, runs the output at once. The export format is kept as the index of a
 * hidden combo box; -1 means none has been chosen, and the export command then offers a menu
 * instead. Layout choices go in through LoadReportLayout and come out through ReportLayout; the
 * section and chart boxes are enabled only while the full report is selected.
 */
#include "TFinalReportStep.h"

#include "MessageSink.h"
#include "PageParts.h"
#include "ProjectState.h"
#include "ReportExportChoices.h"
#include "ReportMail.h"
#include "ReportTextFit.h"
#include "ReportWriters.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "TReportPainter.h"
#include "TSectionPanel.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QUrl>

#include <exception>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// The report's sections are indented under "Full Plenmark Report", its charts once more.
constexpr int IndentStep = 24;
// The chart check boxes stand this far apart.
constexpr int ChartGap = 8;
// Report chart 2 is the duty cycle.
constexpr int DutyCycleChart = 1;
// The outputs and the choices share the width 1 : 1.
constexpr int HalfStretch = 1;
} // namespace

TFinalReportStep::TFinalReportStep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlStp5"));
    auto *page = new QVBoxLayout(this);
    // The window gives every step page its margins and its title.
    page->setContentsMargins(0, 0, 0, 0);
    // Gap, Margin and SmallGap come from PageParts.
    page->setSpacing(Gap);

    auto *body = new QHBoxLayout;
    body->setSpacing(Margin);
    auto *left = new QVBoxLayout;
    left->setSpacing(Gap);

    // The outputs of the report: a command and what it does.
    auto *outputs = new TSectionPanel(QStringLiteral("pnlStp5_RprtOutp"), tr("Report"), this);
    auto *outputGrid = new QGridLayout(outputs->Body());
    outputGrid->setContentsMargins(0, 0, 0, 0);
    outputGrid->setHorizontalSpacing(Gap);
    outputGrid->setVerticalSpacing(Gap);
    outputGrid->setColumnStretch(1, 1);
    // ObjectName names both the button and its description label, as in "lblUrl_Desc". A null
    // WaitLabel, used for export, means the command has no wait label.
    struct TOutputCommand {
        const char *ObjectName;
        QString Caption;
        QString Description;
        TReportOutput Output;
        const char *WaitLabel;
    };
    // The order of these entries sets the rows of the grid.
    const TOutputCommand commands[] = {
        {"Url", tr("&View Plenmark Report"),
         tr("This option will show a preview of the final Plenmark Report."), roPreview, "WaitLabel01"},
        {"Link1", tr("&Print Plenmark Report"),
         tr("This option will directly print the final Plenmark Report."), roPrint, "WaitLabel02"},
        {"Link3", tr("E-&mail Plenmark Report"),
         tr("This option will Email the final Plenmark Report as an attachment (PDF)."), roEmail,
         "WaitLabel04"},
        {"Link2", tr("E&xport Plenmark Report"),
         tr("Select export format below, this option will export the final Plenmark Report in the selected "
            "format."),
         roExport, nullptr},
    };
    int line = 0;
    for (const TOutputCommand &command : commands) {
        auto *button = new QPushButton(command.Caption, outputs->Body());
        button->setObjectName(QLatin1String(command.ObjectName));
        // The output is copied into a plain int so the click lambda can capture it by value.
        const int output = command.Output;
        if (output == roExport) {
            // Exports in the format chosen last; before any, it offers the formats to choose from.
            button->setToolTip(tr("Export the report in the format chosen last, or choose one"));
        }
        // An export with no format chosen yet only opens the format menu. Otherwise the signal is
        // emitted even without project state, and the output runs only once a link with state has
        // been set.
        connect(button, &QPushButton::clicked, this, [this, output, button] {
            if (output == roExport && ExportSelection() < 0) {
                showExportFormatMenu(button);
                return;
            }
            emit reportOutputRequested(output);
            if (m_link.State) RunReportOutput(output);
        });
        m_reportCommands.append(button);
        outputGrid->addWidget(button, line, 0, Qt::AlignTop);
        outputGrid->addWidget(Note(QStringLiteral("lbl%1_Desc").arg(QLatin1String(command.ObjectName)),
                                   command.Description, outputs->Body()),
                              line, 1);
        ++line;
        if (command.WaitLabel) {
            auto *wait = new QLabel(tr("Please wait preparing report...."), outputs->Body());
            wait->setObjectName(QLatin1String(command.WaitLabel));
            wait->hide();
            // The wait label takes a row of its own under its description, so the next command
            // starts one row further down.
            outputGrid->addWidget(wait, line++, 1);
            // Preview goes to 0, print to 1 and e-mail to 2, the indexes that printOrPreviewReport
            // and emailReport read.
            m_waitLabels[command.Output == roPreview ? 0 : command.Output == roPrint ? 1 : 2] = wait;
        }
        // The format buttons fill a row spanning both columns under the export command, and they
        // join m_reportCommands before the next line disables them.
        if (command.Output == roExport) buildExportChoices(outputs->Body(), outputGrid, line++);
    }
    // Every command, including the format buttons, stays disabled until SetReportWindow supplies
    // both state and estimation.
    SetReportCommandsEnabled(false);
    left->addWidget(outputs);

    auto *save = new TSectionPanel(QStringLiteral("pnlStp5_SaveProj"), tr("Save Project"), this);
    auto *saveRow = new QHBoxLayout(save->Body());
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->setSpacing(SmallGap);
    auto *saveButton = new QPushButton(tr("&Save"), save->Body());
    saveButton->setObjectName(QStringLiteral("BitBtn15"));
    connect(saveButton, &QPushButton::clicked, this, &TFinalReportStep::saveRequested);
    auto *saveAs = new QPushButton(tr("Save &as..."), save->Body());
    saveAs->setObjectName(QStringLiteral("bibStp5_SaveAs"));
    connect(saveAs, &QPushButton::clicked, this, &TFinalReportStep::saveAsRequested);
    saveRow->addWidget(saveButton);
    saveRow->addWidget(saveAs);
    saveRow->addStretch(1);
    left->addWidget(save);
    left->addStretch(1);

    // The report's pages and charts.
    auto *layout = new TSectionPanel(QStringLiteral("pnlStp5_RprtLayt"), tr("Report Layout"), this);
    auto *choices = new QVBoxLayout(layout->Body());
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(SmallGap);
    m_summary = new QRadioButton(tr("Plenmark S&ummary Page"), layout->Body());
    m_summary->setObjectName(QStringLiteral("Page_R1"));
    m_full = new QRadioButton(tr("&Full Plenmark Report"), layout->Body());
    m_full->setObjectName(QStringLiteral("Page_R2"));
    m_full->setChecked(true);
    choices->addWidget(m_summary);
    choices->addWidget(m_full);
    // Each depth adds IndentStep pixels before the widget; the charts at depth 2 start 48 pixels
    // in.
    auto indented = [&](QWidget *widget, int depth) {
        auto *row = new QHBoxLayout;
        row->addSpacing(depth * IndentStep);
        row->addWidget(widget);
        row->addStretch(1);
        choices->addLayout(row);
    };
    m_systemData = new QCheckBox(tr("System &Data"), layout->Body());
    m_systemData->setObjectName(QStringLiteral("Page_R2b"));
    m_chartPages = new QCheckBox(tr("Char&t Page(s)"), layout->Body());
    m_chartPages->setObjectName(QStringLiteral("Page_R2c"));
    indented(m_systemData, 1);
    indented(m_chartPages, 1);

    auto *charts = new QWidget(layout->Body());
    charts->setObjectName(QStringLiteral("pnlStp5_RprtChrt"));
    auto *chartStack = new QVBoxLayout(charts);
    chartStack->setContentsMargins(0, 0, 0, 0);
    chartStack->setSpacing(ChartGap);
    const QString chartCaptions[] = {tr("Pay&back"),
                                     tr("Duty C&ycle"),
                                     tr("Power &Required"),
                                     tr("Annua&l Energy Usage"),
                                     tr("CO2 Em&issions"),
                                     tr("Annual E&nergy Savings"),
                                     tr("Life-Cycle Cash Flow")};
    // m_charts must have no more entries than the seven captions; the boxes are named G1 to G7 in
    // caption order.
    for (size_t i = 0; i < m_charts.size(); ++i) {
        auto *box = new QCheckBox(chartCaptions[i], charts);
        box->setObjectName(QStringLiteral("G%1").arg(i + 1));
        chartStack->addWidget(box);
        m_charts[i] = box;
    }
    indented(charts, 2);
    // Default options are loaded only after every box exists, because loading reads and enables
    // all of them.
    LoadReportLayout(TReportLayoutOptions());

    choices->addSpacing(Gap);
    choices->addWidget(Note(QStringLiteral("lblStp5_EditRprt_Desc"),
                            tr("This option allows for customizing the Plenmark Report."), layout->Body()));
    auto *editReport = new QPushButton(tr("&Edit Report"), layout->Body());
    editReport->setObjectName(QStringLiteral("bibStp5_EditRprt"));
    editReport->setToolTip(tr("Edit report layout"));
    connect(editReport, &QPushButton::clicked, this, &TFinalReportStep::editReportRequested);
    choices->addWidget(editReport, 0, Qt::AlignLeft);

    connect(m_full, &QRadioButton::toggled, this, &TFinalReportStep::updateReportChoiceControls);
    // Connected to clicked rather than toggled, so setChecked calls from LoadReportLayout and from
    // keepOneReportSection do not run the rule.
    connect(m_systemData, &QCheckBox::clicked, this, [this] { keepOneReportSection(m_systemData); });
    connect(m_chartPages, &QCheckBox::clicked, this, [this] { keepOneReportSection(m_chartPages); });

    body->addLayout(left, HalfStretch);
    body->addWidget(layout, HalfStretch, Qt::AlignTop);
    page->addLayout(body);
    page->addStretch(1);
    // CompleteConstruction runs the same step again.
    applyFeatures();
}

// The duty-cycle box is unchecked and hidden when the feature is off; nothing here shows it again.
void TFinalReportStep::applyFeatures()
{
    // Without duty cycles there is no duty-cycle chart to print.
    if (IsFeatureOff(Feature::DutyCycle)) {
        m_charts[DutyCycleChart]->setChecked(false);
        m_charts[DutyCycleChart]->hide();
    }
}

void TFinalReportStep::CompleteConstruction()
{
    applyFeatures();
}

// The duty-cycle box is skipped while its feature is off, so it stays unchecked whatever the
// options say. With SummaryPage and FullReport both true, the full report is the one selected.
void TFinalReportStep::LoadReportLayout(const TReportLayoutOptions &options)
{
    for (size_t i = 0; i < m_charts.size(); ++i) {
        if (i == DutyCycleChart && IsFeatureOff(Feature::DutyCycle)) continue;
        m_charts[i]->setChecked(options.ShowChart[i]);
    }
    // The two pages exclude each other; a choice of neither keeps the design's full report.
    (options.SummaryPage && !options.FullReport ? m_summary : m_full)->setChecked(true);
    m_systemData->setChecked(options.SystemData);
    m_chartPages->setChecked(options.ChartPages);
    updateReportChoiceControls();
}

// A hidden duty-cycle box reads as unchecked, so its chart is reported as off.
TReportLayoutOptions TFinalReportStep::ReportLayout() const
{
    TReportLayoutOptions options;
    for (size_t i = 0; i < m_charts.size(); ++i)
        options.ShowChart[i] = m_charts[i]->isChecked();
    options.SummaryPage = m_summary->isChecked();
    options.FullReport = m_full->isChecked();
    options.SystemData = m_systemData->isChecked();
    options.ChartPages = m_chartPages->isChecked();
    return options;
}

// Enabling clears every command's tooltip, including the ones set when the buttons were made;
// disabling gives each command the not-available text.
void TFinalReportStep::SetReportCommandsEnabled(bool enabled)
{
    for (QAbstractButton *command : m_reportCommands) {
        command->setEnabled(enabled);
        command->setToolTip(enabled ? QString()
                                    : tr("The report output is not available in this version yet."));
    }
}

// The chart and section boxes follow the full-report button. While the summary is selected they
// keep their checks but cannot be changed.
void TFinalReportStep::updateReportChoiceControls()
{
    const bool full = m_full->isChecked();
    for (QCheckBox *box : m_charts)
        box->setEnabled(full);
    m_systemData->setEnabled(full);
    m_chartPages->setEnabled(full);
}

// Runs after the click has changed the box. If both sections are now unchecked, the other box is
// checked again: unchecking Chart Pages while System Data is already off turns System Data back
// on.
void TFinalReportStep::keepOneReportSection(QCheckBox *clicked)
{
    if (m_systemData->isChecked() || m_chartPages->isChecked()) return;
    (clicked == m_systemData ? m_chartPages : m_systemData)->setChecked(true);
    if (m_messages)
        m_messages->ShowMessage(tr("At least one report section has to be selected."),
                                TMessageIcon::Information, TMessageButtons::Ok);
}

// Builds the hidden list of formats and one button per format, in ExportChoices order, so a
// button's index is also its list index.
void TFinalReportStep::buildExportChoices(QWidget *parent, QGridLayout *grid, int row)
{
    auto *formats = new QWidget(parent);
    formats->setObjectName(QStringLiteral("pnlStp5_ExptFrmt"));
    auto *buttons = new QHBoxLayout(formats);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(SmallGap);
    // The list remembers the format last chosen; the buttons choose.
    m_exportSelection = new QComboBox(formats);
    m_exportSelection->setObjectName(QStringLiteral("ExportSelection"));
    for (const TExportChoice &choice : ExportChoices)
        m_exportSelection->addItem(tr(choice.ListText));
    // Starting with no selection makes the first export ask for a format.
    m_exportSelection->setCurrentIndex(-1);
    m_exportSelection->hide();
    for (int index = 0; index < static_cast<int>(std::size(ExportChoices)); ++index) {
        auto *button = new QPushButton(QLatin1String(ExportChoices[index].Button), formats);
        button->setObjectName(
            QStringLiteral("bibStp5_Expt%1").arg(QLatin1String(ExportChoices[index].Button)));
        button->setToolTip(tr(ExportChoices[index].ListText));
        // A format button both selects its format and runs the export at once.
        connect(button, &QPushButton::clicked, this, [this, index] { SelectExportFormat(index); });
        m_reportCommands.append(button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addWidget(formats, row, 0, 1, 2);
}

// The link is stored by copy; the commands are enabled only when it carries both state and
// estimation.
void TFinalReportStep::SetReportWindow(const TReportWindowLink &link)
{
    m_link = link;
    SetReportCommandsEnabled(link.State && link.Estimation);
}

// The menu deletes itself when closed and opens under the button's lower left corner.
void TFinalReportStep::showExportFormatMenu(QWidget *below)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuStp5_ExportFormats"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int index = 0; index < static_cast<int>(std::size(ExportChoices)); ++index)
        menu->addAction(tr(ExportChoices[index].ListText), this,
                        [this, index] { SelectExportFormat(index); });
    menu->popup(below->mapToGlobal(QPoint(0, below->height())));
}

int TFinalReportStep::ExportSelection() const
{
    // Returns -1 before the export list exists and while no format is selected.
    return m_exportSelection ? m_exportSelection->currentIndex() : -1;
}

// An out-of-range index is ignored; a valid one becomes the remembered format and runs the export.
void TFinalReportStep::SelectExportFormat(int index)
{
    if (index < 0 || index >= m_exportSelection->count()) return;
    m_exportSelection->setCurrentIndex(index);
    RunReportOutput(roExport);
}

// Shows nothing when no message sink is set.
void TFinalReportStep::showMessage(const QString &text)
{
    if (m_messages) m_messages->ShowMessage(text, TMessageIcon::Information, TMessageButtons::Ok);
}

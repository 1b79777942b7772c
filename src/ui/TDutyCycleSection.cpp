/*
 * Builds the duty-cycle section of the system editor: a column of flow and time edits per flow
 * point, editable flow labels, wet-bulb band labels and Alt. checkboxes, beside a chart with its
 * buttons. The flow and time values go through TParameterFields; labels and Alt. states are read
 * from and written to TXebEnergySystem in Load and Store. CheckDutyCycle reads every row, runs the
 * shared check and updates the total, the duplicate mark, the bar colour and the chart.
 * RestoreDefaults, ShowImportedPoints and the Alt. clicks all rerun it silently after changing
 * values.
 */
#include "TDutyCycleSection.h"

#include "Captions.h"
#include "ChartFill.h"
#include "EditRules.h"
#include "KeyRules.h"
#include "ProjectState.h"
#include "SystemEditorParts.h"
#include "TDutyCycleChart.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TaggedList.h"
#include "XebEnergyFeatures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace SystemEditorParts;

namespace
{
// Three characters hold any whole percentage up to "100".
constexpr int DutyEditLength = 3;
// The flow-point labels are narrow: 45 pixels at the least, and room for a short word.
constexpr int FlowLabelMinimumWidth = 45;
constexpr int FlowLabelChars = 8;

const QColor FaultColour(Qt::red);

// One band per row, indexed by row in buildRows, so there must be an entry for each of the
// FlowPercentCount rows.
const char *const WetBulbBands[] = {"< 40",    "40 - 45", "46 - 50", "51 - 55", "56 - 60",
                                    "61 - 65", "66 - 70", "71 - 75", "76 - 80", "> 80"};

// A column of the rows, a panel of its own (so that a column hides as a whole).
QWidget *column(const QString &item, QWidget *body, QHBoxLayout *chain)
{
    auto *panel = new QWidget(body);
    panel->setObjectName(PanelName(item));
    auto *stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(Gap);
    // Aligned to the top, so columns of different heights start on the same line.
    chain->addWidget(panel, 0, Qt::AlignTop);
    return panel;
}

// Bottom-aligned, so a one-line heading sits next to the first row rather than floating above it.
QLabel *heading(const QString &objectName, const QString &text, QWidget *panel)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setWordWrap(true);
    panel->layout()->addWidget(label);
    return label;
}
} // namespace

TDutyCycleSection::TDutyCycleSection(TEditorEdits &edits, TProjectState &state, TParameterFields &fields,
                                     QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("DutyCycl")), CaptionText(TCaption::DutyCycle), parent),
      m_state(state), m_fields(fields)
{
    TitleLabel()->setObjectName(LabelName(QStringLiteral("DutyCycl")));
    QWidget *body = Body();
    auto *chain = new QHBoxLayout(body);
    chain->setContentsMargins(0, 0, 0, 0);
    chain->setSpacing(Gap);

    // Equal heights for the headings and the rows keep the columns' rows in line.
    QWidget *rows = column(QStringLiteral("FlowPerc"), body, chain);
    // The rows column has a heading panel of its own; buildRows adds the flow and time headings to
    // it once the edits exist, because the headings take their widths from them.
    auto *rowsHeading = new QWidget(rows);
    auto *rowsHeadingLayout = new QHBoxLayout(rowsHeading);
    rowsHeadingLayout->setContentsMargins(0, 0, 0, 0);
    rowsHeadingLayout->setSpacing(Gap);
    rows->layout()->addWidget(rowsHeading);

    m_flowLabelColumn = column(QStringLiteral("FlowPercLabl"), body, chain);
    m_wetBulbColumn = column(QStringLiteral("WetBulbTemp"), body, chain);
    m_alternateColumn = column(QStringLiteral("UtilAltrRate"), body, chain);
    // Every column's heading, collected so that evenRowHeights can give them all the same height.
    const std::vector<QWidget *> headings = {
        rowsHeading,
        heading(LabelName(QStringLiteral("FlowPercLabl")), QString(), m_flowLabelColumn),
        heading(LabelName(QStringLiteral("WetBulbTemp")), QStringLiteral("Wet Bulb Temp. (F)"),
                m_wetBulbColumn),
        heading(LabelName(QStringLiteral("UtilAltrRate")), QString(), m_alternateColumn),
    };

    // The order matters. The columns created above must exist before buildRows fills them, the
    // rows must exist before evenRowHeights measures them, and buildGraph fills m_buttons, which
    // setTabOrderByRows then chains.
    buildRows(edits, rows, rowsHeading);
    rows->layout()->addWidget(buildTotal(rows));
    evenRowHeights(headings);
    chain->addWidget(buildGraph(body), 1);
    setTabOrderByRows();

    for (size_t i = 0; i < FlowPercentCount; ++i) {
        // clicked comes only from the user, not from setChecked. Load, ShowImportedPoints and
        // ClearAlternates therefore change the boxes without marking an edit or rerunning the
        // check.
        connect(m_peakSelect[i], &QCheckBox::clicked, this, [this] {
            CheckDutyCycle(true);
            emit edited();
        });
        // textEdited also comes only from typing, so setEditText in Load and clearEditText do not
        // signal an edit.
        connect(m_flowLabels[i]->lineEdit(), &QLineEdit::textEdited, this, &TDutyCycleSection::edited);
    }
}

void TDutyCycleSection::buildRows(TEditorEdits &edits, QWidget *rows, QWidget *rowsHeading)
{
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        QWidget *row = RowPanel(QStringLiteral("FlowPercAndFlowTime%1").arg(r), rows);
        m_flows[i] = edits.Make(Parameter::FlowPercent(r), row);
        m_times[i] = edits.Make(Parameter::FlowTime(r), row);
        for (TParameterEdit *e : {m_flows[i], m_times[i]}) {
            e->setMaxLength(DutyEditLength);
            // One character wider than the text limit, so three digits fit.
            e->setFixedWidth(WidthForCharacters(e, DutyEditLength + 1));
            row->layout()->addWidget(e);
        }
        rows->layout()->addWidget(row);
        m_rowPanels[i] = row;

        auto *label = new QComboBox(m_flowLabelColumn);
        label->setObjectName(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl%1").arg(r));
        label->setEditable(true);
        label->setInsertPolicy(QComboBox::NoInsert);
        // The label edits take the NoBrackets key rule.
        InstallKeyRule(label->lineEdit(), TKeyRule::NoBrackets);
        m_flowLabelColumn->layout()->addWidget(label);
        m_flowLabels[i] = label;

        auto *wetBulb = new QLabel(QString::fromLatin1(WetBulbBands[i]), m_wetBulbColumn);
        wetBulb->setObjectName(LabelName(QStringLiteral("WetBulbTemp%1").arg(r)));
        wetBulb->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_wetBulbColumn->layout()->addWidget(wetBulb);
        m_wetBulbLabels[i] = wetBulb;

        auto *peak = new QCheckBox(QStringLiteral("Alt."), m_alternateColumn);
        // Names run from Peak100 for row 1 down to Peak10 for row 10 (110 - 10 * r).
        peak->setObjectName(QStringLiteral("Peak%1").arg(110 - 10 * r));
        m_alternateColumn->layout()->addWidget(peak);
        m_peakSelect[i] = peak;
    }
    // The cast relies on the constructor having given rowsHeading a QHBoxLayout.
    auto *headingLayout = static_cast<QHBoxLayout *>(rowsHeading->layout());
    auto columnHeading = [&](TCaption text, QWidget *edit) {
        auto *label = new QLabel(CaptionText(text), rowsHeading);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        // The edits already have fixed widths, so each heading takes exactly the width of the
        // column it names.
        label->setFixedWidth(edit->width());
        headingLayout->addWidget(label);
    };
    columnHeading(TCaption::FlowAxis, m_flows[0]);
    columnHeading(TCaption::TimeAxis, m_times[0]);
}

// A two-row grid: the separator line spans both cells above, and below it the duplicate mark sits
// on the left and the bold total on the right.
QWidget *TDutyCycleSection::buildTotal(QWidget *rows)
{
    // The total under the time column.
    auto *total = new QWidget(rows);
    total->setObjectName(PanelName(QStringLiteral("FlowTimeTotl")));
    auto *totalGrid = new QGridLayout(total);
    totalGrid->setContentsMargins(0, 0, 0, 0);
    totalGrid->setHorizontalSpacing(Gap);
    totalGrid->setVerticalSpacing(0);
    auto *separator = new QLabel(QStringLiteral("______ +"), total);
    separator->setObjectName(LabelName(QStringLiteral("FlowTimeTotl_Sepr")));
    separator->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalDutyCycle = new QLabel(total);
    m_totalDutyCycle->setObjectName(QStringLiteral("TotalDutyCycle"));
    m_totalDutyCycle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_totalDutyCycle->font();
    bold.setBold(true);
    m_totalDutyCycle->setFont(bold);
    m_duplicateLabel = new QLabel(total);
    m_duplicateLabel->setObjectName(QStringLiteral("DuplicateLabel"));
    QPalette fault = m_duplicateLabel->palette();
    fault.setColor(QPalette::WindowText, FaultColour);
    m_duplicateLabel->setPalette(fault);
    m_duplicateLabel->setFont(bold);
    totalGrid->addWidget(separator, 0, 0, 1, 2, Qt::AlignRight);
    totalGrid->addWidget(m_duplicateLabel, 1, 0, Qt::AlignLeft);
    totalGrid->addWidget(m_totalDutyCycle, 1, 1, Qt::AlignRight);
    return total;
}

// The row height is the tallest size hint among the flow edit, the label box and the checkbox of
// any row. It is then fixed on all four columns, so a row lines up across panels even when one
// widget is taller.
void TDutyCycleSection::evenRowHeights(const std::vector<QWidget *> &headings)
{
    // Rows of equal height in every column; the headings take two lines.
    int rowHeight = 0;
    for (size_t i = 0; i < FlowPercentCount; ++i)
        rowHeight = std::max({rowHeight, m_flows[i]->sizeHint().height(),
                              m_flowLabels[i]->sizeHint().height(), m_peakSelect[i]->sizeHint().height()});
    for (size_t i = 0; i < FlowPercentCount; ++i) {
        m_rowPanels[i]->setFixedHeight(rowHeight);
        m_flowLabels[i]->setFixedHeight(rowHeight);
        m_wetBulbLabels[i]->setFixedHeight(rowHeight);
        m_peakSelect[i]->setFixedHeight(rowHeight);
    }
    // Headings get two lines, so a heading that wraps does not push its column's rows down.
    const int headingHeight = 2 * fontMetrics().lineSpacing();
    for (QWidget *h : headings)
        h->setFixedHeight(headingHeight);
}

QWidget *TDutyCycleSection::buildGraph(QWidget *body)
{
    // The graph panel takes the rest of the row; the buttons line up under the chart.
    auto *graph = new QWidget(body);
    graph->setObjectName(PanelName(QStringLiteral("DutyCyclGrph")));
    auto *graphColumn = new QVBoxLayout(graph);
    graphColumn->setContentsMargins(0, 0, 0, 0);
    graphColumn->setSpacing(Gap);
    m_dutyChart = new TDutyCycleChart(graph);
    graphColumn->addWidget(m_dutyChart, 1);
    // The leading stretch pushes the buttons to the right, under the chart.
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(Gap);
    m_buttonRow->addStretch(1);
    graphColumn->addLayout(m_buttonRow);

    // addButton uses m_dutyChart and m_buttonRow, so it can only run after both were made above.
    QPushButton *import =
        addButton(QStringLiteral("ImportDutyCycleButton"), QStringLiteral("&Import Duty Cycle..."),
                  QStringLiteral("Take the duty cycle from a trend log (CSV) of flow or speed readings"));
    QPushButton *restore = addButton(QStringLiteral("RestoreButton"), QStringLiteral("Restore"),
                                     QStringLiteral("Restore the default duty cycle of the application"));
    m_graphButton = addButton(QStringLiteral("DutyCycleButton"), QStringLiteral("Graph"),
                              QStringLiteral("Show the duty cycle chart"));
    connect(import, &QPushButton::clicked, this, &TDutyCycleSection::importClicked);
    connect(restore, &QPushButton::clicked, this, &TDutyCycleSection::restoreClicked);
    connect(m_graphButton, &QPushButton::clicked, this, &TDutyCycleSection::graphClicked);
    return graph;
}

QPushButton *TDutyCycleSection::addButton(const QString &objectName, const QString &text,
                                          const QString &toolTip)
{
    // Parented to the graph panel, the chart's parent.
    auto *button = new QPushButton(text, m_dutyChart->parentWidget());
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    m_buttonRow->addWidget(button);
    // Kept in the order they were added; setTabOrderByRows walks this list.
    m_buttons.push_back(button);
    return button;
}

void TDutyCycleSection::setTabOrderByRows()
{
    // Through the table row by row: flow, time, label, "Alt."; then the buttons.
    QWidget *previous = nullptr;
    // Links each widget after the one before it; the first only becomes the starting point.
    auto chain = [&](QWidget *w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (size_t i = 0; i < FlowPercentCount; ++i)
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_flows[i], m_times[i], m_flowLabels[i], m_peakSelect[i]})
            chain(w);
    for (QPushButton *button : m_buttons)
        chain(button);
}

void TDutyCycleSection::CompleteFlowLabels()
{
    // At least 45 pixels. Otherwise the width of 8 characters plus room for the list's scroll bar.
    const int labelWidth =
        std::max(FlowLabelMinimumWidth, WidthForCharacters(m_flowLabels[0], FlowLabelChars) +
                                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_flowLabelColumn->setFixedWidth(labelWidth);
    for (QComboBox *label : m_flowLabels) {
        label->setFixedWidth(labelWidth);
        // An empty item plus index -1 leaves the box without a chosen item, so its text starts
        // empty.
        label->addItem(QString());
        label->setCurrentIndex(-1);
        SetKeepNoSelection(label);
    }
}

void TDutyCycleSection::HideSwitchedOffFeatures()
{
    // With the duty-cycle feature off, the whole section is hidden.
    if (IsFeatureOff(Feature::DutyCycle)) SetRowVisible(this, false);
    if (IsFeatureOff(Feature::FlowPercentLabels)) SetRowVisible(m_flowLabelColumn, false);
    if (IsFeatureOff(Feature::AlternateRate)) SetRowVisible(m_alternateColumn, false);
    // Duty-cycle inputs that are not editable show the program's values.
    for (int r = 1; r <= FlowPercentCount; ++r) {
        // Locking is per row and per parameter, so flow and time can be locked apart.
        if (IsFeatureOff(Feature::FlowTimeEditable)) m_fields.LockField(Parameter::FlowTime(r));
        if (IsFeatureOff(Feature::FlowPercentEditable)) m_fields.LockField(Parameter::FlowPercent(r));
    }
}

void TDutyCycleSection::ShowWetBulbColumn(bool visible)
{
    m_wetBulbColumn->setVisible(visible);
}

void TDutyCycleSection::SetGraphButtonVisible(bool visible)
{
    m_graphButton->setVisible(visible);
}

// Returns whether the check passed; Silent only suppresses the message box. The total, the
// duplicate mark and the bar colour are updated either way.
bool TDutyCycleSection::CheckDutyCycle(bool Silent)
{
    TDutyCycleRows rows;
    TFlowPercentArray_Single flows{};
    TFlowPercentArray_Single times{};
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        // A field that cannot be read as an integer counts as 0 in the check and on the chart.
        rows.FlowPercent[i] = m_fields.ReadFieldAsInteger(Parameter::FlowPercent(r), 0);
        rows.TimePercent[i] = m_fields.ReadFieldAsInteger(Parameter::FlowTime(r), 0);
        rows.Alternate[i] = m_peakSelect[i]->isChecked();
        // The chart arrays are filled from index 1 up, as in the import dialog's preview.
        flows[static_cast<size_t>(r)] = static_cast<float>(rows.FlowPercent[i]);
        times[static_cast<size_t>(r)] = static_cast<float>(rows.TimePercent[i]);
    }
    const TDutyCycleCheck check = ::CheckDutyCycle(rows);
    if (!Silent && !check.Message.isEmpty())
        m_state.Messages().ShowMessage(check.Message, TMessageIcon::Error, TMessageButtons::Ok);

    m_duplicateLabel->setText(check.Duplicate ? QStringLiteral("Duplicate") : QString());
    m_totalDutyCycle->setText(check.TotalText);
    QPalette total = m_totalDutyCycle->palette();
    // A wrong total turns red; otherwise it takes the section's own text colour, which clears an
    // earlier red.
    total.setColor(QPalette::WindowText,
                   check.TotalWrong ? FaultColour : palette().color(QPalette::WindowText));
    m_totalDutyCycle->setPalette(total);
    // Red bars while the total is wrong, an invalid QColor otherwise.
    m_dutyChart->SetBarColour(check.TotalWrong ? FaultColour : QColor());
    // The chart is only refilled while the duty-cycle feature is on.
    if (IsFeatureOn(Feature::DutyCycle)) {
        FillFlowPointSeries(m_dutyChart->Chart(), 0, flows, 1, times, times);
        m_dutyChart->ChartChanged();
    }
    return check.Passed;
}

// Clears the labels and shows the application's default flow and time per row. The Alt. boxes are
// left as they are.
void TDutyCycleSection::RestoreDefaults(int application)
{
    for (int r = 1; r <= FlowPercentCount; ++r) {
        QComboBox *label = m_flowLabels[static_cast<size_t>(r - 1)];
        label->setCurrentIndex(-1);
        label->clearEditText();
        m_fields.ShowDutyCycle(Parameter::FlowPercent(r), application);
        m_fields.ShowDutyCycle(Parameter::FlowTime(r), application);
    }
    CheckDutyCycle(true);
}

// Alt. is taken over only while the alternate-rate feature is on; otherwise every box ends
// unchecked.
void TDutyCycleSection::ShowImportedPoints(const TDutyCycleImport &import)
{
    const bool alternateRate = IsFeatureOn(Feature::AlternateRate);
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        const TDutyCyclePoint &point = import.Points[i];
        // Index -1 before clearing the text, so the box is not left on a list item.
        m_flowLabels[i]->setCurrentIndex(-1);
        m_flowLabels[i]->clearEditText();
        m_fields.ShowValue(Parameter::FlowPercent(r), point.Flow);
        m_fields.ShowValue(Parameter::FlowTime(r), point.Percent);
        m_peakSelect[i]->setChecked(alternateRate && point.Alternate);
    }
    CheckDutyCycle(true);
}

void TDutyCycleSection::ClearAlternates()
{
    for (QCheckBox *peak : m_peakSelect)
        peak->setChecked(false);
}

// Only the labels and the Alt. states are read here; the total and the chart are not refreshed by
// this method.
void TDutyCycleSection::Load(const TXebEnergySystem &system)
{
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        m_flowLabels[i]->setCurrentIndex(-1);
        // Deselecting first means the stored label is shown as free text, not as a list item.
        m_flowLabels[i]->setEditText(system.GetFlow_PercentLabel(r));
        m_peakSelect[i]->setChecked(system.GetFlow_IsPeak(r));
    }
}

void TDutyCycleSection::Store(TXebEnergySystem &record) const
{
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        record.SetFlow_IsPeak(r, m_peakSelect[i]->isChecked());
        // currentText of an editable box is the text in its edit, so a typed label is stored even
        // though it was never inserted into the list.
        record.SetFlow_PercentLabel(r, m_flowLabels[i]->currentText());
    }
}

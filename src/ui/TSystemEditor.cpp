#include "TSystemEditor.h"

#include "Captions.h"
#include "ChartFill.h"
#include "DriveCatalog.h"
#include "EditRangeCheck.h"
#include "EditRules.h"
#include "KeyRules.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "ProjectState.h"
#include "SystemParameterTable.h"
#include "TDriveInformationTexts.h"
#include "TDriveSearch.h"
#include "TDutyCycleChart.h"
#include "TFlowLayout.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TSectionPanel.h"
#include "TTypedLengthLimit.h"
#include "TaggedList.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const QString Prefix = QStringLiteral("pnlStp3_EditSyst_");
const QString LabelPrefix = QStringLiteral("lblStp3_EditSyst_");

// Gaps of the editor's groups: sections and rows 6 apart, the columns 8.
constexpr int Gap = 6;
constexpr int ColumnGap = 8;
constexpr int CaptionGap = 2;
constexpr int TextLength = 45;
constexpr int DutyEditLength = 3;
// The motor power rebate's unit tags: per power unit, per system.
constexpr int RebatePerPowerUnit = 0;
constexpr int RebatePerSystem = 1;
// The flow-point labels are narrow: 45 pixels at the least, and room for a short word.
constexpr int FlowLabelMinimumWidth = 45;
constexpr int FlowLabelChars = 8;
// Characters an edit shows: values up to 5 000 000 with grouping and decimals.
constexpr int EditChars = 9;

const QColor FaultColour(Qt::red);

const char *const WetBulbBands[] = {"< 40",    "40 - 45", "46 - 50", "51 - 55", "56 - 60",
                                    "61 - 65", "66 - 70", "71 - 75", "76 - 80", "> 80"};
const char *const Voltages[] = {"208", "230", "240", "460", "480", "575"};

int widthForCharacters(const QWidget *widget, int chars)
{
    // The frame and the text margins of an edit come on top of the characters.
    constexpr int EditPadding = 14;
    return widget->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + EditPadding;
}

QLabel *caption(const QString &objectName, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QFormLayout *formLayout(QWidget *body)
{
    auto *form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(ColumnGap);
    form->setVerticalSpacing(Gap);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QComboBox *selectionList(const QString &objectName, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    InstallKeyRule(list, TKeyRule::NoBackspace);
    return list;
}

QWidget *rowPanel(const QString &item, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(Prefix + item);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Gap);
    return panel;
}
} // namespace

TSystemEditor::TSystemEditor(TProjectState &state, TParameterFields &fields, TStep2Values &step2,
                             QWidget *parent)
    : QWidget(parent), m_state(state), m_fields(fields), m_step2(step2),
      m_currencySymbol(state.Currency_Symbol),
      m_powerUnitWord(PowerUnitCaption(state.Project_Analysis.Power_Kw_Selected()))
{
    setObjectName(QStringLiteral("pnlStp3_EditSyst"));
    m_valuesInKw = state.Project_Analysis.Power_Kw_Selected();

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(ColumnGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(Gap);
    auto *right = new QVBoxLayout;
    right->setSpacing(Gap);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    left->addWidget(buildSystemData());
    left->addWidget(buildMotorData());
    left->addWidget(buildDriveData());
    left->addWidget(buildDriveSelection());
    m_disclaimer = new QLabel(this);
    m_disclaimer->setObjectName(LabelPrefix + QStringLiteral("Disc"));
    m_disclaimer->setWordWrap(true);
    left->addWidget(m_disclaimer);
    left->addStretch(1);

    right->addWidget(buildDutyCycle());
    right->addWidget(buildHours());
    right->addWidget(buildIncentive());
    right->addStretch(1);

    connectExitHandlers();
}

// ---------------------------------------------------------------------------------------------
// Building the controls.

TParameterEdit *TSystemEditor::parameterEdit(int parameter, QWidget *parent)
{
    auto *edit = new TParameterEdit(QStringLiteral("A1%1").arg(parameter, 2, 10, QLatin1Char('0')), parent);
    edit->setFixedWidth(widthForCharacters(edit, EditChars));
    m_edits[parameter] = edit;
    return edit;
}

TParameterEdit *TSystemEditor::edit(int parameter) const
{
    const auto found = m_edits.find(parameter);
    return found != m_edits.end() ? found->second : nullptr;
}

QLabel *TSystemEditor::unitLabel(const QString &item, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(LabelPrefix + item + QStringLiteral("_Unit"));
    return label;
}

QWidget *TSystemEditor::flowMember(const QString &item, const QString &text, QWidget *field, QLabel *unit,
                                   QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(Prefix + item);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CaptionGap);
    auto *label = new QLabel(text, panel);
    label->setObjectName(LabelPrefix + item);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(Gap);
    if (field) {
        field->setParent(panel);
        label->setBuddy(field);
        row->addWidget(field);
    }
    if (unit) {
        unit->setParent(panel);
        row->addWidget(unit);
    }
    row->addStretch(1);
    column->addLayout(row);
    return panel;
}

QWidget *TSystemEditor::buildSystemData()
{
    auto *section =
        new TSectionPanel(Prefix + QStringLiteral("SystData"), QStringLiteral("System Data"), this);
    QFormLayout *form = formLayout(section->Body());

    auto *namePanel = rowPanel(QStringLiteral("SystIden"), section->Body());
    m_systemName = new QLineEdit(namePanel);
    m_systemName->setObjectName(QStringLiteral("SystemIndentification"));
    TTypedLengthLimit::Install(m_systemName, TextLength);
    m_systemName->setMinimumWidth(widthForCharacters(m_systemName, 28));
    InstallKeyRule(m_systemName, TKeyRule::NoBrackets);
    namePanel->layout()->addWidget(m_systemName);
    form->addRow(caption(LabelPrefix + QStringLiteral("SystIden"), QStringLiteral("&Name:"), m_systemName,
                         section->Body()),
                 namePanel);

    m_applicationRow = rowPanel(QStringLiteral("ApplType"), section->Body());
    m_appType = selectionList(QStringLiteral("AppType"), m_applicationRow);
    m_applicationRow->layout()->addWidget(m_appType);
    static_cast<QHBoxLayout *>(m_applicationRow->layout())->addStretch(1);
    form->addRow(caption(LabelPrefix + QStringLiteral("ApplType"), QStringLiteral("T&ype:"), m_appType,
                         section->Body()),
                 m_applicationRow);

    m_flowControlRow = rowPanel(QStringLiteral("FlowType"), section->Body());
    m_fanFlowControl = selectionList(QStringLiteral("FanFlowControl"), m_flowControlRow);
    m_pumpFlowControl = selectionList(QStringLiteral("PumpFlowControl"), m_flowControlRow);
    m_flowControlRow->layout()->addWidget(m_fanFlowControl);
    m_flowControlRow->layout()->addWidget(m_pumpFlowControl);
    static_cast<QHBoxLayout *>(m_flowControlRow->layout())->addStretch(1);
    auto *flowCaption = caption(QStringLiteral("FlowControlLabel"), QStringLiteral("&Flow Control:"),
                                m_fanFlowControl, section->Body());
    form->addRow(flowCaption, m_flowControlRow);

    m_minimumHeadRow = rowPanel(QStringLiteral("FlowMiniHead"), section->Body());
    TParameterEdit *head = parameterEdit(Parameter::MinimumHead, m_minimumHeadRow);
    m_pressureUnit = unitLabel(QStringLiteral("FlowMiniHead"),
                               PressureUnitCaption(m_state.Dimension_Mode == 1), m_minimumHeadRow);
    m_minimumHeadRow->layout()->addWidget(head);
    m_minimumHeadRow->layout()->addWidget(m_pressureUnit);
    static_cast<QHBoxLayout *>(m_minimumHeadRow->layout())->addStretch(1);
    form->addRow(caption(LabelPrefix + QStringLiteral("FlowMiniHead"), QStringLiteral("&Minimum Head:"), head,
                         section->Body()),
                 m_minimumHeadRow);

    m_flowControlCaption = flowCaption;
    return section;
}

QWidget *TSystemEditor::buildMotorData()
{
    auto *section =
        new TSectionPanel(Prefix + QStringLiteral("MotrData"), QStringLiteral("Motor Data"), this);
    QWidget *body = section->Body();
    auto *flow = new TFlowLayout(body, Gap, Gap);

    const QString percent = CaptionText(TCaption::PercentUnit);
    flow->addWidget(flowMember(QStringLiteral("MotrEffc"), QString(),
                               parameterEdit(Parameter::MotorEfficiency, body),
                               unitLabel(QStringLiteral("MotrEffc"), percent, body), body));
    flow->addWidget(flowMember(QStringLiteral("DrivMotrEffc"), QString(),
                               parameterEdit(Parameter::DriveMotorEfficiency, body),
                               unitLabel(QStringLiteral("DrivMotrEffc"), percent, body), body));
    m_powerUnit = unitLabel(QStringLiteral("MotrPowr"), m_powerUnitWord, body);
    flow->addWidget(flowMember(QStringLiteral("MotrPowr"), QStringLiteral("&Power:"),
                               parameterEdit(Parameter::MotorPower, body), m_powerUnit, body));

    m_voltage = selectionList(QStringLiteral("VoltageClass"), body);
    for (const char *volts : Voltages)
        m_voltage->addItem(QString::fromLatin1(volts));
    flow->addWidget(
        flowMember(QStringLiteral("MotrVltg"), QStringLiteral("&Voltage:"), m_voltage, nullptr, body));

    flow->addWidget(flowMember(QStringLiteral("MotrFla"), QStringLiteral("FL&A:"),
                               parameterEdit(Parameter::MotorFullLoadCurrent, body),
                               unitLabel(QStringLiteral("MotrFla"), QStringLiteral("A"), body), body));
    flow->addWidget(flowMember(QStringLiteral("MotrRpm"), QStringLiteral("&RPM:"),
                               parameterEdit(Parameter::MotorSpeed, body), nullptr, body));
    flow->addWidget(flowMember(QStringLiteral("MotrNumbOfTimeRwnd"), QStringLiteral("Times Re&wound:"),
                               parameterEdit(Parameter::RewindCount, body), nullptr, body));
    flow->addWidget(flowMember(QStringLiteral("MotrEffcLostPerRwnd"), QStringLiteral("Eff. &Lost/Rewind:"),
                               parameterEdit(Parameter::RewindEfficiencyLoss, body),
                               unitLabel(QStringLiteral("MotrEffcLostPerRwnd"), percent, body), body));
    return section;
}

QWidget *TSystemEditor::buildDriveData()
{
    auto *section = new TSectionPanel(Prefix + QStringLiteral("DrivData"),
                                      QStringLiteral("Drive and Installation Data"), this);
    QWidget *body = section->Body();
    auto *flow = new TFlowLayout(body, Gap, Gap);

    struct Member {
        const char *item;
        const char *caption; // empty: the parameter's title, set at construction
        int parameter;
        bool currency;
    };
    static const Member members[] = {
        {"DrivPric", "", Parameter::DrivePrice, true},
        {"DrivInstCost", "Install &Cost:", Parameter::InstallationCost, true},
        {"UtilDmndChrgRebt", "", Parameter::DemandChargeRebate, true},
        {"NumbOfSyst", "# &Systems:", Parameter::IdenticalSystems, false},
        {"MotrPric", "", Parameter::MotorPrice, true},
    };
    size_t currency = 0;
    for (const Member &m : members) {
        const QString item = QString::fromLatin1(m.item);
        QLabel *unit = nullptr;
        if (m.currency) {
            unit = unitLabel(item, m_currencySymbol, body);
            m_currencyUnits[currency++] = unit;
        }
        flow->addWidget(
            flowMember(item, QString::fromLatin1(m.caption), parameterEdit(m.parameter, body), unit, body));
    }
    return section;
}

QWidget *TSystemEditor::buildDriveSelection()
{
    m_driveSelection =
        new TSectionPanel(Prefix + QStringLiteral("DrivSele"), QStringLiteral("Drive Selection"), this);
    QWidget *body = m_driveSelection->Body();
    QFormLayout *form = formLayout(body);

    m_driveSeries = selectionList(QStringLiteral("cbDriveSeries"), body);
    m_driveSeries->addItems(DriveSeriesItems());
    form->addRow(caption(LabelPrefix + QStringLiteral("DrivSers"), QStringLiteral("&Drive Series:"),
                         m_driveSeries, body),
                 m_driveSeries);

    m_catalogNumber = new QLineEdit(body);
    m_catalogNumber->setObjectName(QStringLiteral("CatNumber"));
    TTypedLengthLimit::Install(m_catalogNumber, TextLength);
    m_catalogNumber->setMinimumWidth(widthForCharacters(m_catalogNumber, 20));
    m_catalogNumber->setEnabled(false);
    InstallKeyRule(m_catalogNumber, TKeyRule::NoBrackets);
    form->addRow(caption(LabelPrefix + QStringLiteral("CatNumb"), QStringLiteral("Catalo&g #:"),
                         m_catalogNumber, body),
                 m_catalogNumber);

    auto *checks = rowPanel(QStringLiteral("DrivSeleOptn"), body);
    m_autoSearch = new QCheckBox(QStringLiteral("Automatic catalog reference"), checks);
    m_autoSearch->setObjectName(QStringLiteral("AutoSearch"));
    m_autoSearch->setChecked(true);
    m_bypass = new QCheckBox(QStringLiteral("Bypass"), checks);
    m_bypass->setObjectName(QStringLiteral("Bypass_Option"));
    checks->layout()->addWidget(m_autoSearch);
    checks->layout()->addWidget(m_bypass);
    static_cast<QHBoxLayout *>(checks->layout())->addStretch(1);
    form->addRow(QString(), checks);

    auto *found = rowPanel(QStringLiteral("DrivFind"), body);
    m_driveInfoButton = new QPushButton(QStringLiteral("Information"), found);
    m_driveInfoButton->setObjectName(QStringLiteral("DriveDimInfo"));
    m_driveInfoButton->hide();
    m_notFound = new QLabel(found);
    m_notFound->setObjectName(QStringLiteral("Not_Found"));
    m_notFound->hide();
    m_notFound2 = new QLabel(QStringLiteral("Lookup database file could not be found."), found);
    m_notFound2->setObjectName(QStringLiteral("Not_Found2"));
    m_notFound2->hide();
    found->layout()->addWidget(m_driveInfoButton);
    found->layout()->addWidget(m_notFound);
    found->layout()->addWidget(m_notFound2);
    static_cast<QHBoxLayout *>(found->layout())->addStretch(1);
    form->addRow(QString(), found);

    m_driveInfoPanel = new QWidget(body);
    m_driveInfoPanel->setObjectName(Prefix + QStringLiteral("DrivInfo"));
    QFormLayout *info = formLayout(m_driveInfoPanel);
    auto *identification = m_driveIdentification = new QLabel(m_driveInfoPanel);
    identification->setObjectName(LabelPrefix + QStringLiteral("DrivIden_Valu"));
    identification->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *information = m_driveInformation = new QLabel(m_driveInfoPanel);
    information->setObjectName(LabelPrefix + QStringLiteral("DrivInfo_Valu"));
    information->setWordWrap(true);
    info->addRow(QStringLiteral("Identification:"), identification);
    info->addRow(QStringLiteral("Information:"), information);
    info->setRowVisible(information, false);
    m_driveInfoPanel->hide();
    form->addRow(m_driveInfoPanel);
    return m_driveSelection;
}

QWidget *TSystemEditor::buildDutyCycle()
{
    auto *section =
        new TSectionPanel(Prefix + QStringLiteral("DutyCycl"), CaptionText(TCaption::DutyCycle), this);
    section->TitleLabel()->setObjectName(LabelPrefix + QStringLiteral("DutyCycl"));
    QWidget *body = section->Body();
    auto *chain = new QHBoxLayout(body);
    chain->setContentsMargins(0, 0, 0, 0);
    chain->setSpacing(Gap);

    // Each column is a panel of its own (so that a column hides as a whole); equal heights for the
    // heading and the rows keep the columns' rows in line.
    auto column = [&](const QString &item) {
        auto *panel = new QWidget(body);
        panel->setObjectName(Prefix + item);
        auto *stack = new QVBoxLayout(panel);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(Gap);
        chain->addWidget(panel, 0, Qt::AlignTop);
        return panel;
    };
    auto heading = [](const QString &objectName, const QString &text, QWidget *panel) {
        auto *label = new QLabel(text, panel);
        label->setObjectName(objectName);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        panel->layout()->addWidget(label);
        return label;
    };

    QWidget *rows = column(QStringLiteral("FlowPerc"));
    auto *rowsHeading = new QWidget(rows);
    auto *rowsHeadingLayout = new QHBoxLayout(rowsHeading);
    rowsHeadingLayout->setContentsMargins(0, 0, 0, 0);
    rowsHeadingLayout->setSpacing(Gap);
    rows->layout()->addWidget(rowsHeading);

    m_flowLabelColumn = column(QStringLiteral("FlowPercLabl"));
    m_wetBulbColumn = column(QStringLiteral("WetBulbTemp"));
    m_alternateColumn = column(QStringLiteral("UtilAltrRate"));
    QLabel *labelHeading =
        heading(LabelPrefix + QStringLiteral("FlowPercLabl"), QString(), m_flowLabelColumn);
    QLabel *wetBulbHeading = heading(LabelPrefix + QStringLiteral("WetBulbTemp"),
                                     QStringLiteral("Wet Bulb Temp. (F)"), m_wetBulbColumn);
    QLabel *alternateHeading =
        heading(LabelPrefix + QStringLiteral("UtilAltrRate"), QString(), m_alternateColumn);

    std::array<TParameterEdit *, FlowPercentCount> flows{};
    std::array<TParameterEdit *, FlowPercentCount> times{};
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        QWidget *row = rowPanel(QStringLiteral("FlowPercAndFlowTime%1").arg(r), rows);
        flows[i] = parameterEdit(Parameter::FlowPercent(r), row);
        times[i] = parameterEdit(Parameter::FlowTime(r), row);
        for (TParameterEdit *e : {flows[i], times[i]}) {
            e->setMaxLength(DutyEditLength);
            e->setFixedWidth(widthForCharacters(e, DutyEditLength + 1));
            row->layout()->addWidget(e);
        }
        rows->layout()->addWidget(row);
        m_rowPanels[i] = row;

        auto *label = new QComboBox(m_flowLabelColumn);
        label->setObjectName(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl%1").arg(r));
        label->setEditable(true);
        label->setInsertPolicy(QComboBox::NoInsert);
        InstallKeyRule(label->lineEdit(), TKeyRule::NoBrackets);
        m_flowLabelColumn->layout()->addWidget(label);
        m_flowLabels[i] = label;

        auto *wetBulb = new QLabel(QString::fromLatin1(WetBulbBands[i]), m_wetBulbColumn);
        wetBulb->setObjectName(LabelPrefix + QStringLiteral("WetBulbTemp%1").arg(r));
        wetBulb->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_wetBulbColumn->layout()->addWidget(wetBulb);
        m_wetBulbLabels[i] = wetBulb;

        auto *peak = new QCheckBox(QStringLiteral("Alt."), m_alternateColumn);
        peak->setObjectName(QStringLiteral("Peak%1").arg(110 - 10 * r));
        m_alternateColumn->layout()->addWidget(peak);
        m_peakSelect[i] = peak;
    }
    auto columnHeading = [&](TCaption text, QWidget *edit) {
        auto *label = new QLabel(CaptionText(text), rowsHeading);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        label->setFixedWidth(edit->width());
        rowsHeadingLayout->addWidget(label);
    };
    columnHeading(TCaption::FlowAxis, flows[0]);
    columnHeading(TCaption::TimeAxis, times[0]);

    // The total under the time column.
    auto *total = new QWidget(rows);
    total->setObjectName(Prefix + QStringLiteral("FlowTimeTotl"));
    auto *totalGrid = new QGridLayout(total);
    totalGrid->setContentsMargins(0, 0, 0, 0);
    totalGrid->setHorizontalSpacing(Gap);
    totalGrid->setVerticalSpacing(0);
    auto *separator = new QLabel(QStringLiteral("______ +"), total);
    separator->setObjectName(LabelPrefix + QStringLiteral("FlowTimeTotl_Sepr"));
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
    rows->layout()->addWidget(total);

    // Rows of equal height in every column; the headings take two lines.
    int rowHeight = 0;
    for (size_t i = 0; i < FlowPercentCount; ++i)
        rowHeight = std::max({rowHeight, flows[i]->sizeHint().height(), m_flowLabels[i]->sizeHint().height(),
                              m_peakSelect[i]->sizeHint().height()});
    for (size_t i = 0; i < FlowPercentCount; ++i) {
        m_rowPanels[i]->setFixedHeight(rowHeight);
        m_flowLabels[i]->setFixedHeight(rowHeight);
        m_wetBulbLabels[i]->setFixedHeight(rowHeight);
        m_peakSelect[i]->setFixedHeight(rowHeight);
    }
    const int headingHeight = 2 * fontMetrics().lineSpacing();
    for (QWidget *h :
         std::initializer_list<QWidget *>{rowsHeading, labelHeading, wetBulbHeading, alternateHeading})
        h->setFixedHeight(headingHeight);

    // The graph panel takes the rest of the row.
    auto *graph = new QWidget(body);
    graph->setObjectName(Prefix + QStringLiteral("DutyCyclGrph"));
    auto *graphColumn = new QVBoxLayout(graph);
    graphColumn->setContentsMargins(0, 0, 0, 0);
    graphColumn->setSpacing(Gap);
    m_dutyChart = new TDutyCycleChart(graph);
    graphColumn->addWidget(m_dutyChart, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Gap);
    buttons->addStretch(1);
    auto *restore = new QPushButton(QStringLiteral("Restore"), graph);
    restore->setObjectName(QStringLiteral("RestoreButton"));
    restore->setToolTip(QStringLiteral("Restore the default duty cycle of the application"));
    m_graphButton = new QPushButton(QStringLiteral("Graph"), graph);
    m_graphButton->setObjectName(QStringLiteral("DutyCycleButton"));
    m_graphButton->setToolTip(QStringLiteral("Show the duty cycle chart"));
    buttons->addWidget(restore);
    buttons->addWidget(m_graphButton);
    graphColumn->addLayout(buttons);
    chain->addWidget(graph, 1);

    connect(restore, &QPushButton::clicked, this, &TSystemEditor::RestoreButtonClick);
    connect(m_graphButton, &QPushButton::clicked, this, &TSystemEditor::DutyCycleButtonClick);
    for (size_t i = 0; i < FlowPercentCount; ++i) {
        connect(m_peakSelect[i], &QCheckBox::clicked, this, [this] {
            CheckDutyCycle(true);
            emit edited();
        });
        connect(m_flowLabels[i]->lineEdit(), &QLineEdit::textEdited, this, &TSystemEditor::edited);
    }

    // Through the table row by row: flow, time, label, "Alt.".
    QWidget *previous = nullptr;
    for (size_t i = 0; i < FlowPercentCount; ++i) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{flows[i], times[i], m_flowLabels[i], m_peakSelect[i]}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, restore);
    setTabOrder(restore, m_graphButton);
    return section;
}

QWidget *TSystemEditor::buildHours()
{
    auto *section =
        new TSectionPanel(Prefix + QStringLiteral("HorsOfOper"), QStringLiteral("Hours of Operation"), this);
    auto *stack = new QVBoxLayout(section->Body());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(Gap);

    m_yearSelect1 =
        new QRadioButton(QStringLiteral("Enter operation time in hours, days and weeks"), section->Body());
    m_yearSelect1->setObjectName(QStringLiteral("YearSelect1"));
    m_yearSelect2 =
        new QRadioButton(QStringLiteral("Enter operation time in total yearly hours"), section->Body());
    m_yearSelect2->setObjectName(QStringLiteral("YearSelect2"));
    m_yearSelect1->setChecked(true);
    // The choices take their own width, so that only their text is clickable.
    stack->addWidget(m_yearSelect1, 0, Qt::AlignLeft);
    stack->addWidget(m_yearSelect2, 0, Qt::AlignLeft);

    m_hoursPerDayPanel = new QWidget(section->Body());
    m_hoursPerDayPanel->setObjectName(Prefix + QStringLiteral("HorsPerDay"));
    QFormLayout *days = formLayout(m_hoursPerDayPanel);
    struct Row {
        const char *item;
        const char *caption;
        int parameter;
    };
    static const Row dayRows[] = {
        {"HorsPerDay", "Hours per &Day:", Parameter::HoursPerDay},
        {"DaysPerWeek", "Days per Wee&k:", Parameter::DaysPerWeek},
        {"WeekPerYear", "Weeks per Y&ear:", Parameter::WeeksPerYear},
    };
    for (const Row &r : dayRows) {
        TParameterEdit *e = parameterEdit(r.parameter, m_hoursPerDayPanel);
        days->addRow(caption(LabelPrefix + QLatin1String(r.item), QString::fromLatin1(r.caption), e,
                             m_hoursPerDayPanel),
                     e);
    }
    stack->addWidget(m_hoursPerDayPanel);

    m_hoursPerYearPanel = new QWidget(section->Body());
    m_hoursPerYearPanel->setObjectName(Prefix + QStringLiteral("HorsPerYear"));
    QFormLayout *year = formLayout(m_hoursPerYearPanel);
    TParameterEdit *hoursPerYear = parameterEdit(Parameter::HoursPerYear, m_hoursPerYearPanel);
    QString yearCaption = CaptionText(TCaption::HoursPerYear);
    yearCaption.replace(QStringLiteral("Year"), QStringLiteral("Y&ear"));
    year->addRow(
        caption(LabelPrefix + QStringLiteral("HorsPerYear"), yearCaption, hoursPerYear, m_hoursPerYearPanel),
        hoursPerYear);
    m_hoursPerYearPanel->hide();
    stack->addWidget(m_hoursPerYearPanel);

    connect(m_yearSelect1, &QRadioButton::toggled, this, &TSystemEditor::YearSelectClick);
    connect(m_yearSelect2, &QRadioButton::toggled, this, &TSystemEditor::YearSelectClick);
    for (QRadioButton *choice : {m_yearSelect1, m_yearSelect2})
        connect(choice, &QRadioButton::clicked, this, &TSystemEditor::edited);
    return section;
}

QWidget *TSystemEditor::buildIncentive()
{
    auto *section = new TSectionPanel(Prefix + QStringLiteral("Inct"), QStringLiteral("Incentive"), this);
    QWidget *body = section->Body();
    QFormLayout *form = formLayout(body);

    auto *rebate = rowPanel(QStringLiteral("UtilMotrPowrRebt"), body);
    TParameterEdit *amount = parameterEdit(Parameter::MotorPowerRebate, rebate);
    m_rebateUnit = selectionList(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"), rebate);
    rebate->layout()->addWidget(amount);
    rebate->layout()->addWidget(m_rebateUnit);
    static_cast<QHBoxLayout *>(rebate->layout())->addStretch(1);
    form->addRow(caption(LabelPrefix + QStringLiteral("UtilMotrPowrRebt"), QString(), amount, body), rebate);

    auto *interval = rowPanel(QStringLiteral("UtilMotrPowrRebtIntr"), body);
    m_rebateOneTime = new QRadioButton(CaptionText(TCaption::OneTime), interval);
    m_rebateOneTime->setObjectName(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_OneTime"));
    m_rebateYearly = new QRadioButton(CaptionText(TCaption::Yearly), interval);
    m_rebateYearly->setObjectName(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_Yrly"));
    m_rebateOneTime->setChecked(true);
    interval->layout()->addWidget(m_rebateOneTime);
    interval->layout()->addWidget(m_rebateYearly);
    static_cast<QHBoxLayout *>(interval->layout())->addStretch(1);
    form->addRow(QString(), interval);

    connect(m_rebateUnit, &QComboBox::activated, this, &TSystemEditor::RebateUnitChange);
    for (QRadioButton *choice : {m_rebateOneTime, m_rebateYearly})
        connect(choice, &QRadioButton::clicked, this, &TSystemEditor::edited);
    return section;
}

void TSystemEditor::connectExitHandlers()
{
    using Handler = void (TSystemEditor::*)(TParameterEdit *);
    const std::pair<int, Handler> handlers[] = {
        {Parameter::HoursPerDay, &TSystemEditor::CheckRange},
        {Parameter::DaysPerWeek, &TSystemEditor::CheckRange},
        {Parameter::WeeksPerYear, &TSystemEditor::CheckRange},
        {Parameter::DemandChargeRebate, &TSystemEditor::CheckRange},
        {Parameter::InstallationCost, &TSystemEditor::CheckRange},
        {Parameter::IdenticalSystems, &TSystemEditor::CheckRange},
        {Parameter::MinimumHead, &TSystemEditor::CheckRange},
        {Parameter::HoursPerYear, &TSystemEditor::CheckRange},
        {Parameter::MotorPower, &TSystemEditor::PowerExit},
        {Parameter::MotorFullLoadCurrent, &TSystemEditor::SearchInputExit},
        {Parameter::RewindCount, &TSystemEditor::SearchInputExit},
        {Parameter::MotorSpeed, &TSystemEditor::SearchInputExit},
        {Parameter::RewindEfficiencyLoss, &TSystemEditor::SearchInputExit},
        {Parameter::MotorEfficiency, &TSystemEditor::ManualValueExit},
        {Parameter::DriveMotorEfficiency, &TSystemEditor::ManualValueExit},
        {Parameter::DrivePrice, &TSystemEditor::ManualValueExit},
        {Parameter::MotorPowerRebate, &TSystemEditor::ManualValueExit},
        {Parameter::MotorPrice, &TSystemEditor::ManualValueExit},
    };
    for (const auto &[parameter, handler] : handlers)
        connect(edit(parameter), &TParameterEdit::exited, this, handler);
    for (int r = 1; r <= FlowPercentCount; ++r) {
        connect(edit(Parameter::FlowPercent(r)), &TParameterEdit::exited, this,
                &TSystemEditor::DutyCycleExit);
        connect(edit(Parameter::FlowTime(r)), &TParameterEdit::exited, this, &TSystemEditor::DutyCycleExit);
    }

    connect(m_appType, &QComboBox::currentIndexChanged, this, &TSystemEditor::AppTypeChange);
    connect(m_autoSearch, &QCheckBox::toggled, this, &TSystemEditor::AutoSearchClick);
    connect(m_driveInfoButton, &QPushButton::clicked, this, &TSystemEditor::DriveDimInfoClick);
    connect(m_bypass, &QCheckBox::toggled, this, [this] { RefreshMotorDefaultsAndSearch(false); });
    connect(m_driveSeries, &QComboBox::activated, this, [this] { RefreshMotorDefaultsAndSearch(false); });
    connect(m_voltage, &QComboBox::activated, this, [this] { RefreshMotorDefaultsAndSearch(true); });
    for (QComboBox *list : {m_appType, m_fanFlowControl, m_pumpFlowControl, m_voltage, m_driveSeries})
        connect(list, &QComboBox::activated, this, &TSystemEditor::edited);
    for (QCheckBox *box : {m_autoSearch, m_bypass})
        connect(box, &QCheckBox::clicked, this, &TSystemEditor::edited);
    for (QLineEdit *text : {m_systemName, m_catalogNumber})
        connect(text, &QLineEdit::textEdited, this, &TSystemEditor::edited);
}

// ---------------------------------------------------------------------------------------------
// Construction steps after the edits were bound.

QString TSystemEditor::efficiencyName(TVarg5EfficiencyType kind, int application) const
{
    if (m_efficiencyNames) return m_efficiencyNames(kind, application);
    if (kind == vetCustom1) return CustomCurveCaption(1, m_state);
    if (kind == vetCustom2) return CustomCurveCaption(2, m_state);
    return DefaultEfficiencyTypeName(kind, application);
}

void TSystemEditor::fillFlowControlList(QComboBox *list, int application) const
{
    if (application == ApplicationFan) {
        AddTaggedItem(list, efficiencyName(vetNone, ApplicationFan), FlowControlChoiceNone);
        if (IsFeatureOn(Feature::InletVane))
            AddTaggedItem(list, efficiencyName(vetInletVane, ApplicationFan), 0);
        if (IsFeatureOn(Feature::OutletDamper))
            AddTaggedItem(list, efficiencyName(vetOutletDamper, ApplicationFan), 1);
    } else {
        AddTaggedItem(list, efficiencyName(vetNone, ApplicationPump), FlowControlChoiceNone);
        AddTaggedItem(list, efficiencyName(vetThrottlingValve, ApplicationPump), 0);
    }
}

void TSystemEditor::setRebateUnitTexts()
{
    const QString perPower = m_currencySymbol + QLatin1Char('/') + m_powerUnitWord;
    const QString perSystem = m_currencySymbol + QLatin1Char('/') + CaptionText(TCaption::PerSystem);
    if (const int i = IndexOfTag(m_rebateUnit, 0); i >= 0) m_rebateUnit->setItemText(i, perPower);
    if (const int i = IndexOfTag(m_rebateUnit, 1); i >= 0) m_rebateUnit->setItemText(i, perSystem);
}

void TSystemEditor::CompleteConstruction()
{
    // The lists with their tags; an item whose feature is off is not offered.
    if (IsFeatureOn(Feature::FanApplication))
        AddTaggedItem(m_appType, QStringLiteral("Fan"), ApplicationTypeFan);
    if (IsFeatureOn(Feature::PumpApplication))
        AddTaggedItem(m_appType, QStringLiteral("Pump"), ApplicationTypePump);
    if (IsFeatureOn(Feature::CoolingTowerApplication))
        AddTaggedItem(m_appType, QStringLiteral("Cooling Tower"), ApplicationTypeCoolingTower);
    fillFlowControlList(m_fanFlowControl, ApplicationFan);
    fillFlowControlList(m_pumpFlowControl, ApplicationPump);
    if (IsFeatureOn(Feature::MotorPowerRebatePerPower))
        AddTaggedItem(m_rebateUnit, QString(), RebatePerPowerUnit);
    if (IsFeatureOn(Feature::MotorPowerRebatePerSystem))
        AddTaggedItem(m_rebateUnit, QString(), RebatePerSystem);
    setRebateUnitTexts();

    // Captions taken from the parameter table, and the texts of the drive search.
    const std::pair<const char *, int> titled[] = {
        {"DrivMotrEffc", Parameter::DriveMotorEfficiency},
        {"DrivPric", Parameter::DrivePrice},
        {"MotrEffc", Parameter::MotorEfficiency},
        {"MotrPric", Parameter::MotorPrice},
        {"UtilDmndChrgRebt", Parameter::DemandChargeRebate},
        {"UtilMotrPowrRebt", Parameter::MotorPowerRebate},
    };
    for (const auto &[item, parameter] : titled) {
        if (auto *label = findChild<QLabel *>(LabelPrefix + QLatin1String(item)))
            label->setText(m_state.Prm[static_cast<size_t>(parameter)].Title + QLatin1Char(':'));
    }
    m_driveSelection->SetTitle(QStringLiteral("Drive Selection"));
    SetDisclaimer(QString());
    m_notFound->setText(
        QStringLiteral("Unable to find a %1 that matches entered data.").arg(QStringLiteral("drive")));

    if (IsFeatureOn(Feature::CustomEfficiencyCurves)) {
        for (QComboBox *list : {m_fanFlowControl, m_pumpFlowControl}) {
            const int application = list == m_fanFlowControl ? ApplicationFan : ApplicationPump;
            AddTaggedItem(list, efficiencyName(vetCustom1, application), 2);
            AddTaggedItem(list, efficiencyName(vetCustom2, application), 3);
        }
    }

    applyEmptyCatalog();
    hideSwitchedOffFeatures();

    // The flow-point labels: no caption, narrow, one empty entry and nothing selected.
    const int labelWidth =
        std::max(FlowLabelMinimumWidth, widthForCharacters(m_flowLabels[0], FlowLabelChars) +
                                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_flowLabelColumn->setFixedWidth(labelWidth);
    for (QComboBox *label : m_flowLabels) {
        label->setFixedWidth(labelWidth);
        label->addItem(QString());
        label->setCurrentIndex(-1);
        SetKeepNoSelection(label);
    }

    SelectFirstItems(this);
    AppTypeChange();
    YearSelectClick();
}

void TSystemEditor::applyEmptyCatalog()
{
    m_catalogEmpty = Drive_Catalog().Drives.empty();
    if (!m_catalogEmpty) return;
    m_autoSearch->hide();
    m_driveInfoButton->hide();
    m_notFound->hide();
    m_driveInfoPanel->hide();
    m_notFound2->show();
    m_catalogNumber->setEnabled(true);
}

void TSystemEditor::setRowVisible(QWidget *panel, bool visible)
{
    // A row of a form hides with its caption; any other panel on its own.
    auto *form =
        panel->parentWidget() ? qobject_cast<QFormLayout *>(panel->parentWidget()->layout()) : nullptr;
    if (form && form->indexOf(panel) >= 0)
        form->setRowVisible(panel, visible);
    else
        panel->setVisible(visible);
}

void TSystemEditor::hideSwitchedOffFeatures()
{
    auto panel = [this](const char *item) { return findChild<QWidget *>(Prefix + QLatin1String(item)); };
    const std::pair<Feature, QWidget *> hidden[] = {
        {Feature::ApplicationChoice, m_applicationRow},
        {Feature::Bypass, m_bypass},
        {Feature::DriveSelection, m_driveSelection},
        {Feature::DriveMotorEfficiency, panel("DrivMotrEffc")},
        {Feature::DutyCycle, panel("DutyCycl")},
        {Feature::FlowPercentLabels, m_flowLabelColumn},
        {Feature::FlowControlChoice, m_flowControlRow},
        {Feature::MinimumHead, m_minimumHeadRow},
        {Feature::RewindEfficiencyLoss, panel("MotrEffcLostPerRwnd")},
        {Feature::RewindCount, panel("MotrNumbOfTimeRwnd")},
        {Feature::MotorPrice, panel("MotrPric")},
        {Feature::MotorSpeed, panel("MotrRpm")},
        {Feature::MotorFullLoadCurrent, panel("MotrFla")},
        {Feature::MotorVoltage, panel("MotrVltg")},
        {Feature::IdenticalSystems, panel("NumbOfSyst")},
        {Feature::AlternateRate, m_alternateColumn},
        {Feature::DemandChargeRebate, panel("UtilDmndChrgRebt")},
        {Feature::MotorPowerRebate, panel("Inct")},
        {Feature::MotorPowerRebateIntervalChoice, panel("UtilMotrPowrRebtIntr")},
    };
    for (const auto &[feature, widget] : hidden)
        if (widget && IsFeatureOff(feature)) setRowVisible(widget, false);

    // Duty-cycle inputs that are not editable show the program's values.
    for (int r = 1; r <= FlowPercentCount; ++r) {
        if (IsFeatureOff(Feature::FlowTimeEditable)) m_fields.LockField(Parameter::FlowTime(r));
        if (IsFeatureOff(Feature::FlowPercentEditable)) m_fields.LockField(Parameter::FlowPercent(r));
    }
}

// ---------------------------------------------------------------------------------------------
// Application type.

int TSystemEditor::ApplicationType() const
{
    return SelectedTag(m_appType, ApplicationTypeFan);
}

void TSystemEditor::showApplicationType(int applicationType)
{
    if (applicationType == m_shownApplicationType) return;
    m_fanFlowControl->hide();
    m_pumpFlowControl->hide();
    setRowVisible(m_flowControlRow, false);
    setRowVisible(m_minimumHeadRow, false);
    m_wetBulbColumn->hide();
    const bool flowControl = IsFeatureOn(Feature::FlowControlChoice);
    switch (applicationType) {
    case ApplicationTypeFan:
        m_fanFlowControl->show();
        m_flowControlCaption->setBuddy(m_fanFlowControl);
        if (flowControl) setRowVisible(m_flowControlRow, true);
        break;
    case ApplicationTypePump:
        if (flowControl) setRowVisible(m_flowControlRow, true);
        m_pumpFlowControl->show();
        m_flowControlCaption->setBuddy(m_pumpFlowControl);
        if (IsFeatureOn(Feature::MinimumHead)) setRowVisible(m_minimumHeadRow, true);
        break;
    case ApplicationTypeCoolingTower:
        m_wetBulbColumn->show();
        break;
    default:
        break;
    }
    m_shownApplicationType = applicationType;
}

void TSystemEditor::Set_Application_Type(int applicationType)
{
    {
        // A load or a new project is no user change: the selector's event stays quiet.
        const QSignalBlocker quiet(m_appType);
        SelectByTag(m_appType, applicationType);
    }
    showApplicationType(ApplicationType());
}

void TSystemEditor::AppTypeChange()
{
    showApplicationType(ApplicationType());
    if (m_formReady && isVisible() && m_appType->hasFocus()) RestoreDutyCycleDefaults();
}

// ---------------------------------------------------------------------------------------------
// Duty cycle.

bool TSystemEditor::CheckDutyCycle(bool Silent)
{
    TDutyCycleRows rows;
    TFlowPercentArray_Single flows{};
    TFlowPercentArray_Single times{};
    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        rows.FlowPercent[i] = m_fields.ReadFieldAsInteger(Parameter::FlowPercent(r), 0);
        rows.TimePercent[i] = m_fields.ReadFieldAsInteger(Parameter::FlowTime(r), 0);
        rows.Alternate[i] = m_peakSelect[i]->isChecked();
        flows[static_cast<size_t>(r)] = static_cast<float>(rows.FlowPercent[i]);
        times[static_cast<size_t>(r)] = static_cast<float>(rows.TimePercent[i]);
    }
    const TDutyCycleCheck check = ::CheckDutyCycle(rows);
    if (!Silent && !check.Message.isEmpty())
        m_state.Messages().ShowMessage(check.Message, TMessageIcon::Error, TMessageButtons::Ok);

    m_duplicateLabel->setText(check.Duplicate ? QStringLiteral("Duplicate") : QString());
    m_totalDutyCycle->setText(check.TotalText);
    QPalette total = m_totalDutyCycle->palette();
    total.setColor(QPalette::WindowText,
                   check.TotalWrong ? FaultColour : palette().color(QPalette::WindowText));
    m_totalDutyCycle->setPalette(total);
    m_dutyChart->SetBarColour(check.TotalWrong ? FaultColour : QColor());
    if (IsFeatureOn(Feature::DutyCycle)) {
        FillFlowPointSeries(m_dutyChart->Chart(), 0, flows, 1, times, times);
        m_dutyChart->ChartChanged();
    }
    return check.Passed;
}

void TSystemEditor::RestoreDutyCycleDefaults()
{
    const int application = ApplicationType() + 1; // fan 1, pump 2, cooling tower 3
    for (int r = 1; r <= FlowPercentCount; ++r) {
        QComboBox *label = m_flowLabels[static_cast<size_t>(r - 1)];
        label->setCurrentIndex(-1);
        label->clearEditText();
        m_fields.ShowDutyCycle(Parameter::FlowPercent(r), application);
        m_fields.ShowDutyCycle(Parameter::FlowTime(r), application);
    }
    CheckDutyCycle(true);
}

void TSystemEditor::RestoreButtonClick()
{
    RestoreDutyCycleDefaults();
    emit edited();
}

void TSystemEditor::DutyCycleButtonClick()
{
    if (CheckDutyCycle(false)) emit graphRequested();
}

void TSystemEditor::SetGraphButtonVisible(bool visible)
{
    m_graphButton->setVisible(visible);
}

// ---------------------------------------------------------------------------------------------
// Exit handlers: the range check first, then what a changed value sets off.

void TSystemEditor::CheckRange(TParameterEdit *edit)
{
    const QString before = edit->EnteredText();
    CheckEditRange(edit, m_state, SelectedTag(m_rebateUnit, -1) == RebatePerPowerUnit);
    if (edit->text() != before) emit edited();
}

bool TSystemEditor::checkWatchedEdit(TParameterEdit *edit)
{
    const double before = TextToFloatDef(edit->EnteredText(), LocaleFormat, 0);
    CheckEditRange(edit, m_state, SelectedTag(m_rebateUnit, -1) == RebatePerPowerUnit);
    const bool changed = TextToFloatDef(edit->text(), LocaleFormat, 0) != before;
    if (changed) emit edited();
    return changed;
}

void TSystemEditor::PowerExit(TParameterEdit *edit)
{
    if (!checkWatchedEdit(edit)) return;
    m_rememberedPower = TextToFloatDef(edit->text(), LocaleFormat, 0);
    showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).PowerChanged());
}

void TSystemEditor::SearchInputExit(TParameterEdit *edit)
{
    if (!checkWatchedEdit(edit)) return;
    m_rememberedPower = m_fields.ReadFieldAsReal(Parameter::MotorPower, 0);
    showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).SearchInputChanged());
}

void TSystemEditor::ManualValueExit(TParameterEdit *edit)
{
    if (checkWatchedEdit(edit)) TDriveSearch(*this, m_state, Drive_Catalog()).ManualValueChanged();
}

void TSystemEditor::DutyCycleExit(TParameterEdit *edit)
{
    CheckRange(edit);
    CheckDutyCycle(true);
}

void TSystemEditor::RebateUnitChange()
{
    // The rebate's limit depends on the unit: check it again.
    ManualValueExit(edit(Parameter::MotorPowerRebate));
    emit edited();
}

void TSystemEditor::YearSelectClick()
{
    const bool total = m_yearSelect2->isChecked();
    m_hoursPerDayPanel->setVisible(!total);
    m_hoursPerYearPanel->setVisible(total);
}

// ---------------------------------------------------------------------------------------------
// Drive selection.

void TSystemEditor::AutoSearchClick()
{
    if (m_autoSearch->isChecked()) {
        m_catalogNumber->setEnabled(m_catalogEmpty);
        showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).AutoSearchTurnedOn());
    } else {
        ShowDriveFound(false, false);
    }
}

void TSystemEditor::ShowDriveFound(bool Found, bool UncheckWhenMissing)
{
    if (m_catalogEmpty) {
        // Nothing to search: the catalog number is typed by hand.
        m_catalogNumber->setEnabled(true);
        return;
    }
    m_driveInfoButton->setVisible(Found);
    m_driveInfoPanel->setVisible(Found);
    if (Found) {
        m_notFound->hide();
    } else {
        m_notFound->setVisible(m_autoSearch->isChecked());
        if (UncheckWhenMissing && m_autoSearch->isChecked()) m_autoSearch->setChecked(false);
    }
    m_catalogNumber->setEnabled(!m_autoSearch->isChecked());
}

void TSystemEditor::RefreshMotorDefaultsAndSearch(bool withEfficiency)
{
    UpdateDriveData(false, withEfficiency);
}

void TSystemEditor::RunDriveSearch()
{
    UpdateDriveData(true, true);
}

void TSystemEditor::EstimateMotorFla()
{
    TDriveSearch(*this, m_state, Drive_Catalog()).EstimateMotorFla();
}

void TSystemEditor::UpdateDriveData(bool KeepManual, bool UpdateEfficiency)
{
    showSearchOutcome(
        TDriveSearch(*this, m_state, Drive_Catalog()).UpdateDriveData(KeepManual, UpdateEfficiency));
}

bool TSystemEditor::LookUpCatalogNumber()
{
    // Showing a loaded system is no edit: "Automatic catalog reference" stays as stored and nothing
    // is searched, so a catalog number and drive data typed by hand stay what the system holds. The
    // search runs only when the user changes what it depends on or turns the reference on.
    const bool found = TDriveSearch(*this, m_state, Drive_Catalog()).FindDriveByCatalogNumber();
    if (found)
        fillDriveInformation();
    else
        m_driveIdentification->clear();
    ShowDriveFound(found, false);
    return found;
}

void TSystemEditor::showSearchOutcome(TDriveSearchOutcome outcome)
{
    if (outcome == TDriveSearchOutcome::NotSearched) return;
    const bool found = outcome == TDriveSearchOutcome::Found;
    if (found)
        fillDriveInformation();
    else
        m_driveIdentification->clear();
    ShowDriveFound(found, false);
}

void TSystemEditor::fillDriveInformation()
{
    const Inverter_Rec *drive = Drive_Catalog().SelectedEntry();
    m_driveIdentification->setText(drive ? drive->CatalogNumber : QString());
    // With the duty cycle switched off the panel also carries the drive's ratings; otherwise (and
    // for a drive without ratings) the "Information:" row takes no room.
    QString ratings;
    if (IsFeatureOff(Feature::DutyCycle)) {
        TDriveInformationTexts texts;
        texts.BuildUnits(Drive_Catalog(), m_state);
        ratings = texts.BuildInformation();
    }
    m_driveInformation->setText(ratings);
    static_cast<QFormLayout *>(m_driveInfoPanel->layout())
        ->setRowVisible(m_driveInformation, !ratings.isEmpty());
}

void TSystemEditor::DriveDimInfoClick()
{
    if (!m_autoSearch->isChecked()) return;
    if (!m_notFound->isHidden()) {
        m_state.Messages().ShowMessage(QStringLiteral("Unable to find catalog number."),
                                       TMessageIcon::Information, TMessageButtons::Ok);
        return;
    }
    emit driveInformationRequested();
}

int TSystemEditor::BypassOption() const
{
    return m_bypass->isChecked() ? 1 : 0;
}

int TSystemEditor::DriveSeriesCode() const
{
    return DriveSeriesCodeOfItem(m_driveSeries->currentIndex());
}

QString TSystemEditor::VoltageText() const
{
    return m_voltage->currentIndex() < 0 ? QString() : m_voltage->currentText();
}

QString TSystemEditor::ParameterText(int index) const
{
    const TParameterEdit *field = edit(index);
    return field ? field->text() : QString();
}

void TSystemEditor::SetParameterText(int index, const QString &text)
{
    if (TParameterEdit *field = edit(index)) field->setText(text);
}

QString TSystemEditor::CatalogNumberText() const
{
    return m_catalogNumber->text();
}

void TSystemEditor::SetCatalogNumberText(const QString &text)
{
    m_catalogNumber->setText(text);
}

bool TSystemEditor::AutoSearchChecked() const
{
    return m_autoSearch->isChecked();
}

void TSystemEditor::SetDisclaimer(const QString &text)
{
    m_disclaimer->setText(text);
    m_disclaimer->setVisible(!text.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Labels that follow the setup.

void TSystemEditor::UpdateCurrencyLabels(const QString &currencySymbol)
{
    m_currencySymbol = currencySymbol;
    for (QLabel *unit : m_currencyUnits)
        if (unit) unit->setText(currencySymbol);
    setRebateUnitTexts();
}

void TSystemEditor::UpdatePowerLabels(const QString &powerUnitWord, const QString &currencySymbol)
{
    m_powerUnitWord = powerUnitWord;
    m_currencySymbol = currencySymbol;
    m_powerUnit->setText(powerUnitWord);
    setRebateUnitTexts();

    followPowerUnit();
}

void TSystemEditor::followPowerUnit()
{
    // A display unit changes neither the motor nor money: the power and a rebate per unit of power
    // follow the unit (50 hp is 37.3 kW, 30 $/hp is 40.21 $/kW), as the document converts the
    // stored systems.
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const bool kw = project.Power_Kw_Selected();
    if (kw == m_valuesInKw) return;
    m_valuesInKw = kw;
    const TXebCompatibilityMode mode = project.CompatibilityMode();
    const double power = shownValue(Parameter::MotorPower);
    showExactValue(Parameter::MotorPower, kw ? HpToKw(power, mode) : KwToHp(power, mode));
    if (SelectedTag(m_rebateUnit, -1) == RebatePerPowerUnit)
        showExactValue(Parameter::MotorPowerRebate,
                       PerPowerUnitIn(kw, shownValue(Parameter::MotorPowerRebate), mode));
}

void TSystemEditor::showExactValue(int parameter, double value)
{
    m_exactValues[parameter] = value;
    m_fields.ShowValue(parameter, value);
}

double TSystemEditor::shownValue(int parameter) const
{
    const QString shown = edit(parameter)->text();
    const auto exact = m_exactValues.find(parameter);
    if (exact != m_exactValues.end() && shown == m_fields.ValueText(parameter, exact->second))
        return exact->second;
    return TextToFloatDef(shown, LocaleFormat, 0);
}

void TSystemEditor::UpdatePressureLabels(const QString &pressureUnit)
{
    m_pressureUnit->setText(pressureUnit);
}

void TSystemEditor::UpdateFlowControlNames()
{
    for (QComboBox *list : {m_fanFlowControl, m_pumpFlowControl}) {
        const int application = list == m_fanFlowControl ? ApplicationFan : ApplicationPump;
        for (int i = 0; i < list->count(); ++i) {
            TVarg5EfficiencyType kind = vetNone;
            if (FlowControlEfficiencyType(application, list->itemData(i).toInt(), kind))
                list->setItemText(i, efficiencyName(kind, application));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// System texts.

QString TSystemEditor::GetSystemFlowControl(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    if (!project.IsValidSystemIndex(SystemIndex)) return CaptionText(TCaption::Bypass);
    const TXebEnergySystemAnalysis *system = project.GetItems(SystemIndex);
    switch (system->Application_Type()) {
    case ApplicationTypeFan:
        return TextByTag(m_fanFlowControl, system->Flow_Control());
    case ApplicationTypePump:
        return TextByTag(m_pumpFlowControl, system->Flow_Control());
    case ApplicationTypeCoolingTower:
        return CaptionText(TCaption::Bypass);
    default:
        return QString();
    }
}

QString TSystemEditor::GetSystemVoltage(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    if (!project.IsValidSystemIndex(SystemIndex)) return QString();
    return TextByIndex(m_voltage, project.GetItems(SystemIndex)->Voltage());
}

QString TSystemEditor::GetSystemMotorPowerRebatePer(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    if (!project.IsValidSystemIndex(SystemIndex)) return QString();
    return TextByTag(m_rebateUnit, project.GetItems(SystemIndex)->Utility_MotorPowerRebatePer());
}

// ---------------------------------------------------------------------------------------------
// Record transfers.

void TSystemEditor::Fill_Editor_Record(int RecNo)
{
    if (m_setFields) m_setFields(1);
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    project.SetUtility_IncentiveRebateInterval(m_step2.IncentiveOneTime() ? 1 : 0);
    project.SetUtility_Rebate(m_state.CurrentValue(Parameter::UtilityIncentive));

    TXebEnergySystem &record = m_state.Editor_Record;
    const TXebEnergySystemAnalysis *system =
        project.IsValidSystemIndex(RecNo) ? project.GetItems(RecNo) : nullptr;
    bool ok = false;
    // Values that no control of this edition shows keep what the system holds.
    if (system) record.Clone(ok, system);

    StoreSystemParameters(m_state, record);
    // A value loaded or converted in full, and shown rounded, is stored in full.
    for (const TSystemParameterRow &row : SystemParameterRows())
        if (m_exactValues.count(row.Parameter))
            row.Set(record, static_cast<float>(shownValue(row.Parameter)));

    record.SetApplication_Description(m_systemName->text());
    const int application = ApplicationType();
    record.SetApplication_Type(application);
    QComboBox *flowList = application == ApplicationTypePump ? m_pumpFlowControl : m_fanFlowControl;
    const int flowControl = StoredFlowControl(application, SelectedTag(flowList, 0));
    record.SetFlow_Control(flowControl);
    record.SetFlow_IsAcrossTheLine(IsAcrossTheLineChoice(flowControl));
    if (IsFeatureOn(Feature::MotorVoltage)) record.SetVoltage(m_voltage->currentIndex());

    record.SetDriveSeries(static_cast<quint16>(DriveSeriesCodeOfItem(m_driveSeries->currentIndex())));
    record.SetCatalog_Number(m_catalogNumber->text());
    record.SetAutoSearchDrive(m_autoSearch->isChecked());
    record.SetBypass_Required(m_bypass->isChecked() ? 1 : 0);
    record.SetAutoSearchChanged(AutoSearch_Changed);

    record.SetHoursSelect(m_yearSelect2->isChecked() ? 1 : 0);
    record.SetUtility_MotorPowerRebatePer(SelectedTag(m_rebateUnit, 0));
    record.SetUtility_MotorPowerRebateInterval(m_rebateOneTime->isChecked() ? 1 : 0);

    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        record.SetFlow_IsPeak(r, m_peakSelect[i]->isChecked());
        record.SetFlow_PercentLabel(r, m_flowLabels[i]->currentText());
    }

    record.SetUtility_Name(m_step2.UtilityNameText());
    record.SetKw_Kva(m_step2.KwKvaChoice());
}

void TSystemEditor::Transfer_Record_To_System(int ItemIndex)
{
    if (m_setFields) m_setFields(1);
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const TXebEnergySystemAnalysis *system = project.GetItems(ItemIndex);
    if (!system) return;

    Set_Application_Type(system->Application_Type());

    {
        // A load is no user change: neither check box sets off the drive search.
        const QSignalBlocker quietSearch(m_autoSearch);
        const QSignalBlocker quietBypass(m_bypass);
        m_autoSearch->setChecked(system->AutoSearchDrive());
        if (IsFeatureOn(Feature::Bypass)) m_bypass->setChecked(system->Bypass_Required() != 0);
    }
    m_catalogNumber->setEnabled(m_catalogEmpty || !m_autoSearch->isChecked());
    SelectByIndex(m_driveSeries, DriveSeriesItemOfCode(system->DriveSeries()));
    m_catalogNumber->setText(system->Catalog_Number());

    switch (system->Application_Type()) {
    case ApplicationTypeFan:
        SelectByTag(m_fanFlowControl, system->Flow_Control());
        break;
    case ApplicationTypePump:
        SelectByTag(m_pumpFlowControl, system->Flow_Control());
        break;
    default:
        // A cooling tower has no flow control to choose: its record stores none.
        break;
    }

    for (int r = 1; r <= FlowPercentCount; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        m_flowLabels[i]->setCurrentIndex(-1);
        m_flowLabels[i]->setEditText(system->GetFlow_PercentLabel(r));
        m_peakSelect[i]->setChecked(system->GetFlow_IsPeak(r));
    }

    m_step2.SetIncentiveOneTime(project.Utility_IncentiveRebateInterval() != 0);
    const bool oneTime = system->Utility_MotorPowerRebateInterval() != 0;
    m_rebateOneTime->setChecked(oneTime);
    m_rebateYearly->setChecked(!oneTime);
    SelectByTag(m_rebateUnit, system->Utility_MotorPowerRebatePer());

    m_step2.SetKwKvaChoice(system->Kw_Kva());
    m_systemName->setText(system->Application_Description());
    m_step2.SetUtilityNameText(system->Utility_Name());
    const int voltage = system->Voltage();
    m_voltage->setCurrentIndex(voltage >= 0 && voltage < m_voltage->count() ? voltage : -1);

    const bool totalHours = system->HoursSelect() == 1;
    m_yearSelect1->setChecked(!totalHours);
    m_yearSelect2->setChecked(totalHours);
    YearSelectClick();

    LoadSystemParameters(*system, m_state);
    m_state.SetCurrentValue(Parameter::UtilityIncentive, project.Utility_Rebate());

    AutoSearch_Changed = system->AutoSearchChanged();
    m_exactValues = {{Parameter::MotorPower, system->Motor_Power()},
                     {Parameter::MotorPowerRebate, system->Utility_MotorPowerRebate()}};
    m_valuesInKw = project.Power_Kw_Selected();
}

void TSystemEditor::PrepareNewSystem(int applicationType)
{
    m_autoSearch->setChecked(true);
    m_bypass->setChecked(false);
    SelectByIndex(m_driveSeries, 0);
    SetMotorPowerRebateChoices(true, RebatePerSystem);
    if (m_voltage->currentIndex() < 0) SelectByIndex(m_voltage, 0);
    if (applicationType >= 0) Set_Application_Type(applicationType);
    RestoreDutyCycleDefaults();
    if (ApplicationType() == ApplicationTypeFan) SelectByTag(m_fanFlowControl, 0);
    if (ApplicationType() == ApplicationTypePump) SelectByTag(m_pumpFlowControl, 0);
}

void TSystemEditor::PrepareAddedSystem()
{
    m_systemName->clear();
    m_catalogNumber->clear();
    for (const auto &[parameter, field] : m_edits)
        m_fields.ShowDefaultText(parameter);
    for (QCheckBox *peak : m_peakSelect)
        peak->setChecked(false);
    m_yearSelect1->setChecked(true);
    YearSelectClick();
    AutoSearch_Changed = false;
    m_exactValues.clear();
    m_valuesInKw = m_state.Project_Analysis.Power_Kw_Selected();
    {
        // No search yet: the drive follows the defaults below, once.
        const QSignalBlocker quietSearch(m_autoSearch);
        const QSignalBlocker quietBypass(m_bypass);
        PrepareNewSystem(-1);
    }
    EstimateMotorFla();
    UpdateDriveData(false, false);
    if (m_catalogEmpty) ShowDriveFound(false, false);
}

void TSystemEditor::SetMotorPowerRebateChoices(bool oneTime, int rebatePer)
{
    m_rebateOneTime->setChecked(oneTime);
    m_rebateYearly->setChecked(!oneTime);
    SelectByTag(m_rebateUnit, rebatePer);
}

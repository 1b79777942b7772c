/*
 * Supplies the texts, pictures and page choices that the energy report template asks for, one
 * record per system in the project's report order. RunEnergyReport calls StartRun, builds the
 * report with this object as its content, then calls FinishRun and sets the document title and
 * author. GetValue and BeforePrint both pass through ensureRecordLoaded. That step maps a record
 * through m_order to a system and runs the calculation only when the system changes. Each
 * calculation also renders that system's charts as pictures into the run's folder. Names are
 * lowercased and looked up in static tables of result fields, fixed captions and parameter titles.
 * CurrentSystem, SystemsDone and m_record are the shared run state. DataSetEof and
 * ApplyPageSelection both end the run by raising SystemsDone to the system count.
 */
#include "TEnergyReportContent.h"

#include "Captions.h"
#include "LifeCycleTexts.h"
#include "LogoPicture.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "TEnergyEstimation.h"
#include "XebEnergyFeatures.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace RF = ResultField;

namespace
{

// Matches the header's application numbering (0 fan, 1 pump, 2 cooling tower); only pumps print
// the minimum-head field and its label.
constexpr int ApplicationPump = 1;
// The rebate interval value for which years 2 to 5 of the utility rebate are printed; any other
// interval leaves those placeholders blank.
constexpr int RebateIntervalYearly = 0;
// One entry per chart in Choices.ShowChart and in the chartOfChoice table of FillObjectPicture;
// the energy_picture boxes are numbered against these seven slots.
constexpr int ChartChoiceCount = 7;
// Hours of a year as the analysis counts it, and the full year that replaces it under feature 28.
constexpr double ShortYearHours = 8736;
constexpr double FullYearHours = 8760;

// Placeholders that print one result field.
const QHash<QString, int> &fieldPlaceholders()
{
    // Built by the lambda on the first call only, and shared by every later lookup; all keys are
    // lower case because GetValue lowercases the name before value() searches.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        // Seven application_name variants and system_id01 all print the same system identification
        // field, so any of these boxes in the template shows the same text.
        for (const char *name :
             {"application_name", "application_name2", "application_name3", "application_name4",
              "application_name5", "application_name6", "application_name7", "system_id01"})
            t.insert(QLatin1String(name), RF::SystemIdLabel);
        // Both of these names print the system type field.
        t.insert(QStringLiteral("application_field01"), RF::SystemType);
        t.insert(QStringLiteral("system_id02"), RF::SystemType);
        t.insert(QStringLiteral("system_id03"), RF::FlowType);
        t.insert(QStringLiteral("co2label"), RF::Co2LabelMain);
        t.insert(QStringLiteral("weightlabel"), RF::WeightLabelMain);
        // Pairs of placeholder name and result field number, copied into the hash below; a name
        // inserted twice keeps the last field, since QHash::insert replaces.
        const std::pair<const char *, int> fields[] = {
            {"field_catanumb", RF::CatalogNumber},
            {"field_drivinstcost", RF::DriveInstallationCost},
            {"field_drivmotreffc", RF::DriveMotorEfficiency},
            {"field_drivpric", RF::DrivePrice},
            {"field_motreffc", RF::MotorEfficiency},
            {"field_motreffclostperrwnd", RF::MotorEfficiencyLostPerRewind},
            {"field_motrfla", RF::MotorFla},
            {"field_motrnumboftimerwnd", RF::MotorNumberOfTimesRewound},
            {"field_motrpowr", RF::MotorPower},
            {"field_motrpric", RF::MotorPrice},
            {"field_motrrpm", RF::MotorRpm},
            {"field_motrvltg", RF::MotorVoltage},
            {"field_numbofsyst", RF::NumberOfSystems},
            {"field_utilaltrrate", RF::UtilityAlternateRate},
            {"field_utildmndchrg", RF::UtilityDemandCharge},
            {"field_utildmndchrgrebt", RF::UtilityDemandChargeRebate},
            {"field_utilinctrebt", RF::UtilityIncentiveRebate},
            {"field_utilmotrpowrrebt", RF::UtilityMotorPowerRebate},
            {"field_utilrate", RF::UtilityRate},
            {"field_savings01", RF::Opr_Hours},
            {"field_savings02", RF::Present_Kw},
            {"field_savings03", RF::Kw_System},
            {"field_savingstotal", RF::Kw_Saved},
            {"field_savingstotal01", RF::Tot_Opr_Hours},
            {"field_savingstotal02", RF::Tot_Present_Kw},
            {"field_savingstotal03", RF::Tot_Kw_System},
            {"field_savingstotaltotal", RF::Tot_Kw_Saved},
            {"field_estimationsingle01", RF::Energy_Saved},
            {"field_estimationsingle02", RF::Demand_Saved},
            {"field_estimationsingle03", RF::Tot_Single},
            {"field_estimationtotal01", RF::Tot_Energy_Saved},
            {"field_estimationtotal02", RF::Tot_Demand_Saved},
            {"field_estimationtotal03", RF::Tot_Multi},
            {"field_simplepaybacktime", RF::PaybackLabel02},
            {"field_single_cfp01", RF::Present_Co2},
            {"field_single_cfp02", RF::Co2_System},
            {"field_single_cfp03", RF::Co2_Saved},
            {"field_total_cfp01", RF::Tot_Present_Co2},
            {"field_total_cfp02", RF::Tot_Co2_System},
            {"field_total_cfp03", RF::Tot_Co2_Saved},
            {"field_totalpaybacky101", RF::Tot_Equipment_Cost},
            {"field_totalpaybacky102", RF::Tot_Install_Cost},
            {"field_totalpaybacky103", RF::Tot_Util_Rebate},
            {"field_totalpaybacky104", RF::Tot_Energy_Saved_Year1},
            {"field_totalpaybacky204", RF::Tot_Energy_Saved_Year2},
            {"field_totalpaybacky304", RF::Tot_Energy_Saved_Year3},
            {"field_totalpaybacky404", RF::Tot_Energy_Saved_Year4},
            {"field_totalpaybacky504", RF::Tot_Energy_Saved_Year5},
            {"field_totalpaybackyt01", RF::Tot_Equipment_Cost_5Years},
            {"field_totalpaybackyt02", RF::Tot_Install_Cost_5Years},
            {"field_totalpaybackyt03", RF::Tot_Util_Rebate_5Years},
            {"field_totalpaybackyt04", RF::Tot_Energy_Saved_After_5Years},
            {"field_totalpaybacktotal01", RF::Net_Cash_Flow_Year1},
            {"field_totalpaybacktotal02", RF::Net_Cash_Flow_Year2},
            {"field_totalpaybacktotal03", RF::Net_Cash_Flow_Year3},
            {"field_totalpaybacktotal04", RF::Net_Cash_Flow_Year4},
            {"field_totalpaybacktotal05", RF::Net_Cash_Flow_Year5},
            {"field_totalpaybackttotal01", RF::Net_Cash_Flow_Total_5Year},
            {"field_savdutildmndchrg_yer1", RF::SavdUtilDmndChrg_Yer1},
            {"field_savdutildmndchrg_yer2", RF::SavdUtilDmndChrg_Yer2},
            {"field_savdutildmndchrg_yer3", RF::SavdUtilDmndChrg_Yer3},
            {"field_savdutildmndchrg_yer4", RF::SavdUtilDmndChrg_Yer4},
            {"field_savdutildmndchrg_yer5", RF::SavdUtilDmndChrg_Yer5},
            {"field_savdutildmndchrg_totl", RF::SavdUtilDmndChrg_Totl},
            {"paybperyear_expn_flowctrl_year1", RF::Expenses_Year1},
            {"paybperyear_expntotl_flowctrl_5yearsum", RF::ExpensesTotal_5YearSum},
            {"paybperyear_expntotl_flowctrl_year1", RF::ExpensesTotal_Year1},
        };
        // Structured bindings unpack each pair; QLatin1String is used because every name here is
        // plain ASCII.
        for (const auto &[name, number] : fields)
            t.insert(QLatin1String(name), number);
        // The life-cycle figures of the system by their field names ("LifeCycle_NetPresentValue").
        for (const TLifeCycleFigure &figure : LifeCycleFigures)
            t.insert(TResultFields::ControlNames(figure.Field).value(0).toLower(), figure.Field);
        // The life-cycle settings line is a single field rather than a figure, so it is added
        // outside the loop.
        t.insert(QStringLiteral("lifecycle_settings"), RF::LifeCycle_Settings);
        return t;
    }();
    return table;
}

// Years 2 to 5 of the utility rebate: printed only for a yearly rebate.
const QHash<QString, int> &yearlyRebatePlaceholders()
{
    // Kept apart from fieldPlaceholders because value() must check the system's rebate interval
    // before printing these four fields.
    static const QHash<QString, int> table{
        {QStringLiteral("field_totalpaybacky203"), RF::Tot_Util_Rebate_Year2},
        {QStringLiteral("field_totalpaybacky303"), RF::Tot_Util_Rebate_Year3},
        {QStringLiteral("field_totalpaybacky403"), RF::Tot_Util_Rebate_Year4},
        {QStringLiteral("field_totalpaybacky503"), RF::Tot_Util_Rebate_Year5}};
    return table;
}

// Captions of the Step 3 overview labels: fixed ones, and those titled after a parameter.
const QHash<QString, QString> &fixedLabels()
{
    // Captions returned as they stand; value() checks these after both field tables, so a name
    // here that also appears in a field table would never be reached.
    static const QHash<QString, QString> table{
        {QStringLiteral("label_catanumb"), QStringLiteral("Catalog #:")},
        {QStringLiteral("label_drivinstcost"), QStringLiteral("Install Cost:")},
        {QStringLiteral("label_motrfla"), QStringLiteral("FLA:")},
        {QStringLiteral("label_motrnumboftimerwnd"), QStringLiteral("Times Rewound:")},
        {QStringLiteral("label_motrpowr"), QStringLiteral("Power:")},
        {QStringLiteral("label_motrrpm"), QStringLiteral("RPM:")},
        {QStringLiteral("label_motrvltg"), QStringLiteral("Voltage:")},
        {QStringLiteral("label_numbofsyst"), QStringLiteral("# Systems:")},
        {QStringLiteral("label_utilaltrrate"), QStringLiteral("Alternate Rate:")},
        {QStringLiteral("label_utildmndchrg"), QStringLiteral("Demand Charge:")},
        {QStringLiteral("label_utilinctrebt"), QStringLiteral("Utility Rebate:")},
        {QStringLiteral("label_motreffclostperrwnd"), QStringLiteral("Eff. Lost/Rewind:")},
        {QStringLiteral("label_drivdata"), QStringLiteral("Drive and Installation Data")},
        {QStringLiteral("label_drivsele"), QStringLiteral("Drive Selection")},
        {QStringLiteral("field_tothours_label"), QStringLiteral("Total Hours:")},
    };
    return table;
}

// Maps label names to parameter numbers; value() prints the parameter's current Title with a
// colon, so these labels follow any retitling in m_state.Prm.
const QHash<QString, int> &parameterLabels()
{
    static const QHash<QString, int> table{
        {QStringLiteral("label_drivmotreffc"), Parameter::DriveMotorEfficiency},
        {QStringLiteral("label_drivpric"), Parameter::DrivePrice},
        {QStringLiteral("label_motreffc"), Parameter::MotorEfficiency},
        {QStringLiteral("label_motrpric"), Parameter::MotorPrice},
        {QStringLiteral("label_utildmndchrgrebt"), Parameter::DemandChargeRebate},
        {QStringLiteral("label_utilmotrpowrrebt"), Parameter::MotorPowerRebate},
        {QStringLiteral("label_utilrate"), Parameter::UtilityRate},
    };
    return table;
}

// The duty-cycle rows are named after 100, 90 .. 10: row 1 .. FlowPercentCount.
int dutyRow(const QString &name, const QString &prefix)
{
    // Returns 0 on every mismatch, which value() uses as "not this prefix", since no valid row is
    // 0.
    if (!name.startsWith(prefix)) return 0;
    bool ok = false;
    // toInt fails on anything after the digits, so "field_flowminihead" gives 0 here and is only
    // answered by its own check in value().
    const int number = name.mid(prefix.size()).toInt(&ok);
    // Only 10, 20 .. 100 are rows; "field_flow55" or "field_flow110" is rejected.
    if (!ok || number < 10 || number > 100 || number % 10 != 0) return 0;
    // Reverses the order, so the highest percentage is row 1. Example with FlowPercentCount of 10:
    // "field_flow100" gives 10 + 1 - 10 = row 1, "field_flow90" gives row 2 and "field_flow10"
    // gives row 10.
    return FlowPercentCount + 1 - number / 10;
}

// Texts of named objects that come straight from a result field.
const QHash<QString, int> &objectFields()
{
    // Object names whose text is a result field as a whole; FillObjectText marks these literal so
    // brackets inside a name or figure are not taken as placeholders.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t{
            {QStringLiteral("co2label"), RF::Co2LabelMain},
            {QStringLiteral("weightlabel"), RF::WeightLabelMain},
            {QStringLiteral("fmvpge1_utilrate_valu"), RF::UtilityRate},
            {QStringLiteral("fmvpge1_utilaltrrate_valu"), RF::UtilityAlternateRate},
            {QStringLiteral("fmvpge1_utildmndchrg_valu"), RF::UtilityDemandCharge},
            {QStringLiteral("fmvpge1_utilinctrebt_valu"), RF::UtilityIncentiveRebate},
            {QStringLiteral("summary_page_present_system_label"), RF::Tot_Present_Kw3},
            {QStringLiteral("summary_page_drive_system_label"), RF::Tot_Kw_System3},
            {QStringLiteral("summary_page_energy_saved_label"), RF::Tot_Kw_Saved3},
            {QStringLiteral("summary_page_present_system_co2_label"), RF::Tot_Present_Co23},
            {QStringLiteral("summary_page_drive_system_co2_label"), RF::Tot_Co2_System3},
            {QStringLiteral("summary_page_energy_saved_co2_label"), RF::Tot_Co2_Saved3},
            {QStringLiteral("summary_page_energy_saved_per_year_label"), RF::Tot_Energy_Saved3},
            {QStringLiteral("summary_page_demand_savings_per_year_label"), RF::Tot_Demand_Saved3},
            {QStringLiteral("summary_page_yearly_savings_label"), RF::Tot_Multi3},
            {QStringLiteral("summary_page_simple_payback_label"), RF::PaybackLabel023},
            {QStringLiteral("summary_page_total_project_cost_label"), RF::ExpensesTotal_5YearSum_Proj},
            {QStringLiteral("summary_page_total_project_cost_label2"), RF::ExpensesTotal_5YearSum_Proj},
            {QStringLiteral("fmvsummary_expensestotal"), RF::ExpensesTotal_5YearSum_Proj},
            {QStringLiteral("fmvsummary_equipmentcost"), RF::Tot_Equipment_Cost3},
            {QStringLiteral("fmvsummary_installationcost"), RF::Tot_Install_Cost3},
            {QStringLiteral("fmvsummary_totalprojectrebates"), RF::Tot_Util_Rebate3},
            {QStringLiteral("summary_page_lifecycle_settings"), RF::LifeCycle_Settings},
        };
        // The project's life-cycle figures: "SUMMARY_PAGE_LIFECYCLE_" and the figure's name in capitals.
        for (const TLifeCycleFigure &figure : LifeCycleFigures)
            t.insert(QStringLiteral("summary_page_lifecycle_") +
                         TResultFields::ControlNames(figure.Field).value(0).mid(10).toLower(),
                     figure.Field + RF::LifeCycleProjectOffset);
        // Example from the control name "LifeCycle_NetPresentValue": mid(10) drops the ten
        // characters "LifeCycle_", giving the key "summary_page_lifecycle_netpresentvalue". Adding
        // LifeCycleProjectOffset to the figure's field number selects the project's total rather
        // than the system's.
        return t;
    }();
    return table;
}

} // namespace

// Joins the recipient's non-empty lines with newlines, so blank contact, title, company or address
// entries leave no empty line.
QString PreparedForLinesText(const QString &contact, const QString &title, const QString &company,
                             const QString &address, const QString &city, const QString &stateName,
                             const QString &zip)
{
    QStringList lines;
    for (const QString &line : {contact, title, company, address})
        if (!line.isEmpty()) lines << line;
    // With the city-state-zip feature off, only the zip is printed. With it on, a line is printed
    // only when the city is set: for example "Springfield", "IL", "62701" gives "Springfield, IL
    // 62701". An empty city drops the state and zip as well.
    if (IsFeatureOff(Feature::CityStateZip)) {
        if (!zip.isEmpty()) lines << zip;
    } else if (!city.isEmpty()) {
        lines << city + QStringLiteral(", ") + stateName + QLatin1Char(' ') + zip;
    }
    return lines.join(QLatin1Char('\n'));
}

// Reads the customer record live, so texts follow later edits to m_state.
QString TProjectReportTexts::ProjectName() const
{
    return m_state.Customer_Info.Project;
}

QString TProjectReportTexts::UtilityName() const
{
    return m_state.Customer_Info.Utility_Name;
}

QString TProjectReportTexts::PreparedForLines() const
{
    const CustomerInfo_Rec &c = m_state.Customer_Info;
    // The shared line builder keeps the report and any other caller of PreparedForLinesText laying
    // out the address the same way.
    return PreparedForLinesText(c.Contact, c.Title, c.Company, c.Address, c.City, c.State, c.Zip);
}

QString TProjectReportTexts::CompanyName() const
{
    return m_state.Customer_Info.Company;
}

// An empty folder gives an empty name, which makes loadPicture fail and hide the box. Example:
// number 5 gives folder + "/005PMK.BMP", and number 12 gives "/0012PMK.BMP", because "00" is a
// fixed prefix rather than padding.
QString ChartPictureFileName(const QString &tempFolder, int number)
{
    if (tempFolder.isEmpty()) return {};
    return tempFolder + QStringLiteral("/00%1PMK.BMP").arg(number);
}

TEnergyReportContent::TEnergyReportContent(TProjectState &state, TEnergyEstimation &estimation,
                                           const TReportWindowTexts &texts, TChartPictureWriter *pictures)
    : m_state(state), m_estimation(estimation), m_texts(texts), m_pictures(pictures)
{
    // The layout choices and utility inputs are copied once here; state changes after construction
    // do not reach a run of this object.
    Choices = state.Report_Layout;
    Utility = UtilityInputsFromCustomerInfo(state.Customer_Info);
}

// Must precede the report build: it clears the run counters and takes the system order that
// records are mapped through.
void TEnergyReportContent::StartRun()
{
    SystemsDone = 0;
    CurrentSystem = -1;
    m_order = m_state.SystemsInOrder();
}

// Used as MaxRecords in RunEnergyReport, so a report that never reaches DataSetEof still stops.
int TEnergyReportContent::RecordBound() const
{
    // One record per system; a run that has not ended a little past them never will.
    return std::max(m_state.System_Count(), static_cast<int>(m_order.size())) + ReportRecordMargin;
}

// Without a picture writer there is no run folder to finish.
void TEnergyReportContent::FinishRun()
{
    if (m_pictures) m_pictures->FinishRun();
}

// A document's title and author as a reader shows them: a line, not a file's worth of text.
constexpr qsizetype DocumentInfoLength = 1000;

// simplified() turns line breaks and repeated spaces into single spaces, so a multi-line project
// name becomes one line.
QString TEnergyReportContent::DocumentTitle() const
{
    return m_texts.ProjectName().left(DocumentInfoLength).simplified();
}

// Example: "Sales\r\n\r\n  Main  Office\n" splits on each run of line breaks into "Sales", "  Main
// Office" and "". After simplifying and removing the empty entry, the lines join as "Sales, Main
// Office".
QString TEnergyReportContent::DocumentAuthor() const
{
    QStringList lines = m_state.Prepared_By_Text.left(DocumentInfoLength)
                            .split(QRegularExpression(QStringLiteral("[\\r\\n]+")));
    for (QString &line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines.join(QStringLiteral(", "));
}

// Static so it can be called with any state. A missing system gives 0 hours, which makes every
// per-point hour figure 0.
double TEnergyReportContent::ReportHoursPerYear(const TProjectState &state, int system)
{
    const TXebEnergySystemAnalysis *s = state.Project_Analysis.GetItems(system);
    if (!s) return 0;
    // HoursSelect nonzero means hours per year were entered directly. Otherwise the product is
    // used, for example 24 h x 7 days x 52 weeks = 8736.
    double hours = s->HoursSelect() != 0
                       ? static_cast<double>(s->Hours_PerYear())
                       : static_cast<double>(s->Hours_PerDay()) * s->Days_PerWeek() * s->Weeks_PerYear();
    // Only the exact value 8736 is raised to 8760 under this feature; 8735 or 8737 pass unchanged.
    if (IsFeatureOn(Feature::FullYearFor8736Hours) && hours == ShortYearHours) hours = FullYearHours;
    return hours;
}

// Restarts the records at the first system; the order is fetched here too when StartRun was not
// called.
void TEnergyReportContent::DataSetFirst()
{
    CurrentSystem = -1;
    SystemsDone = 0;
    m_record = 0;
    if (m_order.empty()) m_order = m_state.SystemsInOrder();
}

// Only advances the record. The system is calculated when a value or object of that record is
// first asked for.
void TEnergyReportContent::DataSetNext()
{
    ++m_record;
}

bool TEnergyReportContent::DataSetEof()
{
    // One record per system of the report order. A record for which no page printed never loads
    // its system, so the count of systems loaded alone would never reach the end.
    return SystemsDone >= m_state.System_Count() || m_record >= static_cast<int>(m_order.size());
}

// Every request for the same record after the first finds CurrentSystem already set and skips the
// calculation, so a page's many placeholders cost one calculation.
void TEnergyReportContent::ensureRecordLoaded(int record)
{
    if (record < 0 || record >= static_cast<int>(m_order.size())) {
        // A record past the systems ends the run rather than printing nothing for ever.
        SystemsDone = m_state.System_Count();
        return;
    }
    // The record number is a position in the report order, not a system index; m_order maps one to
    // the other.
    const int system = m_order[static_cast<size_t>(record)];
    if (system != CurrentSystem) LoadSystemForReport(system);
}

// CurrentSystem is set before the calculation so the hook and every later value() read the same
// system. A set LoadSystemHook replaces Calculate_Single_System entirely; the charts are saved
// either way.
void TEnergyReportContent::LoadSystemForReport(int system)
{
    CurrentSystem = system;
    if (LoadSystemHook)
        LoadSystemHook(system);
    else
        Calculate_Single_System(m_state, m_estimation, system, 0, Utility);
    SaveChartPictures();
    // Counted after the pictures are written; DataSetEof compares this count with the number of
    // systems.
    ++SystemsDone;
}

QString TEnergyReportContent::tempFolder() const
{
    // The run's own folder: a file planted under a fixed name in the shared temporary folder is
    // never written nor read.
    return m_pictures ? m_pictures->Folder() : QString();
}

// Without a picture writer no files exist, and loadPicture later hides every chart box.
void TEnergyReportContent::SaveChartPictures()
{
    if (!m_pictures) return;
    const TChartSet &charts = m_estimation.Results().Charts;
    // Rendered in this order; the first failure leaves the later files as they were.
    const std::pair<TChartId, int> order[] = {{chartCo2, 5},
                                              {chartDutyCycle, 2},
                                              {chartPayback, 1},
                                              {chartPowerRequired, 3},
                                              {chartEnergyUsage, 4},
                                              {chartEnergySavings, 6},
                                              {chartLifeCycle, LifeCyclePicture}};
    // The numbers give the file names that FillObjectPicture and ChartChoicePicture look up, so
    // payback is file 1 and CO2 is file 5.
    for (const auto &[chart, number] : order)
        if (!m_pictures->WriteChartPicture(charts[chart], SystemChartPictureSize,
                                           ChartPictureFileName(tempFolder(), number)))
            return;
}

// The text the last calculation left in the result field, for whichever system is current.
QString TEnergyReportContent::field(int number) const
{
    return m_estimation.Results().Fields.Text(number);
}

// Formats a raw input of the current system with the parameter's decimals; returns empty when no
// system is loaded.
QString TEnergyReportContent::inputText(int parameter) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const TXebEnergySystemAnalysis *system = project.GetItems(CurrentSystem);
    if (!system) return {};
    double value = 0;
    // Flow parameters are consecutive blocks of FlowPercentCount numbers: FirstFlowTime + 2 reads
    // GetFlow_Time(3), the third point.
    if (parameter >= Parameter::FirstFlowTime && parameter < Parameter::FirstFlowTime + FlowPercentCount)
        value = system->GetFlow_Time(parameter - Parameter::FirstFlowTime + 1);
    else if (parameter >= Parameter::FirstFlowPercent &&
             parameter < Parameter::FirstFlowPercent + FlowPercentCount)
        value = system->GetFlow_Percent(parameter - Parameter::FirstFlowPercent + 1);
    else if (parameter == Parameter::HoursPerDay)
        value = system->Hours_PerDay();
    else if (parameter == Parameter::DaysPerWeek)
        value = system->Days_PerWeek();
    else if (parameter == Parameter::WeeksPerYear)
        value = system->Weeks_PerYear();
    else if (parameter == Parameter::HoursPerYear)
        value = system->Hours_PerYear();
    else if (parameter == Parameter::DemandCharge)
        value = system->Demand_Charge();
    else if (parameter == Parameter::UtilityIncentive)
        value = project.Utility_Rebate();
    else if (parameter == Parameter::MotorPowerRebate)
        value = system->Utility_MotorPowerRebate();
    else
        value = m_state.CurrentValue(parameter);
    return FloatToText(value, 0, m_state.Decimals(parameter), LocaleFormat);
}

// ProcessEvents runs before any calculation this call may start. The name is lowercased here
// because every table key is lower case.
QString TEnergyReportContent::GetValue(const QString &name, int record)
{
    if (ProcessEvents) ProcessEvents();
    ensureRecordLoaded(record);
    return value(name.toLower());
}

QString TEnergyReportContent::value(const QString &name) const
{
    // Every answer describes CurrentSystem; before any record is loaded, every name answers empty.
    const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(CurrentSystem);
    if (!system) return {};
    const bool pump = system->Application_Type() == ApplicationPump;

    // The tables are checked first, then the special names; the first match wins.
    if (const auto it = fieldPlaceholders().constFind(name); it != fieldPlaceholders().constEnd())
        return field(*it);
    if (const auto it = yearlyRebatePlaceholders().constFind(name);
        it != yearlyRebatePlaceholders().constEnd())
        return system->Utility_MotorPowerRebateInterval() == RebateIntervalYearly ? field(*it) : QString();
    if (const auto it = fixedLabels().constFind(name); it != fixedLabels().constEnd()) return *it;
    if (const auto it = parameterLabels().constFind(name); it != parameterLabels().constEnd())
        return m_state.Prm[static_cast<size_t>(*it)].Title + QLatin1Char(':');
    if (name == QLatin1String("field_flowminihead")) return pump ? field(RF::MinimumHead) : QString();
    if (name == QLatin1String("label_flowminihead"))
        return pump ? QStringLiteral("Minimum Head:") : QString();
    if (name == QLatin1String("label_presentsystem"))
        return CaptionText(TCaption::PresentSystem) + QLatin1Char(':');
    if (name == QLatin1String("label_drivesystem"))
        return CaptionText(TCaption::DriveSystem) + QLatin1Char(':');
    // The flow-label column has no heading.
    if (name == QLatin1String("flowpercentlabel")) return QString();
    if (name.startsWith(QLatin1String("flowpercentlabel")) && name.endsWith(QLatin1String("_value"))) {
        // Cuts the point number from between the 16-letter prefix and "_value":
        // "flowpercentlabel3_value" has 23 characters, so mid(16, 1) is "3". A non-number gives 0
        // and so an empty text.
        const int point = name.mid(16, name.size() - 16 - 6).toInt();
        if (point >= 1 && point <= FlowPercentCount)
            return m_estimation.Results().FlowPoints[static_cast<size_t>(point)].PercentLabel;
        return {};
    }
    if (const int row = dutyRow(name, QStringLiteral("field_rate")))
        return system->GetFlow_IsPeak(row) ? QStringLiteral("A") : QStringLiteral("B");
    if (const int row = dutyRow(name, QStringLiteral("field_flow")))
        return inputText(Parameter::FlowPercent(row)) + QStringLiteral(" %");
    if (const int row = dutyRow(name, QStringLiteral("field_timeflow")))
        return inputText(Parameter::FlowTime(row)) + QStringLiteral(" %");
    // Example: a point taking 25 % of the time in a 8760-hour year prints 0.25 x 8760 = 2190
    // hours.
    if (const int row = dutyRow(name, QStringLiteral("field_timehflow"))) {
        // Single precision, as the hours of a point were always figured.
        const float hours = static_cast<float>(system->GetFlow_Time(row)) / 100.0f *
                            static_cast<float>(ReportHoursPerYear(m_state, CurrentSystem));
        return FloatToText(hours, 0, 0, LocaleFormat);
    }

    // With hours per year chosen, the day and week fields and their captions print the one-space
    // text, and the first field shows hours per year.
    const bool perYear = system->HoursSelect() != 0;
    const QString blank = QStringLiteral(" ");
    const QString space = QStringLiteral(" ");
    if (name == QLatin1String("field_operation01"))
        return inputText(perYear ? Parameter::HoursPerYear : Parameter::HoursPerDay) + space +
               CaptionText(TCaption::Hours);
    if (name == QLatin1String("field_operation02"))
        return perYear ? blank : inputText(Parameter::DaysPerWeek) + space + CaptionText(TCaption::Days);
    if (name == QLatin1String("field_operation03"))
        return perYear ? blank : inputText(Parameter::WeeksPerYear) + space + CaptionText(TCaption::Weeks);
    if (name == QLatin1String("field_opr_label1")) return field(RF::HoursPerDayOrYearCaption);
    if (name == QLatin1String("field_opr_label2")) return perYear ? blank : QStringLiteral("Days per Week:");
    if (name == QLatin1String("field_opr_label3")) return perYear ? blank : QStringLiteral("Weeks per Year:");
    // Entered hours per year print as typed; only the day-based product goes through
    // ReportHoursPerYear and its 8736-to-8760 rule.
    if (name == QLatin1String("field_totalhours"))
        return perYear ? inputText(Parameter::HoursPerYear) + space + CaptionText(TCaption::Hours)
                       : FloatToText(ReportHoursPerYear(m_state, CurrentSystem), 0, 0, LocaleFormat) +
                             QStringLiteral(" Hours/Year");
    return {};
}

// Loads the record's system first so that the texts, pictures and visibility below all read that
// system's results.
void TEnergyReportContent::BeforePrint(TReportObject &object, TReportRun &run)
{
    if (ProcessEvents) ProcessEvents();
    // The project's figures of the summary page need a system calculated before the first of them.
    ensureRecordLoaded(run.Record());
    ApplyObjectVisibility(object);
    if (object.Kind == TReportObjectKind::Text) FillObjectText(object);
    if (object.Kind == TReportObjectKind::Picture) FillObjectPicture(object);
    // Page choices are applied again for every object printed.
    ApplyPageSelection(run);
}

void TEnergyReportContent::ApplyObjectVisibility(TReportObject &object) const
{
    const QString name = object.Name.toLower();
    // The frame is hidden only while exporting RTF.
    if (name == QLatin1String("frame1")) object.Visible = !ExportingRtf;
    if (name == QLatin1String("shape2") || name == QLatin1String("to_field"))
        object.Visible = m_state.Show_Report_Recipient;
    // The utility label shows only in a one-system project.
    if (name == QLatin1String("utility_label_main")) object.Visible = m_state.System_Count() == 1;
}

void TEnergyReportContent::FillObjectText(TReportObject &object) const
{
    const QString name = object.Name.toLower();
    // A filled-in text is printed as it stands: a "[" in a name or a figure is no placeholder.
    if (const auto it = objectFields().constFind(name); it != objectFields().constEnd()) {
        object.Text = field(*it);
        object.Literal = true;
        return;
    }
    // Objects matched below are literal; the final else turns that off, so any other text keeps
    // its placeholders for the report builder to fill.
    const QString currency = m_state.Currency_Symbol;
    object.Literal = true;
    if (name == QLatin1String("company_info_field")) {
        object.Text = m_state.Company_Info_Text;
    } else if (name == QLatin1String("prepby_info_field")) {
        object.Text = m_state.Prepared_By_Text;
    } else if (name == QLatin1String("customer_info_field")) {
        // Blank when the recipient is hidden, matching ApplyObjectVisibility.
        object.Text = m_state.Show_Report_Recipient ? m_texts.PreparedForLines() : QString();
    } else if (name == QLatin1String("project_name_field") || name == QLatin1String("project_no_field")) {
        object.Text = m_texts.ProjectName();
    } else if (name == QLatin1String("summary_page_utility_label")) {
        object.Text = m_texts.UtilityName();
    } else if (name == QLatin1String("fmvpge1_utilinctrebt_value")) {
        // Example: with "$", a rebate of 500 and no decimals, the text is "$ 500; " followed by
        // the interval word. The numbers go through UTF-8 for asprintf and come back as a QString.
        object.Text =
            QString::asprintf(
                "%s %s; ", qUtf8Printable(currency),
                qUtf8Printable(FloatToText(m_state.Project_Analysis.Utility_Rebate(), 0,
                                           m_state.Decimals(Parameter::UtilityIncentive), LocaleFormat))) +
            IntervalWord(m_state.Project_Analysis.Utility_IncentiveRebateInterval());
    } else if (name == QLatin1String("summary_page_demand_charge_label")) {
        // Without a current system the demand charge prints as 0.
        const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(CurrentSystem);
        object.Text = currency + QLatin1Char(' ') +
                      FloatToText(system ? system->Demand_Charge() : 0, 0,
                                  m_state.Decimals(Parameter::DemandCharge), LocaleFormat);
    } else if (name == QLatin1String("summury_page_utility_incentive_label")) {
        // Cleared first so a project with more than one system, or no current system, prints
        // nothing here.
        object.Text.clear();
        const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(CurrentSystem);
        if (m_state.System_Count() == 1 && system) {
            // The rebate is per power unit when Utility_MotorPowerRebatePer is 0, giving for
            // example "$/kW"; any other value gives the per-system caption.
            const QString unit = currency + QLatin1Char('/') +
                                 (system->Utility_MotorPowerRebatePer() == 0
                                      ? PowerUnitCaption(m_state.Project_Analysis.Power_Kw_Selected())
                                      : CaptionText(TCaption::PerSystem));
            object.Text = inputText(Parameter::MotorPowerRebate) + QLatin1Char(' ') + unit;
        }
    } else {
        object.Literal = false;
    }
}

// Hidden first, so every failed branch below leaves the box invisible; callers ignore the returned
// result.
bool TEnergyReportContent::loadPicture(TReportObject &object, const QString &fileName,
                                       std::shared_ptr<const TChartData> chart) const
{
    object.Visible = false;
    if (!chart) {
        // The company logo: the checked picture reader takes regular files of a logo's size only.
        QImage picture;
        if (!ReadLogoPicture(fileName, &picture)) return false;
        object.Picture = picture;
        object.PicturePixels = picture.size();
        object.Visible = true;
        return true;
    }
    // A chart needs an existing, readable picture file. The box then shows the chart data, sized
    // to the file's pixels.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    // The chart is drawn from its data; the picture only has to be there and readable.
    QImageReader reader(fileName);
    if (!reader.canRead() || !reader.size().isValid()) return false;
    object.Chart = std::move(chart);
    object.PicturePixels = reader.size();
    object.Visible = true;
    return true;
}

void TEnergyReportContent::FillObjectPicture(TReportObject &object)
{
    const QString name = object.Name.toLower();
    const TChartSet &charts = m_estimation.Results().Charts;
    if (name == QLatin1String("company_logo_field")) {
        // With the logo feature off an empty name is passed, and the logo box stays hidden.
        loadPicture(object, IsFeatureOn(Feature::CompanyLogo) ? m_state.Logo_FileName : QString(), nullptr);
    } else if (name == QLatin1String("summary_page_total_payback_chart")) {
        // File 1 is the payback chart written by SaveChartPictures.
        loadPicture(object, ChartPictureFileName(tempFolder(), 1),
                    std::make_shared<TChartData>(charts[chartPayback]));
    } else if (name == QLatin1String("fpvsummary_paybackperyear")) {
        // The project payback chart is not among the per-system pictures, so it is written here
        // when its box is printed. Without a picture writer only the load is tried.
        const QString file = ChartPictureFileName(tempFolder(), ProjectPaybackPicture);
        if (m_pictures)
            m_pictures->WriteChartPicture(charts[chartProjectPayback], ProjectChartPictureSize, file);
        loadPicture(object, file, std::make_shared<TChartData>(charts[chartProjectPayback]));
    } else if (name.startsWith(QLatin1String("energy_picture"))) {
        // The chosen charts fill the picture boxes in order.
        const TChartId chartOfChoice[ChartChoiceCount] = {
            chartPayback, chartDutyCycle,     chartPowerRequired, chartEnergyUsage,
            chartCo2,     chartEnergySavings, chartLifeCycle};
        // Counts only chosen charts, so boxes fill without gaps. Example: with charts 1 and 3
        // chosen, energy_picture1 gets payback and energy_picture2 gets power required.
        int counter = 0;
        for (int i = 1; i <= ChartChoiceCount; ++i) {
            if (!Choices.ShowChart[static_cast<size_t>(i - 1)]) continue;
            ++counter;
            if (name == QStringLiteral("energy_picture%1").arg(counter))
                loadPicture(object, ChartPictureFileName(tempFolder(), ChartChoicePicture(i)),
                            std::make_shared<TChartData>(charts[chartOfChoice[i - 1]]));
        }
    }
}

void TEnergyReportContent::ApplyPageSelection(TReportRun &run)
{
    // A summary-only report raises SystemsDone to the system count, so DataSetEof ends the run
    // after the current record, and every system page is hidden.
    if (Choices.SummaryPage && !Choices.FullReport) {
        SystemsDone = m_state.System_Count();
        for (int page = rpSystemData; page <= rpLastChartPage; ++page)
            run.SetPageVisible(page, false);
        return;
    }
    // Any report that is not summary-only hides the summary page.
    run.SetPageVisible(rpSummary, false);
    if (!Choices.SystemData && Choices.ChartPages) run.SetPageVisible(rpSystemData, false);
    int chosen = 0;
    for (bool show : Choices.ShowChart)
        chosen += show ? 1 : 0;
    // Spare chart pages are hidden by count. Example: 3 chosen hides the last page and
    // rpFirstChartPage + 2, keeping the first and second chart pages.
    if (chosen >= 1 && Choices.ChartPages) {
        if (chosen <= 6) run.SetPageVisible(rpLastChartPage, false);
        if (chosen <= 4) run.SetPageVisible(rpFirstChartPage + 2, false);
        if (chosen <= 2) run.SetPageVisible(rpFirstChartPage + 1, false);
    } else {
        for (int page = rpFirstChartPage; page <= rpLastChartPage; ++page)
            run.SetPageVisible(page, false);
    }
}

QString ReportDateText()
{
    // Today's date in the default locale's short format.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

TBuiltReport RunEnergyReport(TEnergyReportContent &content, const std::function<bool(int)> &progress)
{
    // StartRun must come first: RecordBound uses the order that StartRun reads.
    content.StartRun();
    TReportBuildOptions options;
    options.DateText = ReportDateText();
    options.Progress = progress;
    options.MaxRecords = content.RecordBound();
    TBuiltReport report = BuildReport(StandardReportTemplate(), content, options);
    // Finished before the title and author are read; neither depends on the pictures.
    content.FinishRun();
    report.Title = content.DocumentTitle();
    report.Author = content.DocumentAuthor();
    return report;
}

QString ReportBaseName(const QString &projectFileName)
{
    // With no project file, a fixed default name is used.
    if (projectFileName.isEmpty()) return QStringLiteral("Plenmark Project");
    // Takes whichever separator comes last, '/' or '\'. With neither, lastIndexOf gives -1 and
    // mid(0) keeps the whole name. Example: "C:\Jobs\plant.xeb" gives "plant.xeb" before the
    // extension is removed.
    const qsizetype slash = std::max(projectFileName.lastIndexOf(QLatin1Char('/')),
                                     projectFileName.lastIndexOf(QLatin1Char('\\')));
    return RemoveFileExtension(projectFileName.mid(slash + 1));
}

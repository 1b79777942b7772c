#include "ReportSpreadsheet.h"

#include "Captions.h"
#include "DefaultCurves.h"
#include "OutputFiles.h"
#include "ProjectState.h"
#include "ResultTexts.h"
#include "SystemCalculation.h"
#include "TEnergyEstimation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <xlsxwriter.h>

#include <cmath>

namespace
{

constexpr int ApplicationPumpIndex = 1;
// Excel's limit on sheet names.
constexpr int SheetNameLength = 31;
constexpr int WideColumn = 28;
constexpr int NumberColumn = 16;
// Payback columns of the analysis: 1 the investment, 2..6 years 1 to 5, 7 the total.
constexpr int PaybackYear1 = 2;
constexpr int PaybackTotal = 7;
// Beyond five years the payback reads "> 5 Years".
constexpr double PaybackOverFiveYears = 6;

struct TFormats {
    lxw_format *Title = nullptr;
    lxw_format *Heading = nullptr;
    lxw_format *Money = nullptr;
    lxw_format *Whole = nullptr;
    lxw_format *Decimal = nullptr;
    lxw_format *Years = nullptr;
    lxw_format *Total = nullptr;
    lxw_format *TotalMoney = nullptr;
};

// A sheet and the row being written.
class TSheet
{
  public:
    TSheet(lxw_worksheet *sheet, const TFormats &formats) : m_sheet(sheet), m_formats(formats) {}
    lxw_worksheet *Sheet() const { return m_sheet; }
    int Row = 0;

    void Text(int column, const QString &text, lxw_format *format = nullptr)
    {
        worksheet_write_string(m_sheet, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(column),
                               text.toUtf8().constData(), format);
    }
    void Number(int column, double value, lxw_format *format)
    {
        if (std::isfinite(value))
            worksheet_write_number(m_sheet, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(column),
                                   value, format);
    }
    // A labelled value on a row of its own.
    void Pair(const QString &label, double value, lxw_format *format)
    {
        Text(0, label);
        Number(1, value, format);
        ++Row;
    }
    void PairText(const QString &label, const QString &value)
    {
        Text(0, label);
        Text(1, value);
        ++Row;
    }
    void Headings(const QStringList &headings)
    {
        for (int c = 0; c < headings.size(); ++c)
            Text(c, headings[c], m_formats.Heading);
        ++Row;
    }

  private:
    lxw_worksheet *m_sheet;
    const TFormats &m_formats;
};

// Excel refuses []:*?/\ in sheet names and names longer than 31 characters; names are unique
// regardless of case.
QString sheetName(const QString &wanted, QSet<QString> &used)
{
    QString name = wanted;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('_');
    name = name.trimmed().left(SheetNameLength);
    if (name.isEmpty()) name = QStringLiteral("System");
    QString unique = name;
    for (int n = 2; used.contains(unique.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(SheetNameLength - suffix.size()) + suffix;
    }
    used.insert(unique.toLower());
    return unique;
}

// The payback time as a number of years, or its words when there is none to count.
void paybackCell(TSheet &sheet, int column, double years, const TFormats &formats)
{
    if (std::isfinite(years) && years < PaybackOverFiveYears)
        sheet.Number(column, years, formats.Years);
    else
        sheet.Text(column, PaybackWords(years).Text);
}

} // namespace

bool WriteSpreadsheetFile(TProjectState &state, TEnergyEstimation &estimation, const QString &fileName,
                          QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    const QFileInfo target(fileName);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath()));
    // Staged beside the target and put in place when complete, so a failure leaves no half a
    // workbook and the old one as it was.
    TOutputFiles output;
    const int part = output.Add(fileName, error);
    if (part < 0) return false;
    const QString partial = output.StagedName(part);
    lxw_workbook *workbook = workbook_new(QFile::encodeName(partial).constData());
    if (!workbook) return fail(QStringLiteral("The workbook cannot be started."));

    const QString currency = state.Currency_Symbol;
    const QString moneyFormat = QStringLiteral("\"%1\" #,##0;-\"%1\" #,##0")
                                    .arg(QString(currency).replace(QLatin1Char('"'), QString()));
    TFormats formats;
    formats.Title = workbook_add_format(workbook);
    format_set_bold(formats.Title);
    format_set_font_size(formats.Title, 14);
    formats.Heading = workbook_add_format(workbook);
    format_set_bold(formats.Heading);
    format_set_text_wrap(formats.Heading);
    format_set_bottom(formats.Heading, LXW_BORDER_THIN);
    formats.Money = workbook_add_format(workbook);
    format_set_num_format(formats.Money, moneyFormat.toUtf8().constData());
    formats.Whole = workbook_add_format(workbook);
    format_set_num_format(formats.Whole, "#,##0");
    formats.Decimal = workbook_add_format(workbook);
    format_set_num_format(formats.Decimal, "#,##0.00");
    formats.Years = workbook_add_format(workbook);
    format_set_num_format(formats.Years, "0.000");
    formats.Total = workbook_add_format(workbook);
    format_set_bold(formats.Total);
    format_set_num_format(formats.Total, "#,##0");
    format_set_top(formats.Total, LXW_BORDER_THIN);
    formats.TotalMoney = workbook_add_format(workbook);
    format_set_bold(formats.TotalMoney);
    format_set_num_format(formats.TotalMoney, moneyFormat.toUtf8().constData());
    format_set_top(formats.TotalMoney, LXW_BORDER_THIN);

    TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    const bool metric = state.Dimension_Mode == 1;
    const QString weight = WeightUnitCaption(metric);
    const QString power = PowerUnitCaption(project.Power_Kw_Selected());
    const TUtilityInputs utility = UtilityInputsFromCustomerInfo(state.Customer_Info);
    const std::vector<int> systems = state.SystemsInOrder();
    // Every system calculated, so that the project's totals add all of them up.
    for (int system : systems)
        Calculate_Single_System(state, estimation, system, 0, utility);
    const int fc = FlowControlOwn;

    QSet<QString> used;
    TSheet overview(
        workbook_add_worksheet(workbook, sheetName(QStringLiteral("Project"), used).toUtf8().constData()),
        formats);
    worksheet_set_column(overview.Sheet(), 0, 0, WideColumn, nullptr);
    worksheet_set_column(overview.Sheet(), 1, 12, NumberColumn, nullptr);
    overview.Text(0, QStringLiteral("Plenmark Report"), formats.Title);
    overview.Row += 2;
    overview.PairText(QStringLiteral("Project"), state.Customer_Info.Project);
    overview.PairText(QStringLiteral("Customer"), state.Customer_Info.Company);
    overview.PairText(QStringLiteral("Utility"), state.Customer_Info.Utility_Name);
    overview.PairText(QStringLiteral("Currency"), currency);
    ++overview.Row;
    const QStringList headings{QStringLiteral("System"),
                               QStringLiteral("Type"),
                               QStringLiteral("Flow Control"),
                               QStringLiteral("Present System (kWh/year)"),
                               QStringLiteral("Drive System (kWh/year)"),
                               QStringLiteral("Energy Saved (kWh/year)"),
                               QStringLiteral("Energy Cost Saved (%1/year)").arg(currency),
                               QStringLiteral("Demand Savings (%1/year)").arg(currency),
                               QStringLiteral("Yearly Savings (%1/year)").arg(currency),
                               QStringLiteral("CO2 Saved (%1/year)").arg(weight),
                               QStringLiteral("Project Cost (%1)").arg(currency),
                               QStringLiteral("Simple Payback (years)")};
    overview.Headings(headings);
    const int firstSystemRow = overview.Row;
    for (int index : systems) {
        TXebEnergySystemAnalysis &system = *project.GetItems(index);
        overview.Text(0, SystemNameText(system, index));
        overview.Text(1, SystemTypeCaption(system.Application_Type()));
        overview.Text(2, SystemFlowControlCaption(index, state));
        overview.Number(3, system.GetFlowControl_OperatingPowerPerYearTotal(fc), formats.Whole);
        overview.Number(4, system.GetFlowControl_OperatingPowerPerYearTotal(FlowControlDrive), formats.Whole);
        overview.Number(5, system.GetFlowControl_SavedOperatingPowerPerYearTotal(fc), formats.Whole);
        overview.Number(6, system.GetFlowControl_SavedOperatingCostPerYearTotal(fc), formats.Money);
        overview.Number(7, system.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc), formats.Money);
        overview.Number(8, system.GetFlowControl_SavedCostPerYearTotal(fc), formats.Money);
        overview.Number(9, system.GetFlowControl_SavedCo2WeightPerYearTotal(fc), formats.Decimal);
        overview.Number(10, system.GetPaybackPerYear_ExpensesTotal(fc, PaybackTotal), formats.Money);
        paybackCell(overview, 11, system.GetFlowControl_PaybackTime(fc), formats);
        ++overview.Row;
    }
    overview.Text(0, QStringLiteral("Project Total"), formats.Total);
    overview.Number(3, project.GetFlowControl_OperatingPowerPerYearTotal(fc), formats.Total);
    overview.Number(4, project.GetFlowControl_OperatingPowerPerYearTotal(FlowControlDrive), formats.Total);
    overview.Number(5, project.GetFlowControl_SavedOperatingPowerPerYearTotal(fc), formats.Total);
    overview.Number(6, project.GetFlowControl_SavedOperatingCostPerYearTotal(fc), formats.TotalMoney);
    overview.Number(7, project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, PaybackYear1),
                    formats.TotalMoney);
    overview.Number(8, project.GetFlowControl_SavedCostPerYearTotal(fc), formats.TotalMoney);
    overview.Number(9, project.GetFlowControl_SavedCo2WeightPerYearTotal(fc), formats.Total);
    overview.Number(10, project.GetPaybackPerYear_ExpensesTotal(fc, PaybackTotal), formats.TotalMoney);
    paybackCell(overview, 11, project.GetFlowControl_PaybackTime(fc), formats);
    worksheet_freeze_panes(overview.Sheet(), static_cast<lxw_row_t>(firstSystemRow), 1);

    for (int index : systems) {
        TXebEnergySystemAnalysis &system = *project.GetItems(index);
        TSheet sheet(workbook_add_worksheet(
                         workbook, sheetName(SystemNameText(system, index), used).toUtf8().constData()),
                     formats);
        worksheet_set_column(sheet.Sheet(), 0, 0, WideColumn, nullptr);
        worksheet_set_column(sheet.Sheet(), 1, 13, NumberColumn, nullptr);
        sheet.Text(0, SystemNameText(system, index), formats.Title);
        sheet.Row += 2;
        sheet.PairText(QStringLiteral("Type"), SystemTypeCaption(system.Application_Type()));
        sheet.PairText(QStringLiteral("Flow Control"), SystemFlowControlCaption(index, state));
        sheet.Pair(QStringLiteral("Motor Power (%1)").arg(power), system.Motor_Power(), formats.Decimal);
        sheet.Pair(QStringLiteral("Motor Efficiency (%)"), system.Mtr_Eff(), formats.Decimal);
        sheet.Pair(QStringLiteral("Voltage (V)"), MotorVoltageAt(system.Voltage()), formats.Whole);
        sheet.Pair(QStringLiteral("FLA (A)"), system.Fla(), formats.Decimal);
        if (system.Application_Type() == ApplicationPumpIndex)
            sheet.Pair(QStringLiteral("Minimum Head (%1)").arg(PressureUnitCaption(metric)), system.Head(),
                       formats.Decimal);
        sheet.Pair(QStringLiteral("Number of Systems"), system.Systems(), formats.Whole);
        sheet.Pair(QStringLiteral("Operating Hours (hours/year)"), system.OperatingTimePerYear(),
                   formats.Whole);
        sheet.Pair(QStringLiteral("Drive Price (%1)").arg(currency), system.Drive_Sell_Price(),
                   formats.Money);
        sheet.Pair(QStringLiteral("Installation Cost (%1)").arg(currency), system.Installation_Cost(),
                   formats.Money);
        sheet.PairText(QStringLiteral("Catalog Number"), system.Catalog_Number());
        sheet.Pair(QStringLiteral("Utility Rate (%1/kWh)").arg(currency), system.Utility_Rate(),
                   formats.Decimal);
        ++sheet.Row;

        // The duty points with the figures of the drive, across the line and the system's own control.
        sheet.Text(0, QStringLiteral("Duty Cycle"), formats.Heading);
        ++sheet.Row;
        const int controls[] = {FlowControlDrive, FlowControlAcrossTheLine, fc};
        const QString controlNames[] = {CaptionText(TCaption::Drive), QStringLiteral("Across the Line"),
                                        SystemFlowControlCaption(index, state).isEmpty()
                                            ? CaptionText(TCaption::PresentSystem)
                                            : SystemFlowControlCaption(index, state)};
        QStringList pointHeadings{QStringLiteral("Point"), QStringLiteral("Flow (%)"),
                                  QStringLiteral("Time (%)"), QStringLiteral("Time (hours/year)")};
        for (const QString &name : controlNames)
            pointHeadings << QStringLiteral("%1: Power Required (kW)").arg(name)
                          << QStringLiteral("%1: Energy (kWh/year)").arg(name)
                          << QStringLiteral("%1: Cost (%2/year)").arg(name, currency);
        sheet.Headings(pointHeadings);
        for (int point = 1; point <= FlowPercentCount; ++point) {
            if (system.GetFlow_Time(point) <= 0 && system.GetFlow_Percent(point) <= 0) continue;
            sheet.Number(0, point, formats.Whole);
            sheet.Number(1, system.GetFlow_Percent(point), formats.Whole);
            sheet.Number(2, system.GetFlow_Time(point), formats.Whole);
            sheet.Number(3, system.GetFlowPercent_OperatingTimePerYear(fc, point), formats.Whole);
            int column = 4;
            for (int control : controls) {
                sheet.Number(column++, system.GetFlowPercent_OperatingPowerRequiredTotal(control, point),
                             formats.Decimal);
                sheet.Number(column++, system.GetFlowPercent_OperatingPowerPerYearTotal(control, point),
                             formats.Whole);
                sheet.Number(column++,
                             system.GetFlowPercent_OperatingCostPerYear(control, point) * system.Systems(),
                             formats.Money);
            }
            ++sheet.Row;
        }
        ++sheet.Row;

        // The payback analysis as the report's system page shows it.
        sheet.Text(0, QStringLiteral("Payback Analysis (%1)").arg(currency), formats.Heading);
        ++sheet.Row;
        sheet.Headings({QString(), QStringLiteral("Year 1"), QStringLiteral("Year 2"),
                        QStringLiteral("Year 3"), QStringLiteral("Year 4"), QStringLiteral("Year 5"),
                        QStringLiteral("Total")});
        using Getter = double (TXebEnergySystemAnalysis::*)(int, int);
        const std::pair<const char *, Getter> rows[] = {
            {"Equipment Cost", &TXebEnergySystemAnalysis::GetPaybackPerYear_EquipmentCostTotal},
            {"Installation Cost", &TXebEnergySystemAnalysis::GetPaybackPerYear_InstallationCostTotal},
            {"Utility Rebate", &TXebEnergySystemAnalysis::GetPaybackPerYear_UtilityRebateTotal},
            {"Demand Savings", &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedUtilityDemandChargeTotal},
            {"Energy Saved", &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedOperatingCostTotal},
            {"Total", &TXebEnergySystemAnalysis::GetPaybackPerYear_PaybackTotal},
        };
        for (const auto &[caption, getter] : rows) {
            const bool total = QLatin1String(caption) == QLatin1String("Total");
            sheet.Text(0, QLatin1String(caption), total ? formats.Total : nullptr);
            for (int year = PaybackYear1; year <= PaybackTotal; ++year)
                sheet.Number(year - 1, (system.*getter)(fc, year),
                             total ? formats.TotalMoney : formats.Money);
            ++sheet.Row;
        }
        ++sheet.Row;
        sheet.Text(0, QStringLiteral("Simple Payback (years)"), formats.Heading);
        paybackCell(sheet, 1, system.GetFlowControl_PaybackTime(fc), formats);
    }

    const lxw_error status = workbook_close(workbook);
    if (status != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(status)));
    return output.Commit(error);
}

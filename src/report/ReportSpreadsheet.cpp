#include "ReportSpreadsheet.h"

#include "Captions.h"
#include "DefaultCurves.h"
#include "LifeCycle.h"
#include "OutputFiles.h"
#include "ProjectState.h"
#include "ReportFiles.h"
#include "ResultTexts.h"
#include "TEnergyEstimation.h"
#include "TEnergyReportContent.h"
#include "TResultInputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <locale.h>
#include <vector>

namespace
{

constexpr int ApplicationPumpIndex = 1;
// Excel's limits: 31 characters in a sheet name, 32 767 in a cell.
constexpr qsizetype SheetNameLength = 31;
constexpr qsizetype CellTextLength = 32767;
// Column widths, in characters of the default font: the narrowest and the widest column, and the
// room left beside the longest text. Headings wrap at their blanks, so they ask for their longest
// word, or this much when that is less.
constexpr double MinColumnWidth = 8;
constexpr double MaxColumnWidth = 60;
constexpr double ColumnMargin = 2;
constexpr double HeadingWidth = 16;
// Bold letters are wider than plain ones.
constexpr double BoldWidth = 1.1;
// A sheet wider than this prints across the paper.
constexpr double PortraitWidth = 90;
// The currency sign in a number format: a few characters, so the format stays one Excel reads.
constexpr qsizetype FormatCurrencyLength = 16;
// Payback columns of the analysis: 1 the investment, 2..6 years 1 to 5, 7 the total.
constexpr int PaybackYear1 = 2;
constexpr int PaybackTotal = 7;
// Beyond five years the payback reads "> 5 Years".
constexpr double PaybackOverFiveYears = 6;

const QChar Ellipsis(0x2026);

// A character XML 1.0 cannot carry, or one Excel does not show: the control characters (tab and
// line feed excepted), half a surrogate pair and the two non-characters at the end of the plane.
// `i` moves past the second half of a pair.
bool unsafeCharacter(const QString &text, qsizetype &i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        ++i;
        return false;
    }
    if (c.isSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF)) return true;
    return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n');
}

// The first `length` UTF-16 units, without cutting a surrogate pair in two.
QString leftWhole(const QString &text, qsizetype length)
{
    if (text.size() <= length) return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length);
}

// Without blanks and apostrophes at either end: Excel refuses a sheet name that starts or ends
// with an apostrophe.
QString trimmedSheetName(QString name)
{
    for (;;) {
        QString next = name.trimmed();
        while (next.startsWith(QLatin1Char('\'')))
            next.remove(0, 1);
        while (next.endsWith(QLatin1Char('\'')))
            next.chop(1);
        if (next == name) return name;
        name = next;
    }
}

// The first failure of a library call; it ends the workbook.
struct TStatus {
    lxw_error Error = LXW_NO_ERROR;
    QString Where;
    bool Check(lxw_error error, const QString &where)
    {
        if (error != LXW_NO_ERROR && Error == LXW_NO_ERROR) {
            Error = error;
            Where = where;
        }
        return error == LXW_NO_ERROR;
    }
    bool Failed() const { return Error != LXW_NO_ERROR; }
};

struct TFormats {
    lxw_format *Title = nullptr;
    lxw_format *Heading = nullptr;
    lxw_format *Money = nullptr;
    lxw_format *Whole = nullptr;
    lxw_format *Decimal = nullptr;
    lxw_format *Years = nullptr;
    lxw_format *Total = nullptr;
    lxw_format *TotalMoney = nullptr;
    // Characters the currency adds to a money cell.
    qsizetype CurrencyWidth = 0;
};

// A sheet and the row being written. It measures what it writes, so that each column is made as
// wide as its longest text.
class TSheet
{
  public:
    TSheet(lxw_worksheet *sheet, const TFormats &formats, TStatus &status)
        : m_sheet(sheet), m_formats(formats), m_status(status)
    {
    }
    int Row = 0;

    void Text(int column, const QString &text, lxw_format *format = nullptr)
    {
        const QString safe = SpreadsheetCellText(text);
        // Always a text: a name that starts with "=" stays a name and never becomes a formula.
        check(worksheet_write_string(m_sheet, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(column),
                                     safe.toUtf8().constData(), format),
              column);
        measureText(column, safe, format);
    }
    void Number(int column, double value, lxw_format *format)
    {
        if (!std::isfinite(value)) return;
        check(worksheet_write_number(m_sheet, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(column),
                                     value, format),
              column);
        widen(column, numberWidth(value, format));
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
    void FreezePanes(int row, int column)
    {
        worksheet_freeze_panes(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
    }
    // Each column as wide as its longest text, within bounds; printed one page wide, across the
    // paper when the sheet is wide.
    void Finish()
    {
        double total = 0;
        for (size_t c = 0; c < m_widths.size(); ++c) {
            const double width = std::clamp(m_widths[c] + ColumnMargin, MinColumnWidth, MaxColumnWidth);
            total += width;
            m_status.Check(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                                width, nullptr),
                           QStringLiteral("the width of column %1").arg(c + 1));
        }
        worksheet_fit_to_pages(m_sheet, 1, 0);
        if (total > PortraitWidth) worksheet_set_landscape(m_sheet);
    }

  private:
    void check(lxw_error error, int column)
    {
        if (error == LXW_NO_ERROR) return;
        char name[LXW_MAX_CELL_NAME_LENGTH] = {};
        lxw_rowcol_to_cell(name, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(column));
        m_status.Check(error, QStringLiteral("cell %1").arg(QLatin1String(name)));
    }
    void widen(int column, double width)
    {
        const auto c = static_cast<size_t>(column);
        if (m_widths.size() <= c) m_widths.resize(c + 1, 0);
        m_widths[c] = std::max(m_widths[c], width);
    }
    void measureText(int column, const QString &text, lxw_format *format)
    {
        // A title runs on over the empty cells beside it.
        if (format == m_formats.Title) return;
        qsizetype longestLine = 0, longestWord = 0, line = 0, word = 0;
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                line = word = 0;
                continue;
            }
            ++line;
            word = c.isSpace() ? 0 : word + 1;
            longestLine = std::max(longestLine, line);
            longestWord = std::max(longestWord, word);
            // Wider than any column may be: the rest does not count.
            if (longestLine > static_cast<qsizetype>(MaxColumnWidth) &&
                longestWord > static_cast<qsizetype>(MaxColumnWidth))
                break;
        }
        if (format == m_formats.Heading)
            widen(column, std::max(static_cast<double>(longestWord),
                                   std::min(static_cast<double>(longestLine), HeadingWidth)) *
                              BoldWidth);
        else
            widen(column, static_cast<double>(longestLine) * (format == m_formats.Total ? BoldWidth : 1));
    }
    // The characters of a number as its format shows it.
    double numberWidth(double value, lxw_format *format) const
    {
        const double digits = std::floor(std::log10(std::max(1.0, std::abs(value)))) + 1;
        double width = digits + std::floor((digits - 1) / 3) + (value < 0 ? 1 : 0);
        if (format == m_formats.Decimal) width += 3;
        if (format == m_formats.Years) width += 4;
        if (format == m_formats.Money || format == m_formats.TotalMoney)
            width += static_cast<double>(m_formats.CurrencyWidth) + 1;
        if (format == m_formats.Total || format == m_formats.TotalMoney) width *= BoldWidth;
        return width;
    }

    lxw_worksheet *m_sheet;
    const TFormats &m_formats;
    TStatus &m_status;
    std::vector<double> m_widths;
};

// The yearly flows of years 0..N, each as received (the cash flow), discounted to year 0 and
// summed up to its year, for each column group: the project first, then every system.
struct TCashFlowColumns {
    QString Name;
    const TLifeCycleResult *Result;
};

void lifeCycleSheet(TSheet &sheet, const TFormats &formats, const TLifeCycleSettings &settings,
                    const std::vector<TCashFlowColumns> &groups, const QString &currency)
{
    sheet.Text(0, QStringLiteral("Life-Cycle Cash Flow (%1)").arg(currency), formats.Title);
    sheet.Row += 2;
    sheet.Pair(QStringLiteral("Analysis Period (years)"), settings.Period, formats.Whole);
    sheet.Pair(QStringLiteral("Discount Rate (%)"), settings.DiscountPercent, formats.Decimal);
    sheet.Pair(QStringLiteral("Price Escalation (%/year)"), settings.EscalationPercent, formats.Decimal);
    sheet.Pair(QStringLiteral("Maintenance Saving (%1/year per system)").arg(currency),
               settings.MaintenanceSaving, formats.Money);
    ++sheet.Row;
    QStringList headings{QStringLiteral("Year")};
    for (const TCashFlowColumns &group : groups)
        headings << QStringLiteral("%1: Cash Flow").arg(group.Name)
                 << QStringLiteral("%1: Discounted Cash Flow").arg(group.Name)
                 << QStringLiteral("%1: Cumulative Discounted Cash Flow").arg(group.Name);
    sheet.Headings(headings);
    const int firstYearRow = sheet.Row;
    for (int year = 0; year <= settings.Period; ++year) {
        const auto t = static_cast<size_t>(year);
        sheet.Number(0, year, formats.Whole);
        int column = 1;
        for (const TCashFlowColumns &group : groups) {
            const TLifeCycleResult &result = *group.Result;
            // A system that could not be calculated has no flows: its cells stay empty.
            if (t < result.CashFlow.size() && t < result.CumulativeDiscountedCashFlow.size()) {
                const std::vector<double> &cumulative = result.CumulativeDiscountedCashFlow;
                sheet.Number(column, result.CashFlow[t], formats.Money);
                sheet.Number(column + 1, year == 0 ? cumulative[t] : cumulative[t] - cumulative[t - 1],
                             formats.Money);
                sheet.Number(column + 2, cumulative[t], formats.Money);
            }
            column += 3;
        }
        ++sheet.Row;
    }
    sheet.FreezePanes(firstYearRow, 1);
    sheet.Finish();
}

// The payback time as a number of years, or its words when there is none to count.
void paybackCell(TSheet &sheet, int column, double years, const TFormats &formats)
{
    if (std::isfinite(years) && years < PaybackOverFiveYears)
        sheet.Number(column, years, formats.Years);
    else
        sheet.Text(column, PaybackWords(years).Text);
}

// libxlsxwriter writes its numbers (cell values, column widths) with the C library's printf, which
// follows the numeric locale: under a German or French locale it would write decimal commas that
// no spreadsheet program reads. While the workbook is written, this thread runs under the C
// locale's number format; the process' locale stays as it is.
class TCNumberFormat
{
  public:
    TCNumberFormat()
    {
        locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (!base) return;
        m_locale = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!m_locale) {
            freelocale(base);
            return;
        }
        m_previous = uselocale(m_locale);
    }
    ~TCNumberFormat()
    {
        if (!m_locale) return;
        uselocale(m_previous);
        freelocale(m_locale);
    }
    TCNumberFormat(const TCNumberFormat &) = delete;
    TCNumberFormat &operator=(const TCNumberFormat &) = delete;
    bool IsSet() const { return m_locale != static_cast<locale_t>(nullptr); }

  private:
    locale_t m_locale = static_cast<locale_t>(nullptr);
    locale_t m_previous = static_cast<locale_t>(nullptr);
};

} // namespace

QString SpreadsheetCellText(const QString &text)
{
    if (text.size() <= CellTextLength) return ReportFileText(text);
    return ReportFileText(leftWhole(text, CellTextLength - 1)) + Ellipsis;
}

QString SpreadsheetSheetName(const QString &wanted, const QString &fallback, QSet<QString> &used)
{
    // Excel keeps "History" for itself.
    used.insert(QStringLiteral("history"));
    // Blanks and apostrophes in front go first, so that what follows them is what the name keeps.
    qsizetype first = 0;
    while (first < wanted.size() && (wanted.at(first).isSpace() || wanted.at(first) == QLatin1Char('\'')))
        ++first;
    QString name;
    for (qsizetype i = first; i < wanted.size(); ++i) {
        const qsizetype start = i;
        if (unsafeCharacter(wanted, i) || QStringLiteral("[]:*?/\\").contains(wanted.at(i)))
            name += QLatin1Char('_');
        else
            name += QStringView(wanted).mid(start, i - start + 1);
        // Enough to choose from.
        if (name.size() > SheetNameLength) break;
    }
    name = trimmedSheetName(leftWhole(trimmedSheetName(name), SheetNameLength));
    if (name.isEmpty()) name = fallback;
    QString unique = name;
    for (int n = 2; used.contains(unique.toCaseFolded()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = trimmedSheetName(leftWhole(name, SheetNameLength - suffix.size())) + suffix;
    }
    used.insert(unique.toCaseFolded());
    return unique;
}

bool WriteSpreadsheetFile(TProjectState &state, const TReportWindowTexts &texts,
                          const TUtilityInputs &utility, const QString &fileName, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    const QFileInfo target(fileName);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath()));
    const TCNumberFormat numberFormat;
    if (!numberFormat.IsSet())
        return fail(QStringLiteral("The number format of the workbook cannot be set."));
    // Staged beside the target and put in place when complete, so a failure leaves no half a
    // workbook and the old one as it was.
    TOutputFiles output;
    const int part = output.Add(fileName, error);
    if (part < 0) return false;
    const QString partial = output.StagedName(part);
    lxw_workbook *workbook = workbook_new(QFile::encodeName(partial).constData());
    if (!workbook) return fail(QStringLiteral("The workbook cannot be started."));
    TStatus status;
    // Ends a workbook that failed before it was written: nothing goes to the disk.
    auto abandon = [&](const QString &reason) {
        lxw_workbook_free(workbook);
        return fail(reason);
    };

    // The currency as a number format shows it: without quotes and control characters.
    QString currencySign;
    for (const QChar c : state.Currency_Symbol.left(FormatCurrencyLength))
        if (c != QLatin1Char('"') && c.category() != QChar::Other_Control && !c.isSurrogate())
            currencySign += c;
    // In the headings the currency is a sign too: a longer one is shortened there, and kept whole
    // (as far as a cell takes it) in its own cell.
    const QString currency =
        state.Currency_Symbol.size() > FormatCurrencyLength
            ? ReportFileText(leftWhole(state.Currency_Symbol, FormatCurrencyLength - 1)) + Ellipsis
            : ReportFileText(state.Currency_Symbol);
    const QString moneyFormat = QStringLiteral("\"%1\" #,##0;-\"%1\" #,##0").arg(currencySign);
    TFormats formats;
    formats.CurrencyWidth = currencySign.size();
    lxw_format **all[] = {&formats.Title,   &formats.Heading, &formats.Money, &formats.Whole,
                          &formats.Decimal, &formats.Years,   &formats.Total, &formats.TotalMoney};
    for (lxw_format **format : all)
        if (!(*format = workbook_add_format(workbook))) return abandon(QStringLiteral("Out of memory."));
    format_set_bold(formats.Title);
    format_set_font_size(formats.Title, 14);
    format_set_bold(formats.Heading);
    format_set_text_wrap(formats.Heading);
    format_set_bottom(formats.Heading, LXW_BORDER_THIN);
    format_set_num_format(formats.Money, moneyFormat.toUtf8().constData());
    format_set_num_format(formats.Whole, "#,##0");
    format_set_num_format(formats.Decimal, "#,##0.00");
    format_set_num_format(formats.Years, "0.000");
    format_set_bold(formats.Total);
    format_set_num_format(formats.Total, "#,##0");
    format_set_top(formats.Total, LXW_BORDER_THIN);
    format_set_bold(formats.TotalMoney);
    format_set_num_format(formats.TotalMoney, moneyFormat.toUtf8().constData());
    format_set_top(formats.TotalMoney, LXW_BORDER_THIN);

    // Every system calculated, so that the project's totals add all of them up: in views of our
    // own, with the caller's Step 2 values, and the project's values put back at the end.
    const TUtilityInputsRestorer restorer(state);
    const TProjectStateInputs resultInputs(state);
    TEnergyEstimation estimation(state, resultInputs);
    TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    const bool metric = state.Dimension_Mode == 1;
    const QString weight = WeightUnitCaption(metric);
    const QString power = PowerUnitCaption(project.Power_Kw_Selected());
    const std::vector<int> systems = state.SystemsInOrder();
    // Each system's life-cycle figures as its calculation leaves them; the project's once all are in.
    std::vector<TLifeCycleResult> systemLifeCycles;
    systemLifeCycles.reserve(systems.size());
    for (int system : systems) {
        Calculate_Single_System(state, estimation, system, 0, utility);
        systemLifeCycles.push_back(estimation.Results().SystemIndex == system
                                       ? estimation.Results().SystemLifeCycle
                                       : TLifeCycleResult{});
    }
    const TLifeCycleResult projectLifeCycle = estimation.Results().ProjectLifeCycle;
    const int fc = FlowControlOwn;

    QSet<QString> used;
    auto addSheet = [&](const QString &wanted, const QString &fallback) -> lxw_worksheet * {
        QString name = SpreadsheetSheetName(wanted, fallback, used);
        // The library's own check as well; a name it refuses becomes a plain numbered one.
        if (workbook_validate_sheet_name(workbook, name.toUtf8().constData()) != LXW_NO_ERROR)
            name = SpreadsheetSheetName(QStringLiteral("Sheet %1").arg(used.size()), fallback, used);
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
        if (!sheet)
            status.Check(LXW_ERROR_PARAMETER_VALIDATION, QStringLiteral("the sheet \"%1\"").arg(name));
        return sheet;
    };

    lxw_worksheet *overviewSheet = addSheet(QStringLiteral("Project"), QStringLiteral("Project"));
    if (!overviewSheet) return abandon(QStringLiteral("The project sheet cannot be added."));
    TSheet overview(overviewSheet, formats, status);
    overview.Text(0, QStringLiteral("Plenmark Report"), formats.Title);
    overview.Row += 2;
    overview.PairText(QStringLiteral("Project"), texts.ProjectName());
    overview.PairText(QStringLiteral("Customer"), texts.CompanyName());
    overview.PairText(QStringLiteral("Utility"), texts.UtilityName());
    overview.PairText(QStringLiteral("Currency"), state.Currency_Symbol);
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
    overview.FreezePanes(firstSystemRow, 1);
    overview.Finish();

    for (int index : systems) {
        if (status.Failed()) break;
        TXebEnergySystemAnalysis &system = *project.GetItems(index);
        // The sheet's name may be shortened; its first cell holds the whole name.
        lxw_worksheet *systemSheet = addSheet(SystemNameText(system, index), QStringLiteral("System"));
        if (!systemSheet) break;
        TSheet sheet(systemSheet, formats, status);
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
        sheet.Finish();
    }
    // The yearly flows last, so that the systems' sheets keep their names.
    if (!status.Failed()) {
        if (lxw_worksheet *flowSheet =
                addSheet(QStringLiteral("Life-Cycle Cash Flow"), QStringLiteral("Life-Cycle Cash Flow"))) {
            std::vector<TCashFlowColumns> groups{{QStringLiteral("Project"), &projectLifeCycle}};
            for (size_t i = 0; i < systems.size(); ++i)
                groups.push_back(
                    {SystemNameText(*project.GetItems(systems[i]), systems[i]), &systemLifeCycles[i]});
            TSheet sheet(flowSheet, formats, status);
            lifeCycleSheet(sheet, formats, state.LifeCycle_Settings, groups, currency);
        }
    }
    if (status.Failed())
        return abandon(QStringLiteral("The workbook cannot be written (%1: %2).")
                           .arg(status.Where, QString::fromUtf8(lxw_strerror(status.Error))));

    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(result)));
    return output.Commit(error);
}

bool WriteSummarySpreadsheet(const std::vector<TSummaryRow> &rows, const QString &fileName, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    const TCNumberFormat numberFormat;
    if (!numberFormat.IsSet())
        return fail(QStringLiteral("The number format of the workbook cannot be set."));
    TOutputFiles output;
    const int part = output.Add(fileName, error);
    if (part < 0) return false;
    lxw_workbook *workbook = workbook_new(QFile::encodeName(output.StagedName(part)).constData());
    if (!workbook) return fail(QStringLiteral("The workbook cannot be started."));
    auto abandon = [&](const QString &reason) {
        lxw_workbook_free(workbook);
        return fail(reason);
    };
    TFormats formats;
    lxw_format **all[] = {&formats.Title,   &formats.Heading, &formats.Whole,
                          &formats.Decimal, &formats.Years,   &formats.Total};
    for (lxw_format **format : all)
        if (!(*format = workbook_add_format(workbook))) return abandon(QStringLiteral("Out of memory."));
    format_set_bold(formats.Title);
    format_set_font_size(formats.Title, 14);
    format_set_bold(formats.Heading);
    format_set_text_wrap(formats.Heading);
    format_set_bottom(formats.Heading, LXW_BORDER_THIN);
    format_set_num_format(formats.Whole, "#,##0");
    format_set_num_format(formats.Decimal, "#,##0.00");
    format_set_num_format(formats.Years, "0.000");
    format_set_bold(formats.Total);
    format_set_num_format(formats.Total, "#,##0");
    lxw_format *percent = workbook_add_format(workbook);
    if (!percent) return abandon(QStringLiteral("Out of memory."));
    format_set_num_format(percent, "0.0%");
    // Money in each project's own currency: the currency has a column, the amounts are plain numbers.
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, "Summary");
    if (!worksheet) return abandon(QStringLiteral("The summary sheet cannot be added."));
    TStatus status;
    TSheet sheet(worksheet, formats, status);
    sheet.Text(0, QStringLiteral("Plenmark Summary"), formats.Title);
    sheet.Row += 2;
    QStringList headings{
        QStringLiteral("Row"),     QStringLiteral("Project File"), QStringLiteral("Project"),
        QStringLiteral("System"),  QStringLiteral("Type"),         QStringLiteral("Flow Control"),
        QStringLiteral("Systems"), QStringLiteral("Currency"),     QStringLiteral("CO2 Unit")};
    constexpr int FirstFigureColumn = 9;
    for (int f = 0; f < SummaryFigureCount; ++f)
        headings << SummaryFigureHeading(static_cast<TSummaryFigure>(f));
    sheet.Headings(headings);
    const int firstRow = sheet.Row;
    for (const TSummaryRow &row : rows) {
        lxw_format *bold = row.IsProject ? formats.Total : nullptr;
        sheet.Text(0, row.IsProject ? QStringLiteral("project") : QStringLiteral("system"), bold);
        sheet.Text(1, row.ProjectFile, bold);
        sheet.Text(2, row.Project, bold);
        sheet.Text(3, row.System, bold);
        sheet.Text(4, row.Type, bold);
        sheet.Text(5, row.FlowControl, bold);
        sheet.Number(6, row.Systems, formats.Whole);
        sheet.Text(7, row.Currency, bold);
        sheet.Text(8, row.Co2Unit, bold);
        for (int f = 0; f < SummaryFigureCount; ++f) {
            const auto figure = static_cast<TSummaryFigure>(f);
            const double value = row.Value(figure);
            const int column = FirstFigureColumn + f;
            if (figure == TSummaryFigure::SimplePayback) {
                if (!std::isnan(value)) paybackCell(sheet, column, value, formats);
            } else if (std::isnan(value)) {
                // A life-cycle figure that has no number ("n/a", more years than the period):
                // its words.
                if (!row.Text(figure).isEmpty()) sheet.Text(column, row.Text(figure));
            } else {
                lxw_format *format = formats.Whole;
                if (figure == TSummaryFigure::Co2Saved) format = formats.Decimal;
                if (figure == TSummaryFigure::DiscountedPayback) format = formats.Years;
                if (figure == TSummaryFigure::InternalRateOfReturn) format = percent;
                sheet.Number(column, value, format);
            }
        }
        ++sheet.Row;
    }
    sheet.FreezePanes(firstRow, 0);
    sheet.Finish();
    if (status.Failed())
        return abandon(QStringLiteral("The workbook cannot be written (%1: %2).")
                           .arg(status.Where, QString::fromUtf8(lxw_strerror(status.Error))));
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(result)));
    return output.Commit(error);
}

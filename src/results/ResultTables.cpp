/*
 * Builds the Step 4 payback and overview tables as lists of rows that name a result field per
 * cell, and turns them into tab-separated text for the clipboard. PaybackTableRows and
 * OverviewFigures say which field feeds each cell. PaybackTableText and OverviewFiguresText walk
 * those lists, read every value through TResultFields::Text, pass each caption and value through
 * cell so a row stays on one line, and join cells with tabs and rows with line breaks. Both texts
 * end with the life-cycle figures of LifeCycleFigures; the overview adds LifeCycleProjectOffset to
 * their fields.
 */
#include "ResultTables.h"

#include "Captions.h"
#include "LifeCycleTexts.h"
#include "TResultFields.h"

namespace
{
const QChar Tab(QLatin1Char('\t'));
const QChar NewLine(QLatin1Char('\n'));

QString withColon(TCaption caption)
{
    return CaptionText(caption) + QLatin1Char(':');
}

// A cell keeps to one line: a tab or line break inside would split the table.
QString cell(QString text)
{
    // Example: "a\tb\r\n" becomes "a b\r\n", then "a b\r ", then "a b " once the carriage return
    // is removed, so neither the column nor the row count of the table changes.
    text.replace(Tab, QLatin1Char(' '));
    text.replace(NewLine, QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text;
}
} // namespace

std::vector<TPaybackTableRow> PaybackTableRows()
{
    using namespace ResultField;
    // A Year2 of 0 marks a row with only a Year 1 figure (equipment and installation cost).
    // PaybackTableText also checks the utility-rebate row's Year2 against whether the page shows
    // those years.
    return {
        {"EquiCost", QStringLiteral("Equipment Cost:"), Tot_Equipment_Cost, 0, Tot_Equipment_Cost_5Years},
        {"InstCost", QStringLiteral("Installation Cost:"), Tot_Install_Cost, 0, Tot_Install_Cost_5Years},
        {"UtilRebt", QStringLiteral("Utility Rebates:"), Tot_Util_Rebate, Tot_Util_Rebate_Year2,
         Tot_Util_Rebate_5Years},
        {"SavdUtilDmndChrg", CaptionText(TCaption::DemandSavings), SavdUtilDmndChrg_Yer1,
         SavdUtilDmndChrg_Yer2, SavdUtilDmndChrg_Totl},
        {"EnrgSavd", CaptionText(TCaption::EnergySaved), Tot_Energy_Saved_Year1, Tot_Energy_Saved_Year2,
         Tot_Energy_Saved_After_5Years},
        {"Totl", QStringLiteral("Total:"), Net_Cash_Flow_Year1, Net_Cash_Flow_Year2,
         Net_Cash_Flow_Total_5Year},
    };
}

QStringList PaybackTableColumns()
{
    QStringList columns;
    // With PaybackTableYears at 5 this gives six titles, matching the Year 1 cell, the four
    // later-year cells and the total that PaybackTableText puts in every row.
    for (int year = 1; year <= PaybackTableYears; ++year)
        columns << QStringLiteral("Year %1").arg(year);
    columns << QStringLiteral("Total");
    return columns;
}

QString PaybackTableText(const TResultFields &fields, bool rebateYearsShown)
{
    // The leading tab leaves the caption column's header empty, so each column title sits above
    // its values.
    QString text = QString(Tab) + PaybackTableColumns().join(Tab) + NewLine;
    for (const TPaybackTableRow &row : PaybackTableRows()) {
        QStringList cells{cell(row.Caption), cell(fields.Text(row.Year1))};
        // False for rows whose Year2 is 0, and for the utility-rebate row when rebateYearsShown is
        // false; their Year 2 .. Year 5 cells are then empty but still present, so every row keeps
        // seven cells like the header.
        const bool years =
            row.Year2 != 0 && (row.Year2 != ResultField::Tot_Util_Rebate_Year2 || rebateYearsShown);
        for (int year = 2; year <= PaybackTableYears; ++year)
            cells << (years ? cell(fields.Text(row.Year2 + year - 2)) : QString());
        cells << cell(fields.Text(row.Total));
        text += cells.join(Tab) + NewLine;
    }
    // The system's life-cycle figures as its panel lists them, and the settings they were computed
    // with, below a blank line.
    text += NewLine + QString::fromLatin1(LifeCycleTitle) + NewLine;
    // These figures use the listed fields as they are; OverviewFigures shifts the same fields by
    // LifeCycleProjectOffset instead.
    for (const TLifeCycleFigure &figure : LifeCycleFigures)
        text += cell(QString::fromLatin1(figure.Label)) + Tab + cell(fields.Text(figure.Field)) + NewLine;
    // The settings line always comes last, after every life-cycle figure.
    text += QStringLiteral("Settings:") + Tab + cell(fields.Text(ResultField::LifeCycle_Settings)) + NewLine;
    return text;
}

std::vector<TOverviewFigure> OverviewFigures()
{
    using namespace ResultField;
    // Each section caption is read once and repeated as the Section of every figure in that
    // section.
    const QString energy = CaptionText(TCaption::EnergyUsage);
    const QString carbon = CaptionText(TCaption::CarbonFootprint);
    const QString cost = CaptionText(TCaption::ProjectCostRebates);
    const QString savings = CaptionText(TCaption::PredictedSavings);
    const QString payback = CaptionText(TCaption::PaybackEstimation);
    std::vector<TOverviewFigure> figures = {
        {energy, withColon(TCaption::PresentSystem), Tot_Present_Kw3},
        {energy, withColon(TCaption::DriveSystem), Tot_Kw_System3},
        {energy, CaptionText(TCaption::EnergySaved), Tot_Kw_Saved3},
        {carbon, withColon(TCaption::PresentSystem), Tot_Present_Co23},
        {carbon, withColon(TCaption::DriveSystem), Tot_Co2_System3},
        {carbon, CaptionText(TCaption::Co2Savings), Tot_Co2_Saved3},
        {cost, CaptionText(TCaption::TotalEquipmentCost), Tot_Equipment_Cost3},
        {cost, CaptionText(TCaption::TotalInstallationCost), Tot_Install_Cost3},
        {cost, CaptionText(TCaption::TotalUtilityRebates), Tot_Util_Rebate3},
        {cost, CaptionText(TCaption::TotalDemandSavings), ProjSavdUtilDmndChrgTotl},
        {savings, CaptionText(TCaption::YearlyEnergySavings), Tot_Multi3},
        {payback, CaptionText(TCaption::SimplePayback), PaybackLabel023},
    };
    // The project's life-cycle figures as its panel lists them, and the settings they were
    // computed with.
    const QString lifeCycle = QString::fromLatin1(LifeCycleTitle);
    // Adding LifeCycleProjectOffset to each field of LifeCycleFigures selects the project's
    // figures rather than the system's that PaybackTableText lists.
    for (const TLifeCycleFigure &figure : LifeCycleFigures)
        figures.push_back(
            {lifeCycle, QString::fromLatin1(figure.Label), figure.Field + LifeCycleProjectOffset});
    figures.push_back({lifeCycle, QStringLiteral("Settings:"), LifeCycle_Settings});
    return figures;
}

QString OverviewFiguresText(const TResultFields &fields)
{
    // Three header titles for the three cells written per figure below.
    QString text = QStringLiteral("Section\tFigure\tValue\n");
    for (const TOverviewFigure &figure : OverviewFigures())
        text += cell(figure.Section) + Tab + cell(figure.Caption) + Tab + cell(fields.Text(figure.Field)) +
                NewLine;
    return text;
}

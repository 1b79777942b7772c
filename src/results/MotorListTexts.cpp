/*
 * Turns a parsed motor list into what the import preview shows: the choice lists that cells are
 * matched against, one row of strings per system in column order, and summary lines for the whole
 * list. Row texts reuse the window's captions, unit captions and each parameter's decimals from
 * the project state, so numbers read as they do in the editor. MotorListChoices and
 * MotorListRowTexts both take the flow-control items from FlowControlListItems for the same state,
 * so a tag chosen from the choices turns back into the same text.
 */
#include "MotorListTexts.h"

#include "Captions.h"
#include "DefaultCurves.h"
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "XebShared.h"

namespace
{
// Puts the count before the matching word form: 1 gives "1 row", while 0 and 2 give "0 rows" and
// "2 rows".
QString plural(int count, const QString &one, const QString &many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}
} // namespace

// Pairs each list text with its code. For drive series, item i's text is paired with
// DriveSeriesCodeOfItem(i), so the pairs follow the item order of DriveSeriesItems.
TMotorListChoices MotorListChoices(const TProjectState &state)
{
    TMotorListChoices choices;
    for (const TTaggedItem &item : FlowControlListItems(ApplicationTypeFan, state))
        choices.FanFlowControls.push_back({item.Text, item.Tag});
    for (const TTaggedItem &item : FlowControlListItems(ApplicationTypePump, state))
        choices.PumpFlowControls.push_back({item.Text, item.Tag});
    const QStringList series = DriveSeriesItems();
    for (int i = 0; i < series.size(); ++i)
        choices.DriveSeries.push_back({series[i], DriveSeriesCodeOfItem(i)});
    return choices;
}

QStringList MotorListPreviewHeaders()
{
    return {QStringLiteral("Name"),
            QStringLiteral("Application"),
            QStringLiteral("Flow control"),
            QStringLiteral("Power"),
            QStringLiteral("Voltage"),
            QStringLiteral("Hours per year"),
            QStringLiteral("Quantity"),
            QStringLiteral("Drive series"),
            QStringLiteral("Motor efficiency"),
            QStringLiteral("Full-load current"),
            QStringLiteral("Drive")};
}

QStringList MotorListRowTexts(const TMotorListRow &row, const TProjectState &state)
{
    QStringList texts;
    // Every column starts as an empty string, so a refused row still has
    // MotorListPreviewColumnCount entries and indexing by the column enum stays in range.
    texts.reserve(MotorListPreviewColumnCount);
    for (int i = 0; i < MotorListPreviewColumnCount; ++i)
        texts << QString();
    texts[mpcName] = row.Name;
    // A refused row, or one with no system, shows only its name.
    if (!row.Accepted() || !row.System) return texts;
    const TXebEnergySystem &s = *row.System;
    const bool kw = state.Project_Analysis.Power_Kw_Selected();
    texts[mpcApplication] = SystemTypeCaption(s.Application_Type());
    // Bypass is the fallback when no item's tag equals the system's flow control. When several
    // items match, the loop keeps the last one.
    texts[mpcFlowControl] = CaptionText(TCaption::Bypass);
    for (const TTaggedItem &item : FlowControlListItems(s.Application_Type(), state))
        if (item.Tag == s.Flow_Control()) texts[mpcFlowControl] = item.Text;
    texts[mpcPower] = FloatToText(s.Motor_Power(), 0, state.Decimals(Parameter::MotorPower)) +
                      QLatin1Char(' ') + PowerUnitCaption(kw);
    texts[mpcVoltage] = QString::number(MotorVoltageAt(s.Voltage())) + QStringLiteral(" V");
    // HoursSelect 1 means the yearly hours were entered directly. Otherwise hours are the product
    // of hours per day, days per week and weeks per year, widened to qint64 before multiplying.
    // For example 16 × 5 × 50 gives 4000, and the factors are then appended as " (16 × 5 × 50)".
    const qint64 hours = s.HoursSelect() == 1
                             ? s.Hours_PerYear()
                             : qint64(s.Hours_PerDay()) * s.Days_PerWeek() * s.Weeks_PerYear();
    texts[mpcHours] = IntToText(hours);
    if (s.HoursSelect() != 1)
        texts[mpcHours] += QStringLiteral(" (%1 × %2 × %3)")
                               .arg(s.Hours_PerDay())
                               .arg(s.Days_PerWeek())
                               .arg(s.Weeks_PerYear());
    texts[mpcQuantity] = QString::number(s.Systems());
    // The code is mapped to its item position. QStringList::value gives an empty string for a
    // position outside the list, so an unmatched code leaves the cell blank.
    texts[mpcDriveSeries] = DriveSeriesItems().value(DriveSeriesItemOfCode(s.DriveSeries()));
    texts[mpcEfficiency] =
        FloatToText(s.Mtr_Eff(), 0, state.Decimals(Parameter::MotorEfficiency)) + QStringLiteral(" %");
    texts[mpcFullLoadCurrent] =
        FloatToText(s.Fla(), 0, state.Decimals(Parameter::MotorFullLoadCurrent)) + QStringLiteral(" A");
    // The catalog number is shown only when a drive was found for the row.
    texts[mpcDrive] = row.DriveFound ? s.Catalog_Number() : QStringLiteral("none found");
    return texts;
}

// A list-level error replaces every other line. Otherwise, with 4 rows, 3 accepted and 1 refused,
// the first line is "4 rows: 3 systems can be added, 1 row is refused."; with no refused rows the
// clause after the comma is left out. Defaulted column names are shown in lower case.
QStringList MotorListSummary(const TMotorList &list)
{
    QStringList lines;
    if (!list.Error.isEmpty()) return {list.Error};
    const int rows = static_cast<int>(list.Rows.size());
    const int accepted = list.AcceptedCount();
    const int refused = list.RefusedCount();
    QString counts = plural(rows, QStringLiteral("row"), QStringLiteral("rows")) + QStringLiteral(": ") +
                     plural(accepted, QStringLiteral("system"), QStringLiteral("systems")) +
                     QStringLiteral(" can be added");
    if (refused > 0)
        counts += QStringLiteral(", ") +
                  plural(refused, QStringLiteral("row is"), QStringLiteral("rows are")) +
                  QStringLiteral(" refused");
    lines << counts + QLatin1Char('.');
    if (!list.LimitMessage.isEmpty()) lines << list.LimitMessage;
    if (!list.UnknownColumns.isEmpty())
        lines
            << QStringLiteral("Columns passed over: %1.").arg(list.UnknownColumns.join(QStringLiteral(", ")));
    if (!list.DefaultedColumns.isEmpty())
        lines << QStringLiteral("The editor's defaults give: %1.")
                     .arg(list.DefaultedColumns.join(QStringLiteral(", ")).toLower());
    return lines;
}

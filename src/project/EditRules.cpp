/*
 * Turns typed edit text into a value limited to the parameter's range, and checks the duty-cycle
 * rows, without any window. CheckEditRange first fixes the text with TypedNumberText and reads it
 * in the locale. It then limits it to EditRange and writes it back with the parameter's decimals.
 * CheckDutyCycle looks for duplicates first and then checks the total, so its message favours the
 * duplicate.
 */
#include "EditRules.h"

#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "XebShared.h"

namespace
{
constexpr int DutyCycleTotal = 100;
constexpr qsizetype DigitsPerGroup = 3;

// Whether the separators of an integer part ("12.500" where "." groups thousands) stand where
// grouping puts them: a first group of one to three digits that does not start with 0, then
// groups of three.
bool ValidGrouping(QStringView integer, QChar separator)
{
    // A leading sign is dropped so "-12.500" is judged like "12.500".
    if (integer.startsWith(QLatin1Char('-')) || integer.startsWith(QLatin1Char('+')))
        integer = integer.mid(1);
    const QList<QStringView> groups = integer.split(separator);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        for (QChar c : group)
            if (!c.isDigit()) return false;
        // "1.234.567" splits into "1", "234", "567" and passes; "0.09" fails on its first group
        // "0"; "12.50" fails because "50" has two digits.
        if (i == 0 ? group.isEmpty() || group.size() > DigitsPerGroup || group.startsWith(QLatin1Char('0'))
                   : group.size() != DigitsPerGroup)
            return false;
    }
    return true;
}

} // namespace

QString TypedNumberText(const QString &typed)
{
    const QChar group = NumberFormat().ThousandSeparator;
    const QChar decimal = NumberFormat().DecimalSeparator;
    const QString text = typed.trimmed();
    // Text without a group separator comes back exactly as typed, spaces included.
    if (!text.contains(group)) return typed;
    const qsizetype point = text.indexOf(decimal);
    const QStringView integer = point < 0 ? QStringView(text) : QStringView(text).left(point);
    // Well-grouped text with no separator after the decimal point is kept; the locale reader drops
    // its separators.
    if (ValidGrouping(integer, group) && (point < 0 || !QStringView(text).mid(point).contains(group)))
        return typed;
    // One separator where no grouping puts it, and no decimal separator: the number was typed in
    // the other convention ("0.09" with "," as the decimal separator) and its separator is the point.
    if (point < 0 && text.count(group) == 1) return QString(text).replace(group, decimal);
    // Several misplaced separators, or one beside a decimal separator, are left as typed with no
    // other reading tried.
    return typed;
}

TEditRange EditRange(const TProjectState &state, int parameter, bool rebatePerPowerUnit)
{
    TEditRange range;
    // An unknown parameter keeps the {0, 0} range, so CheckEditRange turns any value into 0.
    if (parameter < 1 || parameter > PrmCount) return range;
    const PRM_REC &prm = state.Prm[static_cast<size_t>(parameter)];
    range.Minimum = prm.Range_Step[0];
    range.Maximum = prm.Range_Step[1];
    const TXebEnergyProjectAnalysis &analysis = state.Project_Analysis;
    // Only the maximum is converted to kilowatts; the minimum stays as the parameter record gives
    // it.
    if (parameter == Parameter::MotorPower && analysis.Power_Kw_Selected())
        range.Maximum = HpToKw(range.Maximum, analysis.CompatibilityMode());
    // The cap replaces the parameter's maximum outright, whether that maximum was larger or
    // smaller.
    if (parameter == Parameter::MotorPowerRebate && rebatePerPowerUnit)
        range.Maximum = MaximumRebatePerPowerUnit;
    return range;
}

TEditRangeResult CheckEditRange(const TProjectState &state, int parameter, const QString &typed,
                                bool rebatePerPowerUnit)
{
    const TEditRange range = EditRange(state, parameter, rebatePerPowerUnit);
    TEditRangeResult result;
    // Text that is no number reads as 0, so a range whose minimum is above 0 gives the minimum and
    // sets Limited.
    const double value = TextToFloatDef(TypedNumberText(typed), LocaleFormat, 0);
    if (value > range.Maximum) {
        result.Value = range.Maximum;
        result.Limited = true;
    } else if (value < range.Minimum) {
        result.Value = range.Minimum;
        result.Limited = true;
    } else {
        result.Value = value;
    }
    // The text is always rebuilt, so an in-range value is also shown in the locale form with the
    // parameter's decimals.
    result.Text = FloatToText(result.Value, 0, state.Decimals(parameter), LocaleFormat);
    return result;
}

TDutyCycleCheck CheckDutyCycle(const TDutyCycleRows &rows)
{
    TDutyCycleCheck check;
    const int count = static_cast<int>(rows.FlowPercent.size());
    // Rows 50/not-Alt and 50/Alt do not clash; two 50/not-Alt rows do. The outer loop stops at the
    // first clash, and a row with flow 0 or below never clashes.
    for (int i = 0; i < count && !check.Duplicate; ++i) {
        if (rows.FlowPercent[i] <= 0) continue;
        for (int j = 0; j < count; ++j) {
            if (j != i && rows.FlowPercent[j] == rows.FlowPercent[i] &&
                rows.Alternate[j] == rows.Alternate[i]) {
                check.Duplicate = true;
                break;
            }
        }
    }
    if (check.Duplicate) {
        check.Passed = false;
        check.Message =
            QStringLiteral("Duplicate Flow Percentage entered.\rPlease re-enter Flow Percentages or "
                           "click Restore button.");
    }
    // The total is summed even after a duplicate, so TotalText and TotalWrong are always filled.
    for (int time : rows.TimePercent)
        check.Total += time;
    check.TotalText = QString::number(check.Total) + QLatin1Char('%');
    if (check.Total != DutyCycleTotal) {
        check.TotalWrong = true;
        check.Passed = false;
        // A duplicate's message stays; the total's message is only used when there is no
        // duplicate.
        if (!check.Duplicate)
            check.Message = QStringLiteral("Total Duty Cycle Percentages should equal 100%.\rPercentages "
                                           "entered currently equal: ") +
                            check.TotalText;
    }
    return check;
}

int StoredFlowControl(int applicationType, int selectedChoice)
{
    // A cooling tower ignores selectedChoice and always stores 4.
    return applicationType == ApplicationTypeCoolingTower ? FlowControlChoiceNone : selectedChoice;
}

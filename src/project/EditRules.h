// The rules of the input edits that need no window: the range a typed value is limited to, and the
// duty-cycle check with its messages. The window reads its edits, calls these and shows the answer.
#pragma once

#include "ParameterNumbers.h"

#include <QString>

#include <array>

class TProjectState;

// The motor power rebate per power unit never exceeds this, whatever the parameter allows.
constexpr double MaximumRebatePerPowerUnit = 250;

// The limits of a parameter's edit: the parameter's range, with the motor power's maximum in
// kilowatts in a kilowatt project and the rebate's per-power-unit maximum.
struct TEditRange {
    double Minimum = 0;
    double Maximum = 0;
};
TEditRange EditRange(const TProjectState &state, int parameter, bool rebatePerPowerUnit);

// A typed text checked against the range: the value to use (the text read in the user's locale, 0
// when it is no number, limited to the range), whether it was limited (the window beeps), and the
// text the edit then shows with the parameter's decimals.
struct TEditRangeResult {
    double Value = 0;
    bool Limited = false;
    QString Text;
};
// A typed number as the locale reads it. A thousands separator where no grouping puts it, alone
// and without a decimal separator ("0.09" in a locale that writes "0,09", or "1,5" in one that
// writes "1.5"), is the user's decimal point, not a separator to drop: dropping it would change the
// value by a factor without a word. The edit then shows the value in the locale's form.
QString TypedNumberText(const QString &typed);

TEditRangeResult CheckEditRange(const TProjectState &state, int parameter, const QString &typed,
                                bool rebatePerPowerUnit);

// The duty cycle of the ten rows as the editor shows them: flow %, time % (0 when empty or not a
// number) and the "Alt." mark of each row.
struct TDutyCycleRows {
    std::array<int, FlowPercentCount> FlowPercent{};
    std::array<int, FlowPercentCount> TimePercent{};
    std::array<bool, FlowPercentCount> Alternate{};
};
struct TDutyCycleCheck {
    bool Passed = true;
    bool Duplicate = false;  // DuplicateLabel shows "Duplicate"
    bool TotalWrong = false; // the total is drawn in red
    int Total = 0;
    QString TotalText; // the sum followed by "%"
    // The message of the first fault (the duplicate before the total); empty when it passed.
    QString Message;
};
// Two rows with the same flow above 0 clash unless exactly one of them is billed at the alternate
// rate; the times must add up to 100.
TDutyCycleCheck CheckDutyCycle(const TDutyCycleRows &rows);

// The application types of a system as its record and the type list store them.
constexpr int ApplicationTypeFan = 0;
constexpr int ApplicationTypePump = 1;
constexpr int ApplicationTypeCoolingTower = 2;
// Flow-control choice 4: no control of its own, the motor runs across the line.
constexpr int FlowControlChoiceNone = 4;
// The flow-control choice a system stores: the one selected in its application's list, and always
// none for a cooling tower, which has no list.
int StoredFlowControl(int applicationType, int selectedChoice);
inline bool IsAcrossTheLineChoice(int flowControl)
{
    return flowControl == FlowControlChoiceNone;
}

// The drive series list and the code a system stores: DriveSeriesCodeOfItem and
// DriveSeriesItemOfCode of the results layer (Captions.h).

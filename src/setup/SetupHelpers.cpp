#include "SetupHelpers.h"

#include "TParameterEdit.h"
#include "XebShared.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>

namespace
{
constexpr int FirstFlowPercent = 100;
constexpr int FlowPercentStep = 10;
// Room for the longest value a curve or factor field shows ("100.0000") and the frame.
const char *const WidestNumber = "0000.00000";
constexpr int FieldFrame = 12;
} // namespace

int FlowPercentOfColumn(int column)
{
    return FirstFlowPercent - FlowPercentStep * (column - 1);
}

QString FlowPercentText(int column)
{
    return IntToText(FlowPercentOfColumn(column)) + QStringLiteral(" %");
}

QString CurveFieldName(const TEfficiencyTypeInfo &info, int column)
{
    return QString::fromLatin1(info.SetupFieldPattern)
        .replace(QStringLiteral("%d"), QString::number(FlowPercentOfColumn(column)));
}

TParameterEdit *NewNumberField(const QString &objectName, QWidget *parent)
{
    auto *edit = new TParameterEdit(objectName, parent);
    InstallKeyRule(edit, TKeyRule::UnsignedNumeric);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1String(WidestNumber)) + FieldFrame);
    return edit;
}

int CheckedChoice(const QButtonGroup &group)
{
    return group.checkedId();
}

void SetCheckedChoice(QButtonGroup &group, int id)
{
    if (QAbstractButton *button = group.button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    group.setExclusive(false);
    for (QAbstractButton *button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

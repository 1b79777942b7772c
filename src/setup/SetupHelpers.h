// Small helpers of the setup dialog's pages: the names and labels of the curve fields, the number
// fields of curves and factors, and radio button groups that may have no button chosen.
#pragma once

#include "DefaultCurves.h"

#include <QString>

class QButtonGroup;
class QWidget;
class TParameterEdit;

// The flow percent of a curve column 1..10: 100 % ... 10 %.
int FlowPercentOfColumn(int column);
// "100 %" for column 1.
QString FlowPercentText(int column);
// The object name of a curve field: the kind's field pattern with the flow percent ("DE100").
QString CurveFieldName(const TEfficiencyTypeInfo &info, int column);

// A curve or factor field: digits and separators only, sized for a value with four decimals.
TParameterEdit *NewNumberField(const QString &objectName, QWidget *parent);

// The id of the checked button, -1 when none is.
int CheckedChoice(const QButtonGroup &group);
// Checks the button of that id; any other id leaves no button checked.
void SetCheckedChoice(QButtonGroup &group, int id);

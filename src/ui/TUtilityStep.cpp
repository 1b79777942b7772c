#include "TUtilityStep.h"

#include "TParameterEdit.h"

TUtilityStep::TUtilityStep(TProjectState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp2"));
    for (const char *name : {"A104", "A105", "A106", "A107"})
        new TParameterEdit(QString::fromLatin1(name), this);
}

void TUtilityStep::CompleteConstruction() {}
void TUtilityStep::UpdateCurrencyLabels(const QString &) {}
QString TUtilityStep::UtilityNameText() const
{
    return QString();
}
void TUtilityStep::SetUtilityNameText(const QString &) {}
int TUtilityStep::KwKvaChoice() const
{
    return 0;
}
void TUtilityStep::SetKwKvaChoice(int) {}
bool TUtilityStep::IncentiveOneTime() const
{
    return true;
}
void TUtilityStep::SetIncentiveOneTime(bool) {}

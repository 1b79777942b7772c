#include "TSystemEditor.h"

#include "ProjectState.h"
#include "TParameterFields.h"

TSystemEditor::TSystemEditor(TProjectState &state, TParameterFields &fields, TStep2Values &step2, QWidget *parent)
    : QWidget(parent), m_state(state), m_fields(fields), m_step2(step2)
{
    setObjectName(QStringLiteral("pnlStp3_EditSyst"));
}

void TSystemEditor::CompleteConstruction() {}
void TSystemEditor::Transfer_Record_To_System(int) {}
void TSystemEditor::Update_Record_System(int) {}
bool TSystemEditor::CheckDutyCycle(bool)
{
    return true;
}
void TSystemEditor::RestoreDutyCycleDefaults() {}
void TSystemEditor::Set_Application_Type(int) {}
int TSystemEditor::ApplicationType() const
{
    return 0;
}
void TSystemEditor::AppTypeChange() {}
void TSystemEditor::SetGraphButtonVisible(bool) {}
void TSystemEditor::UpdateCurrencyLabels(const QString &) {}
void TSystemEditor::UpdatePowerLabels(const QString &, const QString &) {}
void TSystemEditor::UpdatePressureLabels(const QString &) {}
void TSystemEditor::UpdateFlowControlNames() {}
QString TSystemEditor::GetSystemFlowControl(int) const
{
    return QString();
}
QString TSystemEditor::GetSystemVoltage(int) const
{
    return QString();
}
QString TSystemEditor::GetSystemMotorPowerRebatePer(int) const
{
    return QString();
}

#include "TEnergyEstimationView.h"

TEnergyEstimationView::TEnergyEstimationView(TProjectState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp4"));
}
void TEnergyEstimationView::CompleteConstruction() {}
void TEnergyEstimationView::ShowResults(const TEnergyResults &) {}
void TEnergyEstimationView::SetStep4Mode(int mode)
{
    if (mode == 0 || mode == m_step4Mode) return;
    m_step4Mode = mode;
}
void TEnergyEstimationView::SetProjectName(const QString &) {}
QString TEnergyEstimationView::ResultFieldText(int) const
{
    return QStringLiteral("N/A");
}

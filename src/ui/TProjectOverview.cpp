#include "TProjectOverview.h"

TProjectOverview::TProjectOverview(TProjectState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp3_ProjMgmt"));
}
void TProjectOverview::CompleteConstruction() {}
void TProjectOverview::UpdateSystemCounter() {}

#include "TFinalReportStep.h"

TFinalReportStep::TFinalReportStep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlStp5"));
}
void TFinalReportStep::CompleteConstruction() {}
void TFinalReportStep::LoadReportLayout(const TReportLayoutOptions &) {}
TReportLayoutOptions TFinalReportStep::ReportLayout() const
{
    return {};
}

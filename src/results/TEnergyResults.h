// Everything the energy estimation shows for one calculation: the result fields, the texts of the
// ten flow points, the charts and the visibility of the yearly rebate row. The window, the report
// and the command line all read it.
#pragma once

#include "TChartData.h"
#include "TResultFields.h"
#include "XebEnergy.h"

#include <array>

// The four overview labels of one flow point.
struct TFlowPointTexts {
    QString RateType;     // m_lblStp3_ProjMgmt_UtilRateType_Valu: "Normal" or "Off-Peak/Alternate"
    QString FlowPercent;  // m_lblStp3_ProjMgmt_FlowPerc_Valu
    QString PercentLabel; // m_lblStp3_ProjMgmt_FlowPercLabl_Valu
    QString FlowTime;     // m_lblStp3_ProjMgmt_FlowTime_Valu
};

struct TEnergyResults {
    TResultFields Fields;
    std::array<TFlowPointTexts, FlowPercentCount + 1> FlowPoints{}; // points 1..10
    TChartSet Charts = MakeChartSet();
    // pnlStp4_SystCalc_UtilRebt: the Year 2..5 rebate row.
    bool UtilityRebateRowVisible = false;
    // The life-cycle economics of the system shown and of the project, in numbers (their texts are
    // the LifeCycle result fields): the yearly flows for the charts and the workbook.
    TLifeCycleResult SystemLifeCycle;
    TLifeCycleResult ProjectLifeCycle;
    // The system shown by the per-system fields and charts; 0 before the first calculation.
    int SystemIndex = 0;
};

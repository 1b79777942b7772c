// Step 3's project overview (pnlStp3_ProjMgmt) of a multi-system project: the systems tree beside
// the selected system's main data, with the rows the window's control arrays name
// (lblStp3_ProjMgmt_DutyCycl1..10, pnlStp3_ProjMgmt_FlowPercAndFlowTime1..10 and the rest).
// The tree's operations and the data it shows grow with the systems work.
#pragma once

#include <QWidget>

class TProjectState;

class TProjectOverview : public QWidget
{
    Q_OBJECT

  public:
    explicit TProjectOverview(TProjectState &state, QWidget *parent = nullptr);
    void CompleteConstruction();
    // "System(s) defined: n" and the like.
    void UpdateSystemCounter();

  signals:
    void addSystemRequested();

  private:
    TProjectState &m_state;
};

// The "Efficiency Setup" page of the program setup: the efficiency curves of the drive, the outlet
// damper, the inlet vane and the throttling valve side by side, ten points each from 100 % down to
// 10 % flow, with a column of the flow percentages.
#pragma once

#include "DefaultCurves.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class TParameterEdit;

class TSetupEfficiencyPage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupEfficiencyPage(QWidget *parent = nullptr);

    // The kinds of the page in column order.
    static const std::array<TVarg5EfficiencyType, 4> &Kinds();

    // Column 1..10 of a kind of the page; null for any other.
    TParameterEdit *Field(TVarg5EfficiencyType kind, int column) const;
    QLabel *Heading(TVarg5EfficiencyType kind) const;
    // A hidden column takes no room: the visible ones close up.
    void SetColumnVisible(TVarg5EfficiencyType kind, bool visible);
    bool IsColumnVisible(TVarg5EfficiencyType kind) const;
    void SetFlowColumnVisible(bool visible);
    QPushButton *ResetButton() const { return m_reset; }

  private:
    struct TColumn {
        QLabel *Heading = nullptr;
        std::array<TParameterEdit *, CurveColumnCount> Fields{};
        bool Visible = true;
    };
    // The column of a kind of the page, -1 for any other.
    static int columnIndex(TVarg5EfficiencyType kind);

    std::array<TColumn, 4> m_columns;
    QLabel *m_flowHeading = nullptr;
    std::array<QLabel *, CurveColumnCount> m_flowLabels{};
    QPushButton *m_reset = nullptr;
};

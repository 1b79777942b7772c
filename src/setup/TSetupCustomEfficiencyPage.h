// The "Custom Efficiency" page of the program setup: two user-defined flow controls, each with its
// title, whether it is offered, and its efficiency curve from 100 % down to 10 % flow.
#pragma once

#include "DefaultCurves.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TParameterEdit;
class TSectionPanel;

class TSetupCustomEfficiencyPage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupCustomEfficiencyPage(QWidget *parent = nullptr);

    static constexpr int TitleLength = 25;

    // Column 1..10 of vetCustom1 or vetCustom2; null for any other kind.
    TParameterEdit *Field(TVarg5EfficiencyType kind, int column) const;
    // CustomTitle1, Cust1Select and their panel for which = 1; the second control for 2.
    QLineEdit *Title(int which) const;
    QCheckBox *Select(int which) const;
    TSectionPanel *Panel(int which) const;
    QPushButton *ResetButton() const { return m_reset; }

  private:
    struct TControl {
        TSectionPanel *Panel = nullptr;
        QLineEdit *Title = nullptr;
        QCheckBox *Select = nullptr;
        std::array<TParameterEdit *, CurveColumnCount> Fields{};
    };
    TSectionPanel *buildControl(int which);
    const TControl *control(int which) const;

    std::array<TControl, 2> m_controls;
    QPushButton *m_reset = nullptr;
};

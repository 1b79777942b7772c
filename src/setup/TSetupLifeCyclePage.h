// The "Life-Cycle Economics" page of the program setup: the analysis period, the discount rate,
// the yearly escalation of energy and demand prices and the yearly maintenance saving of a drive
// system, each held to its range by its field. With no project open they are the user's defaults
// for new projects; with a project open they are the project's own.
#pragma once

#include "LifeCycle.h"

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class TSectionPanel;

class TSetupLifeCyclePage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupLifeCyclePage(QWidget *parent = nullptr);

    TLifeCycleSettings Settings() const;
    void SetSettings(const TLifeCycleSettings &settings);
    // The currency sign before the maintenance saving.
    void SetCurrency(const QString &currency);
    TSectionPanel *Panel() const { return m_panel; }

    QSpinBox *Period() const { return m_period; }
    QDoubleSpinBox *Discount() const { return m_discount; }
    QDoubleSpinBox *Escalation() const { return m_escalation; }
    QDoubleSpinBox *Maintenance() const { return m_maintenance; }

  private:
    TSectionPanel *m_panel = nullptr;
    QSpinBox *m_period = nullptr;
    QDoubleSpinBox *m_discount = nullptr;
    QDoubleSpinBox *m_escalation = nullptr;
    QDoubleSpinBox *m_maintenance = nullptr;
    // The settings last shown: a field the user left as it was gives its value back unrounded
    // (a project file may hold more decimals than a field shows).
    TLifeCycleSettings m_shown;
};

// The editor's "Hours of Operation": hours, days and weeks, or the total yearly hours.
#pragma once

#include "TSectionPanel.h"

class QRadioButton;
class TEditorEdits;
class TXebEnergySystem;

class THoursSection : public TSectionPanel
{
    Q_OBJECT

  public:
    THoursSection(TEditorEdits &edits, QWidget *parent);

    // Shows the fields of the choice made (YearSelectClick).
    void ShowChosenFields();
    // Hours, days and weeks, as a new system starts.
    void SelectHoursDaysWeeks();
    // The total yearly hours chosen (the field is filled by the caller).
    void SelectYearlyTotal();
    void Load(const TXebEnergySystem &system);
    void Store(TXebEnergySystem &record) const;

  signals:
    void edited();

  private:
    QRadioButton *m_yearSelect1 = nullptr;
    QRadioButton *m_yearSelect2 = nullptr;
    QWidget *m_hoursPerDayPanel = nullptr;
    QWidget *m_hoursPerYearPanel = nullptr;
};

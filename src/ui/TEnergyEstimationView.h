// Step 4 "Energy Estimation": the project overview (Step 4 modes 1 and 2) and one system's
// calculation (mode 3, pnlStp4_SystCalc) showing the result fields of the results layer as they
// are, and the content modes of the chart panels. Charts themselves come from the chart layer.
#pragma once

#include <QWidget>

class TEnergyResults;
class TProjectState;

class TEnergyEstimationView : public QWidget
{
    Q_OBJECT

  public:
    explicit TEnergyEstimationView(TProjectState &state, QWidget *parent = nullptr);
    void CompleteConstruction();

    // Shows the texts (and colours) of the result fields.
    void ShowResults(const TEnergyResults &results);
    void SetStep4Mode(int mode); // 1 multi-system overview, 2 single-system overview, 3 one system
    int Step4Mode() const { return m_step4Mode; }
    void SetProjectName(const QString &name); // ProjectNameLabel
    // The text a result field shows now ("N/A" before a calculation).
    QString ResultFieldText(int number) const;

  signals:
    void systemCalculationRequested(); // the single-system overview's button to one system's view

  private:
    TProjectState &m_state;
    int m_step4Mode = 0;
};

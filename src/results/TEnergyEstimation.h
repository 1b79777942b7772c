// The energy estimation views: turns the figures of one system and of the project into the result
// fields, the flow-point texts and the charts. It computes nothing itself; it initializes the
// system in the project analysis and reads its values.
#pragma once

#include "ChartFill.h"
#include "TEnergyResults.h"
#include "TResultInputs.h"

class TProjectState;

class TEnergyEstimation
{
  public:
    TEnergyEstimation(TProjectState &state, const TResultInputs &inputs);

    // Refreshes every field and chart for Settings.SystemIndex, comparing the flow control at
    // FlowControlIndex (2..6; the window passes 3, the system's own) with the drive. An invalid
    // system or flow-control index, or a failed initialization, changes nothing and answers false.
    bool UpdateEnergyResults(const TXebEnergyProjectAnalysisSettings &Settings, int FlowControlIndex);
    // Rebuilds the charts from the analysis (the last step of UpdateEnergyResults).
    bool UpdateEnergyCharts(const TXebEnergyProjectAnalysisSettings &Settings, int FlowControlIndex);
    // "N/A" in every field; colours stay.
    void ClearResultFields() { m_results.Fields.ClearResultFields(); }
    // "Number of Systems:" and "Total Power:" of one application (0 fan, 1 pump, 2 cooling tower):
    // how many systems of the project it has and the sum of their motor powers with the power unit word,
    // with the decimals of the motor power only when the sum has a fraction.
    void UpdateApplicationTotals(int applicationType);
    // Writes the payback words of a payback time in years into a field, in red or blue.
    void PaybackText(int Number, double Years);

    const TEnergyResults &Results() const { return m_results; }
    TEnergyResults &Results() { return m_results; }

    // Set while a calculation runs with the analysis debug logs.
    bool Debug_Calculation = false;

  private:
    // The CO2 basis sentence and what it was made of. Every system of a project names the same
    // source, whose user-defined description may be as long as a project file: the systems'
    // results share the one sentence instead of each holding a copy of its own.
    struct TCo2Basis {
        QString Source;
        QString Factor;
        QString WeightUnit;
        QString Text;
    };
    const QString &co2BasisText(const QString &source, const QString &factor, const QString &weightUnit);
    TChartCaptions chartCaptions(int systemIndex) const;
    void setField(int number, const QString &text) { m_results.Fields.SetResultField(number, text); }
    void money(int number, double value, bool isRate = false);

    TProjectState &m_state;
    const TResultInputs &m_inputs;
    TEnergyResults m_results;
    TCo2Basis m_co2Basis;
};

// The name of a system: its description, or "<No Name>: " and its number in three digits.
QString SystemNameText(const TXebEnergySystem &system, int systemIndex);

// A project opened the way the window opens it, with the per-user settings the window reads, and
// calculated system by system the way the window calculates it: the command line's project.
#pragma once

#include "ProjectState.h"
#include "TCountingMessageSink.h"
#include "TEnergyEstimation.h"
#include "TResultFields.h"

#include <QString>

#include <memory>
#include <vector>

// The result fields of one system's calculation.
struct TSystemResults {
    int Index = 0;
    bool Calculated = false;
    TResultFields Fields;
    TLifeCycleResult LifeCycle;
};

class THeadlessProject
{
  public:
    // `defaultSettings`: the settings' defaults instead of the stored settings.
    explicit THeadlessProject(bool defaultSettings);
    ~THeadlessProject();

    TProjectState &State() { return *m_state; }
    TCountingMessageSink &Messages() { return m_messages; }

    // The check pass alone. False after the reader's message, or after one of ours when the
    // reader gave none.
    bool Check(const QString &fileName);
    // The check and the apply pass, as the Open command runs them.
    bool Open(const QString &fileName);
    // Every system 1..System_Count in slot order; the project fields are those of the last one.
    std::vector<TSystemResults> CalculateAll();
    const TEnergyEstimation &Estimation() const { return *m_estimation; }
    // Every calculation also writes the analysis debug logs of the system and the project.
    void SetDebugCalculation(bool on) { m_estimation->Debug_Calculation = on; }

  private:
    bool fileExists(const QString &fileName);
    void explainSilentFailure(const QString &fileName, int messagesBefore);
    void loadSettings(bool defaultSettings);

    TCountingMessageSink m_messages;
    std::unique_ptr<TProjectState> m_state;
    std::unique_ptr<TResultInputs> m_inputs;
    std::unique_ptr<TEnergyEstimation> m_estimation;
};

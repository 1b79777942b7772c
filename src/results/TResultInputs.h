// The texts of window fields that the result views read. The window answers from its fields; the
// command line and the tests answer from the loaded project.
#pragma once

#include <QString>

class TProjectState;

class TResultInputs
{
  public:
    virtual ~TResultInputs() = default;
    // The Step 1 project name.
    virtual QString ProjectName() const = 0;
    // The setup dialog's description of the user-defined carbon factor (CfpDes).
    virtual QString CarbonFactorDescription() const = 0;
};

// The inputs as the project state holds them after a project was opened.
class TProjectStateInputs : public TResultInputs
{
  public:
    explicit TProjectStateInputs(const TProjectState &state) : m_state(state) {}
    QString ProjectName() const override;
    QString CarbonFactorDescription() const override;

  private:
    const TProjectState &m_state;
};

// Takes a project's setup values straight into the project state and its analysis, as the setup
// dialog's store would, without a dialog and without the settings store.
#pragma once

#include "ProjectState.h"
#include "TProjectSetupTarget.h"

class TProjectStateSetup : public TProjectSetupTarget
{
  public:
    explicit TProjectStateSetup(TProjectState &state) : m_state(state) {}
    void ApplyProjectSetup(const TProjectSetupValues &values) override;

  private:
    TProjectState &m_state;
};

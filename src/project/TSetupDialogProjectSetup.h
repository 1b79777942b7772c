// Applies a project's setup values the way the program does: into the setup dialog's fields, then
// the dialog's store operation (TProgramSettings::Save_Opt), which takes every value into force.
// The caller sets Project_Owns_Settings first, so the project-level values never reach the
// settings store.
#pragma once

#include "ProjectState.h"
#include "TProjectSetupTarget.h"
#include "TSetupDialogValues.h"

#include <functional>

class TSetupDialogProjectSetup : public TProjectSetupTarget
{
  public:
    TSetupDialogProjectSetup(const TProjectState &state, TSetupDialogValues &dialog,
                             std::function<void()> store)
        : m_state(state), m_dialog(dialog), m_store(std::move(store))
    {
    }
    void ApplyProjectSetup(const TProjectSetupValues &values) override;

  private:
    QString localeText(double value, int parameter) const;

    const TProjectState &m_state;
    TSetupDialogValues &m_dialog;
    std::function<void()> m_store;
};

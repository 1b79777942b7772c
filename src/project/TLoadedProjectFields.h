// The window fields of a saved project answered from the loaded project: the customer record
// stands for steps 1 and 2. This is what the main window shows right after an open, so the command
// line saves what the window would.
#pragma once

#include "ProjectState.h"
#include "TProjectWindowFields.h"

class TLoadedProjectFields : public TProjectWindowFields
{
  public:
    explicit TLoadedProjectFields(const TProjectState &state) : m_state(state) {}

    QString ProjectNameText() const override;
    QString CustomerFieldText(TCustomerField field) const override;
    QString UtilityNameText() const override;
    QString UtilityPriceText(int parameter) const override;
    int KwKvaChoice() const override;
    bool IncentiveRebateOneTime() const override;

  private:
    const TProjectState &m_state;
};

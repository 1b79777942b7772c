// The Step 2 choices that the system editor stores with a system and loads back from it.
#pragma once

#include <QString>

class TStep2Values
{
  public:
    virtual ~TStep2Values() = default;
    virtual QString UtilityNameText() const = 0;
    virtual void SetUtilityNameText(const QString &text) = 0;
    virtual int KwKvaChoice() const = 0; // item index of KvaKw: 0 "kW", 1 "kVA"
    virtual void SetKwKvaChoice(int index) = 0;
    virtual bool IncentiveOneTime() const = 0; // Incentive01 "One-time" (else Incentive02 "Yearly")
    virtual void SetIncentiveOneTime(bool oneTime) = 0;
};

// What the setup dialog refreshes in the main window when the currency, the power unit, the units
// or the flow-control names change. The main window implements it; tests record the calls.
#pragma once

#include <QString>

class TSetupWindowLabels
{
  public:
    virtual ~TSetupWindowLabels() = default;
    virtual void UpdateCurrencyLabels(const QString &currencySymbol) = 0;
    // The power unit word ("HP" or "kW", the setup's captions) and the rebate-unit entries.
    virtual void UpdatePowerLabels(const QString &powerUnitWord) = 0;
    virtual void UpdatePressureLabels(const QString &pressureUnit) = 0; // "ft wg" or "kPa"
    virtual void UpdateFlowControlNames() = 0;
};

// The editor's "Drive and Installation Data": the costs of drive, installation and motor, the
// demand charge rebate and the number of identical systems.
#pragma once

#include "TSectionPanel.h"

#include <vector>

class QLabel;
class TEditorEdits;
class TProjectState;

class TDriveDataSection : public TSectionPanel
{
    Q_OBJECT

  public:
    TDriveDataSection(TEditorEdits &edits, const QString &currencySymbol, QWidget *parent);

    // The captions that the parameter table names.
    void SetParameterCaptions(const TProjectState &state);
    void HideSwitchedOffFeatures();
    void SetCurrencySymbol(const QString &currencySymbol);

  private:
    struct TMember {
        int Parameter;
        QWidget *Panel;
        QLabel *Caption;
    };
    std::vector<TMember> m_members;
    std::vector<QLabel *> m_currencyUnits;
};

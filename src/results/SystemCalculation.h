// One system's calculation as the main window starts it: in a multi-system project the Step 2
// utility inputs are project-wide and go into the system first; then the estimation views are
// refreshed for the system, comparing its own flow control with the drive.
#pragma once

#include "TEnergyEstimation.h"

#include <vector>

struct CustomerInfo_Rec;

// The Step 2 values a calculation pushes into the system.
struct TUtilityInputs {
    float Rate = 0;            // parameter 4
    float AlternateRate = 0;   // parameter 5
    float DemandCharge = 0;    // parameter 6
    float IncentiveRebate = 0; // parameter 7
    float DemandRebate = 0;    // parameter 13
    qint32 KwKva = 0;          // item index of "kW", "kVA"
    bool IncentiveOneTime = true;
};

// The Step 2 values as the window shows them right after a project was opened.
TUtilityInputs UtilityInputsFromCustomerInfo(const CustomerInfo_Rec &info);

// Calculate_Single_System: answers whether the fields and charts were rebuilt.
bool Calculate_Single_System(TProjectState &state, TEnergyEstimation &estimation, int ItemIndex, int Mode,
                             const TUtilityInputs &utility);

// What Calculate_Single_System writes into the project for the Step 2 values (the parameters' values,
// the project's incentive rebate and each system's rates), taken when made and put back when it
// goes: an output that calculates the systems on its own leaves the project as it was.
class TUtilityInputsRestorer
{
  public:
    explicit TUtilityInputsRestorer(TProjectState &state);
    ~TUtilityInputsRestorer();
    TUtilityInputsRestorer(const TUtilityInputsRestorer &) = delete;
    TUtilityInputsRestorer &operator=(const TUtilityInputsRestorer &) = delete;

  private:
    struct TSystemRates {
        float AlternateRate = 0;
        float DemandCharge = 0;
        float DemandRebate = 0;
        qint32 KwKva = 0;
        float Rate = 0;
    };
    TProjectState &m_state;
    std::vector<std::pair<int, float>> m_values;
    float m_incentiveRebate = 0;
    quint16 m_incentiveInterval = 0;
    std::vector<TSystemRates> m_systems; // by system number - 1
};

// One system's calculation as the main window starts it: in a multi-system project the Step 2
// utility inputs are project-wide and go into the system first; then the estimation views are
// refreshed for the system, comparing its own flow control with the drive.
#pragma once

#include "TEnergyEstimation.h"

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

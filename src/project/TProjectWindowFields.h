// The main window's fields that a saved project takes its customer and utility values from, and
// the order of its systems tree. The window implements it; TLoadedProjectFields answers from the
// loaded project for the command line and tests.
#pragma once

#include <QString>

#include <vector>

// The customer fields of step 1, in the order the project file lists them.
enum TCustomerField {
    cufContact,
    cufCompany,
    cufTitle,
    cufAddress,
    cufCity,
    cufState,
    cufZip,
    cufCountry,
    cufTelArea,
    cufTelNum,
    cufFaxNum,
    cufEMail
};
constexpr int CustomerFieldCount = cufEMail + 1;

class TProjectWindowFields
{
  public:
    virtual ~TProjectWindowFields() = default;

    // Step 1.
    virtual QString ProjectNameText() const = 0;
    virtual QString CustomerFieldText(TCustomerField field) const = 0;

    // Step 2. The price fields by parameter (4 rate, 5 alternate rate, 6 demand charge, 7 incentive
    // rebate) as typed, in the user's locale.
    virtual QString UtilityNameText() const = 0;
    virtual QString UtilityPriceText(int parameter) const = 0;
    virtual int KwKvaChoice() const = 0;             // 0 per kW, 1 per kVA
    virtual bool IncentiveRebateOneTime() const = 0; // false: yearly

    // The system numbers of the systems tree's nodes, from the first node on; nodes that carry no
    // system are left out.
    virtual std::vector<int> SystemsInTreeOrder() const = 0;
};

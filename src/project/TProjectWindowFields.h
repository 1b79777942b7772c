// The main window's fields that a saved project takes its customer and utility values from. The
// window implements it; TLoadedProjectFields answers from the loaded project for the command line
// and tests. The order of the systems is not a field: it belongs to the project (System_Order).
#pragma once

#include <QString>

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
};

/*
 * Answers the project window's fields from the loaded project's customer record instead of from
 * live widgets. Every answer reads the TProjectState held by reference, which must outlive this
 * object.
 */
#include "TLoadedProjectFields.h"

QString TLoadedProjectFields::ProjectNameText() const
{
    return m_state.Customer_Info.Project;
}

QString TLoadedProjectFields::CustomerFieldText(TCustomerField field) const
{
    const CustomerInfo_Rec &c = m_state.Customer_Info;
    switch (field) {
    case cufContact:
        return c.Contact;
    case cufCompany:
        return c.Company;
    case cufTitle:
        return c.Title;
    case cufAddress:
        return c.Address;
    case cufCity:
        return c.City;
    case cufState:
        return c.State;
    case cufZip:
        return c.Zip;
    case cufCountry:
        return c.Country;
    case cufTelArea:
        return c.Tel_Area;
    case cufTelNum:
        return c.Tel_Num;
    case cufFaxNum:
        return c.Fax_Num;
    case cufEMail:
        return c.E_Mail;
    }
    // Reached only for a value outside the enumeration, which yields empty text.
    return QString();
}

QString TLoadedProjectFields::UtilityNameText() const
{
    return m_state.Customer_Info.Utility_Name;
}

QString TLoadedProjectFields::UtilityPriceText(int parameter) const
{
    const CustomerInfo_Rec &c = m_state.Customer_Info;
    float value = 0;
    // Parameters 4 to 7 select the utility rate, alternate rate, demand charge and rebate in that
    // order. Any other number returns empty text rather than a formatted zero.
    switch (parameter) {
    case 4:
        value = c.Utility_Rate;
        break;
    case 5:
        value = c.Alternate_Rate;
        break;
    case 6:
        value = c.Demand_Charge;
        break;
    case 7:
        value = c.Utility_Rebate;
        break;
    default:
        return QString();
    }
    // As the step-2 field shows it.
    return FloatToText(value, 0, m_state.Decimals(parameter), LocaleFormat);
}

int TLoadedProjectFields::KwKvaChoice() const
{
    // Any positive stored Kw_Kva gives choice 1; zero or a negative value gives 0.
    return m_state.Customer_Info.Kw_Kva > 0 ? 1 : 0;
}

bool TLoadedProjectFields::IncentiveRebateOneTime() const
{
    // Any nonzero interval counts as one-time.
    return m_state.Customer_Info.Utility_IncentiveRebateInterval != 0;
}

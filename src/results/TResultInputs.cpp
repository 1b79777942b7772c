/*
 * Answers both result-view inputs straight from fields of the held project state.
 */
#include "TResultInputs.h"

#include "ProjectState.h"

QString TProjectStateInputs::ProjectName() const
{
    return m_state.Customer_Info.Project;
}

QString TProjectStateInputs::CarbonFactorDescription() const
{
    return m_state.Cfp_Title;
}

/*
 * Applies the rule-based range check to an edit's text and writes back the limited, reformatted
 * value.
 */
#include "EditRangeCheck.h"

#include "EditRules.h"
#include "SystemBeep.h"
#include "TParameterEdit.h"

bool CheckEditRange(TParameterEdit *edit, const TProjectState &state, bool rebatePerPowerUnit)
{
    // An edit whose tag is 0 is not checked and counts as not limited.
    if (!edit || edit->Tag() == 0) return false;
    const TEditRangeResult result = CheckEditRange(state, edit->Tag(), edit->text(), rebatePerPowerUnit);
    if (result.Limited) MessageBeep();
    if (edit->text() != result.Text) edit->setText(result.Text);
    edit->update();
    return result.Limited;
}

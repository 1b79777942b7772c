// The range check of a parameter edit when the user leaves it: a value out of range beeps and
// becomes the nearest limit; the edit then shows the value with the parameter's decimals.
#pragma once

class TParameterEdit;
class TProjectState;

// Answers whether the value had to be limited.
bool CheckEditRange(TParameterEdit *edit, const TProjectState &state, bool rebatePerPowerUnit = false);

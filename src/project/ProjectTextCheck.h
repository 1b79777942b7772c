// Project files are Windows-1252, so that existing projects open and save unchanged; a letter the code
// page cannot hold would be written as "?". This finds such letters before a save, field by field, so
// that the user can change them or save anyway.
#pragma once

#include "TProjectWindowFields.h"

#include <QString>
#include <vector>

class TProjectState;

struct TUnencodableText {
    QString Field;      // "Contact", "System 2: Name", ...
    QString Characters; // each character once, in the order met
};

std::vector<TUnencodableText> FindTextTheProjectFileCannotHold(const TProjectState &state,
                                                               const TProjectWindowFields &fields);

// The question the window asks before such a save: the fields and characters, and whether to save
// anyway (Yes) or go back (No).
QString UnencodableTextQuestion(const std::vector<TUnencodableText> &found);

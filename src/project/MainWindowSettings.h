// The values the main window keeps in the settings store itself: the program's folder and version
// written at every start, the start folder of the project dialogs, and the Step 5 report choices.
#pragma once

#include "PlenmarkVersion.h"
#include "ReportLayoutOptions.h"
#include "TReg.h"

inline QString ProgramVersionText()
{
    return QString::fromLatin1(PlenmarkVersion);
}

// PROGRAM\PROGRAMPATH and PROGRAM\PROGRAMVERSION.
void WriteProgramStartValues(const TReg &store, const QString &programFolder);
// PROGRAM\PROJECTPATH when it names an existing folder, otherwise the program folder.
QString ReadProjectPath(const TReg &store, const QString &programFolder);
void WriteProjectPath(const TReg &store, const QString &folder);

// PROGRAM\L2, the user's "Show introduction screen": the check box of the introduction screen
// writes it whether or not a project owns the program setup, since it is the user's own choice.
void WriteShowIntroductionScreen(const TReg &store, bool show);

// PRG: G1..G7, PR1, PR2, PR2B, PR2C. G2 keeps its value while the duty cycle (feature 11) is off.
void LoadReportLayoutOptions(const TReg &store, TReportLayoutOptions &options);
void SaveReportLayoutOptions(const TReg &store, const TReportLayoutOptions &options);

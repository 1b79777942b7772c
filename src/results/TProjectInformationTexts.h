// What the project information dialog shows, without a window: the Step 1 identification and the
// project's energy, CO2 and payback totals copied from the result fields. The command line prints
// the same texts.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class TProjectWindowFields;
class TResultFields;

struct TProjectInformationTexts {
    QString Field01; // project name, or "<No Name>"
    QString Field02; // contact, or "<Not Defined>"
    QString Field03; // title
    QString Field04; // company
    QString System_Type;
    QString System_Defined;
    QString WeightLabelMain;
    QString lblFlowCtrl;
    QString lblVariSpedDriv;
    QString Present01;
    QString Drive01;
    QString Save01;
    QString Present01_Co2;
    QString Drive01_Co2;
    QString Save01_Co2;
    QString Co2LabelMain;
    QString Payback01;

    // Fills every text from the window's Step 1 fields, the number of systems, the project type
    // (0 single, 1 multi-system) and the result fields as they read now.
    static TProjectInformationTexts Build(const TProjectWindowFields &window, int systemCount,
                                          int projectType, const TResultFields &fields);

    // The value labels by object name, top to bottom as the dialog shows them.
    std::vector<std::pair<QString, QString>> Labels() const;
};

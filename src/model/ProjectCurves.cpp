/*
 * Writes curve info->Curve for each application an efficiency type lists, and returns the ten
 * values given to the first application. The first application takes the caller's source, or its
 * built-in curve when the type is the drive and built-in drive curves are on. Each later
 * application takes its own built-in curve or a copy of the first application's curve, so the
 * first must be written before the others.
 */
#include "ProjectCurves.h"

#include "XebEnergyFeatures.h"

TCurveColumns FillProjectCurve(TXebEnergyProjectAnalysis &project, TVarg5EfficiencyType type,
                               const TCurveSource &source)
{
    TCurveColumns values{};
    const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
    if (!info) // the "none" curve keeps the 1.0 of program start
        return values;
    const bool builtInDrive = type == vetVariableSpeedDrive && IsFeatureOn(Feature::BuiltInDriveCurves);
    const int first = info->Applications[0];
    for (int column = 1; column <= CurveColumnCount; ++column) {
        const double value =
            builtInDrive ? BuiltInDriveCurve(first)[static_cast<size_t>(column - 1)] : source(column);
        values[static_cast<size_t>(column - 1)] = value;
        project.SetEfficiency(first, info->Curve, column, value);
    }
    for (size_t k = 1; k < info->Applications.size(); ++k) {
        const int application = info->Applications[k];
        // A zero entry is skipped and gets no curve.
        if (application == 0) continue;
        if (builtInDrive) {
            for (int column = 1; column <= CurveColumnCount; ++column)
                project.SetEfficiency(application, info->Curve, column,
                                      BuiltInDriveCurve(application)[static_cast<size_t>(column - 1)]);
        } else {
            bool ok = false;
            project.CloneEfficiency(ok, application, info->Curve, first);
        }
    }
    return values;
}

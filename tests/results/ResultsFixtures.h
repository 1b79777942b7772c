// A project state with the example fan's curves, and the estimation views over it.
#pragma once

#include "../model/ModelFixtures.h"
#include "ProjectState.h"
#include "TEnergyEstimation.h"
#include "XebEnergyFeatures.h"

namespace fixtures
{

// Members are built in declaration order, and each one takes the ones above it: the state takes
// the sink, the inputs take the state, and the estimation takes both. Moving a member up would
// hand an unbuilt object to a constructor.
struct ResultsProject {
    TRecordingMessageSink sink;
    TProjectState state{sink};
    TProjectStateInputs inputs{state};
    TEnergyEstimation estimation{state, inputs};

    // `count` systems, each the 100 hp example fan against its outlet damper.
    explicit ResultsProject(int count = 1)
    {
        ResetFeatureSet();
        SetNumberFormat('.', ',');
        TXebEnergyProjectAnalysis &project = state.Project_Analysis;
        // The efficiency rows have ten columns, c from 1 to 10, filled from the zero-based
        // kFanDrive and kOutletDamper arrays, hence c - 1.
        for (int c = 1; c <= 10; ++c) {
            project.SetEfficiency(1, 1, c, kFanDrive[static_cast<size_t>(c - 1)]);
            project.SetEfficiency(1, 4, c, kOutletDamper[static_cast<size_t>(c - 1)]);
            project.SetEfficiency(2, 1, c, kFanDrive[static_cast<size_t>(c - 1)]);
            project.SetEfficiency(2, 3, c, kOutletDamper[static_cast<size_t>(c - 1)]);
            project.SetEfficiency(3, 1, c, kFanDrive[static_cast<size_t>(c - 1)]);
        }
        project.SetCfp_Lbs1(0.705);
        // Systems are numbered from 1, as system() and GetItems take them.
        for (int i = 1; i <= count; ++i)
            makeExampleFan(system(i));
        state.SetSystem_Count(count);
    }
    TXebEnergySystemAnalysis &system(int index) { return *state.Project_Analysis.GetItems(index); }
    // Runs one system's estimation with flow control 3 unless another is given, and returns
    // whether the results were updated.
    bool calculate(int index, int flowControl = 3)
    {
        TXebEnergyProjectAnalysisSettings settings;
        settings.SystemIndex = index;
        return estimation.UpdateEnergyResults(settings, flowControl);
    }
    // Reads field `number` from the last results, so it is only meaningful after calculate.
    QString text(int number) const { return estimation.Results().Fields.Text(number); }
    QColor colour(int number) const { return estimation.Results().Fields.Colour(number); }
};

} // namespace fixtures

// Where an applied project read puts the project's setup values. The program does it through the
// setup dialog and its store operation (TSetupDialogProjectSetup), which takes them into force
// without writing them to the settings store while the project owns the settings; the command
// line, benchmarks and fuzzing take them straight into the project state (TProjectStateSetup).
#pragma once

#include "DefaultCurves.h"
#include "LifeCycle.h"
#include "ParameterNumbers.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The setup values of one project file. An absent value is one the file does not carry (or, for
// the curves and the drive efficiency, one its features keep from applying): the program setup
// keeps its own.
struct TProjectSetupValues {
    std::vector<std::pair<TVarg5EfficiencyType, TCurveColumns>> Curves;
    std::optional<double> DriveEfficiency;
    std::optional<QString> Custom1Title;
    std::optional<QString> Custom2Title;
    std::optional<bool> Custom1Selected;
    std::optional<bool> Custom2Selected;
    // Always given: the file's values, or those in force before the read.
    bool PowerInKw = false;
    quint8 DimensionMode = 0;
    qint32 CurrencyMode = 1;
    QString CustomCurrency;
    // Always given: the file's, or the defaults for a file without them.
    TLifeCycleSettings LifeCycle;
    std::optional<qint32> CarbonFootprintMode;
    std::optional<QString> CarbonFootprintTitle;
    // Parameters 38 (user defined), 39 (coal), 40 (natural gas), 41 (oil).
    std::array<std::optional<double>, 4> CarbonFactors;

    static constexpr int FirstCarbonFactorParameter = Parameter::Co2UserDefined;
};

class TProjectSetupTarget
{
  public:
    virtual ~TProjectSetupTarget() = default;
    virtual void ApplyProjectSetup(const TProjectSetupValues &values) = 0;
};

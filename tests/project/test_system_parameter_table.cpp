// The table of a system's values that the editor's parameter edits show: each row's getter reads
// what its setter wrote, and a system loaded into the parameter table and stored back is the same.
#include "MessageSink.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "SystemParameterTable.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

// A whole value inside the parameter's range, different for each row where the range allows.
float valueForRow(const TProjectState &state, int parameter, size_t row, size_t rows)
{
    // Range_Step holds the low end at [0] and the high end at [1]; the share (row + 1) / (rows +
    // 1) is never 0 or 1, so each row's value stays within the range.
    const auto &range = state.Prm[static_cast<size_t>(parameter)].Range_Step;
    const double span = static_cast<double>(range[1]) - static_cast<double>(range[0]);
    // For a range of 0 to 100 and 41 rows, row 0 gets floor(100 × 1 / 42) = 2 and row 40 gets
    // floor(100 × 41 / 42) = 97. Because floor gives whole numbers, whole-number fields hold these
    // values unchanged.
    return static_cast<float>(std::floor(static_cast<double>(range[0]) + span * static_cast<double>(row + 1) /
                                                                             static_cast<double>(rows + 1)));
}

class SystemParameterTable : public ::testing::Test
{
  protected:
    // The full-load current row is switched on so it takes part in the round trips. Two systems
    // give the tests a source record and a target record.
    void SetUp() override
    {
        FeatureSet().SwitchFeatureOn(Feature::MotorFullLoadCurrent);
        state.SetSystem_Count(2);
    }

    TFeatureSetGuard guard;
    TRecordingMessageSink messages;
    // Members are built in declaration order, so messages exists before state is constructed with
    // it.
    TProjectState state{messages};
};

TEST_F(SystemParameterTable, EveryParameterHasOneRow)
{
    // insert reports false for a value already in the set, so a parameter that appears on two rows
    // fails with its number.
    std::set<int> parameters;
    for (const TSystemParameterRow &row : SystemParameterRows())
        EXPECT_TRUE(parameters.insert(row.Parameter).second) << row.Parameter;
    // 21 values of the system and the flow and time of ten duty points.
    EXPECT_EQ(parameters.size(), 21u + 20u);
    EXPECT_EQ(parameters.count(Parameter::UtilityIncentive), 0u); // the project's, not a system's
}

TEST_F(SystemParameterTable, EachRowRoundTripsBetweenTheRecordAndTheParameterTable)
{
    const auto &rows = SystemParameterRows();
    TXebEnergySystemAnalysis *source = state.Project_Analysis.GetItems(1);
    // Each row gets a value of its own where the range allows, so a getter that read another row's
    // field would not match.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Set(*source, valueForRow(state, rows[i].Parameter, i, rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(rows[i].Get(*source)),
                        valueForRow(state, rows[i].Parameter, i, rows.size()))
            << "parameter " << rows[i].Parameter;

    // Loading fills the parameter table from the record, so its current values must equal what the
    // setters wrote.
    LoadSystemParameters(*source, state);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(state.CurrentValue(rows[i].Parameter),
                        valueForRow(state, rows[i].Parameter, i, rows.size()))
            << "parameter " << rows[i].Parameter;

    // Storing into the second system and reading both records through the same getters checks the
    // way back, from table to record.
    TXebEnergySystemAnalysis *target = state.Project_Analysis.GetItems(2);
    StoreSystemParameters(state, *target);
    for (const TSystemParameterRow &row : rows)
        EXPECT_DOUBLE_EQ(row.Get(*target), row.Get(*source)) << "parameter " << row.Parameter;
}

TEST_F(SystemParameterTable, WholeNumberFieldsRoundAndCountsStayAtZeroOrAbove)
{
    struct Case {
        int parameter;
        float stored;
        double read;
    };
    // Each stored value is a float written to the table, and read is what the getter returns after
    // the store. 1779.5 reads 1780 but 12.5 reads 12, -3 systems read 0, and efficiency and rebate
    // keep their fractions.
    const Case cases[] = {
        {Parameter::DrivePrice, 4760.6f, 4761},
        {Parameter::MotorSpeed, 1779.5f, 1780},
        {Parameter::RewindCount, 1.4f, 1},
        {Parameter::HoursPerDay, 12.5f, 12},
        {Parameter::IdenticalSystems, -3, 0},
        {Parameter::MotorEfficiency, 93.6f, 93.6f},
        {Parameter::MotorPowerRebate, 40.23f, 40.23f},
        {Parameter::FlowTime(4), 20.7f, 21},
    };
    TXebEnergySystemAnalysis *record = state.Project_Analysis.GetItems(1);
    for (const Case &c : cases) {
        // Each case changes one current value and stores the whole table again; only that
        // parameter's row is checked.
        state.SetCurrentValue(c.parameter, c.stored);
        StoreSystemParameters(state, *record);
        for (const TSystemParameterRow &row : SystemParameterRows()) {
            if (row.Parameter != c.parameter) continue;
            EXPECT_FLOAT_EQ(static_cast<float>(row.Get(*record)), static_cast<float>(c.read)) << c.parameter;
        }
    }
}

TEST_F(SystemParameterTable, AHiddenMotorFlaKeepsWhatTheRecordHolds)
{
    TXebEnergySystemAnalysis *record = state.Project_Analysis.GetItems(1);
    record->SetFla(52);
    // With the feature off, the store leaves the record's 52 and does not write the table's 7.
    // Switched on again, the same store writes 7.
    state.SetCurrentValue(Parameter::MotorFullLoadCurrent, 7);
    FeatureSet().SwitchFeatureOff(Feature::MotorFullLoadCurrent);
    StoreSystemParameters(state, *record);
    EXPECT_FLOAT_EQ(record->Fla(), 52);
    FeatureSet().SwitchFeatureOn(Feature::MotorFullLoadCurrent);
    StoreSystemParameters(state, *record);
    EXPECT_FLOAT_EQ(record->Fla(), 7);
}

} // namespace

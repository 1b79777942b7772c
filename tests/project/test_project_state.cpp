// The program-wide project state after start-up, its helpers, the parameter descriptors and the
// order of the systems.
#include "DefaultCurves.h"
#include "ProjectState.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{

// The 250 system slots start unmade, and each one takes the load defaults the first time GetItems
// asks for it.
TEST(ProjectState, EverySlotStartsAtTheLoadDefaults)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    EXPECT_EQ(state.System_Count(), 0);
    EXPECT_EQ(state.Selected_System, 0);
    EXPECT_EQ(state.Currency_Symbol, "$");
    EXPECT_EQ(state.Cfp_Title, "<None>");
    EXPECT_FALSE(state.Project_Active);
    // The program starts without making the 250 slots: each is made, at the load defaults, when
    // first used.
    EXPECT_EQ(state.Project_Analysis.SlotsMade(), 0);
    // Slots are numbered from 1 to SystemSlotCount, and GetItems makes each slot on its first
    // call, so every slot exists once this loop ends.
    for (int slot = 1; slot <= SystemSlotCount; ++slot) {
        const TXebEnergySystemAnalysis *s = state.Project_Analysis.GetItems(slot);
        ASSERT_NE(s, nullptr);
        int time = 0;
        for (int i = 1; i <= 10; ++i) {
            // Flow point i holds 110 - 10*i percent, which runs from 100 at point 1 down to 10 at
            // point 10.
            EXPECT_EQ(s->GetFlow_Percent(i), 110 - 10 * i);
            time += s->GetFlow_Time(i);
        }
        // The ten default flow times add up to exactly 100.
        EXPECT_EQ(time, 100);
        EXPECT_TRUE(s->AutoSearchDrive());
        EXPECT_EQ(s->DriveSeries(), 2);
        EXPECT_EQ(s->Systems(), 1);
        EXPECT_EQ(s->Utility_MotorPowerRebateInterval(), 1);
        EXPECT_EQ(s->Utility_MotorPowerRebatePer(), 1);
        EXPECT_FALSE(s->Flow_IsAcrossTheLine());
    }
    // Only the loop above asked for slots, so the count of made slots now equals SystemSlotCount.
    EXPECT_EQ(state.Project_Analysis.SlotsMade(), SystemSlotCount);
    EXPECT_EQ(state.Project_Analysis.CompatibilityMode(), bcmKorvane);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(ProjectState, ResetToLoadDefaultsNeedsASystem)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    // A null system has to be accepted and left alone.
    state.ResetSystemToLoadDefaults(nullptr);
    TXebEnergySystem uncreated;
    state.ResetSystemToLoadDefaults(&uncreated); // the clear fails: nothing further is set
    EXPECT_FALSE(uncreated.AutoSearchDrive());
    TXebEnergySystem &editor = state.Editor_Record;
    editor.SetMtr_Hp(50);
    editor.SetFlow_Time(1, 40);
    // A reset clears the values that were set by hand and then lays the load defaults over them:
    // the motor power goes back to 0, flow point 1 gets a time of 0 and flow point 4 gets 21.
    state.ResetSystemToLoadDefaults(&editor);
    EXPECT_EQ(editor.Mtr_Hp(), 0);
    EXPECT_EQ(editor.GetFlow_Time(1), 0);
    EXPECT_EQ(editor.GetFlow_Time(4), 21);
}

TEST(ProjectState, FileErrorsAndFilters)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    // Code 0 counts as no error, so the call shows nothing and returns false; code 5 shows one
    // warning and returns true.
    EXPECT_FALSE(state.ReportFileError(0));
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_TRUE(state.ReportFileError(5));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, "File Error.");
    EXPECT_EQ(messages.Messages[0].Icon, TMessageIcon::Warning);
    // The argument picks the singular or the plural wording of the description, and the pattern
    // stays the same either way.
    EXPECT_EQ(TProjectState::GetProjectFileFilter(true), "Plenmark File (*.PLMKPJProj)|*.PLMKPJProj|");
    EXPECT_EQ(TProjectState::GetProjectFileFilter(false), "Plenmark Files (*.PLMKPJProj)|*.PLMKPJProj|");
    state.Customer_Info.Company = "Acme";
    state.Customer_Info.Project_Type = 1;
    // A reset empties the text fields, sets Project_Type to -1 and puts both rebate intervals back
    // to 1.
    state.ResetCustomerInfo();
    EXPECT_TRUE(state.Customer_Info.Company.isEmpty());
    EXPECT_EQ(state.Customer_Info.Project_Type, -1);
    EXPECT_EQ(state.Customer_Info.Utility_IncentiveRebateInterval, 1);
    EXPECT_EQ(state.Customer_Info.Utility_MotorPowerRebateInterval, 1);
}

TEST(ProjectState, ParameterDescriptorsAndTheirEditFields)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    // An empty RegistrationError means every descriptor passed its range check while it was built.
    EXPECT_TRUE(state.RegistrationError.isEmpty());
    struct Case {
        int index;
        TParameterOwner owner;
        const char *field;
        float value;
        const char *text;
    } cases[] = {
        {8, OwnerMainWindow, "A108", 5, "5.00"},         {11, OwnerSetupDialog, "VfdE100", 97, "97.0"},
        {38, OwnerSetupDialog, "CfpLbs", 0.5f, "0.500"}, {42, OwnerSetupDialog, "DE100", 1.11f, "1.1100"},
        {51, OwnerSetupDialog, "DE10", 0.56f, "0.5600"}, {61, OwnerSetupDialog, "IvE10", 0.42f, "0.4200"},
        {19, OwnerMainWindow, "A119", 21, "21"},         {30, OwnerMainWindow, "A130", 60, "60"},
        {4, OwnerMainWindow, "A104", 0.1f, "0.100"},     {97, OwnerMainWindow, "A197", 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Owner and FieldName tie each descriptor to the window and the edit field that show it.
        EXPECT_EQ(state.PrmBinding[static_cast<size_t>(c.index)].Owner, c.owner);
        EXPECT_EQ(state.PrmBinding[static_cast<size_t>(c.index)].FieldName, QString::fromLatin1(c.field));
        EXPECT_FLOAT_EQ(state.CurrentValue(c.index), c.value);
        // Each descriptor has its own number of decimals in its default text, so 1.11 at index 42
        // reads "1.1100" and 21 at index 19 reads "21".
        EXPECT_EQ(state.Prm[static_cast<size_t>(c.index)].Default_Value_Text, QString::fromLatin1(c.text));
        EXPECT_EQ(state.Prm[static_cast<size_t>(c.index)].Num, c.index);
    }
    // Group members take the range of the group's first entry.
    EXPECT_EQ(state.Prm[45].Range_Step[1], 1.5f);
    EXPECT_EQ(state.Prm[25].Range_Step[1], 100.0f);
    state.SetCurrentValue(15, 2.5f);
    EXPECT_EQ(state.CurrentValueAsInteger(15), 2); // halves go to the even neighbour
    state.SetCurrentValue(15, 3.5f);
    EXPECT_EQ(state.CurrentValueAsInteger(15), 4);
    // CurrentValue returns 0 for index 0 and for index 98.
    EXPECT_EQ(state.CurrentValue(0), 0);
    EXPECT_EQ(state.CurrentValue(98), 0);
}

TEST(ProjectState, AParameterOutsideItsRangeIsABuildError)
{
    // The table is changed before construction so that the constructor sees the bad default.
    ParameterTable().SetDefault(15, 500); // identical systems: range 1..100
    TRecordingMessageSink messages;
    TProjectState state(messages);
    // The table is put back straight after construction, because every later TProjectState reads
    // the same shared table.
    ResetParameterTable();
    EXPECT_EQ(state.RegistrationError, "Default.NewPrm(): Invalid Parameter; Num = 15");
}

TEST(ProjectState, EqualLocaleSeparatorsFallBackToPointAndComma)
{
    const TXebNumberFormat saved = NumberFormat();
    // When both separators are the same, the decimal one falls back to a point and the thousands
    // one stays a comma.
    SetNumberFormat(QLatin1Char(','), QLatin1Char(','));
    EXPECT_EQ(NumberFormat().DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(NumberFormat().ThousandSeparator, QLatin1Char(','));
    // 1234.5 with one decimal is grouped in thousands, and the same text parses back to the same
    // number.
    EXPECT_EQ(FloatToText(1234.5, 0, 1), "1,234.5");
    EXPECT_DOUBLE_EQ(TextToFloatDef("1,234.5", LocaleFormat, 0), 1234.5);
    // The separators are global, so the saved ones are restored for the tests that follow.
    SetNumberFormat(saved.DecimalSeparator, saved.ThousandSeparator);
}

// The order of the systems as the file and the report take it: whatever System_Order holds, every
// system in use is listed exactly once.
TEST(ProjectState, SystemsInOrderListEverySystemInUseOnce)
{
    struct Case {
        const char *what;
        qint32 projectType;
        int count;
        std::vector<int> order;
        std::vector<int> expected;
    } cases[] = {
        {"as given", 1, 3, {3, 1, 2}, {3, 1, 2}},
        {"repeats and unknown numbers dropped", 1, 3, {3, 3, 0, 7, -1, 1}, {3, 1, 2}},
        {"systems it misses follow in number order", 1, 4, {4, 2}, {4, 2, 1, 3}},
        {"an empty order", 1, 2, {}, {1, 2}},
        {"no systems", 1, 0, {2, 1}, {}},
        {"a single-system project lists system 1", 0, 3, {3, 2, 1}, {1}},
        {"an empty single-system project", 0, 0, {1}, {}},
    };
    TRecordingMessageSink messages;
    TProjectState state(messages);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One state serves every case, so each case sets the type, the count and the order again.
        state.Project_Type = c.projectType;
        state.SetSystem_Count(c.count);
        state.SetSystemOrder(c.order);
        // Trace of the second case: the first 3 is kept, the second 3 is a repeat and is dropped,
        // 0, 7 and -1 fall outside 1..3 and are dropped, 1 is kept, and the missing system 2 is
        // added at the end, which gives {3, 1, 2}.
        EXPECT_EQ(state.SystemsInOrder(), c.expected);
    }
}

TEST(ProjectState, AFreshOrderGroupsTheSystemsByApplication)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    state.Project_Type = 1;
    const qint32 types[] = {2, 1, 0, 1, 0, 7}; // codes: 0 fan, 1 pump, 2 cooling tower; 7 none known
    for (int system = 1; system <= 6; ++system)
        state.Project_Analysis.GetItems(system)->SetApplication_Type(types[system - 1]);
    state.SetSystem_Count(6);
    state.ResetSystemOrder();
    // The fans (systems 3 and 5) come first, then the pumps (2 and 4), then the cooling tower (1),
    // and the unknown code goes last (6); inside each group the systems keep their number order.
    EXPECT_EQ(state.SystemsInOrder(), (std::vector<int>{3, 5, 2, 4, 1, 6}));
    // System_Order is indexed from 0, so entry 6 is the first one after the sixth system.
    EXPECT_EQ(state.System_Order[6], 0) << "the entries after the last system are 0";
}

TEST(ProjectState, AChangeOfTheProjectReachesItsWatcher)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    int told = 0;
    // The watcher adds 1 if the flag is set when it is called and 100 if it is not, so a total of
    // 1 shows that the flag was set before the call.
    state.SetChangeWatcher([&] { told += state.Project_Changed ? 1 : 100; });
    state.MarkProjectChanged();
    EXPECT_TRUE(state.Project_Changed);
    EXPECT_EQ(told, 1) << "the watcher sees the flag already set";
    // Setting the watcher to null removes it, and a later change reaches no one.
    state.SetChangeWatcher(nullptr);
    state.MarkProjectChanged();
    EXPECT_EQ(told, 1);
}

} // namespace

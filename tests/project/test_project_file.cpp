// The project file: writing, the check and apply reads of all three generations, Windows-1252
// round trips, damaged and hostile files, and safe saving. Fixtures live in tests/data/projects/;
// PLENMARK_UPDATE_GOLDEN=1 rewrites the writer's golden file from the current writer.
#include "Cp1252.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "SettingsTable.h"
#include "TLoadedProjectFields.h"
#include "TProgramSettings.h"
#include "TProjectStateSetup.h"
#include "TReg.h"
#include "TSetupDialogFields.h"
#include "TSetupDialogProjectSetup.h"
#include "XebEnergyFeatures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Tests the project file end to end: project states are built in memory, written with
// WriteProjectFile or ProjectFileData, and read back through OpenProjectFileHeadless or through
// ReadProjectData and ReadProjectFile in the check (pfmCheck) or apply (pfmApply) mode. TProject
// bundles the message sink, state, setup and window fields that every call needs. markOpenProject
// and expectOpenProjectUntouched form a pair that detects any value a failed or checking read
// stores. The feature set and the number format are process-wide, so the fixture resets them
// around each test. Every writer call gets the fixed kDate so that its bytes stay comparable from
// run to run and with the golden file.
const QString kDate = QStringLiteral("1/2/24");

// Joins the PLENMARK_TEST_DATA path, fixed at compile time, with the projects folder; it does not
// check that the file exists.
QString dataPath(const QString &relative)
{
    return QStringLiteral(PLENMARK_TEST_DATA "/projects/") + relative;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same; tests that need real content assert it is not empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// True only when the open succeeds and every byte is written; opening WriteOnly truncates an
// existing file first.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A project state as the program holds it, with its messages recorded.
struct TProject {
    // The members are built in the order they are declared: the state takes the sink, and the
    // setup and fields take the state, so reordering these lines would hand out references to
    // members not yet constructed.
    TRecordingMessageSink messages;
    TProjectState state{messages};
    TProjectStateSetup setup{state};
    TLoadedProjectFields fields{state};

    // The full headless open, which on success also sets the state's file name and active flag, as
    // the round trip checks.
    bool open(const QString &fileName) { return OpenProjectFileHeadless(fileName, state, setup); }
    // Feeds bytes directly in the given mode, without a file on disk; the setup is passed by
    // pointer.
    bool read(const QByteArray &data, int mode) { return ReadProjectData(data, mode, state, &setup); }
    // Items are numbered from 1 and the pointer from GetItems is dereferenced unchecked, so number
    // must be a valid item.
    TXebEnergySystem &system(int number) { return *state.Project_Analysis.GetItems(number); }
};

// An open project whose values would show any store of a failed or checking read.
void markOpenProject(TProject &p)
{
    p.state.Customer_Info.Project = QStringLiteral("Open project");
    p.state.Customer_Info.Utility_Rate = 0.5f;
    p.state.Currency_Mode = 2;
    p.state.Custom_Currency = QStringLiteral("kr");
    p.state.Dimension_Mode = 1;
    p.state.Project_Analysis.SetPower_Kw_Selected(true);
    p.state.Custom1_Title = QStringLiteral("Open curve");
    // Both system 1 and the load buffer are marked, because older files fill the buffer and then
    // move it to system 1; a read that touches either one is caught.
    p.system(1).SetApplication_Description(QStringLiteral("Open system"));
    p.state.Load_System.SetApplication_Description(QStringLiteral("Open buffer"));
    p.state.SetSystem_Count(1);
}

// Mirrors markOpenProject value for value; a change to one of the two must be made in the other.
void expectOpenProjectUntouched(TProject &p)
{
    EXPECT_EQ(p.state.Customer_Info.Project, QStringLiteral("Open project"));
    EXPECT_EQ(p.state.Customer_Info.Utility_Rate, 0.5f);
    EXPECT_EQ(p.state.Currency_Mode, 2);
    EXPECT_EQ(p.state.Custom_Currency, QStringLiteral("kr"));
    EXPECT_EQ(p.state.Dimension_Mode, 1);
    EXPECT_TRUE(p.state.Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(p.state.Custom1_Title, QStringLiteral("Open curve"));
    EXPECT_EQ(p.system(1).Application_Description(), QStringLiteral("Open system"));
    EXPECT_EQ(p.state.Load_System.Application_Description(), QStringLiteral("Open buffer"));
    EXPECT_EQ(p.state.System_Count(), 1);
}

// Base fixture: the feature set is global, so it is reset before and after every test to stop one
// test's gates from leaking into the next.
class ProjectFileTest : public ::testing::Test
{
  protected:
    void SetUp() override { ResetFeatureSet(); }
    // Besides the features, the teardown puts back the '.' decimal and ',' group format, which one
    // test changes.
    void TearDown() override
    {
        ResetFeatureSet();
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    }
    // A fresh temporary folder for each test, removed together with the fixture.
    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------------------------------------
// A full project: three systems, one per application, every value of the file away from its load
// default and exact at the precision it is written with.

const int kFlowPercents[3][10] = {{100, 95, 85, 75, 65, 55, 45, 35, 25, 15},
                                  {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
                                  {90, 80, 70, 60, 50, 45, 40, 35, 30, 25}};
// Rows are systems (index i - 1), columns are flow points 1 to 10; each row of times adds up to
// 100, e.g. 5+10+15+20+20+10+10+5+5+0.
const int kFlowTimes[3][10] = {{5, 10, 15, 20, 20, 10, 10, 5, 5, 0},
                               {0, 3, 9, 21, 23, 23, 16, 5, 0, 0},
                               {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}};

// Multiples of 1/16 from 0 to 0.9375, held exactly in a float so equality holds after the round
// trip; e.g. parameter 42 gives (294 % 16) = 6, so 0.375.
float curveValue(int parameter)
{
    return 0.0625f * static_cast<float>((parameter * 7) % 16);
}

// With `allGates` the catalog numbers stay empty: with every key applied, an item of all 41 keys
// would be more than the 40 values an item may carry.
void buildFullProject(TProjectState &s, bool kw, bool allGates)
{
    // Project type 1 writes every system; with type 0 only system 1 goes into the file.
    s.Project_Type = 1;
    CustomerInfo_Rec &c = s.Customer_Info;
    // Every character in these texts, such as the en dash, the curly apostrophe, ë and ü, lies
    // inside Windows-1252, so the round trip must bring them back unchanged.
    c.Project = QStringLiteral("Pumpwerk Süd – Retrofit");
    c.Contact = QStringLiteral("Zoë Müller");
    c.Company = QStringLiteral("Brasserie Côte d’Or");
    c.Title = QStringLiteral("Energy manager");
    c.Address = QStringLiteral("12 Rue de l’Église");
    c.City = QStringLiteral("Liège");
    c.State = QStringLiteral("Wallonia");
    c.Zip = QStringLiteral("4000");
    c.Country = QStringLiteral("Belgium");
    c.Tel_Area = QStringLiteral("+32");
    c.Tel_Num = QStringLiteral("4 123 45 67");
    c.Fax_Num = QStringLiteral("4 123 45 68");
    c.E_Mail = QStringLiteral("zoe@example.com");
    c.Kw_Kva = 1;
    // 0 differs from the load default of 1, so the round trip shows whether the key was applied.
    c.Utility_IncentiveRebateInterval = 0;
    c.Utility_Rate = 0.25f;
    c.Alternate_Rate = 0.125f;
    c.Demand_Charge = 12.5f;
    // Applied only with the utility incentive feature on; otherwise it reads back as 0.
    c.Utility_Rebate = 250.5f;
    c.Utility_Name = QStringLiteral("Électricité de Liège");

    s.Project_Analysis.SetPower_Kw_Selected(kw);
    s.Currency_Mode = 3;
    s.Custom_Currency = QStringLiteral("CHF");
    s.Dimension_Mode = 1;
    s.Project_Analysis.SetCarbon_Foot_Print_Selection(3);
    s.Cfp_Title = QStringLiteral("Hydro mix");
    // Parameters 38 to 41 are read back as Cfp_Lbs, Cfp_Lbs1, Cfp_Lbs2 and Cfp_Lbs3 in that order.
    const float factors[4] = {0.125f, 0.75f, 0.375f, 0.5f};
    for (int p = 38; p <= 41; ++p)
        s.SetCurrentValue(p, factors[p - 38]);
    // Parameter 11 reads back only when all gates are on; with the shipped features it keeps the
    // value of a fresh project.
    s.SetCurrentValue(11, 96.5f);
    // Fifty curve values, 42 to 91; with the gates on, the first one turns up in the fan
    // efficiency table.
    for (int p = 42; p <= 91; ++p)
        s.SetCurrentValue(p, curveValue(p));
    s.Custom1_Selected = true;
    s.Custom2_Selected = true;
    s.Custom1_Title = QStringLiteral("Fan wall");
    s.Custom2_Title = QStringLiteral("Vortex damper");

    const char *descriptions[3] = {"Supply fan AHU-1", "Chilled water pump", "Cooling tower cell 2"};
    const char *catalogNumbers[3] = {"RQ800-4A-000750", "RQ800-4A-000300", "RQ800-4A-000055"};
    const float kwPowers[3] = {75, 30, 5.5f};
    const float hpPowers[3] = {100, 40.25f, 7.5f};
    const int flowControls[3] = {1, 0, 4};
    // i runs over systems from 1 and k indexes the zero-based arrays above.
    for (int i = 1; i <= 3; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        TXebEnergySystem &sys = *s.Project_Analysis.GetItems(i);
        sys.SetApplication_Description(QString::fromLatin1(descriptions[k]));
        // Types 0, 1 and 2, one per application.
        sys.SetApplication_Type(i - 1);
        // The two flags take different patterns (changed is true for 1 and 3, drive is false only
        // for 2), so a swap between them shows.
        sys.SetAutoSearchChanged(i % 2 == 1);
        sys.SetAutoSearchDrive(i != 2);
        sys.SetBypass_Required(1);
        sys.SetCatalog_Number(allGates ? QString() : QString::fromLatin1(catalogNumbers[k]));
        sys.SetInstallation_Cost(5000.0f + static_cast<float>(i));
        sys.SetDrive_MotorEfficiency(0.5f);
        sys.SetDrive_Sell_Price(12345.0f + static_cast<float>(i));
        sys.SetHead(12.5f);
        for (int point = 1; point <= 10; ++point) {
            // Peaks fall where point + i is a multiple of 3; e.g. system 1 has peaks at points 2,
            // 5 and 8.
            sys.SetFlow_IsPeak(point, (point + i) % 3 == 0);
            sys.SetFlow_Percent(point, static_cast<quint16>(kFlowPercents[k][point - 1]));
            sys.SetFlow_Time(point, static_cast<quint16>(kFlowTimes[k][point - 1]));
            // Labels are mixed case; the reader gives them back in upper case.
            sys.SetFlow_PercentLabel(point, QStringLiteral("Shift %1").arg(point));
        }
        sys.SetFlow_Control(flowControls[k]);
        // Only the third system, whose flow control is 4, is across the line.
        sys.SetFlow_IsAcrossTheLine(flowControls[k] == 4);
        sys.SetKw_Kva(c.Kw_Kva);
        sys.SetMtr_Eff(93.5f - static_cast<float>(i));
        sys.SetMotor_EfficiencyLostPerRewind(2);
        sys.SetFla(124.5f);
        sys.SetMotor_NumberOfTimesRewound(3);
        // Only one unit is set; the kW powers 75, 30 and 5.5 convert to horsepower values that
        // need more than two decimals, hence the tolerances in expectSystemRead.
        if (kw)
            sys.SetMtr_Kw(kwPowers[k]);
        else
            sys.SetMtr_Hp(hpPowers[k]);
        sys.SetMotor_Price(8000);
        sys.SetMotor_Rpm(1780);
        // Voltages 3, 4 and 5; hours per day 16, 20 and 24; hours per year 5000, 6000 and 7000;
        // weeks 47, 48 and 49.
        sys.SetVoltage(2 + i);
        sys.SetSystems(static_cast<quint16>(i));
        sys.SetDays_PerWeek(5);
        sys.SetHours_PerDay(static_cast<quint16>(12 + 4 * i));
        sys.SetHours_PerYear(static_cast<quint16>(4000 + 1000 * i));
        // HoursSelect alternates 1, 0, 1.
        sys.SetHoursSelect(static_cast<quint16>(i % 2));
        sys.SetWeeks_PerYear(static_cast<quint16>(46 + i));
        // The per-system rates copy the customer record, as an item on load would.
        sys.SetAlternate_Rate(c.Alternate_Rate);
        sys.SetDemand_Charge(c.Demand_Charge);
        sys.SetDemand_Rebate(45.25f + static_cast<float>(i));
        sys.SetUtility_MotorPowerRebate(30.0f + 10.0f * static_cast<float>(i));
        sys.SetUtility_MotorPowerRebateInterval(0);
        sys.SetUtility_MotorPowerRebatePer(0);
        sys.SetUtility_Name(c.Utility_Name);
        sys.SetUtility_Rate(c.Utility_Rate);
        // (i * 3) % 4 gives series 3, 2 and 1.
        sys.SetDriveSeries(static_cast<quint16>((i * 3) % 4));
    }
    // The count is set once all three items are filled.
    s.SetSystem_Count(3);
}

// Every gated key applies; the drive efficiency needs the built-in drive curves off.
void switchAllGatesOn()
{
    // These switches act on the global feature set, which the fixture resets, so they hold only
    // for the running test.
    for (Feature feature : {Feature::Bypass, Feature::CustomEfficiencyCurves, Feature::DriveMotorEfficiency,
                            Feature::FlowPercentLabels, Feature::RewindEfficiencyLoss, Feature::RewindCount,
                            Feature::MotorPrice, Feature::MotorSpeed, Feature::StoredCurvesAndFactors,
                            Feature::UtilityIncentive})
        FeatureSet().SwitchFeatureOn(feature);
    FeatureSet().SwitchFeatureOff(Feature::BuiltInDriveCurves);
}

// The system read back: applied values equal to the written precision, the others at their load
// defaults.
void expectSystemRead(const TXebEnergySystem &w, const TXebEnergySystem &r, bool kw, bool allGates)
{
    // Picks the written value when all gates are on and the load default otherwise; both arguments
    // must share one type, hence quint16(0), 0.0f and 0 at the call sites.
    const auto gated = [&](auto written, auto loadDefault) { return allGates ? written : loadDefault; };
    EXPECT_EQ(r.Application_Description(), w.Application_Description());
    EXPECT_EQ(r.Application_Type(), w.Application_Type());
    EXPECT_EQ(r.AutoSearchChanged(), w.AutoSearchChanged());
    EXPECT_EQ(r.AutoSearchDrive(), w.AutoSearchDrive());
    EXPECT_EQ(r.Bypass_Required(), gated(w.Bypass_Required(), quint16(0)));
    // Compared as is: with all gates on, both sides are empty.
    EXPECT_EQ(r.Catalog_Number(), w.Catalog_Number());
    EXPECT_EQ(r.Installation_Cost(), w.Installation_Cost());
    EXPECT_EQ(r.Drive_MotorEfficiency(), gated(w.Drive_MotorEfficiency(), 0.0f));
    EXPECT_EQ(r.Drive_Sell_Price(), w.Drive_Sell_Price());
    EXPECT_EQ(r.Head(), w.Head());
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(r.GetFlow_IsPeak(i), w.GetFlow_IsPeak(i)) << i;
        EXPECT_EQ(r.GetFlow_Percent(i), w.GetFlow_Percent(i)) << i;
        EXPECT_EQ(r.GetFlow_Time(i), w.GetFlow_Time(i)) << i;
        // Labels are expected in upper case, whatever case was written.
        EXPECT_EQ(r.GetFlow_PercentLabel(i), gated(w.GetFlow_PercentLabel(i).toUpper(), QString())) << i;
    }
    EXPECT_EQ(r.Flow_Control(), w.Flow_Control());
    EXPECT_EQ(r.Flow_IsAcrossTheLine(), w.Flow_IsAcrossTheLine());
    EXPECT_EQ(r.Kw_Kva(), w.Kw_Kva());
    EXPECT_EQ(r.Mtr_Eff(), w.Mtr_Eff());
    EXPECT_EQ(r.Motor_EfficiencyLostPerRewind(), gated(w.Motor_EfficiencyLostPerRewind(), 0.0f));
    EXPECT_EQ(r.Fla(), w.Fla());
    EXPECT_EQ(r.Motor_NumberOfTimesRewound(), gated(w.Motor_NumberOfTimesRewound(), 0.0f));
    // Horsepower is written with two decimals; kilowatts follow from it.
    EXPECT_NEAR(r.Mtr_Hp(), w.Mtr_Hp(), kw ? 0.005 : 0.0);
    // The kilowatt tolerance is the horsepower one scaled by 0.746 kW per hp.
    EXPECT_NEAR(r.Mtr_Kw(), w.Mtr_Kw(), kw ? 0.005 * 0.746 : 0.0);
    // The derived motor power allows the same rounding in both modes.
    EXPECT_NEAR(r.Motor_Power(), w.Motor_Power(), 0.005);
    EXPECT_EQ(r.Motor_Price(), gated(w.Motor_Price(), 0.0f));
    EXPECT_EQ(r.Motor_Rpm(), gated(w.Motor_Rpm(), 0));
    EXPECT_EQ(r.Voltage(), w.Voltage());
    EXPECT_EQ(r.Systems(), w.Systems());
    EXPECT_EQ(r.Days_PerWeek(), w.Days_PerWeek());
    EXPECT_EQ(r.Hours_PerDay(), w.Hours_PerDay());
    EXPECT_EQ(r.Hours_PerYear(), w.Hours_PerYear());
    EXPECT_EQ(r.HoursSelect(), w.HoursSelect());
    EXPECT_EQ(r.Weeks_PerYear(), w.Weeks_PerYear());
    EXPECT_EQ(r.Alternate_Rate(), w.Alternate_Rate());
    EXPECT_EQ(r.Demand_Charge(), w.Demand_Charge());
    EXPECT_EQ(r.Demand_Rebate(), w.Demand_Rebate());
    EXPECT_EQ(r.Utility_MotorPowerRebate(), w.Utility_MotorPowerRebate());
    EXPECT_EQ(r.Utility_MotorPowerRebateInterval(), w.Utility_MotorPowerRebateInterval());
    EXPECT_EQ(r.Utility_MotorPowerRebatePer(), w.Utility_MotorPowerRebatePer());
    EXPECT_EQ(r.Utility_Name(), w.Utility_Name());
    EXPECT_EQ(r.Utility_Rate(), w.Utility_Rate());
    EXPECT_EQ(r.DriveSeries(), w.DriveSeries());
}

// Name becomes the test's name suffix, so it may hold only letters, digits and underscores.
struct TRoundTripCase {
    const char *Name;
    bool Kw;
    bool AllGates;
};

class ProjectFileRoundTripTest : public ProjectFileTest, public ::testing::WithParamInterface<TRoundTripCase>
{
};

// Round trip: write the full project, open it into a new state, and compare every field, gated or
// not, against what was written.
TEST_P(ProjectFileRoundTripTest, WriteThenOpenReproducesEveryAppliedField)
{
    const TRoundTripCase &param = GetParam();
    // The gates are switched before writing and stay on through the read, since the reader applies
    // gated keys only with their features on.
    if (param.AllGates) switchAllGatesOn();
    TProject written;
    buildFullProject(written.state, param.Kw, param.AllGates);
    const QString fileName = m_dir.filePath(QStringLiteral("full.PLMKPJProj"));
    ASSERT_TRUE(WriteProjectFile(fileName, written.state, written.fields, kDate));

    TProject read;
    // On failure, the reader's messages are printed with the assertion.
    ASSERT_TRUE(read.open(fileName)) << read.messages.Texts().join(QLatin1Char('\n')).toStdString();
    // A clean open records no message at all.
    EXPECT_TRUE(read.messages.Messages.empty());
    ASSERT_EQ(read.state.System_Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // SCOPED_TRACE tags each failure with its system number.
        expectSystemRead(written.system(i), read.system(i), param.Kw, param.AllGates);
    }

    const CustomerInfo_Rec &w = written.state.Customer_Info;
    const CustomerInfo_Rec &r = read.state.Customer_Info;
    // Pointers to members run the same comparison over the fourteen text fields of the customer
    // record.
    for (auto field : {&CustomerInfo_Rec::Project, &CustomerInfo_Rec::Contact, &CustomerInfo_Rec::Company,
                       &CustomerInfo_Rec::Title, &CustomerInfo_Rec::Address, &CustomerInfo_Rec::City,
                       &CustomerInfo_Rec::State, &CustomerInfo_Rec::Zip, &CustomerInfo_Rec::Country,
                       &CustomerInfo_Rec::Tel_Area, &CustomerInfo_Rec::Tel_Num, &CustomerInfo_Rec::Fax_Num,
                       &CustomerInfo_Rec::E_Mail, &CustomerInfo_Rec::Utility_Name})
        EXPECT_EQ(r.*field, w.*field);
    EXPECT_EQ(r.Project_Type, 1);
    EXPECT_EQ(r.Kw_Kva, 1);
    EXPECT_EQ(r.Utility_Rate, w.Utility_Rate);
    EXPECT_EQ(r.Alternate_Rate, w.Alternate_Rate);
    EXPECT_EQ(r.Demand_Charge, w.Demand_Charge);
    EXPECT_EQ(r.Utility_Rebate, param.AllGates ? w.Utility_Rebate : 0.0f);
    // The interval keeps its load default 1 unless the incentive gate is on.
    EXPECT_EQ(r.Utility_IncentiveRebateInterval, param.AllGates ? 0 : 1);
    // The per-system values of the record are those of the last item.
    EXPECT_EQ(r.Demand_Rebate, written.system(3).Demand_Rebate());
    EXPECT_EQ(r.Utility_MotorPowerRebate, written.system(3).Utility_MotorPowerRebate());
    // Both are 0 in every system, so the last item gives 0 too.
    EXPECT_EQ(r.Utility_MotorPowerRebateInterval, 0);
    EXPECT_EQ(r.Utility_MotorPowerRebatePer, 0);

    const TProjectState &rs = read.state;
    EXPECT_EQ(rs.Project_Type, 1);
    // A successful open records the file name, marks the project active and hands the settings to
    // the project.
    EXPECT_EQ(rs.Project_FileName, fileName);
    EXPECT_TRUE(rs.Project_Active);
    EXPECT_TRUE(rs.Project_Owns_Settings);
    EXPECT_EQ(rs.Project_Analysis.Power_Kw_Selected(), param.Kw);
    EXPECT_EQ(rs.Currency_Mode, 3);
    EXPECT_EQ(rs.Custom_Currency, QStringLiteral("CHF"));
    // With currency mode 3 the shown symbol is the custom currency text.
    EXPECT_EQ(rs.Currency_Symbol, QStringLiteral("CHF"));
    EXPECT_EQ(rs.Dimension_Mode, 1);
    EXPECT_EQ(rs.Project_Analysis.Carbon_Foot_Print_Selection(), 3);
    EXPECT_EQ(rs.Cfp_Title, QStringLiteral("Hydro mix"));
    // Exact double comparisons hold because the factors are binary fractions.
    EXPECT_EQ(rs.Project_Analysis.Cfp_Lbs(), 0.125);
    EXPECT_EQ(rs.Project_Analysis.Cfp_Lbs1(), 0.75);
    EXPECT_EQ(rs.Project_Analysis.Cfp_Lbs2(), 0.375);
    EXPECT_EQ(rs.Project_Analysis.Cfp_Lbs3(), 0.5);
    for (int p = 38; p <= 41; ++p)
        EXPECT_EQ(rs.CurrentValue(p), written.state.CurrentValue(p)) << p;
    EXPECT_TRUE(rs.Custom1_Selected);
    EXPECT_TRUE(rs.Custom2_Selected);
    EXPECT_EQ(rs.Custom1_Title, QStringLiteral("Fan wall"));
    EXPECT_EQ(rs.Custom2_Title, QStringLiteral("Vortex damper"));
    // Curves and the drive efficiency of a file apply only with their features on.
    TProject fresh;
    for (int p = 42; p <= 91; ++p)
        EXPECT_EQ(rs.CurrentValue(p), param.AllGates ? curveValue(p) : fresh.state.CurrentValue(p)) << p;
    EXPECT_EQ(rs.CurrentValue(11), param.AllGates ? 96.5f : fresh.state.CurrentValue(11));
    if (param.AllGates) {
        // The first curve value, parameter 42, must land at fan efficiency (4, 1).
        EXPECT_EQ(rs.Project_Analysis.GetEfficiency(ApplicationFan, 4, 1), curveValue(42));
    }
}

// Four cases: horsepower or kilowatts, each with the shipped features and with every gate on; the
// lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(PowerUnitsAndGates, ProjectFileRoundTripTest,
                         ::testing::Values(TRoundTripCase{"HpShippedFeatures", false, false},
                                           TRoundTripCase{"KwShippedFeatures", true, false},
                                           TRoundTripCase{"HpAllGatesOn", false, true},
                                           TRoundTripCase{"KwAllGatesOn", true, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The writer's exact output: a known project, and the same bytes after reading it back.

void buildKnownProject(TProjectState &s)
{
    // The golden file holds exactly the writer's bytes for this project, so changing any value
    // here breaks the byte comparison until that file is written anew.
    s.Project_Type = 1;
    CustomerInfo_Rec &c = s.Customer_Info;
    c.Project = QStringLiteral("Kühlturm Nord – 2024");
    c.Contact = QStringLiteral("Renée Faßbender");
    c.Company = QStringLiteral("Brauerei Öttinger & Söhne");
    c.Title = QStringLiteral("Technische Leitung");
    c.Address = QStringLiteral("Straße des 17. Juni 1");
    c.City = QStringLiteral("Zürich");
    c.Zip = QStringLiteral("8001");
    c.Country = QStringLiteral("Schweiz");
    c.Tel_Num = QStringLiteral("044 123 45 67");
    c.E_Mail = QStringLiteral("r.fassbender@example.ch");
    c.Utility_IncentiveRebateInterval = 1;
    c.Utility_Rate = 0.12f;
    c.Alternate_Rate = 0.08f;
    c.Demand_Charge = 9.75f;
    // £ and € are both single bytes in Windows-1252; the golden file shows the euro as 0x80.
    c.Utility_Name = QStringLiteral("EWZ £ & € Tarif");
    s.Currency_Mode = 3;
    s.Custom_Currency = QStringLiteral("€");
    s.Project_Analysis.SetCarbon_Foot_Print_Selection(1);
    s.Cfp_Title = QStringLiteral("Strommix é");
    // Only carbon factor parameter 40 moves away from its default.
    s.SetCurrentValue(40, 0.41f);

    TXebEnergySystem &fan = *s.Project_Analysis.GetItems(1);
    fan.SetApplication_Description(QStringLiteral("Zuluft Ventilator"));
    fan.SetCatalog_Number(QStringLiteral("RQ800-4A-000750"));
    fan.SetFlow_Control(1);
    fan.SetMtr_Hp(75);
    fan.SetMtr_Eff(94.1f);
    fan.SetFla(96.2f);
    fan.SetVoltage(3);
    fan.SetHours_PerDay(24);
    fan.SetDays_PerWeek(7);
    fan.SetWeeks_PerYear(52);
    fan.SetDrive_Sell_Price(14200);
    fan.SetInstallation_Cost(3500);
    // Only flow point 2 is marked as a peak in the fan.
    fan.SetFlow_IsPeak(2, true);
    fan.SetUtility_MotorPowerRebate(25);

    TXebEnergySystem &pump = *s.Project_Analysis.GetItems(2);
    pump.SetApplication_Description(QStringLiteral("Kühlwasserpumpe"));
    pump.SetApplication_Type(1);
    pump.SetMtr_Hp(30);
    pump.SetMtr_Eff(93);
    pump.SetHoursSelect(1);
    pump.SetHours_PerYear(6500);
    pump.SetHours_PerDay(16);
    pump.SetDays_PerWeek(5);
    pump.SetWeeks_PerYear(50);
    pump.SetSystems(2);
    pump.SetDriveSeries(1);
    // Two systems, so the golden file holds two items.
    s.SetSystem_Count(2);
}

// The writer's exact bytes for buildKnownProject, compared with the stored golden file.
TEST_F(ProjectFileTest, WriterOutputMatchesTheGoldenFileByteForByte)
{
    TProject p;
    buildKnownProject(p.state);
    const QString golden = dataPath(QStringLiteral("golden/known_project.PLMKPJProj"));
    const QByteArray bytes = ProjectFileData(p.state, p.fields, kDate);
    // With the variable set, the golden file in the source data folder is overwritten first, so
    // the comparison below then passes by itself.
    if (qEnvironmentVariableIsSet("PLENMARK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeBytes(golden, bytes));
    }
    EXPECT_EQ(bytes, readBytes(golden));
    // Each item closes with its END line followed by an empty line.
    EXPECT_TRUE(bytes.contains("\r\n[SYSTEM ITEM END]\r\n\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
}

// A file with "€", "£", "ß" and accented names opens with the right characters and saves back to
// the very same bytes.
TEST_F(ProjectFileTest, Windows1252FileSavesBackByteForByte)
{
    const QString golden = dataPath(QStringLiteral("golden/known_project.PLMKPJProj"));
    const QByteArray original = readBytes(golden);
    ASSERT_FALSE(original.isEmpty());
    // The raw file is checked for the euro byte before anything is decoded.
    EXPECT_TRUE(original.contains("\n\x80\r\n")) << "the euro sign is the single byte 0x80";

    TProject p;
    // Opening decodes each Windows-1252 byte back to its character.
    ASSERT_TRUE(p.open(golden));
    EXPECT_EQ(p.state.Customer_Info.Contact, QStringLiteral("Renée Faßbender"));
    EXPECT_EQ(p.state.Customer_Info.Utility_Name, QStringLiteral("EWZ £ & € Tarif"));
    EXPECT_EQ(p.state.Custom_Currency, QStringLiteral("€"));
    EXPECT_EQ(p.system(2).Application_Description(), QStringLiteral("Kühlwasserpumpe"));

    const QString copy = m_dir.filePath(QStringLiteral("copy.PLMKPJProj"));
    ASSERT_TRUE(WriteProjectFile(copy, p.state, p.fields, kDate));
    // Byte equality needs the reader and writer to agree on every field, and the same kDate as the
    // golden file.
    EXPECT_EQ(readBytes(copy), original);
}

TEST_F(ProjectFileTest, CharactersOutsideWindows1252AreWrittenAsQuestionMarks)
{
    TProject p;
    p.state.Customer_Info.Contact = QStringLiteral("Ωmega 日本");
    const QByteArray bytes = ProjectFileData(p.state, p.fields, kDate);
    EXPECT_TRUE(bytes.contains("[CONTACT]\r\n?mega ??\r\n"));
}

// The project's system order gives the item order; the price fields are read in the user's locale;
// a value never breaks its line, and a flow label never breaks its list.
TEST_F(ProjectFileTest, WriterFollowsTheSystemOrderAndTheWindowFields)
{
    // Stands in for the open window: it overrides the texts the writer takes for the utility
    // prices and the project name.
    class TWindow : public TLoadedProjectFields
    {
      public:
        using TLoadedProjectFields::TLoadedProjectFields;
        QString UtilityPriceText(int parameter) const override
        {
            // Read in the comma-decimal format: "0,125" becomes 0.125, an empty text and "abc"
            // both become zero, and "1.234,5" with a dot as group separator becomes 1234.5, as the
            // URT, ART, DCH and URB checks below show.
            return QMap<int, QString>{{4, QStringLiteral("0,125")},
                                      {5, QString()},
                                      {6, QStringLiteral("abc")},
                                      {7, QStringLiteral("1.234,5")}}
                .value(parameter);
        }
        // The line break inside the name must not break the file line; it is written as a blank.
        QString ProjectNameText() const override { return QStringLiteral("Line one\nLine two"); }
    };
    // A comma decimal and a dot group separator; the fixture's teardown restores the default.
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.'));
    TProject p;
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.'));
    p.state.Project_Type = 1;
    for (int i = 1; i <= 3; ++i) {
        p.system(i).SetApplication_Description(QStringLiteral("System %1").arg(i));
        p.system(i).SetHours_PerDay(24);
        p.system(i).SetDays_PerWeek(7);
        p.system(i).SetWeeks_PerYear(52);
    }
    // The comma would split the label list, so it is written as a blank, leaving two blanks
    // between the words.
    p.system(1).SetFlow_PercentLabel(4, QStringLiteral("Night, weekend"));
    p.state.SetSystem_Count(3);
    // The order repeats 3, names a system 7 that does not exist and leaves out 2; after writing,
    // the first three entries are 3, 1, 2.
    p.state.SetSystemOrder({3, 3, 1, 7});
    TWindow window(p.state);
    const QString fileName = m_dir.filePath(QStringLiteral("tree.PLMKPJProj"));
    ASSERT_TRUE(WriteProjectFile(fileName, p.state, window, kDate));
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    EXPECT_EQ((std::vector<int>(p.state.System_Order.begin(), p.state.System_Order.begin() + 3)),
              (std::vector<int>{3, 1, 2}));

    const QByteArray bytes = readBytes(fileName);
    EXPECT_TRUE(bytes.contains("[PROJECT]\r\nLine one Line two\r\n[POWER]"));
    // Ten labels take nine commas, and the list ends in a semicolon.
    EXPECT_TRUE(bytes.contains("FPL=,,,Night  weekend,,,,,,;"));
    EXPECT_TRUE(bytes.contains("URT=0.125\r\n"));
    EXPECT_TRUE(bytes.contains("ART=0.000\r\n"));
    EXPECT_TRUE(bytes.contains("DCH=0.00\r\n"));
    EXPECT_TRUE(bytes.contains("URB=1234.5\r\n"));

    // Read back in the default format, with the label gate on so that the labels are applied.
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    FeatureSet().SwitchFeatureOn(Feature::FlowPercentLabels);
    TProject read;
    ASSERT_TRUE(read.open(fileName)) << read.messages.Texts().join(QLatin1Char('\n')).toStdString();
    // Items were written in the system order, so system 3 comes first in the file.
    EXPECT_EQ(read.system(1).Application_Description(), QStringLiteral("System 3"));
    EXPECT_EQ(read.system(2).Application_Description(), QStringLiteral("System 1"));
    EXPECT_EQ(read.system(3).Application_Description(), QStringLiteral("System 2"));
    // Former system 1 is now item 2; its label comes back in upper case with both blanks kept.
    EXPECT_EQ(read.system(2).GetFlow_PercentLabel(4), QStringLiteral("NIGHT  WEEKEND"));
    // The price typed with a comma is stored in the file with a dot and reads back exactly.
    EXPECT_EQ(read.state.Customer_Info.Utility_Rate, 0.125f);
}

TEST_F(ProjectFileTest, SingleSystemProjectWritesSystemOneOnly)
{
    TProject p;
    // Type 0 is a single-system project: the stale system 2 is left out even though the count is
    // 2.
    p.state.Project_Type = 0;
    p.system(1).SetApplication_Description(QStringLiteral("Only"));
    p.system(2).SetApplication_Description(QStringLiteral("Stale"));
    p.state.SetSystem_Count(2);
    const QByteArray bytes = ProjectFileData(p.state, p.fields, kDate);
    EXPECT_EQ(bytes.count("[SYSTEM ITEM START]"), 1);
    EXPECT_TRUE(bytes.contains("APP=Only\r\n"));
    EXPECT_TRUE(bytes.contains("[PROJECT-TYPE]\r\n0\r\n"));
}

TEST_F(ProjectFileTest, OperatingCountsNeverEnteredStillOpen)
{
    // An older item without the hour, day and week keys keeps their load default 0; saved again,
    // the project must open again.
    TProject p;
    p.state.Project_Type = 0;
    p.system(1).SetHours_PerDay(0);
    p.system(1).SetDays_PerWeek(0);
    p.system(1).SetWeeks_PerYear(0);
    p.state.SetSystem_Count(1);
    // Counts of 0 are left out of the file altogether.
    const QByteArray bytes = ProjectFileData(p.state, p.fields, kDate);
    EXPECT_FALSE(bytes.contains("DPW="));
    EXPECT_FALSE(bytes.contains("HPD="));
    EXPECT_FALSE(bytes.contains("WPY="));
    TProject read;
    // The check runs first and the apply second, on the same bytes.
    ASSERT_TRUE(read.read(bytes, pfmCheck));
    ASSERT_TRUE(read.read(bytes, pfmApply));
    EXPECT_TRUE(read.messages.Messages.empty());
    EXPECT_EQ(read.system(1).Days_PerWeek(), 0);
    EXPECT_EQ(read.system(1).Hours_PerDay(), 0);
}

// ---------------------------------------------------------------------------------------------
// The reader's messages: one damaged file a case in messages/, beside it <case>.message with the
// message expected (nothing: the read fails without one) and, on a second line, "confirmation" when
// it is not shown as an error. Each fails in the check, shows exactly its message and leaves the
// open project as it was; the apply on its own fails the same way.

struct TMessageCase {
    // Base name of the case file; it also becomes the test name.
    std::string Name;
    // Expected text; empty means the read must fail with no message at all.
    QString Message;
    // Error unless the .message file's second line says confirmation.
    TMessageIcon Icon = TMessageIcon::Error;
};

// Runs while the tests register and lists the cases by file name, so their order stays the same
// from run to run.
std::vector<TMessageCase> messageCases()
{
    std::vector<TMessageCase> cases;
    const QDir folder(dataPath(QStringLiteral("messages")));
    for (const QString &file : folder.entryList({QStringLiteral("*.PLMKPJProj")}, QDir::Files, QDir::Name)) {
        TMessageCase c;
        // completeBaseName removes only the last suffix.
        c.Name = QFileInfo(file).completeBaseName().toStdString();
        const QStringList lines =
            QString::fromUtf8(
                readBytes(folder.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".message"))))
                .split(QLatin1Char('\n'));
        c.Message = lines.value(0);
        if (lines.value(1) == QLatin1String("confirmation")) c.Icon = TMessageIcon::Confirmation;
        cases.push_back(c);
    }
    return cases;
}

class ProjectFileMessageTest : public ProjectFileTest, public ::testing::WithParamInterface<TMessageCase>
{
};

TEST_P(ProjectFileMessageTest, FailsWithItsMessageAndStoresNothing)
{
    const TMessageCase &c = GetParam();
    const QString base = dataPath(QStringLiteral("messages/") + QString::fromStdString(c.Name));
    const QString fileName = base + QStringLiteral(".PLMKPJProj");
    // Without this check, a missing .message file would silently expect a failure with no message.
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".message")))
        << "no expected message beside the case";
    const QStringList expected = c.Message.isEmpty() ? QStringList{} : QStringList{c.Message};
    // pfmCheck runs the whole open, which must fail in its check; pfmApply reads the file in apply
    // mode alone, with no check before it.
    for (int mode : {pfmCheck, pfmApply}) {
        SCOPED_TRACE(mode);
        TProject p;
        markOpenProject(p);
        const bool ok =
            mode == pfmCheck ? p.open(fileName) : ReadProjectFile(fileName, mode, p.state, &p.setup);
        EXPECT_FALSE(ok);
        EXPECT_EQ(p.messages.Texts(), expected);
        if (!p.messages.Messages.empty()) {
            // The first message must carry the case's icon and a single OK button.
            EXPECT_EQ(p.messages.Messages[0].Icon, c.Icon);
            EXPECT_EQ(p.messages.Messages[0].Buttons, TMessageButtons::Ok);
        }
        expectOpenProjectUntouched(p);
        // A failed open leaves the project inactive and without a file name.
        EXPECT_FALSE(p.state.Project_Active);
        EXPECT_TRUE(p.state.Project_FileName.isEmpty());
    }
}

// Test names come from the case file names, so these may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, ProjectFileMessageTest, ::testing::ValuesIn(messageCases()),
                         [](const auto &info) { return info.param.Name; });

// The life-cycle settings are saved where they differ from their defaults and reopen exactly; a
// file without them (any older one) takes the defaults, whatever the open project held.
TEST_F(ProjectFileTest, LifeCycleSettingsSaveReopenAndDefault)
{
    // Sections counts the "[LIFE CYCLE " sections, one for each value that differs from its
    // default; the "period only" and "many decimals" rows imply defaults of 15, 5, 2 and 0.
    const struct {
        const char *Name;
        TLifeCycleSettings Settings;
        int Sections;
    } rows[] = {
        {"defaults", TLifeCycleSettings{}, 0},  {"changed", {20, 7.25, -3.5, -125.5}, 4},
        {"period only", {30, 5, 2, 0}, 1},      {"lowest", {1, 0, -10, -10000000}, 4},
        {"highest", {30, 30, 20, 10000000}, 4}, {"many decimals", {15, 5.123456789, 2.1, 0.1}, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        TProject written;
        buildKnownProject(written.state);
        written.state.LifeCycle_Settings = row.Settings;
        const QString fileName = m_dir.filePath(QStringLiteral("life.PLMKPJProj"));
        ASSERT_TRUE(WriteProjectFile(fileName, written.state, written.fields, kDate));
        const QByteArray bytes = readBytes(fileName);
        EXPECT_EQ(bytes.count("[LIFE CYCLE "), row.Sections);

        TProject read;
        // The reading project starts with values unlike any row, so a value the file does not hold
        // would show.
        read.state.LifeCycle_Settings = {3, 1, 1, 1};
        ASSERT_TRUE(read.open(fileName)) << read.messages.Texts().join(QLatin1Char('\n')).toStdString();
        // Exact equality means the writer must give enough digits for values such as 5.123456789
        // to parse back to the same double.
        EXPECT_TRUE(read.state.LifeCycle_Settings == row.Settings);
        // Saved again, the file is the same.
        ASSERT_TRUE(WriteProjectFile(fileName, read.state, read.fields, kDate));
        EXPECT_EQ(readBytes(fileName), bytes);
    }
    // The golden file has no life-cycle sections; opening it resets the non-default values to the
    // defaults.
    TProject older;
    older.state.LifeCycle_Settings = {3, 1, 1, 1};
    ASSERT_TRUE(older.open(dataPath(QStringLiteral("golden/known_project.PLMKPJProj"))));
    EXPECT_TRUE(older.state.LifeCycle_Settings == TLifeCycleSettings{});
}

// Every value the reader checks, exactly at the limit of its range, still opens: a check that let
// only the values strictly inside pass would refuse one of them.
TEST_F(ProjectFileTest, ValuesAtTheLimitsOfTheirRangesOpen)
{
    const struct {
        const char *File;
        float MotorPower;
        quint16 HoursPerDay;
        quint16 FirstFlowTime;
        double CoalFactor;
        QString CustomCurrency; // at most five characters
    } cases[] = {
        {"forms/every_value_at_maximum.PLMKPJProj", 1000, 24, 100, 3, QStringLiteral("€ Fr.")},
        {"forms/every_value_at_minimum.PLMKPJProj", 0, 1, 0, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        TProject p;
        ASSERT_TRUE(p.open(dataPath(QString::fromLatin1(c.File))))
            << p.messages.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(p.messages.Messages.empty());
        ASSERT_EQ(p.state.System_Count(), 1);
        EXPECT_EQ(p.system(1).Mtr_Hp(), c.MotorPower);
        EXPECT_EQ(p.system(1).Hours_PerDay(), c.HoursPerDay);
        EXPECT_EQ(p.system(1).GetFlow_Time(1), c.FirstFlowTime);
        EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs1(), c.CoalFactor);
        EXPECT_EQ(p.state.Custom_Currency, c.CustomCurrency);
    }
}

// The three header sections, then items numbered from 1 that each set only their description.
QByteArray itemsFile(int items)
{
    QByteArray data = "[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n";
    for (int i = 1; i <= items; ++i)
        data +=
            "[SYSTEM ITEM START]\r\nAPP=System " + QByteArray::number(i) + "\r\n[SYSTEM ITEM END]\r\n\r\n";
    return data;
}

// 250 items is the most a file may hold; one more makes both modes fail without a message.
TEST_F(ProjectFileTest, TwoHundredFiftyItemsLoadAndOneMoreFailsSilently)
{
    TProject full;
    ASSERT_TRUE(full.read(itemsFile(250), pfmCheck));
    ASSERT_TRUE(full.read(itemsFile(250), pfmApply));
    EXPECT_EQ(full.state.System_Count(), 250);
    EXPECT_EQ(full.system(250).Application_Description(), QStringLiteral("System 250"));

    TProject over;
    markOpenProject(over);
    // The check and the apply refuse the 251st item on their own, and neither leaves anything in
    // the open project.
    EXPECT_FALSE(over.read(itemsFile(251), pfmCheck));
    EXPECT_FALSE(over.read(itemsFile(251), pfmApply));
    EXPECT_TRUE(over.messages.Messages.empty());
    expectOpenProjectUntouched(over);
}

// A check that passes still stores nothing in the open project.
TEST_F(ProjectFileTest, CheckPassStoresNothing)
{
    TProject p;
    markOpenProject(p);
    EXPECT_TRUE(ReadProjectFile(dataPath(QStringLiteral("golden/known_project.PLMKPJProj")), pfmCheck,
                                p.state, &p.setup));
    EXPECT_TRUE(p.messages.Messages.empty());
    expectOpenProjectUntouched(p);
}

// ---------------------------------------------------------------------------------------------
// The older generations and the reader's edge cases, each a small hand-written file.

TEST_F(ProjectFileTest, LegacyTagExchangesRebateKeysAndReversesLists)
{
    // The legacy file is compared with a current-tag file; where their values differ, that shows
    // what the tag changes.
    TProject legacy;
    ASSERT_TRUE(legacy.open(dataPath(QStringLiteral("legacy/tagged_exchanges.PLMKPJProj"))))
        << legacy.messages.Texts().join(QLatin1Char('\n')).toStdString();
    TProject current;
    ASSERT_TRUE(current.open(dataPath(QStringLiteral("legacy/current_tag.PLMKPJProj"))));

    const TXebEnergySystem &l = legacy.system(1);
    const TXebEnergySystem &c = current.system(1);
    // URB=5 is the motor power rebate in an old file, the incentive rebate (not applied) today.
    EXPECT_EQ(l.Utility_MotorPowerRebate(), 5.0f);
    EXPECT_EQ(legacy.state.Customer_Info.Utility_MotorPowerRebate, 5.0f);
    EXPECT_EQ(c.Utility_MotorPowerRebate(), 0.0f);
    // URI=0 is the motor power rebate interval in an old file.
    EXPECT_EQ(l.Utility_MotorPowerRebateInterval(), 0);
    EXPECT_EQ(c.Utility_MotorPowerRebateInterval(), 1);
    // Old lists run from 10 % flow up; MEF is a fraction.
    for (int i = 1; i <= 10; ++i) {
        // Old lists are reversed on read: point i gets 110 - 10 i, so 100 % at point 1 and 10 % at
        // point 10, and the peak moves from point 1 to point 10.
        EXPECT_EQ(l.GetFlow_Percent(i), 110 - 10 * i) << i;
        EXPECT_EQ(c.GetFlow_Percent(i), 10 * i) << i;
        EXPECT_EQ(l.GetFlow_IsPeak(i), i == 10) << i;
        EXPECT_EQ(c.GetFlow_IsPeak(i), i == 1) << i;
    }
    EXPECT_EQ(l.GetFlow_Time(1), 0);
    EXPECT_EQ(l.GetFlow_Time(4), 30);
    EXPECT_EQ(c.GetFlow_Time(4), 10);
    // The old fraction is read as a percentage; the tolerance allows for float rounding of the
    // scaled value.
    EXPECT_NEAR(l.Mtr_Eff(), 91.0, 1e-4);
    EXPECT_NEAR(c.Mtr_Eff(), 0.91, 1e-6);
}

TEST_F(ProjectFileTest, CurrencyAndPowerWithoutDimensionIsASingleSystemFile)
{
    TProject p;
    // Set to 1 beforehand, so the reset to 0 must come from reading a file without a dimension
    // section.
    p.state.Dimension_Mode = 1;
    ASSERT_TRUE(p.open(dataPath(QStringLiteral("legacy/single_system.PLMKPJProj"))))
        << p.messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.state.System_Count(), 1);
    EXPECT_EQ(p.state.Customer_Info.Project_Type, 0);
    EXPECT_EQ(p.state.Project_Type, 0);
    EXPECT_EQ(p.state.Dimension_Mode, 0);
    EXPECT_EQ(p.state.Currency_Mode, 2);
    // Currency mode 2 shows as £.
    EXPECT_EQ(p.state.Currency_Symbol, QStringLiteral("£"));
    EXPECT_TRUE(p.state.Project_Analysis.Power_Kw_Selected());
    // The buffer becomes system 1: the last item, as the P lines after it left it.
    EXPECT_EQ(p.system(1).Application_Description(), QStringLiteral("Second"));
    EXPECT_EQ(p.system(1).Hours_PerDay(), 12);
    EXPECT_EQ(p.system(1).Mtr_Hp(), 15.0f);
}

TEST_F(ProjectFileTest, OldestFormTakesInfoLinesByPositionAndPLines)
{
    TProject p;
    // The preset values are the opposites of what the oldest file gives, so each one must be set
    // by the read.
    p.state.Currency_Mode = 0;
    p.state.Dimension_Mode = 1;
    p.state.Project_Analysis.SetPower_Kw_Selected(true);
    ASSERT_TRUE(p.open(dataPath(QStringLiteral("legacy/oldest_info_plines.PLMKPJProj"))))
        << p.messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.state.Currency_Mode, 1);
    EXPECT_EQ(p.state.Dimension_Mode, 0);
    EXPECT_FALSE(p.state.Project_Analysis.Power_Kw_Selected());

    const CustomerInfo_Rec &c = p.state.Customer_Info;
    EXPECT_EQ(c.Contact, QString()); // the first [INFO] line is blank
    EXPECT_EQ(c.Title, QStringLiteral("Plant engineer"));
    EXPECT_EQ(c.Company, QStringLiteral("Acme Paper Mill"));
    // An address of 80 characters is kept whole.
    EXPECT_EQ(c.Address, QString(80, QLatin1Char('A')));
    EXPECT_EQ(c.Zip, QStringLiteral("54321"));
    EXPECT_EQ(c.Country, QStringLiteral("USA"));
    EXPECT_EQ(c.Tel_Num, QStringLiteral("555-0100"));
    EXPECT_EQ(c.Fax_Num, QStringLiteral("555-0101"));
    EXPECT_EQ(c.E_Mail, QStringLiteral("plant@example.com"));
    EXPECT_EQ(c.Project, QStringLiteral("Boiler feed pumps"));
    EXPECT_EQ(p.state.Custom1_Title, QStringLiteral("Old curve A"));
    EXPECT_EQ(p.state.Custom2_Title, QStringLiteral("Old curve B"));
    EXPECT_EQ(c.City, QString()); // line 13 of [INFO] is past the positions

    ASSERT_EQ(p.state.System_Count(), 1);
    const TXebEnergySystem &s = p.system(1);
    EXPECT_EQ(s.Application_Type(), 1); // [APPLICATION] PUMP
    EXPECT_EQ(s.Hours_PerDay(), 20);
    EXPECT_EQ(s.Days_PerWeek(), 6);
    EXPECT_EQ(s.Weeks_PerYear(), 50);
    // The utility rate goes both to the system and to the customer record.
    EXPECT_EQ(s.Utility_Rate(), 0.0625f);
    EXPECT_EQ(c.Utility_Rate, 0.0625f);
    EXPECT_EQ(s.Mtr_Hp(), 50.0f);
    EXPECT_EQ(s.Mtr_Eff(), 93.5f);
    EXPECT_EQ(s.Utility_MotorPowerRebate(), 12.0f);
    EXPECT_EQ(s.Drive_Sell_Price(), 9000.0f);
    EXPECT_EQ(s.Utility_MotorPowerRebateInterval(), 0);
    const int times[10] = {0, 5, 10, 20, 25, 20, 10, 5, 5, 0};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(s.GetFlow_Time(i), times[i - 1]) << i;
    // Custom curve 1 is selected and three of the carbon factors come from this file.
    EXPECT_TRUE(p.state.Custom1_Selected);
    EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs(), 1.25);
    EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs1(), 1.5);
    EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs3(), 0.25);
}

TEST_F(ProjectFileTest, EdgeFormsOfTheCurrentGeneration)
{
    TProject p;
    ASSERT_TRUE(p.open(dataPath(QStringLiteral("forms/edge_forms.PLMKPJProj"))))
        << p.messages.Texts().join(QLatin1Char('\n')).toStdString();
    // [POWER] compares without regard to case; an unrecognised bracket line is a value.
    EXPECT_TRUE(p.state.Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(p.state.Customer_Info.Project, QStringLiteral("[NOT A SECTION]"));
    // Keys are compared in upper case; text values keep their case and their inner blanks; a key
    // line of a key we do not know is passed over.
    EXPECT_EQ(p.system(1).Application_Description(), QStringLiteral("  Mixed Case fan"));
    EXPECT_EQ(p.system(1).Hours_PerDay(), 10);
    // An item without keys holds the load defaults; the empty [COMPANY] header leaves it empty.
    TProject fresh;
    bool same = false;
    // The key-less second item is compared with a fresh project's system 1, which holds the load
    // defaults.
    EXPECT_TRUE(p.system(2).IsEqual(same, &fresh.system(1)));
    EXPECT_TRUE(p.state.Customer_Info.Company.isEmpty());
    // LF alone ends a line, and so does the end of the file.
    EXPECT_EQ(p.state.Customer_Info.Zip, QStringLiteral("12345"));
    // Two items, the last of them ending at the end of the file.
    EXPECT_EQ(p.state.System_Count(), 2);
}

// ---------------------------------------------------------------------------------------------
// Hostile input: one message or a silent failure as the format says, never a crash, and the open
// project untouched whenever the read fails.

struct THostileCase {
    const char *Name;
    // Built only when the case runs, so the megabyte inputs exist one at a time.
    std::function<QByteArray()> Data;
    // Expected result of the check; the apply runs only when it is true.
    bool Ok;
    // Expected single message text; an empty string means no message.
    const char *Message;
};

QByteArray header()
{
    return "[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n";
}

// Fixed seed and a linear congruential step, keeping the top byte of each state, so the same bytes
// come back on every run.
QByteArray junk(int size)
{
    QByteArray data(size, '\0');
    quint32 x = 12345;
    for (char &c : data) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return data;
}

// Lines 8 to 20007 of every length up to 299 characters, some ending in LF alone, then a line of
// 1.5 MB, longer than the reader decodes at a time, and a refused value on line 20010.
QByteArray manyLines()
{
    QByteArray data = header() + "[CARBON FOOTPRINT WEIGHT]\r\n";
    for (int k = 0; k < 20000; ++k)
        data += QByteArray(k % 300, 'a' + k % 26) + (k % 7 == 0 ? "\n" : "\r\n");
    return data + QByteArray(1500000, 'z') + "\r\n[SYSTEM ITEM START]\r\nMHP=x\r\n[SYSTEM ITEM END]\r\n";
}

TEST_F(ProjectFileTest, HostileDataEndsInOneMessageOrASilentResult)
{
    // The million-character value is shared with the lambdas that capture by reference; it lives
    // until the loop below is done.
    const QByteArray million(1000000, 'x');
    const THostileCase cases[] = {
        {"binary junk without any section is no project", [] { return junk(1 << 16); }, false, ""},
        {"text of another program is no project",
         [] { return QByteArray("root:x:0:0:root:/root:/bin/bash\n"); }, false, ""},
        {"an oldest-form file needs only one of its sections",
         [] { return QByteArray("[INFO]\r\nJane\r\n"); }, true, ""},
        {"junk after the header is ignored in the sections that ignore it",
         [] { return header() + "[CARBON FOOTPRINT WEIGHT]\r\n" + junk(1 << 16).replace('\n', 'x'); }, true,
         ""},
        {"undefined code points and NUL in a value",
         [] { return header() + QByteArray("[PROJECT]\r\nA\0\x81\x8D\x8F\x90\x9D\r\n", 16); }, true, ""},
        {"a project name of a million characters", [&] { return header() + "[PROJECT]\r\n" + million; }, true,
         ""},
        {"a flow list of a million commas",
         [] { return header() + "[SYSTEM ITEM START]\r\nFTC=" + QByteArray(1000000, ','); }, false,
         "Flow Percent Error: Line 8."},
        {"a curve list of a million digits",
         [&] { return header() + "[CUSTOM2 EFFICIENCY]\r\n" + QByteArray(1000000, '7'); }, false,
         "Custom 2 Efficiency Error: Line 8."},
        {"a P line of a million digits is no number a single holds",
         [] { return header() + "[DATA ENERGY SAVER]\r\nP005=A1-01=" + QByteArray(1000000, '9'); }, false,
         "Data Energy Saver Error: Line 8."},
        {"a million colons in the file information",
         [] { return header() + "[FILE INFO]\r\n" + QByteArray(1000000, ':'); }, true, ""},
        {"a million lines of blanks", [] { return header() + QByteArray(1000000, '\n'); }, true, ""},
        {"megabytes of lines of every length keep their numbers", [] { return manyLines(); }, false,
         "Motor: Power Error: Line 20010."},
        {"a key with a number beyond any range",
         [] { return header() + "[SYSTEM ITEM START]\r\nMHP=-1e999\r\nINC=-3e38\r\n[SYSTEM ITEM END]\r\n"; },
         false, "Motor: Power Error: Line 8."},
    };
    // For each case the check alone decides the result and the message; the apply runs only for
    // the files that pass.
    for (const THostileCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray data = c.Data();
        // An empty C string stands for no message.
        const QStringList expected = *c.Message ? QStringList{QString::fromLatin1(c.Message)} : QStringList{};
        TProject p;
        markOpenProject(p);
        // The project is marked first, so even a check that passes must leave it untouched.
        EXPECT_EQ(p.read(data, pfmCheck), c.Ok);
        EXPECT_EQ(p.messages.Texts(), expected);
        expectOpenProjectUntouched(p);
        if (c.Ok) {
            EXPECT_TRUE(p.read(data, pfmApply));
            // The sink keeps every message, so an unchanged list means the apply adds none.
            EXPECT_EQ(p.messages.Texts(), expected);
        }
    }
}

TEST_F(ProjectFileTest, UnreadableFilesAreFileErrors)
{
    // A 1 GiB file, a folder with a project name, and a missing file must all give a file error.
    const QString huge = m_dir.filePath(QStringLiteral("huge.PLMKPJProj"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30)); // sparse: takes no disk space
    }
    const QString folder = m_dir.filePath(QStringLiteral("folder.PLMKPJProj"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &fileName : {huge, folder, m_dir.filePath(QStringLiteral("missing.PLMKPJProj"))}) {
        SCOPED_TRACE(fileName.toStdString());
        TProject p;
        markOpenProject(p);
        EXPECT_FALSE(p.open(fileName));
        EXPECT_EQ(p.messages.Texts(), QStringList{QStringLiteral("File Error.")});
        // File errors use the warning icon, not the error icon.
        EXPECT_EQ(p.messages.Messages[0].Icon, TMessageIcon::Warning);
        expectOpenProjectUntouched(p);
    }
}

// ---------------------------------------------------------------------------------------------
// Safe saving.

QStringList folderEntries(const QString &folder)
{
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would be seen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Saving over an existing file replaces its content and leaves nothing else in the folder.
TEST_F(ProjectFileTest, SaveReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    const QString fileName = m_dir.filePath(QStringLiteral("plant.PLMKPJProj"));
    ASSERT_TRUE(writeBytes(fileName, "old contents"));
    TProject p;
    buildKnownProject(p.state);
    EXPECT_TRUE(WriteProjectFile(fileName, p.state, p.fields, kDate));
    EXPECT_TRUE(p.messages.Messages.empty());
    // The saved bytes must equal the writer's data for the same state and date.
    EXPECT_EQ(readBytes(fileName), ProjectFileData(p.state, p.fields, kDate));
    EXPECT_EQ(folderEntries(m_dir.path()), QStringList{QStringLiteral("plant.PLMKPJProj")});
}

// The disk fills up halfway through the new file (a file size limit stands in for the full
// disk): the old file stays as it was and nothing is left behind.
TEST_F(ProjectFileTest, SaveThatFailsHalfwayLeavesTheOldFile)
{
    const QString fileName = m_dir.filePath(QStringLiteral("plant.PLMKPJProj"));
    const QByteArray old = "[PROJECT]\r\nthe good old file\r\n";
    ASSERT_TRUE(writeBytes(fileName, old));
    TProject p;
    buildFullProject(p.state, false, false);
    // The new file must be larger than the 1024-byte limit set below, so the write fails partway
    // through.
    ASSERT_GT(ProjectFileData(p.state, p.fields, kDate).size(), 1024);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, whose default action ends the process, so it is
    // ignored during the save.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Nothing between setting the limit and restoring it may return early, so the result is only
    // checked after both the limit and the handler are restored.
    const bool ok = WriteProjectFile(fileName, p.state, p.fields, kDate);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(p.messages.Texts(), QStringList{QStringLiteral("File Error.")});
    // The old file keeps its bytes and the folder holds no partial or temporary file.
    EXPECT_EQ(readBytes(fileName), old);
    EXPECT_EQ(folderEntries(m_dir.path()), QStringList{QStringLiteral("plant.PLMKPJProj")});
}

TEST_F(ProjectFileTest, SaveToAnUnusablePlaceIsAFileError)
{
    // A folder with content takes the file's name; the save must fail and leave the folder as it
    // was.
    const QString folder = m_dir.filePath(QStringLiteral("taken.PLMKPJProj"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    for (const QString &fileName : {folder, m_dir.filePath(QStringLiteral("no/such/folder/p.PLMKPJProj"))}) {
        SCOPED_TRACE(fileName.toStdString());
        TProject p;
        EXPECT_FALSE(WriteProjectFile(fileName, p.state, p.fields, kDate));
        EXPECT_EQ(p.messages.Texts(), QStringList{QStringLiteral("File Error.")});
    }
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("inside")});
}

TEST_F(ProjectFileTest, SaveIntoAReadOnlyFolderLeavesTheOldFile)
{
    // With root rights the folder permissions would not stop the save, so the test is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "the super-user writes into read-only folders";
    const QString folder = m_dir.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fileName = folder + QStringLiteral("/plant.PLMKPJProj");
    ASSERT_TRUE(writeBytes(fileName, "old"));
    // The folder loses its write permission while the old file keeps its own; the save is still
    // expected to fail.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TProject p;
    EXPECT_FALSE(WriteProjectFile(fileName, p.state, p.fields, kDate));
    // Permissions are restored before the checks, so the temporary folder can be removed whatever
    // they report.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(p.messages.Texts(), QStringList{QStringLiteral("File Error.")});
    EXPECT_EQ(readBytes(fileName), "old");
}

// ---------------------------------------------------------------------------------------------
// The program's way: the setup values go through the setup dialog and its store, which takes them
// into force but writes no project-level value while the project owns the settings.

using TDialogFields = TSetupDialogFields;

// Opens through the setup dialog the way the program does and checks that the settings store keeps
// no project-level value.
TEST_F(ProjectFileTest, OpenAppliesSetupThroughTheDialogWithoutReachingTheSettingsStore)
{
    TProject written;
    buildFullProject(written.state, true, false);
    const QString fileName = m_dir.filePath(QStringLiteral("setup.PLMKPJProj"));
    ASSERT_TRUE(WriteProjectFile(fileName, written.state, written.fields, kDate));

    TRecordingMessageSink messages;
    TProjectState state(messages);
    // A settings store in an ini file inside the test's temporary folder.
    TReg store(m_dir.filePath(QStringLiteral("settings.ini")));
    TDialogFields dialog;
    TProgramSettings settings(state, store, dialog);
    // The program settings are loaded before the open, as at program start.
    settings.Load_Opt2();
    int stores = 0;
    // The store callback counts its calls and saves through the program settings; the open must
    // call it exactly once.
    TSetupDialogProjectSetup setup(state, dialog, [&] {
        ++stores;
        settings.Save_Opt();
    });
    ASSERT_TRUE(OpenProjectFileHeadless(fileName, state, setup));
    EXPECT_EQ(stores, 1);

    EXPECT_TRUE(dialog.kw);
    EXPECT_TRUE(dialog.metric);
    EXPECT_EQ(dialog.currencyChoice, 3);
    EXPECT_EQ(dialog.customCurrency, QStringLiteral("CHF"));
    EXPECT_EQ(dialog.carbonChoice, 3);
    EXPECT_EQ(dialog.carbonDescription, QStringLiteral("Hydro mix"));
    // The dialog shows factor 39 with three decimals.
    EXPECT_EQ(dialog.factors.value(39), QStringLiteral("0.750"));
    // Title 1 is custom curve 1.
    EXPECT_EQ(dialog.titles.value(1), QStringLiteral("Fan wall"));

    EXPECT_TRUE(state.Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(state.Dimension_Mode, 1);
    EXPECT_EQ(state.Currency_Mode, 3);
    EXPECT_EQ(state.Currency_Symbol, QStringLiteral("CHF"));
    EXPECT_EQ(state.Project_Analysis.Carbon_Foot_Print_Selection(), 3);
    EXPECT_EQ(state.Project_Analysis.Cfp_Lbs1(), 0.75);
    EXPECT_EQ(state.Custom1_Title, QStringLiteral("Fan wall"));

    // Even after the store call, none of the project-level keys may exist in the store; a key that
    // does exist is printed with its value.
    QString text;
    for (const auto &[section, name] : std::vector<std::pair<QString, QString>>{
             {SettingsSection::Program, QStringLiteral("PS")},
             {SettingsSection::Program, QStringLiteral("DS")},
             {SettingsSection::Program, QStringLiteral("CS")},
             {SettingsSection::Program, QStringLiteral("CC")},
             {SettingsSection::CarbonFootprint, QStringLiteral("CFP")},
             {SettingsSection::CarbonFootprint, QStringLiteral("CFPDES")},
             {SettingsSection::Efficiency, QStringLiteral("CUSTOM1TITLE")}})
        EXPECT_FALSE(store.ReadText(section, name, text))
            << name.toStdString() << " = " << text.toStdString();
}

} // namespace

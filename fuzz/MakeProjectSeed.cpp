// make_project_seed FILE: writes a full project of 250 varied systems with the project file writer,
// the size a real plant survey reaches. It is the largest seed of the project corpus, so the fuzzer
// gets inputs of that size (scripts/fuzz sets -max_len from the largest seed), and the replay test
// opens it on every run. The date is fixed so that the same program writes the same bytes.
#include "DefaultCurves.h"
#include "MessageSink.h"
#include "ParameterTable.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "ProjectState.h"
#include "TLoadedProjectFields.h"
#include "TProjectStateSetup.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdio>

namespace
{

constexpr int kApplications = 3;    // fan, pump, cooling tower in turn
constexpr int kFlowControlNone = 4; // runs across the line
constexpr int kVoltageCount = 6;
constexpr int kDriveSeriesCount = 4;

// The area names mix German and English, umlauts and an en dash, so the system descriptions carry
// non-ASCII text. A name is picked by slot % 8.
const std::array<const char *, 8> kAreas = {"AHU",         "Zuluft Halle",  "Chilled-water loop",
                                            "Kühlturm",    "Exhaust – Lab", "Condenser pump",
                                            "Boiler feed", "Makeup air"};
// A motor power is picked by slot % 12, so slot 13 gets 5 and slot 12 gets 3.
const std::array<float, 12> kMotorPowers = {3, 5, 7.5f, 10, 15, 20, 25, 30, 40, 50, 75, 100};

void buildProject(TProjectState &state)
{
    state.Project_Type = 1;
    // The customer fields mix umlauts, ß, en dashes and an ampersand, so the seed carries
    // non-ASCII text through the writer.
    CustomerInfo_Rec &c = state.Customer_Info;
    c.Project = QStringLiteral("Werk Süd – Lüftung, Pumpen und Kühltürme (250 Anlagen)");
    c.Contact = QStringLiteral("Renée Faßbender");
    c.Title = QStringLiteral("Leiterin Energiemanagement");
    c.Company = QStringLiteral("Papierfabrik Öttinger GmbH & Co. KG");
    c.Address = QStringLiteral("Mühlenweg 12–14");
    c.City = QStringLiteral("Zürich");
    c.State = QStringLiteral("ZH");
    c.Zip = QStringLiteral("8050");
    c.Country = QStringLiteral("Schweiz");
    c.Tel_Area = QStringLiteral("044");
    c.Tel_Num = QStringLiteral("555 01 42");
    c.Fax_Num = QStringLiteral("555 01 43");
    c.E_Mail = QStringLiteral("r.fassbender@oettinger.example");
    c.Utility_Name = QStringLiteral("Elektrizitätswerk der Stadt Zürich");
    c.Utility_Rate = 0.124f;
    c.Alternate_Rate = 0.081f;
    c.Demand_Charge = 14.5f;
    c.Demand_Rebate = 1.25f;
    c.Utility_MotorPowerRebate = 30;
    state.Custom1_Title = QStringLiteral("Dralldrossel");
    // Every slot from 1 to SystemSlotCount is filled. Each field varies with the slot by its own
    // modulus, so the values combine differently from one system to the next.
    for (int slot = 1; slot <= SystemSlotCount; ++slot) {
        TXebEnergySystem &s = *state.Project_Analysis.GetItems(slot);
        const int application = slot % kApplications; // 0 fan, 1 pump, 2 cooling tower
        // Cooling towers always run across the line. Pumps do so on every fifth slot and otherwise
        // take choice 0, and fans alternate between 0 and 1. For slot 10, 10 % 3 = 1 makes it a
        // pump, and 10 % 5 = 0 gives choice 4.
        const int choice = application == 2   ? kFlowControlNone
                           : application == 1 ? (slot % 5 == 0 ? 4 : 0)
                                              : slot % 2;
        const float hp = kMotorPowers[static_cast<size_t>(slot) % kMotorPowers.size()];
        // Slot 41 takes area 41 % 8 = 1, the number 41 and building 1 + 41 / 20 = 3.
        s.SetApplication_Description(
            QStringLiteral("%1 %2 – Geb. %3")
                .arg(QString::fromUtf8(kAreas[static_cast<size_t>(slot) % kAreas.size()]))
                .arg(slot)
                .arg(1 + slot / 20));
        // Every seventh slot has no catalog number. The others get slot × 250 padded to six
        // digits, so slot 3 ends in 000750 and slot 250 in 062500.
        s.SetCatalog_Number(slot % 7 == 0
                                ? QString()
                                : QStringLiteral("RQ800-4A-%1").arg(slot * 250, 6, 10, QLatin1Char('0')));
        s.SetApplication_Type(application);
        s.SetFlow_Control(choice);
        // The across-the-line flag is set exactly when the flow-control choice is 4, so the two
        // fields always agree.
        s.SetFlow_IsAcrossTheLine(choice == kFlowControlNone);
        s.SetAutoSearchDrive(slot % 3 != 0);
        s.SetAutoSearchChanged(slot % 11 == 0);
        s.SetMtr_Hp(hp);
        s.SetMtr_Eff(static_cast<float>(DefaultMotorEfficiency(hp)));
        s.SetFla(hp * 1.3f + 0.5f);
        s.SetMotor_Rpm(slot % 2 ? 1780 : 3560);
        s.SetVoltage(slot % kVoltageCount);
        s.SetHead(static_cast<float>(slot % 40));
        s.SetHours_PerDay(static_cast<quint16>(8 + slot % 17));
        s.SetDays_PerWeek(static_cast<quint16>(5 + slot % 3));
        s.SetWeeks_PerYear(static_cast<quint16>(40 + slot % 13));
        // For slots 1 to 250, yearly hours run from 2027 to 8750, which fits in quint16. Daily
        // hours run from 8 to 24, days from 5 to 7 and weeks from 40 to 52.
        s.SetHours_PerYear(static_cast<quint16>(2000 + slot * 27));
        s.SetHoursSelect(static_cast<quint16>(slot % 2));
        // Each system copies its utility fields from the customer record, so they match the
        // project's own values.
        s.SetUtility_Name(c.Utility_Name);
        s.SetUtility_Rate(c.Utility_Rate);
        s.SetAlternate_Rate(c.Alternate_Rate);
        s.SetDemand_Charge(c.Demand_Charge);
        s.SetDemand_Rebate(c.Demand_Rebate);
        s.SetDrive_Sell_Price(static_cast<float>(2000 + 150 * (slot % 90)));
        s.SetInstallation_Cost(static_cast<float>(1500 + 25 * (slot % 40)));
        s.SetUtility_MotorPowerRebate(c.Utility_MotorPowerRebate);
        s.SetUtility_MotorPowerRebatePer(slot % 2);
        s.SetSystems(static_cast<quint16>(1 + slot % 4));
        s.SetDriveSeries(static_cast<quint16>(slot % kDriveSeriesCount));
        // The default tables are looked up by application code plus one (1 to 3) and read at
        // indexes 0 to 9 for points 1 to 10.
        const auto &flow = DefaultDutyCycleFlow(application + 1);
        const auto &time = DefaultDutyCycleTime(application + 1);
        for (int i = 1; i <= 10; ++i) {
            s.SetFlow_Percent(i, static_cast<quint16>(flow[static_cast<size_t>(i - 1)]));
            s.SetFlow_Time(i, static_cast<quint16>(time[static_cast<size_t>(i - 1)]));
            // A point is a peak when (i + slot) % 4 is 0, so slot 1 marks points 3 and 7.
            s.SetFlow_IsPeak(i, (i + slot) % 4 == 0);
            // Only every tenth slot gets point labels, so most systems keep them empty.
            if (slot % 10 == 0) s.SetFlow_PercentLabel(i, QStringLiteral("Stufe %1").arg(i));
        }
    }
    // The count is set once all slots are filled. It is the same SystemSlotCount that the reopen
    // check below expects.
    state.SetSystem_Count(SystemSlotCount);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program takes exactly one argument. Anything else exits with 2, while a failed write or
    // reopen exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    // fromLocal8Bit decodes the argument in the platform's local encoding, so a non-ASCII path is
    // kept.
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    TStandardErrorMessageSink messages;
    TProjectState state(messages);
    buildProject(state);
    TLoadedProjectFields fields(state);
    if (!WriteProjectFile(fileName, state, fields, QStringLiteral("1/2/2026"))) return 1;

    // A seed that does not open would only teach the fuzzer the first error message.
    TProjectState opened(messages);
    // A fresh state reads the written file back headless, so the check sees only what is in the
    // file.
    TProjectStateSetup setup(opened);
    // Opening must succeed and give back all SystemSlotCount systems. A file that opens with fewer
    // systems still fails.
    if (!OpenProjectFileHeadless(fileName, opened, setup) || opened.System_Count() != SystemSlotCount) {
        std::fprintf(stderr, "%s does not open again as a project of %d systems\n", argv[1], SystemSlotCount);
        return 1;
    }
    return 0;
}

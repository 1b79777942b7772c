// The drive information texts: the catalog entry in the user's units, its ratings, its dimension
// cells and its notes.
#include "MessageSink.h"
#include "ProjectState.h"
#include "TDriveInformationTexts.h"
#include "XebShared.h"

#include <gtest/gtest.h>

namespace
{

const char *const kLayout = "dst=CatalogNumber,Motor_Power,Motor_Fla,Motor_Voltage,Drive_MotorEfficiency,"
                            "NemaFrame,Height1,Width1,Depth1,Height2,Width2,Depth2,Weight,Note,Note";

// A catalog of one drive, in the given units, with the given fields after the catalog number;
// the entry is selected as a lookup would select it.
struct Catalog {
    explicit Catalog(const QString &units, const QString &drive, const char *layout = kLayout)
    {
        const QString text = "[units]\r\n" + units +
                             "\r\n[notes]\r\ndst=First\r\ndst=Second\r\ndst=Third\r\ndst=Fourth\r\n"
                             "dst=Fifth\r\n[information]\r\n" +
                             layout + "\r\n[drives]\r\ndst=RQ-1," + drive + "\r\n";
        EXPECT_TRUE(catalog.ReadDriveCatalogData(text.toLatin1(), dcpLoad, sink))
            << sink.Texts().join(QLatin1Char(' ')).toStdString();
        catalog.Selected_Drive = 0;
    }
    TRecordingMessageSink sink;
    Inv_Array catalog;
};

struct DriveInformation : ::testing::Test {
    DriveInformation() { SetNumberFormat('.', ','); }

    // The texts of the catalog's drive for a project in metric or English units, kW or hp.
    TDriveInformationTexts texts(const Catalog &c, bool metric, bool kw)
    {
        state.Dimension_Mode = metric ? 1 : 0;
        state.Project_Analysis.SetPower_Kw_Selected(kw);
        TDriveInformationTexts t;
        EXPECT_TRUE(t.BuildUnits(c.catalog, state));
        return t;
    }

    static QStringList cellTexts(const TDriveDimensionRow &row)
    {
        QStringList list;
        for (const TDriveDimensionCell &c : row)
            list << (c.Visible ? c.Text : QStringLiteral("(hidden)"));
        return list;
    }

    TRecordingMessageSink sink;
    TProjectState state{sink};
};

// Lengths, weight and power are converted only when the catalog's unit differs from the user's;
// a converted value is rounded to a whole number before the decimals of the display are added.
TEST_F(DriveInformation, UnitsOfTheUserWithTheirDecimals)
{
    struct Case {
        const char *name;
        QString units;
        bool metric;
        bool kw;
        QStringList firstRow;
        QStringList secondRow;
        QString information;
    };
    const QString drive = "7.5,11,460,97.5,NEMA 1,21,9.5,305,23.4,10.6,11,55,1,2";
    const Case cases[] = {
        {"catalog in inches and pounds, English units",
         "dim=in\r\npwr=hp\r\nwgt=lb",
         false,
         false,
         {"21.00 \"", "9.50 \"", "305.00 \"", "55.00 lbs"},
         {"23.40 \"", "10.60 \"", "11.00 \"", "(hidden)"},
         "Efficiency: 97.5% / Rated Current: 11.0 A / Power: 7.5 HP / Voltage: 460 V / NEMA Frame: NEMA 1"},
        // 305 mm are 12.0079 inches: 12 before the two decimals; 9.5 mm round to 0 and hide their
        // cell.
        {"catalog in millimetres, English units",
         "dim=mm\r\npwr=hp\r\nwgt=kg",
         false,
         false,
         {"1.00 \"", "(hidden)", "12.00 \"", "121.00 lbs"},
         {"1.00 \"", "(hidden)", "(hidden)", "(hidden)"},
         "Efficiency: 97.5% / Rated Current: 11.0 A / Power: 7.5 HP / Voltage: 460 V / NEMA Frame: NEMA 1"},
        // 55 lbs are 24.95 kg: 25 kg. 7.5 hp are 5.595 kW: 6 kW, shown with its one decimal.
        {"catalog in inches and pounds, metric units and kW",
         "dim=in\r\npwr=hp\r\nwgt=lb",
         true,
         true,
         {"533 mm", "241 mm", "7,747 mm", "25 kg"},
         {"594 mm", "269 mm", "279 mm", "(hidden)"},
         "Efficiency: 97.5% / Rated Current: 11.0 A / Power: 6.0 kW / Voltage: 460 V / NEMA Frame: NEMA 1"},
        // Values in the user's units keep their decimals; the display rounds them.
        {"catalog in millimetres and kilograms, metric units",
         "dim=mm\r\npwr=kw\r\nwgt=kg",
         true,
         true,
         {"21 mm", "10 mm", "305 mm", "55 kg"},
         {"23 mm", "11 mm", "11 mm", "(hidden)"},
         "Efficiency: 97.5% / Rated Current: 11.0 A / Power: 7.5 kW / Voltage: 460 V / NEMA Frame: NEMA 1"},
        // 7.5 kW are 10.05 hp: 10 hp.
        {"catalog in kW, hp project",
         "dim=in\r\npwr=kw\r\nwgt=lb",
         false,
         false,
         {"21.00 \"", "9.50 \"", "305.00 \"", "55.00 lbs"},
         {"23.40 \"", "10.60 \"", "11.00 \"", "(hidden)"},
         "Efficiency: 97.5% / Rated Current: 11.0 A / Power: 10.0 HP / Voltage: 460 V / NEMA Frame: NEMA 1"},
    };
    for (const Case &c : cases) {
        const Catalog catalog(c.units, drive);
        const TDriveInformationTexts t = texts(catalog, c.metric, c.kw);
        EXPECT_EQ(cellTexts(t.FirstDimensionRow()), c.firstRow) << c.name;
        EXPECT_EQ(cellTexts(t.SecondDimensionRow()), c.secondRow) << c.name;
        EXPECT_EQ(t.BuildInformation(), c.information) << c.name;
    }
}

TEST_F(DriveInformation, CellsRatingsAndNotesOfASparseEntry)
{
    // No bypass dimensions, a weight already in kilograms, no NEMA frame, notes 2 and 5.
    const Catalog catalog("dim=mm\r\npwr=hp\r\nwgt=kg", "10,0,460,96,,500,0,300,0,0,0,24.6,5,2");
    const TDriveInformationTexts t = texts(catalog, true, false);
    EXPECT_EQ(cellTexts(t.FirstDimensionRow()), (QStringList{"500 mm", "(hidden)", "300 mm", "25 kg"}));
    EXPECT_EQ(cellTexts(t.SecondDimensionRow()),
              (QStringList{"(hidden)", "(hidden)", "(hidden)", "(hidden)"}));
    EXPECT_EQ(t.FirstDimensionRow()[3].Caption, "Weight:");
    EXPECT_EQ(t.SecondDimensionRow()[3].Caption, "Door open (F):");
    // A supplied number is an item even at 0; an empty frame is none.
    EXPECT_EQ(t.BuildInformation(),
              "Efficiency: 96.0% / Rated Current: 0.0 A / Power: 10.0 HP / Voltage: 460 V");
    EXPECT_EQ(t.BuildNotes(), "Second\nFifth");
    EXPECT_EQ(t.NoteTexts(), (QStringList{"Second", "Fifth"}));
    EXPECT_EQ(t.Information().CatalogNumber, "RQ-1");

    // Only the fields the catalog supplies are rated.
    const Catalog fewer("dim=mm\r\npwr=hp\r\nwgt=kg", "1750,460",
                        "dst=CatalogNumber,Motor_Rpm,Motor_Voltage");
    const TDriveInformationTexts rpm = texts(fewer, false, false);
    EXPECT_EQ(rpm.BuildInformation(), "RPM: 1,750 / Voltage: 460 V");
    EXPECT_EQ(rpm.RatingItems().size(), 2u);
    EXPECT_EQ(rpm.BuildNotes(), "");
}

TEST_F(DriveInformation, NothingSelectedNothingTakenOver)
{
    Catalog catalog("dim=mm\r\npwr=hp\r\nwgt=kg", "7.5,11,460,97.5,NEMA 1,21,9.5,305,23.4,10.5,11,55,1,2");
    TDriveInformationTexts t = texts(catalog, false, false);
    ASSERT_TRUE(t.IsInitialized());
    catalog.catalog.Selected_Drive = -1;
    EXPECT_FALSE(t.BuildUnits(catalog.catalog, state));
    EXPECT_FALSE(t.IsInitialized());
    EXPECT_EQ(t.BuildInformation(), "");
    EXPECT_EQ(t.BuildNotes(), "");
    EXPECT_FALSE(t.FirstDimensionRow()[0].Visible);
}

} // namespace

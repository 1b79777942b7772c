// The motor list reader: each row becomes the system the editor would store for it (defaults,
// motor efficiency, full-load current, the drive the catalog finds), every value is checked
// against the editor's limits with one reason per row, and the list as a whole is refused with its
// line when it cannot be read. Reading changes nothing.
#include "Cp1252.h"
#include "DefaultCurves.h"
#include "DriveCatalog.h"
#include "MotorList.h"
#include "MotorListTexts.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "XebEnergyFeatures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// Drives of series RQ800 (code 2) and RQ600 (code 1) at 460 V; the search fills in the price.
const QString Catalog = QStringLiteral("[units]\npwr=hp\n"
                                       "[lookup]\ndst=DriveSeries,Motor_Voltage,Motor_Power\n"
                                       "[lookupcomparison]\ndst=Equal,Equal,LessThan_Equal\n"
                                       "[populate]\ndst=Drive_Price\n"
                                       "[information]\n"
                                       "dst=DriveSeries,CatalogNumber,Motor_Voltage,Motor_Power,Drive_Price\n"
                                       "[drives]\n"
                                       "dst=2,A-5,460,5,1200\n"
                                       "dst=2,A-10,460,10,2100\n"
                                       "dst=1,B-10,460,10,2500\n");

constexpr int Voltage460 = 3; // the position of 460 V in the editor's list

class MotorListReader : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetFeatureSet();
        SetNumberFormat('.', ',');
        const QByteArray bytes = EncodeCp1252(Catalog);
        ASSERT_TRUE(catalog.ReadDriveCatalogData(bytes, dcpCheck, sink) &&
                    catalog.ReadDriveCatalogData(bytes, dcpLoad, sink));
        state.Project_Active = true;
        state.Project_Type = 1;
    }

    TMotorList read(const QByteArray &csv)
    {
        return ReadMotorList(csv, state, catalog, MotorListChoices(state));
    }
    // The one row of a list of a header and a row.
    TMotorListRow row(const QByteArray &csv)
    {
        const TMotorList list = read(csv);
        EXPECT_EQ(list.Error, "");
        EXPECT_EQ(list.Rows.size(), 1u);
        return list.Rows.empty() ? TMotorListRow{} : list.Rows.front();
    }

    TRecordingMessageSink sink;
    TProjectState state{sink};
    Inv_Array catalog;
};

TEST_F(MotorListReader, ARowBecomesTheSystemTheEditorStores)
{
    const TMotorListRow r = row("Name,Application,Flow control,Power (hp),Voltage,Hours per year,Quantity,"
                                "Drive series\n"
                                "AHU 1,Fan,Outlet damper,5,460,6000,2,RQ800\n");
    ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
    EXPECT_EQ(r.Line, 2);
    const TXebEnergySystem &s = *r.System;
    EXPECT_EQ(s.Application_Description(), "AHU 1");
    EXPECT_EQ(s.Application_Type(), 0);
    EXPECT_EQ(s.Flow_Control(), 1);
    EXPECT_FALSE(s.Flow_IsAcrossTheLine());
    EXPECT_FLOAT_EQ(s.Mtr_Hp(), 5);
    EXPECT_EQ(s.Voltage(), Voltage460);
    EXPECT_EQ(s.HoursSelect(), 1);
    EXPECT_EQ(s.Hours_PerYear(), 6000);
    EXPECT_EQ(s.Systems(), 2);
    EXPECT_EQ(s.DriveSeries(), 2);
    // What typing 5 hp at 460 V fills in: the default efficiency up to 5 hp, the 460 V table's
    // current, and the first drive of the series and voltage large enough, with its price.
    EXPECT_FLOAT_EQ(s.Mtr_Eff(), 87.9f);
    EXPECT_FLOAT_EQ(s.Fla(), 7.6f);
    EXPECT_TRUE(r.DriveFound);
    EXPECT_EQ(s.Catalog_Number(), "A-5");
    EXPECT_FLOAT_EQ(s.Drive_Sell_Price(), 1200);
    EXPECT_TRUE(s.AutoSearchDrive());
    EXPECT_FALSE(s.AutoSearchChanged());
    EXPECT_EQ(s.Utility_MotorPowerRebateInterval(), 1);
    EXPECT_EQ(s.Utility_MotorPowerRebatePer(), 1);
    for (int p = 1; p <= FlowPercentCount; ++p) {
        EXPECT_EQ(s.GetFlow_Percent(p), DefaultDutyCycleFlow(ApplicationFan)[static_cast<size_t>(p - 1)]);
        EXPECT_EQ(s.GetFlow_Time(p), DefaultDutyCycleTime(ApplicationFan)[static_cast<size_t>(p - 1)]);
    }
}

// A column the list lacks, or an empty cell, takes the editor's default for a new system.
TEST_F(MotorListReader, MissingColumnsAndEmptyCellsTakeTheEditorsDefaults)
{
    const TMotorList list = read("Name,Location,Power,Notes\nSpare,Roof,,\n");
    ASSERT_EQ(list.Error, "");
    EXPECT_EQ(list.UnknownColumns, (QStringList{"Location", "Notes"}));
    EXPECT_EQ(list.DefaultedColumns, (QStringList{"Application", "Flow control", "Voltage", "Hours per year",
                                                  "Quantity", "Drive series"}));
    ASSERT_EQ(list.Rows.size(), 1u);
    const TMotorListRow &r = list.Rows.front();
    ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
    const TXebEnergySystem &s = *r.System;
    EXPECT_EQ(s.Application_Type(), 0);
    EXPECT_EQ(s.Flow_Control(), 0); // the first flow control the editor selects: inlet guide vane
    EXPECT_FLOAT_EQ(s.Mtr_Hp(), 5);
    EXPECT_EQ(s.Voltage(), 0); // 208 V
    EXPECT_EQ(s.HoursSelect(), 0);
    EXPECT_EQ(s.Hours_PerDay(), 24);
    EXPECT_EQ(s.Days_PerWeek(), 7);
    EXPECT_EQ(s.Weeks_PerYear(), 52);
    EXPECT_EQ(s.Systems(), 1);
    EXPECT_EQ(s.DriveSeries(), 2);
    EXPECT_FLOAT_EQ(s.Mtr_Eff(), 87.9f);
    EXPECT_FLOAT_EQ(s.Fla(), 16.6f); // 7.6 A at 460 V times 2.19
    // No drive of the catalog runs at 208 V.
    EXPECT_FALSE(r.DriveFound);
    EXPECT_EQ(s.Catalog_Number(), "");
}

// The header's spellings in any case and punctuation, and the values each gives.
TEST_F(MotorListReader, HeaderSpellingsNameTheirColumns)
{
    using Check = std::function<void(const TXebEnergySystem &)>;
    const struct {
        const char *Header;
        const char *Cell;
        Check Expect;
    } cases[] = {
        {"HOURS/YEAR", "8000", [](auto &s) { EXPECT_EQ(s.Hours_PerYear(), 8000); }},
        {"hrs per yr", "7000", [](auto &s) { EXPECT_EQ(s.Hours_PerYear(), 7000); }},
        {"Hours per day", "12", [](auto &s) { EXPECT_EQ(s.Hours_PerDay(), 12); }},
        {"Days/Week", "5", [](auto &s) { EXPECT_EQ(s.Days_PerWeek(), 5); }},
        {"weeks_per_year", "50", [](auto &s) { EXPECT_EQ(s.Weeks_PerYear(), 50); }},
        {"QTY", "3", [](auto &s) { EXPECT_EQ(s.Systems(), 3); }},
        {"# Systems", "4", [](auto &s) { EXPECT_EQ(s.Systems(), 4); }},
        {"Motor HP", "7.5", [](auto &s) { EXPECT_FLOAT_EQ(s.Mtr_Hp(), 7.5f); }},
        {"kW", "3.7", [](auto &s) { EXPECT_FLOAT_EQ(s.Mtr_Hp(), 4.96f); }}, // 3.7 kW typed as 4.96 hp
        {"Power [kW]", "3.7", [](auto &s) { EXPECT_FLOAT_EQ(s.Mtr_Hp(), 4.96f); }},
        {"Volts", "460", [](auto &s) { EXPECT_EQ(s.Voltage(), Voltage460); }},
        {"Voltage (V)", "480 V", [](auto &s) { EXPECT_EQ(s.Voltage(), 4); }},
        {"Series", "rq600", [](auto &s) { EXPECT_EQ(s.DriveSeries(), 1); }},
        {"FLOW CONTROL", "Damper", [](auto &s) { EXPECT_EQ(s.Flow_Control(), 1); }},
        {"Flow control", "Bypass Damper", [](auto &s) { EXPECT_TRUE(s.Flow_IsAcrossTheLine()); }},
        {"Type", "Cooling Tower", [](auto &s) { EXPECT_EQ(s.Application_Type(), 2); }},
        {"Description", "Exhaust", [](auto &s) { EXPECT_EQ(s.Application_Description(), "Exhaust"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Header);
        const TMotorListRow r = row(QByteArray(c.Header) + '\n' + c.Cell + '\n');
        ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
        c.Expect(*r.System);
    }
}

// Delimiters, decimal commas, quotes, units in cells and encodings.
TEST_F(MotorListReader, DelimitersDecimalsQuotesAndEncodings)
{
    const struct {
        const char *Case;
        QByteArray Csv;
        QString Name;
        float Hp;
        int Application;
    } cases[] = {
        {"semicolons, a decimal comma, kW in the cell",
         "Name;Application;Power;Voltage\nP1;pump;3,7 kW;460\n", "P1", 4.96f, 1},
        {"tabs and a decimal comma", "Name\tApplication\tPower (hp)\nT\tcooling tower\t7,5\n", "T", 7.5f, 2},
        {"a quoted delimiter and quote", "Name,Power\n\"Fan \"\"A\"\", roof\",\"10\"\n", "Fan \"A\", roof",
         10, 0},
        {"a unit column", "Name,Power,Unit\nU,3.7,kW\n", "U", 4.96f, 0},
        {"a byte-order mark and CR LF", "\xEF\xBB\xBFName,Power\r\nM\xC3\xBC,5\r\n", u8"M\u00fc", 5, 0},
        {"Windows-1252",
         "Name,Power\nL\xFC"
         "fter,5\n",
         u8"L\u00fcfter", 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TMotorListRow r = row(c.Csv);
        ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
        EXPECT_EQ(r.System->Application_Description(), c.Name);
        EXPECT_FLOAT_EQ(r.System->Mtr_Hp(), c.Hp);
        EXPECT_EQ(r.System->Application_Type(), c.Application);
    }
}

// In a kilowatt project the power is kept in kW, with the editor's two decimals.
TEST_F(MotorListReader, APowerInHpGoesIntoAKilowattProjectInKw)
{
    state.Project_Analysis.SetPower_Kw_Selected(true);
    const TMotorListRow r = row("Name,Power (hp),Voltage\nK,5,460\n");
    ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
    EXPECT_FLOAT_EQ(r.System->Mtr_Kw(), 3.73f);
    EXPECT_EQ(r.System->Catalog_Number(), "A-5");
}

// Every value outside what the editor takes is refused with its reason; a row gives all of its
// reasons at once, and the good rows around it stay good.
TEST_F(MotorListReader, BadValuesRefuseTheirRowWithTheReason)
{
    const QString longName(46, QLatin1Char('n'));
    const struct {
        QByteArray Header;
        QByteArray Cells;
        QString Error;
    } cases[] = {
        {"Power", "abc", "Power \"abc\" is not a number."},
        {"Power", "-5", "Power \"-5\" is not a number."},
        {"Power", "1.5e2", "Power \"1.5e2\" is not a number."},
        {"Power", "\"7,5\"", "Power \"7,5\" is not a number."}, // a comma list has decimal points
        {"Power", "1200", "Power 1200 hp is outside 0.2 to 1000 hp."},
        {"Power", "800 kW", "Power 1072.39 hp is outside 0.2 to 1000 hp."},
        {"Power,Unit", "5,amps", "Power unit \"amps\" is neither hp nor kW."},
        {"Voltage", "440", "Voltage \"440\" is none of 208, 230, 240, 460, 480, 575 V."},
        {"Application", "compressor", "Application \"compressor\" is none of fan, pump, cooling tower."},
        {"Application,Flow control", "pump,damper",
         "Flow control \"damper\" is none of the pump list: Bypass Valve, Discharge Valve."},
        {"Application,Flow control", "cooling tower,inlet vane",
         "A cooling tower has no flow control to choose (\"inlet vane\")."},
        {"Hours per year", "9000", "Hours per year 9000 is outside 0 to 8760."},
        {"Hours per year", "8.5", "Hours per year 8.5 is not a whole number."},
        {"Hours per year,Hours per day", "6000,12",
         "Give the hours per year or the hours per day, days per week and weeks per year, not both."},
        {"Days per week", "8", "Days per week 8 is outside 1 to 7."},
        {"Quantity", "0", "Quantity 0 is outside 1 to 100."},
        {"Drive series", "RQ999", "Drive series \"RQ999\" is none of RQ800, RQ200, RQ400, RQ600."},
        {"Name", longName.toLatin1(), "The name is longer than 45 characters."},
        {"Name", u8"Pompa \u0142\u0105cznik",
         "The name holds letters a project file cannot hold (\u0142\u0105)."},
        {"Name", "\"two\nlines\"", "The name holds a control character or a line break."},
        {"Power,Voltage", "abc,1",
         "Power \"abc\" is not a number; voltage \"1\" is none of 208, 230, 240, 460, "
         "480, 575 V."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Header.toStdString() + " / " + c.Cells.toStdString());
        // The first column, passed over, keeps the rows around the bad one apart.
        const TMotorList list = read("Remark," + c.Header + "\ngood\n\nbad," + c.Cells + "\nalso good\n");
        ASSERT_EQ(list.Error, "");
        ASSERT_EQ(list.Rows.size(), 3u);
        EXPECT_TRUE(list.Rows[0].Accepted());
        EXPECT_TRUE(list.Rows[2].Accepted());
        const TMotorListRow &bad = list.Rows[1];
        EXPECT_EQ(bad.Line, 4);
        EXPECT_EQ(bad.Error, c.Error);
        EXPECT_EQ(bad.System, nullptr);
        EXPECT_EQ(list.AcceptedCount(), 2);
        EXPECT_EQ(list.Systems().size(), 2u);
    }
}

// A row's line is where it starts in the file, past blank lines and line breaks inside quotes.
TEST_F(MotorListReader, RowsKeepTheirLinesInTheFile)
{
    const TMotorList list =
        read("\n\nName,Power\n\"first\",5\n;;\n,,\n\"a\"\"b\",x\n\n\"c\",\n\"multi\nline\",5\nafter,5\n");
    ASSERT_EQ(list.Error, "");
    ASSERT_EQ(list.Rows.size(), 6u);
    EXPECT_EQ(list.Rows[0].Line, 4);
    EXPECT_EQ(list.Rows[1].Line, 5); // ";;" is a cell of a comma list, not a blank row
    EXPECT_EQ(list.Rows[2].Line, 7);
    EXPECT_EQ(list.Rows[3].Line, 9);
    EXPECT_EQ(list.Rows[4].Line, 10);
    EXPECT_EQ(list.Rows[5].Line, 12);
    EXPECT_EQ(list.Rows[2].Name, "a\"b");
    EXPECT_FALSE(list.Rows[2].Accepted());
}

// A list that cannot be read as a whole gives one reason and no rows.
TEST_F(MotorListReader, AListThatCannotBeReadSaysWhy)
{
    const struct {
        const char *Case;
        QByteArray Csv;
        QString Error;
    } cases[] = {
        {"empty", "\n \n", "The list is empty: it has no header line naming its columns."},
        {"no header", "AHU 1,Fan,5\n",
         "Line 1: the first line must name the columns (name, application, flow control, power, voltage, "
         "hours per year, quantity, drive series); this one names none of them."},
        {"a column twice", "Name,Power (hp),kW\n", "Line 1: the columns 2 and 3 both give the power."},
        {"a quote never closed", "Name,Power\nA,5\n\"B,5\nC,5\n", "Line 3: a quote is never closed."},
        {"too many rows", "Name\n" + QByteArray("x\n").repeated(MaxMotorListRows + 1),
         "The list has 1001 rows, more than the 1000 a list may have (a project holds at most 250 systems)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TMotorList list = read(c.Csv);
        EXPECT_EQ(list.Error, c.Error);
        EXPECT_TRUE(list.Rows.empty());
        EXPECT_EQ(MotorListSummary(list), QStringList{c.Error});
    }

    QTemporaryDir folder;
    const QString big = folder.filePath(QStringLiteral("big.csv"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MaxMotorListFileSize + 1));
    file.close();
    const std::pair<QString, QString> files[] = {
        {folder.filePath(QStringLiteral("missing.csv")),
         folder.filePath(QStringLiteral("missing.csv")) + QStringLiteral(" does not exist.")},
        {folder.path(), folder.path() + QStringLiteral(" is no regular file.")},
        {big, big + QStringLiteral(" is larger than a motor list can be (4 MB).")},
    };
    for (const auto &[name, error] : files)
        EXPECT_EQ(ReadMotorListFile(name, state, catalog, MotorListChoices(state)).Error, error);
}

// Random bytes, alone or after a good header, never take the reader down: they are a list that
// cannot be read, or rows refused with their reasons.
TEST_F(MotorListReader, JunkIsRefusedNotFatal)
{
    // A few hundred rows of junk, and more than a list may have.
    for (const int size : {1 << 14, 1 << 20}) {
        QByteArray junk(size, Qt::Uninitialized);
        QRandomGenerator random(22);
        random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        for (const QByteArray &beginning : {QByteArray(), QByteArray("Name,Power,Voltage,Hours per year\n"),
                                            QByteArray("Name;Power\n\"")}) {
            SCOPED_TRACE(beginning.toStdString() + " " + std::to_string(size));
            const TMotorList list = read(beginning + junk);
            EXPECT_TRUE(!list.Error.isEmpty() || list.RefusedCount() > 0);
            EXPECT_LE(list.AcceptedCount(), list.Room);
        }
    }
}

// The good rows beyond the project's 250 systems are refused, with the reason; the others stay.
TEST_F(MotorListReader, TheProjectsLimitRefusesTheRowsBeyondIt)
{
    state.SetSystem_Count(248);
    const TMotorList list = read("Name,Power\nA,5\nB,abc\nC,5\nD,5\nE,5\n");
    ASSERT_EQ(list.Rows.size(), 5u);
    EXPECT_EQ(list.Room, 2);
    EXPECT_TRUE(list.Rows[0].Accepted());
    EXPECT_FALSE(list.Rows[1].Accepted());
    EXPECT_TRUE(list.Rows[2].Accepted());
    for (size_t i : {3u, 4u}) {
        EXPECT_EQ(list.Rows[i].Error, "The project would hold more than 250 systems.");
        EXPECT_EQ(list.Rows[i].System, nullptr);
    }
    EXPECT_EQ(list.AcceptedCount(), 2);
    EXPECT_EQ(
        list.LimitMessage,
        "A project holds at most 250 systems: this one has 248, so only 2 of the 4 good rows can be added.");
    EXPECT_EQ(MotorListSummary(list).value(0), "5 rows: 2 systems can be added, 3 rows are refused.");
}

// Reading is no change: the project and the catalog's selected drive stay as they were.
TEST_F(MotorListReader, ReadingChangesNothing)
{
    catalog.Selected_Drive = 2;
    state.SetSystem_Count(3);
    const TMotorList list = read("Name,Power,Voltage\nA,5,460\nB,7.5,460\n");
    EXPECT_EQ(list.AcceptedCount(), 2);
    EXPECT_EQ(catalog.Selected_Drive, 2);
    EXPECT_EQ(state.System_Count(), 3);
    EXPECT_FALSE(state.Project_Changed);
}

// The shipped template reads without a refused row or a column passed over.
TEST_F(MotorListReader, TheTemplateReadsWhole)
{
    const TMotorList list = ReadMotorListFile(QStringLiteral(PLENMARK_RESOURCES "/") + MotorListTemplateName,
                                              state, catalog, MotorListChoices(state));
    ASSERT_EQ(list.Error, "");
    EXPECT_EQ(list.RefusedCount(), 0);
    EXPECT_GE(list.AcceptedCount(), 4);
    EXPECT_TRUE(list.UnknownColumns.isEmpty());
    EXPECT_TRUE(list.DefaultedColumns.isEmpty());
    // The help shows the template as it ships.
    QFile templateFile(QStringLiteral(PLENMARK_RESOURCES "/") + MotorListTemplateName);
    QFile help(QStringLiteral(PLENMARK_RESOURCES "/help/Import_Systems.htm"));
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly) && help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(help.readAll().contains(templateFile.readAll()));
}

// The preview's texts of a row in the window's words and the user's locale.
TEST_F(MotorListReader, APreviewRowInTheWindowsWords)
{
    SetNumberFormat(',', '.');
    const TMotorListRow r = row("Name;Application;Flow control;Power;Voltage;Hours per day;Quantity\n"
                                "P;pump;valve;7,5;460;12;3\n");
    ASSERT_TRUE(r.Accepted()) << r.Error.toStdString();
    const QStringList texts = MotorListRowTexts(r, state);
    EXPECT_EQ(texts[mpcName], "P");
    EXPECT_EQ(texts[mpcApplication], "Pump System");
    EXPECT_EQ(texts[mpcFlowControl], "Discharge Valve");
    EXPECT_EQ(texts[mpcPower], "7,50 HP");
    EXPECT_EQ(texts[mpcVoltage], "460 V");
    EXPECT_EQ(texts[mpcHours], QString::fromUtf8("4.368 (12 × 7 × 52)"));
    EXPECT_EQ(texts[mpcQuantity], "3");
    EXPECT_EQ(texts[mpcDriveSeries], "RQ800");
    EXPECT_EQ(texts[mpcEfficiency], "91,5 %");
    EXPECT_EQ(texts[mpcFullLoadCurrent], "11,0 A");
    EXPECT_EQ(texts[mpcDrive], "A-10");
}

} // namespace

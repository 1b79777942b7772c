// The settings store and the setup dialog's load and store groups, on an isolated settings file.
#include "AutomaticUpdateSettings.h"
#include "MainWindowSettings.h"
#include "PlenmarkVersion.h"
#include "SettingsTable.h"
#include "TProgramSettings.h"
#include "TReg.h"
#include "TSetupDialogFields.h"
#include "XebEnergyFeatures.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace
{

// The default for raw reads. Getting it back means the key is absent, which differs from the empty
// string a stored empty value gives.
const QString kMissing = QStringLiteral("<missing>");

using FakeSetupDialog = TSetupDialogFields;

// Each test gets a settings file in its own temporary folder, a project state reporting to a
// recording sink, and a dialog-fields object in place of the setup dialog.
class SettingsTest : public ::testing::Test
{
  protected:
    // The separators are set after the state is made, because a new state takes the system's (see
    // the later test). Every test thus starts with '.' as decimal and ',' as group separator, and
    // the program settings are built last from the three objects.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Feature switches are global, so they are reset both here and in TearDown; a test that
        // switches one cannot leak it into the next.
        ResetFeatureSet();
        store = std::make_unique<TReg>(dir.filePath(QStringLiteral("settings.ini")));
        state = std::make_unique<TProjectState>(messages);
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
        settings = std::make_unique<TProgramSettings>(*state, *store, dialog);
    }
    // Restores the global switches and separators that tests change, for whatever test runs next.
    void TearDown() override
    {
        ResetFeatureSet();
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    }

    // Reads the stored text as is, with no type conversion, and gives kMissing for an absent key;
    // tests use it to see the exact stored form.
    QString raw(const QString &section, const char *name) const
    {
        return store->ReadString(section, QString::fromLatin1(name), kMissing);
    }
    // The ASSERT only returns from this helper; the test goes on, but the failure is reported.
    void put(const QString &section, const char *name, const QString &value) const
    {
        ASSERT_TRUE(store->WriteString(section, QString::fromLatin1(name), value));
    }

    QTemporaryDir dir;
    TRecordingMessageSink messages;
    std::unique_ptr<TReg> store;
    std::unique_ptr<TProjectState> state;
    FakeSetupDialog dialog;
    // Declared last, so it is destroyed before the state, store and dialog it was built from.
    std::unique_ptr<TProgramSettings> settings;
};

using namespace SettingsSection;

// ---------------------------------------------------------------------------------------------
// The store component

TEST_F(SettingsTest, ReadBooleanTakesPositiveIntegersAsTrueAndKeepsTheDefaultForAnythingElse)
{
    // Reading the cases: positive integers read true, even with spaces around them. Zero and
    // negatives read false. Non-integer text, the empty string, a number too large for an int and
    // a missing key keep the given default, so they differ between the two columns.
    struct Case {
        const char *stored; // nullptr: no value
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    const Case cases[] = {
        {"1", true, true},      {"2", true, true},    {"0", false, false},
        {"-1", false, false},   {" 7 ", true, true},  {"yes", false, true},
        {"", false, true},      {"1.0", false, true}, {"99999999999", false, true},
        {nullptr, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // A separate file per case, named by the case's index (&c - cases), so a "missing" case
        // cannot see an earlier case's value.
        TReg reg(dir.filePath(QStringLiteral("flags-%1.ini").arg(&c - cases)));
        if (c.stored) reg.WriteString(Program, QStringLiteral("L1"), QString::fromLatin1(c.stored));
        EXPECT_EQ(reg.ReadBoolean(Program, QStringLiteral("L1"), false), c.whenDefaultFalse);
        EXPECT_EQ(reg.ReadBoolean(Program, QStringLiteral("L1"), true), c.whenDefaultTrue);
    }
}

// Worked numbers: the stored 500 is held to the upper bound 100. The unreadable "x" gives the
// default 50. The default 3 is itself raised to the lower bound, giving "10". The struct form
// holds 500 to its bound 3.
TEST_F(SettingsTest, IntegerReadsAndWritesLimitToTheRange)
{
    put(Program, "A", QStringLiteral("500"));
    put(Program, "B", QStringLiteral("x"));
    EXPECT_EQ(store->ReadInteger(Program, QStringLiteral("A"), 7), 500);
    EXPECT_EQ(store->ReadInteger(Program, QStringLiteral("A"), 100, 10, 7), 100);
    EXPECT_EQ(store->ReadInteger(Program, QStringLiteral("B"), 100, 10, 50), 50);
    EXPECT_EQ(store->ReadIntegerAsString(Program, QStringLiteral("B"), 100, 10, 3), QStringLiteral("10"));
    EXPECT_EQ(store->ReadInteger(Program, TKeyValueSettings_Integer{5, 0, 3, QStringLiteral("A")}), 3);

    // Writes are bounded too: -4 under a lower bound of 10 is stored as "10". The text "250" is
    // stored as "100" and reports success. "12a" reports failure and leaves the earlier "100" in
    // place.
    store->WriteInteger(Program, QStringLiteral("C"), 100, 10, -4);
    EXPECT_EQ(raw(Program, "C"), QStringLiteral("10"));
    EXPECT_TRUE(store->WriteIntegerAsString(Program, QStringLiteral("D"), 100, 10, QStringLiteral("250")));
    EXPECT_EQ(raw(Program, "D"), QStringLiteral("100"));
    EXPECT_FALSE(store->WriteIntegerAsString(Program, QStringLiteral("D"), 100, 10, QStringLiteral("12a")));
    EXPECT_EQ(raw(Program, "D"), QStringLiteral("100"));
}

// Every value is written as text: the port is read back as a QString, not a number. Keys lie under
// the fixed path, then the section, whose backslashes become nested groups, then the name.
TEST_F(SettingsTest, ValuesLieAsTextsUnderThePathAndSectionInTheFile)
{
    store->WriteInteger(ProxySettings, QStringLiteral("PORT"), 8080);
    store->WriteBoolean(Program, QStringLiteral("DS"), true);
    QSettings file(store->SettingsFileName(), QSettings::IniFormat);
    const QVariant port =
        file.value(QStringLiteral("SOFTWARE/KORVANE/PLMKIND/SETUP/AutomaticUpdate/ProxySettings/PORT"));
    EXPECT_EQ(port.typeId(), QMetaType::QString);
    EXPECT_EQ(port.toString(), QStringLiteral("8080"));
    EXPECT_EQ(file.value(QStringLiteral("SOFTWARE/KORVANE/PLMKIND/SETUP/PROGRAM/DS")).toString(),
              QStringLiteral("1"));

    // A path ending in a delimiter names the same key.
    TReg other(store->SettingsFileName());
    // The trailing backslash must not add an empty group, so the key written by the other store is
    // still found.
    other.SetPath(QStringLiteral("SOFTWARE\\KORVANE\\PLMKIND\\SETUP\\"));
    EXPECT_EQ(other.ReadString(Program, QStringLiteral("DS"), kMissing), QStringLiteral("1"));

    // Open succeeds only for a section that holds values; after a failed Open, IsOpen must report
    // false.
    TReg opener(store->SettingsFileName());
    opener.SetSection(QStringLiteral("AutomaticUpdate\\ProxySettings"));
    EXPECT_TRUE(opener.Open());
    opener.SetSection(QStringLiteral("NOSUCHSECTION"));
    EXPECT_FALSE(opener.Open());
    EXPECT_FALSE(opener.IsOpen());
}

// The folder for the file cannot be made because its parent is a plain file. Writes report failure
// and keep nothing in memory, so reads give their defaults.
TEST_F(SettingsTest, AFailedWriteStoresNothingAndReadsGiveTheirDefaults)
{
    // A folder that cannot be created: its parent is a plain file.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TReg broken(blocker + QStringLiteral("/sub/settings.ini"));
    EXPECT_FALSE(broken.WriteString(Program, QStringLiteral("CC"), QStringLiteral("EUR")));
    EXPECT_FALSE(broken.WriteBoolean(Program, QStringLiteral("DS"), true));
    EXPECT_EQ(broken.ReadString(Program, QStringLiteral("CC"), kMissing), kMissing);
    EXPECT_TRUE(broken.ReadBoolean(Program, QStringLiteral("L2"), true));
}

// Inside a batch, a write is visible to reads at once but nothing reaches disk. Closing the inner
// batch does not write; only the end of the outer one creates the file.
TEST_F(SettingsTest, ABatchWritesTheFileOnceAtItsEnd)
{
    const QString fileName = dir.filePath(QStringLiteral("batch.ini"));
    TReg reg(fileName);
    {
        const TRegBatch batch(reg);
        {
            const TRegBatch inner(reg);
            EXPECT_TRUE(reg.WriteString(Program, QStringLiteral("CC"), QStringLiteral("EUR")));
        }
        EXPECT_EQ(reg.ReadString(Program, QStringLiteral("CC"), kMissing), QStringLiteral("EUR"));
        EXPECT_FALSE(QFile::exists(fileName));
    }
    EXPECT_TRUE(QFile::exists(fileName));
    // A new store on the same file proves the value reached disk, not just the first store's
    // memory.
    EXPECT_EQ(TReg(fileName).ReadString(Program, QStringLiteral("CC"), kMissing), QStringLiteral("EUR"));
}

// The default store is expected to live under HOME. HOME is compared with the account's real home
// from getpwuid, so a run never writes into the user's real configuration folder.
TEST_F(SettingsTest, TheDefaultStoreLiesInThePrivateHomeOfTheTestRun)
{
    TReg defaultStore;
    ASSERT_TRUE(
        defaultStore.WriteString(Program, QStringLiteral("PROGRAMVERSION"), QStringLiteral("2.0.0.3")));
    const QString fileName = defaultStore.SettingsFileName();
    EXPECT_TRUE(QFile::exists(fileName)) << fileName.toStdString();
    EXPECT_TRUE(fileName.startsWith(QDir::homePath() + QLatin1Char('/'))) << fileName.toStdString();
    EXPECT_TRUE(fileName.contains(QStringLiteral("KORVANE"))) << fileName.toStdString();
    const passwd *account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const QString realHome = QString::fromLocal8Bit(account->pw_dir);
    EXPECT_NE(QDir(QDir::homePath()).canonicalPath(), QDir(realHome).canonicalPath());
    EXPECT_FALSE(fileName.startsWith(realHome + QStringLiteral("/.config"))) << fileName.toStdString();
}

// A line break is stored as CRLF and read back as a single '\n'.
TEST_F(SettingsTest, MultiLineTextsAreStoredWithCrLf)
{
    ASSERT_TRUE(
        WriteTextSetting(*store, User, QStringLiteral("PREP"), QStringLiteral("Jane Doe\nSales"), false));
    EXPECT_EQ(raw(User, "PREP"), QStringLiteral("Jane Doe\r\nSales"));
    EXPECT_EQ(ReadTextSetting(*store, User, QStringLiteral("PREP")), QStringLiteral("Jane Doe\nSales"));
}

// ---------------------------------------------------------------------------------------------
// Load groups

TEST_F(SettingsTest, FullLoadOfAnEmptyStoreGivesTheDefaults)
{
    // The state is first filled with non-default values, so each expectation below shows a value
    // overwritten by the load, not one merely left alone.
    state->Project_Owns_Settings = true;
    state->Currency_Mode = 2;
    state->Dimension_Mode = 1;
    state->Custom1_Selected = true;
    state->Damper_Selected = false;
    state->Custom2_Title = QStringLiteral("Old");
    state->Show_Intro_Screen = false;
    state->Auto_Power_Unit = true;
    state->Project_Analysis.SetPower_Kw_Selected(true);
    state->Project_Analysis.SetCarbon_Foot_Print_Selection(2);

    // Load_Opt2 also clears Project_Owns_Settings, so it is the load that brings back the stored
    // (here default) settings.
    settings->Load_Opt2();

    EXPECT_FALSE(state->Project_Owns_Settings);
    EXPECT_EQ(state->Currency_Mode, 1);
    EXPECT_EQ(state->Currency_Symbol, QStringLiteral("$"));
    EXPECT_EQ(state->Currency_Minor_Unit, QStringLiteral("Cents"));
    EXPECT_EQ(state->Custom_Currency, QStringLiteral("-"));
    EXPECT_EQ(state->Dimension_Mode, 0);
    EXPECT_FALSE(state->Project_Analysis.Power_Kw_Selected());
    EXPECT_FALSE(state->Custom1_Selected);
    EXPECT_FALSE(state->Custom2_Selected);
    EXPECT_TRUE(state->Damper_Selected);
    EXPECT_TRUE(state->InletVane_Selected);
    EXPECT_TRUE(state->Valve_Selected);
    EXPECT_EQ(state->Custom1_Title, QStringLiteral("Custom 1"));
    EXPECT_EQ(state->Custom2_Title, QStringLiteral("Custom 2"));
    EXPECT_EQ(state->Project_Analysis.Carbon_Foot_Print_Selection(), 0);
    EXPECT_EQ(state->Cfp_Title, QString());
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs(), 0.5);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs1(), 0.733);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs2(), 0.399);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs3(), 0.561);
    EXPECT_TRUE(state->Show_Report_Recipient);
    EXPECT_TRUE(state->Show_Intro_Screen);
    EXPECT_FALSE(state->Auto_Power_Unit);
    EXPECT_TRUE(state->Project_Analysis.L3s());
    EXPECT_EQ(state->Prepared_By_Text, QString());
    EXPECT_EQ(state->Logo_FileName, QString());
    // Outlet damper at 100 % and 10 % flow, from the parameter defaults.
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 4, 1), 1.11);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 4, 10), 0.56);

    // The dialog shows the same.
    EXPECT_EQ(dialog.currencyChoice, 1);
    EXPECT_EQ(dialog.customCurrency, QStringLiteral("-"));
    EXPECT_EQ(dialog.carbonChoice, 0);
    EXPECT_EQ(dialog.factors.value(39), QStringLiteral("0.733"));
    EXPECT_EQ(dialog.curves.value(FakeSetupDialog::curveKey(vetOutletDamper, 1)), QStringLiteral("1.1100"));
    EXPECT_EQ(dialog.titles.value(1), QStringLiteral("Custom 1"));
    EXPECT_TRUE(dialog.selected.value(vetInletVane));
    EXPECT_TRUE(dialog.preferences.value(2));
    EXPECT_TRUE(dialog.updateCheck);
    EXPECT_FALSE(dialog.metric);

    // Decimal settings are written back in the invariant form; nothing else is written by a load.
    EXPECT_EQ(raw(Efficiency, "DE100"), QStringLiteral("1.1100"));
    EXPECT_EQ(raw(CarbonFootprint, "CBFPCONV1"), QStringLiteral("0.733"));
    EXPECT_EQ(raw(Program, "CS"), kMissing);
    EXPECT_EQ(raw(Program, "L2"), kMissing);
}

// Out-of-range or unreadable stored values are expected to fall back to defaults, one fresh state
// and file per case.
TEST_F(SettingsTest, BadStoredValuesLoadAsTheirDefaults)
{
    struct Case {
        QString section;
        const char *name;
        QString stored;
        std::function<int(const TProjectState &)> observed;
        int expected;
    };
    // Each observer turns one state field into an int, so a single table covers modes, choices and
    // flags alike.
    const auto currency = [](const TProjectState &s) { return s.Currency_Mode; };
    const auto carbon = [](const TProjectState &s) {
        return s.Project_Analysis.Carbon_Foot_Print_Selection();
    };
    const auto units = [](const TProjectState &s) { return static_cast<int>(s.Dimension_Mode); };
    const auto power = [](const TProjectState &s) { return s.Project_Analysis.Power_Kw_Selected() ? 1 : 0; };
    const auto intro = [](const TProjectState &s) { return s.Show_Intro_Screen ? 1 : 0; };
    const auto damper = [](const TProjectState &s) { return s.Damper_Selected ? 1 : 0; };
    // Reading the cases: currency modes 0..3 are kept and anything else gives 1; carbon choices
    // outside the accepted range give 0. DS, PS, L2 and DAMPER follow the boolean reading: 2 is
    // true, -1 is false, "yes" keeps the default (off for DS and PS, on for L2 and DAMPER).
    const Case cases[] = {
        {Program, "CS", QStringLiteral("7"), currency, 1},
        {Program, "CS", QStringLiteral("x"), currency, 1},
        {Program, "CS", QStringLiteral("-1"), currency, 1},
        {Program, "CS", QStringLiteral("3"), currency, 3},
        {Program, "CS", QStringLiteral("0"), currency, 0},
        {CarbonFootprint, "CFP", QStringLiteral("4"), carbon, 0},
        {CarbonFootprint, "CFP", QStringLiteral("-1"), carbon, 0},
        {CarbonFootprint, "CFP", QStringLiteral("oil"), carbon, 0},
        {CarbonFootprint, "CFP", QStringLiteral("2"), carbon, 2},
        {Program, "DS", QStringLiteral("2"), units, 1},
        {Program, "DS", QStringLiteral("-1"), units, 0},
        {Program, "DS", QStringLiteral("yes"), units, 0},
        {Program, "PS", QStringLiteral("2"), power, 1},
        {Program, "PS", QStringLiteral("yes"), power, 0},
        {Program, "L2", QStringLiteral("-1"), intro, 0},
        {Program, "L2", QStringLiteral("yes"), intro, 1},
        {Efficiency, "DAMPER", QStringLiteral("0"), damper, 0},
        {Efficiency, "DAMPER", QStringLiteral("yes"), damper, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1\\%2 = \"%3\"").arg(c.section, QLatin1String(c.name), c.stored).toStdString());
        TReg reg(dir.filePath(QStringLiteral("bad-%1.ini").arg(&c - cases)));
        reg.WriteString(c.section, QString::fromLatin1(c.name), c.stored);
        // A fresh state and fields per case, so nothing loaded by an earlier case can mask a
        // default.
        TProjectState fresh(messages);
        FakeSetupDialog fields;
        TProgramSettings(fresh, reg, fields).Load_Opt2();
        EXPECT_EQ(c.observed(fresh), c.expected);
    }
}

TEST_F(SettingsTest, CurrencyModeSetsSymbolAndMinorUnit)
{
    struct Case {
        int mode;
        const char *symbol;
        const char *minor;
    };
    // Mode 3 uses the custom currency CC for both the symbol and the minor unit, with "/100"
    // appended. CC is stored as "CHF" for every case, but only mode 3 shows it.
    const Case cases[] = {{0, "€", "Cents"}, {1, "$", "Cents"}, {2, "£", "Pence"}, {3, "CHF", "CHF/100"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        put(Program, "CS", QString::number(c.mode));
        put(Program, "CC", QStringLiteral("CHF"));
        settings->Load_Opt2();
        EXPECT_EQ(state->Currency_Symbol, QString::fromUtf8(c.symbol));
        EXPECT_EQ(state->Currency_Minor_Unit, QString::fromUtf8(c.minor));
        EXPECT_EQ(dialog.currencyChoice, c.mode);
    }
    // A sign stands before every amount: a stored one longer than a project file may hold is cut.
    put(Program, "CC", QString(1 << 20, QLatin1Char('x')));
    settings->Load_Opt2();
    EXPECT_EQ(state->Custom_Currency, QStringLiteral("xxxxx"));
    EXPECT_EQ(state->Currency_Symbol, QStringLiteral("xxxxx"));
}

// With the switch off, stored curve points and factors are ignored: the load uses the defaults and
// overwrites the stored texts with them.
TEST_F(SettingsTest, DecimalSettingsStartFromTheirDefaultsWhileFeature35IsOff)
{
    ASSERT_TRUE(IsFeatureOff(Feature::StoredCurvesAndFactors));
    put(Efficiency, "DE100", QStringLiteral("0.5"));
    put(CarbonFootprint, "CBFPCONV1", QStringLiteral("1.2"));
    settings->Load_Opt2();
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 4, 1), 1.11);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs1(), 0.733);
    EXPECT_EQ(raw(Efficiency, "DE100"), QStringLiteral("1.1100"));
    EXPECT_EQ(raw(CarbonFootprint, "CBFPCONV1"), QStringLiteral("0.733"));
}

// With the switch on, readable values are taken and their stored text is kept as typed, e.g.
// "0.85000". Values that cannot be read fall back to the default and are rewritten. Parameter 42
// follows the same point as the table.
TEST_F(SettingsTest, DecimalSettingsAreTakenWhileFeature35IsOnAndReadable)
{
    FeatureSet().SwitchFeatureOn(Feature::StoredCurvesAndFactors);
    struct Case {
        const char *stored;
        double expected; // outlet damper at 100 % flow
        const char *storedAfter;
    };
    const Case cases[] = {
        {"0.5", 0.5, "0.5"},     {"0.85000", 0.85, "0.85000"},
        {"-1", 1.11, "1.1100"},                           // -1 stands for "unreadable"
        {"abc", 1.11, "1.1100"}, {"0,5", 1.11, "1.1100"}, // stored values use "." whatever the locale
        {"", 1.11, "1.1100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        put(Efficiency, "DE100", QString::fromLatin1(c.stored));
        settings->Load_Opt2();
        EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 4, 1), c.expected);
        EXPECT_FLOAT_EQ(state->CurrentValue(42), static_cast<float>(c.expected));
        EXPECT_EQ(raw(Efficiency, "DE100"), QString::fromLatin1(c.storedAfter));
    }
    // The fourth factor, CBFPCONV3, is parameter 41; the dialog shows it with three decimals.
    put(CarbonFootprint, "CBFPCONV3", QStringLiteral("1.25"));
    settings->Load_Opt2();
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs3(), 1.25);
    EXPECT_FLOAT_EQ(state->CurrentValue(41), 1.25f);
    EXPECT_EQ(dialog.factors.value(41), QStringLiteral("1.250"));
}

// One stored point fills every application whose curve list has that curve type.
TEST_F(SettingsTest, CurvesFillEveryApplicationOfTheirType)
{
    FeatureSet().SwitchFeatureOn(Feature::StoredCurvesAndFactors);
    put(Efficiency, "C1E50", QStringLiteral("0.4"));
    put(Efficiency, "VAE10", QStringLiteral("0.33"));
    settings->Load_Opt2();
    // Custom curve 1 (curve 5) serves fans and pumps; column 6 is 50 % flow.
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 5, 6), 0.4);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationPump, 5, 6), 0.4);
    EXPECT_FLOAT_EQ(state->CurrentValue(77), 0.4f);
    // The throttling valve is a pump curve (curve 3).
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationPump, 3, 10), 0.33);
    EXPECT_FLOAT_EQ(state->CurrentValue(71), 0.33f);
    EXPECT_EQ(dialog.curves.value(FakeSetupDialog::curveKey(vetThrottlingValve, 10)),
              QStringLiteral("0.3300"));
}

// The drive's ten points (fields VfdE100 ... VfdE10, stored VFDE100 ... VFDE10, parameter 11) are
// drive efficiencies in percent. While the built-in curves are on, the drive's part of the
// efficiency table holds fractions of rated power instead, which must never reach the points.
TEST_F(SettingsTest, TheDrivePointsLoadShowAndStoreAsPercentages)
{
    using Points = std::map<std::string, QString>; // stored value names; every other point: none
    // Values of the sizes the table's drive part holds, planted where percentages belong.
    const Points mistakenFractions = {{"VFDE100", QStringLiteral("1.1")}, {"VFDE10", QStringLiteral("0.0")}};
    // Ten equal point texts, one per column from 100 % down to 10 %.
    const auto allPoints = [](const char *text) {
        std::array<QString, 10> texts;
        texts.fill(QString::fromLatin1(text));
        return texts;
    };
    struct Case {
        const char *what;
        bool builtInCurves; // feature 9
        bool storedCurves;  // feature 35
        Points stored;
        std::array<QString, 10> points; // fields and stored values after the load, 100 % first
        float driveEfficiency;          // parameter 11
        double fan100, pump90;          // the drive's part of the table
    };
    // Expected after restoring: 95 at 100 % and 96.5 at 50 % (index 5), 97.0 elsewhere, all
    // written with one decimal.
    std::array<QString, 10> restored = allPoints("97.0");
    restored[0] = QStringLiteral("95.0");
    restored[5] = QStringLiteral("96.5");
    // With the built-in curves on, the table's drive part stays 1.05 (fan at 100 %) and 0.78 (pump
    // at 90 %) whatever the points say. Without them, the points themselves fill the table, so 95
    // appears there.
    const Case cases[] = {
        {"an empty store", true, false, {}, allPoints("97.0"), 97, 1.05, 0.78},
        {"fractions stored by mistake are mended", true, false, mistakenFractions, allPoints("97.0"), 97,
         1.05, 0.78},
        {"stored percentages are restored",
         true,
         true,
         {{"VFDE100", QStringLiteral("95")}, {"VFDE50", QStringLiteral("96.5")}},
         restored,
         95,
         1.05,
         0.78},
        {"without the built-in curves the points fill the table",
         false,
         true,
         {{"VFDE100", QStringLiteral("95")}, {"VFDE90", QStringLiteral("95")}},
         [&] {
             std::array<QString, 10> texts = allPoints("97.0");
             texts[0] = texts[1] = QStringLiteral("95.0");
             return texts;
         }(),
         95,
         95,
         95},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default switches, then changes only the two it names.
        ResetFeatureSet();
        if (!c.builtInCurves) FeatureSet().SwitchFeatureOff(Feature::BuiltInDriveCurves);
        if (c.storedCurves) FeatureSet().SwitchFeatureOn(Feature::StoredCurvesAndFactors);
        TReg reg(dir.filePath(QStringLiteral("drive-%1.ini").arg(&c - cases)));
        for (const auto &[name, text] : c.stored)
            ASSERT_TRUE(reg.WriteString(Efficiency, QString::fromStdString(name), text));
        TProjectState fresh(messages);
        FakeSetupDialog fields;
        TProgramSettings program(fresh, reg, fields);

        // Load, then store what was loaded; pass 1 checks the result of that store and pass 2 a
        // second load of it.
        program.Load_Opt2();
        // A second store of what was loaded changes nothing: the round trip keeps the percentages.
        program.Save_Opt();
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "after the store" : "loaded again");
            if (pass == 2) program.Load_Opt2();
            for (int column = 1; column <= 10; ++column) {
                SCOPED_TRACE(column);
                // Column 1 gives VFDE100 and column 10 gives VFDE10.
                const QString name = QStringLiteral("VFDE%1").arg(110 - 10 * column);
                EXPECT_EQ(fields.curves.value(FakeSetupDialog::curveKey(vetVariableSpeedDrive, column)),
                          c.points[static_cast<size_t>(column - 1)]);
                EXPECT_EQ(reg.ReadString(Efficiency, name, kMissing),
                          c.points[static_cast<size_t>(column - 1)]);
            }
            EXPECT_FLOAT_EQ(fresh.CurrentValue(11), c.driveEfficiency);
            EXPECT_DOUBLE_EQ(fresh.Project_Analysis.GetEfficiency(ApplicationFan, 1, 1), c.fan100);
            EXPECT_DOUBLE_EQ(fresh.Project_Analysis.GetEfficiency(ApplicationPump, 1, 2), c.pump90);
            // Cooling towers are expected to share the fan's drive value at 100 % flow.
            EXPECT_DOUBLE_EQ(fresh.Project_Analysis.GetEfficiency(ApplicationCoolingTower, 1, 1), c.fan100);
        }
    }
}

// In a comma locale, "96,5" is expected to be stored as "96.5". The unreadable "abc" is stored as
// 97.0, the drive efficiency in force, while the table's fan value stays 1.05.
TEST_F(SettingsTest, ADriveEfficiencyTypedInTheSetupIsStoredAsTyped)
{
    ASSERT_TRUE(IsFeatureOn(Feature::BuiltInDriveCurves));
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.')); // a comma locale
    settings->Load_Opt2();
    dialog.curves[FakeSetupDialog::curveKey(vetVariableSpeedDrive, 1)] = QStringLiteral("96,5");
    dialog.curves[FakeSetupDialog::curveKey(vetVariableSpeedDrive, 2)] = QStringLiteral("abc");
    settings->Save_Opt();

    EXPECT_EQ(raw(Efficiency, "VFDE100"), QStringLiteral("96.5"));
    // An unreadable point keeps the drive efficiency in force, not the built-in curve's 0.73.
    EXPECT_EQ(raw(Efficiency, "VFDE90"), QStringLiteral("97.0"));
    EXPECT_FLOAT_EQ(state->CurrentValue(11), 96.5f);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 1, 1), 1.05);

    // Stored points are read only with this switch on, so the next load takes the values just
    // written.
    FeatureSet().SwitchFeatureOn(Feature::StoredCurvesAndFactors);
    TProjectState next(messages);
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.')); // a new state takes the system's separators
    FakeSetupDialog fields;
    TProgramSettings(next, *store, fields).Load_Opt2();
    // Read back with the comma separators just set: "96.5" is shown as "96,5".
    EXPECT_EQ(fields.curves.value(FakeSetupDialog::curveKey(vetVariableSpeedDrive, 1)),
              QStringLiteral("96,5"));
    EXPECT_EQ(fields.curves.value(FakeSetupDialog::curveKey(vetVariableSpeedDrive, 2)),
              QStringLiteral("97,0"));
    EXPECT_FLOAT_EQ(next.CurrentValue(11), 96.5f);
}

// ---------------------------------------------------------------------------------------------
// Store

TEST_F(SettingsTest, StoreWritesEveryGroupInItsStoredForm)
{
    // The comma locale shows which fields go through number parsing: stored texts must come out
    // with '.'.
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.')); // a comma locale
    settings->Load_Opt2();
    ASSERT_EQ(dialog.factors.value(39), QStringLiteral("0,733"));
    dialog.factors[38] = QStringLiteral("1,5");
    // Shown already in the comma form, so the factors typed below must be parsed with ','.
    dialog.factors[40] = QStringLiteral("abc"); // unreadable: the factor in force stays
    dialog.carbonChoice = 3;
    dialog.carbonDescription = QStringLiteral("Hydro");
    // With no currency selected, the store is expected to keep mode 1, the one loaded.
    dialog.currencyChoice = -1; // none selected
    dialog.customCurrency = QStringLiteral("CHF");
    dialog.curves[FakeSetupDialog::curveKey(vetInletVane, 1)] = QStringLiteral("0,95");
    dialog.selected[vetCustom2] = true;
    dialog.titles[1] = QStringLiteral("Bypass fan");
    dialog.preferences[1] = false;
    dialog.preferences[4] = true;
    dialog.updateCheck = false;
    dialog.kw = true;
    dialog.metric = true;
    dialog.preparedBy = QStringLiteral("Jane Doe\nSales");
    dialog.logo = QStringLiteral("/pictures/logo.png");

    // After this, the factor typed as "1,5" is stored as "1.5", and the unreadable one keeps
    // 0.399. Preferences 1 and 4 land in L1 and L4, and the multi-line text is stored with CRLF.
    settings->Save_Opt();

    EXPECT_EQ(raw(CarbonFootprint, "CBFPCONV"), QStringLiteral("1.5"));
    EXPECT_EQ(raw(CarbonFootprint, "CBFPCONV2"), QStringLiteral("0.399"));
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs(), 1.5);
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs2(), 0.399);
    EXPECT_FLOAT_EQ(state->CurrentValue(38), 1.5f);
    EXPECT_EQ(raw(CarbonFootprint, "CFP"), QStringLiteral("3"));
    EXPECT_EQ(raw(CarbonFootprint, "CFPDES"), QStringLiteral("Hydro"));
    EXPECT_EQ(state->Cfp_Title, QStringLiteral("Hydro"));
    EXPECT_EQ(raw(Program, "CS"), QStringLiteral("1"));
    EXPECT_EQ(raw(Program, "CC"), QStringLiteral("CHF"));
    EXPECT_EQ(raw(Efficiency, "IVE100"), QStringLiteral("0.95"));
    EXPECT_DOUBLE_EQ(state->Project_Analysis.GetEfficiency(ApplicationFan, 3, 1), 0.95);
    EXPECT_EQ(raw(Efficiency, "CUSTOM2"), QStringLiteral("1"));
    EXPECT_TRUE(state->Custom2_Selected);
    EXPECT_EQ(raw(Efficiency, "CUSTOM1TITLE"), QStringLiteral("Bypass fan"));
    EXPECT_EQ(raw(Program, "L1"), QStringLiteral("0"));
    EXPECT_EQ(raw(Program, "L3"), QStringLiteral("1"));
    EXPECT_EQ(raw(Program, "L4"), QStringLiteral("1"));
    EXPECT_FALSE(state->Show_Report_Recipient);
    EXPECT_TRUE(state->Auto_Power_Unit);
    EXPECT_EQ(raw(UpdateNotification, "UpdateNotification"), QStringLiteral("0"));
    EXPECT_EQ(raw(Program, "PS"), QStringLiteral("1"));
    EXPECT_EQ(raw(Program, "DS"), QStringLiteral("1"));
    EXPECT_EQ(raw(User, "PREP"), QStringLiteral("Jane Doe\r\nSales"));
    EXPECT_EQ(raw(CustomReport, "LOGOFN"), QStringLiteral("/pictures/logo.png"));
    EXPECT_EQ(state->Logo_FileName, QStringLiteral("/pictures/logo.png"));

    // A new run reads back what was stored.
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    TProjectState next(messages);
    FakeSetupDialog fields;
    TProgramSettings(next, *store, fields).Load_Opt2();
    EXPECT_EQ(next.Currency_Mode, 1);
    EXPECT_EQ(next.Custom_Currency, QStringLiteral("CHF"));
    EXPECT_EQ(next.Dimension_Mode, 1);
    EXPECT_TRUE(next.Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(next.Project_Analysis.Carbon_Foot_Print_Selection(), 3);
    EXPECT_EQ(next.Prepared_By_Text, QStringLiteral("Jane Doe\nSales"));
    EXPECT_EQ(fields.titles.value(1), QStringLiteral("Bypass fan"));
}

// Only values that shape a project's results are expected to mark it changed. Preferences, curve
// points and report texts are not. A factor typed as "0.7330" equals the 0.733 in force, so it
// changes nothing.
TEST_F(SettingsTest, StoreMarksTheProjectChangedOnlyForValuesThatShapeIt)
{
    struct Case {
        const char *what;
        std::function<void(FakeSetupDialog &)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](FakeSetupDialog &) {}, false},
        {"carbon mode", [](FakeSetupDialog &d) { d.carbonChoice = 1; }, true},
        {"user factor", [](FakeSetupDialog &d) { d.factors[38] = QStringLiteral("0.6"); }, true},
        {"oil factor", [](FakeSetupDialog &d) { d.factors[41] = QStringLiteral("0.562"); }, true},
        {"factor shown alike", [](FakeSetupDialog &d) { d.factors[39] = QStringLiteral("0.7330"); }, false},
        {"currency", [](FakeSetupDialog &d) { d.currencyChoice = 0; }, true},
        {"custom currency", [](FakeSetupDialog &d) { d.customCurrency = QStringLiteral("kr"); }, true},
        {"carbon description", [](FakeSetupDialog &d) { d.carbonDescription = QStringLiteral("Wind"); },
         true},
        {"units", [](FakeSetupDialog &d) { d.metric = true; }, true},
        {"power unit", [](FakeSetupDialog &d) { d.kw = true; }, true},
        {"intro screen", [](FakeSetupDialog &d) { d.preferences[2] = false; }, false},
        {"curve point",
         [](FakeSetupDialog &d) {
             d.curves[FakeSetupDialog::curveKey(vetOutletDamper, 3)] = QStringLiteral("0.5");
         },
         false},
        {"report text", [](FakeSetupDialog &d) { d.companyInfo = QStringLiteral("ACME"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TReg reg(dir.filePath(QStringLiteral("changed-%1.ini").arg(&c - cases)));
        TProjectState fresh(messages);
        FakeSetupDialog fields;
        TProgramSettings program(fresh, reg, fields);
        program.Load_Opt2();
        // Cleared after the load, so the flag shows only what the store did.
        fresh.Project_Changed = false;
        c.edit(fields);
        program.Save_Opt();
        EXPECT_EQ(fresh.Project_Changed, c.changed);
    }
}

// While a project owns the settings, storing puts the dialog's values into the state and marks the
// project changed. Project-shaping values are not written to the file, while user preferences such
// as L2 are.
TEST_F(SettingsTest, AProjectOwningTheSettingsChangesThemWithoutWritingThem)
{
    put(Program, "CS", QStringLiteral("1"));
    settings->Load_Opt2();

    // A project is opened; its values arrive through the dialog's fields.
    state->Project_Owns_Settings = true;
    state->Project_Changed = false;
    dialog.currencyChoice = 2;
    dialog.metric = true;
    dialog.kw = true;
    dialog.carbonChoice = 2;
    dialog.factors[39] = QStringLiteral("0.9");
    dialog.selected[vetCustom1] = true;
    dialog.preferences[2] = false; // a preference is the user's, not the project's
    settings->Save_Opt();

    EXPECT_EQ(state->Currency_Mode, 2);
    EXPECT_EQ(state->Currency_Symbol, QStringLiteral("£"));
    EXPECT_EQ(state->Dimension_Mode, 1);
    EXPECT_TRUE(state->Project_Analysis.Power_Kw_Selected());
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs1(), 0.9);
    EXPECT_TRUE(state->Custom1_Selected);
    EXPECT_TRUE(state->Project_Changed);
    EXPECT_EQ(raw(Program, "CS"), QStringLiteral("1"));
    EXPECT_EQ(raw(Program, "DS"), kMissing);
    EXPECT_EQ(raw(Program, "PS"), kMissing);
    EXPECT_EQ(raw(CarbonFootprint, "CFP"), kMissing);
    EXPECT_EQ(raw(CarbonFootprint, "CBFPCONV1"), QStringLiteral("0.733"));
    EXPECT_EQ(raw(Efficiency, "CUSTOM1"), kMissing);
    EXPECT_EQ(raw(Program, "L2"), QStringLiteral("0"));

    // Opening the dialog while the project owns the settings keeps the project's values.
    settings->Load_Opt();
    EXPECT_EQ(state->Currency_Mode, 2);
    EXPECT_EQ(dialog.currencyChoice, 2);
    EXPECT_FALSE(state->Show_Intro_Screen);

    // Closing the project brings the stored settings back.
    settings->Load_Opt2();
    EXPECT_FALSE(state->Project_Owns_Settings);
    EXPECT_EQ(state->Currency_Mode, 1);
    EXPECT_EQ(state->Currency_Symbol, QStringLiteral("$"));
    EXPECT_EQ(state->Dimension_Mode, 0);
    EXPECT_FALSE(state->Project_Analysis.Power_Kw_Selected());
    EXPECT_DOUBLE_EQ(state->Project_Analysis.Cfp_Lbs1(), 0.733);
    EXPECT_FALSE(state->Custom1_Selected);
    EXPECT_EQ(dialog.currencyChoice, 1);
}

// With both switches off, L3 is not read (its default true stays) and no logo is taken; after the
// reset, both stored values are read.
TEST_F(SettingsTest, FeatureSwitchesDecideWhetherL3AndTheLogoAreRead)
{
    put(Program, "L3", QStringLiteral("0"));
    put(CustomReport, "LOGOFN", QStringLiteral("/pictures/logo.png"));
    FeatureSet().SwitchFeatureOff(Feature::CumulativePaybackOption);
    FeatureSet().SwitchFeatureOff(Feature::CompanyLogo);
    settings->Load_Opt2();
    EXPECT_TRUE(state->Project_Analysis.L3s());
    EXPECT_EQ(state->Logo_FileName, QString());

    ResetFeatureSet();
    settings->Load_Opt2();
    EXPECT_FALSE(state->Project_Analysis.L3s());
    EXPECT_EQ(state->Logo_FileName, QStringLiteral("/pictures/logo.png"));
}

// ---------------------------------------------------------------------------------------------
// The main window's and the update's own values

TEST_F(SettingsTest, ProjectPathFallsBackToTheProgramFolder)
{
    // Only the projects folder is made; the program folder need not exist.
    const QString programFolder = dir.filePath(QStringLiteral("program"));
    const QString projects = dir.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(projects));
    // A stored project path counts only while its folder exists; otherwise the program folder
    // given by the caller is returned, as also after the removal below.
    EXPECT_EQ(ReadProjectPath(*store, programFolder), programFolder);

    WriteProjectPath(*store, projects);
    EXPECT_EQ(ReadProjectPath(*store, programFolder), projects);

    ASSERT_TRUE(QDir(projects).removeRecursively());
    EXPECT_EQ(ReadProjectPath(*store, programFolder), programFolder);

    // Writes the build's version and the given program folder as start values.
    WriteProgramStartValues(*store, programFolder);
    EXPECT_EQ(raw(Program, "PROGRAMVERSION"), QLatin1String(PlenmarkVersion));
    EXPECT_EQ(raw(Program, "PROGRAMPATH"), programFolder);
}

TEST_F(SettingsTest, ReportLayoutOptionsDefaultAndSkipG2WithoutTheDutyCycle)
{
    // With nothing stored, every chart is shown, the summary page is off and the full report is
    // on.
    TReportLayoutOptions options;
    LoadReportLayoutOptions(*store, options);
    EXPECT_EQ(options.ShowChart, (std::array<bool, 7>{{true, true, true, true, true, true, true}}));
    EXPECT_FALSE(options.SummaryPage);
    EXPECT_TRUE(options.FullReport);

    options.ShowChart = {{false, false, true, false, true, false, false}};
    options.SummaryPage = true;
    options.ChartPages = false;
    SaveReportLayoutOptions(*store, options);
    EXPECT_EQ(raw(ReportLayout, "G2"), QStringLiteral("0"));
    EXPECT_EQ(raw(ReportLayout, "G7"), QStringLiteral("0"));
    EXPECT_EQ(raw(ReportLayout, "PR2C"), QStringLiteral("0"));

    TReportLayoutOptions loaded;
    FeatureSet().SwitchFeatureOff(Feature::DutyCycle);
    // With the duty cycle off, G2 is not read, so ShowChart[1] keeps its default even though "0"
    // is stored; after the reset it is read.
    LoadReportLayoutOptions(*store, loaded);
    EXPECT_TRUE(loaded.ShowChart[1]); // G2 not read
    EXPECT_FALSE(loaded.ShowChart[0]);
    EXPECT_TRUE(loaded.SummaryPage);
    EXPECT_FALSE(loaded.ChartPages);
    ResetFeatureSet();
    LoadReportLayoutOptions(*store, loaded);
    EXPECT_FALSE(loaded.ShowChart[1]);
}

TEST_F(SettingsTest, AutomaticUpdateValuesKeepNoPassword)
{
    // With nothing stored: update notification on, proxy port 8080, no proxy.
    TAutomaticUpdateSettings loaded = LoadAutomaticUpdateSettings(*store);
    EXPECT_TRUE(loaded.UpdateNotification);
    EXPECT_EQ(loaded.ProxyPort, 8080);
    EXPECT_FALSE(loaded.UseProxy);

    TAutomaticUpdateSettings proxy;
    proxy.UseProxy = true;
    proxy.ProxyAddress = QStringLiteral("proxy.example");
    proxy.ProxyPort = 3128;
    proxy.ProxyUserName = QStringLiteral("jane");
    // The saved proxy values all load back, yet no PW key is written for the password.
    SaveProxySettings(*store, proxy);
    SaveUpdateNotification(*store, false);
    SaveFirstTimeStartID(*store, QStringLiteral("PLMKINDU_01"));
    loaded = LoadAutomaticUpdateSettings(*store);
    EXPECT_TRUE(loaded.UseProxy);
    EXPECT_EQ(loaded.ProxyAddress, QStringLiteral("proxy.example"));
    EXPECT_EQ(loaded.ProxyPort, 3128);
    EXPECT_EQ(loaded.ProxyUserName, QStringLiteral("jane"));
    EXPECT_FALSE(loaded.UpdateNotification);
    EXPECT_EQ(loaded.FirstTimeStartID, QStringLiteral("PLMKINDU_01"));
    EXPECT_EQ(raw(ProxySettings, "PW"), kMissing);
    EXPECT_EQ(raw(ProxySettings, "PORT"), QStringLiteral("3128"));
}

} // namespace

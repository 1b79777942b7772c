/*
 * Exercises TDriveSearch, which ties the editor, project state and catalog together. On a change
 * of power, search inputs, drive options, the auto-search box or a manual value, it runs the
 * catalog search and writes default motor efficiency and full-load current. An editor marker
 * records typed values, so turning the reference back on keeps them until a new power clears the
 * marker. TMotorDefaults::EstimateFla is also tested. The fixture loads a two-drive catalog and
 * sets 460 V and 5 hp before each test.
 */
#include "Cp1252.h"
#include "DriveCatalog.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "ProjectState.h"
#include "TDriveSearch.h"
#include "TMotorDefaults.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// The editor's fields as plain values, with the check box and the marker.
class TFakeEditor : public TDriveEditorValues
{
  public:
    // Bypass and series are fixed at 0, matching series 0 in the catalog.
    int BypassOption() const override { return 0; }
    int DriveSeriesCode() const override { return 0; }
    QString VoltageText() const override { return Voltage; }
    QString ParameterText(int index) const override
    {
        const auto it = Parameters.find(index);
        return it == Parameters.end() ? QString() : it->second;
    }
    void SetParameterText(int index, const QString &text) override { Parameters[index] = text; }
    QString CatalogNumberText() const override { return CatalogNumber; }
    void SetCatalogNumberText(const QString &text) override { CatalogNumber = text; }
    // The auto-search check box and the marker for manual values, both changed directly by the
    // tests.
    bool AutoSearchChecked() const override { return AutoSearch; }
    bool AutoSearchChanged() const override { return Marker; }
    void SetAutoSearchChanged(bool changed) override { Marker = changed; }

    QString Voltage;
    std::map<int, QString> Parameters;
    QString CatalogNumber;
    bool AutoSearch = true;
    bool Marker = false;
};

// Series 0 drives at 460 V; the search fills in the drive price.
const QString Catalog = QStringLiteral("[units]\npwr=hp\n"
                                       "[lookup]\ndst=DriveSeries,Motor_Voltage,Motor_Power\n"
                                       "[lookupcomparison]\ndst=Equal,Equal,LessThan_Equal\n"
                                       "[populate]\ndst=Drive_Price\n"
                                       "[information]\n"
                                       "dst=DriveSeries,CatalogNumber,Motor_Voltage,Motor_Power,Drive_Price\n"
                                       "[drives]\n"
                                       "dst=0,A-5,460,5,1200\n"
                                       "dst=0,A-10,460,10,2100\n");

// Member order matters: state is built from sink, and search from editor, state and catalog, so
// each must be declared before the member that uses it.
class DriveSearch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetNumberFormat('.', ',');
        const QByteArray bytes = EncodeCp1252(Catalog);
        ASSERT_TRUE(catalog.ReadDriveCatalogData(bytes, dcpCheck, sink) &&
                    catalog.ReadDriveCatalogData(bytes, dcpLoad, sink));
        editor.Voltage = QStringLiteral("460");
        // 5 hp at 460 V selects A-5 in the catalog.
        editor.Parameters[Parameter::MotorPower] = QStringLiteral("5");
    }

    QString field(int parameter) const { return editor.ParameterText(parameter); }

    TRecordingMessageSink sink;
    TProjectState state{sink};
    Inv_Array catalog;
    TFakeEditor editor;
    TDriveSearch search{editor, state, catalog};
};

TEST(MotorDefaults, FullLoadCurrentFromTableVoltageAndFormula)
{
    // Above 1000 hp the current comes from a formula: kW × 1000 / (1.73 × 0.958 × 460).
    const double above1000 = HpToKw(1200, bcmKorvane) * 1000 / (1.73 * 95.8 / 100 * 460);
    const struct {
        double Hp;
        int Volts;
        double Amps;
    } cases[] = {
        {5, 460, 7.6},
        {5, 230, 15.2},
        {5, 208, 16.644},
        {5, 575, 6.08},
        {5, 600, 7.6 * 208 / 600 * 2.2}, // not in the factor table
        {0.3, 460, 0.7},                 // below the table: the first row pair
        {4, 460, 6.24},                  // the pair above the power
        {950, 460, 1100},                // within the last row
        {1000, 460, 1100},
        {1200, 460, above1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Hp << " hp at " << c.Volts << " V");
        const std::optional<double> amps = TMotorDefaults::EstimateFla(c.Hp, c.Volts, bcmKorvane);
        ASSERT_TRUE(amps.has_value());
        EXPECT_NEAR(*amps, c.Amps, 1e-9);
    }
    // Without a voltage there is nothing to estimate.
    EXPECT_FALSE(TMotorDefaults::EstimateFla(5, 0, bcmKorvane).has_value());
    EXPECT_FALSE(TMotorDefaults::EstimateFla(1200, 0, bcmKorvane).has_value());
}

TEST_F(DriveSearch, DefaultsAreWrittenWithTheFieldsDecimals)
{
    const struct {
        bool Kw;
        const char *Power;
        const char *Voltage;
        const char *Efficiency;
        const char *Fla;
    } cases[] = {
        {false, "5", "208", "87.9", "16.6"},   {false, "1,200", "460", "95.8", "1,174.2"},
        {true, "3.73", "460", "87.9", "7.6"},  // 5 hp
        {true, "7.46", "230", "91.5", "28.0"}, // 10 hp
        {false, "5", "", "87.9", "unchanged"}, // no voltage: no estimate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Power);
        state.Project_Analysis.SetPower_Kw_Selected(c.Kw);
        editor.Parameters[Parameter::MotorPower] = QString::fromLatin1(c.Power);
        editor.Parameters[Parameter::MotorFullLoadCurrent] = QStringLiteral("unchanged");
        editor.Voltage = QString::fromLatin1(c.Voltage);
        search.UpdateDriveData(false, true);
        EXPECT_EQ(field(Parameter::MotorEfficiency), QString::fromLatin1(c.Efficiency));
        EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QString::fromLatin1(c.Fla));
    }
}

TEST_F(DriveSearch, DefaultsNeedTheirFeature)
{
    TFeatureSetGuard guard;
    FeatureSet().SwitchFeatureOff(Feature::DefaultMotorEfficiency);
    // The search still succeeds; with the feature off, the defaults are simply not written.
    EXPECT_EQ(search.UpdateDriveData(false, true), TDriveSearchOutcome::Found);
    EXPECT_EQ(field(Parameter::MotorEfficiency), QString());
    EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QString());
}

TEST_F(DriveSearch, SearchRunsOnlyWithDrivesAndTheAutomaticReference)
{
    // The price is filled as "1,200" from A-5.
    EXPECT_EQ(search.UpdateDriveData(true, true), TDriveSearchOutcome::Found);
    EXPECT_EQ(editor.CatalogNumber, QStringLiteral("A-5"));
    EXPECT_EQ(field(Parameter::DrivePrice), QStringLiteral("1,200"));
    // KeepManual: the search only.
    EXPECT_EQ(field(Parameter::MotorEfficiency), QString());

    editor.Parameters[Parameter::MotorPower] = QStringLiteral("20");
    // 20 hp is larger than every drive, so the search fails and clears the number.
    EXPECT_EQ(search.PowerChanged(), TDriveSearchOutcome::NotFound);
    EXPECT_EQ(editor.CatalogNumber, QString());

    editor.AutoSearch = false;
    editor.CatalogNumber = QStringLiteral("typed");
    // With the box off there is no search and the typed number stays, but the current estimate is
    // still written, 27.0 A for 20 hp.
    EXPECT_EQ(search.PowerChanged(), TDriveSearchOutcome::NotSearched);
    EXPECT_EQ(editor.CatalogNumber, QStringLiteral("typed"));
    EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QStringLiteral("27.0"));

    editor.AutoSearch = true;
    catalog.Clear();
    // An empty catalog also skips the search.
    EXPECT_EQ(search.PowerChanged(), TDriveSearchOutcome::NotSearched);
}

TEST_F(DriveSearch, ManualValuesSurviveTurningTheReferenceBackOn)
{
    search.PowerChanged();
    ASSERT_EQ(field(Parameter::MotorFullLoadCurrent), QStringLiteral("7.6"));
    // The user types an efficiency and a price, then turns the reference off and on again.
    editor.Parameters[Parameter::MotorEfficiency] = QStringLiteral("90.0");
    // A manual value sets the marker. The current typed below is kept as well, because the marker
    // is already set.
    search.ManualValueChanged();
    editor.Parameters[Parameter::DrivePrice] = QStringLiteral("999");
    search.ManualValueChanged();
    editor.Parameters[Parameter::MotorFullLoadCurrent] = QStringLiteral("8.0");
    EXPECT_TRUE(editor.Marker);
    EXPECT_EQ(search.AutoSearchTurnedOn(), TDriveSearchOutcome::Found);
    EXPECT_EQ(field(Parameter::MotorEfficiency), QStringLiteral("90.0"));
    EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QStringLiteral("8.0"));
    // The price comes from the catalog again, unlike the typed efficiency and current.
    EXPECT_EQ(field(Parameter::DrivePrice), QStringLiteral("1,200")); // the catalog supplies it

    // A new power clears the marker and the defaults come back.
    editor.Parameters[Parameter::MotorPower] = QStringLiteral("7.5");
    // 7.5 hp selects A-10 and brings back the table defaults for that power.
    EXPECT_EQ(search.PowerChanged(), TDriveSearchOutcome::Found);
    EXPECT_FALSE(editor.Marker);
    EXPECT_EQ(field(Parameter::MotorEfficiency), QStringLiteral("91.5"));
    EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QStringLiteral("11.0"));
    EXPECT_EQ(editor.CatalogNumber, QStringLiteral("A-10"));

    // Without the marker turning the reference on recomputes the defaults.
    editor.Parameters[Parameter::MotorEfficiency] = QStringLiteral("90.0");
    search.AutoSearchTurnedOn();
    EXPECT_EQ(field(Parameter::MotorEfficiency), QStringLiteral("91.5"));
}

TEST_F(DriveSearch, SearchInputsClearTheMarkerButKeepTheUsersValues)
{
    editor.Marker = true;
    editor.Parameters[Parameter::MotorEfficiency] = QStringLiteral("90.0");
    // A search input clears the marker without overwriting the typed efficiency.
    EXPECT_EQ(search.SearchInputChanged(), TDriveSearchOutcome::Found);
    EXPECT_FALSE(editor.Marker);
    EXPECT_EQ(field(Parameter::MotorEfficiency), QStringLiteral("90.0"));
    // Bypass and series: a new FLA estimate, the efficiency stays.
    EXPECT_EQ(search.DriveOptionChanged(), TDriveSearchOutcome::Found);
    EXPECT_EQ(field(Parameter::MotorEfficiency), QStringLiteral("90.0"));
    EXPECT_EQ(field(Parameter::MotorFullLoadCurrent), QStringLiteral("7.6"));
}

TEST_F(DriveSearch, TypedCatalogNumberIsLookedUp)
{
    // Spaces are trimmed and case is ignored, so "  a-10 " finds A-10 at index 1; "A-7" finds
    // nothing and clears the selection.
    editor.CatalogNumber = QStringLiteral("  a-10 ");
    EXPECT_TRUE(search.FindDriveByCatalogNumber());
    EXPECT_EQ(catalog.Selected_Drive, 1);
    editor.CatalogNumber = QStringLiteral("A-7");
    EXPECT_FALSE(search.FindDriveByCatalogNumber());
    EXPECT_EQ(catalog.Selected_Drive, -1);
}

} // namespace

// The command line end to end: the built plenmark-cli run on fixture projects, its exit status,
// its messages on standard error and its JSON document, compared with the results layer in process.
#include "ProjectFileReader.h"
#include "SystemCalculation.h"
#include "THeadlessProject.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QString kData = QStringLiteral(PLENMARK_TEST_DATA "/cli/");
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Each run gets a settings folder of its own; `settings` are written into the store the window
// uses before the run.
class Cli : public ::testing::Test
{
  protected:
    QString storeFile() const { return config.filePath(QStringLiteral("KORVANE/PLMKIND.conf")); }

    void storeSetting(const QString &section, const QString &name, const QString &value)
    {
        QSettings store(storeFile(), QSettings::IniFormat);
        store.setValue(QStringLiteral("SOFTWARE/KORVANE/PLMKIND/SETUP/") + section + QLatin1Char('/') + name,
                       value);
    }

    TRun run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("HOME"), config.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENMARK_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    QTemporaryDir config;
};

TEST_F(Cli, CheckAndCalcReportTheReadersMessagesAndExitTwo)
{
    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {kData + "bad_flow_type.PLMKPJProj", "Flow Type Error: Line 9."},
        {kData + "item_not_closed.PLMKPJProj", "Error: Item not closed."},
        {kData + "missing.PLMKPJProj", "File does not exist."},
        // The reader fails without a word here: check stays as silent as the window, calc says why
        // it stops.
        {kData + "mixed_generations.PLMKPJProj",
         kData + "mixed_generations.PLMKPJProj: not a readable project file."},
    };
    for (const Case &c : cases) {
        const bool silent = c.message.endsWith("not a readable project file.");
        for (const QStringList &arguments : {QStringList{"check", c.file}, QStringList{"calc", c.file},
                                             QStringList{"calc", "--json", c.file}}) {
            const TRun r = run(arguments);
            const QStringList expected =
                silent && arguments.first() == "check" ? QStringList{} : QStringList{c.message};
            EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
            EXPECT_EQ(r.errLines(), expected) << arguments.join(' ').toStdString();
            EXPECT_EQ(r.out, "");
        }
    }
    for (const QString &file : {kSample, kData + "single_pump.PLMKPJProj", kData + "no_systems.PLMKPJProj"}) {
        const TRun r = run({"check", file});
        EXPECT_EQ(r.exitCode, 0) << file.toStdString();
        EXPECT_EQ(r.out + r.err, "");
    }
}

TEST_F(Cli, BadArgumentsShowTheUsageAndExitTwo)
{
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"check"},
        {"check", "a.PLMKPJProj", "b.PLMKPJProj"},
        {"check", "--json", kSample},
        {"calc", "--power", "5", kSample},
        {"catalog", kSample},
        {"catalog", "--json"},
        {"catalog", "--series", "RQ999"},
        {"catalog", "--voltage", "300"},
        {"catalog", "--power", "lots"},
        {"catalog", "--unit", "watts"},
        {"calc", "--no-such-option", kSample},
    };
    for (const QStringList &arguments : cases) {
        const TRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("plenmark-cli: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Usage:")) << arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
    }

    const TRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *word :
         {"check FILE", "calc FILE", "calc --json FILE", "catalog", "--defaults", "--power", "--voltage",
          "--series", "--bypass", "--fla", "--price", "--rpm", "--efficiency", "--unit", "Exit status"})
        EXPECT_TRUE(help.out.contains(QLatin1String(word))) << word;
}

// The figures of the JSON document are those of the results layer, to the last bit.
TEST_F(Cli, JsonCarriesEveryGetterAndTheResultFields)
{
    const TRun r = run({"calc", "--json", "--defaults", kSample});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root["file"].toString(), kSample);

    THeadlessProject expected(true);
    ASSERT_TRUE(expected.Open(kSample));
    const std::vector<TSystemResults> systems = expected.CalculateAll();
    TProjectState &state = expected.State();

    const QJsonObject project = root["project"].toObject();
    EXPECT_EQ(project["name"].toString(), "Riverside Medical Center - Central Plant Retrofit");
    EXPECT_EQ(project["type"].toInt(), 1);
    EXPECT_EQ(project["systemCount"].toInt(), 5);
    EXPECT_EQ(project["powerUnit"].toString(), "HP");
    EXPECT_EQ(project["currencyMode"].toInt(), 1);
    EXPECT_EQ(project["dimensionMode"].toInt(), 0);
    const QJsonObject projectValues = project["values"].toObject();
    const QStringList projectNames = {"FlowControl_Co2WeightPerYearTotal",
                                      "FlowControl_OperatingPowerPerYearTotal",
                                      "FlowControl_SavedCo2WeightPerYearTotal",
                                      "FlowControl_SavedCostPerYearTotal",
                                      "FlowControl_SavedOperatingCostPerYearTotal",
                                      "FlowControl_SavedOperatingPowerPerYearTotal",
                                      "FlowControl_PaybackTime",
                                      "PaybackPerYear_CumulativePaybackTotal",
                                      "PaybackPerYear_EquipmentCostTotal",
                                      "PaybackPerYear_ExpensesTotal",
                                      "PaybackPerYear_InstallationCostTotal",
                                      "PaybackPerYear_PaybackTotal",
                                      "PaybackPerYear_SavedCostTotal",
                                      "PaybackPerYear_SavedOperatingCostTotal",
                                      "PaybackPerYear_SavedUtilityDemandChargeTotal",
                                      "PaybackPerYear_UtilityIncentiveTotal",
                                      "PaybackPerYear_UtilityRebateTotal"};
    EXPECT_EQ(projectValues.keys().size(), projectNames.size());
    for (const QString &name : projectNames) {
        ASSERT_TRUE(projectValues.contains(name)) << name.toStdString();
        const QJsonArray list = projectValues[name].toArray();
        ASSERT_EQ(list.size(), 7) << name.toStdString();
        if (name.startsWith("PaybackPerYear")) {
            for (const QJsonValue &years : list)
                EXPECT_EQ(years.toArray().size(), 7) << name.toStdString();
        }
    }
    // The drive never pays back against itself.
    EXPECT_EQ(projectValues["FlowControl_PaybackTime"].toArray()[0].toString(), "Infinity");
    EXPECT_EQ(projectValues["FlowControl_SavedCostPerYearTotal"].toArray()[2].toDouble(),
              state.Project_Analysis.GetFlowControl_SavedCostPerYearTotal(3));
    EXPECT_EQ(projectValues["PaybackPerYear_PaybackTotal"].toArray()[2].toArray()[0].toDouble(),
              state.Project_Analysis.GetPaybackPerYear_PaybackTotal(3, 1));

    const QJsonArray jsonSystems = root["systems"].toArray();
    ASSERT_EQ(jsonSystems.size(), 5);
    const QStringList perPoint = {"FlowTime",
                                  "OperatingTimePerYear",
                                  "FlowPercent",
                                  "ShaftPower",
                                  "OperatingPowerRequired",
                                  "OperatingCostPerHour",
                                  "OperatingCostPerYear",
                                  "OperatingPowerPerYear",
                                  "Co2WeightPerYear",
                                  "SavedOperatingPowerPerYear",
                                  "Efficiency",
                                  "OperatingPowerRequiredTotal",
                                  "OperatingPowerPerYearTotal",
                                  "SavedOperatingPowerPerYearTotal",
                                  "Co2WeightPerYearTotal"};
    const QStringList perFlowControl = {"OperatingCostPerYear",
                                        "OperatingPowerPerYear",
                                        "SavedPowerRequiredMinimum",
                                        "SavedUtilityDemandChargePerYear",
                                        "EarnedUtilityDemandChargeRebate",
                                        "SavedOperatingCostPerYear",
                                        "SavedOperatingPowerPerYear",
                                        "SavedCostPerYear",
                                        "Co2WeightPerYear",
                                        "SavedCo2WeightPerYear",
                                        "PaybackTime",
                                        "OperatingPowerPerYearTotal",
                                        "SavedOperatingPowerPerYearTotal",
                                        "SavedOperatingCostPerYearTotal",
                                        "SavedUtilityDemandChargePerYearTotal",
                                        "SavedCostPerYearTotal",
                                        "Co2WeightPerYearTotal",
                                        "SavedCo2WeightPerYearTotal",
                                        "IsAcrossTheLine"};
    const QStringList perYear = {
        "CumulativePayback", "EquipmentCost", "Expenses",           "InstallationCost",
        "Payback",           "SavedCost",     "SavedOperatingCost", "SavedUtilityDemandCharge",
        "Savings",           "UtilityRebate"};
    const QStringList single = {"OperatingTimePerYear", "OperatingTimePerYearTotal",
                                "Co2WeightPerPower",    "EquipmentCost",
                                "InstallationCost",     "UtilityMotorPowerRebate"};
    for (int i = 0; i < jsonSystems.size(); ++i) {
        const QJsonObject system = jsonSystems[i].toObject();
        EXPECT_EQ(system["index"].toInt(), i + 1);
        const QJsonObject values = system["values"].toObject();
        EXPECT_EQ(values.size(),
                  single.size() + perPoint.size() + perFlowControl.size() + 2 * perYear.size() - 1);
        for (const QString &name : single)
            EXPECT_TRUE(values[name].isDouble()) << name.toStdString();
        for (const QString &name : perPoint) {
            const QJsonArray table = values["FlowPercent_" + name].toArray();
            ASSERT_EQ(table.size(), 7) << name.toStdString();
            EXPECT_EQ(table[2].toArray().size(), 10) << name.toStdString();
        }
        for (const QString &name : perFlowControl)
            EXPECT_EQ(values["FlowControl_" + name].toArray().size(), 7) << name.toStdString();
        for (const QString &name : perYear) {
            EXPECT_EQ(values["PaybackPerYear_" + name].toArray().size(), 7) << name.toStdString();
            if (name != "Savings") {
                EXPECT_EQ(values["PaybackPerYear_" + name + "Total"].toArray().size(), 7) << name.toStdString();
            }
        }
        EXPECT_TRUE(values["FlowControl_IsAcrossTheLine"].toArray()[1].toBool());

        TXebEnergySystemAnalysis &model = *state.Project_Analysis.GetItems(i + 1);
        EXPECT_EQ(values["OperatingTimePerYearTotal"].toDouble(), model.OperatingTimePerYearTotal());
        EXPECT_EQ(values["FlowPercent_ShaftPower"].toArray()[2].toArray()[3].toDouble(),
                  model.GetFlowPercent_ShaftPower(3, 4));
        EXPECT_EQ(values["PaybackPerYear_PaybackTotal"].toArray()[2].toArray()[6].toDouble(),
                  model.GetPaybackPerYear_PaybackTotal(3, 7));
        const QJsonObject fields = system["fields"].toObject();
        ASSERT_EQ(fields.size(), 100);
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(fields[QString::number(n)].toString(), systems[static_cast<size_t>(i)].Fields.Text(n))
                << n;
    }
    EXPECT_EQ(jsonSystems[0].toObject()["fields"].toObject()["91"].toString(), "AHU-1 Supply Fan");
    EXPECT_EQ(jsonSystems[4].toObject()["fields"].toObject()["36"].toString(), "Bypass");
}

TEST_F(Cli, CalcShowsTheResultFieldsOfEverySystemAndTheProject)
{
    const TRun r = run({"calc", "--defaults", kSample});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    THeadlessProject expected(true);
    ASSERT_TRUE(expected.Open(kSample));
    const std::vector<TSystemResults> systems = expected.CalculateAll();
    for (const TSystemResults &system : systems) {
        EXPECT_TRUE(r.out.contains(QStringLiteral("System %1 of 5: %2\n")
                                       .arg(system.Index)
                                       .arg(system.Fields.Text(ResultField::SystemIdLabel))));
        for (int field : {ResultField::Tot_Present_Kw, ResultField::Tot_Kw_System, ResultField::Tot_Kw_Saved,
                          ResultField::Tot_Co2_Saved, ResultField::Tot_Energy_Saved,
                          ResultField::Tot_Demand_Saved, ResultField::PaybackLabel02})
            EXPECT_TRUE(r.out.contains(system.Fields.Text(field))) << field;
    }
    const TResultFields &project = expected.Estimation().Results().Fields;
    EXPECT_TRUE(r.out.contains("Project: Riverside Medical Center - Central Plant Retrofit (5 systems)"));
    for (int field : {ResultField::Tot_Present_Kw3, ResultField::Tot_Multi3, ResultField::PaybackLabel023,
                      ResultField::Co2LabelMain})
        EXPECT_TRUE(r.out.contains(project.Text(field))) << field;

    const TRun empty = run({"calc", kData + "no_systems.PLMKPJProj"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.out.contains("(0 systems)"));
}

// The command line reads the window's stored preferences, never writes them, and --defaults
// ignores them.
TEST_F(Cli, StoredSettingsAndDefaults)
{
    const QString file = kData + "single_pump.PLMKPJProj";
    storeSetting("PROGRAM", "L4", "1"); // automatic kW / MW
    storeSetting("PROGRAM", "L3", "0"); // payback per year not cumulative
    QFile store(storeFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();

    const TRun stored = run({"calc", "--json", file});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    const QJsonObject storedFields =
        QJsonDocument::fromJson(stored.out.toUtf8())["systems"][0].toObject()["fields"].toObject();
    EXPECT_TRUE(storedFields["14"].toString().endsWith(" MWh"))
        << storedFields["14"].toString().toStdString();
    EXPECT_TRUE(storedFields["52"].toString().startsWith("Non-Cumulative"));
    // The file's own units and currency hold whatever the settings say.
    EXPECT_EQ(storedFields["99"].toString(), "Weight Units: Metric");
    EXPECT_TRUE(storedFields["6"].toString().startsWith(QStringLiteral("€ ")));

    const TRun defaults = run({"calc", "--json", "--defaults", file});
    ASSERT_EQ(defaults.exitCode, 0);
    const QJsonObject defaultFields =
        QJsonDocument::fromJson(defaults.out.toUtf8())["systems"][0].toObject()["fields"].toObject();
    EXPECT_TRUE(defaultFields["14"].toString().endsWith(" kWh"));
    EXPECT_TRUE(defaultFields["52"].toString().startsWith("Cumulative"));

    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), before);
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"KORVANE"});
}

TEST_F(Cli, CatalogFindsTheFirstMatchingDriveOrSaysNoDrive)
{
    const TRun found = run({"catalog", "--power", "7.5", "--voltage", "460", "--series", "rq400"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_TRUE(found.out.contains("RQ400-4A-000750"));
    EXPECT_TRUE(found.out.contains("Motor voltage:        460 V"));
    EXPECT_TRUE(found.out.contains("Drive series:         RQ400"));

    // The lookup takes the first drive at least as large as the motor.
    const TRun larger = run({"catalog", "--power", "6", "--voltage", "460", "--series", "RQ400"});
    EXPECT_EQ(larger.exitCode, 0);
    EXPECT_TRUE(larger.out.contains("RQ400-4A-000750"));

    const TRun none = run({"catalog", "--power", "5000", "--voltage", "460", "--series", "RQ400"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.contains("No drive"));
}

} // namespace

// The system editor inside the main window: what loading, storing and adding systems do to the
// project, checked through the file a save writes.
#include "DriveCatalog.h"
#include "MainWindowTest.h"
#include "MessageSink.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "TEnergyEstimationView.h"
#include "TFanForm.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TProjectDocument.h"
#include "TResultFields.h"
#include "TaggedList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

class EditorInWindow : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        makeWindow([this] { m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false); });
        ASSERT_TRUE(
            Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), m_document->Workspace()));
        showWindow();
        m_window->SetFileDialogs(
            [this](const QString &, const QString &, const QString &) { return m_next; },
            [this](const QString &, const QString &, const QString &) { return m_next; });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        Drive_Catalog().Clear();
    }

    // The sample, as a single-system project (its first system) or as it is; with manualDrive its
    // first system's drive typed by hand: the automatic catalog reference off, catalog number
    // MY-OWN-1 (no drive of the catalog) and a drive price of 9 999.
    QString sampleProject(bool singleSystem, bool manualDrive)
    {
        QByteArray data = readFile(kSample);
        const std::pair<const char *, const char *> edits[] = {
            {"ASD=1\r\n", "ASD=0\r\n"},
            {"CAT=RQ400-4A-005000\r\n", "CAT=MY-OWN-1\r\n"},
            {"SPR=4760\r\n", "SPR=9999\r\n"}};
        const int first = data.indexOf("[SYSTEM ITEM START]");
        for (const auto &[from, to] : edits) {
            if (!manualDrive) break;
            const int at = data.indexOf(from, first);
            EXPECT_GT(at, first) << from;
            data.replace(at, static_cast<int>(qstrlen(from)), to);
        }
        if (singleSystem) {
            const int type = data.indexOf("[PROJECT-TYPE]\r\n1");
            EXPECT_GE(type, 0);
            data[type + static_cast<int>(qstrlen("[PROJECT-TYPE]\r\n"))] = '0';
        }
        const QString fileName = m_folder.filePath(QStringLiteral("Sample.PLMKPJProj"));
        QFile out(fileName);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return fileName;
    }

    // "Save As" through the window into a file of the test; its bytes.
    QByteArray saveAs(const QString &name)
    {
        m_next = m_folder.filePath(name + QStringLiteral(".PLMKPJProj"));
        EXPECT_TRUE(m_window->SaveProject(true)) << m_messages.Texts().join('|').toStdString();
        return readFile(m_next);
    }

    // The editor shows the drive as the file holds it.
    void expectManualDriveShown()
    {
        EXPECT_EQ(m_window->findChild<QLineEdit *>(QStringLiteral("CatNumber"))->text(), "MY-OWN-1");
        EXPECT_FALSE(m_window->findChild<QCheckBox *>(QStringLiteral("AutoSearch"))->isChecked());
        EXPECT_EQ(m_window->findChild<TParameterEdit *>(QStringLiteral("A112"))->text(), "9,999");
    }

    // "Program Setup", the power unit chosen, "&OK".
    void setPowerUnit(bool kw)
    {
        QTimer::singleShot(0, [kw] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QRadioButton *>(kw ? QStringLiteral("Kw") : QStringLiteral("Hp"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("SelectBtn"))->click();
        });
        m_window->ProgramSetupClick();
        ASSERT_EQ(m_document->State().Project_Analysis.Power_Kw_Selected(), kw);
    }

    // The project's payback and rebates as Step 4 shows them once it was entered again.
    std::pair<QString, QString> projectPaybackAndRebates()
    {
        m_window->ActivateStep(TabSection::Step3);
        m_window->ActivateStep(TabSection::Step4);
        EXPECT_EQ(m_window->ActiveStep(), TabSection::Step4);
        const TEnergyEstimationView &view = *m_window->EnergyView();
        return {view.ResultFieldText(ResultField::PaybackLabel023),
                view.ResultFieldText(ResultField::Tot_Util_Rebate3)};
    }

    // Step 3 with the first system in the editor ("&Edit System" in a project of several systems).
    void editFirstSystem(bool singleSystem)
    {
        m_window->ActivateStep(TabSection::Step3);
        if (singleSystem) return;
        m_window->SelectSystem(1);
        click("Edit");
    }

    TParameterEdit *edit(int parameter) const
    {
        return m_window->findChild<TParameterEdit *>(
            QStringLiteral("A1%1").arg(parameter, 2, 10, QLatin1Char('0')));
    }

    // Types into an edit and leaves it, as a user does.
    void type(QWidget *target, const QString &text)
    {
        ASSERT_NE(target, nullptr);
        target->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(target)) line->selectAll();
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::array<int, 10> shownTimes() const
    {
        std::array<int, 10> times{};
        for (int r = 1; r <= 10; ++r)
            times[static_cast<size_t>(r - 1)] = edit(Parameter::FlowTime(r))->text().toInt();
        return times;
    }

    QString m_next;
};

enum class TLoadPath { EditAndUpdate, SystemCalculation, SingleSystemOpen };

std::string loadPathName(TLoadPath path)
{
    switch (path) {
    case TLoadPath::EditAndUpdate:
        return "EditAndUpdate";
    case TLoadPath::SystemCalculation:
        return "SystemCalculation";
    case TLoadPath::SingleSystemOpen:
        return "SingleSystemOpen";
    }
    return "";
}

class ManualDrive : public EditorInWindow, public ::testing::WithParamInterface<TLoadPath>
{
};

// Each way a stored system reaches the editor shows its drive as stored, and storing it again
// without an edit writes the very same file.
TEST_P(ManualDrive, LoadingASystemKeepsTheDriveDataTypedByHand)
{
    const TLoadPath path = GetParam();
    ASSERT_TRUE(m_window->OpenProjectFile(sampleProject(path == TLoadPath::SingleSystemOpen, true), false));
    const QByteArray before = saveAs(QStringLiteral("Before"));
    ASSERT_TRUE(before.contains("CAT=MY-OWN-1\r\n"));

    switch (path) {
    case TLoadPath::EditAndUpdate:
        m_window->ActivateStep(TabSection::Step3);
        m_window->SelectSystem(1);
        click("Edit");
        expectManualDriveShown();
        click("UpdateSystemButton");
        break;
    case TLoadPath::SystemCalculation:
        m_window->ActivateStep(TabSection::Step3);
        m_window->SelectSystem(1);
        click("Calc");
        ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
        expectManualDriveShown();
        break;
    case TLoadPath::SingleSystemOpen:
        m_window->ActivateStep(TabSection::Step3);
        expectManualDriveShown();
        // Leaving Step 3 stores the editor into the system.
        m_window->ActivateStep(TabSection::Step4);
        ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
        break;
    }
    EXPECT_FALSE(m_document->IsModified());
    EXPECT_EQ(saveAs(QStringLiteral("After")), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, ManualDrive,
                         ::testing::Values(TLoadPath::EditAndUpdate, TLoadPath::SystemCalculation,
                                           TLoadPath::SingleSystemOpen),
                         [](const ::testing::TestParamInfo<TLoadPath> &info) {
                             return loadPathName(info.param);
                         });

class PowerUnit : public EditorInWindow, public ::testing::WithParamInterface<bool>
{
};

// hp to kW and back: the rebates and the payback stay, and the rebate per unit of power reads in
// the unit shown (30 $/hp is 30 / 0.7457 $/kW). Storing the editor unchanged keeps that too.
TEST_P(PowerUnit, SwitchingThePowerUnitChangesNoMoney)
{
    const bool singleSystem = GetParam();
    ASSERT_TRUE(m_window->OpenProjectFile(sampleProject(singleSystem, false), false));
    const auto inHp = projectPaybackAndRebates();
    if (!singleSystem) {
        EXPECT_EQ(inHp, std::make_pair(QString("0.653 Years"), QString("$ 6,750")));
    }
    const TXebEnergyProjectAnalysis &project = m_document->State().Project_Analysis;
    const double kwPerHp = HpToKwFactor(project.CompatibilityMode());
    const TParameterFields fields(m_document->Workspace());
    TParameterEdit *rebate = edit(Parameter::MotorPowerRebate);
    TParameterEdit *power = edit(Parameter::MotorPower);

    // The editor stays open over the change of unit.
    editFirstSystem(singleSystem);
    ASSERT_EQ(rebate->text(), "30");
    setPowerUnit(true);
    EXPECT_EQ(rebate->text(), fields.ValueText(Parameter::MotorPowerRebate, 30 / kwPerHp));
    EXPECT_EQ(rebate->text(), "40");
    EXPECT_EQ(power->text(), fields.ValueText(Parameter::MotorPower, 50 * kwPerHp));
    if (!singleSystem) click("UpdateSystemButton");
    EXPECT_EQ(projectPaybackAndRebates(), inHp);

    setPowerUnit(false);
    EXPECT_EQ(projectPaybackAndRebates(), inHp);
    editFirstSystem(singleSystem);
    EXPECT_EQ(rebate->text(), "30");
    EXPECT_EQ(power->text(), fields.ValueText(Parameter::MotorPower, 50));
    if (!singleSystem) click("UpdateSystemButton");
    EXPECT_EQ(projectPaybackAndRebates(), inHp);
    EXPECT_FLOAT_EQ(project.GetItems(1)->Utility_MotorPowerRebate(), 30);
    EXPECT_FLOAT_EQ(project.GetItems(1)->Mtr_Hp(), 50);
}

INSTANTIATE_TEST_SUITE_P(Projects, PowerUnit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "SingleSystem" : "SeveralSystems");
                         });

class AddSystem : public EditorInWindow, public ::testing::WithParamInterface<int>
{
};

// "&Add System" after a system of the same application was added with its own name, power and duty
// cycle: the editor shows a new system of that application, every value at its default.
TEST_P(AddSystem, ANewSystemStartsFromItsApplicationsDefaults)
{
    const int application = GetParam();
    m_window->StartNewProject(TProjectType::MultiSystem, -1);
    m_window->ActivateStep(TabSection::Step3);
    click("Add");
    auto *appType = m_window->findChild<QComboBox *>(QStringLiteral("AppType"));
    appType->setFocus();
    SelectByTag(appType, application);
    const std::array<int, 10> defaultTimes = shownTimes();
    auto *name = m_window->findChild<QLineEdit *>(QStringLiteral("SystemIndentification"));
    type(name, QStringLiteral("Previous"));
    type(edit(Parameter::MotorPower), QStringLiteral("40"));
    // One point of time moves from the longest row to the shortest: still 100 %.
    const auto longest = std::max_element(defaultTimes.begin(), defaultTimes.end()) - defaultTimes.begin();
    const auto shortest = std::min_element(defaultTimes.begin(), defaultTimes.end()) - defaultTimes.begin();
    type(edit(Parameter::FlowTime(static_cast<int>(longest) + 1)),
         QString::number(defaultTimes[static_cast<size_t>(longest)] - 1));
    type(edit(Parameter::FlowTime(static_cast<int>(shortest) + 1)),
         QString::number(defaultTimes[static_cast<size_t>(shortest)] + 1));
    click("AddSystemButton");
    ASSERT_EQ(m_document->State().System_Count(), 1) << m_messages.Texts().join('|').toStdString();
    ASSERT_EQ(m_document->State().Project_Analysis.GetItems(1)->Application_Description(), "Previous");

    click("Add");
    EXPECT_EQ(SelectedTag(appType, -1), application);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(edit(Parameter::MotorPower)->text(),
              m_document->State().Prm[Parameter::MotorPower].Default_Value_Text);
    EXPECT_EQ(shownTimes(), defaultTimes);
    EXPECT_TRUE(m_window->findChild<QCheckBox *>(QStringLiteral("AutoSearch"))->isChecked());
    EXPECT_FALSE(m_window->findChild<QLineEdit *>(QStringLiteral("CatNumber"))->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Applications, AddSystem, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int> &info) {
        return std::string(info.param == 0 ? "Fan" : info.param == 1 ? "Pump" : "CoolingTower");
    });

} // namespace

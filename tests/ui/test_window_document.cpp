// The project document is the one writer of the project, and the window follows what it announces:
// views read a const state, every window action that changes what a save writes does so through a
// document call (which announces it), and a change of the settings shows in every view at once.
#include "MainWindowTest.h"
#include "ProjectFileWriter.h"
#include "TDutyCycleChart.h"
#include "TEnergyEstimationView.h"
#include "TFanForm.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TProjectOverview.h"
#include "TSystemEditor.h"
#include "TUtilityStep.h"
#include "TaggedList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

namespace
{

// What a view is handed can only be read.
static_assert(std::is_same_v<decltype(std::declval<TProjectDocument &>().State()), const TProjectState &>);
static_assert(std::is_same_v<decltype(std::declval<TFanForm &>().State()), const TProjectState &>);
// ... and so is every system of it: a view cannot change a system through the project it reads.
static_assert(std::is_same_v<decltype(std::declval<const TXebEnergyProjectAnalysis &>().GetItems(1)),
                             const TXebEnergySystemAnalysis *>);

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// The texts of every label under a widget, in the order the widget holds them.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->objectName() + QLatin1Char('=') + label->text();
    return texts;
}

// What the views that show units, currency and CO2 show.
struct TViewTexts {
    QStringList Step4, Overview, Editor, Step2;
};

class WindowDocument : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        makeWindow([this] { m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false); });
        showWindow();
        const auto count = [this] { ++m_signals; };
        connect(m_document.get(), &TProjectDocument::projectOpened, count);
        connect(m_document.get(), &TProjectDocument::projectClosed, count);
        connect(m_document.get(), &TProjectDocument::projectSaved, count);
        connect(m_document.get(), &TProjectDocument::modifiedChanged, count);
        connect(m_document.get(), &TProjectDocument::systemAdded, count);
        connect(m_document.get(), &TProjectDocument::systemRemoved, count);
        connect(m_document.get(), &TProjectDocument::systemMoved, count);
        connect(m_document.get(), &TProjectDocument::systemChanged, count);
        connect(m_document.get(), &TProjectDocument::settingsChanged, count);
    }

    template <typename F>
    void connect(TProjectDocument *document, F signal, const std::function<void()> &slot)
    {
        QObject::connect(document, signal, m_window.get(), [slot] { slot(); });
    }

    // "Program Setup", `change` made on its pages, then "&OK".
    void runSetup(const std::function<void(TMultip &)> &change)
    {
        QTimer::singleShot(0, m_window.get(), [this, change] {
            change(*m_setup);
            auto *ok = m_setup->findChild<QPushButton *>(QStringLiteral("SelectBtn"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        m_window->ProgramSetupClick();
        QApplication::processEvents();
    }

    TViewTexts viewTexts()
    {
        TViewTexts texts;
        TEnergyEstimationView *view = m_window->EnergyView();
        for (int field = 0; field < 100; ++field)
            texts.Step4 << view->ResultFieldText(field);
        texts.Step4 << labelTexts(view);
        texts.Overview = labelTexts(m_window->Overview());
        texts.Editor = labelTexts(m_window->Editor());
        texts.Step2 = labelTexts(m_window->UtilityStep());
        return texts;
    }

    // The bytes a save would write now.
    QByteArray bytes()
    {
        return ProjectFileData(m_document->Workspace(), *m_window, QStringLiteral("1/2/26"));
    }

    void type(const char *name, const QString &text)
    {
        auto *edit = m_window->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The bars the editor's duty-cycle chart draws.
    std::vector<QPointF> dutyBars() const
    {
        return m_window->findChild<TDutyCycleChart *>(QStringLiteral("DutyChart"))
            ->Chart()
            .Series.at(0)
            .Points;
    }

    int m_signals = 0;
};

// A setting of the setup dialog, changed on its pages.
struct SettingCase {
    const char *name;
    std::function<void(TMultip &)> change;
};

void PrintTo(const SettingCase &c, std::ostream *os)
{
    *os << c.name;
}

template <typename T> T *child(TMultip &setup, const char *name)
{
    T *found = setup.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class WindowFollowsSettings : public WindowDocument, public ::testing::WithParamInterface<SettingCase>
{
};

// After the setup's "&OK" every view shows what "&Go Back" and "&Continue" would show with the new
// setting, without them.
TEST_P(WindowFollowsSettings, EveryViewShowsTheNewSettingAtOnce)
{
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    m_window->ActivateStep(TabSection::Step4);
    const TViewTexts before = viewTexts();

    runSetup(GetParam().change);
    const TViewTexts afterOk = viewTexts();

    m_window->GoBackClick();
    m_window->ContinueClick();
    ASSERT_EQ(m_window->ActiveStep(), TabSection::Step4);
    const TViewTexts recalculated = viewTexts();

    EXPECT_EQ(afterOk.Step4, recalculated.Step4);
    EXPECT_EQ(afterOk.Overview, recalculated.Overview);
    EXPECT_EQ(afterOk.Editor, recalculated.Editor);
    EXPECT_EQ(afterOk.Step2, recalculated.Step2);
    // The setting shows in Step 4: the case changes what the views show.
    EXPECT_NE(before.Step4, afterOk.Step4);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WindowFollowsSettings,
    ::testing::Values(SettingCase{"Euro", [](TMultip &s) { child<QAbstractButton>(s, "Cur001")->click(); }},
                      SettingCase{"CustomCurrency",
                                  [](TMultip &s) {
                                      child<QAbstractButton>(s, "Cur004")->click();
                                      child<QLineEdit>(s, "CurrCustom")->setText(QStringLiteral("CHF"));
                                  }},
                      SettingCase{"Metric", [](TMultip &s) { child<QAbstractButton>(s, "Metric")->click(); }},
                      SettingCase{"Kilowatts", [](TMultip &s) { child<QAbstractButton>(s, "Kw")->click(); }},
                      SettingCase{"AutomaticPowerUnit",
                                  [](TMultip &s) {
                                      child<QAbstractButton>(s, "Kw")->click();
                                      child<QCheckBox>(s, "L4")->setChecked(true);
                                  }},
                      SettingCase{"CumulativePayback",
                                  [](TMultip &s) {
                                      QCheckBox *cumulative = child<QCheckBox>(s, "L3");
                                      cumulative->setChecked(!cumulative->isChecked());
                                  }}),
    [](const ::testing::TestParamInfo<SettingCase> &info) { return std::string(info.param.name); });

// A system opened from Step 4 shows its own duty cycle in the editor's chart, not the one of the
// system shown before.
TEST_F(WindowDocument, ASystemOpenedFromStep4ShowsItsOwnDutyCycleBars)
{
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    std::vector<std::vector<QPointF>> shown;
    for (int system : {4, 1}) {
        m_window->ActivateStep(TabSection::Step4);
        m_window->SelectSystem(system);
        emit m_window->EnergyView()->editSystemRequested();
        ASSERT_EQ(m_window->ActiveStep(), TabSection::Step3);
        ASSERT_EQ(m_window->Step3Mode(), TStep3Mode::Editor);
        const std::vector<QPointF> bars = dutyBars();
        // The chart draws the table the editor shows.
        m_window->Editor()->CheckDutyCycle(true);
        EXPECT_EQ(bars, dutyBars()) << "system " << system;
        shown.push_back(bars);
        click("GoBackButton");
    }
    // A pump and an air handler: their duty cycles differ.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(m_document->IsModified());
}

// A tour of the window's actions: after each one, what a save would write changed only when the
// document announced a change. Each action starts from a saved project, so that a change of the
// project has a modified flag to raise.
TEST_F(WindowDocument, TheWindowChangesTheProjectOnlyThroughTheDocument)
{
    ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
    ASSERT_TRUE(m_document->SaveAs(m_folder.filePath(QStringLiteral("Tour.PLMKPJProj"))));
    m_messages.Answer = TMessageResult::Yes;
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"Step 2", [&] { m_window->ActivateStep(TabSection::Step2); }},
        {"Step 4", [&] { m_window->ActivateStep(TabSection::Step4); }},
        {"Go Back", [&] { m_window->GoBackClick(); }},
        {"Continue", [&] { m_window->ContinueClick(); }},
        {"Step 4 system", [&] { m_window->SelectSystem(2); }},
        {"System Calculation", [&] { emit m_window->EnergyView()->systemCalculationRequested(); }},
        {"Edit from Step 4", [&] { emit m_window->EnergyView()->editSystemRequested(); }},
        {"Update unchanged", [&] { click("UpdateSystemButton"); }},
        {"Edit", [&] { m_window->EditSystem(false); }},
        {"Motor power typed", [&] { type("A108", QStringLiteral("42")); }},
        {"Update", [&] { click("UpdateSystemButton"); }},
        {"Add System",
         [&] {
             m_window->AddSystemClick();
             click("AddSystemButton");
         }},
        {"Remove System", [&] { m_window->RemoveSystem(); }},
        {"Move", [&] { m_document->MoveSystem(m_document->SystemOrder().at(1), 0); }},
        {"Setup unchanged", [&] { runSetup([](TMultip &) {}); }},
        {"Setup in euro",
         [&] { runSetup([](TMultip &s) { child<QAbstractButton>(s, "Cur001")->click(); }); }},
        {"Step 1", [&] { m_window->ActivateStep(TabSection::Step1); }},
        {"Company typed", [&] { type("CompanyFor", QStringLiteral("Harbour Works")); }},
        {"Step 5", [&] { m_window->ActivateStep(TabSection::Step5); }},
        {"Step 3", [&] { m_window->ActivateStep(TabSection::Step3); }},
    };
    for (const auto &[name, action] : actions) {
        ASSERT_TRUE(m_document->Save()) << name;
        const QByteArray before = bytes();
        m_signals = 0;
        action();
        QApplication::processEvents();
        if (bytes() == before) continue;
        EXPECT_GT(m_signals, 0) << name << ": the project changed without a word";
        EXPECT_TRUE(m_document->IsModified()) << name;
    }
}

} // namespace

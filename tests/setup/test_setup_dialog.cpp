// The program setup dialog, driven through its widgets on the offscreen platform: what OK takes
// into force and stores, what Cancel leaves, the field rules, the unit switch, the resets, the
// feature layout, the page walk, and a project's setup coming in through the dialog.
#include "ParameterNumbers.h"
#include "SettingsTable.h"
#include "SystemBeep.h"
#include "TMemoEdit.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "TSectionPanel.h"
#include "TSetupWindowLabels.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using namespace SettingsSection;

// ReadString returns this when a key is absent, so an unstored setting reads differently from a
// stored empty text.
const QString kMissing = QStringLiteral("<missing>");

// Stands in for the main window's labels. It keeps the last currency, power and pressure texts it
// was given and counts the flow-control name updates.
class TRecordingWindowLabels : public TSetupWindowLabels
{
  public:
    void UpdateCurrencyLabels(const QString &currencySymbol) override { Currency = currencySymbol; }
    void UpdatePowerLabels(const QString &powerUnitWord) override { Power = powerUnitWord; }
    void UpdatePressureLabels(const QString &pressureUnit) override { Pressure = pressureUnit; }
    void UpdateFlowControlNames() override { ++FlowControlNameUpdates; }

    QString Currency, Power, Pressure;
    int FlowControlNameUpdates = 0;
};

// Features to switch on and off before the dialog is built.
struct TFeatureSwitches {
    std::vector<Feature> On;
    std::vector<Feature> Off;
};

// Every page shown: the stored curves, the drive column (no built-in drive curves) and the custom
// curves.
const TFeatureSwitches AllPages = {{Feature::StoredCurvesAndFactors, Feature::CustomEfficiencyCurves},
                                   {Feature::BuiltInDriveCurves}};

// All pages, then these switched on and off.
TFeatureSwitches AllPagesWith(const std::vector<Feature> &on, const std::vector<Feature> &off)
{
    // Copies AllPages, removes each named feature from the opposite list so that none ends up both
    // on and off, then appends. For example, AllPagesWith({BuiltInDriveCurves}, {}) drops that
    // feature from Off, giving On = {StoredCurvesAndFactors, CustomEfficiencyCurves,
    // BuiltInDriveCurves} and Off = {}.
    TFeatureSwitches features = AllPages;
    // Removes every entry that appears in dropped.
    const auto drop = [](std::vector<Feature> &list, const std::vector<Feature> &dropped) {
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](Feature f) { return std::count(dropped.begin(), dropped.end(), f) > 0; }),
            list.end());
    };
    drop(features.On, off);
    drop(features.Off, on);
    features.On.insert(features.On.end(), on.begin(), on.end());
    features.Off.insert(features.Off.end(), off.begin(), off.end());
    return features;
}

class SetupDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ResetFeatureSet();
        // Field texts below are compared with a point as the decimal separator, so the number
        // format is fixed before each test.
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
        // Settings are stored in a file in the temporary folder, fresh for each test.
        store = std::make_unique<TReg>(m_dir.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override
    {
        // The dialog is destroyed first, then the features are reset for the next test.
        dialog.reset();
        ResetFeatureSet();
    }

    // The dialog as the program makes it at start: features fixed first, then the full load.
    void create(const TFeatureSwitches &features = {})
    {
        for (Feature f : features.On)
            FeatureSet().SwitchFeatureOn(f);
        // Off is applied after On, so a feature named in both lists ends switched off.
        for (Feature f : features.Off)
            FeatureSet().SwitchFeatureOff(f);
        dialog = std::make_unique<TMultip>(document, *store);
        // An empty text means all the dialog's controls bound; anything else ends the creation
        // here.
        ASSERT_EQ(dialog->BindingError(), QString());
        // The recorder is attached before the loads so that any label updates they make are
        // recorded.
        dialog->SetWindowLabels(&labels);
        dialog->ServeDocument();
        dialog->Load_Opt2();
    }
    // Opening as Execute does, without the modal loop, so that the test can click.
    void open()
    {
        // Load_Opt fills the fields again from what is in force, so each open drops what the
        // previous one left unsaved.
        dialog->Load_Opt();
        dialog->show();
        dialog->activateWindow();
        // Key clicks need the window active; a failure here returns only from this helper.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename T> T *child(const QString &name) const
    {
        // Lookups are by object name; a missing control fails the check and returns null.
        T *found = dialog->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    QTabWidget *pages() const { return child<QTabWidget>(QStringLiteral("PageControl1")); }
    QString currentPage() const { return pages()->currentWidget()->objectName(); }
    QStringList visiblePages() const
    {
        QStringList names;
        // Tabs hidden by the features are left out, and the order is the tab order.
        for (int i = 0; i < pages()->count(); ++i)
            if (pages()->isTabVisible(i)) names << pages()->widget(i)->objectName();
        return names;
    }
    void click(const QString &name) const
    {
        auto *button = child<QAbstractButton>(name);
        showPageOf(button);
        // On its caption: a button stretched by its layout takes clicks only there.
        const QPoint caption(std::min(button->width(), button->sizeHint().width()) / 2, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, caption);
    }
    // Shows the page the control lies on.
    void showPageOf(QWidget *control) const
    {
        // The ancestor that is a page of PageControl1 is made current, so a control on another
        // page can take clicks and keys.
        for (QWidget *w = control; w; w = w->parentWidget())
            if (pages()->indexOf(w) >= 0) pages()->setCurrentWidget(w);
    }
    // The user clears the field, types the keys and leaves the field for another control.
    void typeAndLeave(const QString &field, const QString &keys) const
    {
        auto *edit = child<QLineEdit>(field);
        showPageOf(edit);
        edit->setFocus(Qt::TabFocusReason);
        // Selecting all and pressing Backspace empties the field the way a user would.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
        // Moving the focus to Cancel, without clicking it, is what runs the field's leave
        // handling.
        child<QPushButton>(QStringLiteral("Cancel_Button"))->setFocus(Qt::TabFocusReason);
    }
    QString text(const QString &field) const { return child<QLineEdit>(field)->text(); }
    QString stored(const QString &section, const char *name) const
    {
        return store->ReadString(section, QString::fromLatin1(name), kMissing);
    }
    QByteArray storeFile() const
    {
        QFile file(store->SettingsFileName());
        // An unreadable or absent file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TProjectState &state() { return document.Workspace(); }

    QTemporaryDir m_dir;
    // The sink is declared before the document that is built with it.
    TRecordingMessageSink messages;
    TProjectDocument document{messages};
    std::unique_ptr<TReg> store;
    TRecordingWindowLabels labels;
    // Declared last, so it is destroyed before the labels, document and store it uses.
    std::unique_ptr<TMultip> dialog;
};

// ---------------------------------------------------------------------------------------------
// OK and Cancel

TEST_F(SetupDialogTest, OkTakesTheChosenCurrencyIntoForceAndStoresIt)
{
    // A null button means no currency is chosen, set through SetCurrencyChoice(-1). The typed text
    // goes into CurrCustom in every case.
    struct Case {
        const char *button; // nullptr: no currency button chosen
        const char *typed;  // into CurrCustom
        const char *storedMode;
        const char *symbol;
        const char *minorUnit;
        const char *storedCustom;
    };
    // With no choice, mode 1 and "$" result. The custom text keeps three characters, so "ABCD"
    // becomes "ABC", and section marks never get in, so "[=]X" becomes "X" with minor unit
    // "X/100". Built-in currencies store an empty custom text.
    const Case cases[] = {
        {nullptr, "", "1", "$", "Cents", ""},
        {"Cur001", "", "0", "€", "Cents", ""},
        {"Cur003", "", "2", "£", "Pence", ""},
        {"Cur004", "ABC", "3", "ABC", "ABC/100", "ABC"},
        {"Cur004", "ABCD", "3", "ABC", "ABC/100", "ABC"},
        {"Cur004", "[=]X", "3", "X", "X/100", "X"},
    };
    // One dialog serves all cases; each open reloads it from what the previous OK put in force.
    create();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button ? c.button : "none") + " " + c.typed);
        open();
        if (c.button)
            click(QString::fromLatin1(c.button));
        else
            dialog->SetCurrencyChoice(-1);
        auto *custom = child<QLineEdit>(QStringLiteral("CurrCustom"));
        custom->clear();
        QTest::keyClicks(custom, QString::fromLatin1(c.typed));
        click(QStringLiteral("SelectBtn"));

        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        // CS holds the currency mode and CC the custom text.
        EXPECT_EQ(stored(Program, "CS"), QString::fromLatin1(c.storedMode));
        EXPECT_EQ(stored(Program, "CC"), QString::fromUtf8(c.storedCustom));
        EXPECT_EQ(state().Currency_Symbol, QString::fromUtf8(c.symbol));
        EXPECT_EQ(state().Currency_Minor_Unit, QString::fromUtf8(c.minorUnit));
        // The window labels get the new symbol too.
        EXPECT_EQ(labels.Currency, QString::fromUtf8(c.symbol));
    }
}

TEST_F(SetupDialogTest, OkTakesPowerAndUnitsIntoForceAndTellsTheWindow)
{
    create();
    open();
    // Before OK, the units in force are HP and ft wg.
    EXPECT_EQ(dialog->GetPowerUnits(), QStringLiteral("HP"));
    EXPECT_EQ(dialog->GetPressureUnits(), QStringLiteral("ft wg"));
    // Only an increase in flow-control name updates is checked, not their number.
    const int namesBefore = labels.FlowControlNameUpdates;
    click(QStringLiteral("Kw"));
    click(QStringLiteral("Metric"));
    // Only the fields changed so far.
    EXPECT_FALSE(state().Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(state().Dimension_Mode, 0);
    click(QStringLiteral("SelectBtn"));

    EXPECT_TRUE(state().Project_Analysis.Power_Kw_Selected());
    EXPECT_EQ(state().Dimension_Mode, 1);
    EXPECT_EQ(stored(Program, "PS"), QStringLiteral("1"));
    EXPECT_EQ(stored(Program, "DS"), QStringLiteral("1"));
    // After OK, the unit texts follow the choices.
    EXPECT_EQ(dialog->GetPowerUnits(), QStringLiteral("kW"));
    EXPECT_EQ(dialog->GetPressureUnits(), QStringLiteral("kPa"));
    EXPECT_EQ(labels.Power, QStringLiteral("kW"));
    EXPECT_EQ(labels.Pressure, QStringLiteral("kPa"));
    EXPECT_GT(labels.FlowControlNameUpdates, namesBefore);
}

TEST_F(SetupDialogTest, CancelStoresNothingAndChangesNothingInForce)
{
    create(AllPages);
    open();
    // A first OK writes every setting, so there is a file that Cancel must leave unchanged byte
    // for byte.
    click(QStringLiteral("SelectBtn")); // every setting stored
    open();
    const QByteArray fileBefore = storeFile();
    ASSERT_FALSE(fileBefore.isEmpty());
    const QString symbolBefore = state().Currency_Symbol;
    const double coalBefore = state().Project_Analysis.Cfp_Lbs1();
    const float damperBefore = state().CurrentValue(42);

    click(QStringLiteral("Cur003"));
    click(QStringLiteral("Kw"));
    click(QStringLiteral("L2"));
    click(QStringLiteral("Cfp03"));
    // Typed fields are left, so their leave handling has run before Cancel.
    typeAndLeave(QStringLiteral("CfpLbs1"), QStringLiteral("1.5"));
    typeAndLeave(QStringLiteral("DE100"), QStringLiteral("0.5"));
    QTest::keyClicks(child<TMemoEdit>(QStringLiteral("PrBy")), QStringLiteral("Someone"));
    click(QStringLiteral("Cancel_Button"));

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Not one byte of the settings file changes.
    EXPECT_EQ(storeFile(), fileBefore);
    EXPECT_EQ(state().Currency_Symbol, symbolBefore);
    EXPECT_FALSE(state().Project_Analysis.Power_Kw_Selected());
    EXPECT_TRUE(state().Show_Intro_Screen);
    EXPECT_EQ(state().Project_Analysis.Carbon_Foot_Print_Selection(), 0);
    EXPECT_DOUBLE_EQ(state().Project_Analysis.Cfp_Lbs1(), coalBefore);
    EXPECT_EQ(state().CurrentValue(42), damperBefore);
    EXPECT_EQ(state().Prepared_By_Text, QString());
}

TEST_F(SetupDialogTest, WithAProjectOpenOkChangesTheProjectButNotTheStoredCurrency)
{
    create();
    // A new, unmodified project now owns the project-level settings.
    document.NewProject(0);
    ASSERT_FALSE(document.IsModified());
    const QString storedBefore = stored(Program, "CS");
    open();
    // The marker shows that changes go to the project.
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblActvProjSett"))->isVisible());
    QSignalSpy settingsChanged(&document, &TProjectDocument::settingsChanged);
    click(QStringLiteral("Cur003"));
    click(QStringLiteral("SelectBtn"));

    EXPECT_EQ(state().Currency_Mode, 2);
    EXPECT_EQ(state().Currency_Symbol, QStringLiteral("£"));
    EXPECT_EQ(labels.Currency, QStringLiteral("£"));
    EXPECT_TRUE(document.IsModified());
    // OK signals one settings change and marks the project modified.
    EXPECT_EQ(settingsChanged.count(), 1);
    // The program's stored currency mode is untouched.
    EXPECT_EQ(stored(Program, "CS"), storedBefore);

    // The stored settings come back with the project gone.
    document.Close();
    // Closing the project brings back the stored "$" and its choice, and tells the window.
    EXPECT_EQ(state().Currency_Symbol, QStringLiteral("$"));
    EXPECT_EQ(dialog->CurrencyChoice(), 1);
    EXPECT_EQ(labels.Currency, QStringLiteral("$"));
}

TEST_F(SetupDialogTest, AnOpenedProjectsSetupReachesTheFieldsWithoutBeingStored)
{
    create();
    // Settings that belong to a project. Their stored values are read before the open, so the open
    // can be shown not to write them.
    const struct {
        const QString &section;
        const char *name;
    } projectLevel[] = {{Program, "CS"},
                        {Program, "CC"},
                        {CarbonFootprint, "CFP"},
                        {CarbonFootprint, "CFPDES"},
                        {CarbonFootprint, "CBFPCONV1"}};
    QStringList storedBefore;
    for (const auto &value : projectLevel)
        storedBefore << stored(value.section, value.name);
    // The messages are printed if the project fails to open.
    ASSERT_TRUE(document.Open(QStringLiteral(PLENMARK_TEST_DATA "/projects/golden/known_project.PLMKPJProj")))
        << qPrintable(messages.Texts().join(QLatin1Char('\n')));
    // The project's custom currency and carbon settings reach their fields as the file holds them.
    EXPECT_EQ(dialog->CurrencyChoice(), 3);
    EXPECT_EQ(dialog->CustomCurrencyText(), QStringLiteral("€"));
    EXPECT_EQ(labels.Currency, QStringLiteral("€"));
    EXPECT_EQ(dialog->CarbonFootprintChoice(), 1);
    EXPECT_EQ(dialog->CarbonFootprintDescription(), QStringLiteral("Strommix é"));
    EXPECT_EQ(dialog->CarbonFactorText(Parameter::Co2Coal), QStringLiteral("0.733"));
    EXPECT_EQ(dialog->CarbonFactorText(Parameter::Co2NaturalGas), QStringLiteral("0.410"));
    // Filling the fields does not modify the project.
    EXPECT_FALSE(document.IsModified());
    QStringList storedAfter;
    for (const auto &value : projectLevel)
        storedAfter << stored(value.section, value.name);
    EXPECT_EQ(storedAfter, storedBefore);
}

// The life-cycle settings: the user's defaults with no project open, the project's own with one
// open (never stored then), each field held to its range, and a project file's values taken as they
// are even where they have more decimals than the fields show.
TEST_F(SetupDialogTest, LifeCyclePageHoldsTheDefaultsOrTheProjectsSettings)
{
    create();
    // Before any open, the settings in force are the built-in defaults.
    EXPECT_TRUE(state().LifeCycle_Settings == TLifeCycleSettings{});
    open();
    auto *period = child<QSpinBox>(QStringLiteral("LifeCyclePeriod"));
    auto *discount = child<QDoubleSpinBox>(QStringLiteral("LifeCycleDiscount"));
    auto *escalation = child<QDoubleSpinBox>(QStringLiteral("LifeCycleEscalation"));
    auto *maintenance = child<QDoubleSpinBox>(QStringLiteral("LifeCycleMaintenance"));
    // The built-in defaults read 15, 5, 2 and 0.
    EXPECT_EQ(period->value(), 15);
    EXPECT_EQ(discount->value(), 5);
    EXPECT_EQ(escalation->value(), 2);
    EXPECT_EQ(maintenance->value(), 0);
    EXPECT_EQ(maintenance->prefix(), QStringLiteral("$ "));
    // The ranges: what is typed beyond them does not get in.
    const struct {
        QAbstractSpinBox *Field;
        double Minimum, Maximum;
    } ranges[] = {{period, 1, 30}, {discount, 0, 30}, {escalation, -10, 20}, {maintenance, -1e7, 1e7}};
    for (const auto &r : ranges) {
        SCOPED_TRACE(qPrintable(r.Field->objectName()));
        // The period is a QSpinBox, not a QDoubleSpinBox, so the cast gives null and its own
        // limits are read.
        const auto *number = qobject_cast<QDoubleSpinBox *>(r.Field);
        EXPECT_EQ(number ? number->minimum() : period->minimum(), r.Minimum);
        EXPECT_EQ(number ? number->maximum() : period->maximum(), r.Maximum);
    }
    showPageOf(period);
    period->setFocus(Qt::TabFocusReason);
    period->selectAll();
    // Typing 45 into a field whose maximum is 30 cannot leave a value above 30.
    QTest::keyClicks(period, QStringLiteral("45"));
    EXPECT_LE(period->value(), 30);
    // The values are set directly rather than typed.
    period->setValue(20);
    discount->setValue(7.25);
    escalation->setValue(-3);
    maintenance->setValue(-150.5);
    click(QStringLiteral("SelectBtn"));
    // Given in the order period, discount, escalation, maintenance.
    const TLifeCycleSettings defaults{20, 7.25, -3, -150.5};
    EXPECT_TRUE(state().LifeCycle_Settings == defaults);
    // Stored as plain numbers without trailing zeros.
    EXPECT_EQ(stored(LifeCycle, "PERIOD"), QStringLiteral("20"));
    EXPECT_EQ(stored(LifeCycle, "DISCOUNT"), QStringLiteral("7.25"));
    EXPECT_EQ(stored(LifeCycle, "ESCALATION"), QStringLiteral("-3"));
    EXPECT_EQ(stored(LifeCycle, "MAINTENANCE"), QStringLiteral("-150.5"));

    // A new project starts from the defaults; its own change is the project's, not stored.
    document.NewProject(0);
    // The new project starts from the user's defaults just stored, not the built-in ones.
    EXPECT_TRUE(state().LifeCycle_Settings == defaults);
    open();
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblActvProjSett"))->isVisible());
    QSignalSpy settingsChanged(&document, &TProjectDocument::settingsChanged);
    period->setValue(10);
    click(QStringLiteral("SelectBtn"));
    EXPECT_EQ(state().LifeCycle_Settings.Period, 10);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(settingsChanged.count(), 1);
    // The stored period stays the user's 20.
    EXPECT_EQ(stored(LifeCycle, "PERIOD"), QStringLiteral("20"));
    document.Close();
    // Closing the project brings the user's defaults back.
    EXPECT_TRUE(state().LifeCycle_Settings == defaults);

    // A project file's settings reach the fields, exactly and unstored; a file without them takes the
    // built-in defaults.
    QFile golden(QStringLiteral(PLENMARK_TEST_DATA "/projects/golden/known_project.PLMKPJProj"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QByteArray bytes = golden.readAll();
    // The two settings are inserted just before the first system item. indexOf gives -1 when the
    // marker is absent, which the check refuses.
    const qsizetype firstItem = bytes.indexOf("[SYSTEM ITEM START]");
    ASSERT_GT(firstItem, 0);
    // Only period and discount are given, so escalation and maintenance keep the built-in 2 and 0;
    // 5.125 comes through exactly.
    bytes.insert(firstItem, "[LIFE CYCLE PERIOD]\r\n25\r\n[LIFE CYCLE DISCOUNT]\r\n5.125\r\n");
    const QString withSettings = m_dir.filePath(QStringLiteral("life.PLMKPJProj"));
    QFile file(withSettings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    ASSERT_TRUE(document.Open(withSettings)) << qPrintable(messages.Texts().join(QLatin1Char('\n')));
    const TLifeCycleSettings fromFile{25, 5.125, 2, 0};
    EXPECT_TRUE(state().LifeCycle_Settings == fromFile) << state().LifeCycle_Settings.DiscountPercent;
    EXPECT_EQ(period->value(), 25);
    // Reading the file's settings leaves the project unmodified and the store untouched.
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(stored(LifeCycle, "PERIOD"), QStringLiteral("20"));
    document.Close();
    ASSERT_TRUE(document.Open(golden.fileName()));
    // The golden file has no life-cycle settings, so it takes the built-in defaults, not the
    // user's stored 20.
    EXPECT_TRUE(state().LifeCycle_Settings == TLifeCycleSettings{});
}

// ---------------------------------------------------------------------------------------------
// Field rules

TEST_F(SetupDialogTest, LeavingACurveOrFactorFieldLimitsItToItsParameter)
{
    // What is typed, what the field shows after leaving it, and whether leaving beeps once.
    struct Case {
        const char *field;
        const char *keys;
        const char *shown;
        bool beeps;
    };
    // "C2E20" with "1,5" reads the comma as a decimal point, giving 1.5, which the field limits to
    // 1.0000 with a beep. Letters and a minus sign never arrive, and an emptied field takes its
    // default without a beep.
    const Case cases[] = {
        {"VaE100", "1.5", "1.0000", true},  // valve points lie between 0 and 1
        {"DE100", "1.6", "1.5000", true},   // damper points up to 1.5
        {"IvE50", "0.25", "0.2500", false}, //
        {"C2E10", "0,5", "0.5000", false},  // a comma no grouping puts there is the decimal point
        {"C2E20", "1,5", "1.0000", true},   // 1.5, limited
        {"VfdE100", "150", "100.0", true},  // the drive's efficiency in percent, 50 to 100
        {"VfdE40", "20", "50.0", true},     // its other points check against the same parameter
        {"CfpLbs1", "3", "2.000", true},    // factors lie between 0 and 2
        {"CfpLbs", "-0.5", "0.500", false}, // no sign: the minus never arrives
        {"DE90", "abc", "1.0700", false},   // no letters; the empty field takes the default
        {"CfpLbs2", "", "0.399", false},    //
    };
    // All pages are shown so every field exists. With a project open, the changes mark it
    // modified.
    create(AllPages);
    document.NewProject(0);
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Each limited value beeps exactly once; accepted or filtered input does not beep.
        const int beepsBefore = MessageBeepCount();
        typeAndLeave(QString::fromLatin1(c.field), QString::fromLatin1(c.keys));
        EXPECT_EQ(text(QString::fromLatin1(c.field)), QString::fromLatin1(c.shown));
        EXPECT_EQ(MessageBeepCount() - beepsBefore, c.beeps ? 1 : 0);
    }
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SetupDialogTest, TextFieldsKeepTheirLengthAndRefuseSectionMarks)
{
    struct Case {
        const char *field;
        int typedLength;
        int keptLength;
    };
    // Each field is typed past its length and keeps only its maximum: 250 characters typed into
    // CompanyInfo keep 240.
    const Case cases[] = {
        {"CurrCustom", 5, 3}, {"CustomTitle1", 30, 25},  {"CustomTitle2", 30, 25},
        {"CfpDes", 20, 12},   {"CompanyInfo", 250, 240}, {"PrBy", 250, 240},
    };
    create(AllPages);
    open();
    // The custom currency is chosen before anything is typed into CurrCustom.
    click(QStringLiteral("Cur004"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QWidget *field = child<QWidget>(QString::fromLatin1(c.field));
        showPageOf(field);
        QTest::keyClicks(field, QString(c.typedLength, QLatin1Char('x')));
        // The field is either a line edit or a TMemoEdit, and is read as such.
        const QString kept = qobject_cast<QLineEdit *>(field)
                                 ? qobject_cast<QLineEdit *>(field)->text()
                                 : qobject_cast<TMemoEdit *>(field)->toPlainText();
        EXPECT_EQ(kept.length(), c.keptLength);
    }
    // What reaches the project file refuses its section marks.
    for (const char *field : {"CurrCustom", "CustomTitle1", "CfpDes"}) {
        SCOPED_TRACE(field);
        auto *edit = child<QLineEdit>(QString::fromLatin1(field));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a=[b]"));
        // '=', '[' and ']' are dropped as typed, so "a=[b]" leaves "ab".
        EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    }
}

TEST_F(SetupDialogTest, SwitchingUnitsConvertsTheFactorFieldsOnce)
{
    struct Step {
        const char *button;
        const char *unit;
        const char *userDefined; // CfpLbs, 0.500 lbs at first
    };
    // Pressing the current unit again converts nothing. 0.500 lbs becomes 0.227 kg once, and goes
    // back to 0.500 only on the switch back.
    const Step steps[] = {
        {"Metric", "kg", "0.227"},   {"Metric", "kg", "0.227"}, {"English", "lbs", "0.500"},
        {"English", "lbs", "0.500"}, {"Metric", "kg", "0.227"},
    };
    create();
    open();
    ASSERT_EQ(text(QStringLiteral("CfpLbs")), QStringLiteral("0.500"));
    for (const Step &s : steps) {
        // The pointer difference gives the step's index.
        SCOPED_TRACE(&s - steps);
        click(QString::fromLatin1(s.button));
        EXPECT_EQ(text(QStringLiteral("CfpLbs")), QString::fromLatin1(s.userDefined));
        EXPECT_EQ(child<QLabel>(QStringLiteral("lblCfpUnit1"))->text(), QString::fromLatin1(s.unit));
        EXPECT_EQ(child<QLabel>(QStringLiteral("lblCfpUnit4"))->text(), QString::fromLatin1(s.unit));
    }
    // Another factor field converted the same way: 0.733 lbs reads 0.332 kg.
    EXPECT_EQ(text(QStringLiteral("CfpLbs1")), QStringLiteral("0.332")); // 0.733 lbs
    // The factors in force follow on OK.
    EXPECT_DOUBLE_EQ(state().Project_Analysis.Cfp_Lbs(), 0.5);
    click(QStringLiteral("SelectBtn"));
    EXPECT_DOUBLE_EQ(state().Project_Analysis.Cfp_Lbs(), 0.227);
    EXPECT_EQ(stored(CarbonFootprint, "CBFPCONV"), QStringLiteral("0.227"));
}

TEST_F(SetupDialogTest, ResetButtonsGiveTheDefaults)
{
    struct Case {
        const char *button;
        const char *field;
        const char *typed;
        const char *shown; // after the reset
        int parameter;     // whose value in force the reset sets too, 0: none
    };
    // The three curve cases also take the reset value into the parameter in force; the carbon case
    // only fills the field.
    const Case cases[] = {
        {"bibEffcSetp_Rset", "DE80", "0.3", "1.0400", 44},
        {"bibEffcSetp_Rset", "VaE100", "0.3", "1.0000", 62},
        {"bibCustEffc_Rset", "C1E50", "0.3", "1.0000", 77},
        {"bibCrbnFtpr_Rset", "CfpLbs2", "1.5", "0.399", 0},
    };
    create(AllPages);
    document.NewProject(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        open();
        // The typed value is taken in by OK and the dialog is reopened, so the reset acts on a
        // value in force.
        typeAndLeave(QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        click(QStringLiteral("SelectBtn"));
        open();
        if (c.parameter) {
            // Checks that the typed 0.3 reached the parameter before the reset.
            ASSERT_FLOAT_EQ(state().CurrentValue(c.parameter), 0.3f);
        }
        QSignalSpy settingsChanged(&document, &TProjectDocument::settingsChanged);
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(text(QString::fromLatin1(c.field)), QString::fromLatin1(c.shown));
        // The curve resets take the curves into force at once; the carbon reset only fills the fields.
        EXPECT_EQ(settingsChanged.count(), c.parameter ? 1 : 0);
        if (c.parameter) {
            // The value in force, formatted as the field shows it, for example "1.0400".
            EXPECT_EQ(FloatToText(state().CurrentValue(c.parameter), 0, 4, InvariantFormat),
                      QString::fromLatin1(c.shown));
        }
    }
    // The carbon reset left the factor in force at the 1.5 that OK took in.
    EXPECT_DOUBLE_EQ(state().Project_Analysis.Cfp_Lbs2(), 1.5);
    // The custom reset also clears the selections and gives the titles back.
    dialog->SetCustomTitle(1, QStringLiteral("Mine"));
    dialog->SetCurveSelected(vetCustom2, true);
    click(QStringLiteral("bibCustEffc_Rset"));
    EXPECT_EQ(dialog->CustomTitle(1), QStringLiteral("Custom 1"));
    EXPECT_EQ(dialog->CustomTitle(2), QStringLiteral("Custom 2"));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("Cust2Select"))->isChecked());
}

TEST_F(SetupDialogTest, LosingTheFocusTakesTheFactorFieldsIntoTheirParameters)
{
    create();
    open();
    child<QLineEdit>(QStringLiteral("CfpLbs3"))->setText(QStringLiteral("1.234"));
    // A separate top-level window; activating it takes the focus out of the dialog, as switching
    // windows would.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The parameter takes the text as it was set, 1.234.
    EXPECT_FLOAT_EQ(state().CurrentValue(Parameter::Co2Oil), 1.234f);
    EXPECT_DOUBLE_EQ(state().Project_Analysis.Cfp_Lbs3(), 0.561);
}

TEST_F(SetupDialogTest, ACustomControlIsNamedByItsTitleOrItsDefault)
{
    struct Case {
        TVarg5EfficiencyType kind;
        int application;
        const char *title; // of the custom control's field
        const char *defaultTitle;
        const char *name;
    };
    // A blank or whitespace-only title falls back to the default title, or to "Custom 1" or
    // "Custom 2" when there is none. With no custom kind, the bypass is a valve for application 2
    // and a damper for applications 1 and 3.
    const Case cases[] = {
        {vetCustom1, 1, "", "", "Custom 1"},
        {vetCustom2, 2, "  ", "", "Custom 2"},
        {vetCustom1, 2, "", "Spare", "Spare"},
        {vetCustom2, 1, "Scoop", "Spare", "Scoop"},
        {vetNone, 1, "", "", "Bypass Damper"},
        {vetNone, 2, "", "", "Bypass Valve"},
        {vetNone, 3, "", "", "Bypass Damper"},
        {vetInletVane, 1, "", "", "Inlet Guide Vane"},
        {vetOutletDamper, 1, "", "", "Outlet Damper (Ride the Fan Curve)"},
        {vetThrottlingValve, 2, "", "", "Discharge Valve"},
        {vetVariableSpeedDrive, 3, "", "", "Drive"},
    };
    create();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both custom titles are set, since a case may ask for either.
        dialog->SetCustomTitle(1, QString::fromLatin1(c.title));
        dialog->SetCustomTitle(2, QString::fromLatin1(c.title));
        EXPECT_EQ(dialog->GetEfficiencyName(c.kind, c.application, QString::fromLatin1(c.defaultTitle)),
                  QString::fromLatin1(c.name));
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(SetupDialogTest, SwitchedOffFeaturesHideTheirControlsAndPages)
{
    // The controls whose hidden state each case checks; a control not in a case's hidden list must
    // be shown.
    const QStringList watched = {
        "L3",   "L50",    "Url",    "pnlLogo", "lblVfdE", "VfdE100",          "lblDE",
        "DE10", "lblIvE", "IvE100", "lblVaE",  "VaE100",  "lblEffcSetp_Flow", "lblEffcSetp_Flow100"};
    const QStringList drive = {"lblVfdE", "VfdE100"};
    const QStringList flow = {"lblEffcSetp_Flow", "lblEffcSetp_Flow100"};
    const QStringList allPages = {"ctsPreferences",     "ctsEfficiencySetup", "ctsCustomEfficiency",
                                  "ctsCarbonFootprint", "ctsReportLayout",    "ctsLifeCycle"};
    const QStringList noCurvePages = {"ctsPreferences", "ctsCarbonFootprint", "ctsReportLayout",
                                      "ctsLifeCycle"};
    const QStringList noCustomPage = {"ctsPreferences", "ctsEfficiencySetup", "ctsCarbonFootprint",
                                      "ctsReportLayout", "ctsLifeCycle"};
    const QStringList noEfficiencyPage = {"ctsPreferences", "ctsCustomEfficiency", "ctsCarbonFootprint",
                                          "ctsReportLayout", "ctsLifeCycle"};
    struct Case {
        const char *name;
        TFeatureSwitches features;
        QStringList hidden;
        QStringList pages;
    };
    // The efficiency page goes only when stored curves are off and built-in drive curves are on.
    // The custom page goes only when custom curves are off.
    const Case cases[] = {
        {"all on", AllPages, {}, allPages},
        {"no update options", AllPagesWith({}, {Feature::AutomaticUpdateOptions}), {"L50", "Url"}, allPages},
        {"no cumulative payback", AllPagesWith({}, {Feature::CumulativePaybackOption}), {"L3"}, allPages},
        {"no logo", AllPagesWith({}, {Feature::CompanyLogo}), {"pnlLogo"}, allPages},
        {"built-in drive curves", AllPagesWith({Feature::BuiltInDriveCurves}, {}), drive, allPages},
        {"no inlet vane", AllPagesWith({}, {Feature::InletVane}), {"lblIvE", "IvE100"}, allPages},
        {"no outlet damper", AllPagesWith({}, {Feature::OutletDamper}), {"lblDE", "DE10"}, allPages},
        {"no throttling valve", AllPagesWith({}, {Feature::ThrottlingValve}), {"lblVaE", "VaE100"}, allPages},
        {"no mechanical controls",
         AllPagesWith({}, {Feature::InletVane, Feature::OutletDamper, Feature::ThrottlingValve}),
         QStringList{"lblIvE", "IvE100", "lblDE", "DE10", "lblVaE", "VaE100"} + flow, allPages},
        {"no stored curves", AllPagesWith({}, {Feature::StoredCurvesAndFactors}), flow, allPages},
        {"no stored curves, built-in drive curves",
         AllPagesWith({Feature::BuiltInDriveCurves}, {Feature::StoredCurvesAndFactors}), flow + drive,
         noEfficiencyPage},
        {"no custom curves", AllPagesWith({}, {Feature::CustomEfficiencyCurves}), {}, noCustomPage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Features are reset in each case so that switches do not carry over; create replaces the
        // dialog.
        ResetFeatureSet();
        create(c.features);
        for (const QString &name : watched)
            EXPECT_EQ(child<QWidget>(name)->isHidden(), c.hidden.contains(name)) << qPrintable(name);
        // L1 is hidden in every case.
        EXPECT_TRUE(child<QWidget>(QStringLiteral("L1"))->isHidden());
        EXPECT_EQ(visiblePages(), c.pages);
    }
    // The program's own feature set.
    ResetFeatureSet();
    create();
    // With the program's own features, both curve pages are hidden.
    EXPECT_EQ(visiblePages(), noCurvePages);
}

TEST_F(SetupDialogTest, NextPageAndGoBackWalkTheVisiblePages)
{
    struct Case {
        const char *name;
        TFeatureSwitches features;
        QStringList forward; // the pages Next Page shows from Preferences, to the last
    };
    const Case cases[] = {
        {"program features", {}, {"ctsCarbonFootprint", "ctsReportLayout", "ctsLifeCycle"}},
        {"all pages",
         AllPages,
         {"ctsEfficiencySetup", "ctsCustomEfficiency", "ctsCarbonFootprint", "ctsReportLayout",
          "ctsLifeCycle"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetFeatureSet();
        create(c.features);
        open();
        auto *next = child<QPushButton>(QStringLiteral("NextButton"));
        auto *back = child<QPushButton>(QStringLiteral("GoBack_Button"));
        EXPECT_EQ(currentPage(), QStringLiteral("ctsPreferences"));
        EXPECT_FALSE(back->isEnabled());
        for (const QString &page : c.forward) {
            click(QStringLiteral("NextButton"));
            EXPECT_EQ(currentPage(), page);
        }
        // Next is disabled on the last visible page, and Back on the first.
        EXPECT_FALSE(next->isEnabled());
        // The way back leaves out the page the walk stands on and ends on Preferences. For
        // example, going forward through CarbonFootprint, ReportLayout and LifeCycle gives
        // ReportLayout, CarbonFootprint, then Preferences on the way back.
        QStringList backward = c.forward;
        backward.removeLast();
        std::reverse(backward.begin(), backward.end());
        backward << QStringLiteral("ctsPreferences");
        for (const QString &page : backward) {
            click(QStringLiteral("GoBack_Button"));
            EXPECT_EQ(currentPage(), page);
        }
        EXPECT_FALSE(back->isEnabled());
        EXPECT_TRUE(next->isEnabled());
        dialog->hide();
    }
}

TEST_F(SetupDialogTest, ExecuteOpensOnTheNamedVisiblePageAndAnswersOk)
{
    struct Case {
        const char *asked;
        const char *opened;
        const char *button;
        bool accepted;
    };
    // An empty name opens on Preferences, and so does a page that the program's features hide.
    const Case cases[] = {
        {"", "ctsPreferences", "Cancel_Button", false},
        {"ctsCarbonFootprint", "ctsCarbonFootprint", "SelectBtn", true},
        {"ctsCustomEfficiency", "ctsPreferences", "Cancel_Button", false}, // hidden by the features
    };
    create();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        QString opened;
        // Execute runs a modal loop, and the zero-delay timer runs inside it. The timer notes the
        // page the dialog opened on and clicks a button to end the loop; with the dialog as
        // context, the timer goes when the dialog goes.
        QTimer::singleShot(0, dialog.get(), [&] {
            opened = currentPage();
            click(QString::fromLatin1(c.button));
        });
        // Execute answers true only for OK.
        EXPECT_EQ(dialog->Execute(QString::fromLatin1(c.asked)), c.accepted);
        EXPECT_EQ(opened, QString::fromLatin1(c.opened));
    }
}

// "Use Proxy Server" hands "Check for updates" to the update dialog's proxy page and shows what that
// page left; without a handler the link changes nothing.
TEST_F(SetupDialogTest, TheProxyLinkTakesTheUpdateDialogsAnswer)
{
    create();
    auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("L50"));
    auto *link = dialog->findChild<QLabel *>(QStringLiteral("Url"));
    ASSERT_NE(check, nullptr);
    ASSERT_NE(link, nullptr);
    check->setChecked(true);
    // Without a handler, activating the link leaves the check as it was.
    emit link->linkActivated(QStringLiteral("#proxy"));
    EXPECT_TRUE(check->isChecked());

    QList<bool> given;
    // The handler gets the check's state, and its answer becomes the new state, so false clears
    // the box.
    dialog->SetProxySettingsHandler([&](bool checkForUpdates) {
        given << checkForUpdates;
        return false;
    });
    emit link->linkActivated(QStringLiteral("#proxy"));
    EXPECT_EQ(given, QList<bool>({true}));
    EXPECT_FALSE(check->isChecked());
}

TEST_F(SetupDialogTest, ProjectLevelHeadingsWearTheActiveProjectColourWhileAProjectOwnsTheSettings)
{
    create(AllPages);
    // The first pass opens a project and the second closes it.
    for (bool projectOpen : {true, false}) {
        SCOPED_TRACE(projectOpen);
        if (projectOpen)
            document.NewProject(0);
        else
            document.Close();
        open();
        auto *marker = child<QLabel>(QStringLiteral("lblActvProjSett"));
        EXPECT_EQ(marker->isVisible(), projectOpen);
        // The marker's text colour is the active-project colour.
        const QColor marked = marker->palette().color(QPalette::WindowText);
        for (const char *panel : {"pnlCurrency", "pnlPowerUnits", "pnlMeasUnits", "pnlCarbon",
                                  "pnlCustomControl1", "pnlCustomControl2"}) {
            const QColor colour = child<TSectionPanel>(QString::fromLatin1(panel))
                                      ->TitleLabel()
                                      ->palette()
                                      .color(QPalette::WindowText);
            // Project-level panels wear that colour only while a project is open.
            EXPECT_EQ(colour == marked, projectOpen) << panel;
        }
        const QColor heading = child<QLabel>(QStringLiteral("lblDE"))->palette().color(QPalette::WindowText);
        // The damper heading follows the same rule.
        EXPECT_EQ(heading == marked, projectOpen);
        // Preferences are never the project's.
        const QColor general = child<TSectionPanel>(QStringLiteral("pnlPrefOptions"))
                                   ->TitleLabel()
                                   ->palette()
                                   .color(QPalette::WindowText);
        // The preferences panel never wears that colour.
        EXPECT_NE(general, marked);
        dialog->hide();
    }
}

} // namespace

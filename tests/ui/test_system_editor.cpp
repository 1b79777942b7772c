// The system editor of Step 3 driven as the user drives it: typing and leaving its edits, choosing
// from its lists and clicking its buttons, and the transfers between the editor and a system.
#include "DriveCatalog.h"
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "SystemBeep.h"
#include "TDutyCycleChart.h"
#include "TDutyCycleImportDialog.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TProjectDocument.h"
#include "TSystemEditor.h"
#include "TTypedLengthLimit.h"
#include "TaggedList.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Keeps the Step 2 values in plain public fields, so the editor can read and write them without
// any Step 2 window. Each getter returns its field, and each setter overwrites it with no check.
class TFakeStep2 : public TStep2Values
{
  public:
    QString UtilityNameText() const override { return Name; }
    void SetUtilityNameText(const QString &text) override { Name = text; }
    int KwKvaChoice() const override { return KwKva; }
    void SetKwKvaChoice(int index) override { KwKva = index; }
    bool IncentiveOneTime() const override { return OneTime; }
    void SetIncentiveOneTime(bool oneTime) override { OneTime = oneTime; }

    QString Name;
    // Starts at index 0 and holds whatever index the editor last set, with no range check.
    int KwKva = 0;
    bool OneTime = true;
};

// Options for one test window. Kilowatts goes to the project's power-unit choice. Features is
// applied entry by entry before the editor is built.
struct TWindowOptions {
    bool Kilowatts = false;
    std::vector<std::pair<Feature, bool>> Features;
};

// A top-level window holding the editor and the Step 2 edits the main window binds too, with the
// window's Set_Fields over every edit of the main window.
class TEditorWindow
{
  public:
    // The order matters. The features, the project and the system count are set first. The Step 2
    // edits and the editor are created under Top, then the fields are bound. The handler is
    // installed before CompleteConstruction, and only then are values shown and the duty cycle
    // checked. Finally the window is shown and laid out, so geometry and focus are real by the
    // time a test runs.
    explicit TEditorWindow(const TWindowOptions &options = {})
    {
        // Switches are applied in list order, so a later entry for the same feature overrides an
        // earlier one. They run before the editor is built, so construction already sees them: the
        // feature tests read visibility straight after construction without calling anything else.
        for (const auto &[feature, on] : options.Features) {
            if (on)
                FeatureSet().SwitchFeatureOn(feature);
            else
                FeatureSet().SwitchFeatureOff(feature);
        }
        // Creates the project with the argument 1 before any value is set, so the settings below
        // land in the new project's workspace.
        Document.NewProject(1);
        // The choice of kilowatts or horsepower changes the limits the editor applies. With it
        // set, the power case caps a typed 1200 at 746 rather than 1000.
        State.Project_Analysis.SetPower_Kw_Selected(options.Kilowatts);
        // Two systems exist, so the tests can store into and load from System(1) and System(2).
        State.SetSystem_Count(2);
        auto *column = new QVBoxLayout(&Top);
        // Creates one Step 2 edit per rate parameter and names it "A1" plus the parameter number,
        // padded with zeros to two digits. A parameter numbered 7 would give "A107". These edits
        // must exist under Top before BindEdits runs, or binding the main window's edits would
        // fail.
        for (int p : {Parameter::UtilityRate, Parameter::AlternateRate, Parameter::DemandCharge,
                      Parameter::UtilityIncentive})
            column->addWidget(
                new TParameterEdit(QStringLiteral("A1%1").arg(p, 2, 10, QLatin1Char('0')), &Top));
        // Top is the parent, so Top owns and deletes the editor. The editor keeps State, Fields
        // and Step2, which are members declared before Top and so outlive it.
        Editor = new TSystemEditor(State, Fields, Step2, &Top);
        column->addWidget(Editor, 1);
        // Binding walks every widget under Top. It returns an empty string on success, or the
        // error text, which the first test prints.
        BindError = Fields.BindEdits(OwnerMainWindow, &Top);
        // The editor calls back into the window's SetFields whenever it needs edits and values
        // moved in either direction.
        Editor->SetFieldsHandler([this](int mode) { SetFields(mode); });
        Editor->CompleteConstruction();
        // Mode 0 writes the state's current values into every bound main-window edit, so the edits
        // start with the project's values.
        SetFields(0);
        // A silent check at start-up marks the total and the chart. This is why the first test
        // already finds "100%" in TotalDutyCycle without any typing.
        Editor->CheckDutyCycle(true);
        Top.resize(1280, 800);
        Top.show();
        Top.activateWindow();
        // Simulated key clicks only work in an active window. Tests that type therefore ASSERT
        // this flag first.
        Active = QTest::qWaitForWindowActive(&Top);
        // Forces the layout and then the pending events, so sizes and positions are final before
        // any test measures them.
        Top.layout()->activate();
        QApplication::processEvents();
    }

    // Mode 0 shows each value from the state in its edit. Any other mode reads each edit back into
    // the state as a single, with 0 as the fallback for an unreadable edit. Only parameters 1 to
    // PrmCount that are owned by the main window and have a bound edit are touched.
    void SetFields(int mode)
    {
        for (int p = 1; p <= PrmCount; ++p) {
            // PrmBinding is indexed by the parameter number itself. Index 0 is never read here.
            if (State.PrmBinding[static_cast<size_t>(p)].Owner != OwnerMainWindow || !Fields.Edit(p))
                continue;
            if (mode == 0)
                Fields.ShowCurrentValue(p);
            else
                State.SetCurrentValue(p, Fields.ReadFieldAsSingle(p, 0));
        }
    }

    // Lets the layouts follow rows that appeared or disappeared, as the event loop does.
    void Settle()
    {
        // Handling a layout request for a child can post another one for its parent. A single pass
        // would leave the outer sections at their old positions, so up to eight rounds are run.
        for (int round = 0; round < 8; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Looks a child up by object name anywhere below Top. The result is null when no child of that
    // type has the name, and the tests dereference it directly.
    template <typename T> T *Find(const QString &name) const { return Top.findChild<T *>(name); }
    TParameterEdit *Edit(int parameter) const
    {
        // The cast yields null if the bound edit for that parameter is not a TParameterEdit.
        return qobject_cast<TParameterEdit *>(Fields.Edit(parameter));
    }
    // Text and Shown let a test compare an edit's text with the field's own formatting of an
    // expected value. The tests therefore never depend on decimals or separators.
    QString Text(int parameter) const { return Fields.Edit(parameter)->text(); }
    QString Shown(int parameter, double value) const { return Fields.ValueText(parameter, value); }

    // Types into an edit as the user does (the edit receives the focus first) and leaves it with Tab.
    void TypeAndLeave(int parameter, const QString &typed)
    {
        // Giving focus first, and selecting all, means the typed text replaces the old value
        // instead of being appended. The Tab then moves focus away, which triggers the edit's
        // leave handling: limits, beeps, defaults and the duty-cycle check.
        TParameterEdit *e = Edit(parameter);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // The duty cycle as the program writes it into the edits.
    void ShowDutyCycle(const std::array<int, 10> &flows, const std::array<int, 10> &times,
                       const std::array<bool, 10> &alternate = {})
    {
        // Rows 1 to 10 map to the checkboxes Peak100 down to Peak10 by 110 − 10·r. Row 1 gives
        // Peak100 and row 6 gives Peak50. When the alternate flags are omitted, every flag is
        // false.
        for (int r = 1; r <= 10; ++r) {
            const auto i = static_cast<size_t>(r - 1);
            Fields.ShowValue(Parameter::FlowPercent(r), flows[i]);
            Fields.ShowValue(Parameter::FlowTime(r), times[i]);
            Find<QCheckBox>(QStringLiteral("Peak%1").arg(110 - 10 * r))->setChecked(alternate[i]);
        }
    }
    // Indexes start at 1, matching the two systems made by SetSystem_Count(2).
    TXebEnergySystemAnalysis *System(int index) const { return State.Project_Analysis.GetItems(index); }
    // The editor's values into a system as the window stores them: through the project document.
    bool Store(int system)
    {
        // The editor first fills its record, then the document copies it into the system. The
        // return value reports whether the system changed. Storing an untouched, freshly loaded
        // system gives false, and storing imported rows gives true.
        Editor->Fill_Editor_Record(system);
        return Document.UpdateSystem(system);
    }
    QPoint PositionInEditor(const QString &name) const
    {
        // The named widget's top-left corner in the editor's coordinates, so that positions from
        // two windows can be compared.
        return Find<QWidget>(name)->mapTo(Editor, QPoint(0, 0));
    }

    // Declared first, so it is constructed before any other member and destroyed after all of
    // them. The feature switches in the constructor body run while it is alive.
    TFeatureSetGuard Guard;
    // Records every message the document or editor shows. The tests inspect its Messages list
    // instead of getting real message boxes.
    TRecordingMessageSink Messages;
    // The member order is required. Document takes Messages, State refers into Document, and
    // Fields is built over State. Each initializer uses members declared above it.
    TProjectDocument Document{Messages};
    TProjectState &State = Document.Workspace();
    TParameterFields Fields{State};
    TFakeStep2 Step2;
    // Declared after Fields and Step2, so Top and the editor it owns are destroyed before the
    // objects the editor refers to.
    QWidget Top;
    TSystemEditor *Editor = nullptr;
    QString BindError;
    bool Active = false;
};

// The fan defaults. The flows go from 100 down to 10 in steps of 10. The times add to 100:
// 3+9+21+23+23+16+5.
const std::array<int, 10> FanFlows{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const std::array<int, 10> FanTimes{0, 3, 9, 21, 23, 23, 16, 5, 0, 0};
// The pump defaults, which also add to 100: 2+9+21+24+21+14+6+3. A user change of the application
// type must show these.
const std::array<int, 10> PumpTimes{2, 9, 21, 24, 21, 14, 6, 3, 0, 0};
// The message is compared verbatim, including its \r line separator.
const QString DuplicateMessage = QStringLiteral(
    "Duplicate Flow Percentage entered.\rPlease re-enter Flow Percentages or click Restore button.");

// Reads the ten time edits as integers, with −1 as the fallback, so an empty or unreadable edit
// cannot pass for a time of 0.
std::array<int, 10> ShownTimes(const TEditorWindow &w)
{
    std::array<int, 10> times{};
    for (int r = 1; r <= 10; ++r)
        times[static_cast<size_t>(r - 1)] = w.Fields.ReadFieldAsInteger(Parameter::FlowTime(r), -1);
    return times;
}

// Checks the starting state. Binding reported no error. Every main list has a selection. Each flow
// label box holds one item with nothing chosen, and is at least 45 pixels wide. The flow edits
// take three characters.
TEST(SystemEditor, BindsEveryEditAndStartsWithASelectionInEveryList)
{
    TEditorWindow w;
    EXPECT_TRUE(w.BindError.isEmpty()) << w.BindError.toStdString();
    ASSERT_TRUE(w.Active);
    for (const char *name : {"AppType", "FanFlowControl", "PumpFlowControl", "VoltageClass", "cbDriveSeries",
                             "cboStp3_EditSyst_UtilMotrPowrRebt_Unit"})
        EXPECT_GE(w.Find<QComboBox>(QString::fromLatin1(name))->currentIndex(), 0) << name;
    for (int r = 1; r <= 10; ++r) {
        auto *label = w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl%1").arg(r));
        EXPECT_EQ(label->count(), 1);
        EXPECT_EQ(label->currentIndex(), -1);
        EXPECT_GE(label->width(), 45);
        EXPECT_EQ(w.Edit(Parameter::FlowPercent(r))->maxLength(), 3);
        EXPECT_EQ(w.Edit(Parameter::FlowTime(r))->maxLength(), 3);
    }
    // Typing stops at 45 characters; a longer name loaded from a file stays whole.
    for (const char *name : {"SystemIndentification", "CatNumber"}) {
        auto *edit = w.Find<QLineEdit>(QString::fromLatin1(name));
        EXPECT_EQ(TTypedLengthLimit::Limit(edit), 45) << name;
        edit->clear();
        // Types 50 characters to check that the typed limit, rather than the edit's own maximum,
        // stops input at 45.
        QTest::keyClicks(edit, QString(50, QLatin1Char('x')));
        EXPECT_EQ(edit->text().size(), 45) << name;
    }
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("TotalDutyCycle"))->text(), "100%");
}

TEST(SystemEditor, ListsAndCaptionsComeFromTheFeaturesTheSetupAndTheParameterTable)
{
    // Custom efficiency curves are switched on, so the flow-control lists include the two custom
    // entries.
    TEditorWindow w({false, {{Feature::CustomEfficiencyCurves, true}}});
    // Lists each entry as "text=data". The data is the stored tag, not the row, so "Bypass
    // Damper=4" sits first although its tag is 4.
    auto items = [&](const char *name) {
        QStringList texts;
        auto *list = w.Find<QComboBox>(QString::fromLatin1(name));
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i) + QLatin1Char('=') + list->itemData(i).toString();
        return texts;
    };
    EXPECT_EQ(items("AppType"), QStringList({"Fan=0", "Pump=1", "Cooling Tower=2"}));
    EXPECT_EQ(items("FanFlowControl"),
              QStringList({"Bypass Damper=4", "Inlet Guide Vane=0", "Outlet Damper (Ride the Fan Curve)=1",
                           "Custom 1=2", "Custom 2=3"}));
    EXPECT_EQ(items("PumpFlowControl"),
              QStringList({"Bypass Valve=4", "Discharge Valve=0", "Custom 1=2", "Custom 2=3"}));
    EXPECT_EQ(items("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"), QStringList({"$/HP=0", "$/system=1"}));

    // Captions the editor must show exactly. Each is checked by object name.
    const std::pair<const char *, const char *> captions[] = {
        {"lblStp3_EditSyst_DrivPric", "Drive Cost:"},
        {"lblStp3_EditSyst_MotrEffc", "Efficiency:"},
        {"lblStp3_EditSyst_MotrPric", "Rewind Cost:"},
        {"lblStp3_EditSyst_UtilDmndChrgRebt", "Dem. Rebate:"},
        {"lblStp3_EditSyst_DrivMotrEffc", "New Motor Eff.:"},
        {"lblStp3_EditSyst_UtilMotrPowrRebt", "Utility Rebate:"},
        {"Not_Found", "Unable to find a drive that matches entered data."},
        {"lblStp3_EditSyst_WetBulbTemp", "Wet Bulb Temp. (F)"},
        {"lblStp3_EditSyst_WetBulbTemp10", "> 80"},
    };
    for (const auto &[name, text] : captions)
        EXPECT_EQ(w.Find<QLabel>(QString::fromLatin1(name))->text(), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(w.Find<QLabel>(QStringLiteral("lblStp3_EditSyst_Disc"))->isHidden());

    // The setup's units and names reach the labels and lists.
    w.Editor->UpdateCurrencyLabels(QStringLiteral("€"));
    w.Editor->UpdatePowerLabels(QStringLiteral("kW"), QStringLiteral("€"));
    w.Editor->UpdatePressureLabels(QStringLiteral("kPa"));
    // Names custom 1 "Louvres" and leaves every other kind to the default names.
    w.Editor->SetEfficiencyNames([](TVarg5EfficiencyType kind, int application) {
        return kind == vetCustom1 ? QStringLiteral("Louvres") : DefaultEfficiencyTypeName(kind, application);
    });
    // The new names only reach the lists once the flow-control names are rebuilt. The pump list's
    // tag 2 entry then reads "Louvres".
    w.Editor->UpdateFlowControlNames();
    EXPECT_EQ(items("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"), QStringList({"€/kW=0", "€/system=1"}));
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("lblStp3_EditSyst_MotrPowr_Unit"))->text(), "kW");
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("lblStp3_EditSyst_DrivPric_Unit"))->text(), "€");
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("lblStp3_EditSyst_FlowMiniHead_Unit"))->text(), "kPa");
    EXPECT_EQ(TextByTag(w.Find<QComboBox>(QStringLiteral("PumpFlowControl")), 2), "Louvres");
}

// One range case: the project unit, the rebate unit tag to select, the parameter, the text typed,
// the value expected afterwards, and whether one beep is expected.
struct RangeCase {
    const char *name;
    bool kilowatts;
    int rebateUnit;
    int parameter;
    const char *typed;
    double shown;
    bool beep;
};

class SystemEditorRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(SystemEditorRange, LeavingAnEditLimitsTheValueWithABeep)
{
    const RangeCase &c = GetParam();
    TEditorWindow w({c.kilowatts, {}});
    ASSERT_TRUE(w.Active);
    // The rebate limit depends on the unit chosen, so the unit is selected before typing.
    SelectByTag(w.Find<QComboBox>(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit")), c.rebateUnit);
    // Beeps are counted as a difference from this baseline, because earlier set-up may have beeped
    // already.
    const int beeps = MessageBeepCount();
    w.TypeAndLeave(c.parameter, QString::fromLatin1(c.typed));
    EXPECT_EQ(w.Text(c.parameter), w.Shown(c.parameter, c.shown));
    EXPECT_EQ(MessageBeepCount() - beeps, c.beep ? 1 : 0);
    // Limiting beeps but never opens a message.
    EXPECT_TRUE(w.Messages.Messages.empty());
}

// 1200 is capped at 1000 in a horsepower project and at 746 in a kilowatt project. A rebate per
// power unit (tag 0) is capped at 250, while per system (tag 1) 300 stays. A time of 0 hours per
// day is raised to 1. A flow time of 150 falls to 100.
INSTANTIATE_TEST_SUITE_P(
    Edits, SystemEditorRange,
    ::testing::Values(
        RangeCase{"PowerAboveTheMaximum", false, 1, Parameter::MotorPower, "1200", 1000, true},
        RangeCase{"PowerInAKilowattProject", true, 1, Parameter::MotorPower, "1200", 746, true},
        RangeCase{"PowerInsideTheRange", false, 1, Parameter::MotorPower, "75", 75, false},
        RangeCase{"RebatePerPowerUnit", false, 0, Parameter::MotorPowerRebate, "300", 250, true},
        RangeCase{"RebatePerSystem", false, 1, Parameter::MotorPowerRebate, "300", 300, false},
        RangeCase{"HoursPerDayBelowTheMinimum", false, 1, Parameter::HoursPerDay, "0", 1, true},
        RangeCase{"FlowTimeAboveTheMaximum", false, 1, Parameter::FlowTime(2), "150", 100, true}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// Picking another rebate unit applies the new unit's limit to the rebate already entered. The
// value 300 is allowed per system, and falls to 250 with one beep once the per-power-unit entry is
// chosen.
TEST(SystemEditor, ChoosingTheRebateUnitChecksTheRebateAgain)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *unit = w.Find<QComboBox>(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"));
    SelectByTag(unit, 1);
    w.TypeAndLeave(Parameter::MotorPowerRebate, QStringLiteral("300"));
    ASSERT_EQ(w.Text(Parameter::MotorPowerRebate), w.Shown(Parameter::MotorPowerRebate, 300));
    const int beeps = MessageBeepCount();
    unit->setFocus();
    // The list holds "$/HP" with tag 0 first and "$/system" with tag 1 second, so Up moves from
    // tag 1 to tag 0.
    QTest::keyClick(unit, Qt::Key_Up); // to the per-power-unit entry
    // SelectedTag returns −1 when nothing is selected, which would fail this check.
    ASSERT_EQ(SelectedTag(unit, -1), 0);
    EXPECT_EQ(w.Text(Parameter::MotorPowerRebate), w.Shown(Parameter::MotorPowerRebate, 250));
    EXPECT_EQ(MessageBeepCount() - beeps, 1);
}

// A marker case: the parameter to type, the text, the marker set beforehand and the marker
// expected after leaving the edit.
struct MarkerCase {
    const char *name;
    int parameter;
    const char *typed;
    bool before;
    bool after;
};

class SystemEditorMarker : public ::testing::TestWithParam<MarkerCase>
{
};

// Typing a drive price, an efficiency or a rebate sets the marker. Typing a power or a full-load
// current clears it. Typing the value already shown changes nothing. Storing must carry the marker
// into the system unchanged.
TEST_P(SystemEditorMarker, ManualValuesSetTheMarkerAndSearchInputsClearIt)
{
    const MarkerCase &c = GetParam();
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    w.Editor->SetAutoSearchChanged(c.before);
    w.TypeAndLeave(c.parameter, QString::fromLatin1(c.typed));
    EXPECT_EQ(w.Editor->AutoSearchChanged(), c.after);
    w.Store(1);
    EXPECT_EQ(w.System(1)->AutoSearchChanged(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SystemEditorMarker,
    ::testing::Values(MarkerCase{"DrivePriceTyped", Parameter::DrivePrice, "4200", false, true},
                      MarkerCase{"MotorEfficiencyTyped", Parameter::MotorEfficiency, "93.5", false, true},
                      MarkerCase{"RebateTyped", Parameter::MotorPowerRebate, "40", false, true},
                      MarkerCase{"PowerTyped", Parameter::MotorPower, "40", true, false},
                      MarkerCase{"FlaTyped", Parameter::MotorFullLoadCurrent, "52", true, false},
                      MarkerCase{"SameValueChangesNothing", Parameter::MotorPower, "5", true, true}),
    [](const ::testing::TestParamInfo<MarkerCase> &info) { return std::string(info.param.name); });

// A duty-cycle case: the rows, the result expected from the check, the message text (empty for
// none), the texts expected in the duplicate and total labels, and the number of chart bars.
struct DutyCase {
    const char *name;
    std::array<int, 10> flows;
    std::array<int, 10> times;
    std::array<bool, 10> alternate;
    bool passed;
    QString message;
    const char *duplicate;
    const char *total;
    int bars;
};

class SystemEditorDutyCycle : public ::testing::TestWithParam<DutyCase>
{
};

TEST_P(SystemEditorDutyCycle, CheckShowsTheFirstFaultAndMarksTheTotalAndTheChart)
{
    const DutyCase &c = GetParam();
    TEditorWindow w;
    // The rows are written as the program writes them, so no leave handling runs before the checks
    // below.
    w.ShowDutyCycle(c.flows, c.times, c.alternate);

    // The silent check marks without a message; the check with messages tells the first fault.
    EXPECT_EQ(w.Editor->CheckDutyCycle(true), c.passed);
    EXPECT_TRUE(w.Messages.Messages.empty());
    // The check with messages must return the same result as the silent one, and must add at most
    // one message.
    EXPECT_EQ(w.Editor->CheckDutyCycle(false), c.passed);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(w.Messages.Messages.empty());
    } else {
        ASSERT_EQ(w.Messages.Messages.size(), 1u);
        EXPECT_EQ(w.Messages.Messages[0].Text, c.message);
        EXPECT_EQ(w.Messages.Messages[0].Icon, TMessageIcon::Error);
        EXPECT_EQ(w.Messages.Messages[0].Buttons, TMessageButtons::Ok);
    }
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("DuplicateLabel"))->text(), QString::fromLatin1(c.duplicate));
    auto *total = w.Find<QLabel>(QStringLiteral("TotalDutyCycle"));
    EXPECT_EQ(total->text(), QString::fromLatin1(c.total));
    const bool totalRight = QString::fromLatin1(c.total) == "100%";
    // The total turns red exactly when it is not "100%".
    EXPECT_EQ(total->palette().color(QPalette::WindowText) == QColor(Qt::red), !totalRight);
    auto *chart = w.Find<TDutyCycleChart>(QStringLiteral("DutyChart"));
    // A wrong total paints the bars red; a right one leaves them in the duty series' own colour.
    EXPECT_EQ(chart->BarColour(), totalRight ? QColor() : QColor(Qt::red));
    // Every case expects 7 bars, one for each of rows 2 to 8. Those are the only rows with a
    // nonzero time in all six cases.
    EXPECT_EQ(chart->Chart().Series.at(0).Points.size(), static_cast<size_t>(c.bars));
    EXPECT_EQ(chart->Chart().BottomAxis.Title, "Flow (%)");
    EXPECT_FALSE(chart->grab().isNull());
}

// Some rows need explaining. In TwoRowsAtFifty, row 2 repeats row 6's 50. In OneOfThemAlternate,
// row 6 is marked alternate, so the repeat is allowed. In TotalOf99, row 8 drops to 4 and the
// times add to 99. DuplicateAndWrongTotal has both faults but expects only the duplicate message,
// because the first fault is the one reported. In RowsAtZeroFlowIgnored, the two 0 % rows do not
// count as a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Rows, SystemEditorDutyCycle,
    ::testing::Values(
        DutyCase{"FanDefaults", FanFlows, FanTimes, {}, true, QString(), "", "100%", 7},
        DutyCase{"TwoRowsAtFifty",
                 {100, 50, 80, 70, 60, 50, 40, 30, 20, 10},
                 FanTimes,
                 {},
                 false,
                 DuplicateMessage,
                 "Duplicate",
                 "100%",
                 7},
        DutyCase{"OneOfThemAlternate",
                 {100, 50, 80, 70, 60, 50, 40, 30, 20, 10},
                 FanTimes,
                 {false, false, false, false, false, true},
                 true,
                 QString(),
                 "",
                 "100%",
                 7},
        DutyCase{
            "TotalOf99",
            FanFlows,
            {0, 3, 9, 21, 23, 23, 16, 4, 0, 0},
            {},
            false,
            QStringLiteral(
                "Total Duty Cycle Percentages should equal 100%.\rPercentages entered currently equal: 99%"),
            "",
            "99%",
            7},
        DutyCase{"DuplicateAndWrongTotal",
                 {100, 50, 80, 70, 60, 50, 40, 30, 20, 10},
                 {0, 3, 9, 21, 23, 23, 16, 4, 0, 0},
                 {},
                 false,
                 DuplicateMessage,
                 "Duplicate",
                 "99%",
                 7},
        DutyCase{"RowsAtZeroFlowIgnored",
                 {100, 90, 80, 70, 60, 50, 40, 30, 0, 0},
                 FanTimes,
                 {},
                 true,
                 QString(),
                 "",
                 "100%",
                 7}),
    [](const ::testing::TestParamInfo<DutyCase> &info) { return std::string(info.param.name); });

// Row 1's flow becomes 50, which repeats row 6. Marking row 1 alternate through Peak100 (110 −
// 10·1) clears the label, and the full check then passes. Raising row 2's time from 3 to 4 makes
// the total 101 %.
TEST(SystemEditor, TypingADuplicateFlowMarksItUntilOneRowIsAlternate)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *duplicate = w.Find<QLabel>(QStringLiteral("DuplicateLabel"));
    w.TypeAndLeave(Parameter::FlowPercent(1), QStringLiteral("50"));
    EXPECT_EQ(duplicate->text(), "Duplicate");
    EXPECT_TRUE(w.Messages.Messages.empty()); // the check after an edit is silent

    QTest::mouseClick(w.Find<QCheckBox>(QStringLiteral("Peak100")), Qt::LeftButton);
    EXPECT_TRUE(duplicate->text().isEmpty());
    EXPECT_TRUE(w.Editor->CheckDutyCycle(false));

    w.TypeAndLeave(Parameter::FlowTime(2), QStringLiteral("4"));
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("TotalDutyCycle"))->text(), "101%");
}

TEST(SystemEditor, RestoreAndGraphButtons)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    QSignalSpy graph(w.Editor, &TSystemEditor::graphRequested);
    w.TypeAndLeave(Parameter::FlowTime(2), QStringLiteral("4"));
    // Sets a row label, so the test can check that Restore clears it as well.
    w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl2"))->setEditText(QStringLiteral("Night"));

    // With a total of 101 %, the graph button shows the total message and emits no request.
    QTest::mouseClick(w.Find<QPushButton>(QStringLiteral("DutyCycleButton")), Qt::LeftButton);
    EXPECT_EQ(graph.count(), 0);
    ASSERT_EQ(w.Messages.Messages.size(), 1u);
    EXPECT_TRUE(w.Messages.Messages[0].Text.endsWith("101%"));

    // Restore puts back the defaults of the current type, the fan here, and empties the labels.
    // After that the graph button emits once and adds no further message.
    QTest::mouseClick(w.Find<QPushButton>(QStringLiteral("RestoreButton")), Qt::LeftButton);
    EXPECT_EQ(ShownTimes(w), FanTimes);
    EXPECT_TRUE(w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl2"))->currentText().isEmpty());
    QTest::mouseClick(w.Find<QPushButton>(QStringLiteral("DutyCycleButton")), Qt::LeftButton);
    EXPECT_EQ(graph.count(), 1);
    EXPECT_EQ(w.Messages.Messages.size(), 1u);

    w.Editor->SetGraphButtonVisible(false);
    EXPECT_TRUE(w.Find<QPushButton>(QStringLiteral("DutyCycleButton"))->isHidden());
}

// A type-change case: whether the form is marked ready, whether the change comes from the keyboard
// or from the program, and whether the pump defaults are expected.
struct TypeChangeCase {
    const char *name;
    bool formReady;
    bool byUser;
    bool restored;
};

class SystemEditorTypeChange : public ::testing::TestWithParam<TypeChangeCase>
{
};

// Only a keyboard change on a ready form replaces the times with the pump defaults. Before the
// form is ready, or when the program sets the type, the fan times stay. In every case the pump
// list is shown and the fan list hidden.
TEST_P(SystemEditorTypeChange, OnlyAUserChangeRestoresTheDutyCycleOfTheType)
{
    const TypeChangeCase &c = GetParam();
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    w.Editor->SetFormReady(c.formReady);
    auto *type = w.Find<QComboBox>(QStringLiteral("AppType"));
    if (c.byUser) {
        type->setFocus();
        // The list order is Fan, Pump, Cooling Tower, so Down moves from Fan to Pump.
        QTest::keyClick(type, Qt::Key_Down);
    } else {
        w.Editor->Set_Application_Type(ApplicationTypePump);
    }
    ASSERT_EQ(w.Editor->ApplicationType(), ApplicationTypePump);
    EXPECT_EQ(ShownTimes(w), c.restored ? PumpTimes : FanTimes);
    // Either way the editor shows a pump.
    EXPECT_TRUE(w.Find<QWidget>(QStringLiteral("PumpFlowControl"))->isVisibleTo(w.Editor));
    EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("FanFlowControl"))->isVisibleTo(w.Editor));
}

INSTANTIATE_TEST_SUITE_P(Changes, SystemEditorTypeChange,
                         ::testing::Values(TypeChangeCase{"UserOnAReadyWindow", true, true, true},
                                           TypeChangeCase{"UserBeforeTheWindowIsReady", false, true, false},
                                           TypeChangeCase{"ProgramOnAReadyWindow", true, false, false}),
                         [](const ::testing::TestParamInfo<TypeChangeCase> &info) {
                             return std::string(info.param.name);
                         });

// Loading a pump system into a ready form must show its stored times (all 10) rather than the pump
// defaults. A type change that comes from loading does not count as the user's.
TEST(SystemEditor, LoadingASystemOfAnotherTypeKeepsItsDutyCycle)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    w.Editor->SetFormReady(true);
    TXebEnergySystemAnalysis *pump = w.System(2);
    pump->SetApplication_Type(ApplicationTypePump);
    const std::array<int, 10> times{10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    for (int r = 1; r <= 10; ++r)
        pump->SetFlow_Time(r, 10);
    // Copies system 2 into the state behind the editor. SetFields(0) then writes those values into
    // the edits.
    w.Editor->Transfer_Record_To_System(2);
    w.SetFields(0);
    EXPECT_EQ(w.Editor->ApplicationType(), ApplicationTypePump);
    EXPECT_EQ(ShownTimes(w), times);
}

// Each type shows its own rows: the flow control list, the pump head row, and the cooling tower's
// wet-bulb row. Returning to Fan at the end checks that the rows come back.
TEST(SystemEditor, EachApplicationShowsItsOwnRows)
{
    struct Case {
        int type;
        bool fanList, pumpList, flowRow, headRow, wetBulb;
    };
    const Case cases[] = {{ApplicationTypeFan, true, false, true, false, false},
                          {ApplicationTypePump, false, true, true, true, false},
                          {ApplicationTypeCoolingTower, false, false, false, false, true},
                          {ApplicationTypeFan, true, false, true, false, false}};
    TEditorWindow w;
    auto shown = [&](const char *name) {
        return w.Find<QWidget>(QString::fromLatin1(name))->isVisibleTo(w.Editor);
    };
    // The section closes up around the rows it shows, and the sections below follow it.
    auto *systemData = w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_SystData"));
    auto *motorData = w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_MotrData"));
    std::map<int, int> motorDataTop;
    for (const Case &c : cases) {
        w.Editor->Set_Application_Type(c.type);
        w.Settle();
        // The motor section starts 6 pixels below the end of the system section, whatever rows the
        // system section shows.
        EXPECT_EQ(motorData->y(), systemData->y() + systemData->height() + 6) << c.type;
        motorDataTop[c.type] = motorData->y();
        EXPECT_EQ(shown("FanFlowControl"), c.fanList) << c.type;
        EXPECT_EQ(shown("PumpFlowControl"), c.pumpList) << c.type;
        EXPECT_EQ(shown("pnlStp3_EditSyst_FlowType"), c.flowRow) << c.type;
        EXPECT_EQ(shown("FlowControlLabel"), c.flowRow) << c.type;
        EXPECT_EQ(shown("pnlStp3_EditSyst_FlowMiniHead"), c.headRow) << c.type;
        EXPECT_EQ(shown("pnlStp3_EditSyst_WetBulbTemp"), c.wetBulb) << c.type;
    }
    // A cooling tower shows the fewest rows and a pump the most, so the motor section sits highest
    // for the tower and lowest for the pump.
    EXPECT_LT(motorDataTop[ApplicationTypeCoolingTower], motorDataTop[ApplicationTypeFan]);
    EXPECT_LT(motorDataTop[ApplicationTypeFan], motorDataTop[ApplicationTypePump]);
}

// What the system stores follows the type. Fan tag 4 is stored as across the line. A pump stores
// its choice as it is. A cooling tower stores 4 and across the line, whatever the fan list shows.
TEST(SystemEditor, StoredFlowControlFollowsTheApplication)
{
    struct Case {
        int type;
        const char *list;
        int selected;
        int stored;
        bool acrossTheLine;
    };
    const Case cases[] = {{ApplicationTypeFan, "FanFlowControl", 1, 1, false},
                          {ApplicationTypeFan, "FanFlowControl", 4, 4, true},
                          {ApplicationTypePump, "PumpFlowControl", 0, 0, false},
                          {ApplicationTypeCoolingTower, "FanFlowControl", 1, 4, true}};
    TEditorWindow w;
    for (const Case &c : cases) {
        w.Editor->Set_Application_Type(c.type);
        SelectByTag(w.Find<QComboBox>(QString::fromLatin1(c.list)), c.selected);
        w.Store(1);
        EXPECT_EQ(w.System(1)->Application_Type(), c.type);
        EXPECT_EQ(w.System(1)->Flow_Control(), c.stored) << c.type << "/" << c.selected;
        EXPECT_EQ(w.System(1)->Flow_IsAcrossTheLine(), c.acrossTheLine) << c.type << "/" << c.selected;
    }
}

// The first Store brings the system level with the editor. Loading it back and storing again must
// then not mark the project changed. Only a real edit does, and the typed power of 40 reaches the
// system.
TEST(SystemEditor, StoringUnchangedValuesLeavesTheProjectUnchanged)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    w.Store(1); // the editor's first values reach the system
    w.Editor->Transfer_Record_To_System(1);
    w.SetFields(0);
    w.State.Project_Changed = false;
    w.Store(1);
    EXPECT_FALSE(w.State.Project_Changed);

    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("40"));
    w.Store(1);
    EXPECT_TRUE(w.State.Project_Changed);
    EXPECT_FLOAT_EQ(w.System(1)->Mtr_Hp(), 40);
}

TEST(SystemEditor, LoadThenStoreCarriesEveryValueOfTheSystem)
{
    // Bypass is switched on, so the bypass value set below is shown and stored back instead of
    // being dropped.
    TEditorWindow w({false, {{Feature::Bypass, true}}});
    TXebEnergySystemAnalysis *s = w.System(1);
    // Longer than a user may type: a file may hold it, and the editor must not cut it.
    s->SetApplication_Description(QStringLiteral("Cooling loop of the north wing, secondary circuit pump 2"));
    s->SetApplication_Type(ApplicationTypePump);
    s->SetFlow_Control(0);
    s->SetHead(25);
    s->SetMtr_Eff(91.5f);
    s->SetMtr_Hp(40);
    s->SetVoltage(3);
    s->SetFla(52);
    s->SetMotor_Rpm(1800);
    s->SetMotor_NumberOfTimesRewound(2);
    s->SetMotor_EfficiencyLostPerRewind(1);
    s->SetDrive_Sell_Price(12000);
    s->SetInstallation_Cost(3000);
    s->SetDemand_Rebate(1.5f);
    s->SetSystems(2);
    s->SetMotor_Price(500);
    s->SetDriveSeries(3);
    s->SetCatalog_Number(QStringLiteral("RQ-42"));
    s->SetAutoSearchDrive(false);
    s->SetBypass_Required(1);
    s->SetAutoSearchChanged(true);
    s->SetHoursSelect(1);
    s->SetHours_PerDay(16);
    s->SetDays_PerWeek(5);
    s->SetWeeks_PerYear(50);
    s->SetHours_PerYear(4000);
    s->SetUtility_MotorPowerRebate(20);
    s->SetUtility_MotorPowerRebatePer(0);
    s->SetUtility_MotorPowerRebateInterval(0);
    // Row 10 repeats 100 % but is the only row marked as peak, so the full check still passes. The
    // times add to 100. Every third row gets a label.
    const std::array<int, 10> flows{100, 95, 90, 85, 80, 75, 70, 65, 60, 100};
    const std::array<int, 10> times{5, 5, 10, 10, 20, 20, 10, 10, 5, 5};
    for (int r = 1; r <= 10; ++r) {
        s->SetFlow_Percent(r, static_cast<quint16>(flows[static_cast<size_t>(r - 1)]));
        s->SetFlow_Time(r, static_cast<quint16>(times[static_cast<size_t>(r - 1)]));
        s->SetFlow_IsPeak(r, r == 10);
        s->SetFlow_PercentLabel(r, r % 3 == 0 ? QStringLiteral("Night %1").arg(r) : QString());
    }
    s->SetUtility_Name(QStringLiteral("Grid Co"));
    s->SetUtility_Rate(0.12f);
    s->SetAlternate_Rate(0.08f);
    s->SetDemand_Charge(9.5f);
    s->SetKw_Kva(1);

    // The system is loaded into the editor and shown. The hours choice of 1 selects the per-year
    // panel.
    w.Editor->Transfer_Record_To_System(1);
    w.SetFields(0);
    EXPECT_TRUE(w.Find<QRadioButton>(QStringLiteral("YearSelect2"))->isChecked());
    EXPECT_TRUE(w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_HorsPerYear"))->isVisibleTo(w.Editor));
    EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_HorsPerDay"))->isVisibleTo(w.Editor));
    EXPECT_EQ(w.Find<QComboBox>(QStringLiteral("VoltageClass"))->currentText(), "460");
    EXPECT_EQ(w.Find<QComboBox>(QStringLiteral("cbDriveSeries"))->currentText(), "RQ200");
    EXPECT_TRUE(w.Editor->CheckDutyCycle(false)); // 100 % twice, one of them at the alternate rate

    // Stored into a system of defaults, the editor gives back the very same system.
    w.Store(2);
    bool ok = false;
    EXPECT_TRUE(w.System(2)->IsEqual(ok, s));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(w.State.Editor_Record.IsEqual(ok, s));
    EXPECT_TRUE(w.State.Project_Changed);
    w.State.Project_Changed = false;
    // Storing the same values into system 1, which already holds them, leaves the project
    // unchanged.
    w.Store(1);
    EXPECT_FALSE(w.State.Project_Changed);
}

// The texts are read from a system through the editor's lists, without changing what the editor
// shows. A flow control of 2, a voltage of 9 or a rebate unit of 5 gives an empty text in this
// window. A cooling tower's 4 reads "Bypass".
TEST(SystemEditor, SystemTextsComeFromTheListsTheEditorShows)
{
    TEditorWindow w;
    struct Case {
        int type;
        int flowControl;
        int voltage;
        int rebatePer;
        const char *flowText;
        const char *voltageText;
        const char *rebateText;
    };
    const Case cases[] = {{ApplicationTypeFan, 1, 3, 0, "Outlet Damper (Ride the Fan Curve)", "460", "$/HP"},
                          {ApplicationTypePump, 0, 0, 1, "Discharge Valve", "208", "$/system"},
                          {ApplicationTypeFan, 2, 9, 5, "", "", ""},
                          {ApplicationTypeCoolingTower, 4, 5, 1, "Bypass", "575", "$/system"}};
    for (const Case &c : cases) {
        TXebEnergySystemAnalysis *s = w.System(1);
        s->SetApplication_Type(c.type);
        s->SetFlow_Control(c.flowControl);
        s->SetVoltage(c.voltage);
        s->SetUtility_MotorPowerRebatePer(c.rebatePer);
        EXPECT_EQ(w.Editor->GetSystemFlowControl(1), QString::fromUtf8(c.flowText));
        EXPECT_EQ(w.Editor->GetSystemVoltage(1), QString::fromUtf8(c.voltageText));
        EXPECT_EQ(w.Editor->GetSystemMotorPowerRebatePer(1), QString::fromUtf8(c.rebateText));
    }
    // The number 3 is beyond the two systems of this project.
    EXPECT_EQ(w.Editor->GetSystemFlowControl(3), "Bypass"); // not in use
    // Numbers 0 and 251 are outside the systems and give empty texts.
    EXPECT_TRUE(w.Editor->GetSystemVoltage(0).isEmpty());
    EXPECT_TRUE(w.Editor->GetSystemMotorPowerRebatePer(251).isEmpty());
}

// The two radio buttons switch between the per-day and the per-year panels, and the choice is
// stored into the system as 1 for per year.
TEST(SystemEditor, HoursChoiceShowsItsPanel)
{
    TEditorWindow w;
    auto *perDay = w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_HorsPerDay"));
    auto *perYear = w.Find<QWidget>(QStringLiteral("pnlStp3_EditSyst_HorsPerYear"));
    EXPECT_TRUE(perDay->isVisible());
    EXPECT_FALSE(perYear->isVisible());
    QTest::mouseClick(w.Find<QRadioButton>(QStringLiteral("YearSelect2")), Qt::LeftButton);
    EXPECT_FALSE(perDay->isVisible());
    EXPECT_TRUE(perYear->isVisible());
    w.Store(1);
    EXPECT_EQ(w.System(1)->HoursSelect(), 1);
    QTest::mouseClick(w.Find<QRadioButton>(QStringLiteral("YearSelect1")), Qt::LeftButton);
    EXPECT_TRUE(perDay->isVisible());
    EXPECT_FALSE(perYear->isVisible());
}

// The name edit drops '[', ']' and '='. "Fan [A] = 1" keeps both spaces around the dropped '=', so
// it reads "Fan A  1". A time edit stops at three digits, so "1234" leaves "123".
TEST(SystemEditor, TextFieldsRefuseTheCharactersOfTheProjectFile)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *name = w.Find<QLineEdit>(QStringLiteral("SystemIndentification"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Fan [A] = 1"));
    EXPECT_EQ(name->text(), "Fan A  1");
    TParameterEdit *time = w.Edit(Parameter::FlowTime(1));
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("1234"));
    EXPECT_EQ(time->text(), "123");
}

// A feature case: the feature to switch, and the widget that must follow it.
struct FeatureCase {
    const char *name;
    Feature feature;
    const char *widget;
};

class SystemEditorFeature : public ::testing::TestWithParam<FeatureCase>
{
};

// A new window is built for each setting, because the features are read while the editor is being
// built. The pump type is set so that pump-only rows, such as the minimum head, can show when
// their feature is on.
TEST_P(SystemEditorFeature, ASwitchedOffFeatureHidesItsControls)
{
    const FeatureCase &c = GetParam();
    for (const bool on : {true, false}) {
        TEditorWindow w({false, {{c.feature, on}}});
        w.Editor->Set_Application_Type(ApplicationTypePump);
        EXPECT_EQ(w.Find<QWidget>(QString::fromLatin1(c.widget))->isVisibleTo(w.Editor), on)
            << c.widget << (on ? " on" : " off");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SystemEditorFeature,
    ::testing::Values(
        FeatureCase{"ApplicationChoice", Feature::ApplicationChoice, "pnlStp3_EditSyst_ApplType"},
        FeatureCase{"Bypass", Feature::Bypass, "Bypass_Option"},
        FeatureCase{"DriveSelection", Feature::DriveSelection, "pnlStp3_EditSyst_DrivSele"},
        FeatureCase{"DriveMotorEfficiency", Feature::DriveMotorEfficiency, "pnlStp3_EditSyst_DrivMotrEffc"},
        FeatureCase{"DutyCycle", Feature::DutyCycle, "pnlStp3_EditSyst_DutyCycl"},
        FeatureCase{"FlowPercentLabels", Feature::FlowPercentLabels, "pnlStp3_EditSyst_FlowPercLabl"},
        FeatureCase{"FlowControlChoice", Feature::FlowControlChoice, "pnlStp3_EditSyst_FlowType"},
        FeatureCase{"MinimumHead", Feature::MinimumHead, "pnlStp3_EditSyst_FlowMiniHead"},
        FeatureCase{"RewindEfficiencyLoss", Feature::RewindEfficiencyLoss,
                    "pnlStp3_EditSyst_MotrEffcLostPerRwnd"},
        FeatureCase{"RewindCount", Feature::RewindCount, "pnlStp3_EditSyst_MotrNumbOfTimeRwnd"},
        FeatureCase{"MotorPrice", Feature::MotorPrice, "pnlStp3_EditSyst_MotrPric"},
        FeatureCase{"MotorSpeed", Feature::MotorSpeed, "pnlStp3_EditSyst_MotrRpm"},
        FeatureCase{"MotorFullLoadCurrent", Feature::MotorFullLoadCurrent, "pnlStp3_EditSyst_MotrFla"},
        FeatureCase{"MotorVoltage", Feature::MotorVoltage, "pnlStp3_EditSyst_MotrVltg"},
        FeatureCase{"IdenticalSystems", Feature::IdenticalSystems, "pnlStp3_EditSyst_NumbOfSyst"},
        FeatureCase{"AlternateRate", Feature::AlternateRate, "pnlStp3_EditSyst_UtilAltrRate"},
        FeatureCase{"DemandChargeRebate", Feature::DemandChargeRebate, "pnlStp3_EditSyst_UtilDmndChrgRebt"},
        FeatureCase{"MotorPowerRebate", Feature::MotorPowerRebate, "pnlStp3_EditSyst_Inct"},
        FeatureCase{"MotorPowerRebateIntervalChoice", Feature::MotorPowerRebateIntervalChoice,
                    "pnlStp3_EditSyst_UtilMotrPowrRebtIntr"}),
    [](const ::testing::TestParamInfo<FeatureCase> &info) { return std::string(info.param.name); });

// Switching either editable-flow feature off locks all ten edits of that column and leaves the
// other column free. Rows are reached as the first parameter plus 0 to 9, so each column's
// parameter numbers run in sequence.
TEST(SystemEditor, DutyCycleInputsThatAreNotEditableAreLocked)
{
    struct Case {
        Feature feature;
        int firstLocked;
        int firstEditable;
    };
    const Case cases[] = {
        {Feature::FlowTimeEditable, Parameter::FirstFlowTime, Parameter::FirstFlowPercent},
        {Feature::FlowPercentEditable, Parameter::FirstFlowPercent, Parameter::FirstFlowTime}};
    for (const Case &c : cases) {
        TEditorWindow w({false, {{c.feature, false}}});
        for (int r = 0; r < 10; ++r) {
            EXPECT_TRUE(w.Edit(c.firstLocked + r)->IsLocked());
            EXPECT_FALSE(w.Edit(c.firstEditable + r)->IsLocked());
        }
    }
}

// With the demand charge rebate hidden, the next panel takes its place exactly. With it shown, the
// two panels differ in position. The drive section then ends no lower than with the rebate shown.
TEST(SystemEditor, AHiddenDemandChargeRebateLeavesNoGap)
{
    TEditorWindow shown;
    TEditorWindow hidden({false, {{Feature::DemandChargeRebate, false}}});
    EXPECT_EQ(hidden.PositionInEditor(QStringLiteral("pnlStp3_EditSyst_NumbOfSyst")),
              shown.PositionInEditor(QStringLiteral("pnlStp3_EditSyst_UtilDmndChrgRebt")));
    EXPECT_NE(shown.PositionInEditor(QStringLiteral("pnlStp3_EditSyst_NumbOfSyst")),
              shown.PositionInEditor(QStringLiteral("pnlStp3_EditSyst_UtilDmndChrgRebt")));
    // The section below closes up too: it starts where the shorter panel ends.
    auto bottom = [](const TEditorWindow &w, const char *name) {
        auto *panel = w.Find<QWidget>(QString::fromLatin1(name));
        return panel->mapTo(w.Editor, QPoint(0, panel->height())).y();
    };
    EXPECT_LE(bottom(hidden, "pnlStp3_EditSyst_DrivData"), bottom(shown, "pnlStp3_EditSyst_DrivData"));
}

// The program's catalog for the life of a test, empty again afterwards.
class TCatalogEntries
{
  public:
    explicit TCatalogEntries(int count) { Drive_Catalog().Drives.resize(static_cast<size_t>(count)); }
    ~TCatalogEntries() { Drive_Catalog().Clear(); }
    TCatalogEntries(const TCatalogEntries &) = delete;
    TCatalogEntries &operator=(const TCatalogEntries &) = delete;
};

// With no drives, the not-found note shows, the automatic reference is hidden and the catalog
// number is left to the user. With one drive, the reference shows and the number is locked until
// the reference is unchecked.
TEST(SystemEditor, AnEmptyCatalogLeavesTheCatalogNumberToTheUser)
{
    for (const int drives : {0, 1}) {
        const TCatalogEntries catalog(drives);
        TEditorWindow w;
        const bool empty = drives == 0;
        EXPECT_EQ(w.Find<QWidget>(QStringLiteral("Not_Found2"))->isVisibleTo(w.Editor), empty);
        EXPECT_EQ(w.Find<QWidget>(QStringLiteral("AutoSearch"))->isVisibleTo(w.Editor), !empty);
        EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("Not_Found"))->isVisibleTo(w.Editor));
        EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("DriveDimInfo"))->isVisibleTo(w.Editor));
        auto *catalogNumber = w.Find<QLineEdit>(QStringLiteral("CatNumber"));
        EXPECT_EQ(catalogNumber->isEnabled(), empty);
        if (empty) continue;
        // Unchecking the automatic reference hands the catalog number to the user.
        QTest::mouseClick(w.Find<QCheckBox>(QStringLiteral("AutoSearch")), Qt::LeftButton);
        EXPECT_TRUE(catalogNumber->isEnabled());
        // Called with both arguments false, which must not show the not-found note while the
        // reference is off.
        w.Editor->ShowDriveFound(false, false);
        EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("Not_Found"))->isVisibleTo(w.Editor));
    }
}

// The shipped catalog for the life of a test, empty again afterwards.
class TShippedCatalog
{
  public:
    // Loads the drive catalog from the resource folder into the program-wide catalog, using a
    // workspace of its own. The loading test ASSERTs on Loaded, and the destructor clears the
    // catalog again.
    TShippedCatalog()
    {
        // Runs after every member is initialized, so State already refers into Document.
        Loaded = Drive_Catalog().LoadDriveCatalog(QStringLiteral(PLENMARK_RESOURCES), State);
    }
    ~TShippedCatalog() { Drive_Catalog().Clear(); }
    TShippedCatalog(const TShippedCatalog &) = delete;
    TShippedCatalog &operator=(const TShippedCatalog &) = delete;

    TRecordingMessageSink Messages;
    TProjectDocument Document{Messages};
    TProjectState &State = Document.Workspace();
    bool Loaded = false;
};

// The editor's first voltage is 208 V and its first drive series RQ800.
TEST(SystemEditor, TypingAPowerFillsTheMotorDefaultsAndFindsADrive)
{
    // The catalog is loaded before the window is built, so the editor sees drives from the start.
    const TShippedCatalog catalog;
    ASSERT_TRUE(catalog.Loaded);
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *catalogNumber = w.Find<QLineEdit>(QStringLiteral("CatNumber"));
    auto *info = w.Find<QWidget>(QStringLiteral("DriveDimInfo"));
    auto *notFound = w.Find<QLabel>(QStringLiteral("Not_Found"));

    // Leaving the power edit fills the efficiency and the full-load current with defaults, fills
    // the catalog number and price from the drive found, and locks the catalog number.
    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("40"));
    EXPECT_EQ(w.Text(Parameter::MotorEfficiency), w.Shown(Parameter::MotorEfficiency, 93.6));
    EXPECT_EQ(w.Text(Parameter::MotorFullLoadCurrent), w.Shown(Parameter::MotorFullLoadCurrent, 52 * 2.19));
    EXPECT_EQ(catalogNumber->text(), QStringLiteral("RQ800-2A-004000"));
    EXPECT_EQ(w.Text(Parameter::DrivePrice), w.Shown(Parameter::DrivePrice, 5580));
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("lblStp3_EditSyst_DrivIden_Valu"))->text(),
              catalogNumber->text());
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(notFound->isVisible());
    EXPECT_FALSE(catalogNumber->isEnabled());

    // The voltage list: a new FLA estimate and another drive.
    auto *voltage = w.Find<QComboBox>(QStringLiteral("VoltageClass"));
    voltage->setFocus(Qt::MouseFocusReason);
    // Typing into a non-editable list selects by keyboard search, as a user choosing 460 would.
    // The full-load estimate and the drive then follow the voltage.
    QTest::keyClicks(voltage, QStringLiteral("460"));
    ASSERT_EQ(voltage->currentText(), QStringLiteral("460"));
    EXPECT_EQ(w.Text(Parameter::MotorFullLoadCurrent), w.Shown(Parameter::MotorFullLoadCurrent, 52));
    EXPECT_EQ(catalogNumber->text(), QStringLiteral("RQ800-4A-004000"));

    // No drive that large at 208 V: the number goes, the note shows.
    QTest::keyClick(voltage, Qt::Key_Home);
    ASSERT_EQ(voltage->currentText(), QStringLiteral("208"));
    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("150"));
    EXPECT_EQ(catalogNumber->text(), QString());
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(notFound->isVisible());
    EXPECT_EQ(notFound->text(), QStringLiteral("Unable to find a drive that matches entered data."));
}

// Turning the reference off unlocks the number and hides both the information button and the note.
// Turning it back on keeps the typed efficiency and full-load current while finding the drive
// again. A new power restores the defaults and clears the marker.
TEST(SystemEditor, TypedValuesSurviveTurningTheCatalogReferenceBackOn)
{
    const TShippedCatalog catalog;
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *autoSearch = w.Find<QCheckBox>(QStringLiteral("AutoSearch"));
    auto *catalogNumber = w.Find<QLineEdit>(QStringLiteral("CatNumber"));
    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("40"));
    w.TypeAndLeave(Parameter::MotorEfficiency, QStringLiteral("95"));
    const QString fla = w.Text(Parameter::MotorFullLoadCurrent);

    QTest::mouseClick(autoSearch, Qt::LeftButton);
    EXPECT_TRUE(catalogNumber->isEnabled());
    EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("DriveDimInfo"))->isVisible());
    EXPECT_FALSE(w.Find<QWidget>(QStringLiteral("Not_Found"))->isVisible());
    QTest::mouseClick(autoSearch, Qt::LeftButton);
    EXPECT_EQ(w.Text(Parameter::MotorEfficiency), w.Shown(Parameter::MotorEfficiency, 95));
    EXPECT_EQ(w.Text(Parameter::MotorFullLoadCurrent), fla);
    EXPECT_EQ(catalogNumber->text(), QStringLiteral("RQ800-2A-004000"));
    EXPECT_FALSE(catalogNumber->isEnabled());

    // A new power gives the defaults back.
    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("50"));
    EXPECT_FALSE(w.Editor->AutoSearchChanged());
    EXPECT_EQ(w.Text(Parameter::MotorEfficiency), w.Shown(Parameter::MotorEfficiency, 94.5));
}

// The information button only emits a request, with no message. The catalog's selected entry must
// then be the drive found for 40.
TEST(SystemEditor, InformationAsksForTheDriveFoundOrSaysThereIsNone)
{
    const TShippedCatalog catalog;
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    QSignalSpy requested(w.Editor, &TSystemEditor::driveInformationRequested);
    w.TypeAndLeave(Parameter::MotorPower, QStringLiteral("40"));
    QTest::mouseClick(w.Find<QPushButton>(QStringLiteral("DriveDimInfo")), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(Drive_Catalog().SelectedEntry()->CatalogNumber, QStringLiteral("RQ800-2A-004000"));
    EXPECT_TRUE(w.Messages.Messages.empty());
}

// Loading a system shows its drive as stored: the catalog number is looked up for the drive panel,
// but neither the automatic reference nor a search changes what the system holds.
TEST(SystemEditor, ALoadedSystemKeepsItsStoredDrive)
{
    const TShippedCatalog catalog;
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    auto *autoSearch = w.Find<QCheckBox>(QStringLiteral("AutoSearch"));
    auto *catalogNumber = w.Find<QLineEdit>(QStringLiteral("CatNumber"));
    auto *info = w.Find<QWidget>(QStringLiteral("DriveDimInfo"));
    auto *notFound = w.Find<QWidget>(QStringLiteral("Not_Found"));
    struct Case {
        const char *catalogNumber;
        bool autoSearch;
        bool found;
    };
    // " rq800-2a-005000 " is found despite the case and the spaces, yet the edit shows it exactly
    // as stored. The last case leaves the reference off for the click below.
    const Case cases[] = {{"MY-OWN-1", false, false},
                          {" rq800-2a-005000 ", true, true},
                          {"RQ800-2A-005000", false, true},
                          {"XX-1", true, false}, // a number the catalog no longer holds
                          {"MY-OWN-1", false, false}};
    for (const Case &c : cases) {
        const QString number = QString::fromLatin1(c.catalogNumber);
        TXebEnergySystemAnalysis *s = w.System(2);
        s->SetMtr_Hp(40);
        s->SetCatalog_Number(number);
        s->SetAutoSearchDrive(c.autoSearch);
        s->SetDrive_Sell_Price(9999);
        s->SetAutoSearchChanged(true);
        w.Editor->Transfer_Record_To_System(2);
        w.SetFields(0);
        // The lookup reports whether the stored number is in the catalog. The price stays at the
        // stored 9999 whatever is found.
        EXPECT_EQ(w.Editor->LookUpCatalogNumber(), c.found) << c.catalogNumber;
        EXPECT_EQ(autoSearch->isChecked(), c.autoSearch) << c.catalogNumber;
        EXPECT_EQ(catalogNumber->text(), number) << c.catalogNumber;
        EXPECT_EQ(catalogNumber->isEnabled(), !c.autoSearch) << c.catalogNumber;
        EXPECT_EQ(w.Text(Parameter::DrivePrice), w.Shown(Parameter::DrivePrice, 9999)) << c.catalogNumber;
        EXPECT_EQ(info->isVisible(), c.found) << c.catalogNumber;
        // The not-found note shows only when the reference is on and the number is missing.
        EXPECT_EQ(notFound->isVisible(), !c.found && c.autoSearch) << c.catalogNumber;
        // Stored again without an edit, the system is the same.
        EXPECT_FALSE(w.Store(2)) << c.catalogNumber;
    }

    // The user turning the reference on searches for the motor data.
    ASSERT_FALSE(autoSearch->isChecked());
    // The user turning the reference on searches with the loaded 40, at the voltage the editor
    // shows, and replaces the stored number.
    QTest::mouseClick(autoSearch, Qt::LeftButton);
    EXPECT_TRUE(autoSearch->isChecked());
    EXPECT_EQ(catalogNumber->text(), QStringLiteral("RQ800-2A-004000"));
    EXPECT_TRUE(info->isVisible());
}

// "Import Duty Cycle...": the dialog's points go into the rows as typing them would (the system
// only on store), with the hours per year when asked; Cancel leaves the rows as they were.
TEST(SystemEditor, ImportDutyCycleFillsTheRowsOrChangesNothing)
{
    TEditorWindow w;
    ASSERT_TRUE(w.Active);
    ASSERT_EQ(ShownTimes(w), FanTimes);
    // A label is set before importing, so the test can see it survive Cancel and be cleared by
    // Apply.
    w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl3"))->setEditText(QStringLiteral("Night"));
    w.Store(1);
    // Kept so the test can show that the system is untouched until the editor is stored.
    const quint16 storedTime = w.System(1)->GetFlow_Time(1);
    QSignalSpy edited(w.Editor, &TSystemEditor::edited);
    auto *import = w.Find<QPushButton>(QStringLiteral("ImportDutyCycleButton"));
    ASSERT_NE(import, nullptr);

    // The dialog as the user drives it once the editor opened it.
    auto answer = [](bool apply, bool hours) {
        // The click opens a modal dialog whose loop blocks the click until the dialog closes. The
        // answer is therefore queued on a zero timer, which fires inside that loop. An ASSERT
        // failing here only leaves this lambda.
        QTimer::singleShot(0, [apply, hours] {
            auto *dialog = qobject_cast<TDutyCycleImportDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(
                dialog->LoadFile(QStringLiteral(PLENMARK_TEST_DATA "/cli/dutycycle/hourly_semicolon.csv")));
            dialog->findChild<QCheckBox *>(QStringLiteral("TrendLogHoursPerYear"))->setChecked(hours);
            // With no button name the dialog is rejected, which must behave as Cancel.
            const char *button = apply ? "TrendLogApply" : nullptr;
            if (button)
                QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
            else
                dialog->reject();
        });
    };

    // Cancel, even with the hours box checked, leaves the times, the labels and the edited signal
    // untouched.
    answer(false, true);
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(ShownTimes(w), FanTimes);
    EXPECT_EQ(w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl3"))->currentText(),
              QStringLiteral("Night"));
    EXPECT_EQ(edited.count(), 0);

    answer(true, true);
    QTest::mouseClick(import, Qt::LeftButton);
    // Apply writes the file's times into the rows, sets the flows to 100 down to 10 with no row
    // alternate, clears the labels, selects hours per year and emits edited once. The times add to
    // 100.
    EXPECT_EQ(ShownTimes(w), (std::array<int, 10>{23, 22, 0, 0, 0, 22, 11, 0, 0, 22}));
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(w.Fields.ReadFieldAsInteger(Parameter::FlowPercent(r), -1), 110 - 10 * r);
        EXPECT_FALSE(w.Find<QCheckBox>(QStringLiteral("Peak%1").arg(110 - 10 * r))->isChecked());
    }
    EXPECT_EQ(w.Find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl3"))->currentText(), QString());
    EXPECT_EQ(w.Find<QLabel>(QStringLiteral("TotalDutyCycle"))->text(), QStringLiteral("100%"));
    EXPECT_TRUE(w.Find<QRadioButton>(QStringLiteral("YearSelect2"))->isChecked());
    EXPECT_EQ(w.Fields.ReadFieldAsInteger(Parameter::HoursPerYear, -1), 7884);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_TRUE(w.Editor->CheckDutyCycle(true));
    // The system has not changed yet; storing the editor takes the points over.
    EXPECT_EQ(w.System(1)->GetFlow_Time(1), storedTime);
    // Storing is what moves the imported points and the hours into the system, and it reports the
    // change.
    EXPECT_TRUE(w.Store(1));
    EXPECT_EQ(w.System(1)->GetFlow_Time(1), 23);
    EXPECT_EQ(w.System(1)->Hours_PerYear(), 7884);
}

} // namespace

// The step pages on their own: Step 1's fields and address layout, Step 2's amounts and feature
// layout, the Step 3 overview, the Step 4 result views and the Step 5 report choices, driven with
// real key presses and clicks on the offscreen platform.
#include "LifeCycleTexts.h"
#include "MessageSink.h"
#include "ProjectState.h"
#include "SystemBeep.h"
#include "TCustomerStep.h"
#include "TEnergyEstimationView.h"
#include "TFinalReportStep.h"
#include "THeadlessProject.h"
#include "TParameterEdit.h"
#include "TProjectOverview.h"
#include "TUtilityStep.h"
#include "XebEnergyFeatures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

// A compile-time concatenation with the resources-directory macro; CalculatedSample opens this
// sample.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// A caption as the user reads it, without its accelerator mark.
QString shown(const QString &caption)
{
    // Copies the caption and removes every "&", so "&Help" reads "Help".
    return QString(caption).remove(QLatin1Char('&'));
}

// Uses EXPECT rather than ASSERT, since ASSERT needs a void function. A missing child is recorded
// as a failure and nullptr is returned.
template <class T> T *child(const QWidget &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Lets every layout of the window finish: each nested layout asks its parent's only once it is
// done itself.
void settle()
{
    // Sixteen passes cover sixteen levels of nesting; a deeper page would still have outer layouts
    // pending when the test measures.
    constexpr int nestingDepth = 16;
    for (int level = 0; level < nestingDepth; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Delivers the resizes and moves the finished layouts posted.
    QApplication::processEvents();
}

// Clicks a radio button or check box on its mark, where a click always counts.
void clickMark(QAbstractButton *button)
{
    // Clicks at half the button's height from its top-left corner; a box 20 pixels high is clicked
    // at (10, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
}

// Shows a page as a window of its own at the main window's size, active, with its layout done.
void showPage(QWidget &page)
{
    // Pages are shown at 1280 by 800.
    page.resize(1280, 800);
    page.show();
    page.activateWindow();
    // Active rather than only exposed: focus changes, and the focus-out events the pages react to,
    // need an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    settle();
}

// Where a widget lies on its page.
QRect placeOn(const QWidget &page, const QWidget *widget)
{
    // mapTo needs `page` to be an ancestor of `widget`; the result is the widget's rectangle in
    // page coordinates.
    return QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size());
}

// Switches features on and off for the life of the object and restores them afterwards.
class TFeatures
{
  public:
    // The "on" list is applied first, so a feature named in both lists ends up off.
    TFeatures(std::initializer_list<Feature> on, std::initializer_list<Feature> off)
    {
        for (Feature feature : on)
            FeatureSet().SwitchFeatureOn(feature);
        for (Feature feature : off)
            FeatureSet().SwitchFeatureOff(feature);
    }

  private:
    // A member, so it is constructed before the constructor body switches anything. It captures
    // the set beforehand and restores it when the object is destroyed.
    TFeatureSetGuard m_guard;
};

// The utility panels that the shipped program hides in part.
const std::initializer_list<Feature> kUtilityFeatures = {
    Feature::AlternateRate, Feature::DemandCharge, Feature::DemandChargeRebate, Feature::UtilityIncentive};

// Every test starts from, and leaves behind, the feature set as ResetFeatureSet makes it.
class StepPages : public ::testing::Test
{
  protected:
    void SetUp() override { ResetFeatureSet(); }
    void TearDown() override { ResetFeatureSet(); }

    TRecordingMessageSink m_messages;
    // Declared after m_messages and takes it by reference: member order makes the sink exist first
    // and die last.
    TProjectState m_state{m_messages};
};

// ---------------------------------------------------------------------------------------------
// Step 1

TEST_F(StepPages, CustomerFieldsKeepTheirLimitsAndKeyRules)
{
    TCustomerStep page;
    showPage(page);
    // Fifty characters, more than any limit tested here.
    const QString fifty(50, QLatin1Char('x'));
    const struct {
        const char *Field;
        QString Typed;
        QString Expected;
    } cases[] = {
        // The texts that reach the project file refuse "=", "[" and "]".
        {"ProjectName", "Plant=North [B]", "PlantNorth B"},
        {"ContactFor", "J. [Smith]", "J. Smith"},
        {"TitleFor", "Head=Engineer", "HeadEngineer"},
        {"CompanyFor", "A&B Ltd.", "A&B Ltd."},
        {"AddressFor", "1 Main St. [rear]", "1 Main St. rear"},
        {"CityFor", "Spring=field", "Springfield"},
        {"StateFor", "I=L", "IL"},
        {"CountryFor", "[USA]", "USA"},
        {"EmailFor", "a=b@c.com", "ab@c.com"},
        // Limits.
        {"ProjectName", fifty, QString(45, QLatin1Char('x'))},
        {"TitleFor", fifty, QString(25, QLatin1Char('x'))},
        {"StateFor", "ILX", "IL"},
        {"EmailFor", fifty, QString(45, QLatin1Char('x'))},
        // The zip takes digits only, five of them.
        {"ZipFor", "62a70-19", "62701"},
        {"ZipFor", "1234567", "12345"},
        // Telephone and fax take every key.
        {"AreaCodeFor", "(2=", "(2="},
        {"AreaCodeFor", "2175", "217"},
        {"TelFor", "555-CALL [1]", "555-CALL [1]"},
        {"FaxFor", "fax=555", "fax=555"},
    };
    // Each field is emptied and typed key by key, so the per-key filter and length limit apply.
    // For example, "Plant=North [B]" loses "=", "[" and "]"; in "62a70-19" only the digits 6, 2,
    // 7, 0 and 1 fit, and the last 9 exceeds the five.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Typed.toStdString());
        auto *edit = child<QLineEdit>(page, QLatin1String(c.Field));
        edit->clear();
        edit->setFocus();
        // keyClicks sends one key event per character to the edit.
        QTest::keyClicks(edit, c.Typed);
        EXPECT_EQ(edit->text(), c.Expected);
    }
}

TEST_F(StepPages, CustomerStepAnnouncesUserEditsOnly)
{
    TCustomerStep page;
    showPage(page);
    QSignalSpy nameEdited(&page, &TCustomerStep::projectNameEdited);
    QSignalSpy nameExited(&page, &TCustomerStep::projectNameExited);
    QSignalSpy customerEdited(&page, &TCustomerStep::customerEdited);

    CustomerInfo_Rec info;
    info.Project = QStringLiteral("North Plant");
    info.Contact = QStringLiteral("J. Smith");
    info.Company = QStringLiteral("Acme");
    info.Title = QStringLiteral("Engineer");
    info.Address = QStringLiteral("1 Main St.");
    info.City = QStringLiteral("Springfield");
    info.State = QStringLiteral("IL");
    info.Zip = QStringLiteral("62701");
    info.Country = QStringLiteral("USA");
    info.Tel_Area = QStringLiteral("217");
    info.Tel_Num = QStringLiteral("555 0100");
    info.Fax_Num = QStringLiteral("555 0101");
    info.E_Mail = QStringLiteral("js@acme.example");
    // Loading fields emits none of the edit signals, so both spies stay at 0.
    page.LoadCustomerFields(info);
    EXPECT_EQ(nameEdited.count() + customerEdited.count(), 0);
    EXPECT_EQ(page.ProjectNameText(), info.Project);
    // Pairs each customer field with the text it must read back after loading, and again with
    // emptiness after Clear.
    const std::pair<TCustomerField, QString> loaded[] = {
        {cufContact, info.Contact}, {cufCompany, info.Company}, {cufTitle, info.Title},
        {cufAddress, info.Address}, {cufCity, info.City},       {cufState, info.State},
        {cufZip, info.Zip},         {cufCountry, info.Country}, {cufTelArea, info.Tel_Area},
        {cufTelNum, info.Tel_Num},  {cufFaxNum, info.Fax_Num},  {cufEMail, info.E_Mail},
    };
    for (const auto &[field, text] : loaded)
        EXPECT_EQ(page.CustomerFieldText(field), text) << field;

    // Typing: the project name has its own signal; leaving it announces the exit.
    page.ProjectNameEdit()->setFocus();
    // Two keys give two projectNameEdited emissions; customerEdited is untouched, because the
    // project name has its own signal.
    QTest::keyClicks(page.ProjectNameEdit(), QStringLiteral(" 2"));
    EXPECT_EQ(nameEdited.count(), 2);
    EXPECT_EQ(customerEdited.count(), 0);
    // Moving focus away from the project name emits projectNameExited once.
    child<QLineEdit>(page, QStringLiteral("ContactFor"))->setFocus();
    EXPECT_EQ(nameExited.count(), 1);
    // Typing into a customer field emits customerEdited per key; one key here.
    QTest::keyClicks(child<QLineEdit>(page, QStringLiteral("ContactFor")), QStringLiteral("x"));
    EXPECT_EQ(customerEdited.count(), 1);

    // "Clear" empties every field, the project name too, and tells the window.
    QSignalSpy cleared(&page, &TCustomerStep::fieldsCleared);
    // ClearInfo empties every field and emits fieldsCleared once.
    QTest::mouseClick(child<QPushButton>(page, QStringLiteral("ClearInfo")), Qt::LeftButton);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(page.ProjectNameText(), QString());
    for (const auto &entry : loaded)
        EXPECT_EQ(page.CustomerFieldText(entry.first), QString()) << entry.first;

    QSignalSpy contact(&page, &TCustomerStep::editContactInformationRequested);
    // BitBtn10 asks the window to edit contact information.
    QTest::mouseClick(child<QPushButton>(page, QStringLiteral("BitBtn10")), Qt::LeftButton);
    EXPECT_EQ(contact.count(), 1);
}

// The limits hold what the user types or pastes; a loaded project's longer text stays whole.
TEST_F(StepPages, CustomerLimitsNeverCutLoadedTexts)
{
    TCustomerStep page;
    showPage(page);
    // 49 characters exceed the project name's 45 and 30 exceed the title's 25, so both stand for
    // longer texts from a loaded project.
    const QString name49(49, QLatin1Char('n'));
    const QString title30(30, QLatin1Char('t'));
    const struct {
        const char *Field;
        QString Loaded;
        bool SelectAll;
        QString Typed;  // typed key by key
        QString Pasted; // then pasted
        QString Expected;
    } cases[] = {
        {"ProjectName", name49, false, "x", "", name49},
        {"TitleFor", title30, false, "x", "", title30},
        {"ProjectName", name49, false, "", "more", name49},
        {"ProjectName", "", false, "", QString(50, QLatin1Char('p')), QString(45, QLatin1Char('p'))},
        {"ProjectName", name49, true, "", "North Plant", "North Plant"},
        {"TitleFor", "Engineer", false, "", " in charge", "Engineer in charge"},
    };
    // For example, a loaded 49-character name refuses a typed "x" and a pasted "more" as a whole,
    // keeping all 49. Fifty pasted characters in an empty name are cut to 45. With everything
    // selected, "North Plant" replaces the text. "Engineer" plus " in charge" is 18 characters and
    // fits 25.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + c.Expected.toStdString());
        auto *edit = child<QLineEdit>(page, QLatin1String(c.Field));
        // setText is not limited, so loaded text is kept whole.
        edit->setText(c.Loaded);
        EXPECT_EQ(edit->text(), c.Loaded);
        edit->setFocus();
        // end(false) moves the cursor to the end without selecting, so typing and pasting append.
        edit->end(false);
        if (c.SelectAll) edit->selectAll();
        QTest::keyClicks(edit, c.Typed);
        if (!c.Pasted.isEmpty()) {
            QApplication::clipboard()->setText(c.Pasted);
            // Ctrl+V pastes the clipboard text at the cursor, replacing any selection.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(edit->text(), c.Expected);
    }
}

// Feature 38 keeps city, state and zip apart; without it the zip field holds the whole line with
// the address field's width, limit and filter.
TEST_F(StepPages, AddressLayoutFollowsFeature38)
{
    // The first case leaves CityStateZip as ResetFeatureSet set it, and expects separate fields,
    // so the feature is on by default.
    const struct {
        bool CityStateZip;
        QString Label;
        bool SeparateFields;
        QString Typed;
        QString Expected;
    } cases[] = {
        {true, "City, State:", true, "Springfield, IL 62701", "62701"},
        {false, "City / State / Zip:", false, "Springfield, IL 62701", "Springfield, IL 62701"},
        {false, "City / State / Zip:", false, "Spring=field [IL]", "Springfield IL"},
        {false, "City / State / Zip:", false, QString(50, QLatin1Char('z')), QString(45, QLatin1Char('z'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        // Restores the feature set at the end of each iteration.
        TFeatureSetGuard guard;
        if (!c.CityStateZip) FeatureSet().SwitchFeatureOff(Feature::CityStateZip);
        // Built after the switch, so the page lays out its address rows for the feature set at
        // construction.
        TCustomerStep page;
        showPage(page);
        // Compared without the accelerator mark.
        EXPECT_EQ(shown(child<QLabel>(page, QStringLiteral("lblStp1_CityStatZip"))->text()), c.Label);
        for (const char *name : {"CityFor", "StateFor", "lblStp1_Zip", "lblStp1_CityStatSepr"})
            EXPECT_EQ(child<QWidget>(page, QLatin1String(name))->isVisible(), c.SeparateFields) << name;
        auto *zip = child<QLineEdit>(page, QStringLiteral("ZipFor"));
        zip->setFocus();
        // With separate fields only the five digits of "Springfield, IL 62701" stay. Without them
        // the whole line stays, less "=", "[" and "]", up to 45 characters.
        QTest::keyClicks(zip, c.Typed);
        EXPECT_EQ(zip->text(), c.Expected);
        if (!c.SeparateFields) {
            // Without separate fields the zip edit takes the address edit's left edge and width,
            // both compared in page coordinates.
            const QRect address = placeOn(page, child<QLineEdit>(page, QStringLiteral("AddressFor")));
            EXPECT_EQ(placeOn(page, zip).left(), address.left());
            EXPECT_EQ(zip->width(), address.width());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Step 2

// A panel hidden by a feature gives its place to the next one: nothing below it keeps a gap.
TEST_F(StepPages, UtilityPanelsHiddenByFeaturesLeaveNoGap)
{
    // The utility panels stand 40 apart; "Restore" follows the kW/kVA panel directly.
    constexpr int utilityGap = 40;
    // Before lists features off in both layouts, Off the one switched off only in the second,
    // Hidden the panel it hides, Next the panel that must move up, and GapTaken the spacing that
    // disappears with the panel.
    const struct {
        std::vector<Feature> Before; // already off in both layouts
        Feature Off;
        const char *Hidden;
        const char *Next;
        int GapTaken;
    } cases[] = {
        {{}, Feature::AlternateRate, "pnlStp2_UtilAltrRate", "pnlStp2_UtilDmndChrg", utilityGap},
        {{}, Feature::DemandCharge, "pnlStp2_UtilDmndChrg", "pnlStp2_UtilInctRebt", utilityGap},
        {{Feature::DemandCharge}, Feature::DemandChargeRebate, "pnlStp2_KvaKw", "pnlStp2_Rstr", 0},
        {{}, Feature::UtilityIncentive, "pnlStp2_UtilInctRebt", "pnlStp2_KvaKw", utilityGap},
        {{Feature::AlternateRate},
         Feature::DemandCharge,
         "pnlStp2_UtilDmndChrg",
         "pnlStp2_UtilInctRebt",
         utilityGap},
    };
    // Builds a fresh page with the four utility features on and the given ones switched off. It
    // returns the hidden panel's visibility, its place, and the next panel's place. The local
    // TFeatures restores the set on return, so both calls start alike.
    auto layoutWith = [this](const std::vector<Feature> &off, const char *hidden, const char *next) {
        TFeatures all(kUtilityFeatures, {});
        for (Feature feature : off)
            FeatureSet().SwitchFeatureOff(feature);
        TUtilityStep page(m_state);
        // Called before the page is shown, as for every step page here.
        page.CompleteConstruction();
        showPage(page);
        auto *hiddenPanel = child<QWidget>(page, QLatin1String(hidden));
        // The rectangles are copied out before the page and the guard are destroyed.
        return std::make_tuple(hiddenPanel->isVisible(), placeOn(page, hiddenPanel),
                               placeOn(page, child<QWidget>(page, QLatin1String(next))));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Hidden);
        // Measured first with the panel shown, as the reference for the second layout.
        const auto [shownBefore, hiddenBefore, nextBefore] = layoutWith(c.Before, c.Hidden, c.Next);
        std::vector<Feature> off = c.Before;
        off.push_back(c.Off);
        const auto [shownAfter, hiddenAfter, nextAfter] = layoutWith(off, c.Hidden, c.Next);
        EXPECT_TRUE(shownBefore);
        EXPECT_FALSE(shownAfter);
        // For example, a panel 100 high at y = 200 with its neighbour at 340 (200 + 100 + 40) must
        // leave the neighbour at 200. In the third case DemandChargeRebate hides the kW/kVA panel,
        // and Restore follows it with no gap.
        EXPECT_EQ(nextAfter.top(), nextBefore.top() - hiddenBefore.height() - c.GapTaken);
        // Only the vertical place changes; the column stays.
        EXPECT_EQ(nextAfter.left(), nextBefore.left());
    }
}

TEST_F(StepPages, UtilityStepLabelsFollowTheParameterTableAndFeatures)
{
    {
        // Both this TFeatures and this page end at the closing brace, restoring the feature set
        // before the reduced page is built.
        TFeatures all(kUtilityFeatures, {});
        TUtilityStep page(m_state);
        page.CompleteConstruction();
        // The label is the parameter table's title plus a colon; Prm[4] holds "Base Rate".
        EXPECT_EQ(child<QLabel>(page, QStringLiteral("lblA104"))->text(), m_state.Prm[4].Title + ":");
        EXPECT_EQ(m_state.Prm[4].Title, "Base Rate");
        // One call sets all four currency labels.
        page.UpdateCurrencyLabels(QStringLiteral("EUR"));
        for (const char *name : {"lblA104_Crcy", "lblA105_Crcy", "lblA106_Crcy", "lblA107_Crcy"})
            EXPECT_EQ(child<QLabel>(page, QLatin1String(name))->text(), "EUR") << name;
        // isHidden, because the page is not shown: isVisible would be false for every child of an
        // unshown page.
        EXPECT_FALSE(child<QRadioButton>(page, QStringLiteral("Incentive01"))->isHidden());
    }
    // With the four utility features on and IncentiveIntervalChoice off, both interval radio
    // buttons are hidden and the description changes.
    TFeatures off(kUtilityFeatures, {Feature::IncentiveIntervalChoice});
    TUtilityStep page(m_state);
    page.CompleteConstruction();
    EXPECT_TRUE(child<QRadioButton>(page, QStringLiteral("Incentive01"))->isHidden());
    EXPECT_TRUE(child<QRadioButton>(page, QStringLiteral("Incentive02"))->isHidden());
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("lblStp2_UtilInctRebt_Desc"))->text(),
              "Some utilities offer a one-time incentive for customers that install a drive system.");
}

// Leaving an amount limits it to its parameter's range with a beep, and shows it with the
// parameter's decimals.
TEST_F(StepPages, UtilityAmountsAreCheckedWhenLeft)
{
    TFeatures all(kUtilityFeatures, {});
    TUtilityStep page(m_state);
    page.CompleteConstruction();
    showPage(page);
    QSignalSpy edited(&page, &TUtilityStep::utilityEdited);
    const struct {
        const char *Edit;
        QString Typed;
        QString Expected;
        bool Beep;
    } cases[] = {
        {"A104", "0.08", "0.080", false},
        {"A104", "5", "1.000", true},
        {"A105", "0.1", "0.100", false},
        {"A105", "-1", "0.000", true},
        {"A106", "12.5", "12.50", false},
        {"A106", "250", "100.00", true},
        // At most six characters are typed.
        {"A107", "1234567", "99,999.0", true},
        {"A107", "500", "500.0", false},
        {"A107", "123456", "99,999.0", true},
    };
    // For example, "5" in A104 exceeds its range and becomes 1.000, with a beep and three
    // decimals. "-1" in A105 becomes 0.000, and "250" in A106 becomes 100.00. In A107 only
    // "123456" of "1234567" is typed, and leaving turns it into the maximum 99,999.0.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Edit) + " <- " + c.Typed.toStdString());
        auto *edit = child<TParameterEdit>(page, QLatin1String(c.Edit));
        edit->setFocus();
        // Selecting everything first makes the typed text replace the previous case's value.
        edit->selectAll();
        QTest::keyClicks(edit, c.Typed);
        // The six-character limit applies to typing, before the field is left.
        EXPECT_LE(edit->text().size(), 6);
        // Both counts are read before focus leaves, so the differences below come from leaving
        // alone.
        const int beeps = MessageBeepCount();
        const int announced = static_cast<int>(edited.count());
        // Moving focus to the utility name is what triggers the check on A104 to A107.
        child<QLineEdit>(page, QStringLiteral("UtilityName"))->setFocus();
        EXPECT_EQ(edit->text(), c.Expected);
        EXPECT_EQ(MessageBeepCount() - beeps, c.Beep ? 1 : 0);
        // Each case changes the text, so each leaving announces exactly once, clamped or not.
        EXPECT_EQ(edited.count() - announced, 1);
    }
    // Passing through a field without a change announces nothing.
    auto *rate = child<TParameterEdit>(page, QStringLiteral("A104"));
    // Entering and leaving A104 without typing emits nothing: the announcement needs a change, not
    // just a focus-out.
    const int announced = static_cast<int>(edited.count());
    rate->setFocus();
    child<QLineEdit>(page, QStringLiteral("UtilityName"))->setFocus();
    EXPECT_EQ(edited.count(), announced);
    // A value the window writes may be longer than six characters.
    rate->setText(QStringLiteral("99,999.0"));
    // setText is not held to the six characters typing allows.
    EXPECT_EQ(rate->text(), "99,999.0");
}

TEST_F(StepPages, UtilityChoicesAndRestore)
{
    TFeatures all(kUtilityFeatures, {});
    TUtilityStep page(m_state);
    page.CompleteConstruction();
    showPage(page);
    // Each rate names what it is per: energy per kWh, the demand per kW or kVA as chosen.
    auto unit = [&page](const char *edit) {
        // Builds the unit label's name from the edit's, for example "lblA106_Unit" for "A106".
        return child<QLabel>(page, QStringLiteral("lbl%1_Unit").arg(QLatin1String(edit)))->text();
    };
    EXPECT_EQ(unit("A104"), "per kWh");
    EXPECT_EQ(unit("A105"), "per kWh");
    EXPECT_EQ(unit("A106"), "per kW");
    page.SetUtilityNameText(QStringLiteral("City Power"));
    // Choice 1 is kVA, and the demand rate's unit follows it.
    page.SetKwKvaChoice(1);
    EXPECT_EQ(unit("A106"), "per kVA");
    // Window-side setup: interval incentive and the value 7 in all four amounts, all done before
    // the spy exists.
    page.SetIncentiveOneTime(false);
    for (const char *name : {"A104", "A105", "A106", "A107"})
        child<QLineEdit>(page, QLatin1String(name))->setText(QStringLiteral("7"));
    // The user's choices are announced; the window's are not.
    QSignalSpy edited(&page, &TUtilityStep::utilityEdited);
    EXPECT_EQ(edited.count(), 0);
    // Clicking Incentive01 selects the one-time incentive and announces it once.
    clickMark(child<QRadioButton>(page, QStringLiteral("Incentive01")));
    EXPECT_TRUE(page.IncentiveOneTime());
    EXPECT_EQ(edited.count(), 1);
    auto *kvaKw = child<QComboBox>(page, QStringLiteral("KvaKw"));
    kvaKw->setFocus();
    // Up moves the combo box from index 1, kVA, to 0, kW: one more announcement.
    QTest::keyClick(kvaKw, Qt::Key_Up);
    EXPECT_EQ(page.KwKvaChoice(), 0);
    EXPECT_EQ(edited.count(), 2);
    // A typed key in the utility name is announced too.
    QTest::keyClicks(child<QLineEdit>(page, QStringLiteral("UtilityName")), QStringLiteral("X"));
    EXPECT_EQ(edited.count(), 3);

    QSignalSpy restore(&page, &TUtilityStep::restoreRequested);
    // Restore emits restoreRequested and resets the page: empty name, kW, one-time incentive, and
    // each of A104 to A107 showing its parameter's Default_Value_Text.
    QTest::mouseClick(child<QPushButton>(page, QStringLiteral("bibStp2_Rstr")), Qt::LeftButton);
    EXPECT_EQ(restore.count(), 1);
    EXPECT_EQ(page.UtilityNameText(), QString());
    EXPECT_EQ(page.KwKvaChoice(), 0);
    EXPECT_TRUE(page.IncentiveOneTime());
    // Edit "A10n" is checked against Prm[n], for n from 4 to 7.
    for (int parameter : {4, 5, 6, 7})
        EXPECT_EQ(child<QLineEdit>(page, QStringLiteral("A10%1").arg(parameter))->text(),
                  m_state.Prm[static_cast<size_t>(parameter)].Default_Value_Text)
            << parameter;
}

// ---------------------------------------------------------------------------------------------
// Step 3 and Step 4 with the sample project

class CalculatedSample : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetFeatureSet();
        // If the sample cannot be opened, the test body is skipped.
        ASSERT_TRUE(m_project.Open(kSample));
        // Run before any test reads the results, which come from the project's estimation.
        m_project.CalculateAll();
    }
    void TearDown() override { ResetFeatureSet(); }
    const TEnergyResults &results() const { return m_project.Estimation().Results(); }

    THeadlessProject m_project{true};
};

// Every label of a result field on Step 4 shows the field's text as the results layer made it.
TEST_F(CalculatedSample, EnergyEstimationShowsEveryResultFieldAsMade)
{
    TEnergyEstimationView view(m_project.State());
    view.CompleteConstruction();
    // Before ShowResults every field reads "N/A".
    for (int n = 0; n < ResultFieldCount; ++n)
        EXPECT_EQ(view.ResultFieldText(n), "N/A") << n;
    view.ShowResults(results());
    // The reference texts and colours all tests here compare against.
    const TResultFields &fields = results().Fields;

    // The figures of the project overview and the system calculation, and their hidden copies for
    // the report; the rest belong to Step 3, Step 5 and the chart panels.
    const std::set<int> elsewhere = {0,  1,  2,  4,  5,  6,  7,  37, 38, 39, 40, 41, 42, 43, 44, 45,
                                     48, 49, 50, 51, 52, 56, 57, 58, 59, 93, 94, 95, 96, 97, 98};
    // Counts the labels found on this view across all fields.
    int labels = 0;
    for (int n = 0; n < ResultFieldCount; ++n) {
        EXPECT_EQ(view.ResultFieldText(n), fields.Text(n)) << n;
        bool found = false;
        // A field may name several labels, one shown and hidden copies. Each present one must show
        // the field's text, and names absent from this view are skipped.
        for (const QString &name : TResultFields::ControlNames(n)) {
            auto *label = view.findChild<QLabel *>(name);
            if (!label) continue;
            found = true;
            ++labels;
            EXPECT_EQ(label->text(), fields.Text(n)) << name.toStdString();
            // The colour is checked only for fields whose colour is valid, against the label's
            // WindowText.
            if (fields.Colour(n).isValid()) {
                EXPECT_EQ(label->palette().color(QPalette::WindowText), fields.Colour(n))
                    << name.toStdString();
            }
        }
        // A field has a label on this view exactly when it is not in `elsewhere`, so both a stray
        // label and an absent one fail.
        EXPECT_EQ(found, elsewhere.count(n) == 0) << n;
    }
    EXPECT_GT(labels, 60);
    EXPECT_EQ(view.ResultFieldText(ResultField::SystemIdLabel), fields.Text(ResultField::SystemIdLabel));
    EXPECT_TRUE(fields.Colour(ResultField::PaybackLabel02).isValid());

    // The Year 2 .. 5 rebate row follows the results.
    TEnergyResults yearly = results();
    // A copy of the results with only the rebate row's flag changed. Trying both values checks
    // that the row hides and also reappears.
    for (bool visible : {true, false}) {
        yearly.UtilityRebateRowVisible = visible;
        view.ShowResults(yearly);
        EXPECT_EQ(child<QWidget>(view, QStringLiteral("pnlStp4_SystCalc_UtilRebt"))->isHidden(), !visible);
    }
}

// The life-cycle panels show the results layer's texts: the project's on the overview, the
// selected system's beside its payback estimation, each under its caption, with the settings.
TEST_F(CalculatedSample, LifeCyclePanelsShowTheProjectAndTheSystem)
{
    TEnergyEstimationView view(m_project.State());
    view.CompleteConstruction();
    const TResultFields &fields = results().Fields;
    // Before ShowResults the life-cycle fields read "N/A".
    for (int n = LifeCycleFieldFirst; n < LifeCycleFieldFirst + LifeCycleFieldCount; ++n)
        EXPECT_EQ(view.ResultFieldText(n), "N/A") << n;
    view.ShowResults(results());
    // The project panel adds LifeCycleProjectOffset to each figure's field, the system panel adds
    // 0. Mode picks which panel shows, and ChartTab is the tab its chart button must ask for.
    const struct {
        const char *Panel;
        int Offset;
        const char *Settings;
        int Mode;
        const char *ChartTab;
    } panels[] = {{"pnlStp4_Over_LifeCycle", ResultField::LifeCycleProjectOffset, "LifeCycle_Settings3", 1,
                   "tasGrph_Proj_LifeCycl"},
                  {"pnlStp4_SystCalc_LifeCycle", 0, "LifeCycle_Settings", 3, "tasGrph_Syst_LifeCycl"}};
    QSignalSpy tabs(&view, &TEnergyEstimationView::graphTabRequested);
    for (const auto &p : panels) {
        SCOPED_TRACE(p.Panel);
        auto *panel = child<QWidget>(view, QString::fromLatin1(p.Panel));
        // Mode 1 shows the overview and mode 3 the system calculation, as
        // EnergyEstimationModesShowTheirPanels checks.
        view.SetStep4Mode(p.Mode);
        // Shown after the mode is set, so isVisible reports the panel really shown.
        view.show();
        EXPECT_TRUE(panel->isVisible());
        for (const TLifeCycleFigure &figure : LifeCycleFigures) {
            // One figure list serves both panels, shifted by the panel's offset.
            const int field = figure.Field + p.Offset;
            // The first control name of the field; value(0) gives an empty string when the field
            // has none.
            const QString name = TResultFields::ControlNames(field).value(0);
            auto *value = panel->findChild<QLabel *>(name);
            ASSERT_NE(value, nullptr) << name.toStdString();
            EXPECT_EQ(value->text(), fields.Text(field)) << name.toStdString();
            EXPECT_NE(value->text(), "N/A") << name.toStdString();
            // The caption's name is the panel name, "_", and the value label's name from its
            // eleventh character on, with one trailing "3" removed.
            EXPECT_NE(
                panel->findChild<QLabel *>(QString::fromLatin1(p.Panel) + QStringLiteral("_") +
                                           name.mid(10).remove(QRegularExpression(QStringLiteral("3$")))),
                nullptr)
                << "caption of " << name.toStdString();
        }
        auto *settings = panel->findChild<QLabel *>(QString::fromLatin1(p.Settings));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->text(), fields.Text(ResultField::LifeCycle_Settings));
        // The sample's settings text begins with its period and discount rate.
        EXPECT_TRUE(settings->text().startsWith("15 years, discount rate 5 %"));
        // Its chart button asks for the cash-flow chart of the project or of the system.
        auto *chart =
            panel->findChild<QPushButton *>(QString::fromLatin1(p.Panel) + QStringLiteral("_ChartButton"));
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->isVisible());
        // Cleared before each click, so at(0) is this panel's request.
        tabs.clear();
        QTest::mouseClick(chart, Qt::LeftButton);
        ASSERT_EQ(tabs.count(), 1);
        EXPECT_EQ(tabs.at(0).at(0).toString(), QLatin1String(p.ChartTab));
    }
    // The system's panel follows the system shown: its figures are the results layer's numbers'.
    EXPECT_EQ(view.ResultFieldText(ResultField::LifeCycle_NetPresentValue),
              fields.Text(ResultField::LifeCycle_NetPresentValue));
    // Project and system net present values differ in the sample, so the check above cannot pass
    // by showing the project's figure.
    EXPECT_NE(results().SystemLifeCycle.NetPresentValue, results().ProjectLifeCycle.NetPresentValue);
}

TEST_F(CalculatedSample, OverviewShowsTheSystemsMainDataAndFlowPoints)
{
    TProjectOverview overview(m_project.State());
    overview.CompleteConstruction();
    overview.ShowResults(results());
    const TResultFields &fields = results().Fields;
    // Field numbers whose labels lie on the Step 3 overview.
    for (int n : {2,  4,  5,  6,  7,  36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                  48, 49, 50, 51, 91, 92, 93, 94, 95, 96, 97, 98, 0,  1}) {
        QStringList names = TResultFields::ControlNames(n);
        // When a field names more than one label, the overview's is the second; otherwise it is
        // the only one.
        const QString name = names.size() > 1 ? names.at(1) : names.at(0);
        EXPECT_EQ(child<QLabel>(overview, name)->text(), fields.Text(n)) << n;
    }
    // Points run from 1 to FlowPercentCount, and FlowPoints is indexed by the point number itself.
    for (int point = 1; point <= FlowPercentCount; ++point) {
        const TFlowPointTexts &texts = results().FlowPoints[static_cast<size_t>(point)];
        auto text = [&](const char *pattern) {
            // The point number replaces %1 in the label name.
            return child<QLabel>(overview, QString::fromLatin1(pattern).arg(point))->text();
        };
        EXPECT_EQ(text("lblStp3_ProjMgmt_UtilRateType%1_Valu"), texts.RateType) << point;
        EXPECT_EQ(text("lblStp3_ProjMgmt_FlowPerc%1_Valu"), texts.FlowPercent) << point;
        EXPECT_EQ(text("lblStp3_ProjMgmt_FlowPercLabl%1_Valu"), texts.PercentLabel) << point;
        EXPECT_EQ(text("lblStp3_ProjMgmt_FlowTime%1_Valu"), texts.FlowTime) << point;
        EXPECT_NE(overview.findChild<QLabel *>(QStringLiteral("lblStp3_ProjMgmt_DutyCycl%1").arg(point)),
                  nullptr);
        EXPECT_NE(overview.findChild<QWidget *>(
                      QStringLiteral("pnlStp3_ProjMgmt_FlowPercAndFlowTime%1").arg(point)),
                  nullptr);
    }
    overview.UpdateSystemCounter();
    // The sample project has five systems, so the counter reads "5" once updated.
    EXPECT_EQ(child<QLabel>(overview, QStringLiteral("SystemCounterLabel"))->text(), "5");
}

// ---------------------------------------------------------------------------------------------
// Step 3 overview layout

TEST_F(StepPages, OverviewRowsHiddenByFeaturesLeaveNoGap)
{
    // With the demand-charge rebate off, the number of systems follows the installation cost.
    auto rows = [this](bool rebate) {
        // Each call builds its own overview under its own guard, restoring the feature set on
        // return.
        TFeatureSetGuard guard;
        if (!rebate) FeatureSet().SwitchFeatureOff(Feature::DemandChargeRebate);
        TProjectOverview overview(m_state);
        overview.CompleteConstruction();
        showPage(overview);
        // The main-data tab made current with no tab list, then the layout settled again, because
        // changing tabs changes the layout.
        overview.ShowSystemsTabs(TProjectOverview::ttsMainSystemData, {});
        settle();
        return std::make_pair(
            placeOn(overview, child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_UtilDmndChrgRebt"))),
            placeOn(overview, child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_NumbOfSyst"))));
    };
    // With the rebate row shown, the systems row lies below it.
    const auto [rebateRow, systemsBelowRebate] = rows(true);
    const auto [hiddenRebate, systemsRow] = rows(false);
    EXPECT_GT(systemsBelowRebate.top(), rebateRow.top());
    // With the rebate off, the systems row moves up into the rebate row's place.
    EXPECT_EQ(systemsRow.top(), rebateRow.top());
}

TEST_F(StepPages, OverviewShowsTheRowsOfTheApplication)
{
    // Not shown, so rows are checked with isHidden.
    TProjectOverview overview(m_state);
    overview.CompleteConstruction();
    const struct {
        int Application;
        bool HoursPerYear;
        bool MinimumHead;
        bool FlowControl;
        bool DaysAndWeeks;
    } cases[] = {
        {0, false, false, true, true},  // fan
        {1, false, true, true, true},   // pump
        {2, true, false, false, false}, // cooling tower, hours per year
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Application);
        // The application and the hours-per-year flag select the rows: minimum head only for the
        // pump, and for the cooling tower with hours per year, neither flow control nor days and
        // weeks.
        overview.ShowApplicationRows(c.Application, c.HoursPerYear);
        EXPECT_EQ(!child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_FlowMiniHead"))->isHidden(),
                  c.MinimumHead);
        EXPECT_EQ(!child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_FlowType"))->isHidden(),
                  c.FlowControl);
        EXPECT_EQ(!child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_DaysPerWeek"))->isHidden(),
                  c.DaysAndWeeks);
        EXPECT_EQ(!child<QWidget>(overview, QStringLiteral("pnlStp3_ProjMgmt_WeekPerYear"))->isHidden(),
                  c.DaysAndWeeks);
    }
    // A feature that hides a row keeps it hidden.
    TFeatures off({}, {Feature::MinimumHead, Feature::DutyCycle});
    TProjectOverview reduced(m_state);
    reduced.CompleteConstruction();
    // Application 1 would show minimum head, but the feature keeps it hidden, and the duty-cycle
    // row too.
    reduced.ShowApplicationRows(1, false);
    EXPECT_TRUE(child<QWidget>(reduced, QStringLiteral("pnlStp3_ProjMgmt_FlowMiniHead"))->isHidden());
    EXPECT_TRUE(child<QWidget>(reduced, QStringLiteral("pnlStp3_ProjMgmt_DutyCycl"))->isHidden());
    reduced.ShowSystemsTabs(TProjectOverview::ttsMainSystemData, {TProjectOverview::ttsDutyCycleData});
    // Passing the duty-cycle tab in the list does not make it visible while DutyCycle is off.
    EXPECT_FALSE(reduced.SystemsTabs()->isTabVisible(TProjectOverview::ttsDutyCycleData));
}

TEST_F(StepPages, OverviewTabsAndButtons)
{
    TProjectOverview overview(m_state);
    overview.CompleteConstruction();
    showPage(overview);
    QTabWidget *tabs = overview.SystemsTabs();
    // A new overview starts on the navigation tab.
    EXPECT_EQ(tabs->currentIndex(), TProjectOverview::ttsNavigation);
    overview.ShowSystemsTabs(TProjectOverview::ttsMainSystemData, {TProjectOverview::ttsDutyCycleData});
    EXPECT_EQ(tabs->currentIndex(), TProjectOverview::ttsMainSystemData);
    // After the call above, tabs 0 and 1 are invisible and tabs 2 and 3 visible; the array needs
    // one entry per tab.
    const bool expected[] = {false, false, true, true};
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_EQ(tabs->isTabVisible(tab), expected[tab]) << tab;

    QSignalSpy add(&overview, &TProjectOverview::addSystemRequested);
    // Add emits addSystemRequested once.
    QTest::mouseClick(child<QPushButton>(overview, QStringLiteral("Add")), Qt::LeftButton);
    EXPECT_EQ(add.count(), 1);
    // Back to the navigation tab, with no tab list, before BitBtn25 is clicked.
    overview.ShowSystemsTabs(TProjectOverview::ttsNavigation, {});
    QSignalSpy customer(&overview, &TProjectOverview::customerInformationRequested);
    QTest::mouseClick(child<QPushButton>(overview, QStringLiteral("BitBtn25")), Qt::LeftButton);
    EXPECT_EQ(customer.count(), 1);
    // An empty project state gives a counter of "0".
    EXPECT_EQ(child<QLabel>(overview, QStringLiteral("SystemCounterLabel"))->text(), "0");
}

// ---------------------------------------------------------------------------------------------
// Step 4 views

TEST_F(StepPages, EnergyEstimationModesShowTheirPanels)
{
    TEnergyEstimationView view(m_state);
    view.CompleteConstruction();
    const struct {
        int Mode;
        bool Overview;
        bool SingleButtons;
        bool MultiButtons;
        bool DefinedSystems;
        bool Calculation;
    } cases[] = {
        {1, true, false, true, true, false},
        {2, true, true, false, false, false},
        {3, false, false, false, false, true},
        {0, false, false, false, false, true}, // mode 0 changes nothing
    };
    // Mode 1 shows the overview with the multi-system buttons and the defined-systems list. Mode 2
    // shows the overview with the single-system buttons. Mode 3 shows only the calculation panel.
    // Mode 0 leaves mode 3's panels as they are.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Mode);
        view.SetStep4Mode(c.Mode);
        EXPECT_EQ(!child<QWidget>(view, QStringLiteral("pnlStp4_Over"))->isHidden(), c.Overview);
        EXPECT_EQ(!child<QWidget>(view, QStringLiteral("pnlStp4_Over_Btns_Sngl"))->isHidden(),
                  c.SingleButtons);
        EXPECT_EQ(!child<QWidget>(view, QStringLiteral("pnlStp4_Over_Btns_Mult"))->isHidden(),
                  c.MultiButtons);
        // isVisibleTo(&view) tells whether the list would show if the view were shown; the view
        // itself is not.
        EXPECT_EQ(view.DefinedSystemsList()->isVisibleTo(&view), c.DefinedSystems);
        EXPECT_EQ(!child<QWidget>(view, QStringLiteral("pnlStp4_SystCalc"))->isHidden(), c.Calculation);
    }
    // Mode 0 is ignored, so the mode stays 3.
    EXPECT_EQ(view.Step4Mode(), 3);
    EXPECT_EQ(child<QLabel>(view, QStringLiteral("lblStp4_SystCalc_PaybEstm"))->text(),
              "Payback Estimation for Selected Drive System");
    for (const char *name : {"lblStp4_Over_EnrgUsge_DrivSyst", "lblStp4_Over_CrbnFtpr_DrivSyst",
                             "lblStp4_SystCalc_OperInfo_DrivSyst", "lblStp4_SystCalc_CrbnFtpr_DrivSyst"})
        EXPECT_EQ(child<QLabel>(view, QLatin1String(name))->text(), "Drive System:") << name;
    for (const char *name : {"lblStp4_Over_EnrgUsge_PresSyst", "lblStp4_Over_CrbnFtpr_PresSyst",
                             "lblStp4_SystCalc_OperInfo_PresSyst", "lblStp4_SystCalc_CrbnFtpr_PresSyst"})
        EXPECT_EQ(child<QLabel>(view, QLatin1String(name))->text(), "Present System:") << name;
    view.SetProjectName(QStringLiteral("North Plant"));
    // The project name goes straight into its label.
    EXPECT_EQ(child<QLabel>(view, QStringLiteral("ProjectNameLabel"))->text(), "North Plant");
}

TEST_F(StepPages, EnergyEstimationButtonsAndFeatures)
{
    // Switches UtilityIncentive on for the first view. The second TFeatures lives inside this
    // one's lifetime and is destroyed first, so the default set is back at the end.
    TFeatures incentive({Feature::UtilityIncentive}, {});
    TEnergyEstimationView view(m_state);
    view.CompleteConstruction();
    showPage(view);
    // Mode 2 shows the single-system overview buttons clicked below.
    view.SetStep4Mode(2);
    QSignalSpy tabs(&view, &TEnergyEstimationView::graphTabRequested);
    const std::pair<const char *, const char *> buttons[] = {
        {"bibStp4_Over_DutyCycl", "tasGrph_Syst_DutyCycl"},
        {"bibStp4_Over_Payb", "tasGrph_Syst_Payb"},
        {"bibStp4_Over_PowrRequ", "tasGrph_Syst_PowrRequ"},
        {"bibStp4_Over_AnnuEnrgUsge", "tasGrph_Syst_AnnuEnrgUsge"},
        {"bibStp4_Over_EnrgSvng", "tasGrph_Syst_EnrgSvng"},
        {"bibStp4_Over_AnnuCo2Emis", "tasGrph_Syst_AnnuCo2Emis"},
    };
    // Each click must emit graphTabRequested with its tab name; takeFirst consumes that emission,
    // so the next button reads its own.
    for (const auto &[button, tab] : buttons) {
        QTest::mouseClick(child<QPushButton>(view, QLatin1String(button)), Qt::LeftButton);
        ASSERT_FALSE(tabs.isEmpty()) << button;
        EXPECT_EQ(tabs.takeFirst().at(0).toString(), tab) << button;
    }
    QSignalSpy calculation(&view, &TEnergyEstimationView::systemCalculationRequested);
    // BitBtn12 asks for the system calculation.
    QTest::mouseClick(child<QPushButton>(view, QStringLiteral("BitBtn12")), Qt::LeftButton);
    EXPECT_EQ(calculation.count(), 1);
    // The payback note shows while UtilityIncentive is on.
    EXPECT_FALSE(child<QWidget>(view, QStringLiteral("lblStp4_SystCalc_PaybTime_Note"))->isHidden());

    TFeatures off({}, {Feature::DutyCycle, Feature::UtilityIncentive});
    TEnergyEstimationView reduced(m_state);
    reduced.CompleteConstruction();
    // With DutyCycle and UtilityIncentive off, both duty-cycle buttons and the payback note are
    // hidden, while the calculation's payback button stays.
    for (const char *name :
         {"bibStp4_Over_DutyCycl", "bibStp4_SystCalc_DutyCycl", "lblStp4_SystCalc_PaybTime_Note"})
        EXPECT_TRUE(child<QWidget>(reduced, QLatin1String(name))->isHidden()) << name;
    EXPECT_FALSE(child<QWidget>(reduced, QStringLiteral("bibStp4_SystCalc_Payb"))->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Step 5

TEST_F(StepPages, ReportChoicesLoadAndFollowTheFullReport)
{
    TFinalReportStep page;
    page.CompleteConstruction();
    showPage(page);
    const QString captions[] = {"Payback",
                                "Duty Cycle",
                                "Power Required",
                                "Annual Energy Usage",
                                "CO2 Emissions",
                                "Annual Energy Savings",
                                "Life-Cycle Cash Flow"};
    // G1 to G7 carry the seven chart captions in order.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown(child<QCheckBox>(page, QStringLiteral("G%1").arg(i + 1))->text()), captions[i]);

    // Summary: the summary page only, alternate charts, no chart pages. Full below keeps
    // FullReport as the default sets it but turns system data off. The third case is the default
    // options.
    TReportLayoutOptions summary;
    summary.SummaryPage = true;
    summary.FullReport = false;
    summary.ShowChart = {true, false, true, false, true, false, true};
    summary.ChartPages = false;
    TReportLayoutOptions full;
    full.ShowChart = {false, true, false, true, false, true, false};
    full.SystemData = false;
    // Each layout is loaded and read back field by field. The chart boxes and both section boxes
    // are enabled exactly when FullReport is set.
    for (const TReportLayoutOptions &options : {summary, full, TReportLayoutOptions()}) {
        page.LoadReportLayout(options);
        const TReportLayoutOptions read = page.ReportLayout();
        EXPECT_EQ(read.ShowChart, options.ShowChart);
        EXPECT_EQ(read.SummaryPage, options.SummaryPage);
        EXPECT_EQ(read.FullReport, options.FullReport);
        EXPECT_EQ(read.SystemData, options.SystemData);
        EXPECT_EQ(read.ChartPages, options.ChartPages);
        for (const char *name : {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "Page_R2b", "Page_R2c"})
            EXPECT_EQ(child<QWidget>(page, QLatin1String(name))->isEnabled(), options.FullReport) << name;
    }

    // The user's choice of page switches the boxes, without changing them.
    clickMark(child<QRadioButton>(page, QStringLiteral("Page_R1")));
    // Choosing page R1 disables G3 but leaves it checked, so its choice survives until R2 is
    // chosen again.
    EXPECT_FALSE(child<QCheckBox>(page, QStringLiteral("G3"))->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(page, QStringLiteral("G3"))->isChecked());
    clickMark(child<QRadioButton>(page, QStringLiteral("Page_R2")));
    // Choosing R2 enables the section boxes again.
    EXPECT_TRUE(child<QCheckBox>(page, QStringLiteral("Page_R2b"))->isEnabled());

    // One of the two sections stays chosen.
    TRecordingMessageSink messages;
    // Messages go to the recording sink, so the text can be read without a message box.
    page.SetMessageSink(&messages);
    // Both sections start chosen under the default options. Unchecking system data leaves the
    // chart pages alone.
    clickMark(child<QCheckBox>(page, QStringLiteral("Page_R2b")));
    EXPECT_FALSE(page.ReportLayout().SystemData);
    clickMark(child<QCheckBox>(page, QStringLiteral("Page_R2c")));
    // Unchecking the chart pages too turns them off but switches system data back on, and the page
    // reports it once through the sink.
    EXPECT_FALSE(page.ReportLayout().ChartPages);
    EXPECT_TRUE(page.ReportLayout().SystemData);
    EXPECT_EQ(messages.Texts(), QStringList{"At least one report section has to be selected."});

    QSignalSpy save(&page, &TFinalReportStep::saveRequested);
    QSignalSpy saveAs(&page, &TFinalReportStep::saveAsRequested);
    // BitBtn15 asks to save and bibStp5_SaveAs to save as, one signal each.
    QTest::mouseClick(child<QPushButton>(page, QStringLiteral("BitBtn15")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(page, QStringLiteral("bibStp5_SaveAs")), Qt::LeftButton);
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(saveAs.count(), 1);
    // The Url button starts disabled.
    EXPECT_FALSE(child<QPushButton>(page, QStringLiteral("Url"))->isEnabled());
}

// Without duty cycles the duty-cycle chart is neither shown nor printed, whatever was stored.
TEST_F(StepPages, DutyCycleReportChartFollowsFeature11)
{
    // Switched off before the page is built, so construction already hides the duty-cycle box.
    TFeatures off({}, {Feature::DutyCycle});
    TFinalReportStep page;
    page.CompleteConstruction();
    auto *dutyCycle = child<QCheckBox>(page, QStringLiteral("G2"));
    EXPECT_TRUE(dutyCycle->isHidden());
    EXPECT_FALSE(dutyCycle->isChecked());
    // Loading default options cannot check the duty-cycle chart: index 1 is G2 and stays false,
    // while the payback chart at index 0 loads as stored.
    page.LoadReportLayout(TReportLayoutOptions());
    EXPECT_FALSE(page.ReportLayout().ShowChart[1]);
    EXPECT_TRUE(page.ReportLayout().ShowChart[0]);
}

} // namespace

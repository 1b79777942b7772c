// The project document: the signals of every operation, an honest modified flag, the order of the
// systems through save and reopen, a failed open that changes nothing, the copies interrupted
// saves leave beside a project, and the recovery copy of unsaved changes.
#include "ProjectFileFormat.h"
#include "ProjectFileWriter.h"
#include "TLoadedProjectFields.h"
#include "TProgramSettings.h"
#include "TProjectDocument.h"
#include "TRecoveryCopy.h"
#include "TReg.h"
#include "TSetupDialogFields.h"
#include "TSetupDialogProjectSetup.h"
#include "XebEnergyFeatures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace
{

// Application codes. SystemOrder lists fans first, then pumps, then cooling towers, as the orders
// {1, 3, 2} and {1, 3, 5, 2, 4} below show.
constexpr int Fan = 0, Pump = 1, CoolingTower = 2; // application codes of a system record

// Every signal of the document, each as "name(arguments)" in the order the signals are declared;
// the temporary folder reads "<dir>".
class TDocumentSpy
{
  public:
    // Each signal gets its own spy, added in the order that Take reports them.
    TDocumentSpy(TProjectDocument &doc, const QString &folder) : m_folder(folder)
    {
        add("projectOpened", &TProjectDocument::projectOpened, doc);
        add("projectClosed", &TProjectDocument::projectClosed, doc);
        add("projectSaved", &TProjectDocument::projectSaved, doc);
        add("modifiedChanged", &TProjectDocument::modifiedChanged, doc);
        add("systemAdded", &TProjectDocument::systemAdded, doc);
        add("systemsAdded", &TProjectDocument::systemsAdded, doc);
        add("systemRemoved", &TProjectDocument::systemRemoved, doc);
        add("systemMoved", &TProjectDocument::systemMoved, doc);
        add("systemChanged", &TProjectDocument::systemChanged, doc);
        add("settingsChanged", &TProjectDocument::settingsChanged, doc);
    }

    QStringList Take()
    {
        QStringList emitted;
        // Emissions are grouped per signal in the order the spies were added, not by when they
        // fired. An expected list such as "projectOpened()", "projectClosed()" therefore says
        // nothing about which came first.
        for (auto &[name, spy] : m_spies) {
            for (const QList<QVariant> &arguments : *spy) {
                QStringList texts;
                for (const QVariant &argument : arguments)
                    texts << argument.toString().replace(m_folder, QStringLiteral("<dir>"));
                emitted << name + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            // Cleared so that the next Take reports only what is emitted afterwards.
            spy->clear();
        }
        return emitted;
    }

  private:
    template <typename Signal> void add(const char *name, Signal signal, TProjectDocument &doc)
    {
        // QSignalSpy cannot be copied or moved, so each spy is held by unique_ptr inside the
        // vector.
        m_spies.emplace_back(QString::fromLatin1(name), std::make_unique<QSignalSpy>(&doc, signal));
    }

    QString m_folder;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

// The document wired as the program wires it: an opened project's setup values go through the
// setup dialog and its store, and the setup's full load brings the stored settings back.
struct TProgram {
    // Members are built in declaration order: the document comes before the settings and setup
    // that take its workspace, and the store before the settings that read it. The constructor
    // loads the stored settings once, then hooks the setup and the reload on close into the
    // document.
    explicit TProgram(const QString &settingsFile) : store(settingsFile)
    {
        settings.Load_Opt2();
        doc.SetSetupTarget(&setup);
        // The document calls this loader to bring the stored settings back, which the closing test
        // below sees as DimensionMode returning to 0.
        doc.SetStoredSettingsLoader([this] { settings.Load_Opt2(); });
    }
    // The destructor body runs before any member is destroyed. The document therefore stops
    // pointing at setup before setup, declared later and destroyed first, goes away.
    ~TProgram() { doc.SetSetupTarget(nullptr); }

    TRecordingMessageSink messages;
    TProjectDocument doc{messages};
    TReg store;
    TSetupDialogFields dialog;
    TProgramSettings settings{doc.Workspace(), store, dialog};
    TSetupDialogProjectSetup setup{doc.Workspace(), dialog, [this] { settings.Save_Opt(); }};
};

class ProjectDocumentTest : public ::testing::Test
{
  protected:
    // The feature set is reset on both sides, so no test starts with, or leaves behind, features
    // another test turned on.
    void SetUp() override { ResetFeatureSet(); }
    void TearDown() override { ResetFeatureSet(); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The editor record as the system editor leaves it for a new system.
    static void editSystem(TProjectDocument &doc, const QString &name, int application)
    {
        TProjectState &s = doc.Workspace();
        // Reset first so that no value from the previous edit carries into the new system; then
        // come a name, an application, 25 hp, and a year of 24 hours, 7 days and 52 weeks.
        s.ResetSystemToLoadDefaults(&s.Editor_Record);
        s.Editor_Record.SetApplication_Description(name);
        s.Editor_Record.SetApplication_Type(application);
        s.Editor_Record.SetMtr_Hp(25);
        s.Editor_Record.SetHours_PerDay(24);
        s.Editor_Record.SetDays_PerWeek(7);
        s.Editor_Record.SetWeeks_PerYear(52);
    }
    static int addSystem(TProjectDocument &doc, const QString &name, int application)
    {
        editSystem(doc, name, application);
        // AddSystem stores the editor record and returns its number counting from 1, or 0 when it
        // refuses.
        return doc.AddSystem();
    }
    // Records of new systems as an import of a motor list gives them, and the document's view of them.
    using TRecords = std::vector<std::shared_ptr<TXebEnergySystem>>;
    static TRecords newRecords(const TProjectDocument &doc,
                               const std::vector<std::pair<QString, int>> &systems)
    {
        TRecords records;
        for (const auto &[name, application] : systems) {
            // Each record is created against the document's analysis and reset to the load
            // defaults before its name, application and 10 hp are set.
            auto record = std::make_shared<TXebEnergySystem>(&doc.State().Project_Analysis);
            bool ok = false;
            record->Create(ok);
            doc.State().ResetSystemToLoadDefaults(record.get());
            record->SetApplication_Description(name);
            record->SetApplication_Type(application);
            record->SetMtr_Hp(10);
            records.push_back(record);
        }
        return records;
    }
    static std::vector<const TXebEnergySystem *> pointers(const TRecords &records)
    {
        std::vector<const TXebEnergySystem *> list;
        for (const auto &record : records)
            list.push_back(record.get());
        return list;
    }
    static QStringList names(const TProjectDocument &doc)
    {
        QStringList list;
        // Listed by system number, 1 to System_Count, which is storage order and not SystemOrder.
        for (int system = 1; system <= doc.State().System_Count(); ++system)
            list << doc.State().Project_Analysis.GetItems(system)->Application_Description();
        return list;
    }

    // A saved multi-system project of fan F1 (1), pump P1 (2) and fan F2 (3): order 1, 3, 2.
    void openSavedProject(TProjectDocument &doc)
    {
        // NewProject(1) opens a project that holds several systems; NewProject(0), used elsewhere,
        // allows only one.
        doc.NewProject(1);
        ASSERT_EQ(addSystem(doc, QStringLiteral("F1"), Fan), 1);
        ASSERT_EQ(addSystem(doc, QStringLiteral("P1"), Pump), 2);
        ASSERT_EQ(addSystem(doc, QStringLiteral("F2"), Fan), 3);
        // Both fans come before the pump, so number 3 is listed second.
        ASSERT_EQ(doc.SystemOrder(), (std::vector<int>{1, 3, 2}));
        ASSERT_TRUE(doc.SaveAs(path(QStringLiteral("plant.PLMKPJProj"))));
        // Saving clears the modified flag, so every case starts from a saved, unchanged project.
        ASSERT_FALSE(doc.IsModified());
    }

    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------------------------------------
// Signals and the modified flag

TEST_F(ProjectDocumentTest, EveryOperationAnnouncesWhatItChangedAndNothingElse)
{
    // One operation: before runs ahead of the spy, answer is what action must return, emitted
    // lists the signals in spy order, and modified and order are the flag and SystemOrder expected
    // afterwards.
    struct Case {
        const char *what;
        std::function<void(TProjectDocument &)> before; // its signals are not counted
        std::function<bool(TProjectDocument &)> action;
        bool answer;
        QStringList emitted;
        bool modified;
        std::vector<int> order;
    };
    // Copies the settings in force, applies edit to the copy and hands it back; the result is
    // whether SetSettings accepted it.
    const auto settingsWith = [](TProjectDocument &doc, const std::function<void(TProjectSettings &)> &edit) {
        TProjectSettings settings = doc.Settings();
        edit(settings);
        return doc.SetSettings(settings);
    };
    // Loads the stored system into the editor record, so that an update starts from an exact copy.
    const auto same = [](TProjectDocument &doc, int system) {
        bool ok = false;
        doc.Workspace().Editor_Record.Clone(ok, doc.Workspace().Project_Analysis.GetItems(system));
    };
    const auto none = [](TProjectDocument &) {};
    // Removing system 1 renumbers the rest down by one, so {1, 3, 2} becomes {2, 1}. A move stays
    // within the system's application: MoveSystem(3, 0) puts fan 3 first. A pump cannot go among
    // the fans, and a fan moved to its own place is refused; both refusals come without signals.
    const Case cases[] = {
        {"add a pump",
         none,
         [](TProjectDocument &doc) { return addSystem(doc, QStringLiteral("P2"), Pump) == 4; },
         true,
         {"modifiedChanged(true)", "systemAdded(4)"},
         true,
         {1, 3, 2, 4}},
        {"add a fan: last of the fans",
         none,
         [](TProjectDocument &doc) { return addSystem(doc, QStringLiteral("F3"), Fan) == 4; },
         true,
         {"modifiedChanged(true)", "systemAdded(4)"},
         true,
         {1, 3, 4, 2}},
        {"add a pump, a fan and a cooling tower at once: one change, each last of its application",
         none,
         [](TProjectDocument &doc) {
             // Three records in one call give a single systemsAdded with the first new number, 4,
             // and the count, 3. Each new system is listed last within its application, and the
             // last one, 6, is selected.
             const TRecords records = newRecords(doc, {{"P2", Pump}, {"F3", Fan}, {"C1", CoolingTower}});
             return doc.AddSystems(pointers(records)) == 4 &&
                    names(doc) == QStringList{"F1", "P1", "F2", "P2", "F3", "C1"} &&
                    doc.State().Selected_System == 6;
         },
         true,
         {"modifiedChanged(true)", "systemsAdded(4,3)"},
         true,
         {1, 3, 5, 2, 4, 6}},
        {"add no systems at once",
         none,
         [](TProjectDocument &doc) { return doc.AddSystems({}) != 0; },
         false,
         {},
         false,
         {1, 3, 2}},
        {"update with a new value",
         [&](TProjectDocument &doc) { same(doc, 2); },
         [](TProjectDocument &doc) {
             // The changed horsepower makes the record differ from the stored one, so the update
             // counts; the next case updates with an equal record and changes nothing.
             doc.Workspace().Editor_Record.SetMtr_Hp(40);
             return doc.UpdateSystem(2);
         },
         true,
         {"modifiedChanged(true)", "systemChanged(2)"},
         true,
         {1, 3, 2}},
        {"update with an equal record",
         [&](TProjectDocument &doc) { same(doc, 2); },
         [](TProjectDocument &doc) { return doc.UpdateSystem(2); },
         false,
         {},
         false,
         {1, 3, 2}},
        {"update turning a fan into a pump",
         [&](TProjectDocument &doc) { same(doc, 1); },
         [](TProjectDocument &doc) {
             // Changing the application moves the system into its new group: system 1 goes from
             // position 0 to position 2, after pump 2.
             doc.Workspace().Editor_Record.SetApplication_Type(Pump);
             return doc.UpdateSystem(1);
         },
         true,
         {"modifiedChanged(true)", "systemMoved(1,0,2)", "systemChanged(1)"},
         true,
         {3, 2, 1}},
        {"remove the first fan",
         none,
         [](TProjectDocument &doc) { return doc.RemoveSystem(1); },
         true,
         {"modifiedChanged(true)", "systemRemoved(1)"},
         true,
         {2, 1}},
        {"remove a system that is not there",
         none,
         [](TProjectDocument &doc) { return doc.RemoveSystem(4); },
         false,
         {},
         false,
         {1, 3, 2}},
        {"move a fan up among the fans",
         none,
         [](TProjectDocument &doc) { return doc.MoveSystem(3, 0); },
         true,
         {"modifiedChanged(true)", "systemMoved(3,1,0)"},
         true,
         {3, 1, 2}},
        {"move a pump among the fans",
         none,
         [](TProjectDocument &doc) { return doc.MoveSystem(2, 0); },
         false,
         {},
         false,
         {1, 3, 2}},
        {"move a fan to its own place",
         none,
         [](TProjectDocument &doc) { return doc.MoveSystem(1, 0); },
         false,
         {},
         false,
         {1, 3, 2}},
        {"metric units",
         none,
         [&](TProjectDocument &doc) {
             // DimensionMode belongs to the project, so this change both marks the project
             // modified and announces the settings.
             return settingsWith(doc, [](TProjectSettings &s) { s.DimensionMode = 1; });
         },
         true,
         {"modifiedChanged(true)", "settingsChanged()"},
         true,
         {1, 3, 2}},
        {"user-defined currency",
         none,
         [&](TProjectDocument &doc) {
             return settingsWith(doc, [](TProjectSettings &s) {
                 s.CurrencyMode = 3;
                 s.CustomCurrency = QStringLiteral("kr");
             });
         },
         true,
         {"modifiedChanged(true)", "settingsChanged()"},
         true,
         {1, 3, 2}},
        // Preferences of the user, not values of the project file.
        {"cumulative payback",
         none,
         [&](TProjectDocument &doc) {
             // These two are user preferences: the settings change is announced, but the project
             // stays unmodified.
             return settingsWith(doc,
                                 [](TProjectSettings &s) { s.CumulativePayback = !s.CumulativePayback; });
         },
         true,
         {"settingsChanged()"},
         false,
         {1, 3, 2}},
        {"automatic kW and MW",
         none,
         [&](TProjectDocument &doc) {
             return settingsWith(doc, [](TProjectSettings &s) { s.AutoPowerUnit = !s.AutoPowerUnit; });
         },
         true,
         {"settingsChanged()"},
         false,
         {1, 3, 2}},
        {"the settings in force",
         none,
         [&](TProjectDocument &doc) { return settingsWith(doc, [](TProjectSettings &) {}); },
         true,
         {},
         false,
         {1, 3, 2}},
        {"a currency mode out of range",
         none,
         [&](TProjectDocument &doc) {
             // Mode 3 is accepted above; 4 is refused, and nothing changes.
             return settingsWith(doc, [](TProjectSettings &s) { s.CurrencyMode = 4; });
         },
         false,
         {},
         false,
         {1, 3, 2}},
        {"save after a move",
         [](TProjectDocument &doc) { doc.MoveSystem(3, 0); },
         [](TProjectDocument &doc) { return doc.Save(); },
         true,
         {"projectSaved(<dir>/plant.PLMKPJProj)", "modifiedChanged(false)"},
         false,
         {3, 1, 2}},
        {"save as another file",
         none,
         [&](TProjectDocument &doc) { return doc.SaveAs(path(QStringLiteral("copy.PLMKPJProj"))); },
         true,
         {"projectSaved(<dir>/copy.PLMKPJProj)"},
         false,
         {1, 3, 2}},
        {"close after a move",
         [](TProjectDocument &doc) { doc.MoveSystem(3, 0); },
         [](TProjectDocument &doc) {
             // Close drops the unsaved move with no message, leaves an empty order and reports
             // modifiedChanged(false).
             doc.Close();
             return true;
         },
         true,
         {"projectClosed()", "modifiedChanged(false)"},
         false,
         {}},
        {"new project",
         none,
         [](TProjectDocument &doc) {
             // NewProject replaces the open project and reports the old one closed and the new one
             // opened, with no file name. No modifiedChanged comes, since nothing was unsaved.
             doc.NewProject(0);
             return true;
         },
         true,
         {"projectOpened()", "projectClosed()"},
         false,
         {}},
        {"open the saved project again",
         [](TProjectDocument &doc) { doc.RemoveSystem(2); },
         [&](TProjectDocument &doc) { return doc.Open(path(QStringLiteral("plant.PLMKPJProj"))); },
         true,
         {"projectOpened(<dir>/plant.PLMKPJProj)", "projectClosed()", "modifiedChanged(false)"},
         false,
         {1, 2, 3}},
    };
    // Every case starts from its own program and a freshly saved project, so no case can affect
    // another. Save after a move reports the save and modifiedChanged(false), while Save As of an
    // unchanged project reports only the save.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case index names a separate settings file, so no case reads settings that another
        // case stored.
        TProgram program(path(QStringLiteral("settings-%1.ini").arg(&c - cases)));
        TProjectDocument &doc = program.doc;
        openSavedProject(doc);
        c.before(doc);
        // The spy is made after before has run, so only the action's signals are counted.
        TDocumentSpy spy(doc, m_dir.path());
        EXPECT_EQ(c.action(doc), c.answer);
        EXPECT_EQ(spy.Take(), c.emitted);
        EXPECT_EQ(doc.IsModified(), c.modified);
        // The workspace's Project_Changed must agree with IsModified in every case.
        EXPECT_EQ(doc.Workspace().Project_Changed, c.modified);
        // After reopening, the order reads {1, 2, 3}: the file holds the systems in the listed
        // order F1, F2, P1, so they come back renumbered and the removal is gone.
        EXPECT_EQ(doc.SystemOrder(), c.order);
        // No case raises a message, not even the refused ones here.
        EXPECT_EQ(program.messages.Texts(), QStringList());
    }
}

// What the document refuses says why, and changes nothing.
TEST_F(ProjectDocumentTest, RefusalsExplainThemselvesAndChangeNothing)
{
    struct Case {
        const char *what;
        std::function<void(TProjectDocument &)> before;
        std::function<bool(TProjectDocument &)> action;
        QString message;
        TMessageIcon icon;
    };
    // What the user is told when there is nothing open to save.
    const QString noProject =
        QStringLiteral("There is currently no project active. Start a new project by clicking "
                       "on the \"New Project\" button.");
    // A multi-system project without systems is refused with a Confirmation icon, unlike the
    // Information icon of the others. The loop adds MaxSystems - 1 fans, leaving room for exactly
    // one more.
    const Case cases[] = {
        {"save without a project", [](TProjectDocument &) {},
         [](TProjectDocument &doc) { return doc.Save(); }, noProject, TMessageIcon::Information},
        {"save as without a project", [](TProjectDocument &) {},
         [&](TProjectDocument &doc) { return doc.SaveAs(path(QStringLiteral("none.PLMKPJProj"))); },
         noProject, TMessageIcon::Information},
        {"save a project of several systems without one", [](TProjectDocument &doc) { doc.NewProject(1); },
         [&](TProjectDocument &doc) { return doc.SaveAs(path(QStringLiteral("empty.PLMKPJProj"))); },
         QStringLiteral("This project does not contain any systems."), TMessageIcon::Confirmation},
        {"a second system in a single-system project",
         [](TProjectDocument &doc) {
             doc.NewProject(0);
             addSystem(doc, QStringLiteral("Only"), Pump);
         },
         [](TProjectDocument &doc) { return addSystem(doc, QStringLiteral("Second"), Fan) != 0; },
         QStringLiteral("Maximum number of systems reached."), TMessageIcon::Information},
        // All or none: the one system that would fit is not added either.
        {"two systems at once into a project with room for one",
         [](TProjectDocument &doc) {
             doc.NewProject(1);
             for (int i = 1; i < ProjectFile::MaxSystems; ++i)
                 addSystem(doc, QStringLiteral("F%1").arg(i), Fan);
         },
         [](TProjectDocument &doc) {
             return doc.AddSystems(pointers(newRecords(doc, {{"P1", Pump}, {"P2", Pump}}))) != 0;
         },
         QStringLiteral("Maximum number of systems reached."), TMessageIcon::Information},
        {"two systems at once into a single-system project", [](TProjectDocument &doc) { doc.NewProject(0); },
         [](TProjectDocument &doc) {
             return doc.AddSystems(pointers(newRecords(doc, {{"P1", Pump}, {"P2", Pump}}))) != 0;
         },
         QStringLiteral("Maximum number of systems reached."), TMessageIcon::Information},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingMessageSink messages;
        // A bare document with its own sink, without the program's setup wiring.
        TProjectDocument doc(messages);
        c.before(doc);
        // The state before the action, to compare with the state after the refusal.
        const bool modified = doc.IsModified();
        const QStringList systems = names(doc);
        TDocumentSpy spy(doc, m_dir.path());
        EXPECT_FALSE(c.action(doc));
        EXPECT_EQ(spy.Take(), QStringList());
        // Exactly one message is expected; the ASSERT stops before Messages[0] could be read from
        // an empty list.
        ASSERT_EQ(messages.Texts(), QStringList{c.message});
        EXPECT_EQ(messages.Messages[0].Icon, c.icon);
        EXPECT_EQ(doc.IsModified(), modified);
        EXPECT_EQ(names(doc), systems);
    }
    // The refused saves leave no file at all in the folder, not even a partial one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList()) << "nothing was written";
}

// The setup dialog's store, run through the document or on its own, reaches a window; closing
// brings the stored settings back and says so.
TEST_F(ProjectDocumentTest, TheSetupStoreAndTheStoredSettingsAreAnnounced)
{
    // The wired program, so that the setup dialog's store reaches the document.
    TProgram program(path(QStringLiteral("settings.ini")));
    TProjectDocument &doc = program.doc;
    TSetupDialogFields &dialog = program.dialog;
    TProgramSettings &settings = program.settings;
    TDocumentSpy spy(doc, m_dir.path());

    doc.NewProject(1);
    EXPECT_EQ(spy.Take(), QStringList{QStringLiteral("projectOpened()")});
    // A project opened after the store was loaded owns its settings from then on.
    EXPECT_TRUE(doc.Workspace().Project_Owns_Settings);

    dialog.metric = true; // the dialog's OK, through the document
    // ChangeSettings runs the given store function and announces the change; with a project open,
    // it also marks the project modified.
    doc.ChangeSettings([&] { settings.Save_Opt(); });
    EXPECT_EQ(spy.Take(),
              (QStringList{QStringLiteral("modifiedChanged(true)"), QStringLiteral("settingsChanged()")}));
    EXPECT_EQ(doc.Settings().DimensionMode, 1);

    ASSERT_TRUE(addSystem(doc, QStringLiteral("F1"), Fan));
    // The save makes the project unmodified, so the store run that follows must mark it modified
    // again.
    ASSERT_TRUE(doc.SaveAs(path(QStringLiteral("metric.PLMKPJProj"))));
    spy.Take();
    dialog.kw = true; // the store run on its own still marks the project changed, for all to see
    settings.Save_Opt();
    EXPECT_EQ(spy.Take(), QStringList{QStringLiteral("modifiedChanged(true)")});

    // The project owned its units: closing brings back those of the store, which never saw them.
    doc.Close();
    EXPECT_EQ(spy.Take(),
              (QStringList{QStringLiteral("projectClosed()"), QStringLiteral("modifiedChanged(false)"),
                           QStringLiteral("settingsChanged()")}));
    EXPECT_EQ(doc.Settings().DimensionMode, 0);
    EXPECT_FALSE(doc.Workspace().Project_Owns_Settings);

    // With no project open, a changed setting marks nothing as unsaved.
    dialog.metric = true;
    doc.ChangeSettings([&] { settings.Save_Opt(); });
    // Only the settings are announced, since there is no project to mark.
    EXPECT_EQ(spy.Take(), QStringList{QStringLiteral("settingsChanged()")});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(program.messages.Texts(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// The order of the systems

TEST_F(ProjectDocumentTest, AReorderedProjectReopensInItsNewOrder)
{
    TRecordingMessageSink messages;
    TProjectDocument doc(messages);
    doc.NewProject(1);
    for (const auto &[name, application] :
         std::vector<std::pair<QString, int>>{{QStringLiteral("F1"), Fan},
                                              {QStringLiteral("P1"), Pump},
                                              {QStringLiteral("F2"), Fan},
                                              {QStringLiteral("T1"), CoolingTower},
                                              {QStringLiteral("F3"), Fan}})
        ASSERT_NE(addSystem(doc, name, application), 0);
    // Fans F1, F2 and F3 are numbers 1, 3 and 5, so they lead, ahead of pump 2 and tower 4.
    EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{1, 3, 5, 2, 4}));
    // MoveSystem(5, 0) gives {5, 1, 3, 2, 4}; MoveSystem(1, 2) then moves fan 1 to the third
    // place, giving {5, 3, 1, 2, 4}.
    ASSERT_TRUE(doc.MoveSystem(5, 0));
    ASSERT_TRUE(doc.MoveSystem(1, 2));
    EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{5, 3, 1, 2, 4}));
    const QString fileName = path(QStringLiteral("reordered.PLMKPJProj"));
    // The file stores the systems in the listed order, so when reopened they are numbered 1 to 5
    // in that order.
    ASSERT_TRUE(doc.SaveAs(fileName));

    TProjectDocument reopened(messages);
    ASSERT_TRUE(reopened.Open(fileName));
    EXPECT_EQ(names(reopened), (QStringList{"F3", "F2", "F1", "P1", "T1"}));
    EXPECT_EQ(reopened.SystemOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.FileName(), fileName);

    // The systems after a removed one move down a number and keep their places.
    ASSERT_TRUE(reopened.RemoveSystem(2));
    // Removing system 2, F2, shifts F1, P1 and T1 down to 2, 3 and 4.
    EXPECT_EQ(names(reopened), (QStringList{"F3", "F1", "P1", "T1"}));
    EXPECT_EQ(reopened.SystemOrder(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(messages.Texts(), QStringList());
}

// A duplicate is the system again under a copy's name, listed after the systems of its
// application; the project is full at 250 systems for a copy as for a new one.
TEST_F(ProjectDocumentTest, ADuplicateIsTheSystemUnderACopysNameAfterItsApplication)
{
    TRecordingMessageSink messages;
    TProjectDocument doc(messages);
    doc.NewProject(1);
    ASSERT_EQ(addSystem(doc, QStringLiteral("F1"), Fan), 1);
    ASSERT_EQ(addSystem(doc, QStringLiteral("P1"), Pump), 2);
    ASSERT_EQ(addSystem(doc, QStringLiteral("F2"), Fan), 3);
    ASSERT_TRUE(doc.SaveAs(path(QStringLiteral("copies.PLMKPJProj"))));

    TDocumentSpy spy(doc, m_dir.path());
    // The copy of fan 1 becomes system 4, listed after fans 1 and 3 and before pump 2, and is
    // selected.
    ASSERT_EQ(doc.DuplicateSystem(1), 4);
    EXPECT_EQ(spy.Take(), (QStringList{"modifiedChanged(true)", "systemAdded(4)"}));
    EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(doc.State().Selected_System, 4);
    TXebEnergySystem &copy = doc.Workspace().Editor_Record;
    bool ok = false;
    // The copy is loaded into the editor record and renamed back, so IsEqual shows that the name
    // is its only difference.
    copy.Clone(ok, doc.State().Project_Analysis.GetItems(4));
    ASSERT_TRUE(ok);
    EXPECT_EQ(copy.Application_Description(), QStringLiteral("F1 (copy)"));
    copy.SetApplication_Description(QStringLiteral("F1"));
    EXPECT_TRUE(doc.State().Project_Analysis.GetItems(1)->IsEqual(ok, &copy));

    struct Case {
        const char *what;
        QString name;
        QString copy;
    };
    const QString long45 = QString(45, QLatin1Char('x'));
    // Each round renames system 2 and duplicates it. "F1 (copy)" already exists as system 4, so
    // the next free name is "F1 (copy 2)". A long name is cut to leave room for the suffix: 45 x's
    // keep 38, and 38 plus the seven characters of " (copy)" makes 45. When the cut ends on a
    // blank (37 y's and a blank), the blank goes too, giving 44 characters. An empty name stays
    // empty.
    const Case cases[] = {
        {"a copy's name taken", QStringLiteral("F1"), QStringLiteral("F1 (copy 2)")},
        {"a copy of a copy", QStringLiteral("F1 (copy)"), QStringLiteral("F1 (copy) (copy)")},
        {"a name of the longest", long45, QString(38, QLatin1Char('x')) + QStringLiteral(" (copy)")},
        {"a blank where the name is cut", QString(37, QLatin1Char('y')) + QStringLiteral(" zzzzzz"),
         QString(37, QLatin1Char('y')) + QStringLiteral(" (copy)")},
        {"no name", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc.Workspace().Project_Analysis.GetItems(2)->SetApplication_Description(c.name);
        const int added = doc.DuplicateSystem(2);
        ASSERT_GT(added, 0);
        const QString name = doc.State().Project_Analysis.GetItems(added)->Application_Description();
        EXPECT_EQ(name, c.copy);
        EXPECT_LE(name.size(), TProjectDocument::SystemNameLength);
    }

    // No system to copy, and a full project.
    EXPECT_EQ(doc.DuplicateSystem(0), 0);
    EXPECT_EQ(doc.DuplicateSystem(doc.State().System_Count() + 1), 0);
    EXPECT_EQ(messages.Texts(), QStringList());
    // Fills the project with duplicates of system 1 up to the maximum.
    while (doc.State().System_Count() < ProjectFile::MaxSystems)
        ASSERT_GT(doc.DuplicateSystem(1), 0);
    // Clears the signals of the filling, so the refused duplicate can be shown to emit none.
    spy.Take();
    EXPECT_EQ(doc.DuplicateSystem(1), 0);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Maximum number of systems reached.")});
    EXPECT_EQ(doc.State().System_Count(), ProjectFile::MaxSystems);
    EXPECT_EQ(spy.Take(), QStringList());
}

// A file of ours lists its systems by application; one that does not (an older program, a file
// edited by hand) opens grouped as the tree shows it, and is saved that way.
TEST_F(ProjectDocumentTest, AFileOutOfGroupOpensAndSavesGrouped)
{
    TRecordingMessageSink messages;
    // A state written directly and serialized with ProjectFileData, so the file keeps the storage
    // order pump, fan, pump out of its groups.
    TProjectState written(messages);
    written.Project_Type = 1;
    const std::vector<std::pair<QString, int>> systems = {
        {QStringLiteral("P1"), Pump}, {QStringLiteral("F1"), Fan}, {QStringLiteral("P2"), Pump}};
    for (size_t i = 0; i < systems.size(); ++i) {
        TXebEnergySystem &s = *written.Project_Analysis.GetItems(static_cast<int>(i) + 1);
        s.SetApplication_Description(systems[i].first);
        s.SetApplication_Type(systems[i].second);
        s.SetHours_PerDay(24);
        s.SetDays_PerWeek(7);
        s.SetWeeks_PerYear(52);
    }
    // The count is set after the items are filled, and Project_Type is set on both the state and
    // its customer info.
    written.SetSystem_Count(3);
    written.Customer_Info.Project_Type = 1;
    const QString fileName = path(QStringLiteral("numbered.PLMKPJProj"));
    {
        // The inner scope closes the file, writing it out, before Open reads it.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        TLoadedProjectFields fields(written);
        file.write(ProjectFileData(written, fields));
    }

    TProjectDocument doc(messages);
    ASSERT_TRUE(doc.Open(fileName));
    // Once opened, the fan, number 2, is listed ahead of pumps 1 and 3.
    EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{2, 1, 3}));
    // Save writes the listed order, so the reopened file holds F1, P1, P2 as numbers 1 to 3.
    ASSERT_TRUE(doc.Save());
    TProjectDocument reopened(messages);
    ASSERT_TRUE(reopened.Open(fileName));
    EXPECT_EQ(names(reopened), (QStringList{"F1", "P1", "P2"}));
    EXPECT_EQ(messages.Texts(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// A failed open

TEST_F(ProjectDocumentTest, AFailedOpenChangesNothingAndSaysOnlyWhy)
{
    struct Case {
        const char *what;
        QByteArray contents; // empty: no file at all
        QStringList messages;
    };
    // The header every damaged case starts with; the last case has none.
    const QByteArray tag = QByteArray("[FILE INFO]\r\nFILE TYPE  : ") + ProjectFile::CurrentTag + "\r\n";
    const Case cases[] = {
        {"no such file", QByteArray(), {QStringLiteral("File does not exist.")}},
        {"an item never closed",
         tag + "[SYSTEM ITEM START]\r\nAPP=Half\r\n",
         {QStringLiteral("Error: Item not closed.")}},
        {"a value out of range",
         tag + "[SYSTEM ITEM START]\r\nMHP=5000\r\n[SYSTEM ITEM END]\r\n",
         {QStringLiteral("Motor: Power Error: Line 4.")}},
        {"no project file at all", "Dear customer,\r\nhere is the offer.\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TProgram program(path(QStringLiteral("settings-%1.ini").arg(&c - cases)));
        TProjectDocument &doc = program.doc;
        TRecordingMessageSink &messages = program.messages;
        openSavedProject(doc);
        // Before each open, the document holds a move plus metric units and currency mode 2, so a
        // failed open that reset anything would show.
        ASSERT_TRUE(doc.MoveSystem(3, 0));
        // An immediately invoked lambda builds the edited copy of the settings within one
        // expression.
        ASSERT_TRUE(doc.SetSettings([&] {
            TProjectSettings s = doc.Settings();
            s.DimensionMode = 1;
            s.CurrencyMode = 2;
            return s;
        }()));
        const TProjectSettings settings = doc.Settings();
        const QString fileName = path(QStringLiteral("damaged.PLMKPJProj"));
        // Removed first, so the case with no contents really finds no file.
        QFile::remove(fileName);
        if (!c.contents.isEmpty()) {
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        TDocumentSpy spy(doc, m_dir.path());

        // A failed open keeps the active project as it was: still modified, with the same file
        // name, systems, order and settings, still owning those settings, and with no signal.
        EXPECT_FALSE(doc.Open(fileName));
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(spy.Take(), QStringList());
        EXPECT_TRUE(doc.IsActive());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.FileName(), path(QStringLiteral("plant.PLMKPJProj")));
        EXPECT_EQ(names(doc), (QStringList{"F1", "P1", "F2"}));
        EXPECT_EQ(doc.SystemOrder(), (std::vector<int>{3, 1, 2}));
        EXPECT_TRUE(doc.Settings() == settings);
        EXPECT_TRUE(doc.Workspace().Project_Owns_Settings);
    }
}

// ---------------------------------------------------------------------------------------------
// Copies that interrupted saves leave beside a project

TEST_F(ProjectDocumentTest, ASuccessfulSaveRemovesOnlyItsOwnStaleCopies)
{
    // The start of a file in the current project format; planted copies with this content count as
    // the document's own.
    const QByteArray ours =
        QByteArray("[FILE INFO]\r\nFILE TYPE  : ") + ProjectFile::CurrentTag + "\r\n[PROJECT]\r\n";
    // A day back, old enough for a stale copy; the young copy keeps its fresh time.
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    struct Planted {
        const char *name;
        QByteArray contents;
        bool old;
        bool removed;
    };
    // Removed only when all of these hold: the project's exact file name, case included; then a
    // dot and six letters or digits; a regular file carrying the project header; and an old
    // modification time.
    const Planted planted[] = {
        {"plant.PLMKPJProj.aoVHeg", ours, true, true},          // a complete copy of an interrupted save
        {"plant.PLMKPJProj.X7pQ2z", ours, true, true},          // the random part may hold digits
        {"plant.PLMKPJProj.Ab3dE9", ours, false, false},        // young: a save under way elsewhere
        {"plant.PLMKPJProj.backup", "the user's", true, false}, // a name like ours, not our file
        {"plant.PLMKPJProj.abcdefg", ours, true, false},        // seven characters
        {"plant.PLMKPJProj.ab-def", ours, true, false},         // not letters and digits
        {"PLANT.PLMKPJProj.aoVHeg", ours, true, false},         // another project's copy
        {"other.PLMKPJProj.aoVHeg", ours, true, false},         // another project's copy
        {"plant.aoVHeg", ours, true, false},
    };
    for (const Planted &p : planted) {
        QFile file(path(QLatin1String(p.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(p.contents);
        file.close(); // the write would otherwise date the file after its planted time
        // Reopened after closing, so the planted time is the last change made to the file.
        if (p.old) {
            QFile aged(path(QLatin1String(p.name)));
            ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
            ASSERT_TRUE(aged.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
    }
    // A folder and a link of our copy's name are never ours either.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("plant.PLMKPJProj.Folder")));
    // Both names fit the six-character pattern; the link points at a copy that is itself removed,
    // and the checks below expect both entries kept.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("plant.PLMKPJProj.aoVHeg")),
                            path(QStringLiteral("plant.PLMKPJProj.LinkXY"))));

    TRecordingMessageSink messages;
    TProjectDocument doc(messages);
    doc.NewProject(0);
    ASSERT_TRUE(addSystem(doc, QStringLiteral("Only"), Fan));

    // A save that fails leaves them all.
    const QStringList before =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // A folder in the project file's place makes the save fail with "File Error.". The listing
    // afterwards must equal the one before, so the failed save neither removes nor leaves
    // anything.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("plant.PLMKPJProj")));
    EXPECT_FALSE(doc.SaveAs(path(QStringLiteral("plant.PLMKPJProj"))));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("File Error.")});
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("plant.PLMKPJProj")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);

    // This save succeeds, and with it the stale copies go.
    ASSERT_TRUE(doc.SaveAs(path(QStringLiteral("plant.PLMKPJProj"))));
    for (const Planted &p : planted) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(QFile::exists(path(QLatin1String(p.name))), !p.removed);
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("plant.PLMKPJProj.Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("plant.PLMKPJProj.LinkXY"))).isSymLink());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("plant.PLMKPJProj"))));
}

// ---------------------------------------------------------------------------------------------
// The recovery copy of unsaved changes

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    // A missing or unreadable file reads as empty, which matches no expected text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, sorted by name, so a copy and its side files compare as a fixed
    // list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the event loop until the document's copy holds `text`.
bool copyHolds(const TProjectDocument &doc, const QByteArray &text)
{
    // The copy is written from the event loop, so this processes events while polling, for up to
    // ten seconds, and first needs a copy file to exist.
    return QTest::qWaitFor(
        [&] { return !doc.RecoveryCopyFile().isEmpty() && fileBytes(doc.RecoveryCopyFile()).contains(text); },
        10000);
}

// The file the document would save, dated alike, so that two projects compare byte for byte.
QByteArray savedForm(TProjectDocument &doc)
{
    // A fixed date string takes the place of the save date, so projects saved at different moments
    // give equal bytes.
    return ProjectFileData(doc.Workspace(), TLoadedProjectFields(doc.Workspace()), QStringLiteral("1/1/26"));
}

class RecoveryCopyTest : public ProjectDocumentTest
{
  protected:
    // The files a program that ended without closing its project leaves in `folder`: the copy and
    // its side file, of a project with fan F1, pump P1 and fan F2 (order 1, 3, 2) where F2 was then
    // moved first. Saved as plant.PLMKPJProj unless `neverSaved`.
    QString leftByAProgramThatDied(const QString &folder, bool neverSaved, const QString &projectName)
    {
        TProgram program(path(QStringLiteral("settings-dying.ini")));
        TProjectDocument &doc = program.doc;
        // The dying program keeps its live copy in a folder of its own, with both intervals 0 so
        // that the copy follows the first change.
        doc.SetRecoveryFolder(path(QStringLiteral("live")));
        doc.SetRecoveryIntervals(0, 0);
        if (neverSaved) {
            doc.NewProject(1);
            doc.Workspace().Customer_Info.Project = projectName;
            addSystem(doc, QStringLiteral("F1"), Fan);
            addSystem(doc, QStringLiteral("P1"), Pump);
            addSystem(doc, QStringLiteral("F2"), Fan);
        } else {
            openSavedProject(doc);
            doc.Workspace().Customer_Info.Project = projectName;
        }
        // The move is the unsaved change that brings the copy.
        EXPECT_TRUE(doc.MoveSystem(3, 0));
        EXPECT_TRUE(copyHolds(doc, "APP=F2\r\nATP=0"));
        // Kept to compare with what a restore brings back.
        m_diedWith = savedForm(doc);
        QDir().mkpath(folder);
        // Only the copy and its origin file go to folder, not the lock, so folder holds what a
        // program that ended leaves behind; this program's own copy goes when the program is
        // destroyed on return.
        const QString copy = QDir(folder).filePath(QFileInfo(doc.RecoveryCopyFile()).fileName());
        EXPECT_TRUE(QFile::copy(doc.RecoveryCopyFile(), copy));
        EXPECT_TRUE(QFile::copy(RecoveryOriginFile(doc.RecoveryCopyFile()), RecoveryOriginFile(copy)));
        return copy;
    }

    QByteArray m_diedWith;
};

TEST_F(RecoveryCopyTest, ChangesReachTheCopySoonButNotTooOftenAndItReopensAsTheSameProject)
{
    TProgram program(path(QStringLiteral("settings.ini")));
    TProjectDocument &doc = program.doc;
    const QString folder = path(QStringLiteral("recovery"));
    doc.SetRecoveryFolder(folder);
    // As the checks below show, a change is copied after a 50 ms delay, and a later change waits
    // until 1500 ms have passed since the last copy.
    doc.SetRecoveryIntervals(50, 1500);
    openSavedProject(doc);
    QTest::qWait(150);
    EXPECT_EQ(doc.RecoveryCopyFile(), QString()) << "an unchanged project needs no copy";
    EXPECT_EQ(filesIn(folder), QStringList());

    ASSERT_EQ(addSystem(doc, QStringLiteral("P2"), Pump), 4);
    EXPECT_EQ(doc.RecoveryCopyFile(), QString()) << "written only after the delay";
    ASSERT_TRUE(copyHolds(doc, "APP=P2"));
    const QString base = QFileInfo(doc.RecoveryCopyFile()).completeBaseName();
    // The copy sits with a lock file and an origin file of the same base name.
    EXPECT_EQ(filesIn(folder), (QStringList{base + ".PLMKPJProj", base + ".lock", base + ".origin"}));
    EXPECT_TRUE(FindRecoveryCopies(folder).empty()) << "a running program's copy is offered to nobody";

    // The next change waits for the minimum interval since the last copy.
    ASSERT_EQ(addSystem(doc, QStringLiteral("P3"), Pump), 5);
    // 300 ms is past the 50 ms delay but inside the 1500 ms minimum, so P3 has not yet reached the
    // copy.
    QTest::qWait(300);
    EXPECT_FALSE(fileBytes(doc.RecoveryCopyFile()).contains("APP=P3"));
    ASSERT_TRUE(copyHolds(doc, "APP=P3"));

    // Read back, the copy is the project the document holds.
    TProgram reader(path(QStringLiteral("settings-reader.ini")));
    // A second program opens the copy as a project file; with savedForm's fixed date, the two
    // compare byte for byte.
    ASSERT_TRUE(reader.doc.Open(doc.RecoveryCopyFile()));
    EXPECT_EQ(savedForm(reader.doc), savedForm(doc));
    EXPECT_EQ(reader.messages.Texts(), QStringList());
}

TEST_F(RecoveryCopyTest, SavingClosingReplacingAndEndingTheProjectRemoveTheCopy)
{
    // Each action ends or replaces the project; kept says whether the copy, its lock and its
    // origin file survive.
    struct Case {
        const char *what;
        std::function<void(TProjectDocument &)> action;
        bool kept;
    };
    const Case cases[] = {
        {"Save", [](TProjectDocument &doc) { EXPECT_TRUE(doc.Save()); }, false},
        {"Save As",
         [&](TProjectDocument &doc) { EXPECT_TRUE(doc.SaveAs(path(QStringLiteral("other.PLMKPJProj")))); },
         false},
        {"Close", [](TProjectDocument &doc) { doc.Close(); }, false},
        {"New", [](TProjectDocument &doc) { doc.NewProject(0); }, false},
        {"Open",
         [&](TProjectDocument &doc) { EXPECT_TRUE(doc.Open(path(QStringLiteral("plant.PLMKPJProj")))); },
         false},
        {"an open that fails",
         [&](TProjectDocument &doc) { EXPECT_FALSE(doc.Open(path(QStringLiteral("none.PLMKPJProj")))); },
         true},
        {"the end of the program", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("recovery-%1").arg(&c - cases));
        // An optional, so the program can be destroyed in place to stand for the end of the
        // program.
        auto program = std::make_optional<TProgram>(path(QStringLiteral("settings-%1.ini").arg(&c - cases)));
        TProjectDocument &doc = program->doc;
        doc.SetRecoveryFolder(folder);
        doc.SetRecoveryIntervals(0, 0);
        openSavedProject(doc);
        ASSERT_TRUE(doc.MoveSystem(3, 0));
        ASSERT_TRUE(copyHolds(doc, "APP=F2"));
        // The copy, the lock and the origin file.
        ASSERT_EQ(filesIn(folder).size(), 3);

        if (c.action)
            c.action(doc);
        else
            program.reset();
        QTest::qWait(50);
        EXPECT_EQ(filesIn(folder).size(), c.kept ? 3 : 0) << filesIn(folder).join(' ').toStdString();
        // After a reset, doc refers to a destroyed document, so it is used only while the program
        // lives.
        if (program) {
            EXPECT_EQ(doc.RecoveryCopyFile().isEmpty(), !c.kept);
        }
    }
}

TEST_F(RecoveryCopyTest, AtTheNextStartTheCopyIsOfferedAndRestoredOrDropped)
{
    // Bit flags, combined per case.
    enum Left { Copy = 1, Lock = 2 }; // the files left: copy and side file, the lock
    struct Case {
        const char *what;
        bool neverSaved;
        QString projectName;
        std::function<void(const QString &copy)> before;
        TMessageResult answer;
        QStringList asked;
        QStringList messages;
        bool restored;
        int left;
    };
    const QString plant = path(QStringLiteral("plant.PLMKPJProj"));
    const auto none = [](const QString &) {};
    // Yes restores the copy, and the document takes it over under a new lock. No drops everything.
    // Closing the question keeps the copy and origin file for the next start. The name asked about
    // is the project's own, then its file name, then "an unnamed project". A missing project file
    // still allows a restore. A project file saved after the copy drops the copy without asking,
    // and a damaged copy is dropped with the read error.
    const Case cases[] = {
        {"restored", false, "Riverside", none, TMessageResult::Yes, {"Riverside"}, {}, true, Copy | Lock},
        {"declined", false, "Riverside", none, TMessageResult::No, {"Riverside"}, {}, false, 0},
        {"the question closed",
         false,
         "Riverside",
         none,
         TMessageResult::Cancel,
         {"Riverside"},
         {},
         false,
         Copy},
        {"named by its file",
         false,
         "",
         none,
         TMessageResult::Yes,
         {"plant.PLMKPJProj"},
         {},
         true,
         Copy | Lock},
        {"never saved", true, "Harbour", none, TMessageResult::Yes, {"Harbour"}, {}, true, Copy | Lock},
        {"never saved nor named",
         true,
         "",
         none,
         TMessageResult::Yes,
         {"an unnamed project"},
         {},
         true,
         Copy | Lock},
        {"its project file is gone",
         false,
         "Riverside",
         [&](const QString &) { QFile::remove(plant); },
         TMessageResult::Yes,
         {"Riverside"},
         {},
         true,
         Copy | Lock},
        {"older than its project, which was saved later",
         false,
         "Riverside",
         [&](const QString &) {
             QFile file(plant);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                          QFileDevice::FileModificationTime));
         },
         TMessageResult::Yes,
         {},
         {},
         false,
         0},
        {"damaged",
         false,
         "Riverside",
         [](const QString &copy) {
             const QByteArray data = fileBytes(copy);
             QFile file(copy);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(data.left(data.lastIndexOf("[SYSTEM ITEM END]")));
         },
         TMessageResult::Yes,
         {},
         {"Error: Item not closed."},
         false,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no project file, as the never-saved cases need; the other cases
        // save it again.
        QFile::remove(plant);
        const QString folder = path(QStringLiteral("recovery-%1").arg(&c - cases));
        const QString copy = leftByAProgramThatDied(folder, c.neverSaved, c.projectName);
        c.before(copy);

        TProgram program(path(QStringLiteral("settings-%1.ini").arg(&c - cases)));
        TProjectDocument &doc = program.doc;
        doc.SetRecoveryFolder(folder);
        doc.SetRecoveryIntervals(0, 0);
        TDocumentSpy spy(doc, m_dir.path());
        QStringList asked;
        // Asks through the callback about each copy, passing the name to show, and returns whether
        // a project was restored.
        const bool restored = doc.OfferRecoveryCopies([&](const QString &name) {
            asked << name;
            return c.answer;
        });
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(program.messages.Texts(), c.messages);
        QStringList left;
        if (c.left & Copy)
            left << QFileInfo(copy).fileName() << QFileInfo(RecoveryOriginFile(copy)).fileName();
        if (c.left & Lock) left << QFileInfo(RecoveryLockFile(copy)).fileName();
        left.sort();
        EXPECT_EQ(filesIn(folder), left);
        EXPECT_EQ(doc.IsActive(), c.restored);
        if (!c.restored) {
            EXPECT_EQ(spy.Take(), QStringList());
            continue;
        }
        // Restored: the project as it was when the program died, under its own file name and
        // changed; the copy is the document's until the project is saved.
        EXPECT_EQ(spy.Take(),
                  (QStringList{c.neverSaved ? "projectOpened()" : "projectOpened(<dir>/plant.PLMKPJProj)",
                               "modifiedChanged(true)"}));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.FileName(), c.neverSaved ? QString() : plant);
        // The restored copy belongs to the document, kept up to date for as long as the project
        // stays unsaved.
        EXPECT_EQ(doc.RecoveryCopyFile(), copy);
        EXPECT_EQ(savedForm(doc), m_diedWith);
        // Saving ends the copy: the copy, its lock and its origin file all leave the folder.
        EXPECT_TRUE(doc.SaveAs(plant));
        EXPECT_EQ(filesIn(folder), QStringList());
    }
}

TEST_F(RecoveryCopyTest, SeveralCopiesAreOfferedNewestFirstAndTheOthersWaitForTheNextStart)
{
    const QString folder = path(QStringLiteral("recovery"));
    // Two dead programs leave copies of two never-saved projects in one folder; the older copy is
    // then dated a minute back.
    const QString older = leftByAProgramThatDied(folder, true, QStringLiteral("Older"));
    const QString newer = leftByAProgramThatDied(folder, true, QStringLiteral("Newer"));
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    TProgram program(path(QStringLiteral("settings.ini")));
    program.doc.SetRecoveryFolder(folder);
    QStringList asked;
    const auto answer = [&](TMessageResult result) {
        return [&asked, result](const QString &name) {
            asked << name;
            return result;
        };
    };
    // Cancel answers every copy in turn, newest first, and restores nothing.
    EXPECT_FALSE(program.doc.OfferRecoveryCopies(answer(TMessageResult::Cancel)));
    EXPECT_EQ(asked, (QStringList{"Newer", "Older"}));
    asked.clear();
    // Yes to the first copy offered restores it and ends the asking; the older copy waits for the
    // next start.
    EXPECT_TRUE(program.doc.OfferRecoveryCopies(answer(TMessageResult::Yes)));
    EXPECT_EQ(asked, QStringList{"Newer"});
    EXPECT_EQ(program.doc.RecoveryCopyFile(), newer);
    EXPECT_TRUE(QFileInfo::exists(older));
}

} // namespace

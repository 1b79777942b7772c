/*
 * Owns the project state and carries each operation on it (new, open, save, close, and adding,
 * changing, removing or moving systems) through the same order: a settings snapshot is taken
 * first, the state is changed inside a TBusy on m_busy, and signals follow once that scope ends.
 * The state's change watcher only acts while m_busy is 0, so changes made inside an operation
 * reach the window through that operation's own announceSettings and announceModified calls.
 * Settings are compared by snapshot: the values a project file keeps decide whether the project is
 * marked changed, and all shown values decide settingsChanged. While a project has unsaved
 * changes, a single-shot timer writes a locked recovery copy into m_recoveryFolder. That copy is
 * removed on save, on close and on destruction.
 */
#include "TProjectDocument.h"

#include "ParameterNumbers.h"
#include "ProjectFileFormat.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "SystemParameterTable.h"
#include "TProgramSettings.h"
#include "XebShared.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace
{

// The setup values a project file keeps besides units, power and currency: the drive efficiency,
// the carbon factors and the efficiency curves (the parameters from the first carbon factor to the
// last point of the second custom curve).
constexpr int DriveEfficiencyParameter = Parameter::DriveEfficiency;
constexpr int FirstSetupParameter = Parameter::Co2UserDefined;
// The bound is inclusive: the last point of the second custom curve is its first point plus
// CurveColumnCount minus one.
constexpr int LastSetupParameter = Parameter::FirstCustom2Point + CurveColumnCount - 1;

// A rebate per unit of power keeps its money when the power unit changes: 30 $/hp is 40.21 $/kW.
void convertPowerUnitRebates(TProjectState &s)
{
    TXebEnergyProjectAnalysis &project = s.Project_Analysis;
    // This is the unit now in force, so it is read after the change.
    const bool kw = project.Power_Kw_Selected();
    for (int i = 1; i <= s.System_Count(); ++i) {
        TXebEnergySystemAnalysis *system = project.GetItems(i);
        // Only systems whose Utility_MotorPowerRebatePer() is 0 are converted; the others keep
        // their value.
        if (!system || system->Utility_MotorPowerRebatePer() != 0) continue;
        system->SetUtility_MotorPowerRebate(static_cast<float>(
            PerPowerUnitIn(kw, system->Utility_MotorPowerRebate(), project.CompatibilityMode())));
    }
}

} // namespace

// Both the settings the window shows and the setup values the project file stores. The two
// comparisons below serve two decisions: whether the project is changed, and whether
// settingsChanged is emitted.
struct TProjectDocument::TSettingsSnapshot {
    TProjectSettings Shown;
    // What else the project file keeps of the setup.
    qint32 CarbonMode = 0;
    std::array<double, 4> CarbonFactors{};
    QString CarbonTitle;
    QString Custom1Title, Custom2Title;
    bool Custom1Selected = false, Custom2Selected = false;
    std::vector<float> Parameters;
    TLifeCycleSettings LifeCycle;

    // Leaves out AutoPowerUnit and CumulativePayback, so changing only those does not mark the
    // project changed.
    bool SameFileValues(const TSettingsSnapshot &o) const
    {
        return Shown.DimensionMode == o.Shown.DimensionMode && Shown.PowerInKw == o.Shown.PowerInKw &&
               Shown.CurrencyMode == o.Shown.CurrencyMode && Shown.CustomCurrency == o.Shown.CustomCurrency &&
               CarbonMode == o.CarbonMode && CarbonFactors == o.CarbonFactors &&
               CarbonTitle == o.CarbonTitle && Custom1Title == o.Custom1Title &&
               Custom2Title == o.Custom2Title && Custom1Selected == o.Custom1Selected &&
               Custom2Selected == o.Custom2Selected && Parameters == o.Parameters && LifeCycle == o.LifeCycle;
    }
    // Also compares every shown value, so a change of AutoPowerUnit or CumulativePayback alone
    // still counts as a settings change.
    bool operator==(const TSettingsSnapshot &o) const { return Shown == o.Shown && SameFileValues(o); }
};

// m_setup and m_fields point to targets built on the document's own state until SetSetupTarget or
// SetWindowFields replaces them.
TProjectDocument::TProjectDocument(TMessageSink &messages, QObject *parent)
    : QObject(parent), m_state(std::make_unique<TProjectState>(messages)), m_stateSetup(*m_state),
      m_loadedFields(*m_state), m_setup(&m_stateSetup), m_fields(&m_loadedFields)
{
    // Changes made inside an operation's TBusy are ignored here; that operation announces them
    // itself when it ends.
    m_state->SetChangeWatcher([this] {
        if (m_busy == 0) watchedChange();
    });
    // A single timer run writes one copy; the next change schedules the next run.
    m_recoveryTimer.setSingleShot(true);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &TProjectDocument::writeRecoveryCopy);
}

TProjectDocument::~TProjectDocument()
{
    // The watcher captures this, so it is cleared before the members it would call into are
    // destroyed.
    m_state->SetChangeWatcher(nullptr);
    // The program ends in order: whatever was not saved, the user chose not to keep.
    removeRecoveryCopy();
}

void TProjectDocument::SetSetupTarget(TProjectSetupTarget *setup)
{
    // A null target brings back the setup target built on the document's state.
    m_setup = setup ? setup : &m_stateSetup;
}

void TProjectDocument::SetWindowFields(const TProjectWindowFields *fields)
{
    m_fields = fields ? fields : &m_loadedFields;
}

// ---------------------------------------------------------------------------------------------
// The project

void TProjectDocument::NewProject(int projectType)
{
    TProjectState &s = *m_state;
    const bool wasActive = s.Project_Active;
    // Taken before forgetProject reloads the stored settings, so the comparison covers the whole
    // switch to the new project.
    const TSettingsSnapshot before = settingsSnapshot();
    {
        const TBusy busy(m_busy);
        forgetProject();
        // Set after forgetProject, which loaded the stored settings and cleared the flag; from
        // here the setup loads no longer overwrite the project-level settings.
        s.Project_Owns_Settings = true;
        s.Project_Active = true;
        s.Skip_Intro = false;
        // Any type other than 1 gives the single-system type 0; for example, 2 gives 0.
        s.Project_Type = projectType == 1 ? 1 : 0;
        // The customer fields of step 1 start empty; the utility values of step 2 are kept.
        CustomerInfo_Rec &c = s.Customer_Info;
        for (QString *text : {&c.Address, &c.City, &c.Company, &c.Contact, &c.Country, &c.E_Mail, &c.Fax_Num,
                              &c.Project, &c.State, &c.Tel_Area, &c.Tel_Num, &c.Title, &c.Zip})
            text->clear();
        c.Project_Type = s.Project_Type;
    }
    // Signals are sent only after the busy scope ends, and the close only when a project was open;
    // the empty name marks a project without a file.
    if (wasActive) emit projectClosed();
    emit projectOpened(QString());
    announceSettings(before);
    // forgetProject cleared Project_Changed, so a new project starts unmodified.
    announceModified();
}

bool TProjectDocument::Open(const QString &fileName)
{
    TProjectState &s = *m_state;
    if (!QFileInfo::exists(fileName)) {
        s.Messages().ShowMessage(QStringLiteral("File does not exist."), TMessageIcon::Error,
                                 TMessageButtons::Ok);
        return false;
    }
    QByteArray data;
    // A read error is reported to the user and ends the open here.
    if (s.ReportFileError(ReadProjectFileBytes(fileName, data))) return false;
    // The check pass runs before anything is replaced, so a file that fails leaves the open
    // project as it was.
    if (!ReadProjectData(data, pfmCheck, s, m_setup)) return false;
    return applyOpen(data, fileName, false);
}

// The file is sound: it replaces the open project, as the project of `fileName`.
bool TProjectDocument::applyOpen(const QByteArray &data, const QString &fileName, bool changed)
{
    TProjectState &s = *m_state;
    const bool wasActive = s.Project_Active;
    const TSettingsSnapshot before = settingsSnapshot();
    bool applied = false;
    {
        const TBusy busy(m_busy);
        // Values the file does not carry are those of the stored settings, as for a new project.
        forgetProject();
        // Set before the apply pass so that the settings the file carries take the place of the
        // stored ones.
        s.Project_Owns_Settings = true;
        applied = ReadProjectData(data, pfmApply, s, m_setup);
        if (applied) {
            s.Project_Changed = changed;
            s.Project_FileName = fileName;
            s.Project_Active = true;
            s.Skip_Intro = true;
            s.Project_Type = s.Customer_Info.Project_Type;
            // Clamps to the limit of the file's project type; for example, a file with 4 systems
            // read as type 0 keeps only system 1.
            s.SetSystem_Count(std::min(s.System_Count(), s.Project_Type == 1 ? ProjectFile::MaxSystems : 1));
            // With no systems this is 0, meaning no selection.
            s.Selected_System = s.System_Count(); // the tree selects the last system
            s.ResetSystemOrder();
        } else {
            // Only the rebuild of the analysis fails this late, after the systems were stored:
            // the project cannot be kept.
            forgetProject();
        }
    }
    if (wasActive) emit projectClosed();
    // When the apply fails, only the close is announced, since forgetProject left no project open.
    if (applied) emit projectOpened(fileName);
    announceSettings(before);
    announceModified();
    return applied;
}

bool TProjectDocument::Save()
{
    // With no file name this fails without a message, so the caller has to ask for a name and use
    // SaveAs.
    if (!requireSavable() || m_state->Project_FileName.isEmpty()) return false;
    return saveTo(m_state->Project_FileName);
}

bool TProjectDocument::SaveAs(const QString &fileName)
{
    if (!requireSavable() || fileName.isEmpty()) return false;
    return saveTo(fileName);
}

void TProjectDocument::Close()
{
    // Without an open project nothing changes and no signal is sent.
    if (!m_state->Project_Active) return;
    const TSettingsSnapshot before = settingsSnapshot();
    {
        const TBusy busy(m_busy);
        forgetProject();
    }
    emit projectClosed();
    announceSettings(before);
    announceModified();
}

// ---------------------------------------------------------------------------------------------
// Systems

int TProjectDocument::AddSystem()
{
    // The new system is a copy of the editor record and keeps that record's own name.
    return addSystemFrom(m_state->Editor_Record, m_state->Editor_Record.Application_Description());
}

int TProjectDocument::DuplicateSystem(int system)
{
    if (!validSystem(system)) return 0;
    const TXebEnergySystem &original = *m_state->Project_Analysis.GetItems(system);
    return addSystemFrom(original, copyName(original.Application_Description()));
}

// The new system, a copy of `record` named `name`, goes to the end of its application's group.
int TProjectDocument::addSystemFrom(const TXebEnergySystem &record, const QString &name)
{
    TProjectState &s = *m_state;
    if (!s.Project_Active) return 0;
    // A type 0 project holds a single system.
    const int limit = s.Project_Type == 1 ? ProjectFile::MaxSystems : 1;
    if (s.System_Count() >= limit) {
        s.Messages().ShowMessage(QStringLiteral("Maximum number of systems reached."),
                                 TMessageIcon::Information, TMessageButtons::Ok);
        return 0;
    }
    // Read before the count grows, so the new number is not yet in the order.
    std::vector<int> order = s.SystemsInOrder();
    const int system = s.System_Count() + 1;
    {
        const TBusy busy(m_busy);
        TXebEnergySystemAnalysis *slot = s.Project_Analysis.GetItems(system);
        bool ok = false;
        // Cloned into the slot just past the last system; System_Count is raised only after the
        // clone succeeds.
        slot->Clone(ok, &record);
        // Leaving here inside the busy scope leaves the count and the order unchanged and sends no
        // signal.
        if (!ok) return 0;
        slot->SetApplication_Description(name);
        s.SetSystem_Count(system);
        // The calculation initialises the system again and tells of one it cannot compute.
        TXebEnergyProjectAnalysisSettings settings;
        settings.SystemIndex = system;
        s.Project_Analysis.Initialize(ok, settings);
        s.Project_Analysis.ResetTotals();
        const int group = s.SystemOrderGroup(system);
        // The first system of a later group marks the insertion point. For example, with groups
        // [1,1,2,3] a new group-2 system goes to index 3, the end of group 2.
        const auto after = std::find_if(order.begin(), order.end(),
                                        [&](int other) { return s.SystemOrderGroup(other) > group; });
        order.insert(after, system);
        s.SetSystemOrder(order);
        s.Selected_System = system;
        s.MarkProjectChanged();
    }
    emit systemAdded(system);
    announceModified();
    return system;
}

// "<name> (copy)", or "(copy 2)", "(copy 3)" ... when a system of the project has that name.
QString TProjectDocument::copyName(const QString &name) const
{
    if (name.isEmpty()) return name; // an unnamed system's caption follows its number
    const TProjectState &s = *m_state;
    QSet<QString> taken;
    // Includes the original's name, so a first copy of "Pump" is "Pump (copy)" unless that name is
    // already used.
    for (int other = 1; other <= s.System_Count(); ++other)
        taken.insert(s.Project_Analysis.GetItems(other)->Application_Description());
    QString candidate;
    // There are MaxSystems + 1 distinct suffixes and at most MaxSystems names are taken, so one
    // candidate is always free.
    for (int copy = 1; copy <= ProjectFile::MaxSystems + 1; ++copy) {
        const QString suffix = copy == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(copy);
        // The name is cut so that name plus suffix fits SystemNameLength; trimmed() drops the
        // space the cut may leave before the suffix.
        candidate = name.left(SystemNameLength - suffix.size()).trimmed() + suffix;
        if (!taken.contains(candidate)) break;
    }
    return candidate;
}

bool TProjectDocument::UpdateSystem(int system)
{
    TProjectState &s = *m_state;
    if (!validSystem(system)) return false;
    TXebEnergySystemAnalysis *slot = s.Project_Analysis.GetItems(system);
    bool ok = false;
    // Returns false both when nothing differs and when the comparison fails, so no signal is sent
    // in either case.
    if (slot->IsEqual(ok, &s.Editor_Record) || !ok) return false;

    std::vector<int> order = s.SystemsInOrder();
    const int from = static_cast<int>(std::find(order.begin(), order.end(), system) - order.begin());
    // Read before the clone, because the group follows the system's record and the clone may
    // change it.
    const int groupBefore = s.SystemOrderGroup(system);
    int to = from;
    {
        const TBusy busy(m_busy);
        slot->Clone(ok, &s.Editor_Record);
        if (!ok) return false;
        const int group = s.SystemOrderGroup(system);
        if (group != groupBefore) {
            // As the tree moves its node: to the end of the new application's group.
            order.erase(order.begin() + from);
            const auto after = std::find_if(order.begin(), order.end(),
                                            [&](int other) { return s.SystemOrderGroup(other) > group; });
            // Taken after the erase, so it is the index in the final order that systemMoved
            // reports.
            to = static_cast<int>(after - order.begin());
            order.insert(after, system);
            s.SetSystemOrder(order);
        }
        s.MarkProjectChanged();
    }
    emit systemChanged(system);
    if (to != from) emit systemMoved(system, from, to);
    announceModified();
    return true;
}

bool TProjectDocument::RemoveSystem(int system)
{
    TProjectState &s = *m_state;
    if (!validSystem(system)) return false;
    {
        const TBusy busy(m_busy);
        const int count = s.System_Count();
        std::vector<int> order = s.SystemsInOrder();
        // The order drops the removed number and renumbers the later systems down by one, matching
        // the shift of the slots below. For example, removing 2 of 4 turns [3,1,2,4] into [2,1,3].
        order.erase(std::remove(order.begin(), order.end(), system), order.end());
        for (int &other : order)
            if (other > system) --other;
        TXebEnergyProjectAnalysis &project = s.Project_Analysis;
        for (int i = system + 1; i <= count; ++i) {
            bool ok = false;
            // Each later system is copied one slot down.
            project.GetItems(i - 1)->Clone(ok, project.GetItems(i));
        }
        s.SetSystem_Count(count - 1);
        // The old last slot now repeats its neighbour's content, so it goes back to the defaults.
        s.ResetSystemToLoadDefaults(project.GetItems(count));
        project.ResetTotals();
        // After removing the last system the selection moves to the new last one, or to 0 when
        // none remain.
        if (s.Selected_System > s.System_Count()) s.Selected_System = s.System_Count();
        s.SetSystemOrder(order);
        s.MarkProjectChanged();
    }
    emit systemRemoved(system);
    announceModified();
    return true;
}

bool TProjectDocument::MoveSystem(int system, int toPosition)
{
    TProjectState &s = *m_state;
    if (!validSystem(system)) return false;
    std::vector<int> order = s.SystemsInOrder();
    const int size = static_cast<int>(order.size());
    const int from = static_cast<int>(std::find(order.begin(), order.end(), system) - order.begin());
    // A from equal to size means the system is not in the order.
    if (from >= size || toPosition < 0 || toPosition >= size || toPosition == from) return false;
    // The groups are contiguous, so the system now at the target shows whether it lies in the group.
    if (s.SystemOrderGroup(order[static_cast<size_t>(toPosition)]) != s.SystemOrderGroup(system))
        return false;
    {
        const TBusy busy(m_busy);
        order.erase(order.begin() + from);
        order.insert(order.begin() + toPosition, system);
        s.SetSystemOrder(order);
        s.MarkProjectChanged();
    }
    emit systemMoved(system, from, toPosition);
    announceModified();
    return true;
}

bool TProjectDocument::StoreSingleSystem()
{
    const TProjectState &s = *m_state;
    if (!s.Project_Active || s.Project_Type != 0) return false;
    // A single-system project gets its system on the first store; every later store updates system
    // 1.
    if (s.System_Count() == 0) return AddSystem() > 0;
    return UpdateSystem(1);
}

void TProjectDocument::SetSelectedSystem(int system)
{
    m_state->Selected_System = system;
}

void TProjectDocument::SetUtilityNameOfSystems(const QString &name)
{
    TProjectState &s = *m_state;
    // Slots that are null are skipped; this changes only each system's utility name.
    for (int i = 1; i <= s.System_Count(); ++i)
        if (TXebEnergySystemAnalysis *system = s.Project_Analysis.GetItems(i)) system->SetUtility_Name(name);
}

void TProjectDocument::FieldEdited()
{
    if (!m_state->Project_Active) return;
    {
        const TBusy busy(m_busy);
        m_state->MarkProjectChanged();
    }
    announceModified();
}

void TProjectDocument::SetSkipIntroduction(bool skip)
{
    m_state->Skip_Intro = skip;
}

// ---------------------------------------------------------------------------------------------
// Settings

TProjectSettings TProjectDocument::Settings() const
{
    const TProjectState &s = *m_state;
    TProjectSettings settings;
    settings.DimensionMode = s.Dimension_Mode;
    settings.PowerInKw = s.Project_Analysis.Power_Kw_Selected();
    settings.CurrencyMode = s.Currency_Mode;
    settings.CustomCurrency = s.Custom_Currency;
    settings.AutoPowerUnit = s.Auto_Power_Unit;
    settings.CumulativePayback = s.Project_Analysis.L3s();
    return settings;
}

bool TProjectDocument::SetSettings(const TProjectSettings &settings)
{
    // Rejects a DimensionMode above 1 and a CurrencyMode outside 0 to 3 before anything changes.
    if (settings.DimensionMode > 1 || settings.CurrencyMode < 0 || settings.CurrencyMode > 3) return false;
    ChangeSettings([&] {
        TProjectState &s = *m_state;
        s.Dimension_Mode = settings.DimensionMode;
        s.Project_Analysis.SetPower_Kw_Selected(settings.PowerInKw);
        s.Currency_Mode = settings.CurrencyMode;
        s.Custom_Currency = settings.CustomCurrency;
        // Runs after both the mode and the custom currency are set, so the symbol and the minor
        // unit follow the new values.
        TProgramSettings::UpdateCurrency(s);
        s.Auto_Power_Unit = settings.AutoPowerUnit;
        s.Project_Analysis.SetL3s(settings.CumulativePayback);
    });
    return true;
}

void TProjectDocument::ChangeSettings(const std::function<void()> &change)
{
    const TSettingsSnapshot before = settingsSnapshot();
    {
        const TBusy busy(m_busy);
        // Read before the change so that rebates are converted only when the unit really flips.
        const bool kwBefore = m_state->Project_Analysis.Power_Kw_Selected();
        change();
        TProjectState &s = *m_state;
        if (s.Project_Active && s.Project_Analysis.Power_Kw_Selected() != kwBefore)
            convertPowerUnitRebates(s);
        if (!s.Project_Active)
            s.Project_Changed = false; // no project is open, so none has unsaved edits
        else if (!settingsSnapshot().SameFileValues(before))
            s.MarkProjectChanged();
    }
    announceSettings(before);
    announceModified();
}

TProjectDocument::TSettingsSnapshot TProjectDocument::settingsSnapshot() const
{
    const TProjectState &s = *m_state;
    const TXebEnergyProjectAnalysis &project = s.Project_Analysis;
    TSettingsSnapshot snapshot;
    snapshot.Shown = Settings();
    snapshot.CarbonMode = project.Carbon_Foot_Print_Selection();
    snapshot.CarbonFactors = {project.Cfp_Lbs(), project.Cfp_Lbs1(), project.Cfp_Lbs2(), project.Cfp_Lbs3()};
    snapshot.CarbonTitle = s.Cfp_Title;
    snapshot.Custom1Title = s.Custom1_Title;
    snapshot.Custom2Title = s.Custom2_Title;
    snapshot.Custom1Selected = s.Custom1_Selected;
    snapshot.Custom2Selected = s.Custom2_Selected;
    snapshot.LifeCycle = s.LifeCycle_Settings;
    // The drive efficiency comes first and then the setup range in order, so both snapshots
    // compare their vectors position by position.
    snapshot.Parameters.push_back(s.CurrentValue(DriveEfficiencyParameter));
    for (int parameter = FirstSetupParameter; parameter <= LastSetupParameter; ++parameter)
        snapshot.Parameters.push_back(s.CurrentValue(parameter));
    return snapshot;
}

// ---------------------------------------------------------------------------------------------
// Recovery copies

void TProjectDocument::SetRecoveryFolder(const QString &folder)
{
    if (folder == m_recoveryFolder) return;
    // The copy in the old folder is removed before the folder changes, and a new one is scheduled
    // in the new folder.
    removeRecoveryCopy();
    m_recoveryFolder = folder;
    scheduleRecoveryCopy();
}

void TProjectDocument::SetRecoveryIntervals(int delayMs, int minimumIntervalMs)
{
    // Negative values are clamped to 0.
    m_recoveryDelay = std::max(0, delayMs);
    m_recoveryMinimumInterval = std::max(0, minimumIntervalMs);
}

// The first change after a copy starts the timer; the changes that follow before it runs out go
// into the same copy, so that steady typing still reaches the disk every few seconds.
void TProjectDocument::scheduleRecoveryCopy()
{
    const TProjectState &s = *m_state;
    // A running timer is left alone, so further changes do not push the write back.
    if (m_recoveryFolder.isEmpty() || !s.Project_Active || !s.Project_Changed || m_recoveryTimer.isActive())
        return;
    qint64 wait = m_recoveryDelay;
    if (m_sinceRecoveryCopy.isValid())
        wait = std::max(wait, m_recoveryMinimumInterval - m_sinceRecoveryCopy.elapsed());
    m_recoveryTimer.start(static_cast<int>(wait));
}

void TProjectDocument::writeRecoveryCopy()
{
    const TProjectState &s = *m_state;
    if (m_busy > 0) {
        // An operation is waiting for an answer of the user's: the copy follows its end.
        m_recoveryTimer.start(m_recoveryDelay);
        return;
    }
    if (m_recoveryFolder.isEmpty() || !s.Project_Active || !s.Project_Changed) {
        removeRecoveryCopy();
        return;
    }
    // The UUID name is chosen once per project; later writes reuse the same file while its lock is
    // held.
    if (m_recoveryCopy.isEmpty()) {
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                             QLatin1String(ProjectFile::Extension);
        if (!QDir().mkpath(m_recoveryFolder) || !takeRecoveryCopy(QDir(m_recoveryFolder).filePath(name))) {
            DebugOutput(
                QStringLiteral("Recovery copy: the folder %1 cannot be written.").arg(m_recoveryFolder));
            // Nothing was written, and the next change schedules another try.
            return;
        }
    }
    const QByteArray data = ProjectFileData(*m_state, *m_fields);
    const QString projectFile =
        s.Project_FileName.isEmpty() ? QString() : QFileInfo(s.Project_FileName).absoluteFilePath();
    // A copy that cannot be written is tried again after the next change; the project itself is as
    // it was, and a message every few seconds would only stand in the user's way.
    if (!WriteRecoveryCopy(m_recoveryCopy, data, projectFile, m_fields->ProjectNameText()))
        DebugOutput(QStringLiteral("Recovery copy: %1 cannot be written.").arg(m_recoveryCopy));
    // Started even after a failed write, so retries also keep the minimum interval.
    m_sinceRecoveryCopy.start();
}

// Holds the lock of `copyFile`, which makes it the open project's copy.
bool TProjectDocument::takeRecoveryCopy(const QString &copyFile)
{
    auto lock = std::make_unique<QLockFile>(RecoveryLockFile(copyFile));
    // In QLockFile a stale time of 0 means the lock is never treated as stale, so another running
    // instance cannot take it over.
    lock->setStaleLockTime(0);
    // Returns at once when another process holds the lock, so that copy is left to it.
    if (!lock->tryLock(0)) return false;
    m_recoveryLock = std::move(lock);
    m_recoveryCopy = copyFile;
    return true;
}

void TProjectDocument::removeRecoveryCopy()
{
    m_recoveryTimer.stop();
    m_sinceRecoveryCopy.invalidate();
    if (m_recoveryCopy.isEmpty()) return;
    // The copy is removed while its lock is still held.
    RemoveRecoveryCopy(m_recoveryCopy);
    m_recoveryLock.reset(); // lets go of the lock and removes its file
    m_recoveryCopy.clear();
}

bool TProjectDocument::OfferRecoveryCopies(const std::function<TMessageResult(const QString &)> &ask)
{
    TProjectState &s = *m_state;
    for (const TRecoveryCopy &copy : FindRecoveryCopies(m_recoveryFolder)) {
        // A copy that is not newer than its project is removed without asking.
        if (!copy.NewerThanProject()) {
            RemoveRecoveryCopy(copy.CopyFile);
            continue;
        }
        QByteArray data;
        // An unreadable copy, or one that fails the check, is removed.
        if (s.ReportFileError(ReadProjectFileBytes(copy.CopyFile, data)) ||
            !ReadProjectData(data, pfmCheck, s, m_setup)) {
            RemoveRecoveryCopy(copy.CopyFile);
            continue;
        }
        const TMessageResult answer = ask(copy.DisplayName());
        // No removes the copy; any answer other than Yes keeps it and goes on to the next copy.
        if (answer == TMessageResult::No) RemoveRecoveryCopy(copy.CopyFile);
        if (answer != TMessageResult::Yes) continue;
        // Opened as changed, so the recovered edits count as unsaved until they are saved.
        if (!applyOpen(data, copy.ProjectFile, true)) {
            RemoveRecoveryCopy(copy.CopyFile);
            continue;
        }
        // The copy stays the project's until it is saved or closed: a second crash loses nothing
        // either.
        if (takeRecoveryCopy(copy.CopyFile)) m_sinceRecoveryCopy.start();
        // Only one copy is applied per call; the remaining copies stay in the folder.
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Helpers

void TProjectDocument::announceModified()
{
    // Scheduling runs on every announcement, while the signal below is sent only when the modified
    // state flips.
    scheduleRecoveryCopy();
    if (m_state->Project_Changed == m_announcedModified) return;
    m_announcedModified = m_state->Project_Changed;
    emit modifiedChanged(m_announcedModified);
}

void TProjectDocument::announceSettings(const TSettingsSnapshot &before)
{
    if (!(settingsSnapshot() == before)) emit settingsChanged();
}

// A change made past the document (the setup dialog's store run on its own) still reaches the
// window.
void TProjectDocument::watchedChange()
{
    // Edits made without an open project never count as unsaved.
    if (!m_state->Project_Active) m_state->Project_Changed = false;
    announceModified();
}

void TProjectDocument::loadStoredSettings()
{
    // The callback set for the stored settings is expected to load them; without it, the flag is
    // only cleared and nothing is loaded.
    if (m_loadStoredSettings)
        m_loadStoredSettings(); // clears Project_Owns_Settings
    else
        m_state->Project_Owns_Settings = false;
}

// The state of no open project, with the stored settings back in force.
void TProjectDocument::forgetProject()
{
    // The copy goes first: once the state is cleared, no recovery copy belongs to any project.
    removeRecoveryCopy();
    TProjectState &s = *m_state;
    s.Project_Changed = false;
    s.Project_FileName.clear();
    s.Project_Active = false;
    s.SetSystem_Count(0);
    s.Project_Analysis.ResetTotals();
    s.Selected_System = 0;
    s.ResetSystemOrder();
    // Runs after the project is cleared, so the stored settings come back into force.
    loadStoredSettings();
    // Reloading the settings may have marked the project changed; no project is open.
    s.Project_Changed = false;
}

bool TProjectDocument::requireSavable() const
{
    const TProjectState &s = *m_state;
    if (!s.Project_Active) {
        s.Messages().ShowMessage(
            QStringLiteral("There is currently no project active. Start a new project by "
                           "clicking on the \"New Project\" button."),
            TMessageIcon::Information, TMessageButtons::Ok);
        return false;
    }
    // Only a multi-system project with no systems is refused; a single-system project saves even
    // when it is empty.
    if (s.Project_Type == 1 && s.System_Count() == 0) {
        s.Messages().ShowMessage(QStringLiteral("This project does not contain any systems."),
                                 TMessageIcon::Confirmation, TMessageButtons::Ok);
        return false;
    }
    return true;
}

bool TProjectDocument::saveTo(const QString &fileName)
{
    TProjectState &s = *m_state;
    bool saved = false;
    {
        const TBusy busy(m_busy);
        // The file name and the changed flag are updated only after a successful write; a failure
        // leaves both as they were.
        saved = WriteProjectFile(fileName, s, *m_fields);
        if (saved) {
            s.Project_FileName = fileName;
            s.Project_Changed = false;
            // The saved file now holds the edits, so the recovery copy is no longer needed.
            removeRecoveryCopy();
        }
    }
    if (saved) emit projectSaved(fileName);
    announceModified();
    return saved;
}

bool TProjectDocument::validSystem(int system) const
{
    // System numbers are 1-based and checked against the current count.
    return m_state->Project_Active && system >= 1 && system <= m_state->System_Count();
}

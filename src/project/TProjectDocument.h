// The open project as a window sees it: one object that owns the project state, runs every
// operation that changes the project and announces each change with a signal, so that a window
// subscribes and never polls.
//
// The modified flag (Project_Changed) follows from it: every change through the document sets it,
// New, Open, Save and Close clear it, and an operation that changes nothing leaves it and emits
// nothing. Questions to the user ("Save active project?", "Delete system?", the file dialogs) stay
// with the window; the document's own messages go to the state's message sink.
//
// While the project has unsaved changes the document keeps a recovery copy of it (TRecoveryCopy.h):
// a short time after a change, and never more often than every few seconds, it writes the project
// as a save would to the recovery folder. Save, Save As, Close, New, Open and the document's end
// remove the copy; a crash leaves it for the next start to offer.
#pragma once

#include "ProjectState.h"
#include "TLoadedProjectFields.h"
#include "TProjectSetupTarget.h"
#include "TProjectStateSetup.h"
#include "TProjectWindowFields.h"
#include "TRecoveryCopy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QLockFile;

// The settings a window shows figures and texts with.
struct TProjectSettings {
    quint8 DimensionMode = 0; // 0 imperial, 1 metric
    bool PowerInKw = false;
    qint32 CurrencyMode = 1; // 0 euro, 1 dollar, 2 pound sterling, 3 user defined
    QString CustomCurrency;
    bool AutoPowerUnit = false;     // kW shown as MW when large
    bool CumulativePayback = false; // the payback table adds the years up

    bool operator==(const TProjectSettings &o) const
    {
        return DimensionMode == o.DimensionMode && PowerInKw == o.PowerInKw &&
               CurrencyMode == o.CurrencyMode && CustomCurrency == o.CustomCurrency &&
               AutoPowerUnit == o.AutoPowerUnit && CumulativePayback == o.CumulativePayback;
    }
    bool operator!=(const TProjectSettings &o) const { return !(*this == o); }
};

class TProjectDocument : public QObject
{
    Q_OBJECT

  public:
    explicit TProjectDocument(TMessageSink &messages, QObject *parent = nullptr);
    ~TProjectDocument() override;

    // What a view reads: a view never writes the project, it asks for a change with one of the
    // calls below, which announce it.
    const TProjectState &State() const { return *m_state; }
    // The working areas of the parts that compute for the views: the editor's record, the
    // parameter values the edits hold, the calculation's results and the setup dialog's store (which
    // runs through ChangeSettings). A write here never changes what a save writes unless a call
    // below announces it; tests build their projects here too.
    TProjectState &Workspace() { return *m_state; }

    // What the window lends the document. Without them: an opened project's setup values go
    // straight into the state, a save takes the customer and utility fields from the loaded
    // project, and no stored settings are reloaded (the settings are then no project's).
    void SetSetupTarget(TProjectSetupTarget *setup);
    void SetWindowFields(const TProjectWindowFields *fields);
    // Reloads the stored settings (the setup's full load) when a project is closed or replaced.
    void SetStoredSettingsLoader(std::function<void()> load) { m_loadStoredSettings = std::move(load); }

    bool IsActive() const { return m_state->Project_Active; }
    bool IsModified() const { return m_state->Project_Changed; }
    QString FileName() const { return m_state->Project_FileName; }
    // The systems in the project's order: the order of the systems tree, of the file and of the
    // report. Systems are grouped by application (fans, pumps, cooling towers).
    std::vector<int> SystemOrder() const { return m_state->SystemsInOrder(); }

    // A new, empty project of type 0 (single system) or 1 (several systems), owning the settings.
    void NewProject(int projectType);
    // The reader's check, then its apply. A failed check changes nothing and emits nothing: the
    // reader (or "File does not exist.") has said why. The open project is replaced only once the
    // file checked well; should the apply still fail (only the rebuild of the analysis can, after
    // the systems were stored), the project is closed.
    bool Open(const QString &fileName);
    // Saves under the project's file name; false without a message when it has none yet (the
    // window then asks for one and calls SaveAs).
    bool Save();
    // Whether the project can be saved: a project is open and, of several systems, holds one;
    // otherwise false after the message that says why. Save and SaveAs check it themselves.
    bool RequireSavable() const { return requireSavable(); }
    bool SaveAs(const QString &fileName);
    void Close();

    // Adds the editor record (Editor_Record) as a new system, listed last among the systems of its
    // application; answers its number, or 0 when the project is full (after a message) or none is
    // open.
    int AddSystem();
    // Adds a copy of `system` under its name with " (copy)" (" (copy 2)" ... when that name is
    // taken; the name shortened to keep within SystemNameLength), listed last among the systems of
    // its application; answers its number, or 0 as AddSystem does.
    int DuplicateSystem(int system);
    // Adds the records as new systems, in their order, each listed last among the systems of its
    // application, as one change announced by systemsAdded: all of them, or none when they do not
    // fit into the project (after the message AddSystem shows) or none is open. Answers the number
    // of the first, or 0.
    int AddSystems(const std::vector<const TXebEnergySystem *> &records);
    // The longest system name the editor takes.
    static constexpr int SystemNameLength = 45;
    // Stores the editor record into `system` when they differ; a system whose application changed
    // moves to the end of its new group. Answers whether the system changed.
    bool UpdateSystem(int system);
    // The systems after it move down one number.
    bool RemoveSystem(int system);
    // Moves `system` to `toPosition` (0-based) of SystemOrder(), within the systems of its own
    // application, as the tree allows it. The numbers stay; a save writes the new order, so the
    // project reopens with its systems numbered that way.
    bool MoveSystem(int system, int toPosition);
    // A project of one system: the editor record becomes its system, added when the project has
    // none yet. Answers whether the system changed.
    bool StoreSingleSystem();
    // The system the window works on (the tree's selection, Step 4's system): no change of the
    // project. -1 or 0 when none is.
    void SetSelectedSystem(int system);
    // The Step 2 utility name into every system, where the calculation and the report read it. The
    // file keeps the name once, from Step 2, so this is no change of the project.
    void SetUtilityNameOfSystems(const QString &name);
    // An edit of a field whose text a save reads (the customer and utility of Steps 1 and 2): the
    // open project counts as changed.
    void FieldEdited();
    // Whether the window opens the project on its steps instead of the introduction screen.
    void SetSkipIntroduction(bool skip);

    TProjectSettings Settings() const;
    // Takes the settings into force (the settings store is the setup dialog's: see ChangeSettings).
    // False, and nothing changed, for a unit or currency mode out of range.
    bool SetSettings(const TProjectSettings &settings);
    // Runs a change of the program setup, for instance the setup dialog's store, and announces
    // what it changed. The project counts as changed only for values its file keeps.
    void ChangeSettings(const std::function<void()> &change);

    // Recovery copies go to `folder` (DefaultRecoveryFolder() for the program); none are kept
    // without one, which is how a document starts.
    void SetRecoveryFolder(const QString &folder);
    QString RecoveryFolder() const { return m_recoveryFolder; }
    // The copy is written `delayMs` after a change, and at least `minimumIntervalMs` after the last
    // copy (by default 2 and 5 seconds).
    void SetRecoveryIntervals(int delayMs, int minimumIntervalMs);
    // The copy of the open project, empty while there is none.
    QString RecoveryCopyFile() const { return m_recoveryCopy; }

    // At start-up: the recovery copies in the recovery folder that no running program holds, newest
    // first. A copy older than its project file is removed without a word, one that cannot be read
    // after the reader's message. `ask` is put the name of each other copy's project and answers
    // Yes (the copy becomes the open project: under its project's file name, none for a project
    // never saved, and changed), No (the copy is removed) or anything else (it stays for the next
    // start). Answers whether a copy was restored; the copies after it stay for the next start.
    bool OfferRecoveryCopies(const std::function<TMessageResult(const QString &projectName)> &ask);

  signals:
    // A project became the open one: New (no file name yet) or Open.
    void projectOpened(const QString &fileName);
    void projectClosed();
    void projectSaved(const QString &fileName);
    void modifiedChanged(bool modified);
    void systemAdded(int system);
    // Systems first .. first + count - 1 were added at once (AddSystems).
    void systemsAdded(int first, int count);
    // The systems after `system` now carry numbers one lower.
    void systemRemoved(int system);
    void systemMoved(int system, int fromPosition, int toPosition);
    void systemChanged(int system);
    void settingsChanged();

  private:
    struct TSettingsSnapshot;
    TSettingsSnapshot settingsSnapshot() const;
    void announceModified();
    void announceSettings(const TSettingsSnapshot &before);
    void watchedChange();
    void loadStoredSettings();
    void forgetProject();
    bool requireSavable() const;
    bool saveTo(const QString &fileName);
    bool validSystem(int system) const;
    int addSystemFrom(const TXebEnergySystem &record, const QString &name);
    bool requireRoom(int count) const;
    bool storeNewSystem(const TXebEnergySystem &record, const QString &name);
    QString copyName(const QString &name) const;
    bool applyOpen(const QByteArray &data, const QString &fileName, bool changed);
    void scheduleRecoveryCopy();
    void writeRecoveryCopy();
    bool takeRecoveryCopy(const QString &copyFile);
    void removeRecoveryCopy();

    // Marks the document busy while one of its operations runs: the operation announces its own
    // changes when it is done.
    class TBusy
    {
      public:
        explicit TBusy(int &depth) : m_depth(depth) { ++m_depth; }
        ~TBusy() { --m_depth; }
        TBusy(const TBusy &) = delete;
        TBusy &operator=(const TBusy &) = delete;

      private:
        int &m_depth;
    };

    std::unique_ptr<TProjectState> m_state;
    TProjectStateSetup m_stateSetup;
    TLoadedProjectFields m_loadedFields;
    TProjectSetupTarget *m_setup;
    const TProjectWindowFields *m_fields;
    std::function<void()> m_loadStoredSettings;
    int m_busy = 0;
    bool m_announcedModified = false;

    QString m_recoveryFolder;
    QString m_recoveryCopy;
    std::unique_ptr<QLockFile> m_recoveryLock;
    QTimer m_recoveryTimer;
    QElapsedTimer m_sinceRecoveryCopy;
    int m_recoveryDelay = 2000;
    int m_recoveryMinimumInterval = 5000;
};

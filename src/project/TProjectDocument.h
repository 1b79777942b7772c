// The open project as a window sees it: one object that owns the project state, runs every
// operation that changes the project and announces each change with a signal, so that a window
// subscribes and never polls.
//
// The modified flag (Project_Changed) follows from it: every change through the document sets it,
// New, Open, Save and Close clear it, and an operation that changes nothing leaves it and emits
// nothing. Questions to the user ("Save active project?", "Delete system?", the file dialogs) stay
// with the window; the document's own messages go to the state's message sink.
#pragma once

#include "ProjectState.h"
#include "TLoadedProjectFields.h"
#include "TProjectSetupTarget.h"
#include "TProjectStateSetup.h"
#include "TProjectWindowFields.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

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

    TProjectState &State() { return *m_state; }
    const TProjectState &State() const { return *m_state; }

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
    bool SaveAs(const QString &fileName);
    void Close();

    // Adds the editor record (Editor_Record) as a new system, listed last among the systems of its
    // application; answers its number, or 0 when the project is full (after a message) or none is
    // open.
    int AddSystem();
    // Stores the editor record into `system` when they differ; a system whose application changed
    // moves to the end of its new group. Answers whether the system changed.
    bool UpdateSystem(int system);
    // The systems after it move down one number.
    bool RemoveSystem(int system);
    // Moves `system` to `toPosition` (0-based) of SystemOrder(), within the systems of its own
    // application, as the tree allows it. The numbers stay; a save writes the new order, so the
    // project reopens with its systems numbered that way.
    bool MoveSystem(int system, int toPosition);

    TProjectSettings Settings() const;
    // Takes the settings into force (the settings store is the setup dialog's: see ChangeSettings).
    // False, and nothing changed, for a unit or currency mode out of range.
    bool SetSettings(const TProjectSettings &settings);
    // Runs a change of the program setup, for instance the setup dialog's store, and announces
    // what it changed. The project counts as changed only for values its file keeps.
    void ChangeSettings(const std::function<void()> &change);

  signals:
    // A project became the open one: New (no file name yet) or Open.
    void projectOpened(const QString &fileName);
    void projectClosed();
    void projectSaved(const QString &fileName);
    void modifiedChanged(bool modified);
    void systemAdded(int system);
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
};

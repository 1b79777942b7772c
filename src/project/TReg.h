// The settings store: one per-user store of texts under a key path and a section, read and written
// value by value. Nothing fails loudly: a missing or unusable value gives the caller's default and a
// failed write stores nothing.
//
// The store is a QSettings file (organization "KORVANE", application "PLMKIND"); a key "A\B" with
// section "C\D" and value name "E" becomes the settings key "A/B/C/D/E".
#pragma once

#include <QString>

#include <memory>

class QSettings;

// The key path of all the program's settings.
inline QString ProgramSettingsPath()
{
    return QStringLiteral("SOFTWARE\\KORVANE\\PLMKIND\\SETUP");
}

// An integer in decimal text (blanks around it allowed); false for anything else.
bool ParseSettingInteger(const QString &text, qint32 &value);

enum TRoot { rHKEY_CURRENT_USER = 0, rHKEY_LOCAL_MACHINE = 1 };

// Optional parameter bundles of the read and write operations.
struct TKeyValueSettings_Boolean {
    bool DefaultValue = false;
    QString KeyName;
};

struct TKeyValueSettings_Integer {
    qint32 DefaultValue = 0;
    qint32 MinValue = 0;
    qint32 MaxValue = 0;
    QString KeyName;
};

struct TKeyValueSettings_String {
    QString DefaultValue;
    QString KeyName;
};

class TCustomRegistry
{
  public:
    // Path starts as ProgramSettingsPath().
    // Without a file the per-user store of the platform is used (the system-wide one for
    // rHKEY_LOCAL_MACHINE); with a file, that INI file serves both roots.
    explicit TCustomRegistry(const QString &settingsFile = QString());
    virtual ~TCustomRegistry();
    TCustomRegistry(const TCustomRegistry &) = delete;
    TCustomRegistry &operator=(const TCustomRegistry &) = delete;

    QString Path() const { return m_Path; }
    void SetPath(const QString &path) { m_Path = path; }
    QString Section() const { return m_Section; }
    void SetSection(const QString &section) { m_Section = section; }
    TRoot Root() const { return m_root; }
    void SetRoot(TRoot root);
    // The Root property as a flag: true means rHKEY_LOCAL_MACHINE.
    bool GetRoot() const { return m_root == rHKEY_LOCAL_MACHINE; }
    void SetRoot(bool localMachine) { SetRoot(localMachine ? rHKEY_LOCAL_MACHINE : rHKEY_CURRENT_USER); }

    // Opens the key of Path and Section without creating it; false when it holds no values.
    bool Open();
    void Close();
    bool IsOpen() const { return m_Registry != nullptr; }

    // The file behind the store (for diagnostics and tests).
    QString SettingsFileName() const;

  protected:
    friend class TRegBatch;

    // A fresh view of the store; every operation opens one and drops it when done.
    std::unique_ptr<QSettings> openStore() const;
    // The view an operation works on: the batch's while a TRegBatch is alive, else a fresh one
    // kept in `owned`.
    QSettings &operationStore(std::unique_ptr<QSettings> &owned) const;
    bool inBatch() const { return m_batchDepth > 0; }
    // The settings key of a value: Path, section and name joined with "/".
    QString settingsKey(const QString &section, const QString &name) const;

    QString m_Path;
    QString m_Section;
    std::unique_ptr<QSettings> m_Registry; // the key opened by Open

  private:
    TRoot m_root = rHKEY_CURRENT_USER;
    QString m_settingsFile;
    mutable std::unique_ptr<QSettings> m_batchStore;
    mutable int m_batchDepth = 0;
};

// Keeps one view of the store open while it lives, so that a group of reads and writes (a full
// load, a store) writes the file once at its end instead of once per value. Reads inside see the
// writes made before them. Batches nest.
class TRegBatch
{
  public:
    explicit TRegBatch(const TCustomRegistry &registry);
    ~TRegBatch();
    TRegBatch(const TRegBatch &) = delete;
    TRegBatch &operator=(const TRegBatch &) = delete;

  private:
    const TCustomRegistry &m_registry;
};

class TReg : public TCustomRegistry
{
  public:
    using TCustomRegistry::TCustomRegistry;

    // True when the stored text is an integer greater than 0; the default when it is missing or
    // not an integer.
    bool ReadBoolean(const QString &section, const QString &name, bool defaultValue) const;
    bool ReadBoolean(const QString &section, const TKeyValueSettings_Boolean &settings) const;
    qint32 ReadInteger(const QString &section, const QString &name, qint32 defaultValue) const;
    // As above, then limited to minimum..maximum.
    qint32 ReadInteger(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                       qint32 defaultValue) const;
    qint32 ReadInteger(const QString &section, const TKeyValueSettings_Integer &settings) const;
    QString ReadIntegerAsString(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                                qint32 defaultValue) const;
    QString ReadString(const QString &section, const QString &name, const QString &defaultValue) const;
    QString ReadString(const QString &section, const TKeyValueSettings_String &settings) const;
    // Whether the value exists; `text` receives it.
    bool ReadText(const QString &section, const QString &name, QString &text) const;

    // Each write answers whether the value reached the store (inside a batch: whether the store was
    // usable so far); callers may ignore it. Writing the text a value already has writes nothing.
    bool WriteBoolean(const QString &section, const QString &name, bool value) const;
    bool WriteInteger(const QString &section, const QString &name, qint32 value) const;
    bool WriteInteger(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                      qint32 value) const;
    bool WriteInteger(const QString &section, const TKeyValueSettings_Integer &settings, qint32 value) const;
    // Stores the text limited to the range when it is an integer; otherwise stores nothing.
    bool WriteIntegerAsString(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                              const QString &text) const;
    bool WriteString(const QString &section, const QString &name, const QString &value) const;
};

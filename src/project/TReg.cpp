/*
 * Implements the settings store on QSettings. Each value's key is built from Path, section and
 * name by groupPath and settingsKey. Every read and write gets its view through operationStore:
 * the live TRegBatch's shared view, or else a fresh view dropped when the call returns. All typed
 * reads go through ReadText and ParseSettingInteger, and all typed writes become texts through
 * WriteString. WriteString skips unchanged values and syncs only outside a batch. The view opened
 * by Open is kept apart in m_Registry and is not used by the reads and writes.
 */
#include "TReg.h"

#include <QSettings>
#include <QStringList>

namespace
{

// Organization and application names handed to QSettings in openStore when no INI file is given.
const char *const kOrganization = "KORVANE";
const char *const kApplication = "PLMKIND";

// Joins the parts of a registry-style path with "/", dropping empty parts, so that "\A\\B\" and
// "A/B" name the same group.
QString groupPath(const QString &path, const QString &section)
{
    // Example: path "A\B" with section "\C\" joins to "A\B\\C\", becomes "A/B//C/", and the split
    // that skips empty parts gives "A/B/C"; an empty section leaves just the path.
    QString joined = path + QLatin1Char('\\') + section;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The maximum is applied before the minimum, so when minimum exceeds maximum the minimum wins:
// value 5, maximum 0, minimum 3 gives 0, then 3.
qint32 limited(qint32 value, qint32 maximum, qint32 minimum)
{
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    return value;
}

} // namespace

bool ParseSettingInteger(const QString &text, qint32 &value)
{
    bool ok = false;
    // Base 10 only, so "0x10" and "1.5" fail, while " 12 " gives 12 once trimmed; text beyond the
    // int range also fails; on failure `value` keeps what it had.
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok) value = parsed;
    return ok;
}

TCustomRegistry::TCustomRegistry(const QString &settingsFile)
    : m_Path(ProgramSettingsPath()), m_settingsFile(settingsFile)
{
}

TCustomRegistry::~TCustomRegistry() = default;

void TCustomRegistry::SetRoot(TRoot root)
{
    if (root == m_root) return;
    // The open view belongs to the old root's store, so it is dropped; the registry is not
    // reopened.
    Close();
    m_root = root;
}

std::unique_ptr<QSettings> TCustomRegistry::openStore() const
{
    std::unique_ptr<QSettings> store;
    // With a settings file the root plays no part.
    if (!m_settingsFile.isEmpty()) {
        store = std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
    } else {
        const QSettings::Scope scope =
            m_root == rHKEY_LOCAL_MACHINE ? QSettings::SystemScope : QSettings::UserScope;
        store =
            std::make_unique<QSettings>(QSettings::NativeFormat, scope, QString::fromLatin1(kOrganization),
                                        QString::fromLatin1(kApplication));
    }
    // One key, one store: values of the organization-wide or system-wide files do not show through.
    store->setFallbacksEnabled(false);
    return store;
}

QSettings &TCustomRegistry::operationStore(std::unique_ptr<QSettings> &owned) const
{
    // Inside a batch `owned` stays empty; otherwise the fresh view lives as long as the caller's
    // `owned`.
    if (m_batchStore) return *m_batchStore;
    owned = openStore();
    return *owned;
}

QString TCustomRegistry::settingsKey(const QString &section, const QString &name) const
{
    // Example: Path "A\B", section "C\D", name "E" gives "A/B/C/D/E"; the name itself is not
    // normalized.
    return groupPath(m_Path, section) + QLatin1Char('/') + name;
}

bool TCustomRegistry::Open()
{
    // Closing first means a failed Open leaves IsOpen false.
    Close();
    std::unique_ptr<QSettings> store = openStore();
    store->beginGroup(groupPath(m_Path, m_Section));
    // An empty group is discarded here, so Open never creates the key.
    if (store->allKeys().isEmpty()) return false;
    m_Registry = std::move(store);
    return true;
}

void TCustomRegistry::Close()
{
    m_Registry.reset();
}

QString TCustomRegistry::SettingsFileName() const
{
    // A fresh view each call, so the name follows the current root and file.
    return openStore()->fileName();
}

TRegBatch::TRegBatch(const TCustomRegistry &registry) : m_registry(registry)
{
    // Only the outermost batch opens the view; nested ones share it through the depth count.
    if (m_registry.m_batchDepth++ == 0) m_registry.m_batchStore = m_registry.openStore();
}

TRegBatch::~TRegBatch()
{
    if (--m_registry.m_batchDepth == 0)
        m_registry.m_batchStore.reset(); // writes the file; a failure is not reported
}

// ---------------------------------------------------------------------------------------------

bool TReg::ReadText(const QString &section, const QString &name, QString &text) const
{
    // An empty name would make a key ending in "/".
    if (name.isEmpty()) return false;
    std::unique_ptr<QSettings> owned;
    const QVariant value = operationStore(owned).value(settingsKey(section, name));
    if (!value.isValid()) return false;
    // A hand-edited value with commas comes back as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList) {
        text = value.toStringList().join(QStringLiteral(", "));
        return true;
    }
    // Values of other types that cannot become text count as unreadable.
    if (!value.canConvert<QString>()) return false;
    text = value.toString();
    return true;
}

bool TReg::ReadBoolean(const QString &section, const QString &name, bool defaultValue) const
{
    QString text;
    qint32 value = 0;
    // "yes" or "true" is not an integer and gives the default; "0" or "-1" gives false, "2" gives
    // true.
    if (!ReadText(section, name, text) || !ParseSettingInteger(text, value)) return defaultValue;
    return value > 0;
}

bool TReg::ReadBoolean(const QString &section, const TKeyValueSettings_Boolean &settings) const
{
    return ReadBoolean(section, settings.KeyName, settings.DefaultValue);
}

qint32 TReg::ReadInteger(const QString &section, const QString &name, qint32 defaultValue) const
{
    QString text;
    qint32 value = 0;
    // Text beyond the int range fails to parse and gives the default rather than a clamped value.
    if (!ReadText(section, name, text) || !ParseSettingInteger(text, value)) return defaultValue;
    return value;
}

qint32 TReg::ReadInteger(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                         qint32 defaultValue) const
{
    // The default is limited too: maximum 10, minimum 1, default 0 yields 1.
    return limited(ReadInteger(section, name, defaultValue), maximum, minimum);
}

qint32 TReg::ReadInteger(const QString &section, const TKeyValueSettings_Integer &settings) const
{
    return ReadInteger(section, settings.KeyName, settings.MaxValue, settings.MinValue,
                       settings.DefaultValue);
}

QString TReg::ReadIntegerAsString(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                                  qint32 defaultValue) const
{
    return QString::number(ReadInteger(section, name, maximum, minimum, defaultValue));
}

QString TReg::ReadString(const QString &section, const QString &name, const QString &defaultValue) const
{
    QString text;
    // A stored empty text is returned as empty, not replaced by the default.
    return ReadText(section, name, text) ? text : defaultValue;
}

QString TReg::ReadString(const QString &section, const TKeyValueSettings_String &settings) const
{
    return ReadString(section, settings.KeyName, settings.DefaultValue);
}

bool TReg::WriteString(const QString &section, const QString &name, const QString &value) const
{
    if (name.isEmpty()) return false;
    QString current;
    // The comparison is on text, so a stored "01" is rewritten when "1" is written.
    if (ReadText(section, name, current) && current == value) return true;
    std::unique_ptr<QSettings> owned;
    QSettings &store = operationStore(owned);
    // Checked before setValue so that an unusable store stores nothing.
    if (store.status() == QSettings::AccessError) return false;
    store.setValue(settingsKey(section, name), value);
    // Inside a batch the file is written only when the outermost batch ends.
    if (inBatch()) return true;
    store.sync();
    return store.status() == QSettings::NoError;
}

bool TReg::WriteBoolean(const QString &section, const QString &name, bool value) const
{
    // Stored as "1" or "0" so that ReadBoolean parses it back.
    return WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TReg::WriteInteger(const QString &section, const QString &name, qint32 value) const
{
    return WriteString(section, name, QString::number(value));
}

bool TReg::WriteInteger(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                        qint32 value) const
{
    return WriteInteger(section, name, limited(value, maximum, minimum));
}

bool TReg::WriteInteger(const QString &section, const TKeyValueSettings_Integer &settings, qint32 value) const
{
    return WriteInteger(section, settings.KeyName, settings.MaxValue, settings.MinValue, value);
}

bool TReg::WriteIntegerAsString(const QString &section, const QString &name, qint32 maximum, qint32 minimum,
                                const QString &text) const
{
    qint32 value = 0;
    // Example: " 42 " with maximum 40 stores "40"; "abc" stores nothing and gives false.
    if (!ParseSettingInteger(text, value)) return false;
    return WriteInteger(section, name, maximum, minimum, value);
}

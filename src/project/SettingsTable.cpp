/*
 * Builds the table of every setting the program keeps, once, and reads and writes settings through
 * it, so that defaults, ranges, line endings and project ownership are decided in one place. The
 * helpers flag, text, integer, mode and decimal each fill one definition. buildTable lists the
 * fixed entries and adds the generated curve points, carbon factors, report choices and life-cycle
 * values. Reads look a name up for its default and form. Writes look it up to skip project-level
 * settings while a project owns them, and to convert multi-line text.
 */
#include "SettingsTable.h"

#include "LifeCycle.h"

namespace
{

// A flag's default is stored as the text "1" or "0", which ReadFlagSetting compares with "1".
TSettingDefinition flag(const QString &section, const char *name, bool defaultValue,
                        bool projectLevel = false)
{
    TSettingDefinition d;
    d.Section = section;
    d.Name = QString::fromLatin1(name);
    d.Form = TSettingForm::Flag;
    d.Default = defaultValue ? QStringLiteral("1") : QStringLiteral("0");
    d.ProjectLevel = projectLevel;
    return d;
}

TSettingDefinition text(const QString &section, const char *name, const QString &defaultValue,
                        bool projectLevel = false, TSettingForm form = TSettingForm::Text)
{
    TSettingDefinition d;
    d.Section = section;
    d.Name = QString::fromLatin1(name);
    d.Form = form;
    d.Default = defaultValue;
    d.ProjectLevel = projectLevel;
    return d;
}

TSettingDefinition integer(const QString &section, const char *name, qint32 defaultValue, bool projectLevel)
{
    TSettingDefinition d;
    d.Section = section;
    d.Name = QString::fromLatin1(name);
    d.Form = TSettingForm::Integer;
    d.Default = QString::number(defaultValue);
    d.ProjectLevel = projectLevel;
    return d;
}

// A mode is a project-level integer limited to 0..maximum; CS, with default 1 and maximum 3, reads
// a stored 7 as 1.
TSettingDefinition mode(const QString &section, const char *name, qint32 defaultValue, qint32 maximum)
{
    TSettingDefinition d = integer(section, name, defaultValue, true);
    d.HasRange = true;
    d.Minimum = 0;
    d.Maximum = maximum;
    return d;
}

// A decimal carries no default text; Parameter names the parameter whose default text serves
// instead, and every decimal is project-level.
TSettingDefinition decimal(const QString &section, const QString &name, int parameter)
{
    TSettingDefinition d;
    d.Section = section;
    d.Name = name;
    d.Form = TSettingForm::Decimal;
    d.Parameter = parameter;
    d.ProjectLevel = true;
    return d;
}

std::vector<TSettingDefinition> buildTable()
{
    using namespace SettingsSection;
    std::vector<TSettingDefinition> t = {
        flag(Program, "L1", true),
        flag(Program, "L2", true),
        flag(Program, "L3", true),
        flag(Program, "L4", false),
        flag(Program, "PS", false, true),
        flag(Program, "DS", false, true),
        mode(Program, "CS", 1, 3),
        text(Program, "CC", QStringLiteral("-"), true),
        text(Program, "PROGRAMPATH", QString()),
        text(Program, "PROGRAMVERSION", QString()),
        text(Program, "PROJECTPATH", QString()),
        flag(Efficiency, "CUSTOM1", false, true),
        flag(Efficiency, "CUSTOM2", false, true),
        flag(Efficiency, "DAMPER", true, true),
        flag(Efficiency, "INLETVANE", true, true),
        flag(Efficiency, "VALVE", true, true),
        text(Efficiency, "CUSTOM1TITLE", QStringLiteral("Custom 1"), true),
        text(Efficiency, "CUSTOM2TITLE", QStringLiteral("Custom 2"), true),
    };
    // Adds one decimal per curve column of each efficiency type; a drive maps all its columns to
    // one parameter.
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes())
        for (int column = 1; column <= CurveColumnCount; ++column)
            t.push_back(decimal(Efficiency, CurveValueName(info, column), CurveParameter(info, column)));
    // Walks the carbon factor parameters from the user-defined factor to oil, each under the key
    // CarbonFactorValueName gives.
    for (int parameter = CarbonFactorFirstParameter; parameter <= CarbonFactorLastParameter; ++parameter)
        t.push_back(decimal(CarbonFootprint, CarbonFactorValueName(parameter), parameter));
    t.push_back(mode(CarbonFootprint, "CFP", 0, 3));
    t.push_back(text(CarbonFootprint, "CFPDES", QString(), true));
    t.push_back(text(User, "PREP", QString(), false, TSettingForm::MultiLineText));
    t.push_back(text(User, "CPINFO", QString(), false, TSettingForm::MultiLineText));
    t.push_back(text(CustomReport, "LOGOFN", QString()));
    // G1..G7 are the seven charts of the report layout, all shown by default; of the page choices
    // only PR1 defaults off.
    for (const char *name : {"G1", "G2", "G3", "G4", "G5", "G6", "G7"})
        t.push_back(flag(ReportLayout, name, true));
    t.push_back(flag(ReportLayout, "PR1", false));
    for (const char *name : {"PR2", "PR2B", "PR2C"})
        t.push_back(flag(ReportLayout, name, true));
    t.push_back(flag(UpdateNotification, "UpdateNotification", true));
    t.push_back(text(UpdateNotification, "FirstTimeStartID", QString()));
    t.push_back(flag(ProxySettings, "USE", false));
    t.push_back(text(ProxySettings, "ADDR", QString()));
    t.push_back(integer(ProxySettings, "PORT", 8080, false));
    t.push_back(text(ProxySettings, "UN", QString()));
    // The life-cycle defaults come from a default-constructed TLifeCycleSettings, so the table and
    // a new project agree; QString::number writes them without regard to locale.
    const TLifeCycleSettings lifeCycle;
    t.push_back(text(LifeCycle, "PERIOD", QString::number(lifeCycle.Period), true));
    t.push_back(text(LifeCycle, "DISCOUNT", QString::number(lifeCycle.DiscountPercent), true));
    t.push_back(text(LifeCycle, "ESCALATION", QString::number(lifeCycle.EscalationPercent), true));
    t.push_back(text(LifeCycle, "MAINTENANCE", QString::number(lifeCycle.MaintenanceSaving), true));
    return t;
}

} // namespace

const std::vector<TSettingDefinition> &SettingsTable()
{
    // A function-local static is initialised once on first use, so the vector and the pointers
    // FindSetting returns into it live for the rest of the run.
    static const std::vector<TSettingDefinition> table = buildTable();
    return table;
}

const TSettingDefinition *FindSetting(const QString &section, const QString &name)
{
    // Searches in a straight line, ignoring case; the first match wins.
    for (const TSettingDefinition &d : SettingsTable())
        if (d.Section.compare(section, Qt::CaseInsensitive) == 0 &&
            d.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QString CurveValueName(const TEfficiencyTypeInfo &info, int column)
{
    // Column 4 of "DE" gives 110 - 40 = 70, so "DE70".
    return QString::fromLatin1(info.KeyBase) + QString::number(110 - 10 * column);
}

int CurveParameter(const TEfficiencyTypeInfo &info, int column)
{
    // For a drive every column shares FirstParameter; for any other type with first parameter p,
    // column 3 is p + 2.
    return info.Type == vetVariableSpeedDrive ? info.FirstParameter : info.FirstParameter + column - 1;
}

QString CarbonFactorValueName(int parameter)
{
    switch (parameter) {
    case 38:
        return QStringLiteral("CBFPCONV");
    case 39:
        return QStringLiteral("CBFPCONV1");
    case 40:
        return QStringLiteral("CBFPCONV2");
    case 41:
        return QStringLiteral("CBFPCONV3");
    default:
        return QString();
    }
}

// Lone CRs and CR LF pairs are first folded to LF, then every LF is expanded, so "a\rb\r\nc"
// becomes "a\r\nb\r\nc"; expanding LF first would double the existing pairs.
QString ToStoredMultiLineText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// CR LF and lone CR both become LF, whatever mix the store held.
QString FromStoredMultiLineText(const QString &stored)
{
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

bool ReadFlagSetting(const TReg &store, const QString &section, const QString &name)
{
    const TSettingDefinition *d = FindSetting(section, name);
    // The default is true only when the table's default text is exactly "1".
    return store.ReadBoolean(section, name, d && d->Default == QLatin1String("1"));
}

qint32 ReadIntegerSetting(const TReg &store, const QString &section, const QString &name)
{
    const TSettingDefinition *d = FindSetting(section, name);
    qint32 defaultValue = 0;
    if (d) ParseSettingInteger(d->Default, defaultValue);
    const qint32 value = store.ReadInteger(section, name, defaultValue);
    // An out-of-range value is replaced by the default, not clamped: a stored -1 for a 0..3 mode
    // reads as the default.
    if (d && d->HasRange && (value < d->Minimum || value > d->Maximum)) return defaultValue;
    return value;
}

QString ReadTextSetting(const TReg &store, const QString &section, const QString &name)
{
    const TSettingDefinition *d = FindSetting(section, name);
    const QString value = store.ReadString(section, name, d ? d->Default : QString());
    // Only multi-line texts are converted; every other form comes back exactly as stored.
    return d && d->Form == TSettingForm::MultiLineText ? FromStoredMultiLineText(value) : value;
}

namespace
{
// Also hands back the definition through d, so the caller need not search again; a name not in the
// table is never skipped.
bool skipped(const QString &section, const QString &name, bool projectOwnsSettings,
             const TSettingDefinition *&d)
{
    d = FindSetting(section, name);
    return projectOwnsSettings && d && d->ProjectLevel;
}
} // namespace

bool WriteFlagSetting(const TReg &store, const QString &section, const QString &name, bool value,
                      bool projectOwnsSettings)
{
    const TSettingDefinition *d = nullptr;
    // If the setting is skipped, the && stops early, so the store is not touched and the answer is
    // false.
    return !skipped(section, name, projectOwnsSettings, d) && store.WriteBoolean(section, name, value);
}

bool WriteIntegerSetting(const TReg &store, const QString &section, const QString &name, qint32 value,
                         bool projectOwnsSettings)
{
    const TSettingDefinition *d = nullptr;
    return !skipped(section, name, projectOwnsSettings, d) && store.WriteInteger(section, name, value);
}

bool WriteTextSetting(const TReg &store, const QString &section, const QString &name, const QString &value,
                      bool projectOwnsSettings)
{
    const TSettingDefinition *d = nullptr;
    // Uses the definition found by skipped to pick the stored form, so a multi-line text is
    // written with CR LF between lines.
    if (skipped(section, name, projectOwnsSettings, d)) return false;
    return store.WriteString(
        section, name, d && d->Form == TSettingForm::MultiLineText ? ToStoredMultiLineText(value) : value);
}

// The program's settings: where each lives in the settings store, its form, its default and
// whether it is project-level (taken into force but not written while a project owns the settings).
#pragma once

#include "DefaultCurves.h"
#include "ParameterNumbers.h"
#include "TReg.h"

#include <QString>

#include <vector>

// Sections of the settings store.
namespace SettingsSection
{
inline const QString Program = QStringLiteral("PROGRAM");
inline const QString Efficiency = QStringLiteral("EFF");
inline const QString CarbonFootprint = QStringLiteral("CARBONFP");
inline const QString User = QStringLiteral("USER");
inline const QString CustomReport = QStringLiteral("CUSTOMREP");
inline const QString ReportLayout = QStringLiteral("PRG");
inline const QString UpdateNotification = QStringLiteral("AutomaticUpdate\\UpdateNotification");
inline const QString ProxySettings = QStringLiteral("AutomaticUpdate\\ProxySettings");
// The life-cycle settings (PERIOD, DISCOUNT, ESCALATION, MAINTENANCE) as invariant numbers.
inline const QString LifeCycle = QStringLiteral("LIFECYCLE");
} // namespace SettingsSection

enum class TSettingForm { Flag, Integer, Text, MultiLineText, Decimal };

struct TSettingDefinition {
    QString Section;
    QString Name;
    TSettingForm Form = TSettingForm::Text;
    // Flags "1"/"0", integers and texts as stored; empty for a decimal (see Parameter) and for the
    // values whose default is decided at run time (PROJECTPATH: the program folder).
    QString Default;
    // Decimals: the parameter whose default text is the default.
    int Parameter = 0;
    // Integers with a valid range: a stored value outside it gives the default.
    bool HasRange = false;
    qint32 Minimum = 0;
    qint32 Maximum = 0;
    // Kind P: not written while a project owns the settings.
    bool ProjectLevel = false;
};

// Every setting of the program, the curve points included ("DE100" ... "VFDE10").
const std::vector<TSettingDefinition> &SettingsTable();
// The setting of a section and name (compared without regard to case), or null.
const TSettingDefinition *FindSetting(const QString &section, const QString &name);

// Stored name of a curve point: the type's key base and the flow percent of column 1..10
// ("DE" and column 1 give "DE100", column 10 "DE10").
QString CurveValueName(const TEfficiencyTypeInfo &info, int column);
// The parameter holding a curve point (the drive keeps one value, parameter 11, for all columns).
int CurveParameter(const TEfficiencyTypeInfo &info, int column);

// Stored names of the carbon factors by parameter: 38 user defined "CBFPCONV", 39 coal
// "CBFPCONV1", 40 natural gas "CBFPCONV2", 41 oil "CBFPCONV3"; empty for any other parameter.
QString CarbonFactorValueName(int parameter);
constexpr int CarbonFactorFirstParameter = Parameter::Co2UserDefined;
constexpr int CarbonFactorLastParameter = Parameter::Co2Oil;

// Multi-line texts are stored as one value with lines separated by CR LF.
QString ToStoredMultiLineText(const QString &text);
QString FromStoredMultiLineText(const QString &stored);

// Reads a setting with its default from the table (a name not in the table reads as false, 0 or
// empty). Integers with a range give the default when the stored value is outside it; multi-line
// texts come back with "\n" between lines.
bool ReadFlagSetting(const TReg &store, const QString &section, const QString &name);
qint32 ReadIntegerSetting(const TReg &store, const QString &section, const QString &name);
QString ReadTextSetting(const TReg &store, const QString &section, const QString &name);

// Writes a setting in its stored form; a project-level setting is skipped (answering false) while
// a project owns the settings.
bool WriteFlagSetting(const TReg &store, const QString &section, const QString &name, bool value,
                      bool projectOwnsSettings);
bool WriteIntegerSetting(const TReg &store, const QString &section, const QString &name, qint32 value,
                         bool projectOwnsSettings);
bool WriteTextSetting(const TReg &store, const QString &section, const QString &name, const QString &value,
                      bool projectOwnsSettings);

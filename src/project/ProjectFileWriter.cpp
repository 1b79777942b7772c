#include "ProjectFileWriter.h"

#include "ParameterNumbers.h"

#include "Cp1252.h"
#include "ProjectFileFormat.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <utility>

namespace
{

class TProjectFileLines
{
  public:
    explicit TProjectFileLines(const TProjectState &state) : m_state(state) { m_data.reserve(4096); }

    QByteArray Take() { return std::move(m_data); }

    void Line(const QString &text)
    {
        // A value is the rest of its line: a line break inside one would start a new line.
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_data += EncodeCp1252(line);
        m_data += "\r\n";
    }
    void Header(const char *name) { Line(QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']')); }
    void SectionValue(const char *name, const QString &value)
    {
        Header(name);
        if (!value.isEmpty()) Line(value);
    }

    QString Decimal(double value, int parameter) const
    {
        return FloatToText(value, 0, m_state.Decimals(parameter), InvariantFormat);
    }
    static QString Integer(qint64 value) { return IntToText(value, 0, InvariantFormat); }
    // The shortest invariant text that reads back as the same double, without an exponent.
    static QString Number(double value)
    {
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    }
    static QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

    void Key(const char *key, const QString &value)
    {
        if (!value.isEmpty()) Line(QLatin1String(key) + QLatin1Char('=') + value);
    }
    void KeyList(const char *key, const QStringList &values)
    {
        Line(QLatin1String(key) + QLatin1Char('=') + values.join(QLatin1Char(',')) + QLatin1Char(';'));
    }

  private:
    const TProjectState &m_state;
    QByteArray m_data;
};

void writeItem(TProjectFileLines &out, const TProjectWindowFields &fields, const TXebEnergySystem &s)
{
    const auto price = [&](int parameter) {
        return out.Decimal(TextToFloatDef(fields.UtilityPriceText(parameter), LocaleFormat, 0), parameter);
    };
    QStringList peaks, percents, labels, times;
    for (int i = 1; i <= FlowPercentCount; ++i) {
        peaks << TProjectFileLines::Flag(s.GetFlow_IsPeak(i));
        percents << TProjectFileLines::Integer(s.GetFlow_Percent(i));
        // A comma would split the label list; the reader refuses a list of more than ten.
        labels << QString(s.GetFlow_PercentLabel(i)).replace(QLatin1Char(','), QLatin1Char(' '));
        times << TProjectFileLines::Integer(s.GetFlow_Time(i));
    }

    out.Header("SYSTEM ITEM START");
    out.Key("APP", s.Application_Description());
    out.Key("ATP", TProjectFileLines::Integer(s.Application_Type()));
    out.Key("ASC", TProjectFileLines::Flag(s.AutoSearchChanged()));
    out.Key("ASD", TProjectFileLines::Flag(s.AutoSearchDrive()));
    out.Key("BYR", TProjectFileLines::Integer(s.Bypass_Required()));
    out.Key("CAT", s.Catalog_Number());
    out.Key("INC", out.Decimal(s.Installation_Cost(), Parameter::InstallationCost));
    out.Key("DME", out.Decimal(s.Drive_MotorEfficiency(), Parameter::DriveMotorEfficiency));
    out.Key("SPR", out.Decimal(s.Drive_Sell_Price(), Parameter::DrivePrice));
    out.KeyList("PRS", peaks);
    out.Key("MHR", out.Decimal(s.Head(), Parameter::MinimumHead));
    out.KeyList("FTC", percents);
    out.KeyList("FPL", labels);
    out.KeyList("DTC", times);
    out.Key("FLW", TProjectFileLines::Integer(s.Flow_Control()));
    out.Key("CHU", TProjectFileLines::Integer(fields.KwKvaChoice()));
    out.Key("MEF", out.Decimal(s.Mtr_Eff(), Parameter::MotorEfficiency));
    out.Key("MEL", out.Decimal(s.Motor_EfficiencyLostPerRewind(), Parameter::RewindEfficiencyLoss));
    out.Key("MFL", out.Decimal(s.Fla(), Parameter::MotorFullLoadCurrent));
    out.Key("MNR", out.Decimal(s.Motor_NumberOfTimesRewound(), Parameter::RewindCount));
    out.Key("MHP", out.Decimal(s.Mtr_Hp(), Parameter::MotorPower));
    out.Key("MPR", out.Decimal(s.Motor_Price(), Parameter::MotorPrice));
    out.Key("MRM", out.Decimal(s.Motor_Rpm(), Parameter::MotorSpeed));
    out.Key("MVL", TProjectFileLines::Integer(s.Voltage()));
    out.Key("NSY", TProjectFileLines::Integer(s.Systems()));
    // A day, hour or week count of 0 was never entered (an older item without the key). The reader
    // refuses 0 but keeps the load default, which is 0, for a missing key: leave it out so the
    // project opens again.
    const auto count = [](quint16 value) {
        return value == 0 ? QString() : TProjectFileLines::Integer(value);
    };
    out.Key("DPW", count(s.Days_PerWeek()));
    out.Key("HPD", count(s.Hours_PerDay()));
    out.Key("HPY", TProjectFileLines::Integer(s.Hours_PerYear()));
    out.Key("HSL", TProjectFileLines::Integer(s.HoursSelect()));
    out.Key("WPY", count(s.Weeks_PerYear()));
    out.Key("ART", price(Parameter::AlternateRate));
    out.Key("DCH", price(Parameter::DemandCharge));
    out.Key("DMR", out.Decimal(s.Demand_Rebate(), Parameter::DemandChargeRebate));
    out.Key("URB", price(Parameter::UtilityIncentive));
    out.Key("URI", TProjectFileLines::Flag(fields.IncentiveRebateOneTime()));
    out.Key("UMR", out.Decimal(s.Utility_MotorPowerRebate(), Parameter::MotorPowerRebate));
    out.Key("UMI", TProjectFileLines::Integer(s.Utility_MotorPowerRebateInterval()));
    out.Key("URP", TProjectFileLines::Integer(s.Utility_MotorPowerRebatePer()));
    out.Key("UNM", fields.UtilityNameText());
    out.Key("URT", price(Parameter::UtilityRate));
    out.Key("DSR", TProjectFileLines::Integer(s.DriveSeries()));
    out.Header("SYSTEM ITEM END");
    out.Line(QString());
}

void writeCurve(TProjectFileLines &out, const TProjectState &state, const char *name, int firstParameter)
{
    QStringList values;
    for (int k = 0; k < FlowPercentCount; ++k)
        values << FloatToText(state.CurrentValue(firstParameter + k), 0, state.Decimals(firstParameter),
                              InvariantFormat);
    out.SectionValue(name, values.join(QLatin1Char(',')));
}

// QSaveFile finishes a save by linking the complete new file beside the project as "<name>." and
// six letters or digits, then renaming it over the project; a kill between the two leaves that
// copy behind.
constexpr int SaveCopySuffixLength = 6;
// A younger copy may belong to a save of the same project that is still under way in another
// window: it is left for a later save.
constexpr qint64 StaleCopyMinimumAgeSeconds = 60;

QByteArray fileStart()
{
    return QByteArray("[FILE INFO]\r\nFILE TYPE  : ") + ProjectFile::CurrentTag;
}

bool isSaveCopyName(const QString &name, const QString &projectName)
{
    if (name.size() != projectName.size() + 1 + SaveCopySuffixLength || !name.startsWith(projectName) ||
        name.at(projectName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = projectName.size() + 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool alphanumeric = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                  (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                  (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!alphanumeric) return false;
    }
    return true;
}

// A file of that name is a stale copy only when it is a regular file that this writer wrote (it
// begins as every project file of ours does) and that no save can still be writing.
bool isStaleSaveCopy(const QFileInfo &entry)
{
    if (entry.isSymLink() || !entry.isFile()) return false;
    if (entry.lastModified().secsTo(QDateTime::currentDateTime()) < StaleCopyMinimumAgeSeconds) return false;
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = fileStart();
    return file.read(start.size()) == start;
}

// After a save of `fileName` succeeded: the copies that earlier, interrupted saves of the same
// project left beside it. Anything else in the folder stays, and a copy that cannot be removed
// stays too: the project itself is saved.
void removeStaleSaveCopies(const QString &fileName)
{
    const QFileInfo project(fileName);
    const QString projectName = project.fileName();
    // No type filter: the name decides first, so that a crowded folder costs no look at each file.
    QDirIterator entries(project.absolutePath(),
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!isSaveCopyName(entries.fileName(), projectName)) continue;
        if (isStaleSaveCopy(QFileInfo(path))) QFile::remove(path);
    }
}

} // namespace

QString ProjectFileDateText()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QByteArray ProjectFileData(TProjectState &state, const TProjectWindowFields &fields, const QString &dateText)
{
    const std::vector<int> order = state.SystemsInOrder();
    state.SetSystemOrder(order);

    TProjectFileLines out(state);
    const TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    out.Header("FILE INFO");
    out.Line(QStringLiteral("FILE TYPE  : ") + QLatin1String(ProjectFile::CurrentTag));
    out.Line(QStringLiteral("DATE       : ") + (dateText.isEmpty() ? ProjectFileDateText() : dateText));
    out.SectionValue("PROJECT", fields.ProjectNameText());
    out.SectionValue("POWER", project.Power_Kw_Selected() ? QStringLiteral("KW") : QStringLiteral("HP"));
    out.SectionValue("CURRENCY MODE", TProjectFileLines::Integer(state.Currency_Mode));
    out.SectionValue("CUSTOM CURRENCY", state.Custom_Currency);
    out.SectionValue("DIMENSION MODE", TProjectFileLines::Flag(state.Dimension_Mode == 1));
    out.SectionValue("CARBON FOOTPRINT MODE",
                     TProjectFileLines::Integer(project.Carbon_Foot_Print_Selection()));
    out.SectionValue("CARBON FOOTPRINT TITLE", state.Cfp_Title);
    out.SectionValue("CFP01", out.Decimal(state.CurrentValue(Parameter::Co2Coal), Parameter::Co2Coal));
    out.SectionValue("CFP02",
                     out.Decimal(state.CurrentValue(Parameter::Co2NaturalGas), Parameter::Co2NaturalGas));
    out.SectionValue("CFP03", out.Decimal(state.CurrentValue(Parameter::Co2Oil), Parameter::Co2Oil));
    out.SectionValue("CFPC1",
                     out.Decimal(state.CurrentValue(Parameter::Co2UserDefined), Parameter::Co2UserDefined));
    out.SectionValue("DRIVE EFFICIENCY",
                     out.Decimal(state.CurrentValue(Parameter::DriveEfficiency), Parameter::DriveEfficiency));
    out.SectionValue("PROJECT-TYPE", TProjectFileLines::Flag(state.Project_Type == 1));
    static const std::pair<const char *, TCustomerField> customerSections[] = {
        {"CONTACT", cufContact},  {"COMPANY", cufCompany}, {"TITLE", cufTitle},   {"ADDRESS", cufAddress},
        {"CITY", cufCity},        {"STATE", cufState},     {"ZIP", cufZip},       {"COUNTRY", cufCountry},
        {"TEL-AREA", cufTelArea}, {"TELNUM", cufTelNum},   {"FAXNUM", cufFaxNum}, {"EMAIL", cufEMail}};
    for (const auto &[name, field] : customerSections)
        out.SectionValue(name, fields.CustomerFieldText(field));
    out.SectionValue("CUSTOM1 EFFICIENCY SELECTED", TProjectFileLines::Flag(state.Custom1_Selected));
    out.SectionValue("CUSTOM2 EFFICIENCY SELECTED", TProjectFileLines::Flag(state.Custom2_Selected));
    out.SectionValue("CUSTOM1 TITLE", state.Custom1_Title);
    out.SectionValue("CUSTOM2 TITLE", state.Custom2_Title);
    writeCurve(out, state, "OUTLET DAMPER EFFICIENCY", Parameter::FirstOutletDamperPoint);
    writeCurve(out, state, "INLET VANE EFFICIENCY", Parameter::FirstInletVanePoint);
    writeCurve(out, state, "THROTTLING VALVE EFFICIENCY", Parameter::FirstThrottlingValvePoint);
    writeCurve(out, state, "CUSTOM1 EFFICIENCY", Parameter::FirstCustom1Point);
    writeCurve(out, state, "CUSTOM2 EFFICIENCY", Parameter::FirstCustom2Point);
    // The life-cycle settings only where they differ from their defaults: a project that keeps them
    // is written as before and opens in older versions too.
    const TLifeCycleSettings &lifeCycle = state.LifeCycle_Settings;
    const TLifeCycleSettings defaults;
    const auto lifeCycleValue = [&](const char *name, double value, double defaultValue) {
        if (value != defaultValue) out.SectionValue(name, TProjectFileLines::Number(value));
    };
    lifeCycleValue("LIFE CYCLE PERIOD", lifeCycle.Period, defaults.Period);
    lifeCycleValue("LIFE CYCLE DISCOUNT", lifeCycle.DiscountPercent, defaults.DiscountPercent);
    lifeCycleValue("LIFE CYCLE ESCALATION", lifeCycle.EscalationPercent, defaults.EscalationPercent);
    lifeCycleValue("LIFE CYCLE MAINTENANCE", lifeCycle.MaintenanceSaving, defaults.MaintenanceSaving);
    for (int system : order)
        if (const TXebEnergySystem *s = project.GetItems(system)) writeItem(out, fields, *s);
    return out.Take();
}

bool WriteProjectFile(const QString &fileName, TProjectState &state, const TProjectWindowFields &fields,
                      const QString &dateText)
{
    const QByteArray data = ProjectFileData(state, fields, dateText);
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk) shows in the count written: a buffered
    // QSaveFile flushes inside commit() and may still rename a truncated file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return !state.ReportFileError(file.error() != QFileDevice::NoError ? file.error()
                                                                           : QFileDevice::OpenError);
    if (file.write(data) != data.size() || file.error() != QFileDevice::NoError) {
        const int code = file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return !state.ReportFileError(code);
    }
    // The old file is replaced only here, once everything reached the disk.
    if (!file.commit())
        return !state.ReportFileError(file.error() != QFileDevice::NoError ? file.error()
                                                                           : QFileDevice::WriteError);
    removeStaleSaveCopies(fileName);
    return true;
}

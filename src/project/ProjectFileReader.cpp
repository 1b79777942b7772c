#include "ProjectFileReader.h"

#include "Cp1252.h"
#include "ProjectFileFormat.h"
#include "XebEnergyFeatures.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace
{

enum TSection {
    secNone,
    secAddress,
    secApplication,
    secCarbonFootprintMode,
    secCarbonFootprintTitle,
    secCarbonFootprintWeight,
    secCfp01,
    secCfp02,
    secCfp03,
    secCfpc1,
    secCity,
    secCompany,
    secContact,
    secCountry,
    secCurrencyMode,
    secCustomCurrency,
    secCustom1Efficiency,
    secCustom1Selected,
    secCustom1Title,
    secCustom2Efficiency,
    secCustom2Selected,
    secCustom2Title,
    secDataEnergySaver,
    secDimensionMode,
    secDriveEfficiency,
    secEMail,
    secFaxNum,
    secFileInfo,
    secIncentive,
    secInfo,
    secInletVaneEfficiency,
    secOutletDamperEfficiency,
    secPower,
    secProject,
    secProjectType,
    secState,
    secSystemItemEnd,
    secSystemItemStart,
    secTelArea,
    secTelNum,
    secThrottlingValveEfficiency,
    secTitle,
    secZip
};

struct THeader {
    const char *Name;
    TSection Section;
};

const THeader kHeaders[] = {{"ADDRESS", secAddress},
                            {"APPLICATION", secApplication},
                            {"CARBON FOOTPRINT MODE", secCarbonFootprintMode},
                            {"CARBON FOOTPRINT TITLE", secCarbonFootprintTitle},
                            {"CARBON FOOTPRINT WEIGHT", secCarbonFootprintWeight},
                            {"CFP01", secCfp01},
                            {"CFP02", secCfp02},
                            {"CFP03", secCfp03},
                            {"CFPC1", secCfpc1},
                            {"CITY", secCity},
                            {"COMPANY", secCompany},
                            {"CONTACT", secContact},
                            {"COUNTRY", secCountry},
                            {"CURRENCY MODE", secCurrencyMode},
                            {"CUSTOM CURRENCY", secCustomCurrency},
                            {"CUSTOM1 EFFICIENCY", secCustom1Efficiency},
                            {"CUSTOM1 EFFICIENCY SELECTED", secCustom1Selected},
                            {"CUSTOM1 TITLE", secCustom1Title},
                            {"CUSTOM2 EFFICIENCY", secCustom2Efficiency},
                            {"CUSTOM2 EFFICIENCY SELECTED", secCustom2Selected},
                            {"CUSTOM2 TITLE", secCustom2Title},
                            {"DATA ENERGY SAVER", secDataEnergySaver},
                            {"DIMENSION MODE", secDimensionMode},
                            {"DRIVE EFFICIENCY", secDriveEfficiency},
                            {"EMAIL", secEMail},
                            {"FAXNUM", secFaxNum},
                            {"FILE INFO", secFileInfo},
                            {"INCENTIVE", secIncentive},
                            {"INFO", secInfo},
                            {"INLET VANE EFFICIENCY", secInletVaneEfficiency},
                            {"OUTLET DAMPER EFFICIENCY", secOutletDamperEfficiency},
                            {"POWER", secPower},
                            {"PROJECT", secProject},
                            {"PROJECT-TYPE", secProjectType},
                            {"STATE", secState},
                            {"SYSTEM ITEM END", secSystemItemEnd},
                            {"SYSTEM ITEM START", secSystemItemStart},
                            {"TEL-AREA", secTelArea},
                            {"TELNUM", secTelNum},
                            {"THROTTLING VALVE EFFICIENCY", secThrottlingValveEfficiency},
                            {"TITLE", secTitle},
                            {"ZIP", secZip}};
constexpr qsizetype LongestHeaderName = 27;

// The five curves a project file carries, in the order of the curve parameters' P codes.
struct TCurveSection {
    TSection Section;
    TVarg5EfficiencyType Type;
    const char *Message;
    int Feature; // the curve's own switch; feature 35 must be on as well
};
const TCurveSection kCurves[] = {
    {secOutletDamperEfficiency, vetOutletDamper, "Outlet Damper Efficiency", 29},
    {secInletVaneEfficiency, vetInletVane, "Inlet Vane Efficiency", 18},
    {secThrottlingValveEfficiency, vetThrottlingValve, "Throttling Valve Efficiency", 39},
    {secCustom1Efficiency, vetCustom1, "Custom 1 Efficiency", 7},
    {secCustom2Efficiency, vetCustom2, "Custom 2 Efficiency", 7},
};
constexpr int CurveCount = 5;

enum TKey {
    keyAPP,
    keyATP,
    keyASC,
    keyASD,
    keyBYR,
    keyCAT,
    keyINC,
    keyDME,
    keySPR,
    keyPRS,
    keyMHR,
    keyFTC,
    keyFPL,
    keyDTC,
    keyFLW,
    keyCHU,
    keyMEF,
    keyMEL,
    keyMFL,
    keyMNR,
    keyMHP,
    keyMPR,
    keyMRM,
    keyMVL,
    keyNSY,
    keyDPW,
    keyHPD,
    keyHPY,
    keyHSL,
    keyWPY,
    keyART,
    keyDCH,
    keyDMR,
    keyURB,
    keyURI,
    keyUMR,
    keyUMI,
    keyURP,
    keyUNM,
    keyURT,
    keyDSR,
    KeyCount
};
const char kKeyNames[KeyCount][4] = {
    "APP", "ATP", "ASC", "ASD", "BYR", "CAT", "INC", "DME", "SPR", "PRS", "MHR", "FTC", "FPL", "DTC",
    "FLW", "CHU", "MEF", "MEL", "MFL", "MNR", "MHP", "MPR", "MRM", "MVL", "NSY", "DPW", "HPD", "HPY",
    "HSL", "WPY", "ART", "DCH", "DMR", "URB", "URI", "UMR", "UMI", "URP", "UNM", "URT", "DSR"};

// Old files give FLW values that are translated by pairs (old, new); no value changes today.
struct TFlowTypeTranslation {
    qint32 Old, New;
};
const TFlowTypeTranslation kFlowTypeTranslations[] = {{-1, -1}};

QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.sliced(first, last - first);
}

// Upper case for the letters a to z only, as the file's names are compared.
QString keyFormOf(QStringView trimmed)
{
    QString key = trimmed.toString();
    for (QChar &c : key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
    return key;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isNumberCharacter(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.');
}

double decimalOf(QStringView text)
{
    return TextToFloatDef(text.toString(), InvariantFormat, 0);
}
qint32 integerOf(QStringView text)
{
    return TextToIntDef(text.toString(), 0, InvariantFormat);
}

// A decimal as the single it is stored in; beyond the single's range it stops at the largest one.
float singleOf(double value)
{
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// A P-line value for a word field: rounded and held to the word's range.
quint16 wordOf(double value)
{
    if (!(value > 0)) return 0;
    if (value >= 65535) return 65535;
    return static_cast<quint16>(std::lround(value));
}

bool isChoice(const QString &keyForm, char first, char last)
{
    return keyForm.size() == 1 && keyForm[0] >= QLatin1Char(first) && keyForm[0] <= QLatin1Char(last);
}

// Ten items split at ","; false for any other number. Every ";" is dropped first.
bool splitKeyList(QStringView value, std::array<QString, 10> &items)
{
    QString list = value.toString();
    list.remove(QLatin1Char(';'));
    if (list.count(QLatin1Char(',')) != 9) return false;
    qsizetype start = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        qsizetype end = list.indexOf(QLatin1Char(','), start);
        if (end < 0) end = list.size();
        items[k] = trimSpaces(QStringView(list).sliced(start, end - start)).toString();
        start = end + 1;
    }
    return true;
}

// Ten curve values: digits, "-", "." and "," only, nine non-empty items each closed by a comma, then
// the tenth, which may be empty.
bool parseCurveList(const QString &value, TCurveColumns &columns)
{
    qsizetype commas = 0;
    for (QChar c : value) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (!isNumberCharacter(c))
            return false;
    }
    if (commas != 9) return false;
    qsizetype start = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        qsizetype end = value.indexOf(QLatin1Char(','), start);
        if (end < 0) end = value.size();
        if (end == start && k < columns.size() - 1) return false;
        columns[k] = decimalOf(QStringView(value).sliced(start, end - start));
        start = end + 1;
    }
    return true;
}

class TProjectFileParser
{
  public:
    TProjectFileParser(TProjectState &state, bool apply)
        : m_state(state), m_apply(apply), m_buffer(&state.Project_Analysis)
    {
        bool ok = false;
        m_buffer.Create(ok);
        m_state.ResetSystemToLoadDefaults(&m_buffer);
        m_currencyMode = state.Currency_Mode;
        m_customCurrency = state.Custom_Currency;
        m_dimensionMode = state.Dimension_Mode;
        m_powerInKw = state.Project_Analysis.Power_Kw_Selected();
    }

    bool ReadLine(const QString &raw);
    bool Finish();
    bool Apply(TProjectSetupTarget *setup);

  private:
    bool fail(const char *title);
    bool enterSection(TSection section);
    bool sectionValue(const QString &raw, QStringView trimmed, const QString &keyForm);
    bool infoLine(const QString &raw);
    bool fileInfoLine(const QString &keyForm);
    bool keyLine(QStringView trimmed, QString keyForm);
    bool applyKey(TKey key, QStringView value);
    bool dataEnergySaverLine(const QString &keyForm);
    bool applicationType(qint32 value);
    void countValue() { ++m_itemValues; }

    // Key checks: false when the value fails.
    bool decimalUpTo(QStringView value, int parameter, float &result) const;
    bool integerWithin(QStringView value, qint32 minimum, qint32 maximum, qint32 &result) const;
    bool integerWithinParameter(QStringView value, int parameter, qint32 &result) const;
    bool list(QStringView value, std::array<QString, 10> &items) const;

    void applyMotorEfficiency(float value);
    void stageBuffer(int item);

    TProjectState &m_state;
    const bool m_apply;
    qint64 m_lineNumber = 0;
    TSection m_section = secNone;
    bool m_inItem = false;
    int m_itemCount = 0;
    int m_itemValues = 0;
    int m_infoPosition = 0;
    bool m_legacy = false;
    bool m_anySection = false; // a file of ours has at least one recognised header
    bool m_currencySeen = false;
    bool m_dimensionSeen = false;
    bool m_powerSeen = false;

    // What the read records, kept here until the apply ends well.
    CustomerInfo_Rec m_customer;
    qint32 m_currencyMode = 1;
    QString m_customCurrency;
    quint8 m_dimensionMode = 0;
    bool m_powerInKw = false;
    TProjectSetupValues m_setup;
    std::array<std::optional<TCurveColumns>, CurveCount> m_curves;

    // P-line values gathered until their group is complete.
    std::array<double, 10> m_flowTimeCodes{};
    std::array<TCurveColumns, CurveCount> m_curveCodes{};

    TXebEnergySystem m_buffer;
    std::vector<std::unique_ptr<TXebEnergySystem>> m_items;
};

bool TProjectFileParser::fail(const char *title)
{
    m_state.Messages().ShowMessage(QLatin1String(title) + QStringLiteral(" Error: Line ") +
                                       QString::number(m_lineNumber) + QLatin1Char('.'),
                                   TMessageIcon::Error, TMessageButtons::Ok);
    return false;
}

bool TProjectFileParser::ReadLine(const QString &raw)
{
    ++m_lineNumber;
    const QStringView trimmed = trimSpaces(raw);
    if (trimmed.size() >= 3 && trimmed.size() <= LongestHeaderName + 2 &&
        trimmed.front() == QLatin1Char('[') && trimmed.back() == QLatin1Char(']')) {
        const QString name = keyFormOf(trimmed.sliced(1, trimmed.size() - 2));
        for (const THeader &header : kHeaders)
            if (name == QLatin1String(header.Name)) return enterSection(header.Section);
    }
    const QString keyForm = keyFormOf(trimmed);
    if (keyForm.isEmpty() && m_section != secInfo) return true;
    return sectionValue(raw, trimmed, keyForm);
}

bool TProjectFileParser::enterSection(TSection section)
{
    m_section = section;
    m_anySection = true;
    switch (section) {
    case secSystemItemStart:
        m_inItem = true;
        m_itemValues = 0;
        m_state.ResetSystemToLoadDefaults(&m_buffer);
        return true;
    case secSystemItemEnd:
        m_inItem = false;
        ++m_itemCount;
        if (m_itemCount > ProjectFile::MaxSystems) return false;
        if (m_itemValues > ProjectFile::MaxItemValues) return fail("Item Information");
        if (m_apply) stageBuffer(m_itemCount);
        return true;
    case secInfo:
        m_infoPosition = 0;
        return true;
    default:
        return true;
    }
}

void TProjectFileParser::stageBuffer(int item)
{
    while (static_cast<int>(m_items.size()) < item) {
        auto system = std::make_unique<TXebEnergySystem>(&m_state.Project_Analysis);
        bool ok = false;
        system->Create(ok);
        m_items.push_back(std::move(system));
    }
    bool ok = false;
    m_items[static_cast<size_t>(item - 1)]->Clone(ok, &m_buffer);
}

bool TProjectFileParser::sectionValue(const QString &raw, QStringView trimmed, const QString &keyForm)
{
    CustomerInfo_Rec &c = m_customer;
    switch (m_section) {
    case secAddress:
        c.Address = raw;
        return true;
    case secCity:
        c.City = raw;
        return true;
    case secCompany:
        c.Company = raw;
        return true;
    case secContact:
        c.Contact = raw;
        return true;
    case secCountry:
        c.Country = raw;
        return true;
    case secEMail:
        c.E_Mail = raw;
        return true;
    case secFaxNum:
        c.Fax_Num = raw;
        return true;
    case secProject:
        c.Project = raw;
        return true;
    case secState:
        c.State = raw;
        return true;
    case secTelNum:
        c.Tel_Num = raw;
        return true;
    case secTelArea:
        c.Tel_Area = raw;
        return true;
    case secTitle:
        c.Title = raw;
        return true;
    case secZip:
        c.Zip = raw;
        return true;
    case secCustom1Title:
        m_setup.Custom1Title = raw;
        return true;
    case secCustom2Title:
        m_setup.Custom2Title = raw;
        return true;
    case secCustomCurrency:
        m_customCurrency = raw;
        return true;
    case secCarbonFootprintTitle:
        m_setup.CarbonFootprintTitle = raw;
        return true;
    case secPower:
        if (keyForm == QLatin1String("HP") || keyForm == QLatin1String("KW")) {
            m_powerInKw = keyForm == QLatin1String("KW");
            m_powerSeen = true;
        }
        return true;
    case secCurrencyMode:
        if (isChoice(keyForm, '0', '3')) {
            m_currencyMode = keyForm[0].unicode() - '0';
            m_currencySeen = true;
        }
        return true;
    case secDimensionMode:
        if (isChoice(keyForm, '0', '1')) {
            m_dimensionMode = static_cast<quint8>(keyForm[0].unicode() - '0');
            m_dimensionSeen = true;
        }
        return true;
    case secCarbonFootprintMode:
        if (isChoice(keyForm, '0', '3')) m_setup.CarbonFootprintMode = keyForm[0].unicode() - '0';
        return true;
    case secCfp01:
    case secCfp02:
    case secCfp03:
    case secCfpc1: {
        const double factor = decimalOf(keyForm);
        if (factor > 3) return fail("CFP Ratio");
        const size_t k = m_section == secCfpc1   ? 0
                         : m_section == secCfp01 ? 1
                         : m_section == secCfp02 ? 2
                                                 : 3;
        m_setup.CarbonFactors[k] = factor;
        return true;
    }
    case secDriveEfficiency:
        m_setup.DriveEfficiency = decimalOf(keyForm);
        return true;
    case secCustom1Selected:
    case secCustom2Selected:
        if (isChoice(keyForm, '0', '1'))
            (m_section == secCustom1Selected ? m_setup.Custom1Selected : m_setup.Custom2Selected) =
                keyForm == QLatin1String("1");
        return true;
    case secOutletDamperEfficiency:
    case secInletVaneEfficiency:
    case secThrottlingValveEfficiency:
    case secCustom1Efficiency:
    case secCustom2Efficiency:
        for (int k = 0; k < CurveCount; ++k) {
            if (kCurves[k].Section != m_section) continue;
            TCurveColumns columns{};
            if (!parseCurveList(keyForm, columns)) return fail(kCurves[k].Message);
            m_curves[static_cast<size_t>(k)] = columns;
        }
        return true;
    case secProjectType: {
        const qint32 type = integerOf(keyForm);
        if (!isAsciiDigit(keyForm[0]) || type < 0 || type > 1 || (type == 1 && IsFeatureOff(26)))
            return fail("Project Type");
        c.Project_Type = type;
        return true;
    }
    case secApplication:
        if (keyForm == QLatin1String("FAN")) return applicationType(0);
        if (keyForm == QLatin1String("PUMP")) return applicationType(1);
        if (keyForm == QLatin1String("COOLING TOWER")) return applicationType(2);
        return fail("Application Type");
    case secInfo:
        return infoLine(raw);
    case secDataEnergySaver:
        return dataEnergySaverLine(keyForm);
    case secFileInfo:
        return fileInfoLine(keyForm);
    case secSystemItemStart:
        return keyLine(trimmed, keyForm);
    default:
        return true;
    }
}

bool TProjectFileParser::infoLine(const QString &raw)
{
    if (++m_infoPosition > ProjectFile::InfoLineCount) return true;
    const QString value = raw.left(ProjectFile::InfoLineLength);
    CustomerInfo_Rec &c = m_customer;
    switch (m_infoPosition) {
    case 1:
        c.Contact = value;
        break;
    case 2:
        c.Title = value;
        break;
    case 3:
        c.Company = value;
        break;
    case 4:
        c.Address = value;
        break;
    case 5:
        c.Zip = value;
        break;
    case 6:
        c.Country = value;
        break;
    case 7:
        c.Tel_Num = value;
        break;
    case 8:
        c.Fax_Num = value;
        break;
    case 9:
        c.E_Mail = value;
        break;
    case 10:
        c.Project = value;
        break;
    case 11:
        m_setup.Custom1Title = value;
        break;
    default:
        m_setup.Custom2Title = value;
        break;
    }
    return true;
}

bool TProjectFileParser::fileInfoLine(const QString &keyForm)
{
    // The first two non-empty parts between the colons.
    QStringView parts[2];
    int found = 0;
    qsizetype start = 0;
    while (found < 2 && start <= keyForm.size()) {
        qsizetype end = keyForm.indexOf(QLatin1Char(':'), start);
        if (end < 0) end = keyForm.size();
        const QStringView part = trimSpaces(QStringView(keyForm).sliced(start, end - start));
        if (!part.isEmpty()) parts[found++] = part;
        start = end + 1;
    }
    if (found == 2 && parts[0] == QLatin1String("FILE TYPE") &&
        parts[1].startsWith(QLatin1String(ProjectFile::LegacyTagPrefix)))
        m_legacy = true;
    return true;
}

bool TProjectFileParser::applicationType(qint32 value)
{
    static const int applicationFeatures[3] = {12, 32, 6};
    if (value < 0 || value > 2 || IsFeatureOff(applicationFeatures[value])) return fail("Application Type");
    if (IsFeatureOn(1)) {
        m_buffer.SetApplication_Type(value);
        countValue();
    }
    return true;
}

bool TProjectFileParser::keyLine(QStringView trimmed, QString keyForm)
{
    if (keyForm.size() < 4 || keyForm[3] != QLatin1Char('=')) return true;
    if (m_legacy) {
        // The old generation swapped the incentive and the motor power rebate keys.
        static const char *const exchanges[][2] = {
            {"URB", "UMR"}, {"UMR", "URB"}, {"URI", "UMI"}, {"UMI", "URI"}};
        for (const auto &exchange : exchanges) {
            if (keyForm.startsWith(QLatin1String(exchange[0]))) {
                keyForm.replace(0, 3, QLatin1String(exchange[1]));
                break;
            }
        }
    }
    const char16_t first = keyForm[0].unicode(), second = keyForm[1].unicode(), third = keyForm[2].unicode();
    for (int k = 0; k < KeyCount; ++k) {
        const char *name = kKeyNames[k];
        if (first != static_cast<unsigned char>(name[0]) || second != static_cast<unsigned char>(name[1]) ||
            third != static_cast<unsigned char>(name[2]))
            continue;
        const TKey key = static_cast<TKey>(k);
        const bool text = key == keyAPP || key == keyCAT || key == keyUNM;
        return applyKey(key, text ? trimmed.sliced(4) : QStringView(keyForm).sliced(4));
    }
    return true;
}

bool TProjectFileParser::decimalUpTo(QStringView value, int parameter, float &result) const
{
    result = singleOf(decimalOf(value));
    return result <= m_state.Prm[static_cast<size_t>(parameter)].Range_Step[1];
}

bool TProjectFileParser::integerWithin(QStringView value, qint32 minimum, qint32 maximum,
                                       qint32 &result) const
{
    result = integerOf(value);
    return result >= minimum && result <= maximum;
}

bool TProjectFileParser::integerWithinParameter(QStringView value, int parameter, qint32 &result) const
{
    const auto &range = m_state.Prm[static_cast<size_t>(parameter)].Range_Step;
    result = integerOf(value);
    return result >= static_cast<double>(range[0]) && result <= static_cast<double>(range[1]);
}

bool TProjectFileParser::list(QStringView value, std::array<QString, 10> &items) const
{
    if (!splitKeyList(value, items)) return false;
    // Old files list the flow points from 10 % up.
    if (m_legacy) std::reverse(items.begin(), items.end());
    return true;
}

void TProjectFileParser::applyMotorEfficiency(float value)
{
    m_buffer.SetMtr_Eff(value);
    if (IsFeatureOn(10) && m_buffer.Drive_MotorEfficiency() == 0) m_buffer.SetDrive_MotorEfficiency(value);
}

bool TProjectFileParser::applyKey(TKey key, QStringView value)
{
    const bool listKey = key == keyPRS || key == keyFTC || key == keyFPL || key == keyDTC;
    const bool textKey = key == keyAPP || key == keyCAT || key == keyUNM;
    if (value.isEmpty() && !listKey && !textKey) return true;

    TXebEnergySystem &s = m_buffer;
    CustomerInfo_Rec &c = m_customer;
    float real = 0;
    qint32 integer = 0;
    std::array<QString, 10> items;
    // A key whose feature is off is checked, then dropped.
    const auto gate = [this](bool on) {
        if (on) countValue();
        return on;
    };

    switch (key) {
    case keyAPP:
        s.SetApplication_Description(value.toString());
        countValue();
        return true;
    case keyCAT:
        s.SetCatalog_Number(value.toString());
        countValue();
        return true;
    case keyUNM:
        s.SetUtility_Name(value.toString());
        c.Utility_Name = value.toString();
        countValue();
        return true;
    case keyATP:
        return applicationType(integerOf(value));
    case keyASC:
        if (!integerWithin(value, 0, 1, integer)) return fail("Auto Search Changed");
        s.SetAutoSearchChanged(integer != 0);
        countValue();
        return true;
    case keyASD:
        if (!integerWithin(value, 0, 1, integer)) return fail("Auto Search Drive");
        s.SetAutoSearchDrive(integer != 0);
        countValue();
        return true;
    case keyBYR:
        if (!integerWithin(value, 0, 1, integer)) return fail("Bypass Required");
        if (gate(IsFeatureOn(3))) s.SetBypass_Required(static_cast<quint16>(integer));
        return true;
    case keyINC:
        if (!decimalUpTo(value, 14, real)) return fail("Drive Installation Cost");
        s.SetInstallation_Cost(real);
        countValue();
        return true;
    case keyDME:
        if (!decimalUpTo(value, 93, real)) return fail("Drive: Motor Efficiency");
        if (gate(IsFeatureOn(10))) s.SetDrive_MotorEfficiency(real);
        return true;
    case keySPR:
        if (!decimalUpTo(value, 12, real)) return fail("Drive: Price");
        s.SetDrive_Sell_Price(real);
        countValue();
        return true;
    case keyPRS: {
        if (!list(value, items)) return fail("Is Peak");
        std::array<bool, 10> peaks{};
        for (size_t k = 0; k < items.size(); ++k) {
            if (!integerWithin(items[k], 0, 1, integer)) return fail("Is Peak");
            peaks[k] = integer != 0;
        }
        if (gate(IsFeatureOn(40)))
            for (int i = 1; i <= FlowPercentCount; ++i)
                s.SetFlow_IsPeak(i, peaks[static_cast<size_t>(i - 1)]);
        return true;
    }
    case keyMHR:
        if (!decimalUpTo(value, 36, real)) return fail("Minimum Head");
        if (gate(IsFeatureOn(16))) s.SetHead(real);
        return true;
    case keyFTC:
    case keyDTC: {
        const bool time = key == keyDTC;
        const char *title = time ? "Flow Time" : "Flow Percent";
        if (!list(value, items)) return fail(title);
        // A share or a percentage below 0 has no meaning and would wrap around in its word.
        const qint32 maximum = static_cast<qint32>(m_state.Prm[time ? 16 : 26].Range_Step[1]);
        std::array<quint16, 10> values{};
        qint32 total = 0;
        for (size_t k = 0; k < items.size(); ++k) {
            if (!integerWithin(items[k], 0, maximum, integer)) return fail(title);
            total += integer;
            if (time && total > 100) return fail(title);
            values[k] = static_cast<quint16>(integer);
        }
        if (gate(IsFeatureOn(time ? 14 : 17)))
            for (int i = 1; i <= FlowPercentCount; ++i) {
                if (time)
                    s.SetFlow_Time(i, values[static_cast<size_t>(i - 1)]);
                else
                    s.SetFlow_Percent(i, values[static_cast<size_t>(i - 1)]);
            }
        return true;
    }
    case keyFPL:
        if (!list(value, items)) return fail("Flow Percent Label");
        if (gate(IsFeatureOn(13)))
            for (int i = 1; i <= FlowPercentCount; ++i)
                s.SetFlow_PercentLabel(i, items[static_cast<size_t>(i - 1)]);
        return true;
    case keyFLW:
        if (!integerWithin(value, 0, 4, integer)) return fail("Flow Type");
        if (m_legacy && IsFeatureOn(0))
            for (const TFlowTypeTranslation &t : kFlowTypeTranslations)
                if (integer == t.Old && t.New >= 0 && t.New <= 4) {
                    integer = t.New;
                    break;
                }
        if (gate(IsFeatureOn(15))) {
            s.SetFlow_Control(integer);
            if (integer == 4) s.SetFlow_IsAcrossTheLine(true);
        }
        return true;
    case keyCHU:
        if (!integerWithin(value, 0, 1, integer)) return fail("kW/kVA");
        s.SetKw_Kva(integer);
        c.Kw_Kva = integer;
        countValue();
        return true;
    case keyMEF:
        if (!decimalUpTo(value, 10, real)) return fail("Motor Efficiency");
        // Old files hold the efficiency as a fraction.
        applyMotorEfficiency(m_legacy ? singleOf(static_cast<double>(real) * 100) : real);
        countValue();
        return true;
    case keyMEL:
        if (!decimalUpTo(value, 97, real)) return fail("Motor Efficiency Lost Per Rewind");
        if (gate(IsFeatureOn(19))) s.SetMotor_EfficiencyLostPerRewind(real);
        return true;
    case keyMFL:
        if (!decimalUpTo(value, 9, real)) return fail("Motor: FLA");
        if (gate(IsFeatureOn(24))) s.SetFla(real);
        return true;
    case keyMNR:
        if (!decimalUpTo(value, 94, real)) return fail("Number of Times Rewound");
        if (gate(IsFeatureOn(20))) s.SetMotor_NumberOfTimesRewound(real);
        return true;
    case keyMHP:
        if (!decimalUpTo(value, 8, real)) return fail("Motor: Power");
        s.SetMtr_Hp(real);
        countValue();
        return true;
    case keyMPR:
        if (!decimalUpTo(value, 95, real)) return fail("Motor Price");
        if (gate(IsFeatureOn(21))) s.SetMotor_Price(real);
        return true;
    case keyMRM: {
        const auto &range = m_state.Prm[96].Range_Step;
        integer = integerOf(value);
        if (integer < std::trunc(static_cast<double>(range[0])) ||
            integer > std::trunc(static_cast<double>(range[1])))
            return fail("Motor: RPM");
        if (gate(IsFeatureOn(22))) s.SetMotor_Rpm(integer);
        return true;
    }
    case keyMVL:
        if (!integerWithin(value, 0, 5, integer)) return fail("Motor: Voltage");
        if (gate(IsFeatureOn(25))) s.SetVoltage(integer);
        return true;
    case keyNSY:
        if (!integerWithin(value, 0, 250, integer)) return fail("Number of Systems");
        s.SetSystems(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyDPW:
        if (!integerWithinParameter(value, 2, integer)) return fail("Days per Week");
        s.SetDays_PerWeek(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyHPD:
        if (!integerWithinParameter(value, 1, integer)) return fail("Hours per Day");
        s.SetHours_PerDay(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyHPY:
        if (!integerWithinParameter(value, 37, integer)) return fail("Hours per Year");
        s.SetHours_PerYear(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyHSL:
        if (!integerWithin(value, 0, 1, integer)) return fail("Hours Selection");
        s.SetHoursSelect(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyWPY:
        if (!integerWithinParameter(value, 3, integer)) return fail("Weeks per Year");
        s.SetWeeks_PerYear(static_cast<quint16>(integer));
        countValue();
        return true;
    case keyART:
        if (!decimalUpTo(value, 5, real)) return fail("Utility Alternate Rate");
        if (gate(IsFeatureOn(40))) {
            s.SetAlternate_Rate(real);
            c.Alternate_Rate = s.Alternate_Rate();
        }
        return true;
    case keyDCH:
        if (!decimalUpTo(value, 6, real)) return fail("Demand Charge");
        if (gate(IsFeatureOn(41))) {
            s.SetDemand_Charge(real);
            c.Demand_Charge = s.Demand_Charge();
        }
        return true;
    case keyDMR:
        if (!decimalUpTo(value, 13, real)) return fail("Demand Charge Rebate");
        if (gate(IsFeatureOn(42))) {
            s.SetDemand_Rebate(real);
            c.Demand_Rebate = s.Demand_Rebate();
        }
        return true;
    case keyURB:
        if (!decimalUpTo(value, 7, real)) return fail("Incentive Rebate");
        if (gate(IsFeatureOn(43)) && real >= 0) c.Utility_Rebate = real;
        return true;
    case keyURI:
        if (!integerWithin(value, 0, 1, integer)) return fail("Incentive Rebate Interval");
        if (gate(IsFeatureOn(44))) c.Utility_IncentiveRebateInterval = static_cast<quint16>(integer);
        return true;
    case keyUMR:
        if (!decimalUpTo(value, 92, real)) return fail("Motor Power Rebate");
        if (gate(IsFeatureOn(45))) {
            s.SetUtility_MotorPowerRebate(real);
            c.Utility_MotorPowerRebate = s.Utility_MotorPowerRebate();
        }
        return true;
    case keyUMI:
        if (!integerWithin(value, 0, 1, integer)) return fail("Motor Power Rebate Interval");
        if (gate(IsFeatureOn(46))) {
            s.SetUtility_MotorPowerRebateInterval(static_cast<quint16>(integer));
            c.Utility_MotorPowerRebateInterval = static_cast<quint16>(integer);
        }
        return true;
    case keyURP:
        if (!integerWithin(value, 0, 1, integer)) return fail("Motor Power Rebate Per");
        if (gate(IsFeatureOn(45) && IsFeatureOn(47) && IsFeatureOn(48))) {
            s.SetUtility_MotorPowerRebatePer(integer);
            c.Utility_MotorPowerRebatePer = integer;
        }
        return true;
    case keyURT:
        if (!decimalUpTo(value, 4, real)) return fail("Utility Rate");
        s.SetUtility_Rate(real);
        c.Utility_Rate = s.Utility_Rate();
        countValue();
        return true;
    case keyDSR:
        if (!integerWithin(value, 0, 3, integer)) return fail("Drive Series");
        s.SetDriveSeries(static_cast<quint16>(integer));
        countValue();
        return true;
    case KeyCount:
        break;
    }
    return true;
}

// "P", a three-digit code, "=A1-", two digits, "=", then the value up to the first ";".
bool TProjectFileParser::dataEnergySaverLine(const QString &keyForm)
{
    const auto digits = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i)
            if (!isAsciiDigit(keyForm[i])) return false;
        return true;
    };
    if (keyForm.size() < 13 || keyForm[0] != QLatin1Char('P') || !digits(1, 3) ||
        QStringView(keyForm).sliced(4, 4) != QLatin1String("=A1-") || !digits(8, 2) ||
        keyForm[10] != QLatin1Char('='))
        return fail("Data Energy Saver");
    qsizetype end = keyForm.indexOf(QLatin1Char(';'), 11);
    if (end < 0) end = keyForm.size();
    const QStringView text = QStringView(keyForm).sliced(11, end - 11);
    if (text.isEmpty()) return fail("Data Energy Saver");
    for (QChar ch : text)
        if (!isNumberCharacter(ch)) return fail("Data Energy Saver");
    const int code = QStringView(keyForm).sliced(1, 3).toInt();
    const double value = decimalOf(text);

    TXebEnergySystem &s = m_buffer;
    CustomerInfo_Rec &c = m_customer;
    if (code >= 10 && code <= 19) {
        m_flowTimeCodes[static_cast<size_t>(code - 10)] = value;
        if (code == 19 && IsFeatureOn(14))
            for (int i = 1; i <= FlowPercentCount; ++i)
                s.SetFlow_Time(i, wordOf(m_flowTimeCodes[static_cast<size_t>(i - 1)]));
        return true;
    }
    if (code >= 21 && code <= 70) {
        const size_t curve = static_cast<size_t>((code - 21) / 10);
        const size_t point = static_cast<size_t>((code - 21) % 10);
        m_curveCodes[curve][point] = value;
        if (point == 9) m_curves[curve] = m_curveCodes[curve];
        return true;
    }
    switch (code) {
    case 1:
        s.SetHours_PerDay(wordOf(value));
        return true;
    case 2:
        s.SetDays_PerWeek(wordOf(value));
        return true;
    case 3:
        s.SetWeeks_PerYear(wordOf(value));
        return true;
    case 4:
        s.SetUtility_Rate(singleOf(value));
        c.Utility_Rate = s.Utility_Rate();
        return true;
    case 5:
        s.SetMtr_Hp(singleOf(value));
        return true;
    case 6:
        applyMotorEfficiency(singleOf(value));
        return true;
    case 7:
    case 20:
        m_setup.DriveEfficiency = value;
        return true;
    case 8:
        if (IsFeatureOn(45)) {
            s.SetUtility_MotorPowerRebate(singleOf(value));
            c.Utility_MotorPowerRebate = s.Utility_MotorPowerRebate();
        }
        return true;
    case 9:
        s.SetDrive_Sell_Price(singleOf(value));
        return true;
    case 71:
    case 72:
        if (text == QLatin1String("0") || text == QLatin1String("1"))
            (code == 71 ? m_setup.Custom1Selected : m_setup.Custom2Selected) = text == QLatin1String("1");
        return true;
    case 73:
        if (IsFeatureOn(46)) {
            s.SetUtility_MotorPowerRebateInterval(wordOf(value));
            c.Utility_MotorPowerRebateInterval = wordOf(value);
        }
        return true;
    case 74:
        m_setup.CarbonFactors[0] = value;
        return true;
    case 75:
        return true;
    case 76:
    case 77:
    case 78:
        m_setup.CarbonFactors[static_cast<size_t>(code - 75)] = value;
        return true;
    default:
        return fail("Data Energy Saver");
    }
}

bool TProjectFileParser::Finish()
{
    if (m_inItem) {
        m_state.Messages().ShowMessage(QStringLiteral("Error: Item not closed."), TMessageIcon::Confirmation,
                                       TMessageButtons::Ok);
        return false;
    }
    if (m_currencySeen && m_dimensionSeen && m_powerSeen) return true;
    if (m_currencySeen && m_powerSeen) {
        // A single-system file: whatever the buffer holds is the one system.
        m_itemCount = 1;
        if (m_apply) {
            m_customer.Project_Type = 0;
            m_dimensionMode = 0;
            stageBuffer(1);
        }
        return true;
    }
    if (!m_currencySeen && !m_dimensionSeen && !m_powerSeen) {
        // Even the oldest projects carry [INFO] or [DATA ENERGY SAVER]; text without a single
        // recognised header is some other file, not an empty project.
        if (!m_anySection) return false;
        m_currencyMode = 1;
        m_dimensionMode = 0;
        m_powerInKw = false;
        return true;
    }
    return false;
}

bool TProjectFileParser::Apply(TProjectSetupTarget *setup)
{
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    for (int item = 1; item <= m_itemCount; ++item) {
        bool ok = false;
        if (TXebEnergySystem *slot = project.GetItems(item))
            slot->Clone(ok, m_items[static_cast<size_t>(item - 1)].get());
    }
    bool ok = false;
    m_state.Load_System.Clone(ok, &m_buffer);
    m_state.Customer_Info = m_customer;
    m_state.Currency_Mode = m_currencyMode;
    m_state.Custom_Currency = m_customCurrency;
    m_state.Dimension_Mode = m_dimensionMode;
    project.SetPower_Kw_Selected(m_powerInKw);

    TProjectSetupValues values = m_setup;
    if (IsFeatureOn(35))
        for (int k = 0; k < CurveCount; ++k)
            if (m_curves[static_cast<size_t>(k)] && IsFeatureOn(kCurves[k].Feature))
                values.Curves.emplace_back(kCurves[k].Type, *m_curves[static_cast<size_t>(k)]);
    if (!(IsFeatureOn(8) && IsFeatureOn(35))) values.DriveEfficiency.reset();
    values.PowerInKw = m_powerInKw;
    values.DimensionMode = m_dimensionMode;
    values.CurrencyMode = m_currencyMode;
    values.CustomCurrency = m_customCurrency;
    if (setup) setup->ApplyProjectSetup(values);

    m_state.SetSystem_Count(m_itemCount);
    if (m_itemCount == 0) {
        project.ResetTotals();
        return true;
    }
    project.InitializeAll(ok);
    if (!ok) m_state.SetSystem_Count(0);
    return ok;
}

} // namespace

int ReadProjectFileBytes(const QString &fileName, QByteArray &data)
{
    data.clear();
    // Only a regular file: a FIFO or a device could block or never end.
    const QFileInfo info(fileName);
    if (!info.isFile()) return QFileDevice::OpenError;
    if (info.size() > ProjectFile::MaxFileSize) return QFileDevice::ResourceError;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::OpenError;
    data = file.read(ProjectFile::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        return file.error();
    }
    if (data.size() > ProjectFile::MaxFileSize) {
        data.clear();
        return QFileDevice::ResourceError;
    }
    return 0;
}

bool ReadProjectData(const QByteArray &data, int mode, TProjectState &state, TProjectSetupTarget *setup)
{
    if (state.ReportFileError(data.size() > ProjectFile::MaxFileSize ? QFileDevice::ResourceError : 0))
        return false;
    TProjectFileParser parser(state, mode == pfmApply);
    const char *bytes = data.constData();
    const qsizetype size = data.size();
    qsizetype position = 0;
    while (position < size) {
        const void *newline = std::memchr(bytes + position, '\n', static_cast<size_t>(size - position));
        const qsizetype end = newline ? static_cast<const char *>(newline) - bytes : size;
        qsizetype lineEnd = end;
        if (lineEnd > position && bytes[lineEnd - 1] == '\r') --lineEnd;
        if (!parser.ReadLine(DecodeCp1252(QByteArrayView(bytes + position, lineEnd - position))))
            return false;
        position = end + 1;
    }
    if (!parser.Finish()) return false;
    return mode != pfmApply || parser.Apply(setup);
}

bool ReadProjectFile(const QString &fileName, int mode, TProjectState &state, TProjectSetupTarget *setup)
{
    QByteArray data;
    if (state.ReportFileError(ReadProjectFileBytes(fileName, data))) return false;
    return ReadProjectData(data, mode, state, setup);
}

bool OpenProjectFileHeadless(const QString &fileName, TProjectState &state, TProjectSetupTarget &setup)
{
    QByteArray data;
    if (state.ReportFileError(ReadProjectFileBytes(fileName, data))) return false;
    if (!ReadProjectData(data, pfmCheck, state, &setup)) return false;
    state.Project_Owns_Settings = true;
    if (!ReadProjectData(data, pfmApply, state, &setup)) return false;
    state.Project_Changed = false;
    state.Project_FileName = fileName;
    state.Project_Active = true;
    state.Skip_Intro = true;
    state.Project_Type = state.Customer_Info.Project_Type;
    state.SetSystem_Count(
        std::min(state.System_Count(), state.Project_Type == 1 ? ProjectFile::MaxSystems : 1));
    return true;
}

/*
 * Moves program settings between the settings store, the project state and the setup dialog.
 * Load_Opt and Load_Opt2 read each group from the store into the state and show it in the dialog.
 * Save_Opt reads each group back from the dialog into the state, writes it to the store, and marks
 * the project changed when a project-relevant value differs. owns() gates this flow: it cuts
 * Load_Opt short, blocks default write-backs and life-cycle reads, and is passed to every write.
 * Decimals are stored in the invariant number format and shown in the locale format.
 */
#include "TProgramSettings.h"

#include "AutomaticUpdateSettings.h"
#include "ProjectCurves.h"
#include "ProjectFileFormat.h"
#include "XebEnergyFeatures.h"

#include <QLocale>

#include <cmath>

namespace
{

using namespace SettingsSection;

bool isNumber(const QString &invariantText)
{
    // NaN as the fallback separates unparsable text from every real number, 0 and -1 included.
    return !std::isnan(TextToFloatDef(invariantText, InvariantFormat, std::nan("")));
}

} // namespace

// Holds references only; the state, the store and the dialog must outlive this object.
TProgramSettings::TProgramSettings(TProjectState &state, TReg &store, TSetupDialogValues &dialog)
    : m_state(state), m_store(store), m_dialog(dialog)
{
}

void TProgramSettings::Load_Opt()
{
    // The batch guard lives until the function returns, so every group's reads fall inside one
    // batch.
    const TRegBatch batch(m_store);
    LoadPreferences();
    LoadReportTexts();
    LoadLifeCycle();
    // Preferences, report texts and life-cycle are handled even when owns() holds. The groups
    // below are then left as the state already has them.
    if (owns()) return;
    LoadCarbon();
    LoadCurrency();
    LoadCurves();
    LoadPower();
    LoadUnits();
}

void TProgramSettings::Load_Opt2()
{
    const TRegBatch batch(m_store);
    // Cleared before any read, so every group below loads, including those that Load_Opt can skip.
    // The order of the groups differs from Load_Opt's.
    m_state.Project_Owns_Settings = false;
    LoadCarbon();
    LoadCurrency();
    LoadCurves();
    LoadPreferences();
    LoadPower();
    LoadReportTexts();
    LoadUnits();
    LoadLifeCycle();
}

double TProgramSettings::ReadDecimalSetting(const QString &section, const QString &name, int parameter)
{
    // The parameter's default text in the invariant form, made from the default itself so that it
    // does not depend on the separators in force when the parameters were registered.
    const QString defaultText = FloatToText(m_state.Prm[static_cast<size_t>(parameter)].Default_Value, 0,
                                            m_state.Decimals(parameter), InvariantFormat);
    // A missing entry returns the default text, which parses. An unparsable entry gives -1, which
    // serves as the unreadable mark.
    const double value = TextToFloatDef(m_store.ReadString(section, name, defaultText), InvariantFormat, -1);
    // A stored value counts only while the stored-curves-and-factors feature is on. Otherwise, or
    // when the entry is unreadable, the default is used.
    if (value != -1 && IsFeatureOn(Feature::StoredCurvesAndFactors)) return value;
    // Unless owns() holds, the default text is written back, so an unreadable or ignored entry is
    // replaced in the store.
    if (!owns()) m_store.WriteString(section, name, defaultText);
    // Parsing the default text instead of returning Default_Value gives the same figure that a
    // later read of the written text would.
    return TextToFloatDef(defaultText, InvariantFormat, -1);
}

// Resets one efficiency type's curve to its parameters' defaults, in the project and in the
// dialog. A type without info does nothing.
void TProgramSettings::CurveTransferFromDefaults(TVarg5EfficiencyType type)
{
    const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
    if (!info) return;
    TCurveColumns defaults{};
    for (int column = 1; column <= CurveColumnCount; ++column) {
        // The default as its text gives it, as a load from the store would.
        const int parameter = CurveParameter(*info, column);
        const QString text = FloatToText(m_state.Prm[static_cast<size_t>(parameter)].Default_Value, 0,
                                         m_state.Decimals(parameter), InvariantFormat);
        defaults[static_cast<size_t>(column - 1)] =
            TextToFloatDef(text, InvariantFormat, pointInForce(*info, column));
    }
    // takeCurve runs before showCurve, so the project, the parameters and the dialog end with the
    // same points.
    takeCurve(*info, defaults);
    showCurve(*info, defaults);
}

void TProgramSettings::UpdateCurrency(TProjectState &state)
{
    // Modes 0, 2 and 3 choose the euro, the pound or the custom sign. Mode 1 and any other value
    // fall to the dollar branch.
    switch (state.Currency_Mode) {
    case 0:
        state.Currency_Symbol = QStringLiteral("€");
        state.Currency_Minor_Unit = QStringLiteral("Cents");
        break;
    case 2:
        state.Currency_Symbol = QStringLiteral("£");
        state.Currency_Minor_Unit = QStringLiteral("Pence");
        break;
    case 3:
        state.Currency_Symbol = state.Custom_Currency;
        // A custom sign "CHF" gives the symbol CHF and the minor unit CHF/100; an empty custom
        // sign leaves both nearly empty.
        state.Currency_Minor_Unit = state.Custom_Currency + QStringLiteral("/100");
        break;
    default:
        state.Currency_Symbol = QStringLiteral("$");
        state.Currency_Minor_Unit = QStringLiteral("Cents");
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void TProgramSettings::LoadCarbon()
{
    // Each carbon-factor parameter goes to the analysis, to its float current value and to the
    // dialog in locale form.
    for (int p = CarbonFactorFirstParameter; p <= CarbonFactorLastParameter; ++p) {
        const double value = ReadDecimalSetting(CarbonFootprint, CarbonFactorValueName(p), p);
        setCarbonFactor(p, value);
        m_state.SetCurrentValue(p, static_cast<float>(value));
        m_dialog.SetCarbonFactorText(p, localeText(value, p));
    }
    // The footprint choice and its description are shown in the dialog as stored, with no range
    // check on the mode.
    const qint32 mode = ReadIntegerSetting(m_store, CarbonFootprint, QStringLiteral("CFP"));
    m_state.Project_Analysis.SetCarbon_Foot_Print_Selection(mode);
    m_dialog.SetCarbonFootprintChoice(mode);
    m_state.Cfp_Title = ReadTextSetting(m_store, CarbonFootprint, QStringLiteral("CFPDES"));
    m_dialog.SetCarbonFootprintDescription(m_state.Cfp_Title);
}

void TProgramSettings::LoadCurrency()
{
    // The dialog stores at most three characters; a longer sign, which would stand before every
    // amount, is cut as a project file's would be refused.
    m_state.Custom_Currency =
        ReadTextSetting(m_store, Program, QStringLiteral("CC")).left(ProjectFile::MaxCustomCurrencyLength);
    m_state.Currency_Mode = ReadIntegerSetting(m_store, Program, QStringLiteral("CS"));
    // This must follow both reads, since mode 3 takes its symbol from the custom sign just cut.
    UpdateCurrency(m_state);
    m_dialog.SetCustomCurrencyText(m_state.Custom_Currency);
    m_dialog.SetCurrencyChoice(m_state.Currency_Mode);
}

void TProgramSettings::LoadCurves()
{
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes()) {
        // Every point is read, the drive's too while the built-in curves stand in for it, so that
        // its stored values keep the percentages (and an unusable one is mended) like the others.
        TCurveColumns stored{};
        for (int column = 1; column <= CurveColumnCount; ++column)
            stored[static_cast<size_t>(column - 1)] =
                ReadDecimalSetting(Efficiency, CurveValueName(info, column), CurveParameter(info, column));
        // takeCurve runs before showCurve, so the parameters and the dialog show the values as
        // read, defaults and write-backs included.
        takeCurve(info, stored);
        showCurve(info, stored);
    }
    // Selection flags and custom titles are read after all curves, and the dialog gets them from
    // the state just set.
    m_state.Custom1_Selected = ReadFlagSetting(m_store, Efficiency, QStringLiteral("CUSTOM1"));
    m_state.Custom2_Selected = ReadFlagSetting(m_store, Efficiency, QStringLiteral("CUSTOM2"));
    m_state.Damper_Selected = ReadFlagSetting(m_store, Efficiency, QStringLiteral("DAMPER"));
    m_state.InletVane_Selected = ReadFlagSetting(m_store, Efficiency, QStringLiteral("INLETVANE"));
    m_state.Valve_Selected = ReadFlagSetting(m_store, Efficiency, QStringLiteral("VALVE"));
    m_state.Custom1_Title = ReadTextSetting(m_store, Efficiency, QStringLiteral("CUSTOM1TITLE"));
    m_state.Custom2_Title = ReadTextSetting(m_store, Efficiency, QStringLiteral("CUSTOM2TITLE"));
    m_dialog.SetCurveSelected(vetCustom1, m_state.Custom1_Selected);
    m_dialog.SetCurveSelected(vetCustom2, m_state.Custom2_Selected);
    m_dialog.SetCurveSelected(vetOutletDamper, m_state.Damper_Selected);
    m_dialog.SetCurveSelected(vetInletVane, m_state.InletVane_Selected);
    m_dialog.SetCurveSelected(vetThrottlingValve, m_state.Valve_Selected);
    m_dialog.SetCustomTitle(1, m_state.Custom1_Title);
    m_dialog.SetCustomTitle(2, m_state.Custom2_Title);
}

void TProgramSettings::LoadPreferences()
{
    m_state.Show_Report_Recipient = ReadFlagSetting(m_store, Program, QStringLiteral("L1"));
    m_state.Show_Intro_Screen = ReadFlagSetting(m_store, Program, QStringLiteral("L2"));
    m_dialog.SetPreferenceChecked(1, m_state.Show_Report_Recipient);
    m_dialog.SetPreferenceChecked(2, m_state.Show_Intro_Screen);
    // While the cumulative-payback feature is off, L3 is neither read nor shown, and the analysis
    // keeps its previous setting.
    if (IsFeatureOn(Feature::CumulativePaybackOption)) {
        const bool cumulative = ReadFlagSetting(m_store, Program, QStringLiteral("L3"));
        m_state.Project_Analysis.SetL3s(cumulative);
        m_dialog.SetPreferenceChecked(3, cumulative);
    }
    m_state.Auto_Power_Unit = ReadFlagSetting(m_store, Program, QStringLiteral("L4"));
    m_dialog.SetPreferenceChecked(4, m_state.Auto_Power_Unit);
    // The update check box is filled from the stored notification setting whatever the features
    // are; storePreferences writes it back only under AutomaticUpdateOptions.
    m_dialog.SetUpdateCheckChecked(LoadAutomaticUpdateSettings(m_store).UpdateNotification);
}

void TProgramSettings::LoadPower()
{
    const bool kw = ReadFlagSetting(m_store, Program, QStringLiteral("PS"));
    m_state.Project_Analysis.SetPower_Kw_Selected(kw);
    m_dialog.SetPowerInKw(kw);
}

void TProgramSettings::LoadReportTexts()
{
    m_state.Prepared_By_Text = ReadTextSetting(m_store, User, QStringLiteral("PREP"));
    m_state.Company_Info_Text = ReadTextSetting(m_store, User, QStringLiteral("CPINFO"));
    m_dialog.SetPreparedByText(m_state.Prepared_By_Text);
    m_dialog.SetCompanyInfoText(m_state.Company_Info_Text);
    // The logo file name is touched only while the company-logo feature is on; otherwise the state
    // keeps its previous name.
    if (IsFeatureOn(Feature::CompanyLogo)) {
        m_state.Logo_FileName = ReadTextSetting(m_store, CustomReport, QStringLiteral("LOGOFN"));
        m_dialog.SetLogoFileNameText(m_state.Logo_FileName);
    }
}

void TProgramSettings::LoadUnits()
{
    const bool metric = ReadFlagSetting(m_store, Program, QStringLiteral("DS"));
    // Dimension_Mode is 1 for metric and 0 otherwise; the same mapping is used in storeUnits.
    m_state.Dimension_Mode = metric ? 1 : 0;
    m_dialog.SetMetricUnits(metric);
}

void TProgramSettings::LoadLifeCycle()
{
    // While owns() holds, the state's life-cycle values stand and only the dialog is refreshed
    // from them.
    if (!owns()) {
        using namespace SettingsSection;
        TLifeCycleSettings settings;
        // Each field falls back to its own TLifeCycleSettings default when the stored value, NaN
        // if unparsable, fails its validator. One bad entry therefore does not reset the others.
        const auto stored = [this](const char *name, bool (*valid)(double), double fallback) {
            const double value = TextToFloatDef(ReadTextSetting(m_store, LifeCycle, QLatin1String(name)),
                                                InvariantFormat, std::nan(""));
            return valid(value) ? value : fallback;
        };
        settings.Period =
            static_cast<int>(stored("PERIOD", &TLifeCycleSettings::PeriodValid, settings.Period));
        settings.DiscountPercent =
            stored("DISCOUNT", &TLifeCycleSettings::DiscountValid, settings.DiscountPercent);
        settings.EscalationPercent =
            stored("ESCALATION", &TLifeCycleSettings::EscalationValid, settings.EscalationPercent);
        settings.MaintenanceSaving =
            stored("MAINTENANCE", &TLifeCycleSettings::MaintenanceValid, settings.MaintenanceSaving);
        m_state.LifeCycle_Settings = settings;
    }
    m_dialog.SetLifeCycleSettings(m_state.LifeCycle_Settings);
}

// ---------------------------------------------------------------------------------------------
// Storing

void TProgramSettings::Save_Opt()
{
    const TRegBatch batch(m_store);
    // The snapshot holds only the values whose change marks the project: carbon, currency, units,
    // power and life-cycle. Curves, preferences and report texts never mark it.
    struct Snapshot {
        qint32 carbonMode;
        std::array<QString, 4> factors; // compared as shown, so that a float-to-double step is no change
        QString currencySymbol, cfpTitle, customCurrency;
        quint8 dimensionMode;
        bool powerInKw;
        TLifeCycleSettings lifeCycle;
    };
    const auto snapshot = [this] {
        Snapshot s;
        s.carbonMode = m_state.Project_Analysis.Carbon_Foot_Print_Selection();
        for (int p = CarbonFactorFirstParameter; p <= CarbonFactorLastParameter; ++p)
            s.factors[static_cast<size_t>(p - CarbonFactorFirstParameter)] =
                FloatToText(carbonFactor(p), 0, m_state.Decimals(p), InvariantFormat);
        s.currencySymbol = m_state.Currency_Symbol;
        s.cfpTitle = m_state.Cfp_Title;
        s.customCurrency = m_state.Custom_Currency;
        s.dimensionMode = m_state.Dimension_Mode;
        s.powerInKw = m_state.Project_Analysis.Power_Kw_Selected();
        s.lifeCycle = m_state.LifeCycle_Settings;
        return s;
    };
    // Taken before the stores and compared with the one taken after them, so saving unchanged
    // dialog values leaves the project unmarked.
    const Snapshot before = snapshot();

    storeCarbon();
    storeCurrency();
    storeCurves();
    storePreferences();
    storePower();
    storeReportTexts();
    storeUnits();
    storeLifeCycle();

    const Snapshot after = snapshot();
    if (before.carbonMode != after.carbonMode || before.factors != after.factors ||
        before.currencySymbol != after.currencySymbol || before.cfpTitle != after.cfpTitle ||
        before.customCurrency != after.customCurrency || before.dimensionMode != after.dimensionMode ||
        before.powerInKw != after.powerInKw || before.lifeCycle != after.lifeCycle)
        m_state.MarkProjectChanged();
}

void TProgramSettings::storeCarbon()
{
    for (int p = CarbonFactorFirstParameter; p <= CarbonFactorLastParameter; ++p) {
        const QString text = m_dialog.CarbonFactorText(p);
        // An unreadable field keeps the factor in force. The stored text is the typed text in
        // invariant form when it parses, else the kept value.
        const double value = TextToFloatDef(text, LocaleFormat, carbonFactor(p));
        setCarbonFactor(p, value);
        m_state.SetCurrentValue(p, static_cast<float>(value));
        WriteTextSetting(m_store, CarbonFootprint, CarbonFactorValueName(p),
                         storedDecimalText(text, value, p), owns());
    }
    qint32 mode = m_dialog.CarbonFootprintChoice();
    // A choice outside 0 to 3 keeps the analysis's current selection instead of storing the
    // out-of-range value.
    if (mode < 0 || mode > 3) mode = m_state.Project_Analysis.Carbon_Foot_Print_Selection();
    m_state.Project_Analysis.SetCarbon_Foot_Print_Selection(mode);
    WriteIntegerSetting(m_store, CarbonFootprint, QStringLiteral("CFP"), mode, owns());
    m_state.Cfp_Title = m_dialog.CarbonFootprintDescription();
    WriteTextSetting(m_store, CarbonFootprint, QStringLiteral("CFPDES"), m_state.Cfp_Title, owns());
}

void TProgramSettings::storeCurrency()
{
    m_state.Custom_Currency = m_dialog.CustomCurrencyText();
    WriteTextSetting(m_store, Program, QStringLiteral("CC"), m_state.Custom_Currency, owns());
    qint32 mode = m_dialog.CurrencyChoice();
    // A choice outside 0 to 3 becomes 1, which UpdateCurrency treats as the dollar branch.
    if (mode < 0 || mode > 3) mode = 1;
    m_state.Currency_Mode = mode;
    WriteIntegerSetting(m_store, Program, QStringLiteral("CS"), mode, owns());
    // This runs after the mode and the custom sign are set, so the snapshot's symbol reflects the
    // new choice.
    UpdateCurrency(m_state);
}

void TProgramSettings::storeCurves()
{
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes()) {
        // An unreadable field keeps the point in force.
        TCurveColumns typed{};
        for (int column = 1; column <= CurveColumnCount; ++column)
            typed[static_cast<size_t>(column - 1)] = TextToFloatDef(
                m_dialog.CurveFieldText(info.Type, column), LocaleFormat, pointInForce(info, column));
        // The curve is taken before the writes. Each point's stored text is the field's invariant
        // text when readable, else the point just taken. The field text is read a second time for
        // the write.
        takeCurve(info, typed);
        for (int column = 1; column <= CurveColumnCount; ++column)
            WriteTextSetting(m_store, Efficiency, CurveValueName(info, column),
                             storedDecimalText(m_dialog.CurveFieldText(info.Type, column),
                                               typed[static_cast<size_t>(column - 1)],
                                               CurveParameter(info, column)),
                             owns());
    }
    // Selection flags and titles are copied from the dialog to the state before being written, so
    // both agree.
    m_state.Custom1_Selected = m_dialog.CurveSelected(vetCustom1);
    m_state.Custom2_Selected = m_dialog.CurveSelected(vetCustom2);
    m_state.Damper_Selected = m_dialog.CurveSelected(vetOutletDamper);
    m_state.InletVane_Selected = m_dialog.CurveSelected(vetInletVane);
    m_state.Valve_Selected = m_dialog.CurveSelected(vetThrottlingValve);
    m_state.Custom1_Title = m_dialog.CustomTitle(1);
    m_state.Custom2_Title = m_dialog.CustomTitle(2);
    WriteFlagSetting(m_store, Efficiency, QStringLiteral("CUSTOM1"), m_state.Custom1_Selected, owns());
    WriteFlagSetting(m_store, Efficiency, QStringLiteral("CUSTOM2"), m_state.Custom2_Selected, owns());
    WriteFlagSetting(m_store, Efficiency, QStringLiteral("DAMPER"), m_state.Damper_Selected, owns());
    WriteFlagSetting(m_store, Efficiency, QStringLiteral("INLETVANE"), m_state.InletVane_Selected, owns());
    WriteFlagSetting(m_store, Efficiency, QStringLiteral("VALVE"), m_state.Valve_Selected, owns());
    WriteTextSetting(m_store, Efficiency, QStringLiteral("CUSTOM1TITLE"), m_state.Custom1_Title, owns());
    WriteTextSetting(m_store, Efficiency, QStringLiteral("CUSTOM2TITLE"), m_state.Custom2_Title, owns());
}

void TProgramSettings::storePreferences()
{
    m_state.Show_Report_Recipient = m_dialog.PreferenceChecked(1);
    m_state.Show_Intro_Screen = m_dialog.PreferenceChecked(2);
    // L3 always goes into the analysis, but it is written to the store only while the
    // cumulative-payback feature is on.
    m_state.Project_Analysis.SetL3s(m_dialog.PreferenceChecked(3));
    m_state.Auto_Power_Unit = m_dialog.PreferenceChecked(4);
    // The update-notification setting is saved only under AutomaticUpdateOptions, while loading
    // always shows it.
    if (IsFeatureOn(Feature::AutomaticUpdateOptions))
        SaveUpdateNotification(m_store, m_dialog.UpdateCheckChecked());
    WriteFlagSetting(m_store, Program, QStringLiteral("L1"), m_state.Show_Report_Recipient, owns());
    WriteFlagSetting(m_store, Program, QStringLiteral("L2"), m_state.Show_Intro_Screen, owns());
    if (IsFeatureOn(Feature::CumulativePaybackOption))
        WriteFlagSetting(m_store, Program, QStringLiteral("L3"), m_state.Project_Analysis.L3s(), owns());
    WriteFlagSetting(m_store, Program, QStringLiteral("L4"), m_state.Auto_Power_Unit, owns());
}

void TProgramSettings::storePower()
{
    const bool kw = m_dialog.PowerInKw();
    m_state.Project_Analysis.SetPower_Kw_Selected(kw);
    WriteFlagSetting(m_store, Program, QStringLiteral("PS"), kw, owns());
}

void TProgramSettings::storeReportTexts()
{
    m_state.Prepared_By_Text = m_dialog.PreparedByText();
    m_state.Company_Info_Text = m_dialog.CompanyInfoText();
    WriteTextSetting(m_store, User, QStringLiteral("PREP"), m_state.Prepared_By_Text, owns());
    WriteTextSetting(m_store, User, QStringLiteral("CPINFO"), m_state.Company_Info_Text, owns());
    if (IsFeatureOn(Feature::CompanyLogo)) {
        m_state.Logo_FileName = m_dialog.LogoFileNameText();
        WriteTextSetting(m_store, CustomReport, QStringLiteral("LOGOFN"), m_state.Logo_FileName, owns());
    }
}

void TProgramSettings::storeLifeCycle()
{
    // The fields keep their ranges; a value that does not (a test's stand-in) leaves the settings.
    const TLifeCycleSettings settings = m_dialog.LifeCycleSettings();
    // An invalid set leaves both the state and the store unchanged, for all four fields together.
    if (!settings.IsValid()) return;
    m_state.LifeCycle_Settings = settings;
    using namespace SettingsSection;
    const auto store = [this](const char *name, double value) {
        WriteTextSetting(m_store, LifeCycle, QLatin1String(name),
                         QString::number(value, 'f', QLocale::FloatingPointShortest), owns());
    };
    store("PERIOD", settings.Period);
    store("DISCOUNT", settings.DiscountPercent);
    store("ESCALATION", settings.EscalationPercent);
    store("MAINTENANCE", settings.MaintenanceSaving);
}

void TProgramSettings::storeUnits()
{
    const bool metric = m_dialog.MetricUnits();
    m_state.Dimension_Mode = metric ? 1 : 0;
    WriteFlagSetting(m_store, Program, QStringLiteral("DS"), metric, owns());
}

// ---------------------------------------------------------------------------------------------

double TProgramSettings::carbonFactor(int parameter) const
{
    const TXebEnergyProjectAnalysis &a = m_state.Project_Analysis;
    // Parameters 38 to 41 map in order to the analysis's four carbon factors; any other parameter
    // reads as 0.
    switch (parameter) {
    case 38:
        return a.Cfp_Lbs();
    case 39:
        return a.Cfp_Lbs1();
    case 40:
        return a.Cfp_Lbs2();
    case 41:
        return a.Cfp_Lbs3();
    default:
        return 0;
    }
}

void TProgramSettings::setCarbonFactor(int parameter, double value)
{
    TXebEnergyProjectAnalysis &a = m_state.Project_Analysis;
    // This mirrors carbonFactor; any parameter outside 38 to 41 is ignored.
    switch (parameter) {
    case 38:
        a.SetCfp_Lbs(value);
        break;
    case 39:
        a.SetCfp_Lbs1(value);
        break;
    case 40:
        a.SetCfp_Lbs2(value);
        break;
    case 41:
        a.SetCfp_Lbs3(value);
        break;
    default:
        break;
    }
}

void TProgramSettings::takeCurve(const TEfficiencyTypeInfo &info, const TCurveColumns &values)
{
    // FillProjectCurve asks for columns starting at 1, which index values from 0.
    FillProjectCurve(m_state.Project_Analysis, info.Type,
                     [&](int column) { return values[static_cast<size_t>(column - 1)]; });
    if (info.Type == vetVariableSpeedDrive) {
        // One parameter, bound to the 100 % field, holds the drive's points. They are efficiencies
        // in percent even while the built-in curves (fractions of rated power) fill the drive's part
        // of the table, so the parameter follows the points given, never the table.
        m_state.SetCurrentValue(info.FirstParameter, static_cast<float>(values[0]));
        return;
    }
    // Every other type has one parameter per column, each set from its own point.
    for (int column = 1; column <= CurveColumnCount; ++column)
        m_state.SetCurrentValue(CurveParameter(info, column),
                                static_cast<float>(values[static_cast<size_t>(column - 1)]));
}

double TProgramSettings::pointInForce(const TEfficiencyTypeInfo &info, int column) const
{
    // While the built-in curves fill the drive's part of the table, the drive's points are only
    // in its parameter.
    if (info.Type == vetVariableSpeedDrive && IsFeatureOn(Feature::BuiltInDriveCurves))
        return m_state.CurrentValue(info.FirstParameter);
    // Otherwise the point is read from the table entry for the type's first application and its
    // curve.
    return m_state.Project_Analysis.GetEfficiency(info.Applications[0], info.Curve, column);
}

void TProgramSettings::showCurve(const TEfficiencyTypeInfo &info, const TCurveColumns &values)
{
    // Each column is shown in locale form, with its own parameter's decimals.
    for (int column = 1; column <= CurveColumnCount; ++column)
        m_dialog.SetCurveFieldText(
            info.Type, column,
            localeText(values[static_cast<size_t>(column - 1)], CurveParameter(info, column)));
}

QString TProgramSettings::localeText(double value, int parameter) const
{
    return FloatToText(value, 0, m_state.Decimals(parameter), LocaleFormat);
}

QString TProgramSettings::storedDecimalText(const QString &fieldText, double value, int parameter) const
{
    // The field's own text, converted to invariant form, is kept when it parses, so the user's
    // digits are stored as typed. Otherwise the value is formatted to the parameter's decimals.
    const QString invariant = ToInvariantNumberText(fieldText).trimmed();
    if (isNumber(invariant)) return invariant;
    return FloatToText(value, 0, m_state.Decimals(parameter), InvariantFormat);
}

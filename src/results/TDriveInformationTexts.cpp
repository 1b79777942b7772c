/*
 * Converts the catalog's selected drive into the units the user reads and turns it into display
 * texts. BuildUnits copies the entry, its supported-entry bits and its note texts into the object.
 * It converts lengths, weight and power only where the catalog's unit differs from the display
 * unit, and sets the initialized flag last. RatingItems, BuildInformation, BuildNotes and the two
 * dimension rows read only that copy, and each returns an empty result until a BuildUnits call has
 * succeeded, so BuildUnits must run first.
 */
#include "TDriveInformationTexts.h"

#include "ParameterTable.h"
#include "ProjectState.h"
#include "XebShared.h"

#include <cmath>

namespace
{

constexpr int kMetricDecimals = 0;
constexpr int kEnglishDecimals = 2;
constexpr int kRatingDecimals = 1;
const char *const kInchSign = "\"";

// Converted catalog values are whole numbers; a half goes to the even neighbour.
float roundHalfEven(double value)
{
    double whole = std::round(value); // halves away from zero
    // std::round alone takes 2.5 to 3. When the fraction is exactly one half, the value is instead
    // halved, rounded and doubled: 2.5 gives round(1.25) = 1, so 2; 3.5 gives round(1.75) = 2, so
    // 4; -2.5 gives -2. Every other value keeps the plain rounding, so 2.4 gives 2.
    if (std::fabs(value - std::trunc(value)) == 0.5) whole = 2 * std::round(value / 2);
    return static_cast<float>(whole);
}

void convert(float &value, double (*conversion)(double))
{
    // The converted value is rounded to a whole number before it is stored back, so a converted
    // inch length later shown with two decimals ends in .00.
    value = roundHalfEven(conversion(value));
}

QString number(double value, int decimals)
{
    return FloatToText(value, 0, decimals, LocaleFormat);
}

TDriveDimensionCell cell(const char *caption, double value, int decimals, const QString &unit)
{
    TDriveDimensionCell c;
    c.Caption = QString::fromLatin1(caption);
    // A hidden cell keeps its caption but leaves its text empty.
    c.Visible = value > 0;
    if (c.Visible) c.Text = number(value, decimals) + QLatin1Char(' ') + unit;
    return c;
}

} // namespace

bool TDriveInformationTexts::BuildUnits(const Inv_Array &catalog, const TProjectState &state)
{
    // Cleared first so that a call finding no selected entry makes every gated text builder below
    // return empty results, while the previous entry's data stays in the members.
    m_blnInitialized = false;
    const Inverter_Rec *entry = catalog.SelectedEntry();
    if (!entry) return false;
    m_inrInformation = *entry;
    m_supportedEntries = catalog.SupportedEntries;
    m_notes = catalog.NoteTexts(*entry);
    Inverter_Rec &drive = m_inrInformation;

    float *const lengths[] = {&drive.Depth1,  &drive.Depth2, &drive.Height1,
                              &drive.Height2, &drive.Width1, &drive.Width2};
    // Dimension mode 1 selects millimetres and kilograms with whole-number lengths and weight; any
    // other value selects inches and pounds with two decimals. Values already in the display unit
    // are copied unconverted and unrounded.
    if (state.Dimension_Mode == 1) {
        ResolutionL = ResolutionW = kMetricDecimals;
        m_strUnits_Dimensions = QStringLiteral("mm");
        if (IsInchUnit(catalog.Units_Dimensions))
            for (float *length : lengths)
                convert(*length, InchesToMillimetres);
        m_strUnits_Weight = QStringLiteral("kg");
        if (IsPoundUnit(catalog.Units_Weight)) convert(drive.Weight, PoundsToKilograms);
    } else {
        ResolutionL = ResolutionW = kEnglishDecimals;
        m_strUnits_Dimensions = QString::fromLatin1(kInchSign);
        if (IsMillimetreUnit(catalog.Units_Dimensions))
            for (float *length : lengths)
                convert(*length, MillimetresToInches);
        m_strUnits_Weight = QStringLiteral("lbs");
        if (IsKilogramUnit(catalog.Units_Weight)) convert(drive.Weight, KilogramsToPounds);
    }

    // Power follows the project's kW choice rather than the dimension mode, and HpToKw and KwToHp
    // receive the project's compatibility mode alongside the value.
    const TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    const TXebCompatibilityMode mode = project.CompatibilityMode();
    if (project.Power_Kw_Selected()) {
        m_strUnits_Power = QStringLiteral("kW");
        if (IsHorsepowerUnit(catalog.Units_Power))
            drive.Motor_Power = roundHalfEven(HpToKw(drive.Motor_Power, mode));
    } else {
        m_strUnits_Power = QStringLiteral("HP");
        if (IsKilowattUnit(catalog.Units_Power))
            drive.Motor_Power = roundHalfEven(KwToHp(drive.Motor_Power, mode));
    }
    // Set only after every branch has run, so a true answer means all three unit strings and the
    // converted entry are in place.
    m_blnInitialized = true;
    return true;
}

std::vector<TDriveRatingItem> TDriveInformationTexts::RatingItems() const
{
    std::vector<TDriveRatingItem> items;
    if (!m_blnInitialized) return items;
    const Inverter_Rec &drive = m_inrInformation;
    // An item is added only when the catalog marks that entry as supported; its value text is
    // still built for every entry, supported or not.
    auto add = [&](TCheckStrDriveEntry entry, const char *caption, const QString &value) {
        if (m_supportedEntries.test(entry)) items.push_back({QString::fromLatin1(caption), value});
    };
    add(cseDrive_MotorEfficiency, "Efficiency",
        number(drive.Drive_MotorEfficiency, kRatingDecimals) + QLatin1Char('%'));
    add(cseMotor_Fla, "Rated Current", number(drive.Motor_Fla, kRatingDecimals) + QStringLiteral(" A"));
    add(cseMotor_Power, "Power",
        number(drive.Motor_Power, kRatingDecimals) + QLatin1Char(' ') + m_strUnits_Power);
    add(cseMotor_Rpm, "RPM", number(drive.Motor_Rpm, 0));
    add(cseMotor_Voltage, "Voltage", number(drive.Motor_Voltage, 0) + QStringLiteral(" V"));
    if (!drive.NemaFrame.isEmpty()) add(cseNemaFrame, "NEMA Frame", drive.NemaFrame);
    return items;
}

QString TDriveInformationTexts::BuildInformation() const
{
    QStringList items;
    // Example: items Efficiency 91.2% and Rated Current 12.0 A give "Efficiency: 91.2% / Rated
    // Current: 12.0 A"; with no supported items the result is an empty string.
    for (const TDriveRatingItem &item : RatingItems())
        items << item.Caption + QStringLiteral(": ") + item.Value;
    return items.join(QStringLiteral(" / "));
}

QString TDriveInformationTexts::BuildNotes() const
{
    if (!m_blnInitialized) return QString();
    return m_notes.join(QLatin1Char('\n'));
}

TDriveDimensionRow TDriveInformationTexts::FirstDimensionRow() const
{
    if (!m_blnInitialized) return {};
    const Inverter_Rec &d = m_inrInformation;
    // Lengths use ResolutionL and the weight uses ResolutionW, both set by BuildUnits to 0 in
    // metric mode and to 2 otherwise.
    return {cell("Height (H):", d.Height1, ResolutionL, m_strUnits_Dimensions),
            cell("Width (W):", d.Width1, ResolutionL, m_strUnits_Dimensions),
            cell("Depth (D):", d.Depth1, ResolutionL, m_strUnits_Dimensions),
            cell("Weight:", d.Weight, ResolutionW, m_strUnits_Weight)};
}

TDriveDimensionRow TDriveInformationTexts::SecondDimensionRow() const
{
    if (!m_blnInitialized) return {};
    const Inverter_Rec &d = m_inrInformation;
    // The catalog has no door opening: its cell always stays hidden.
    return {cell("Height (H1):", d.Height2, ResolutionL, m_strUnits_Dimensions),
            cell("Width (W1):", d.Width2, ResolutionL, m_strUnits_Dimensions),
            cell("Depth (D1):", d.Depth2, ResolutionL, m_strUnits_Dimensions),
            cell("Door open (F):", 0, ResolutionL, m_strUnits_Dimensions)};
}

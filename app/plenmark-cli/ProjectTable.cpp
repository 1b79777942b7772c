#include "ProjectTable.h"

#include "Captions.h"
#include "TextOutput.h"

namespace RF = ResultField;

namespace
{

constexpr int kLabelWidth = 36;
constexpr int kColumnWidth = 22;

// Every text of a line may come from the project file: it is printed whole and inert.
QString line(const QString &label, const QStringList &columns = {})
{
    QString text = QStringLiteral("  ") + PrintableText(label).leftJustified(kLabelWidth);
    for (const QString &column : columns)
        text += PrintableText(column).rightJustified(kColumnWidth);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text + QLatin1Char('\n');
}

QString heading()
{
    return line(QString(),
                {CaptionText(TCaption::PresentSystem) + QLatin1Char(':'),
                 CaptionText(TCaption::DriveSystem) + QLatin1Char(':'), QStringLiteral("Savings:")});
}

QString fieldRow(const TResultFields &f, const QString &label, int present, int drive, int saved)
{
    return line(label, {f.Text(present), f.Text(drive), f.Text(saved)});
}

// A label and its value, side by side.
QString info(const QString &label, const QString &value)
{
    return QStringLiteral("  ") + PrintableText(label).leftJustified(kLabelWidth) + PrintableText(value) +
           QLatin1Char('\n');
}

} // namespace

QString ProjectTable(const TProjectState &state, const std::vector<TSystemResults> &systems,
                     const TResultFields &projectFields)
{
    QString text;
    const int count = static_cast<int>(systems.size());
    for (const TSystemResults &system : systems) {
        const TResultFields &f = system.Fields;
        // One pass: a "%2" in a name stays text.
        text += QStringLiteral("System %1 of %2: %3\n")
                    .arg(QString::number(system.Index), QString::number(count),
                         PrintableText(f.Text(RF::SystemIdLabel)));
        if (!system.Calculated) {
            text += QStringLiteral("  (not calculated)\n\n");
            continue;
        }
        text += info(CaptionText(TCaption::TypeLabel), f.Text(RF::SystemType));
        if (!f.Text(RF::FlowControlLabel2).isEmpty())
            text += info(f.Text(RF::FlowControlLabel2), f.Text(RF::FlowType));
        text += info(CaptionText(TCaption::OperatingHours), f.Text(RF::Tot_Opr_Hours));
        text += heading();
        text += fieldRow(f, CaptionText(TCaption::EnergyUsage), RF::Tot_Present_Kw, RF::Tot_Kw_System,
                         RF::Tot_Kw_Saved);
        text += fieldRow(f, CaptionText(TCaption::CarbonFootprint), RF::Tot_Present_Co2, RF::Tot_Co2_System,
                         RF::Tot_Co2_Saved);
        text +=
            line(CaptionText(TCaption::EnergySaved), {QString(), QString(), f.Text(RF::Tot_Energy_Saved)});
        text +=
            line(CaptionText(TCaption::DemandSavings), {QString(), QString(), f.Text(RF::Tot_Demand_Saved)});
        text +=
            line(CaptionText(TCaption::YearlyEnergySavings), {QString(), QString(), f.Text(RF::Tot_Multi)});
        text +=
            line(CaptionText(TCaption::SimplePayback), {QString(), QString(), f.Text(RF::PaybackLabel02)});
        text += QLatin1Char('\n');
    }

    const TResultFields &p = projectFields;
    const QString name = state.Customer_Info.Project;
    text +=
        QStringLiteral("Project: %1 (%2 %3)\n")
            .arg(name.isEmpty() ? CaptionText(TCaption::NotAvailable) : PrintableText(name),
                 QString::number(count), count == 1 ? QStringLiteral("system") : QStringLiteral("systems"));
    if (count == 0) return text;
    text += heading();
    text += fieldRow(p, CaptionText(TCaption::EnergyUsage), RF::Tot_Present_Kw3, RF::Tot_Kw_System3,
                     RF::Tot_Kw_Saved3);
    text += fieldRow(p, CaptionText(TCaption::CarbonFootprint), RF::Tot_Present_Co23, RF::Tot_Co2_System3,
                     RF::Tot_Co2_Saved3);
    text += line(CaptionText(TCaption::TotalEquipmentCost),
                 {QString(), QString(), p.Text(RF::Tot_Equipment_Cost3)});
    text += line(CaptionText(TCaption::TotalInstallationCost),
                 {QString(), QString(), p.Text(RF::Tot_Install_Cost3)});
    text += line(CaptionText(TCaption::TotalUtilityRebates),
                 {QString(), QString(), p.Text(RF::Tot_Util_Rebate3)});
    text += line(CaptionText(TCaption::TotalDemandSavings),
                 {QString(), QString(), p.Text(RF::ProjSavdUtilDmndChrgTotl)});
    text += line(CaptionText(TCaption::YearlyEnergySavings) + QLatin1Char(' ') +
                     CaptionText(TCaption::AllSystems),
                 {QString(), QString(), p.Text(RF::Tot_Multi3)});
    text += line(CaptionText(TCaption::SimplePayback), {QString(), QString(), p.Text(RF::PaybackLabel023)});
    text += QLatin1Char('\n') + PrintableText(p.Text(RF::Co2LabelMain)) + QLatin1Char('\n');
    return text;
}

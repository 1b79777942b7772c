/*
 * Lays out the readable calc output. Each system result gets a heading line, its type, flow and
 * hours, present/drive/savings columns and life-cycle figures. A project block with the totals
 * follows. TTableWriter wraps TTextWriter and keeps padding and trailing spaces as a pending
 * count: justification only adds to that count, and the spaces are written only when later text
 * arrives or the line ends keeping them. line() ends its lines dropping that count, while info()
 * and the headings keep it. Every figure is a text looked up in TResultFields by a ResultField
 * number.
 */
#include "ProjectTable.h"

#include "Captions.h"
#include "LifeCycleTexts.h"
#include "TextOutput.h"

#include <algorithm>
#include <initializer_list>

namespace RF = ResultField;

namespace
{

constexpr int kLabelWidth = 36;
constexpr int kColumnWidth = 22;

// Lines of the table. Every text of a line may come from the project file: it is printed whole and
// inert, laid out by the length of its printable form. The blanks at the end of a line are held
// back until something follows them, so that a table line can drop them.
class TTableWriter
{
  public:
    explicit TTableWriter(std::FILE *stream) : m_out(stream) {}

    // Trailing spaces are split off and held back, while spaces inside the text are written.
    // Example: with 2 pending, Text("ab  ") writes two spaces and "ab" and leaves 2 pending.
    void Text(QStringView text)
    {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        if (end == 0) {
            // Text that is all blanks, or empty, only adds to the pending count.
            m_blanks += text.size();
            return;
        }
        m_out.WriteSpaces(m_blanks);
        m_out.WritePrintable(text.first(end));
        m_blanks = text.size() - end;
    }
    void Number(qsizetype n) { Text(QString::number(n)); }
    void LeftJustified(QStringView text, qsizetype width)
    {
        Text(text);
        // Padding goes after the text. A 10-character label at width 36 leaves 26 blanks pending.
        // Text longer than the width gets no padding, so the columns after it shift instead of
        // cutting it.
        m_blanks += std::max<qsizetype>(width - PrintableLength(text), 0);
    }
    void RightJustified(QStringView text, qsizetype width)
    {
        // Padding goes before the text. "1,234" in a 22-wide column adds 17 blanks and then the
        // text.
        m_blanks += std::max<qsizetype>(width - PrintableLength(text), 0);
        Text(text);
    }
    // Ends the line, with or without the blanks held back.
    void EndLine(bool dropBlanks = false)
    {
        // Dropping discards the pending count, so empty trailing columns leave nothing behind.
        if (!dropBlanks) m_out.WriteSpaces(m_blanks);
        m_blanks = 0;
        m_out.Write(QLatin1Char('\n'));
    }
    bool Finish()
    {
        // Pending blanks are flushed before the stream is finished. The result is the stream's own
        // success.
        m_out.WriteSpaces(m_blanks);
        m_blanks = 0;
        return m_out.Finish();
    }

  private:
    TTextWriter m_out;
    qsizetype m_blanks = 0;
};

// A label and its columns, without blanks at the end.
void line(TTableWriter &out, const QString &label, std::initializer_list<QString> columns = {})
{
    out.Text(u"  ");
    out.LeftJustified(label, kLabelWidth);
    for (const QString &column : columns)
        out.RightJustified(column, kColumnWidth);
    // Dropping the blanks matters for saving(), whose empty first two columns would otherwise end
    // in padding only.
    out.EndLine(true);
}

void heading(TTableWriter &out)
{
    line(out, QString(),
         {CaptionText(TCaption::PresentSystem) + QLatin1Char(':'),
          CaptionText(TCaption::DriveSystem) + QLatin1Char(':'), QStringLiteral("Savings:")});
}

void fieldRow(TTableWriter &out, const TResultFields &f, const QString &label, int present, int drive,
              int saved)
{
    line(out, label, {f.Text(present), f.Text(drive), f.Text(saved)});
}

// A label and its value, side by side.
void info(TTableWriter &out, const QString &label, const QString &value)
{
    out.Text(u"  ");
    out.LeftJustified(label, kLabelWidth);
    out.Text(value);
    // The default EndLine writes the pending blanks, so trailing spaces in the value are kept.
    out.EndLine();
}

// A figure in the savings column alone.
void saving(TTableWriter &out, const QString &label, const QString &value)
{
    // The two empty columns add 22 blanks each. With a 5-character value, 22+22+17 blanks precede
    // it after the label padding.
    line(out, label, {QString(), QString(), value});
}

// The life-cycle figures of a system (offset 0) or of the project, under their title.
void lifeCycle(TTableWriter &out, const TResultFields &f, int offset)
{
    out.Text(u"  ");
    out.Text(QString::fromLatin1(LifeCycleTitle));
    out.Text(u":");
    out.EndLine();
    // The settings text is read without the offset, so the system and the project show the same
    // field.
    info(out, QStringLiteral("Settings:"), f.Text(RF::LifeCycle_Settings));
    for (const TLifeCycleFigure &figure : LifeCycleFigures)
        info(out, QString::fromLatin1(figure.Label), f.Text(figure.Field + offset));
}

} // namespace

bool WriteProjectTable(std::FILE *stream, const TProjectState &state,
                       const std::vector<TSystemResults> &systems, const TResultFields &projectFields)
{
    TTableWriter out(stream);
    // The number of results passed in, printed as "System i of N" and in the project line.
    const auto count = static_cast<qsizetype>(systems.size());
    for (const TSystemResults &system : systems) {
        const TResultFields &f = system.Fields;
        out.Text(u"System ");
        out.Number(system.Index);
        out.Text(u" of ");
        out.Number(count);
        out.Text(u": ");
        out.Text(f.Text(RF::SystemIdLabel));
        out.EndLine();
        // An uncalculated system gets its heading, a marker and a blank line, and none of its
        // figures.
        if (!system.Calculated) {
            out.Text(u"  (not calculated)");
            out.EndLine();
            out.EndLine();
            continue;
        }
        info(out, CaptionText(TCaption::TypeLabel), f.Text(RF::SystemType));
        // The flow-control line appears only when its label text is non-empty.
        if (!f.Text(RF::FlowControlLabel2).isEmpty())
            info(out, f.Text(RF::FlowControlLabel2), f.Text(RF::FlowType));
        info(out, CaptionText(TCaption::OperatingHours), f.Text(RF::Tot_Opr_Hours));
        heading(out);
        fieldRow(out, f, CaptionText(TCaption::EnergyUsage), RF::Tot_Present_Kw, RF::Tot_Kw_System,
                 RF::Tot_Kw_Saved);
        fieldRow(out, f, CaptionText(TCaption::CarbonFootprint), RF::Tot_Present_Co2, RF::Tot_Co2_System,
                 RF::Tot_Co2_Saved);
        saving(out, CaptionText(TCaption::EnergySaved), f.Text(RF::Tot_Energy_Saved));
        saving(out, CaptionText(TCaption::DemandSavings), f.Text(RF::Tot_Demand_Saved));
        saving(out, CaptionText(TCaption::YearlyEnergySavings), f.Text(RF::Tot_Multi));
        saving(out, CaptionText(TCaption::SimplePayback), f.Text(RF::PaybackLabel02));
        lifeCycle(out, f, 0);
        out.EndLine();
    }

    const TResultFields &p = projectFields;
    const QString &name = state.Customer_Info.Project;
    out.Text(u"Project: ");
    // An empty project name shows the NotAvailable caption instead.
    out.Text(name.isEmpty() ? CaptionText(TCaption::NotAvailable) : name);
    out.Text(u" (");
    out.Number(count);
    out.Text(count == 1 ? u" system)" : u" systems)");
    out.EndLine();
    // With no systems, only the project line is printed: no totals and no CO2 line.
    if (count == 0) return out.Finish();
    heading(out);
    fieldRow(out, p, CaptionText(TCaption::EnergyUsage), RF::Tot_Present_Kw3, RF::Tot_Kw_System3,
             RF::Tot_Kw_Saved3);
    fieldRow(out, p, CaptionText(TCaption::CarbonFootprint), RF::Tot_Present_Co23, RF::Tot_Co2_System3,
             RF::Tot_Co2_Saved3);
    saving(out, CaptionText(TCaption::TotalEquipmentCost), p.Text(RF::Tot_Equipment_Cost3));
    saving(out, CaptionText(TCaption::TotalInstallationCost), p.Text(RF::Tot_Install_Cost3));
    saving(out, CaptionText(TCaption::TotalUtilityRebates), p.Text(RF::Tot_Util_Rebate3));
    saving(out, CaptionText(TCaption::TotalDemandSavings), p.Text(RF::ProjSavdUtilDmndChrgTotl));
    saving(out,
           CaptionText(TCaption::YearlyEnergySavings) + QLatin1Char(' ') + CaptionText(TCaption::AllSystems),
           p.Text(RF::Tot_Multi3));
    saving(out, CaptionText(TCaption::SimplePayback), p.Text(RF::PaybackLabel023));
    lifeCycle(out, p, RF::LifeCycleProjectOffset);
    out.EndLine();
    // The CO2 text ends the table on a line of its own.
    out.Text(p.Text(RF::Co2LabelMain));
    out.EndLine();
    return out.Finish();
}

/*
 * Rearranges a report template before printing by moving and resizing object rectangles. Page 0 is
 * the summary page and page 1 the system page. Each rule finds objects by name and does nothing
 * for an object it cannot find. ApplyReportLayoutRules runs the rules in a fixed order.
 * dutyCycleWidth comes after systemPageRows and only shifts the drive column sideways, so the
 * vertical close-up is kept. Visibility is read from each object's Visible flag at the moment of
 * the call.
 */
#include "ReportLayoutRules.h"

#include "TReportTemplate.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace
{

constexpr int SummaryPage = 0;
constexpr int SystemPage = 1;

// Objects that move together: a caption and its value, or a heading.
struct TLayoutGroup {
    // Pointers into the template, not owned. The first object, the caption, decides whether the
    // whole group counts as visible.
    std::vector<TReportObject *> Objects;
    bool IsHeading = false;

    // An empty group counts as hidden. Only the front object's flag is checked.
    bool Visible() const { return !Objects.empty() && Objects.front()->Visible; }
    // Top and Bottom read front(), so the group must not be empty. closeUp removes empty groups
    // before calling them.
    double Top() const
    {
        double top = Objects.front()->Rect.top();
        for (const TReportObject *o : Objects)
            top = std::min(top, o->Rect.top());
        return top;
    }
    double Bottom() const
    {
        double bottom = Objects.front()->Rect.bottom();
        for (const TReportObject *o : Objects)
            bottom = std::max(bottom, o->Rect.bottom());
        return bottom;
    }
    // Moves every object by the same vertical delta, so the caption and its value keep their
    // relative placing. For example, a group whose top is 40 moved to 50 goes down by 10.
    void MoveTop(double top)
    {
        const double delta = top - Top();
        for (TReportObject *o : Objects)
            o->Rect.translate(0, delta);
    }
};

// A row of the system page: "fmvPge2_" + stem and its value "fmvPge2_" + stem + "_Valu".
TLayoutGroup row(TReportTemplate &report, const QString &stem)
{
    // Holds only the objects that exist, so a caption without a value object gives a one-object
    // group.
    TLayoutGroup group;
    for (const QString &name :
         {QStringLiteral("fmvPge2_") + stem, QStringLiteral("fmvPge2_") + stem + QStringLiteral("_Valu")})
        if (TReportObject *object = report.FindObject(SystemPage, name)) group.Objects.push_back(object);
    return group;
}

TLayoutGroup heading(TReportTemplate &report, const QString &name)
{
    TLayoutGroup group;
    group.IsHeading = true;
    if (TReportObject *object = report.FindObject(SystemPage, name)) group.Objects.push_back(object);
    return group;
}

// Each visible group starts below the previous visible one: a row 1 mm below, a heading 6 mm.
void closeUp(std::vector<TLayoutGroup> chain)
{
    // Groups whose objects were not found are removed first, because Top and Bottom need a front
    // object.
    chain.erase(
        std::remove_if(chain.begin(), chain.end(), [](const TLayoutGroup &g) { return g.Objects.empty(); }),
        chain.end());
    // -1 means no visible group has been placed yet, so the first visible group stays where the
    // template put it.
    double bottom = -1;
    for (TLayoutGroup &group : chain) {
        if (!group.Visible()) continue;
        // If the previous visible group ends at 40, a row moves to 41 and a heading to 46. Hidden
        // groups neither move nor update the bottom, so the next visible group takes their space.
        if (bottom >= 0) group.MoveTop(bottom + (group.IsHeading ? ReportGroupSpacing : ReportRowSpacing));
        bottom = group.Bottom();
    }
}

// When the logo is visible, the company info field is stretched vertically to fill the space
// between the logo's bottom and the customer field's top, with a 1 mm gap at each end. Its left
// edge and width are kept.
void companyBlock(TReportTemplate &report)
{
    TReportObject *logo = report.FindObject(SummaryPage, QStringLiteral("Company_Logo_Field"));
    TReportObject *info = report.FindObject(SummaryPage, QStringLiteral("Company_Info_Field"));
    TReportObject *customer = report.FindObject(SummaryPage, QStringLiteral("Customer_Info_Field"));
    if (!logo || !info || !customer || !logo->Visible) return;
    info->Rect.setTop(logo->Rect.bottom() + ReportRowSpacing);
    info->Rect.setBottom(customer->Rect.top() - ReportRowSpacing);
}

// Walks the four utility rows in order. When a row's label is hidden, the next row's label and
// value take its top-left positions. When row i+1 was already moved up and its own label is hidden
// too, row i+2 takes that new position, so hidden rows in a run close up one after another.
void utilityChain(TReportTemplate &report)
{
    const char *const pairs[][2] = {{"fmvPge1_UtilDmndChrg", "fmvPge1_UtilDmndChrg_Valu"},
                                    {"fmvPge1_UtilInctRebt", "fmvPge1_UtilInctRebt_Value"},
                                    {"fmvPge1_UtilAltrRate", "fmvPge1_UtilAltrRate_Valu"},
                                    {"fmvPge1_UtilRate", "fmvPge1_UtilRate_Valu"}};
    auto find = [&](const char *name) { return report.FindObject(SummaryPage, QLatin1String(name)); };
    for (size_t i = 0; i + 1 < std::size(pairs); ++i) {
        TReportObject *label = find(pairs[i][0]);
        TReportObject *value = find(pairs[i][1]);
        TReportObject *nextLabel = find(pairs[i + 1][0]);
        TReportObject *nextValue = find(pairs[i + 1][1]);
        // Only the label's visibility is checked. A visible label, or a missing object in either
        // pair, moves nothing.
        if (!label || !value || !nextLabel || !nextValue || label->Visible) continue;
        nextLabel->Rect.moveTopLeft(label->Rect.topLeft());
        nextValue->Rect.moveTopLeft(value->Rect.topLeft());
    }
}

void systemPageRows(TReportTemplate &report)
{
    // The motor and hours column and the drive, incentive and drive-selection column are two
    // separate chains, each closed up on its own.
    std::vector<TLayoutGroup> motor{heading(report, QStringLiteral("fmvPge2_MotrHead"))};
    for (const char *stem : {"MotrEffc", "DrivMotrEffc", "MotrPowr", "MotrVltg", "MotrFla", "MotrRpm",
                             "MotrNumbOfTimeRwnd", "MotrEffcLostPerRwnd"})
        motor.push_back(row(report, QLatin1String(stem)));
    motor.push_back(heading(report, QStringLiteral("fmvPge2_HorsHead")));
    for (const char *stem : {"Operation01", "Operation02", "Operation03", "TotalHours"})
        motor.push_back(row(report, QLatin1String(stem)));
    // closeUp takes a copy of the vector, but the groups hold pointers, so the moves reach the
    // template's objects.
    closeUp(motor);

    std::vector<TLayoutGroup> drive{heading(report, QStringLiteral("fmvPge2_DrivHead"))};
    for (const char *stem : {"DrivPric", "DrivInstCost", "UtilDmndChrgRebt", "NumbOfSyst", "MotrPric"})
        drive.push_back(row(report, QLatin1String(stem)));
    drive.push_back(heading(report, QStringLiteral("fmvPge2_InctHead")));
    drive.push_back(row(report, QStringLiteral("UtilMotrPowrRebt")));
    drive.push_back(heading(report, QStringLiteral("fmvPge2_DrivSeleHead")));
    drive.push_back(row(report, QStringLiteral("CataNumb")));
    closeUp(drive);
}

// When the duty-cycle frame is visible, the widths of its hidden columns are added up, and the
// frame and its title lose that much from their left edge. When the frame is hidden, its whole
// width is given away. The system-data frame then grows by that sum and its second column shifts
// right by the same amount. For example, a hidden 20 mm rate column makes the duty frame start 20
// mm later, the system frame 20 mm wider, and the drive column 20 mm further right.
void dutyCycleWidth(TReportTemplate &report)
{
    TReportObject *frame = report.FindObject(SystemPage, QStringLiteral("fsvDutyCycl"));
    TReportObject *title = report.FindObject(SystemPage, QStringLiteral("fmvPge2_DutyHead"));
    TReportObject *systemFrame = report.FindObject(SystemPage, QStringLiteral("fsvMainSystData"));
    // The frame and the system frame are required. The title is optional and is skipped when
    // missing.
    if (!frame || !systemFrame) return;
    double sum = 0;
    if (frame->Visible) {
        for (const char *name : {"fmvPge2_DutyFlowPercLabl", "fmvPge2_DutyRate"})
            if (const TReportObject *column = report.FindObject(SystemPage, QLatin1String(name));
                column && !column->Visible)
                sum += column->Rect.width();
        for (TReportObject *object : {frame, title})
            if (object) object->Rect.adjust(sum, 0, 0, 0);
    } else {
        sum = frame->Rect.width();
    }
    systemFrame->Rect.setWidth(systemFrame->Rect.width() + sum);
    // The second column of the system data: drive data, incentive and drive selection.
    QStringList names{QStringLiteral("fmvPge2_DrivHead"), QStringLiteral("fmvPge2_InctHead"),
                      QStringLiteral("fmvPge2_DrivSeleHead")};
    for (const char *stem : {"DrivPric", "DrivInstCost", "UtilDmndChrgRebt", "NumbOfSyst", "MotrPric",
                             "UtilMotrPowrRebt", "CataNumb"})
        names << QStringLiteral("fmvPge2_%1").arg(QLatin1String(stem))
              << QStringLiteral("fmvPge2_%1_Valu").arg(QLatin1String(stem));
    // Names with no object are skipped. The list must stay the same as the second chain built in
    // systemPageRows for the column to move as a whole.
    for (const QString &name : names)
        if (TReportObject *object = report.FindObject(SystemPage, name)) object->Rect.translate(sum, 0);
}

} // namespace

// The company block and utility rows are on the summary page, and the other two rules on the
// system page. The order matters only between systemPageRows and dutyCycleWidth, which both move
// the system page's second column.
void ApplyReportLayoutRules(TReportTemplate &report)
{
    companyBlock(report);
    utilityChain(report);
    systemPageRows(report);
    dutyCycleWidth(report);
}

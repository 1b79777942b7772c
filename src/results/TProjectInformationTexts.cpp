/*
 * Builds the project information texts from the window's Step 1 fields, the number of systems, the
 * project type and the result fields, and lists them by label name. Build trims each
 * identification field and puts a marker in place of a blank one. The totals start as "<NA>" and
 * are replaced only when the project has systems and its type is 0 or 1: type 0 reads the
 * single-system fields, type 1 the fields ending in 3. Labels then pairs each text with its object
 * name.
 */
#include "TProjectInformationTexts.h"

#include "Captions.h"
#include "TProjectWindowFields.h"
#include "TResultFields.h"
#include "XebShared.h"

namespace
{
const QString NotAvailableText = QStringLiteral("<NA>");
const QString NotDefinedText = QStringLiteral("<Not Defined>");
const QString NoNameText = QStringLiteral("<No Name>");

// A text of only spaces counts as empty: "   " gives the fallback, while " Acme " gives "Acme".
QString orDefault(const QString &text, const QString &fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}
} // namespace

TProjectInformationTexts TProjectInformationTexts::Build(const TProjectWindowFields &window, int systemCount,
                                                         int projectType, const TResultFields &fields)
{
    TProjectInformationTexts t;
    t.Field01 = orDefault(window.ProjectNameText(), NoNameText);
    t.Field02 = orDefault(window.CustomerFieldText(cufContact), NotDefinedText);
    t.Field03 = orDefault(window.CustomerFieldText(cufTitle), NotDefinedText);
    t.Field04 = orDefault(window.CustomerFieldText(cufCompany), NotDefinedText);

    // Defaults first; a project with systems then shows the system's or the project's totals.
    for (QString *value :
         {&t.Present01, &t.Drive01, &t.Save01, &t.Present01_Co2, &t.Drive01_Co2, &t.Save01_Co2, &t.Payback01})
        *value = NotAvailableText;
    t.System_Type = NotDefinedText;
    // With no systems, or with a type other than 0 or 1, the totals stay "<NA>", the type stays
    // "<Not Defined>", and the four caption texts stay empty.
    if (systemCount > 0 && (projectType == 0 || projectType == 1)) {
        using namespace ResultField;
        const bool single = projectType == 0;
        // Picks the field number by project type: for Present01, type 0 reads Tot_Present_Kw and
        // type 1 reads Tot_Present_Kw3.
        auto pick = [&](int singleField, int multiField) {
            return fields.Text(single ? singleField : multiField);
        };
        t.Present01 = pick(Tot_Present_Kw, Tot_Present_Kw3);
        t.Drive01 = pick(Tot_Kw_System, Tot_Kw_System3);
        t.Save01 = pick(Tot_Kw_Saved, Tot_Kw_Saved3);
        t.Present01_Co2 = pick(Tot_Present_Co2, Tot_Present_Co23);
        t.Drive01_Co2 = pick(Tot_Co2_System, Tot_Co2_System3);
        t.Save01_Co2 = pick(Tot_Co2_Saved, Tot_Co2_Saved3);
        t.Payback01 = pick(PaybackLabel02, PaybackLabel023);
        t.System_Type =
            single ? QStringLiteral("Single System Project") : QStringLiteral("Multi System Project");
        t.lblFlowCtrl = CaptionText(TCaption::PresentSystem);
        t.lblVariSpedDriv = CaptionText(TCaption::DriveSystem);
        t.Co2LabelMain = fields.Text(ResultField::Co2LabelMain);
        t.WeightLabelMain = fields.Text(ResultField::WeightLabelMain);
    }
    // Set outside the condition, so the count is filled in even when it is zero.
    t.System_Defined = IntToText(systemCount);
    return t;
}

std::vector<std::pair<QString, QString>> TProjectInformationTexts::Labels() const
{
    // The order follows the dialog from top to bottom, not the struct's declaration order;
    // System_Type, for instance, comes second.
    return {
        {QStringLiteral("Field01"), Field01},
        {QStringLiteral("System_Type"), System_Type},
        {QStringLiteral("Field02"), Field02},
        {QStringLiteral("Field03"), Field03},
        {QStringLiteral("Field04"), Field04},
        {QStringLiteral("System_Defined"), System_Defined},
        {QStringLiteral("WeightLabelMain"), WeightLabelMain},
        {QStringLiteral("lblFlowCtrl"), lblFlowCtrl},
        {QStringLiteral("Present01"), Present01},
        {QStringLiteral("lblVariSpedDriv"), lblVariSpedDriv},
        {QStringLiteral("Drive01"), Drive01},
        {QStringLiteral("Save01"), Save01},
        {QStringLiteral("Present01_Co2"), Present01_Co2},
        {QStringLiteral("Drive01_Co2"), Drive01_Co2},
        {QStringLiteral("Save01_Co2"), Save01_Co2},
        {QStringLiteral("Co2LabelMain"), Co2LabelMain},
        {QStringLiteral("Payback01"), Payback01},
    };
}

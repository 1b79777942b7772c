// The project information texts: identification with its placeholders, and the totals of the
// system or of the project by project type.
#include "ResultsFixtures.h"
#include "TProjectInformationTexts.h"
#include "TProjectWindowFields.h"
#include "TResultFields.h"

#include <gtest/gtest.h>

namespace
{
// Window fields whose texts the tests set directly: the project name and three customer fields
// carry each case's input, while the utility, price, kW/kVA and rebate queries answer empty, zero
// or false.
struct TStepOneFields : TProjectWindowFields {
    QString Project, Contact, Title, Company;
    QString ProjectNameText() const override { return Project; }
    // Customer fields other than contact, title and company read a fixed non-empty text, so only
    // the three mapped fields can come back blank.
    QString CustomerFieldText(TCustomerField field) const override
    {
        switch (field) {
        case cufContact:
            return Contact;
        case cufTitle:
            return Title;
        case cufCompany:
            return Company;
        default:
            return QStringLiteral("unused");
        }
    }
    QString UtilityNameText() const override { return {}; }
    QString UtilityPriceText(int) const override { return {}; }
    int KwKvaChoice() const override { return 0; }
    bool IncentiveRebateOneTime() const override { return false; }
};

// Every field reads "F" and its number, so the source of a text shows.
TResultFields numberedFields()
{
    TResultFields fields;
    for (int n = 0; n < ResultFieldCount; ++n)
        fields.SetResultField(n, QStringLiteral("F%1").arg(n));
    return fields;
}
} // namespace

// Build trims the project name and the three customer texts. A blank or whitespace-only input
// gives the project "<No Name>" and each customer text "<Not Defined>". Zero systems and empty
// result fields keep the totals out of this test.
TEST(ProjectInformation, IdentificationTrimmedOrPlaceholders)
{
    struct TCase {
        const char *Given;
        const char *Project;
        const char *Other;
    };
    const TCase cases[] = {
        {"  Plant A ", "Plant A", "Plant A"},
        {"   ", "<No Name>", "<Not Defined>"},
        {"", "<No Name>", "<Not Defined>"},
    };
    for (const TCase &c : cases) {
        TStepOneFields window;
        // One input in all four fields lets each case check both placeholders at once.
        window.Project = window.Contact = window.Title = window.Company = QString::fromUtf8(c.Given);
        const TProjectInformationTexts t = TProjectInformationTexts::Build(window, 0, 0, TResultFields());
        EXPECT_EQ(t.Field01, QString::fromUtf8(c.Project)) << c.Given;
        for (const QString &text : {t.Field02, t.Field03, t.Field04})
            EXPECT_EQ(text, QString::fromUtf8(c.Other)) << c.Given;
    }
}

// Each total reads one result field for a single system and the next one for several: Present01
// reads F16 or F17, and Payback01 reads F20 or F21. The single case pairs one system with type 0
// and the several case pairs three systems with type 1, so this test does not separate which of
// the two picks the field. Zero systems turns every total into "<NA>" even with type 1.
TEST(ProjectInformation, TotalsBySystemCountAndProjectType)
{
    const TResultFields fields = numberedFields();
    struct TCase {
        const char *Name;
        int Systems;
        int Type;
        // Present01, Drive01, Save01, Present01_Co2, Drive01_Co2, Save01_Co2, Payback01
        std::array<const char *, 7> Totals;
        const char *SystemType;
        const char *Present;
        const char *Co2;
    };
    const TCase cases[] = {
        {"no systems",
         0,
         1,
         {"<NA>", "<NA>", "<NA>", "<NA>", "<NA>", "<NA>", "<NA>"},
         "<Not Defined>",
         "",
         ""},
        {"single system",
         1,
         0,
         {"F16", "F18", "F31", "F10", "F12", "F23", "F20"},
         "Single System Project",
         "Present System",
         "F3"},
        {"several systems",
         3,
         1,
         {"F17", "F19", "F32", "F11", "F13", "F24", "F21"},
         "Multi System Project",
         "Present System",
         "F3"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TProjectInformationTexts t =
            TProjectInformationTexts::Build(TStepOneFields(), c.Systems, c.Type, fields);
        // The texts are collected in the order of the Totals comment above, so one loop compares
        // all seven.
        const std::array<QString, 7> totals{t.Present01,   t.Drive01,    t.Save01,   t.Present01_Co2,
                                            t.Drive01_Co2, t.Save01_Co2, t.Payback01};
        for (size_t i = 0; i < totals.size(); ++i)
            EXPECT_EQ(totals[i], QString::fromUtf8(c.Totals[i])) << i;
        EXPECT_EQ(t.System_Type, QString::fromUtf8(c.SystemType));
        EXPECT_EQ(t.lblFlowCtrl, QString::fromUtf8(c.Present));
        EXPECT_EQ(t.lblVariSpedDriv.isEmpty(), c.Systems == 0);
        EXPECT_EQ(t.Co2LabelMain, QString::fromUtf8(c.Co2));
        // The CO2 label reads F3 whenever there is a system, but the weight label F99 appears only
        // then.
        EXPECT_EQ(t.WeightLabelMain, c.Systems ? QStringLiteral("F99") : QString());
        EXPECT_EQ(t.System_Defined, QString::number(c.Systems));
    }
}

// The texts are built from a calculated one-system project. Labels must give 17 pairs with
// distinct names, and the payback and present totals must be the PaybackLabel02 and Tot_Present_Kw
// texts.
TEST(ProjectInformation, LabelsNameEveryValueOnce)
{
    fixtures::ResultsProject project;
    // The assertion stops the test if calculation fails, since the result fields would then hold
    // no computed texts.
    ASSERT_TRUE(project.calculate(1));
    TStepOneFields window;
    window.Project = QStringLiteral("Plant A");
    const TProjectInformationTexts t =
        TProjectInformationTexts::Build(window, 1, 0, project.estimation.Results().Fields);
    const auto labels = t.Labels();
    QStringList names;
    // Each name is checked against those already seen before it is added, so the first repeat
    // fails and names the duplicate.
    for (const auto &[name, text] : labels) {
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
    EXPECT_EQ(labels.size(), 17u);
    const TResultFields &fields = project.estimation.Results().Fields;
    EXPECT_EQ(t.Payback01, fields.Text(ResultField::PaybackLabel02));
    EXPECT_EQ(t.Present01, fields.Text(ResultField::Tot_Present_Kw));
    // A calculated project yields a real present total rather than the text "N/A".
    EXPECT_NE(t.Present01, QStringLiteral("N/A"));
}

// Letters a Windows-1252 project file cannot hold are found field by field before a save.
#include "ProjectState.h"
#include "ProjectTextCheck.h"
#include "TLoadedProjectFields.h"

#include <gtest/gtest.h>

namespace
{

// The window's fields as the loaded project gives them.
struct TFixture {
    TRecordingMessageSink messages;
    TProjectState state{messages};
    TLoadedProjectFields fields{state};
};

TEST(ProjectTextCheck, FindsOnlyLettersTheCodePageLacksEachOnce)
{
    struct Case {
        const char *text;
        const char *found; // empty: nothing to report
    };
    const Case cases[] = {
        {"Harbour Water Board", ""},
        {"Müller & Söhne, 5 €", ""}, // all in the code page
        {"Łódź", "Łź"},              // ó is, Ł and ź are not
        {"ŁŁ Ł", "Ł"},               // each letter once
        {"Δ-p 😀 and 😀", "Δ😀"},       // a letter outside the basic plane counts as one
    };
    for (const Case &c : cases) {
        TFixture f;
        f.state.Customer_Info.Contact = QString::fromUtf8(c.text);
        const auto found = FindTextTheProjectFileCannotHold(f.state, f.fields);
        if (*c.found == '\0') {
            EXPECT_TRUE(found.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].Field, "Contact");
        EXPECT_EQ(found[0].Characters, QString::fromUtf8(c.found)) << c.text;
    }
}

TEST(ProjectTextCheck, NamesTheSystemAndItsField)
{
    TFixture f;
    f.state.Project_Type = 1;
    f.state.SetSystem_Count(2);
    f.state.Project_Analysis.GetItems(2)->SetApplication_Description(QStringLiteral("Pompa wody Ł2"));
    f.state.Project_Analysis.GetItems(2)->SetFlow_PercentLabel(3, QStringLiteral("Nacht Ω"));
    const auto found = FindTextTheProjectFileCannotHold(f.state, f.fields);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Field, "System 2: Name");
    EXPECT_EQ(found[1].Field, "System 2: Flow point 3 label");
    const QString question = UnencodableTextQuestion(found);
    EXPECT_TRUE(question.contains("\rSystem 2: Name: Ł\r"));
    EXPECT_TRUE(question.endsWith("Save anyway? Choose No to go back and change them."));
}

} // namespace

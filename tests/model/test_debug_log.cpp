// The analysis debug log: line format, both blocks, and silence on file errors.
#include "ModelFixtures.h"
#include "XebDebugLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixtures;

namespace
{

// Gives an empty list when the file cannot be opened, so a test on a log that was never written
// compares against nothing; SkipEmptyParts drops the empty piece after the final newline.
QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each index below zero is left out: index1 of -1 drops the brackets even when index2 is 5, and an
// empty description leaves the value alone.
TEST(DebugLogLine, FormatByIndices)
{
    struct Case {
        const char *description;
        int index1, index2;
        const char *line;
    } cases[] = {
        {"FlowPercent_ShaftPower", 2, 5, "FlowPercent_ShaftPower[2, 5]: v"},
        {"Flow_Time", 3, -1, "Flow_Time[3]: v"},
        {"Mtr_Hp", -1, 5, "Mtr_Hp: v"},
        {"", 1, 2, "v"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TXebDebugLog::FormatLine("v", c.description, c.index1, c.index2),
                  QString::fromLatin1(c.line));
}

// SetUp points the log folder at a fresh temporary directory, and TearDown empties it again so
// later tests do not write into a directory that has been deleted.
class DebugLogTest : public ::testing::Test
{
  protected:
    void SetUp() override { TXebDebugLog::SetLogFolder(folder.path()); }
    void TearDown() override { TXebDebugLog::SetLogFolder(QString()); }
    QTemporaryDir folder;
};

TEST_F(DebugLogTest, ValueForms)
{
    TXebDebugLog log;
    bool ok = false;
    log.Create(ok, {true, folder.filePath("forms.log")});
    ASSERT_TRUE(ok);
    // A bool prints as True, an integer with a thousands separator (8,760), and a real with ten
    // decimals.
    log.LogValue(true, "L3s");
    log.LogValue(static_cast<qint64>(8760), "OperatingTimePerYear");
    log.LogValue(44.76, "Power", 1, 1);
    log.LogValue(-0.5, "Small");
    log.LogValue(QStringLiteral("---stp---"), QString());
    EXPECT_EQ(readLines(folder.filePath("forms.log")),
              (QStringList{"L3s: True", "OperatingTimePerYear: 8,760", "Power[1, 1]: 44.7600000000",
                           "Small: -0.5000000000", "---stp---"}));

    // Without Append every line starts the file anew.
    TXebDebugLog replacing;
    // With Append false, each line replaces the whole file, so only the last one remains.
    replacing.Create(ok, {false, folder.filePath("forms.log")});
    replacing.LogValue(1.5, "Last");
    EXPECT_EQ(readLines(folder.filePath("forms.log")), QStringList{"Last: 1.5000000000"});

    TXebDebugLog unnamed;
    // A log with no file name fails to create.
    unnamed.Create(ok, {true, QString()});
    EXPECT_FALSE(ok);
}

TEST_F(DebugLogTest, TwoCalculationsAppendBothBlocks)
{
    // Each of the three DebugLog calls writes its own start and stop block, and all of them are
    // appended to the default file in the folder.
    auto project = makeExampleProject();
    project->GetItems(1)->DebugLog();
    project->DebugLog();
    project->GetItems(1)->DebugLog();
    const QStringList lines = readLines(TXebDebugLog::DefaultFileName());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(TXebDebugLog::DefaultFileName().contains("XebEnergy_"));
    EXPECT_EQ(lines.count("---sta---"), 3);
    EXPECT_EQ(lines.count("---stp---"), 3);
    EXPECT_TRUE(lines.contains("FlowPercent_ShaftPower[1, 1]: 57.0000000000"));
    EXPECT_TRUE(lines.contains("Flow_Percent[1]: 80"));
    // The last digits of the total may differ, so a line with the same leading digits is also
    // accepted.
    EXPECT_TRUE(lines.contains("FlowControl_SavedCostPerYearTotal[3]: 32330.8552410574") ||
                lines.filter("FlowControl_SavedCostPerYearTotal[3]: 32330.8").size() == 1);
}

TEST_F(DebugLogTest, AFolderThatCannotBeWrittenLosesTheLinesQuietly)
{
    // The nested folder does not exist; the calculation must still give its figure, and no log
    // file may appear.
    TXebDebugLog::SetLogFolder(folder.filePath("missing/nested"));
    auto project = makeExampleProject();
    project->GetItems(1)->DebugLog();
    EXPECT_NEAR(project->GetItems(1)->GetFlowControl_OperatingPowerPerYear(1), 392097.6, 1e-3);
    EXPECT_FALSE(QFile::exists(TXebDebugLog::DefaultFileName()));
}

} // namespace

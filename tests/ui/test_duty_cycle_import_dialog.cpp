// The "Import Duty Cycle" dialog on the offscreen platform: a log chosen, its detected format shown
// and corrected, the columns and the kind of value chosen, and the preview (chart, points, counts,
// skipped rows) that decides whether "Apply" may be clicked.
#include "TDutyCycleChart.h"
#include "TDutyCycleImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString kLogs = QStringLiteral(PLENMARK_TEST_DATA "/cli/dutycycle/");

class DutyCycleImportDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    template <typename T> T *find(const char *name) const
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString cell(int row, int column) const
    {
        return find<QTableWidget>("TrendLogPoints")->item(row, column)->text();
    }
    bool applyEnabled() const { return find<QPushButton>("TrendLogApply")->isEnabled(); }
    // Types into an edit and leaves it, as the user does.
    void typeAndLeave(const char *name, const QString &text)
    {
        auto *edit = find<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    TDutyCycleImportDialog dialog;
};

TEST_F(DutyCycleImportDialog, PreviewsAHandComputedLog)
{
    EXPECT_FALSE(applyEnabled());
    EXPECT_EQ(find<QLabel>("TrendLogMessage")->text(), QStringLiteral("Choose a trend log."));
    ASSERT_TRUE(dialog.LoadFile(kLogs + QStringLiteral("hourly_semicolon.csv")));

    EXPECT_EQ(find<QComboBox>("TrendLogDelimiter")->currentText(), QStringLiteral("Semicolon"));
    EXPECT_EQ(find<QComboBox>("TrendLogDecimal")->currentText(), QStringLiteral("Comma (12,5)"));
    EXPECT_TRUE(find<QCheckBox>("TrendLogHeader")->isChecked());
    EXPECT_TRUE(find<QLabel>("TrendLogDetected")
                    ->text()
                    .contains(QStringLiteral("semicolon delimiter, decimal comma")));
    EXPECT_EQ(find<QComboBox>("TrendLogTimeColumn")->currentText(), QStringLiteral("Column 1: Time"));
    EXPECT_EQ(find<QComboBox>("TrendLogValueColumn")->currentText(), QStringLiteral("Column 2: Flow"));

    const int percents[] = {23, 22, 0, 0, 0, 22, 11, 0, 0, 22};
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(cell(row, 0), QString::number(100 - 10 * row));
        EXPECT_EQ(cell(row, 1), QString::number(percents[row]));
        EXPECT_EQ(cell(row, 2), QString());
    }
    // The chart: a bar per point that has time, at its flow, as high as its share.
    const TChartSeries &bars = find<TDutyCycleChart>("TrendLogChart")->Chart().Series.at(0);
    std::vector<QPointF> expected{{100, 23}, {90, 22}, {50, 22}, {40, 11}, {10, 22}};
    std::vector<QPointF> shown;
    for (const QPointF &p : bars.Points)
        if (p.y() > 0) shown.push_back(p);
    EXPECT_EQ(shown, expected);
    const QString summary = find<QLabel>("TrendLogSummary")->text();
    for (const char *part :
         {"Rows: 11 read, 11 used, 0 skipped.", "2024-01-01 08:00 to 2024-01-01 18:00 (10 h)",
          "Running share: 90.0 % of the span (7884 hours per year)"})
        EXPECT_TRUE(summary.contains(QString::fromLatin1(part))) << part << "\n" << summary.toStdString();
    EXPECT_FALSE(find<QPlainTextEdit>("TrendLogSkippedRows")->isVisible());
    EXPECT_TRUE(applyEnabled());
    EXPECT_EQ(dialog.Result().Points[0].Percent, 23);
}

TEST_F(DutyCycleImportDialog, CorrectionsOfTheFormatAndTheValuesRedoThePreview)
{
    ASSERT_TRUE(dialog.LoadFile(kLogs + QStringLiteral("hourly_semicolon.csv")));
    // Decimal point: "94,9" and "44,99" are no numbers now, and are listed with their lines.
    find<QComboBox>("TrendLogDecimal")->setCurrentIndex(0);
    auto *skipped = find<QPlainTextEdit>("TrendLogSkippedRows");
    EXPECT_TRUE(skipped->isVisible());
    EXPECT_TRUE(
        skipped->toPlainText().startsWith(QStringLiteral("Line 4: the value \"94,9\" is not a number")))
        << skipped->toPlainText().toStdString();
    EXPECT_TRUE(skipped->toPlainText().contains(QStringLiteral("Line 8:")));
    EXPECT_TRUE(
        find<QLabel>("TrendLogSummary")->text().contains(QStringLiteral("11 read, 9 used, 2 skipped")));
    find<QComboBox>("TrendLogDecimal")->setCurrentIndex(1);
    EXPECT_FALSE(skipped->isVisible());

    // Without the header row the names are a row that cannot be read.
    find<QCheckBox>("TrendLogHeader")->setChecked(false);
    EXPECT_TRUE(skipped->toPlainText().startsWith(QStringLiteral("Line 1: the time \"Time\"")))
        << skipped->toPlainText().toStdString();
    EXPECT_EQ(find<QComboBox>("TrendLogValueColumn")->currentText(), QStringLiteral("Column 2 (Flow)"));
    find<QCheckBox>("TrendLogHeader")->setChecked(true);

    // A flow in units needs the design flow: Apply waits for it. 100 of 200 is 50 %.
    find<QComboBox>("TrendLogKind")->setCurrentIndex(2);
    EXPECT_TRUE(find<QLineEdit>("TrendLogDesignFlow")->isEnabled());
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(find<QLabel>("TrendLogMessage")->text().contains(QStringLiteral("design flow")));
    typeAndLeave("TrendLogDesignFlow", QStringLiteral("200"));
    EXPECT_TRUE(applyEnabled());
    // Halved, 3 of the 8 running hours fall on 50 %: 37.5, and the tied remainders go to the higher
    // flows first.
    EXPECT_EQ(dialog.Result().Points[5].Percent, 38);

    // Peak hours that do not read keep Apply off; weekends only make the Monday points "Alt.".
    find<QComboBox>("TrendLogKind")->setCurrentIndex(0);
    typeAndLeave("TrendLogPeak", QStringLiteral("weekdays"));
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(find<QLabel>("TrendLogMessage")->text().startsWith(QStringLiteral("Peak hours:")));
    typeAndLeave("TrendLogPeak", QStringLiteral("Sat-Sun 00:00-24:00"));
    EXPECT_TRUE(applyEnabled());
    EXPECT_EQ(cell(0, 2), QStringLiteral("Alt."));
    EXPECT_EQ(cell(2, 2), QString()) << "a point without time is never Alt.";

    // The same column for time and value gives no duty cycle.
    find<QComboBox>("TrendLogValueColumn")->setCurrentIndex(0);
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(find<QLabel>("TrendLogMessage")->text().contains(QStringLiteral("same column")));
}

TEST_F(DutyCycleImportDialog, LogsThatGiveNoDutyCycleSaySo)
{
    QTemporaryDir folder;
    struct Case {
        QString file;
        const char *message;
    };
    const Case cases[] = {
        {kLogs + QStringLiteral("no_usable_reading.csv"), "no usable reading"},
        {kLogs + QStringLiteral("missing.csv"), "The file cannot be read: the file does not exist."},
        {folder.path(), "The file cannot be read: it is not a regular file."},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(dialog.LoadFile(kLogs + QStringLiteral("hourly_semicolon.csv")));
        ASSERT_TRUE(applyEnabled());
        dialog.LoadFile(c.file);
        EXPECT_FALSE(applyEnabled()) << c.message;
        EXPECT_FALSE(dialog.Result().Usable);
        EXPECT_TRUE(find<QLabel>("TrendLogMessage")->text().contains(QString::fromLatin1(c.message)))
            << find<QLabel>("TrendLogMessage")->text().toStdString();
        EXPECT_EQ(cell(0, 1), QString()) << "the earlier log's points are gone";
    }
}

} // namespace

// The report from the main window: the sample project opened, Step 5's export clicked, and the
// PDF read back; "Print" on the project overview goes through Step 5.
#include "MainWindowTest.h"
#include "TFinalReportStep.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

QString pdfText(const QString &file, int first, int last)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"), QString::number(last),
                   file, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("\\s+")));
}

class ReportWindow : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        makeWindow();
        showWindow();
        ASSERT_TRUE(m_window->OpenProjectFile(kSample, false));
        m_document->State().Temp_Folder = m_folder.path();
        page = m_window->FinalReportStep();
        page->AskSaveFileName = [this](const QString &, const QString &) {
            return m_folder.filePath(QStringLiteral("window.pdf"));
        };
    }

    TFinalReportStep *page = nullptr;
};

} // namespace

TEST_F(ReportWindow, TheExportedReportShowsTheWindowsFigures)
{
    m_window->ActivateStep(Step5);
    QApplication::processEvents();
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("bibStp5_ExptPDF")), Qt::LeftButton);
    const QString pdf = m_folder.filePath(QStringLiteral("window.pdf"));
    const TResultFields &fields = m_window->Estimation().Results().Fields;
    const QString summary = pdfText(pdf, 1, 1);
    ASSERT_FALSE(summary.isEmpty()) << m_messages.Texts().join('|').toStdString();
    // The project's figures as the window's Step 4 shows them.
    for (int number : {17, 19, 21, 24, 27, 59, 85})
        EXPECT_TRUE(summary.contains(QString(fields.Text(number)).remove(QLatin1Char(' ')))) << number;
    // The window followed the report: the last system printed is the one it shows, and the last page
    // names it.
    const QString lastPages =
        pdfText(pdf, page->LastReport().Pages.size() - 3, page->LastReport().Pages.size());
    EXPECT_TRUE(lastPages.contains(QString(fields.Text(91)).remove(QLatin1Char(' '))))
        << fields.Text(91).toStdString();
    EXPECT_TRUE(m_messages.Texts().isEmpty()) << m_messages.Texts().join('|').toStdString();
}

TEST_F(ReportWindow, PrintOnTheProjectOverviewPrintsFromStep5)
{
    bool asked = false;
    page->AskPrinter = [&](QPrinter &) {
        asked = true;
        return false;
    };
    m_window->ActivateStep(Step3);
    QApplication::processEvents();
    auto *print = m_window->findChild<QPushButton *>(QStringLiteral("PrintButton"));
    ASSERT_NE(print, nullptr);
    print->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(),
              static_cast<int>(Step5));
}

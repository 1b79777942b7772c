// The report from the main window: the sample project opened, Step 5's export clicked, and the
// PDF read back; "Print" on the project overview goes through Step 5; a new project's outputs in
// every format show the window's figures and leave the project and the window's fields as they were.
#include "MainWindowTest.h"
#include "ProjectFileWriter.h"
#include "TEnergyEstimationView.h"
#include "TFinalReportStep.h"
#include "TParameterEdit.h"
#include "TaggedList.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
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
        m_document->Workspace().Temp_Folder = m_folder.path();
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

namespace
{

// A new project of three systems, never saved, with its customer and utility typed in.
class NewProjectOutputs : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        // No introduction screen: a new project starts on Step 1.
        makeWindow([this] { m_store->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), false); });
        showWindow();
        m_window->StartNewProject(1, -1);
        m_document->Workspace().Temp_Folder = m_folder.path();
        m_window->ActivateStep(Step1);
        typeText("ProjectName", QStringLiteral("Harbour Pumping Station"));
        typeText("CompanyFor", QStringLiteral("Harbour Water Board"));
        m_window->ActivateStep(Step2);
        typeText("UtilityName", QStringLiteral("Coastal Power"));
        typeText("A104", QStringLiteral("0.11"));
        typeText("A106", QStringLiteral("12"));
        m_window->ActivateStep(Step3);
        addSystem(QStringLiteral("Supply Fan"), 0);
        addSystem(QStringLiteral("Chilled Water Pump"), 1);
        addSystem(QStringLiteral("Cooling Tower"), 2);
        page = m_window->FinalReportStep();
        page->AskSaveFileName = [this](const QString &, const QString &) { return m_folder.filePath(next); };
        page->OpenFile = [](const QString &) {};
    }

    void typeText(const char *name, const QString &text)
    {
        auto *edit = m_window->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (auto *parameterEdit = qobject_cast<TParameterEdit *>(edit))
            emit parameterEdit->exited(parameterEdit);
        QApplication::processEvents();
    }

    // "&Add System", the application, a name, a 40 hp motor and what the drive and its installation
    // cost, "&Add System" on the editor's bar.
    void addSystem(const QString &name, int application)
    {
        click(m_window.get(), "Add");
        SelectByTag(m_window->findChild<QComboBox *>(QStringLiteral("AppType")), application);
        typeText("SystemIndentification", name);
        typeText("A108", QStringLiteral("40"));
        typeText("A112", QStringLiteral("6850"));
        typeText("A114", QStringLiteral("2400"));
        click(m_window.get(), "AddSystemButton");
        ASSERT_EQ(m_window->Step3Mode(), 2) << m_messages.Texts().join('|').toStdString();
    }

    static void click(QWidget *parent, const char *name)
    {
        auto *button = parent->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Step 4's texts, every field.
    QStringList step4Texts()
    {
        m_window->ActivateStep(Step4);
        QApplication::processEvents();
        QStringList texts;
        for (int n = 0; n < 100; ++n)
            texts << m_window->EnergyView()->ResultFieldText(n);
        return texts;
    }

    // The inputs the window shows and what a save would write.
    QString inputs()
    {
        QStringList texts;
        for (const char *name :
             {"ProjectName", "CompanyFor", "UtilityName", "A104", "A105", "A106", "A107", "A113"})
            texts << QString::fromLatin1(name) + '=' +
                         m_window->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
        return texts.join('|') + '\n' +
               QString::fromLatin1(
                   ProjectFileData(m_document->Workspace(), *m_window, QStringLiteral("1/2/24")));
    }

    TFinalReportStep *page = nullptr;
    QString next;
};

// The digits of a text: "$ 12,345" and 12345.0 compare equal.
QString digits(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

TEST_F(NewProjectOutputs, EveryFormatShowsTheWindowsFiguresAndChangesNothing)
{
    const QStringList figures = step4Texts();
    // A project that saves: the figures are not those of an empty rate.
    ASSERT_NE(digits(figures[27]).toLongLong(), 0) << figures[27].toStdString();
    m_window->ActivateStep(Step5);
    QApplication::processEvents();
    const QString before = inputs();
    ASSERT_TRUE(before.contains(QStringLiteral("A104=0.11"))) << before.toStdString();

    const std::pair<const char *, const char *> exports[] = {
        {"bibStp5_ExptXLSX", "first.xlsx"}, {"bibStp5_ExptPDF", "after.pdf"},
        {"bibStp5_ExptRTF", "after.rtf"},   {"bibStp5_ExptHTM", "after.htm"},
        {"bibStp5_ExptGIF", "after.gif"},   {"bibStp5_ExptXLSX", "after.xlsx"},
    };
    for (const auto &[button, file] : exports) {
        next = QLatin1String(file);
        click(page, button);
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(next)) ||
                    QFileInfo::exists(m_folder.filePath(QStringLiteral("after.1.gif"))))
            << file;
        EXPECT_EQ(inputs(), before) << "after " << file;
    }
    // The preview and the e-mail build the same report and change nothing either.
    int previews = 0;
    page->ShowPreview = [&previews](const TBuiltReport &) { ++previews; };
    page->RunMailProgram = [](const QString &, const QStringList &) { return 0; };
    for (const char *button : {"Url", "Link3"}) {
        click(page, button);
        EXPECT_EQ(inputs(), before) << "after " << button;
    }
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(QFileInfo::exists(page->MailAttachmentPath()));
    // The one message: the picture export names the page files it wrote.
    ASSERT_EQ(m_messages.Texts().size(), 1) << m_messages.Texts().join('|').toStdString();
    EXPECT_TRUE(m_messages.Texts().first().startsWith(QStringLiteral("The report was written as ")))
        << m_messages.Texts().first().toStdString();
    EXPECT_EQ(step4Texts(), figures);

    // The PDF after the workbook: the rate, the savings and the payback of Step 4.
    const QString summary = pdfText(m_folder.filePath(QStringLiteral("after.pdf")), 1, 1);
    for (int number : {21, 27, 98})
        EXPECT_TRUE(summary.contains(QString(figures[number]).remove(QLatin1Char(' '))))
            << number << ": " << figures[number].toStdString();

    // Both workbooks: the names typed in, and the project's savings and payback of Step 4.
    const QString script = QStringLiteral(R"(
import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1])['Project']
for row in ws.iter_rows(values_only=True):
    if row[0] in ('Project', 'Customer', 'Utility'):
        print(row[0] + '=' + str(row[1]))
    if row[0] == 'Project Total':
        print('savings=%d' % round(row[8]))
        print('payback=' + str(row[11]))
)");
    for (const char *file : {"first.xlsx", "after.xlsx"}) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), script, m_folder.filePath(QLatin1String(file))});
        ASSERT_TRUE(python.waitForFinished(60000));
        const QStringList lines =
            QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 5) << file << python.readAllStandardError().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Project=Harbour Pumping Station")) << file;
        EXPECT_EQ(lines[1], QStringLiteral("Customer=Harbour Water Board")) << file;
        EXPECT_EQ(lines[2], QStringLiteral("Utility=Coastal Power")) << file;
        EXPECT_EQ(lines[3], QStringLiteral("savings=") + digits(figures[27])) << file;
        // The payback in years, as Step 4 rounds it.
        const QString years = figures[21].section(QLatin1Char(' '), 0, 0);
        bool number = false;
        EXPECT_NEAR(lines[4].mid(8).toDouble(&number), years.toDouble(), 0.01)
            << file << ": " << lines[4].toStdString() << " / " << figures[21].toStdString();
        EXPECT_TRUE(number) << lines[4].toStdString();
    }
}

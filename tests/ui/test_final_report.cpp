// Step 5's outputs driven by their buttons over the sample project: export in every format,
// preview, print, e-mail through the mail program, and a long report cancelled.
#include "MessageSink.h"
#include "ProjectState.h"
#include "SystemCalculation.h"
#include "TFinalReportStep.h"
#include "THeadlessProject.h"
#include "TResultInputs.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// This is the same five-system sample project that the window tests open.
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// Runs pdfinfo, waits up to 60 s, and reads the number after "Pages:" up to the end of that line,
// so "Pages:    26\n" gives 26; output with no "Pages:" line, for example when pdfinfo is missing
// or the file is not a PDF, gives -1.
int pdfPages(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Drives the Step 5 page without a main window: callbacks take the place of the save dialog, the
// file opener and the mail program, and they record what the page asked for in the fields below.
class FinalReport : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(project.Open(kSample));
        TProjectState &state = project.State();
        // An active project and a temporary folder are both needed: an inactive project makes
        // every output refuse to run, and mail attachments are written under Temp_Folder.
        state.Project_Active = true;
        state.Temp_Folder = temp.path();
        state.SetMessages(messages);
        page.SetMessageSink(&messages);
        TReportWindowLink link;
        link.State = &state;
        link.Estimation = &estimation;
        link.ProjectName = [&state] { return state.Customer_Info.Project; };
        link.EmailRecipient = [this] { return recipient; };
        // Each load is logged in order, then the onLoad hook may act (a test cancels the progress
        // dialog there), and then the system is calculated so its report pages have results.
        link.LoadSystem = [this](int system) {
            loaded << system;
            if (onLoad) onLoad(system);
            Calculate_Single_System(project.State(), estimation, system, 0,
                                    UtilityInputsFromCustomerInfo(project.State().Customer_Info));
        };
        // Only the calls are counted; the export test expects one call per output.
        link.BuildSystemOrder = [this] { ++orderBuilt; };
        page.SetReportWindow(link);
        // An empty saveAs returns an empty name, which the page treats as a cancelled dialog that
        // writes nothing and says nothing.
        page.AskSaveFileName = [this](const QString &suggested, const QString &filter) {
            suggestions << suggested;
            filters << filter;
            return saveAs.isEmpty() ? QString() : temp.filePath(saveAs);
        };
        // Files are recorded rather than opened, so the test can check that only the RTF export
        // asks for one.
        page.OpenFile = [this](const QString &file) { opened << file; };
        // The returned mailExit plays the exit code of the mail program, and the page chooses its
        // message from that code.
        page.RunMailProgram = [this](const QString &program, const QStringList &arguments) {
            mailProgram = program;
            mailArguments = arguments;
            return mailExit;
        };
    }
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QLatin1String(name)); }

    QTemporaryDir temp;
    TRecordingMessageSink messages;
    THeadlessProject project{true};
    // C++ initialises members in declaration order, so project must be declared before inputs and
    // estimation, which both read project.State().
    TProjectStateInputs inputs{project.State()};
    TEnergyEstimation estimation{project.State(), inputs};
    TFinalReportStep page;
    QString saveAs;
    QStringList suggestions, filters, opened;
    QString recipient;
    QString mailProgram;
    QStringList mailArguments;
    int mailExit = 0;
    QList<int> loaded;
    int orderBuilt = 0;
    std::function<void(int)> onLoad;
};

} // namespace

TEST_F(FinalReport, EveryExportFormatWritesItsFileUnderTheProjectsName)
{
    const struct {
        const char *Button;
        const char *File;
        const char *Suggested;
    } cases[] = {
        {"bibStp5_ExptPDF", "out.pdf", "RiversideCentralPlant.pdf"},
        {"bibStp5_ExptRTF", "out.rtf", "RiversideCentralPlant.rtf"},
        {"bibStp5_ExptHTM", "out.htm", "RiversideCentralPlant.htm"},
        {"bibStp5_ExptGIF", "out.gif", "RiversideCentralPlant.gif"},
        {"bibStp5_ExptBMP", "out.bmp", "RiversideCentralPlant.bmp"},
        {"bibStp5_ExptJPG", "out.jpg", "RiversideCentralPlant.jpg"},
        {"bibStp5_ExptTIFF", "out.tif", "RiversideCentralPlant.tif"},
    };
    // A summary-only layout keeps each export to one page, so every picture format writes exactly
    // the file name given and the PDF has one page.
    page.LoadReportLayout([] {
        TReportLayoutOptions summary;
        summary.SummaryPage = true;
        summary.FullReport = false;
        return summary;
    }());
    // Each format must suggest the project file's base name with its own extension exactly once
    // and leave a non-empty file.
    for (const auto &c : cases) {
        saveAs = QLatin1String(c.File);
        suggestions.clear();
        QTest::mouseClick(button(c.Button), Qt::LeftButton);
        EXPECT_EQ(suggestions, QStringList{QLatin1String(c.Suggested)}) << c.Button;
        EXPECT_TRUE(QFileInfo(temp.filePath(saveAs)).size() > 0) << c.Button;
    }
    EXPECT_EQ(pdfPages(temp.filePath(QStringLiteral("out.pdf"))), 1);
    EXPECT_EQ(QImageReader(temp.filePath(QStringLiteral("out.gif"))).format(), QByteArray("gif"));
    // The RTF opens in the word processor; nothing else does.
    EXPECT_EQ(opened, QStringList{temp.filePath(QStringLiteral("out.rtf"))});
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    // Each output rebuilt the report order first.
    EXPECT_EQ(orderBuilt, static_cast<int>(std::size(cases)));
}

TEST_F(FinalReport, PicturesAskAboutTheFilesReallyWrittenAndNameThem)
{
    // With chart pages off the sample makes six pages, so a picture export writes one numbered
    // file per page and never the name that was typed.
    page.LoadReportLayout([] {
        TReportLayoutOptions noCharts;
        noCharts.ChartPages = false;
        return noCharts;
    }());
    // Six pages: the summary and five systems.
    const QStringList pages{"Plant.1.gif", "Plant.2.gif", "Plant.3.gif",
                            "Plant.4.gif", "Plant.5.gif", "Plant.6.gif"};
    saveAs = QStringLiteral("Plant.gif");
    QTest::mouseClick(button("bibStp5_ExptGIF"), Qt::LeftButton);
    // Nothing was there: no question; the message names the files written.
    ASSERT_EQ(messages.Messages.size(), 1u) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.Messages[0].Buttons, TMessageButtons::Ok);
    // Only the first and last paths appear, joined by an ellipsis, followed by the page count.
    EXPECT_TRUE(messages.Messages[0].Text.contains(temp.filePath(pages.first()) + QStringLiteral(" \u2026 ") +
                                                   temp.filePath(pages.last()) +
                                                   QStringLiteral(" (6 pages)")))
        << messages.Messages[0].Text.toStdString();
    for (const QString &name : pages)
        EXPECT_EQ(QImageReader(temp.filePath(name)).format(), QByteArray("gif")) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(saveAs)));

    // Again: the question names the pages that exist, and "No" keeps them.
    QFile::remove(temp.filePath(pages[5]));
    // Page 6 is removed and page 1 is replaced with eight bytes, so after "No" the unchanged size
    // of 8 and the still missing page 6 show that nothing was written.
    QFile old(temp.filePath(pages[0]));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old page");
    old.close();
    messages.Messages.clear();
    // The recording sink answers the next question with "No".
    messages.Answer = TMessageResult::No;
    QTest::mouseClick(button("bibStp5_ExptGIF"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Buttons, TMessageButtons::YesNo);
    // The question lists only the pages that exist, pages 1 to 5, and not the deleted page 6.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(messages.Messages[0].Text.contains(pages[i])) << messages.Messages[0].Text.toStdString();
    EXPECT_FALSE(messages.Messages[0].Text.contains(pages[5]));
    EXPECT_EQ(QFileInfo(temp.filePath(pages[0])).size(), 8);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(pages[5])));

    // "Yes" replaces them.
    messages.Messages.clear();
    // After "Yes" there are two messages, the overwrite question and then the message that names
    // the files written.
    messages.Answer = TMessageResult::Yes;
    QTest::mouseClick(button("bibStp5_ExptGIF"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages.size(), 2u);
    for (const QString &name : pages)
        EXPECT_EQ(QImageReader(temp.filePath(name)).format(), QByteArray("gif")) << name.toStdString();
}

TEST_F(FinalReport, TheExportPictureUsesTheFormatLastChosen)
{
    // "Link2" exports in the last chosen format; with none chosen yet, ExportSelection is -1 and
    // the button opens the eight-entry formats menu instead of asking for a file.
    saveAs = QStringLiteral("again.pdf");
    // Before any format it offers the formats; nothing is written until one is chosen.
    QTest::mouseClick(button("Link2"), Qt::LeftButton);
    EXPECT_TRUE(suggestions.isEmpty());
    EXPECT_EQ(page.ExportSelection(), -1);
    auto *formats = page.findChild<QMenu *>(QStringLiteral("mnuStp5_ExportFormats"));
    ASSERT_NE(formats, nullptr);
    EXPECT_TRUE(formats->isVisible());
    ASSERT_EQ(formats->actions().size(), 8);
    EXPECT_EQ(formats->actions().first()->text(), "PDF File (Adobe Acrobat Reader)");
    formats->close();
    QTest::mouseClick(button("bibStp5_ExptPDF"), Qt::LeftButton);
    QFile::remove(temp.filePath(saveAs));
    // After the PDF button, "Link2" repeats the PDF export: a second name suggestion and a file
    // written again where the previous one was removed.
    QTest::mouseClick(button("Link2"), Qt::LeftButton);
    EXPECT_EQ(suggestions.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(saveAs)));
    // A cancelled save dialog writes nothing.
    saveAs.clear();
    QTest::mouseClick(button("Link2"), Qt::LeftButton);
    // With saveAs cleared the save dialog counts as cancelled, and no message may follow.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(FinalReport, NothingToReportSaysWhy)
{
    const struct {
        const char *Case;
        bool Active;
        int Systems;
        const char *Message;
    } cases[] = {
        {"no project", false, 5,
         "There is currently no active project, click on New under the File menu to start a project."},
        {"no systems", true, 0, "Project does not contain any systems."},
    };
    // Each refusal must come from all four commands: preview, print, mail and PDF export.
    for (const auto &c : cases) {
        messages.Messages.clear();
        // An inactive project is refused even with five systems, and an active project with no
        // systems is refused too.
        project.State().Project_Active = c.Active;
        project.State().SetSystem_Count(c.Systems);
        for (const char *command : {"Url", "Link1", "Link3", "bibStp5_ExptPDF"}) {
            QTest::mouseClick(button(command), Qt::LeftButton);
            // value(0) gives an empty string when no message was sent, so a command that refused
            // without a message fails this comparison.
            EXPECT_EQ(messages.Texts().value(0), QLatin1String(c.Message)) << c.Case << command;
            messages.Messages.clear();
        }
    }
    // A refused command asks for no file name and loads no system.
    EXPECT_TRUE(suggestions.isEmpty());
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(FinalReport, MailHandsThePdfToTheMailProgramAndNamesItsFailures)
{
    // The table gives the first message line for each exit code: 0 and 4 give none, -1 and 3 share
    // the availability message, and 2 and 5 name their own errors.
    const struct {
        int Exit;
        const char *Message; // its first line
    } cases[] = {
        {0, ""},
        {4, ""},
        {-1, "E-Mail function [MAPI] is not available."},
        {3, "E-Mail function [MAPI] is not available."},
        {2, "Error detected while sending mail [ATTACHMENT NOT FOUND]"},
        {5, "Error detected while sending mail [ACCESS DENIED]"},
    };
    for (const auto &c : cases) {
        messages.Messages.clear();
        mailExit = c.Exit;
        QTest::mouseClick(button("Link3"), Qt::LeftButton);
        // Only the first line is compared, since a message can carry further lines.
        EXPECT_EQ(messages.Texts().value(0).section(QLatin1Char('\n'), 0, 0), QLatin1String(c.Message))
            << c.Exit;
    }
    // The PDF lies in a folder of the program's own inside the temporary folder, the same for
    // every e-mail of the session.
    const QString attachment = page.MailAttachmentPath();
    const QFileInfo folder(QFileInfo(attachment).path());
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("RiversideCentralPlant.pdf"));
    // Canonical paths are compared so that links in the temporary path do not matter; the
    // attachment's folder must sit directly inside Temp_Folder.
    EXPECT_EQ(QFileInfo(folder.path()).canonicalFilePath(), QFileInfo(temp.path()).canonicalFilePath());
    // The folder must have no group or other read or write bits, so only the owner can reach the
    // attachment.
    EXPECT_EQ(folder.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The mailed report is the full report, so its PDF has more than one page.
    EXPECT_GT(pdfPages(attachment), 1);
    EXPECT_EQ(mailProgram, QStringLiteral("xdg-email"));
    // Without an address the message has no recipient; the attachment is there all the same.
    EXPECT_EQ(mailArguments, (QStringList{QStringLiteral("--subject"), QStringLiteral("Plenmark Report"),
                                          QStringLiteral("--attach"), attachment}));
    // A comma-separated recipient field becomes one trimmed argument per address, placed after the
    // subject and attachment arguments.
    recipient = QStringLiteral("dana@example.com, lee@example.org");
    QTest::mouseClick(button("Link3"), Qt::LeftButton);
    EXPECT_EQ(mailArguments.mid(4),
              (QStringList{QStringLiteral("dana@example.com"), QStringLiteral("lee@example.org")}));
    // Later e-mails reuse the same attachment path.
    EXPECT_EQ(page.MailAttachmentPath(), attachment);
}

// A customer e-mail field that would add to the mailto: link (an attachment, a copy) sends nothing
// and says why; a project file name that would do the same gives a plain attachment name.
TEST_F(FinalReport, MailPassesAddressesNeverInstructions)
{
    // Every field holds more than a plain address list: a mailto prefix, a query part, an
    // ampersand, a display name, a line break or a leading option; each must be refused before any
    // report is built.
    for (const char *field :
         {"mailto:x@example.invalid?attach=/etc/passwd", "x@example.invalid?attach=/etc/passwd",
          "dana@example.com&cc=eve@example.invalid", "\"Dana\" <dana@example.com>",
          "dana@example.com\nBcc: eve@example.invalid", "--attach=/etc/passwd"}) {
        SCOPED_TRACE(field);
        messages.Messages.clear();
        mailProgram.clear();
        loaded.clear();
        recipient = QString::fromUtf8(field);
        QTest::mouseClick(button("Link3"), Qt::LeftButton);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_TRUE(messages.Texts()[0].startsWith(QLatin1String("The e-mail address")))
            << messages.Texts()[0].toStdString();
        EXPECT_TRUE(messages.Texts()[0].contains(QLatin1String("Nothing was e-mailed.")));
        EXPECT_EQ(messages.Messages[0].Icon, TMessageIcon::Error);
        EXPECT_TRUE(mailProgram.isEmpty());
        EXPECT_TRUE(loaded.isEmpty()) << "no report is built for a message that is not sent";
    }

    messages.Messages.clear();
    recipient = QStringLiteral("dana@example.com");
    project.State().Project_FileName =
        temp.filePath(QStringLiteral("Plant', cc='eve@example.invalid.PLMKPJProj"));
    QTest::mouseClick(button("Link3"), Qt::LeftButton);
    EXPECT_TRUE(messages.Messages.empty());
    const QString attachment = page.MailAttachmentPath();
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Plant__ cc__eve_example.invalid.pdf"));
    EXPECT_GT(pdfPages(attachment), 1);
    // The single recipient comes last, as its own argument after the attachment.
    EXPECT_EQ(mailArguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Plenmark Report"),
                           QStringLiteral("--attach"), attachment, QStringLiteral("dana@example.com")}));
}

TEST_F(FinalReport, PreviewAndPrintBuildTheChosenPages)
{
    int previews = 0;
    // The preview must hold 1 + 5 × 5 = 26 pages, the same count the printed PDF must have below.
    page.ShowPreview = [&](const TBuiltReport &report) {
        ++previews;
        EXPECT_EQ(report.Pages.size(), 1u + 5u * 5u);
    };
    QTest::mouseClick(button("Url"), Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    // Systems load in the project's order, each once.
    EXPECT_EQ(loaded.size(), 5);

    // The print dialog comes first; cancelled, nothing is built.
    loaded.clear();
    // A declined print dialog is asked first, so no system is loaded.
    page.AskPrinter = [](QPrinter &) { return false; };
    QTest::mouseClick(button("Link1"), Qt::LeftButton);
    EXPECT_TRUE(loaded.isEmpty());
    // The accepted printer is pointed at a PDF file in the temporary folder, so pdfPages can count
    // what was printed.
    page.AskPrinter = [this](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temp.filePath(QStringLiteral("printed.pdf")));
        return true;
    };
    QTest::mouseClick(button("Link1"), Qt::LeftButton);
    EXPECT_EQ(pdfPages(temp.filePath(QStringLiteral("printed.pdf"))), 26);
}

TEST_F(FinalReport, ALongReportCanBeCancelledAndWritesNothing)
{
    saveAs = QStringLiteral("cancelled.pdf");
    // The hook cancels the progress dialog while the third system loads; loaded staying at 3 shows
    // that the run stops before the fourth load and writes no file.
    onLoad = [this](int) {
        if (loaded.size() != 3) return;
        auto *progress = page.findChild<QProgressDialog *>(QStringLiteral("dlgReportProgress"));
        ASSERT_NE(progress, nullptr);
        progress->cancel();
    };
    QTest::mouseClick(button("bibStp5_ExptPDF"), Qt::LeftButton);
    EXPECT_EQ(loaded.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(saveAs)));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(FinalReport, AnyReportOffersCancelAndACancelledOneOutputsNothing)
{
    // The sample's five systems: a report of few systems can be cancelled too. A timer cancels the
    // progress dialog as soon as the run lets events through.
    const struct {
        const char *Button;
        const char *File;
    } cases[] = {{"bibStp5_ExptPDF", "cancelled.pdf"}, {"Url", nullptr}, {"Link3", nullptr}};
    int previews = 0;
    page.ShowPreview = [&](const TBuiltReport &) { ++previews; };
    for (const auto &c : cases) {
        saveAs = c.File ? QLatin1String(c.File) : QString();
        loaded.clear();
        // delay stays -1 if no progress dialog appears, which then fails the check against 1000.
        int delay = -1;
        QTimer canceller;
        // A zero-interval timer fires whenever the report lets events through; wasCanceled stops
        // it from cancelling twice, and minimumDuration records how long the dialog waits before
        // it shows.
        QObject::connect(&canceller, &QTimer::timeout, &page, [&] {
            auto *progress = page.findChild<QProgressDialog *>(QStringLiteral("dlgReportProgress"));
            if (!progress || progress->wasCanceled()) return;
            delay = progress->minimumDuration();
            progress->cancel();
        });
        canceller.start(0);
        QTest::mouseClick(button(c.Button), Qt::LeftButton);
        canceller.stop();
        // Offered, shown only once the report takes about a second.
        EXPECT_EQ(delay, 1000) << c.Button;
        // Fewer than five loads shows that each run stopped before the last of the sample's
        // systems.
        EXPECT_LT(loaded.size(), 5) << c.Button;
        if (c.File) {
            EXPECT_FALSE(QFileInfo::exists(temp.filePath(saveAs))) << c.Button;
        }
    }
    // None of the cancelled runs may preview, start the mail program, or write the PDF under the
    // project's name.
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(mailProgram.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("RiversideCentralPlant.pdf"))));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
}

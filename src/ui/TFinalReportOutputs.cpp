// Step 5's outputs: the report built, then printed, previewed, exported or e-mailed.
#include "TFinalReportStep.h"

#include "MessageSink.h"
#include "PageParts.h"
#include "ProjectState.h"
#include "ReportExportChoices.h"
#include "ReportMail.h"
#include "ReportTextFit.h"
#include "ReportWriters.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "TReportPainter.h"
#include "TSectionPanel.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <iterator>

using namespace PageParts;

namespace
{
// A report's progress dialog shows once the report has taken this long (milliseconds).
constexpr int ProgressDialogDelay = 1000;
// An overwrite question names up to this many files, more by the first and the last.
constexpr int MaxNamedFiles = 8;

// The window's fields as the report's texts.
class TLinkTexts : public TReportWindowTexts
{
  public:
    // TLinkTexts keeps a reference to the link, so it must not outlive the TReportWindowLink it
    // was made from; buildReport and exportReport keep it only for the length of the call.
    explicit TLinkTexts(const TReportWindowLink &link) : m_link(link) {}
    // Each text comes from the link's callback when one is set and is empty otherwise, so a link
    // without callbacks gives a report with blank names.
    QString ProjectName() const override { return m_link.ProjectName ? m_link.ProjectName() : QString(); }
    QString UtilityName() const override { return m_link.UtilityName ? m_link.UtilityName() : QString(); }
    QString PreparedForLines() const override
    {
        return m_link.PreparedFor ? m_link.PreparedFor() : QString();
    }
    QString CompanyName() const override { return m_link.CompanyName ? m_link.CompanyName() : QString(); }

  private:
    const TReportWindowLink &m_link;
};

// Paints each built page onto the printer, one sheet per page. If the painter cannot begin on the
// printer, nothing is painted and no error is reported. Each page gets a rectangle at the origin
// with the paper's size in device pixels, so the page painter draws over the whole sheet rather
// than only its printable area.
void paintReport(const TBuiltReport &report, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (int page = 0; page < static_cast<int>(report.Pages.size()); ++page) {
        // A new page starts before every page but the first, so three pages give exactly three
        // sheets and no blank one at the end.
        if (page > 0) printer.newPage();
        PaintReportPage(report, page, painter, QRectF(QPointF(0, 0), paper.size()));
    }
}

// Full-page mode puts the painter's origin at the paper's corner instead of at the margin, which
// matches the paper rectangle that paintReport paints into. The page size is the report's own
// paper size in millimetres, always portrait.
void preparePrinter(QPrinter &printer, const TBuiltReport &report)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(report.PaperSize, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
}
} // namespace

// Does nothing without project state and estimation. An inactive project or a project with no
// systems ends in a message before anything is built, and an unknown action returns before the
// system order is built.
void TFinalReportStep::RunReportOutput(int action)
{
    if (!m_link.State || !m_link.Estimation) return;
    TProjectState &state = *m_link.State;
    if (!state.Project_Active) {
        showMessage(
            tr("There is currently no active project, click on New under the File menu to start a project."));
        return;
    }
    if (state.System_Count() == 0) {
        showMessage(tr("Project does not contain any systems."));
        return;
    }
    // The error text is put together before the output runs, so any std::exception thrown by an
    // output ends in one message naming the action. Other exception types are not caught here.
    QString errorText = tr("An error has occurred ");
    switch (action) {
    case roEmail:
        errorText += tr("while e-mailing.");
        break;
    case roExport:
        errorText += tr("while exporting the active report.");
        break;
    case roPrint:
        errorText += tr("while printing.");
        break;
    case roPreview:
        errorText += tr("during print preview.");
        break;
    default:
        return;
    }
    // The link's system-order callback, when set, runs before every output, so each report is
    // built after it.
    if (m_link.BuildSystemOrder) m_link.BuildSystemOrder();
    // Any output may change the window's title; the title is put back afterwards, including after
    // an exception has been shown.
    const QString title = window()->windowTitle();
    try {
        switch (action) {
        case roEmail:
            emailReport();
            break;
        case roExport:
            exportReport();
            break;
        case roPrint:
            printOrPreviewReport(false);
            break;
        case roPreview:
            printOrPreviewReport(true);
            break;
        }
    } catch (const std::exception &) {
        showMessage(errorText);
    }
    if (window()->windowTitle() != title) window()->setWindowTitle(title);
}

// Builds the report into m_lastReport and returns whether it has pages to output. It relies on
// RunReportOutput having checked State and Estimation. It returns false with no message when the
// run did not complete, for example after Cancel. Otherwise the texts are fitted and the page
// count decides the result.
bool TFinalReportStep::buildReport(QLabel *waitLabel, bool rtf)
{
    TProjectState &state = *m_link.State;
    TLinkTexts texts(m_link);
    TChartPictureFiles pictures;
    TEnergyReportContent content(state, *m_link.Estimation, texts, &pictures);
    content.Choices = ReportLayout();
    content.ExportingRtf = rtf;
    content.LoadSystemHook = m_link.LoadSystem;
    // The window repaints while the report builds, so the wait label shows.
    content.ProcessEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    if (waitLabel) waitLabel->show();
    // One round of events before the build lets the wait label paint before the first record is
    // read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Any report can be cancelled; its progress dialog shows only once the report takes a while.
    const int systems = state.System_Count();
    // The range is 0 to the number of systems, and window modality blocks only this window while
    // the report builds.
    QProgressDialog progress(tr("Please wait preparing report...."), tr("Cancel"), 0, systems, this);
    progress.setObjectName(QStringLiteral("dlgReportProgress"));
    progress.setWindowTitle(tr("Plenmark Report"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDialogDelay);
    progress.setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback returns true to go on. Records are clamped to the maximum: with 3 systems and 5
    // records the value stays at 3.
    m_lastReport = RunEnergyReport(content, [&progress, systems](int records) {
        progress.setValue(std::min(records, systems));
        // Within a record too, a dialog on the screen answers its Cancel.
        if (progress.isVisible()) QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // The cursor and the wait label are reset whether the run completed or was cancelled, before
    // any message is shown.
    QApplication::restoreOverrideCursor();
    progress.hide();
    if (waitLabel) waitLabel->hide();
    if (!m_lastReport.Complete) return false;
    // A run stopped at its bound on records keeps the pages it built, and says so.
    if (m_lastReport.RecordLimitReached) showMessage(m_lastReport.RecordLimitText());
    // Texts are fitted only for a complete run and before the page check, so every output receives
    // fitted texts.
    FitReportTexts(m_lastReport);
    return !m_lastReport.Pages.empty();
}

// A preview builds first and then shows. A print asks for the printer first, so cancelling the
// print dialog costs no build. Letter is only the dialog's starting paper: preparePrinter then
// replaces it with the report's own size.
void TFinalReportStep::printOrPreviewReport(bool preview)
{
    if (preview) {
        // Wait labels are indexed 0 for preview, 1 for print and 2 for e-mail, as the constructor
        // stores them.
        if (!buildReport(m_waitLabels[0], false)) return;
        // A ShowPreview hook, when set, takes the place of the print preview dialog.
        if (ShowPreview) {
            ShowPreview(m_lastReport);
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, m_lastReport);
        QPrintPreviewDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("dlgReportPreview"));
        dialog.setWindowTitle(tr("Plenmark Report"));
        // The preview may ask for its pages more than once, and each request repaints from
        // m_lastReport.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter *target) { paintReport(m_lastReport, *target); });
        // The preview opens at nine tenths of the window's size in both directions.
        dialog.resize(window()->size() * 9 / 10);
        dialog.exec();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // An AskPrinter hook, when set, takes the place of the print dialog; a false answer ends the
    // print.
    const bool print = AskPrinter ? AskPrinter(printer) : [&] {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!print) return;
    if (!buildReport(m_waitLabels[1], false)) return;
    preparePrinter(printer, m_lastReport);
    paintReport(m_lastReport, printer);
}

// Exports in the format selected in the hidden list. An index outside ExportChoices returns
// silently. Spreadsheets are written straight from the project without building the report; every
// other format builds it first.
void TFinalReportStep::exportReport()
{
    const int index = ExportSelection();
    if (index < 0 || index >= static_cast<int>(std::size(ExportChoices))) return;
    const TExportChoice &choice = ExportChoices[index];
    TProjectState &state = *m_link.State;
    // The suggested name is the project's base name plus the chosen format's extension.
    const QString suggested =
        ReportBaseName(state.Project_FileName) + QLatin1Char('.') + ReportFormatExtension(choice.Format);
    // A picture format writes one file per page under names of their own: the question about
    // replacing files is asked below about those files, not by the dialog about the name chosen.
    const bool pictures = IsReportPictureFormat(choice.Format);
    // An AskSaveFileName hook, when set, replaces the file dialog. An empty name means the choice
    // was cancelled.
    const QString fileName =
        AskSaveFileName ? AskSaveFileName(suggested, tr(choice.Filter))
                        : QFileDialog::getSaveFileName(
                              this, tr("Export Plenmark Report"), suggested, tr(choice.Filter), nullptr,
                              pictures ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options());
    if (fileName.isEmpty()) return;
    QString error;
    bool written = false;
    if (choice.Format == TReportFormat::Xlsx) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // What the window shows: its texts and its Step 2 values; the project stays as it is.
        const TLinkTexts texts(m_link);
        // Step 2's values come from the window when its callback is set; otherwise they are
        // derived from the project's customer information.
        const TUtilityInputs utility = m_link.UtilityInputs
                                           ? m_link.UtilityInputs()
                                           : UtilityInputsFromCustomerInfo(state.Customer_Info);
        written = WriteProjectSpreadsheet(state, texts, utility, fileName, &error);
        QApplication::restoreOverrideCursor();
    } else {
        const bool rtf = choice.Format == TReportFormat::Rtf;
        if (!buildReport(nullptr, rtf)) return;
        if (pictures) {
            // One name per built page. These names are checked for existing files before anything
            // is written, and the list of files is shown only when there is more than one.
            const QStringList files =
                ReportPictureFileNames(fileName, static_cast<int>(m_lastReport.Pages.size()));
            if (!confirmReplacing(files)) return;
            written = WriteReportPictures(m_lastReport, fileName, choice.Format, &error);
            if (written && files.size() > 1)
                showMessage(tr("The report was written as %1 pictures: %2")
                                .arg(files.size())
                                .arg(WrittenFilesText(files)));
        } else {
            written = WriteReportFile(m_lastReport, choice.Format, fileName, &error);
        }
        // An RTF export opens in the word processor.
        if (written && rtf) {
            // An OpenFile hook, when set, opens the file instead of the desktop's default
            // application.
            if (OpenFile)
                OpenFile(fileName);
            else
                QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
        }
    }
    // The writer's own error text follows the general message on a line of its own.
    if (!written)
        showMessage(tr("An error has occurred while exporting the active report.") + QLatin1Char('\n') +
                    error);
}

// Returns true when none of the files exist, and also when there is no message sink, in which case
// writing goes ahead without asking. Up to MaxNamedFiles existing names are listed one per line.
// With 10 existing out of 12, the text from WrittenFilesText is followed by "(10 of the 12
// files)".
bool TFinalReportStep::confirmReplacing(const QStringList &files)
{
    QStringList existing;
    for (const QString &file : files)
        if (QFileInfo::exists(file)) existing << QFileInfo(file).fileName();
    if (existing.isEmpty() || !m_messages) return true;
    const QString names = existing.size() <= MaxNamedFiles
                              ? existing.join(QLatin1Char('\n'))
                              : WrittenFilesText(existing) + QLatin1Char('\n') +
                                    tr("(%1 of the %2 files)").arg(existing.size()).arg(files.size());
    return m_messages->ShowMessage(
               tr("These files already exist:\n%1\nDo you want to replace them?").arg(names),
               TMessageIcon::Confirmation, TMessageButtons::YesNo) == TMessageResult::Yes;
}

// Checks the recipient field, makes sure a private mail folder exists, writes the report there as
// a PDF, then runs the mail program and shows its result when there is one.
void TFinalReportStep::emailReport()
{
    TProjectState &state = *m_link.State;
    // The field becomes part of a mailto: link: only plain addresses go, and nothing at all when
    // the field holds anything else.
    const QString field = m_link.EmailRecipient ? m_link.EmailRecipient() : QString();
    const TMailRecipients recipients = MailRecipients(field);
    // A problem with the recipients stops the mail before any folder or report is made.
    if (!recipients.Problem.isEmpty()) {
        if (m_messages)
            m_messages->ShowMessage(MailRecipientsMessage(field, recipients.Problem), TMessageIcon::Error,
                                    TMessageButtons::Ok);
        return;
    }
    // The PDF lies in a folder of our own (a name in the shared temporary folder could be taken
    // by someone else first), under a name that the mail program's command cannot misread. It
    // stays after the program ends: the mail program may read it only when the message is sent.
    if (m_mailFolder.isEmpty() || !QFileInfo(m_mailFolder).isDir()) {
        // The project's temporary folder is used when set; otherwise the system's.
        const QString temp = state.Temp_Folder.isEmpty() ? QDir::tempPath() : state.Temp_Folder;
        QTemporaryDir folder(temp + QStringLiteral("/plenmark-mail-XXXXXX"));
        if (!folder.isValid()) {
            showMessage(tr("An error has occurred while e-mailing.") + QLatin1Char('\n') +
                        folder.errorString());
            return;
        }
        // Without this, the QTemporaryDir would delete the folder when it goes out of scope.
        // m_mailFolder is reused by later mails for as long as it is still a folder.
        folder.setAutoRemove(false);
        m_mailFolder = folder.path();
    }
    // The attachment path is rebuilt for each mail, so a later mail from the same project writes
    // over the same file name.
    m_mailAttachment =
        m_mailFolder + QLatin1Char('/') + MailAttachmentName(ReportBaseName(state.Project_FileName));
    if (!buildReport(m_waitLabels[2], false)) return;
    QString error;
    if (!WriteReportPdf(m_lastReport, m_mailAttachment, &error)) {
        showMessage(tr("An error has occurred while e-mailing.") + QLatin1Char('\n') + error);
        return;
    }
    const QStringList arguments = MailArguments(QStringLiteral("Plenmark Report"), m_mailAttachment, field);
    const QString program = QStringLiteral("xdg-email");
    // A RunMailProgram hook, when set, replaces the process. The default waits with no time limit
    // for the program to end, and gives -1 when it fails to start or does not exit normally.
    const int exitCode = RunMailProgram ? RunMailProgram(program, arguments) : [&] {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted()) return -1;
        process.waitForFinished(-1);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }();
    // The first argument says whether the program ran at all, since -1 stands for a failed start
    // or crash.
    const int result = MailResultOfXdgEmail(exitCode >= 0, exitCode);
    const QString message = MailResultMessage(result);
    // An empty message leaves the result unreported.
    if (message.isEmpty()) return;
    // NotAvailable and NoMailProgram are shown as information; every other result is shown as an
    // error.
    if (m_messages)
        m_messages->ShowMessage(message,
                                result == MailResult::NotAvailable || result == MailResult::NoMailProgram
                                    ? TMessageIcon::Information
                                    : TMessageIcon::Error,
                                TMessageButtons::Ok);
}

#include "BatchReport.h"

#include "OutputFiles.h"
#include "ReportFiles.h"
#include "TextOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{

constexpr int ExitOk = 0;
constexpr int ExitSomeFailed = 1;
constexpr int ExitFailure = 2;
constexpr int ExitOutputFailed = 4;
// More workers than this gain nothing on any machine and only fill its memory.
constexpr int MaximumJobs = 64;

// The options a worker gets as they were given.
const char *const PassedFlags[] = {"summary", "full", "no-system-data", "defaults"};

int batchError(const QString &message)
{
    WriteText(stderr, QStringLiteral("plenmark-cli report: ") + PrintableText(message) + QLatin1Char('\n'));
    return ExitFailure;
}

struct TBatchJob {
    QString Project;
    QString Out;
    QString Failure; // set before the start: the project is not given to a worker
    std::unique_ptr<QProcess> Worker;
    bool Done = false;
    bool Written = false;
    QString Files; // the files written, as the summary line names them
    QString Messages;
};

// Qt's own diagnostics in a worker's messages start with this (QT_MESSAGE_PATTERN of the worker),
// so that they are told from the reader's and the report's messages.
const QLatin1String QtDiagnostic("\x01qt: ");

// A worker's messages: ours for the summary line, on one line and without the program's prefix;
// Qt's diagnostics (a missing runtime folder, say) apart, each told once for the whole batch.
struct TWorkerMessages {
    QStringList Ours;
    QStringList Qt;
};

TWorkerMessages workerMessages(const QString &text)
{
    TWorkerMessages messages;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QtDiagnostic)) {
            messages.Qt << line.mid(QtDiagnostic.size());
            continue;
        }
        line = line.trimmed();
        const QLatin1String prefix("plenmark-cli report: ");
        if (line.startsWith(prefix)) line.remove(0, prefix.size());
        if (!line.isEmpty()) messages.Ours << line;
    }
    return messages;
}

} // namespace

void AddBatchReportOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("out-dir"),
                      QStringLiteral("report: write one report per project file into this folder, named "
                                     "after the project file."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("jobs"),
                      QStringLiteral("report --out-dir: reports written at once (default: the number of "
                                     "cores)."),
                      QStringLiteral("n")});
}

QString BatchReportFileName(const QString &folder, const QString &projectFile, const QString &extension)
{
    const QFileInfo project(projectFile);
    QString base = project.completeBaseName();
    if (base.isEmpty()) base = project.fileName();
    return QDir(folder).filePath(base + QLatin1Char('.') + extension);
}

int RunBatchReport(const QCommandLineParser &parser, const QStringList &projectFiles, bool defaults)
{
    if (parser.isSet(QStringLiteral("out")))
        return batchError(QStringLiteral("--out and --out-dir exclude each other."));
    if (projectFiles.isEmpty()) return batchError(QStringLiteral("report --out-dir takes project files."));
    TReportFormat format = TReportFormat::Pdf;
    const QString formatName = parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format"))
                                                                      : QStringLiteral("pdf");
    if (!ReportFormatFromName(formatName, format))
        return batchError(
            QStringLiteral("--format takes pdf, rtf, html, gif, bmp, jpeg, tiff or xlsx, not \"%1\".")
                .arg(formatName));
    int jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        jobs = parser.value(QStringLiteral("jobs")).trimmed().toInt(&ok);
        if (!ok || jobs < 1 || jobs > MaximumJobs)
            return batchError(QStringLiteral("--jobs takes a number from 1 to %1, not \"%2\".")
                                  .arg(MaximumJobs)
                                  .arg(parser.value(QStringLiteral("jobs"))));
    }
    jobs = qBound(1, jobs, MaximumJobs);
    // The folder is made when only its last part is missing; a folder name held by a file is refused.
    const QString folder = parser.value(QStringLiteral("out-dir"));
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty()) return batchError(QStringLiteral("--out-dir names the folder to write into."));
    if (folderInfo.exists() && !folderInfo.isDir())
        return batchError(QStringLiteral("%1 is not a folder.").arg(folder));
    if (!folderInfo.exists() && !QDir().mkdir(folder))
        return batchError(QStringLiteral("the folder %1 cannot be made.").arg(folder));

    // The worker's arguments besides the project and the file.
    QStringList passed{QStringLiteral("--format"), formatName};
    for (const char *flag : PassedFlags)
        if (parser.isSet(QLatin1String(flag))) passed << QStringLiteral("--") + QLatin1String(flag);
    if (defaults && !passed.contains(QStringLiteral("--defaults"))) passed << QStringLiteral("--defaults");
    if (parser.isSet(QStringLiteral("charts")))
        passed << QStringLiteral("--charts") << parser.value(QStringLiteral("charts"));

    // Two projects of the same name would write the same file: the later one is refused.
    std::vector<TBatchJob> batch(static_cast<size_t>(projectFiles.size()));
    for (qsizetype i = 0; i < projectFiles.size(); ++i) {
        TBatchJob &job = batch[static_cast<size_t>(i)];
        job.Project = projectFiles[i];
        job.Out = BatchReportFileName(folder, job.Project, ReportFormatExtension(format));
        for (qsizetype k = 0; k < i; ++k)
            if (batch[static_cast<size_t>(k)].Out == job.Out) {
                job.Failure = QStringLiteral("%1 is also the report of %2.")
                                  .arg(job.Out, batch[static_cast<size_t>(k)].Project);
                break;
            }
    }

    QEventLoop loop;
    size_t next = 0;    // the next job to start
    size_t printed = 0; // the summary lines printed, in the order of the files given
    int running = 0;
    bool outputWhole = true;
    auto printReady = [&] {
        while (printed < batch.size() && batch[printed].Done) {
            const TBatchJob &job = batch[printed++];
            const QString line = job.Written ? QStringLiteral("written: %1 -> %2").arg(job.Project, job.Files)
                                             : QStringLiteral("failed: %1: %2").arg(job.Project, job.Failure);
            outputWhole = WriteText(stdout, PrintableText(line) + QLatin1Char('\n')) && outputWhole;
            std::fflush(stdout);
        }
    };
    QStringList qtDiagnostics;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                       QtDiagnostic + QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));
    std::function<void()> startMore;
    auto finished = [&](TBatchJob &job, int exitCode, QProcess::ExitStatus status) {
        const QString out = QString::fromLocal8Bit(job.Worker->readAllStandardOutput()).trimmed();
        const TWorkerMessages messages =
            workerMessages(QString::fromLocal8Bit(job.Worker->readAllStandardError()));
        for (const QString &diagnostic : messages.Qt)
            if (!qtDiagnostics.contains(diagnostic)) {
                qtDiagnostics << diagnostic;
                WriteText(stderr, PrintableText(diagnostic) + QLatin1Char('\n'));
            }
        job.Written = status == QProcess::NormalExit && exitCode == 0;
        job.Files = out.isEmpty() ? job.Out : out;
        if (!job.Written) {
            job.Failure = messages.Ours.join(QLatin1Char(' '));
            if (job.Failure.isEmpty())
                job.Failure = status == QProcess::NormalExit
                                  ? QStringLiteral("the report ended with status %1.").arg(exitCode)
                                  : QStringLiteral("the report's process ended abnormally.");
        } else {
            // A written report may still have something to say (a run that stopped at its limit).
            for (const QString &line : messages.Ours)
                WriteText(stderr, QStringLiteral("plenmark-cli report: %1: %2\n")
                                      .arg(PrintableText(job.Project), PrintableText(line)));
        }
        job.Done = true;
        job.Worker.release()->deleteLater();
        --running;
        printReady();
        startMore();
    };
    startMore = [&] {
        while (running < jobs && next < batch.size()) {
            TBatchJob &job = batch[next++];
            if (!job.Failure.isEmpty()) {
                job.Done = true;
                printReady();
                continue;
            }
            job.Worker = std::make_unique<QProcess>();
            QProcess *worker = job.Worker.get();
            worker->setProcessEnvironment(environment);
            QObject::connect(worker, &QProcess::finished, &loop,
                             [&job, &finished](int exitCode, QProcess::ExitStatus status) {
                                 finished(job, exitCode, status);
                             });
            QObject::connect(worker, &QProcess::errorOccurred, &loop,
                             [&job, &finished](QProcess::ProcessError e) {
                                 if (e != QProcess::FailedToStart) return;
                                 finished(job, -1, QProcess::CrashExit);
                             });
            ++running;
            worker->start(
                QCoreApplication::applicationFilePath(),
                // The project by its full path: a relative name that starts with "-" would read as an option.
                QStringList{QStringLiteral("report"), QFileInfo(job.Project).absoluteFilePath(),
                            QStringLiteral("--out"), job.Out} +
                    passed);
        }
        if (running == 0 && next >= batch.size()) loop.quit();
    };
    startMore();
    if (running > 0) loop.exec();
    printReady();

    int written = 0;
    for (const TBatchJob &job : batch)
        written += job.Written ? 1 : 0;
    const auto count = static_cast<int>(batch.size());
    outputWhole = WriteText(stdout, QStringLiteral("%1 of %2 reports written.\n").arg(written).arg(count)) &&
                  outputWhole;
    if (!outputWhole) return ExitOutputFailed;
    if (written == count) return ExitOk;
    return written > 0 ? ExitSomeFailed : ExitFailure;
}

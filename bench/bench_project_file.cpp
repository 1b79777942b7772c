// Opening (check and apply, as the Open command does) and saving a project of 250 varied systems,
// the recovery copy of such a project, and opening a project as large as the reader takes (made
// here at run time, not kept).
#include "BenchProject.h"
#include "MessageSink.h"
#include "ProjectFileFormat.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "ProjectState.h"
#include "TLoadedProjectFields.h"
#include "TProjectStateSetup.h"
#include "TRecoveryCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sys/resource.h>

namespace
{

// One saved project file for the whole run.
struct TSavedProject {
    QTemporaryDir dir;
    QString fileName;
    TSavedProject()
    {
        TStandardErrorMessageSink messages;
        TProjectState state(messages);
        bench::buildProject(state);
        fileName = dir.filePath(QStringLiteral("bench.PLMKPJProj"));
        TLoadedProjectFields fields(state);
        if (!WriteProjectFile(fileName, state, fields)) std::abort();
    }
};

TSavedProject &savedProject()
{
    static TSavedProject saved;
    return saved;
}

void BM_OpenProject_CheckAndApply(benchmark::State &run)
{
    const QString fileName = savedProject().fileName;
    TRecordingMessageSink messages;
    TProjectState state(messages);
    TProjectStateSetup setup(state);
    for (auto _ : run) {
        const bool ok = ReadProjectFile(fileName, pfmCheck, state, &setup) &&
                        ReadProjectFile(fileName, pfmApply, state, &setup);
        if (!ok || state.System_Count() != SystemSlotCount) run.SkipWithError("the project did not open");
        benchmark::DoNotOptimize(state.Customer_Info.Project);
    }
}
BENCHMARK(BM_OpenProject_CheckAndApply)->Unit(benchmark::kMillisecond);

// The saved project opened headless: what a save and a recovery copy write from.
struct TOpenedSavedProject {
    TRecordingMessageSink messages;
    TProjectState state{messages};
    TProjectStateSetup setup{state};
    bool opened = OpenProjectFileHeadless(savedProject().fileName, state, setup);
    TLoadedProjectFields fields{state};
};

void BM_SaveProject(benchmark::State &run)
{
    TOpenedSavedProject project;
    if (!project.opened) std::abort();
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("saved.PLMKPJProj"));
    for (auto _ : run) {
        if (!WriteProjectFile(fileName, project.state, project.fields))
            run.SkipWithError("the project was not saved");
    }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// The pause a recovery copy of 250 systems makes in the window, every few seconds while the user
// edits: the file's bytes, then the side file and the copy, each written whole.
void BM_WriteRecoveryCopy(benchmark::State &run)
{
    TOpenedSavedProject project;
    if (!project.opened) std::abort();
    QTemporaryDir dir;
    const QString copyFile = dir.filePath(QStringLiteral("copy.PLMKPJProj"));
    for (auto _ : run) {
        if (!WriteRecoveryCopy(copyFile, ProjectFileData(project.state, project.fields),
                               savedProject().fileName, project.fields.ProjectNameText()))
            run.SkipWithError("the copy was not written");
    }
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);

// The 250 systems, then a section the reader ignores filled with short lines, then a project name
// of 8 MB: the file is exactly of the size limit. Written in pieces, so that making it leaves no
// large buffer behind in this process.
struct THostileProject {
    static constexpr qint64 LongValue = 8 * 1024 * 1024;
    QTemporaryDir dir;
    QString fileName;
    THostileProject()
    {
        fileName = dir.filePath(QStringLiteral("hostile.PLMKPJProj"));
        QFile source(savedProject().fileName);
        QFile file(fileName);
        if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) std::abort();
        QByteArray head = source.readAll() + "[CARBON FOOTPRINT WEIGHT]\r\n";
        const QByteArray tail = "[PROJECT]\r\n";
        const QByteArray line = QByteArray(62, 'x') + "\r\n";
        qint64 filler = ProjectFile::MaxFileSize - head.size() - tail.size() - LongValue;
        file.write(head);
        QByteArray block;
        while (block.size() + line.size() <= 1024 * 1024)
            block += line;
        for (; filler >= block.size(); filler -= block.size())
            file.write(block);
        // The rest of the room as blanks before the header line, which the reader trims.
        file.write(QByteArray(filler, ' '));
        file.write(tail);
        for (qint64 left = LongValue; left > 0; left -= block.size())
            file.write(QByteArray(static_cast<qsizetype>(std::min<qint64>(left, block.size())), 'n'));
        if (!file.flush() || file.size() != ProjectFile::MaxFileSize) std::abort();
    }
};

// Time and memory stay near linear in the file's size; the peak is that of the whole process.
void BM_OpenProject_AtTheSizeLimit(benchmark::State &run)
{
    static THostileProject hostile;
    TRecordingMessageSink messages;
    for (auto _ : run) {
        TProjectState state(messages);
        TProjectStateSetup setup(state);
        if (!OpenProjectFileHeadless(hostile.fileName, state, setup) ||
            state.System_Count() != SystemSlotCount)
            run.SkipWithError("the project did not open");
        benchmark::DoNotOptimize(state.Customer_Info.Project);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    run.counters["file_MB"] = static_cast<double>(ProjectFile::MaxFileSize) / (1024 * 1024);
    run.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
// Last: its peak would hide that of the smaller benchmarks.
BENCHMARK(BM_OpenProject_AtTheSizeLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

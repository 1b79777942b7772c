// The main window's actions on a project of 250 systems, each timed through the event processing
// and painting that follow it, as a user waits for them: opening the project, showing the Step 3
// tab with the systems tree, "&Continue" from Step 3 to Step 4 and "&Go Back", choosing another
// system in Step 4's list, and adding the 250th system. BM_RepaintWindow, the yardstick measured in
// the same run, repaints the shown window without any action.
//   bench/bench_window [--benchmark_filter=...]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "BenchProject.h"
#include "DriveCatalog.h"
#include "MessageSink.h"
#include "ProjectFileWriter.h"
#include "TFanForm.h"
#include "TLoadedProjectFields.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{

constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;

// Saved projects for the whole run: all 250 systems, and the same without its last one.
struct TSavedProjects {
    QTemporaryDir Folder;
    QString Full;
    QString AllButOne;
    TSavedProjects()
    {
        Full = save(SystemSlotCount, QStringLiteral("full.PLMKPJProj"));
        AllButOne = save(SystemSlotCount - 1, QStringLiteral("all-but-one.PLMKPJProj"));
    }
    QString save(int systems, const QString &name)
    {
        TStandardErrorMessageSink messages;
        TProjectState state(messages);
        bench::buildProject(state);
        state.SetSystem_Count(systems);
        const QString fileName = Folder.filePath(name);
        TLoadedProjectFields fields(state);
        if (!WriteProjectFile(fileName, state, fields)) std::abort();
        return fileName;
    }
};

TSavedProjects &savedProjects()
{
    static TSavedProjects saved;
    return saved;
}

// Posted events, deferred layouts and the paint of everything that changed.
void settle(QWidget &window)
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    window.repaint();
    QApplication::processEvents();
}

// The main window as the program builds it, over private settings, with every question answered
// "No" (nothing is saved, nothing is asked twice).
class TBenchWindow
{
  public:
    TBenchWindow()
    {
        m_store = std::make_unique<TReg>(m_folder.filePath(QStringLiteral("settings.ini")));
        m_messages.Answer = TMessageResult::No;
        m_document = std::make_unique<TProjectDocument>(m_messages);
        m_document->Workspace().Program_Folder = QStringLiteral(PLENMARK_SOURCE "/resources");
        Drive_Catalog().LoadDriveCatalog(m_document->Workspace().Program_Folder, m_document->Workspace());
        m_setup = std::make_unique<TMultip>(*m_document, *m_store);
        Window = std::make_unique<TFanForm>(*m_document, *m_store, *m_setup);
        if (!Window->FormCreate()) std::abort();
        Window->resize(WindowWidth, WindowHeight);
        Window->show();
        settle(*Window);
    }
    ~TBenchWindow()
    {
        Window.reset();
        m_setup.reset();
    }
    void open(const QString &fileName)
    {
        if (!Window->OpenProjectFile(fileName, false)) std::abort();
        settle(*Window);
    }
    void activate(TabSection step)
    {
        Window->ActivateStep(step);
        settle(*Window);
    }

    std::unique_ptr<TFanForm> Window;

  private:
    QTemporaryDir m_folder;
    TRecordingMessageSink m_messages;
    std::unique_ptr<TReg> m_store;
    std::unique_ptr<TProjectDocument> m_document;
    std::unique_ptr<TMultip> m_setup;
};

void BM_RepaintWindow(benchmark::State &run)
{
    TBenchWindow bench;
    bench.open(savedProjects().Full);
    bench.activate(Step4);
    for (auto _ : run)
        settle(*bench.Window);
}
BENCHMARK(BM_RepaintWindow)->Unit(benchmark::kMillisecond);

void BM_Open250Systems(benchmark::State &run)
{
    TBenchWindow bench;
    for (auto _ : run)
        bench.open(savedProjects().Full);
}
BENCHMARK(BM_Open250Systems)->Unit(benchmark::kMillisecond);

void BM_Step3Tab(benchmark::State &run)
{
    TBenchWindow bench;
    bench.open(savedProjects().Full);
    for (auto _ : run) {
        run.PauseTiming();
        bench.activate(Step2);
        run.ResumeTiming();
        bench.activate(Step3);
    }
}
BENCHMARK(BM_Step3Tab)->Unit(benchmark::kMillisecond);

void BM_Continue(benchmark::State &run)
{
    TBenchWindow bench;
    bench.open(savedProjects().Full);
    bench.activate(Step3);
    for (auto _ : run) {
        bench.Window->ContinueClick();
        settle(*bench.Window);
        run.PauseTiming();
        bench.Window->GoBackClick();
        settle(*bench.Window);
        run.ResumeTiming();
    }
    if (bench.Window->ActiveStep() != Step3) run.SkipWithError("Continue did not come back to Step 3");
}
BENCHMARK(BM_Continue)->Unit(benchmark::kMillisecond);

void BM_GoBack(benchmark::State &run)
{
    TBenchWindow bench;
    bench.open(savedProjects().Full);
    bench.activate(Step3);
    for (auto _ : run) {
        run.PauseTiming();
        bench.Window->ContinueClick();
        settle(*bench.Window);
        run.ResumeTiming();
        bench.Window->GoBackClick();
        settle(*bench.Window);
    }
    if (bench.Window->ActiveStep() != Step3) run.SkipWithError("Go Back did not reach Step 3");
}
BENCHMARK(BM_GoBack)->Unit(benchmark::kMillisecond);

void BM_SwitchSystemInStep4(benchmark::State &run)
{
    TBenchWindow bench;
    bench.open(savedProjects().Full);
    bench.activate(Step3);
    bench.Window->ContinueClick();
    settle(*bench.Window);
    int system = 1;
    for (auto _ : run) {
        system = system % SystemSlotCount + 1;
        bench.Window->SelectSystem(system);
        settle(*bench.Window);
    }
}
BENCHMARK(BM_SwitchSystemInStep4)->Unit(benchmark::kMillisecond);

void BM_AddThe250thSystem(benchmark::State &run)
{
    TBenchWindow bench;
    for (auto _ : run) {
        run.PauseTiming();
        bench.open(savedProjects().AllButOne);
        bench.activate(Step3);
        bench.Window->AddSystemClick();
        settle(*bench.Window);
        run.ResumeTiming();
        bench.Window->bibAddSystemClick();
        settle(*bench.Window);
    }
    if (bench.Window->State().System_Count() != SystemSlotCount) run.SkipWithError("no 250th system");
}
BENCHMARK(BM_AddThe250thSystem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

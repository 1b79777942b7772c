// The window program: the start-up sequence, then the window's message loop.
#include "DriveCatalog.h"
#include "TFanForm.h"
#include "TLoading.h"
#include "TMessageBoxSink.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TQuitWhenShown.h"
#include "TRecoveryCopy.h"
#include "TReg.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QTimer>

namespace
{
// The first window size, before the user chose one.
constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 800;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVANE"));
    QApplication::setApplicationName(QStringLiteral("PLMKIND"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/plenmark.svg")));
    // The desktop entry the window belongs to (the Wayland app id), whatever the program file is called.
    QGuiApplication::setDesktopFileName(QStringLiteral("plenmark"));
    // Numbers the user types and reads use the separators of the user's locale.
    SetNumberFormatFromLocale(QLocale::system());

    // The feature switches first: everything below reads them.
    FeatureSet().ApplyStartupConfiguration();

    QStringList parameters = QApplication::arguments().mid(1);
    // The hidden option of bench/bench_startup.sh; the rest name a project.
    const bool quitWhenShown = TQuitWhenShown::TakeOption(parameters);
    auto *splash = new TLoading(parameters);
    splash->show();
    QApplication::processEvents();

    // The help file's name. The application title is not made the display name: the desktop would
    // append it to every caption ("Save Plenmark File — Korvane Plenmark - Industrial").
    app.setProperty("helpFile", QStringLiteral("PLMKMAIN"));

    TMessageBoxSink messages;
    TProjectDocument document(messages);
    // Unsaved changes are kept in recovery copies; a timed start neither keeps nor offers any, so
    // that it never touches the user's.
    if (!quitWhenShown) document.SetRecoveryFolder(DefaultRecoveryFolder());
    const TProjectState &state = document.State();

    TReg store;
    // The setup dialog exists before the main window, which reads units, currency and names from it.
    TMultip setup(document, store);
    if (!setup.BindingError().isEmpty()) {
        messages.ShowMessage(setup.BindingError(), TMessageIcon::Error, TMessageButtons::Ok);
        return 1;
    }
    TFanForm window(document, store, setup);
    // The catalog is read when the system editor is first needed, not before the window shows.
    window.SetDriveCatalogLoader([&state] { Drive_Catalog().LoadDriveCatalog(state.Program_Folder, state); });
    window.SetSplash(splash);
    if (splash->OpenCommandLineFile()) window.SetCommandLineFile(splash->CommandLineFile());
    if (!window.FormCreate()) return 1;
    window.PlaceOnScreen(QSize(DefaultWidth, DefaultHeight));
    if (quitWhenShown) new TQuitWhenShown(window);
    window.show();
    splash->raise();
    // The automatic update check (and the first-start question) once the window is up; a timed
    // start asks no question and contacts no server.
    if (!quitWhenShown) QTimer::singleShot(0, &window, [&window] { window.StartupUpdateCheck(); });
    return app.exec();
}

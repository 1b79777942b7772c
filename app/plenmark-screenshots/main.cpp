// plenmark-screenshots DIR: builds the window as the program does, over the settings the
// environment gives (scripts/screenshots gives private ones), and walks the screenshot tour,
// which writes one picture per view into DIR and ends the program. It neither offers nor keeps
// recovery copies, asks no question and contacts no server.
#include "DriveCatalog.h"
#include "TFanForm.h"
#include "TMessageBoxSink.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "TScreenshotTour.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList parameters = QApplication::arguments().mid(1);
    if (parameters.size() != 1) {
        std::fprintf(stderr, "usage: plenmark-screenshots DIR\n");
        return 2;
    }
    // The program's names, so that the settings and the pictures are the program's.
    QApplication::setOrganizationName(QStringLiteral("KORVANE"));
    QApplication::setApplicationName(QStringLiteral("PLMKIND"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/plenmark.svg")));
    SetNumberFormatFromLocale(QLocale::system());
    FeatureSet().ApplyStartupConfiguration();
    app.setProperty("helpFile", QStringLiteral("PLMKMAIN"));

    TMessageBoxSink messages;
    TProjectDocument document(messages);
    const TProjectState &state = document.State();
    Drive_Catalog().LoadDriveCatalog(state.Program_Folder, state);
    TReg store;
    TMultip setup(document, store);
    if (!setup.BindingError().isEmpty()) {
        messages.ShowMessage(setup.BindingError(), TMessageIcon::Error, TMessageButtons::Ok);
        return 1;
    }
    TFanForm window(document, store, setup);
    if (!window.FormCreate()) return 1;
    new TScreenshotTour(window, parameters.front());
    window.show();
    return app.exec();
}

/*
 * Drives the main window through a fixed tour of screens and saves a PNG picture of each into a
 * folder given on the command line. Plan fills m_stops up front, and each stop holds an action, a
 * picture name and a function that finds the widget to grab. RunNext runs one action, waits
 * SettleMilliseconds, saves the target's grab and then calls itself through single-shot timers, so
 * the event loop keeps running between stops. A repeating watchdog rejects or closes any modal
 * widget except m_ownDialog; a stop that opens its own dialog sets that pointer, and a later stop
 * clears it. Finish stops the watchdog, prints how many pictures were written and ends the event
 * loop with 1 if any save failed.
 */
#include "TScreenshotTour.h"

#include "TParameterEdit.h"

#include "TAppSel2.h"
#include "TBackstageView.h"
#include "TCLg.h"
#include "TCalculatorForm.h"
#include "TDriveInformation.h"
#include "TEnergyEstimation.h"
#include "TFanForm.h"
#include "THelp.h"
#include "THelpSystem.h"
#include "THelpWindow.h"
#include "TMainWindowHelp.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TProjectInfo.h"
#include "TProjectOverview.h"
#include "TUpdateAvailableDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace
{
// The folder is expected as the very next command-line parameter after this switch.
const QString Option = QStringLiteral("--screenshot-tour");
// The size of the pictures at 100 %; a smaller screen (200 % scaling) gives its own.
const QSize LargestWindow(1280, 800);
// Time for layouts, deferred work and painting to settle before a picture is taken.
constexpr int SettleMilliseconds = 400;
// Time for the window to come up (and the splash to go) before the first picture.
constexpr int StartMilliseconds = 2500;
// How often the watchdog looks for a modal widget that no stop of the tour answers.
constexpr int WatchdogMilliseconds = 250;

// Relative to the program folder (State().Program_Folder), and used both for the recent-documents
// gallery and for the project that the sample stops open.
const QString SampleProject = QStringLiteral("samples/RiversideCentralPlant.PLMKPJProj");

// The chart buttons of Step 4 (after their prefix) and the name of their picture.
const struct {
    // Appended to a button prefix to form a button's object name, e.g. bibStp4_SystCalc_ plus Payb
    // gives bibStp4_SystCalc_Payb.
    const char *Item;
    // Appended to a stop's prefix to form the picture name, e.g. step-4-chart-payback.
    const char *Name;
} ChartTabs[] = {
    {"DutyCycl", "duty-cycle"},     {"Payb", "payback"},
    {"PowrRequ", "power-required"}, {"AnnuEnrgUsge", "energy-usage"},
    {"EnrgSvng", "energy-savings"}, {"AnnuCo2Emis", "co2-emissions"},
};

// A customer for the new project's Step 1, so that the pages show filled fields.
const struct {
    // Object name of the QLineEdit to fill; a field that is not found is skipped without a
    // message.
    const char *Field;
    const char *Text;
} Customer[] = {
    {"ProjectName", "Riverside Central Plant - Supply Fan 1"},
    {"ContactFor", "Dana Whitfield"},
    {"TitleFor", "Facilities Manager"},
    {"CompanyFor", "Riverside Medical Center"},
    {"AddressFor", "400 River Road"},
    {"CityFor", "Springfield"},
    {"StateFor", "OR"},
    {"ZipFor", "97477"},
};
} // namespace

// Returns the folder after the first occurrence of the option and removes both entries from
// parameters. If the option is absent, or is the last parameter with no folder after it, the list
// is left as it is and an empty string comes back.
QString TScreenshotTour::TakeOption(QStringList &parameters)
{
    const int at = parameters.indexOf(Option);
    if (at < 0 || at + 1 >= parameters.size()) return QString();
    const QString folder = parameters.at(at + 1);
    // Both entries are removed so that the list keeps only the other parameters.
    parameters.remove(at, 2);
    return folder;
}

// Builds a file name part from a caption: lower case, mnemonic ampersands dropped, each run of
// characters outside a-z and 0-9 turned into one hyphen, and hyphens trimmed at both ends. For
// example "&Units && Currency" gives "units-currency". Letters outside ASCII also count as
// separators, so they become hyphens.
QString TScreenshotTour::FileNamePart(const QString &caption)
{
    QString part = caption.toLower();
    // Removed before the replacement because an ampersand inside a word would otherwise split it,
    // e.g. "Pro&ject" would become "pro-ject".
    part.remove(QLatin1Char('&'));
    part.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (part.startsWith(QLatin1Char('-')))
        part.remove(0, 1);
    while (part.endsWith(QLatin1Char('-')))
        part.chop(1);
    return part;
}

// The tour is parented to the window, so it is destroyed with it. Creating the tour starts it: the
// folder is made, the window is sized, the watchdog starts and the first stop is scheduled.
TScreenshotTour::TScreenshotTour(TFanForm &window, const QString &folder)
    : QObject(&window), m_window(window), m_folder(folder), m_watchdog(new QTimer(this))
{
    // A folder that cannot be made is only reported. The tour still runs, and each picture that
    // then fails to save counts as a failure in Finish.
    if (!QDir().mkpath(m_folder))
        std::fprintf(stderr, "screenshot tour: cannot create %s\n", qPrintable(m_folder));
    // Every picture at one size: the screen's, at most 1280 x 800.
    const QSize screen = m_window.screen()->availableGeometry().size();
    // The window is sized to the smaller of the available area and 1280 x 800 on each side. For
    // example, a 1920 x 1040 area gives 1280 x 800, while a 960 x 520 area is kept as it is.
    m_window.setGeometry(
        QRect(m_window.screen()->availableGeometry().topLeft(), screen.boundedTo(LargestWindow)));

    m_watchdog->setInterval(WatchdogMilliseconds);
    // An action that opens a modal dialog with its own event loop would wait there for an answer.
    // Because the watchdog timer still fires inside that nested loop, it can reject the dialog,
    // and the action then returns.
    connect(m_watchdog, &QTimer::timeout, this, &TScreenshotTour::CloseUnexpectedDialog);
    m_watchdog->start();

    // All stops are planned before the first timer fires, and RunNext then walks them by the index
    // m_next.
    Plan();
    QTimer::singleShot(StartMilliseconds, this, &TScreenshotTour::RunNext);
}

// Appends a stop, and stops run in the order they were added. A null target means the action runs
// but no picture is taken; the tidy-up stops pair such a target with an empty name.
void TScreenshotTour::Stop(const QString &name, std::function<void()> action,
                           std::function<QWidget *()> target)
{
    m_stops.push_back({name, std::move(action), std::move(target)});
}

void TScreenshotTour::Plan()
{
    TFanForm &w = m_window;
    // The target of most stops is the whole main window.
    auto window = [&w]() -> QWidget * { return &w; };
    // Clicks the first button with that object name anywhere under the window. A missing button is
    // only reported, so the stop still saves whatever the window shows.
    auto click = [&w](const char *objectName) {
        if (auto *button = w.findChild<QAbstractButton *>(QLatin1String(objectName)))
            button->click();
        else
            std::fprintf(stderr, "screenshot tour: no button %s\n", objectName);
    };

    Stop(
        QStringLiteral("start-screen"), [&w] { w.ShowStartScreen(); }, window);
    Stop(
        QStringLiteral("application-selection"),
        [this, &w] {
            // Shown rather than run, so that the tour goes on; the watchdog leaves it open.
            m_ownDialog = w.ApplicationSelection();
            w.ApplicationSelection()->show();
            w.ApplicationSelection()->raise();
        },
        [&w]() -> QWidget * { return w.ApplicationSelection(); });
    Stop(
        QStringLiteral("introduction-screen"),
        [this, &w] {
            // The dialog of the previous stop is hidden and loses its exemption from the watchdog
            // before the new project is made.
            w.ApplicationSelection()->hide();
            m_ownDialog = nullptr;
            // The workspace flag is set before the project is made; the screen is shown directly
            // only if it did not come up by itself.
            w.Document().Workspace().Show_Intro_Screen = true;
            w.NewSingleSystemProject(0);
            if (!w.IntroductionScreenVisible()) w.ShowIntroductionScreen();
        },
        window);
    Stop(
        QStringLiteral("step-1-customer"),
        [&w, click] {
            click("BitBtn22");
            for (const auto &field : Customer)
                if (auto *edit = w.findChild<QLineEdit *>(QLatin1String(field.Field)))
                    edit->setText(QLatin1String(field.Text));
        },
        window);
    Stop(
        QStringLiteral("step-2-utility"),
        [&w] {
            // ContinueClick moves on from whatever page the stop before left open, so these step
            // stops must run in this order.
            w.ContinueClick();
            // These fields only get their text, without the exit signal that the Step 3 editors
            // receive.
            const std::pair<const char *, const char *> utility[] = {
                {"UtilityName", "Coastal Power"}, {"A104", "0.125"}, {"A105", "0.085"}, {"A106", "9.50"}};
            for (const auto &[name, text] : utility)
                if (auto *edit = w.findChild<QLineEdit *>(QLatin1String(name)))
                    edit->setText(QLatin1String(text));
        },
        window);
    Stop(
        QStringLiteral("step-3-system"),
        [&w] {
            w.ContinueClick();
            // A described system: its name, a 40 hp motor and what the drive and its installation cost.
            const std::pair<const char *, const char *> inputs[] = {{"SystemIndentification", "Supply Fan 1"},
                                                                    {"A108", "40.00"},
                                                                    {"A112", "6850"},
                                                                    {"A114", "2400"}};
            // Each typed in and left, as a user does, so that the editor's exit handlers run (the motor
            // defaults and the drive search follow the power).
            for (const auto &[name, text] : inputs)
                if (auto *edit = w.findChild<QLineEdit *>(QLatin1String(name))) {
                    // The field takes focus first, as a user would give it, before the text is set
                    // and the exit is signalled.
                    edit->setFocus(Qt::TabFocusReason);
                    edit->setText(QLatin1String(text));
                    // Only a TParameterEdit has the exited signal; a plain QLineEdit simply keeps
                    // the text.
                    if (auto *parameterEdit = qobject_cast<TParameterEdit *>(edit))
                        emit parameterEdit->exited(parameterEdit);
                }
        },
        window);
    Stop(
        QStringLiteral("step-3-duty-cycle-graph"), [click] { click("DutyCycleButton"); }, window);
    Stop(
        QStringLiteral("step-4-energy-estimation"),
        [&w, click] {
            // The duty cycle graph of the previous stop is left before Continue is pressed.
            click("GraphGoBack");
            w.ContinueClick();
        },
        window);
    Stop(
        QStringLiteral("step-4-system-calculation"), [&w] { w.SetStep4Mode(3); }, window);
    // Every chart tab of the system, each opened by its button on the page.
    auto chartStops = [this, &w, click, window](const QString &prefix, const char *buttonPrefix) {
        for (const auto &tab : ChartTabs)
            Stop(
                prefix + QLatin1String(tab.Name),
                [click, buttonPrefix, tab] {
                    // Each chart is reached by leaving the previous chart first and then clicking
                    // its own button.
                    click("GraphGoBack");
                    // The temporary QByteArray lives until the end of the full expression, so the
                    // pointer from constData stays valid for the whole call.
                    click(QByteArray(buttonPrefix).append(tab.Item).constData());
                },
                window);
        // Values shown on both kinds of chart, and a shorter payback axis.
        Stop(
            prefix + QStringLiteral("power-required-drive-values"),
            [&w, click, buttonPrefix] {
                click("GraphGoBack");
                click(QByteArray(buttonPrefix).append("PowrRequ").constData());
                // Moves the combo box to its second entry; the tidy-up stop sets it back to the
                // first.
                if (auto *values = w.findChild<QComboBox *>(QStringLiteral("PowerRequiredValues")))
                    values->setCurrentIndex(1);
            },
            window);
        Stop(
            prefix + QStringLiteral("payback-values-3-years"),
            [&w, click, buttonPrefix] {
                click("GraphGoBack");
                click(QByteArray(buttonPrefix).append("Payb").constData());
                if (auto *values = w.findChild<QComboBox *>(QStringLiteral("PaybackValues")))
                    values->setCurrentIndex(1);
                // YearsCombo is set to index 2 here and to index 4 by the tidy-up stop.
                if (auto *years = w.findChild<QComboBox *>(QStringLiteral("YearsCombo")))
                    years->setCurrentIndex(2);
            },
            window);
        Stop(
            QString(),
            [&w, click] {
                // The options are put back without taking a picture, so a later call of chartStops
                // starts from the same settings.
                for (const char *name : {"PaybackValues", "PowerRequiredValues"})
                    if (auto *values = w.findChild<QComboBox *>(QLatin1String(name)))
                        values->setCurrentIndex(0);
                if (auto *years = w.findChild<QComboBox *>(QStringLiteral("YearsCombo")))
                    years->setCurrentIndex(4);
                click("GraphGoBack");
            },
            nullptr);
    };
    // These are the single-system project's charts; the same stops are added again for the sample
    // project further down.
    chartStops(QStringLiteral("step-4-chart-"), "bibStp4_SystCalc_");
    Stop(
        QStringLiteral("step-5-final-report"), [&w] { w.ContinueClick(); }, window);

    Stop(
        QStringLiteral("backstage-open"),
        [&w] {
            // The galleries as a user who has worked on a project sees them.
            w.RecentDocuments().Add(QDir(w.State().Program_Folder).filePath(SampleProject));
            w.RecentDocuments().SetCurrentFileName(QDir(w.State().Program_Folder).filePath(SampleProject));
            w.ShowBackstage(true);
            w.Backstage()->ActivateTab(QStringLiteral("bvtsOpen"));
        },
        window);
    // This clicks a button of the Open tab, so it must run after backstage-open has activated that
    // tab.
    Stop(
        QStringLiteral("backstage-open-computer"), [click] { click("bvgiComputer"); }, window);
    Stop(
        QStringLiteral("backstage-save-as"),
        [&w] { w.Backstage()->ActivateTab(QStringLiteral("bvtsSaveAs")); }, window);
    Stop(
        QStringLiteral("backstage-help"), [&w] { w.Backstage()->ActivateTab(QStringLiteral("bvtsHelp")); },
        window);
    Stop(
        QStringLiteral("backstage-about"), [&w] { w.Backstage()->ActivateTab(QStringLiteral("bvtsAbout")); },
        window);
    Stop(
        QString(),
        [&w] {
            w.Backstage()->ActivateTab(QStringLiteral("bvtsOpen"));
            w.ShowBackstage(false);
        },
        nullptr);

    // The setup dialog runs modally, as the program runs it; its pages are grabbed from inside.
    Stop(
        QString(), [this] { RunSetupDialog(); }, nullptr);

    // The sample project: several systems, the project overview and the estimation of all.
    Stop(
        QStringLiteral("sample-step-3-project-overview"),
        [&w] {
            // The single-system project of the stops before is left without a question.
            w.Document().Close();
            const QString sample = QDir(w.State().Program_Folder).filePath(SampleProject);
            // A sample that cannot be opened is only reported, and the stops that follow then grab
            // whatever the window shows.
            if (!w.OpenProjectFile(sample, false))
                std::fprintf(stderr, "screenshot tour: cannot open %s\n", qPrintable(sample));
            w.ShowProjectSystem(Step3);
        },
        window);
    // The tree with systems of every application, and what each kind of node shows beside it.
    auto selectNode = [&w](const QString &title) {
        QTreeWidget *tree = w.Overview()->SystemsTree();
        const QList<QTreeWidgetItem *> found = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) tree->setCurrentItem(found.first());
    };
    Stop(
        QStringLiteral("sample-step-3-system-main-data"), [&w] { w.SelectSystem(1); }, window);
    Stop(
        QStringLiteral("sample-step-3-system-duty-cycle"),
        [&w] { w.Overview()->SystemsTabs()->setCurrentIndex(TProjectOverview::ttsDutyCycleData); }, window);
    Stop(
        QStringLiteral("sample-step-3-fan-systems"),
        [selectNode] { selectNode(QStringLiteral("Fan Systems")); }, window);
    Stop(
        QStringLiteral("sample-step-3-navigation"),
        [&w] { w.Overview()->SystemsTree()->setCurrentItem(w.Overview()->SystemsTree()->topLevelItem(0)); },
        window);
    Stop(
        QStringLiteral("sample-step-3-edit-system"),
        [&w] {
            w.SelectSystem(1);
            w.EditSystem(false);
        },
        window);
    Stop(
        QStringLiteral("drive-information"),
        [this, click, &w] {
            // The drive information window is found by type after the click, and is then exempted
            // from the watchdog. If none exists, the target is null too, so the stop saves nothing
            // and counts no failure.
            click("DriveDimInfo");
            m_ownDialog = w.findChild<TDriveInformation *>();
        },
        [&w]() -> QWidget * { return w.findChild<TDriveInformation *>(); });
    Stop(
        QStringLiteral("sample-step-3-edit-system-no-drive"),
        [this, &w] {
            if (auto *information = w.findChild<TDriveInformation *>()) information->hide();
            // The hidden window loses its exemption, so a modal window raised by the next steps is
            // answered by the watchdog.
            m_ownDialog = nullptr;
            // A motor larger than any drive of the catalog.
            if (auto *power = w.findChild<TParameterEdit *>(QStringLiteral("A108"))) {
                power->setFocus(Qt::TabFocusReason);
                power->setText(QStringLiteral("5000"));
                // The exited signal makes the editor act on the new power as if the user had left
                // the field.
                emit power->exited(power);
            }
        },
        window);
    Stop(
        QStringLiteral("sample-step-4-energy-estimation"),
        [&w, click] {
            click("GoBackButton");
            w.ContinueClick();
        },
        window);
    Stop(
        QStringLiteral("sample-step-4-project-payback"), [click] { click("BitBtn14"); }, window);
    Stop(
        QStringLiteral("sample-step-4-system-calculation"),
        [click] {
            click("GraphGoBack2");
            click("BitBtn12");
        },
        window);
    // These are the sample project's chart stops, built by the same lambda with a different name
    // prefix.
    chartStops(QStringLiteral("sample-step-4-chart-"), "bibStp4_SystCalc_");
    Stop(
        QStringLiteral("project-information"),
        [this, &w] {
            // A new window is made for this stop; because of WA_DeleteOnClose, closing it in the
            // tidy-up stop deletes it, so findChild then no longer finds it.
            auto *information = new TProjectInfo(&w);
            information->setAttribute(Qt::WA_DeleteOnClose);
            information->FormShow(TProjectInformationTexts::Build(
                w, w.State().System_Count(), w.State().Project_Type, w.Estimation().Results().Fields));
            m_ownDialog = information;
            information->show();
        },
        [&w]() -> QWidget * { return w.findChild<TProjectInfo *>(); });
    Stop(
        QString(),
        [this, &w] {
            if (auto *information = w.findChild<TProjectInfo *>()) information->close();
            m_ownDialog = nullptr;
        },
        nullptr);
    Stop(
        QStringLiteral("sample-start-screen"), [&w] { w.ShowStartScreen(); }, window);

    // Help, documents, the company logo and the calculator.
    auto help = [&w] { return w.findChild<TMainWindowHelp *>(); };
    auto helpWindow = [help]() -> QWidget * {
        // When there is no help system yet, the target is null and the stop saves nothing.
        THelpSystem *system = help()->Help()->HelpSystem();
        return system ? system->Window() : nullptr;
    };
    Stop(
        QStringLiteral("help-step-3"), [help] { help()->GetHelp(QStringLiteral("Step_3")); }, helpWindow);
    Stop(
        QStringLiteral("help-contents"), [help] { help()->GetHelp(QStringLiteral("HLP_CONTENTS")); },
        helpWindow);
    Stop(
        QStringLiteral("documentation-panel"),
        [help, helpWindow] {
            // The help viewer of the stops before is hidden, so the picture shows the main window
            // with the panel.
            if (QWidget *viewer = helpWindow()) viewer->hide();
            help()->Link1Click();
        },
        window);
    Stop(
        QStringLiteral("company-logo"),
        [this, &w, help] {
            help()->btnCloseInfoPanelClick();
            // A logo from the program's resources (the ":/" prefix) is set in the workspace before
            // the logo window is built from it; the calculator stop clears it again.
            w.Document().Workspace().Logo_FileName = QStringLiteral(":/pictures/plenmark.svg");
            auto *logo = new TCLg(w.Document().Workspace(), &w);
            logo->setAttribute(Qt::WA_DeleteOnClose);
            m_ownDialog = logo;
            logo->show();
        },
        [&w]() -> QWidget * { return w.findChild<TCLg *>(); });
    Stop(
        QStringLiteral("calculator"),
        [this, &w, help] {
            if (auto *logo = w.findChild<TCLg *>()) logo->reject();
            m_ownDialog = nullptr;
            w.Document().Workspace().Logo_FileName.clear();
            help()->BtnCalcClick();
            // The keys are pressed one at a time, as a user would type them, so the calculator
            // shows both the expression and its result.
            for (QChar key : QStringLiteral("1250*0.746="))
                help()->CalculatorForm()->PressKey(key);
        },
        [help]() -> QWidget * { return help()->CalculatorForm(); });
    // The update dialog's pages, shown rather than run; the steps of an update are played to it
    // as its client reports them, without a server.
    auto update = [&w] { return w.UpdateDialog(); };
    // Wraps the dialog getter into a function of the type Stop expects for a target.
    auto updateTarget = [update]() -> QWidget * { return update(); };
    // Returns the action of a stop that shows the given page. The dialog is prepared, exempted
    // from the watchdog and shown only while it is not visible, so later stops only change its
    // page.
    const auto updatePage = [this, update](int page) {
        return [this, update, page] {
            TUpdateAvailableDialog *dialog = update();
            if (!dialog->isVisible()) {
                dialog->PrepareUpdateDialog(dialog->AU_strProgramName);
                m_ownDialog = dialog;
                dialog->show();
                dialog->raise();
            }
            dialog->SetPage(page);
        };
    };
    Stop(QStringLiteral("update-first-start"), updatePage(TUpdateAvailableDialog::FirstStartPage),
         updateTarget);
    Stop(QStringLiteral("update-check"), updatePage(TUpdateAvailableDialog::CheckPage), updateTarget);
    Stop(QStringLiteral("update-available"), updatePage(TUpdateAvailableDialog::AvailablePage), updateTarget);
    Stop(
        QStringLiteral("update-whats-new"),
        [update] {
            // Emitted on the dialog's client, in the same way the client reports a real check, so
            // the dialog's own handling fills the page.
            emit update()->Client().whatsNewReceived(QStringLiteral(
                "Version 2.0.0.4\n\n- The drive catalog lists the RQ800 series.\n"
                "- Reports open faster.\n- Fixes in the payback table of multi-system projects."));
        },
        updateTarget);
    Stop(
        QStringLiteral("update-files"),
        [update] {
            emit update()->Client().fileListReceived(
                {QStringLiteral("plenmark"), QStringLiteral("plenmark-cli"),
                 QStringLiteral("Plenmark.PLMKDRV"), QStringLiteral("help/Step_3.htm")});
        },
        updateTarget);
    Stop(
        QStringLiteral("update-download"),
        [update] {
            // Next is clicked before the progress is reported; if the button is missing, the click
            // is skipped.
            if (auto *next = update()->findChild<QAbstractButton *>(QStringLiteral("btnNext5")))
                next->click();
            emit update()->Client().fileProgress(QStringLiteral("plenmark"), 3276800, 8192000);
        },
        updateTarget);
    Stop(
        QStringLiteral("update-completed"), [update] { emit update()->Client().restartRequested(); },
        updateTarget);
    Stop(QStringLiteral("update-proxy"), updatePage(TUpdateAvailableDialog::ProxyPage), updateTarget);
    Stop(
        QString(),
        [this, update] {
            // Hiding the dialog and clearing m_ownDialog means that from here on any modal update
            // dialog is rejected by the watchdog.
            update()->hide();
            m_ownDialog = nullptr;
        },
        nullptr);
}

// Runs one stop and schedules the next one after SettleMilliseconds, so the stops chain through
// the event loop. When m_next reaches the end of the list, Finish ends the tour.
void TScreenshotTour::RunNext()
{
    if (m_next == m_stops.size()) {
        Finish();
        return;
    }
    const TStop &stop = m_stops[m_next++];
    if (stop.Action) stop.Action();
    // Name and target are copied into the timer's lambda, so the lambda does not depend on the
    // stop entry after this function returns.
    const QString name = stop.Name;
    const std::function<QWidget *()> target = stop.Target;
    // The target is called only after the delay, so it can find widgets that the action created or
    // showed.
    QTimer::singleShot(SettleMilliseconds, this, [this, name, target] {
        if (target) Save(name, target());
        RunNext();
    });
}

// Saves the target's grab under a two-digit number in saving order, e.g. the third picture named
// payback becomes 03-payback.png. A null target saves nothing and uses no number. A failed write
// still uses its number, so Finish subtracts m_failures.
void TScreenshotTour::Save(const QString &name, QWidget *target)
{
    if (!target) return;
    const QString file = QDir(m_folder).filePath(
        QStringLiteral("%1-%2.png").arg(++m_number, 2, 10, QLatin1Char('0')).arg(name));
    if (!target->grab().save(file, "PNG")) {
        ++m_failures;
        std::fprintf(stderr, "screenshot tour: cannot write %s\n", qPrintable(file));
    }
}

// Execute runs the setup dialog modally, so the walk through its pages is started by a timer that
// fires inside the dialog's own event loop. Each page is shown, given SettleMilliseconds to
// settle, and saved as "setup-" plus its tab caption, and then the next visible page follows.
// After the last page the dialog is rejected, Execute returns, and the outer RunNext goes on.
void TScreenshotTour::RunSetupDialog()
{
    TMultip &setup = m_window.SetupDialog();
    auto *pages = setup.findChild<QTabWidget *>();
    m_ownDialog = &setup;
    // The pages one after the other, from inside the dialog's own event loop.
    auto showPage = std::make_shared<std::function<void(int)>>();
    *showPage = [this, &setup, pages, showPage](int index) {
        // Hidden tabs are skipped; for example, with tabs 0 to 3 and tab 2 hidden, pages 0, 1 and
        // 3 are saved.
        while (pages && index < pages->count() && !pages->isTabVisible(index))
            ++index;
        // No tab widget, or an index past the last page, ends the walk by rejecting the dialog,
        // which lets Execute below return.
        if (!pages || index >= pages->count()) {
            setup.reject();
            return;
        }
        pages->setCurrentIndex(index);
        QTimer::singleShot(SettleMilliseconds, this, [this, &setup, pages, showPage, index] {
            // The whole dialog is grabbed, not just the current page.
            Save(QStringLiteral("setup-") + FileNamePart(pages->tabText(index)), &setup);
            (*showPage)(index + 1);
        });
    };
    QTimer::singleShot(SettleMilliseconds, this, [showPage] { (*showPage)(0); });
    setup.Execute();
    m_ownDialog = nullptr;
}

// Runs every WatchdogMilliseconds and leaves open no modal widget except m_ownDialog. It writes
// the title, plus the message text for a message box, to stderr, then rejects a QDialog or closes
// any other modal widget.
void TScreenshotTour::CloseUnexpectedDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_ownDialog) return;
    QString text = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) text += QStringLiteral(": ") + box->text();
    std::fprintf(stderr, "screenshot tour: closed a dialog nobody answers: %s\n", qPrintable(text));
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// Reports the number of pictures written, which is the numbers used minus the failed saves, and
// ends the event loop with 0 only when every save succeeded.
void TScreenshotTour::Finish()
{
    m_watchdog->stop();
    std::printf("screenshot tour: %d pictures in %s\n", m_number - m_failures, qPrintable(m_folder));
    // Flushed so that the summary reaches stdout before the event loop ends.
    std::fflush(stdout);
    QCoreApplication::exit(m_failures == 0 ? 0 : 1);
}

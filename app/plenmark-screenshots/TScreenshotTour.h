// The screenshot tour of the window (the tool plenmark-screenshots DIR, run by scripts/screenshots):
// once the window shows, it walks the start screen, the introduction screen,
// the application selection, the five steps of a new single-system project with its system
// calculated, the backstage view, every page of the setup dialog and the sample project's overview
// and estimation, grabbing each into DIR/NN-name.png at the screen's size (at most 1280 x 800), and
// then ends the program (exit status 1 when a picture could not be written).
//
// The tour answers no question: a message box or dialog that opens on the way is closed (rejected)
// and reported on standard error, so the tour never waits for a user.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTimer;
class QWidget;
class TFanForm;

class TScreenshotTour : public QObject
{
    Q_OBJECT

  public:
    // Starts the tour over a window that is shown or about to be; it ends the program when done.
    TScreenshotTour(TFanForm &window, const QString &folder);

    // "Step 4. Energy Estimation" -> "step-4-energy-estimation".
    static QString FileNamePart(const QString &caption);

  private:
    struct TStop {
        QString Name;
        std::function<void()> Action;
        std::function<QWidget *()> Target; // what is grabbed; none for a stop without a picture
    };

    void Plan();
    void Stop(const QString &name, std::function<void()> action, std::function<QWidget *()> target);
    void RunNext();
    void Save(const QString &name, QWidget *target);
    void RunSetupDialog();
    void CloseUnexpectedDialog();
    void Finish();

    TFanForm &m_window;
    QString m_folder;
    std::vector<TStop> m_stops;
    std::size_t m_next = 0;
    int m_number = 0;
    int m_failures = 0;
    // The dialog the tour itself runs (the setup dialog), which the watchdog leaves open.
    QWidget *m_ownDialog = nullptr;
    QTimer *m_watchdog;
};

// The splash form: borderless, 600 x 470, white, on top, centred, one picture of ours filling it
// (the version drawn beside the product name); a click hides it, and the window's splash timer
// removes it 2 s after the window shows. The picture is the one the build drew from splash.svg for
// the screen's pixel ratio (the SVG itself is drawn only when that is missing). Its creation joins
// the command line into one file name (see JoinCommandLine).
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

// The command-line parameters (without the program) joined with single blanks: a path with blanks
// that arrived unquoted as several parameters is so put back together. Empty without parameters.
QString JoinCommandLine(const QStringList &parameters);

class TLoading : public QWidget
{
    Q_OBJECT

  public:
    explicit TLoading(const QStringList &parameters, QWidget *parent = nullptr);
    QString CommandLineFile() const { return m_commandLineFile; }
    bool OpenCommandLineFile() const { return m_openCommandLineFile; }
    // Shows the splash and paints it at once, before the slow start-up work blocks the event loop.
    // However it is shown, it comes up centred on the screen.
    void ShowNow();
    // The splash picture the build drew for a device pixel ratio (its own for 1, the one of 2
    // above); null when the program has none.
    static QPixmap PreDrawnPicture(qreal devicePixelRatio);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_commandLineFile;
    bool m_openCommandLineFile = false;
};

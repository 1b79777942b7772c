// The application selection dialog "Korvane Plenmark" that every new project starts with: a single
// fan, pump or cooling-tower system ("&Start"), or a project of several systems ("S&tart").
#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QPushButton;
class QToolButton;

class TAppSel2 : public QDialog
{
    Q_OBJECT

  public:
    explicit TAppSel2(QWidget *parent = nullptr);

    // What the dialog set up when it closed with a start button; cleared when it opens.
    bool NewProjectPending() const { return m_pending; }
    int ProjectType() const { return m_projectType; }           // 0 single system, 1 several
    int NewProjectApplication() const { return m_application; } // 0 fan, 1 pump, 2 cooling tower; -1 several

    // "&Start": a single system of the selected application; false, and the dialog stays open,
    // when no application is selected.
    bool SetUpSingleSystemProject();
    void SetUpMultiSystemProject();
    // Selects the first listed application when none is selected, as showing the dialog does.
    void SelectFirstApplication();

  signals:
    void helpRequested();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QToolButton *picture(const QString &name, const QString &file, const QString &tip);
    void pictureClicked(QToolButton *picture, int application);
    void placeFrame(QToolButton *picture, int heightCut);

    QComboBox *SystemSelect = nullptr;
    QFrame *shpSele = nullptr;
    QToolButton *imgFan = nullptr;
    QToolButton *imgPump = nullptr;
    QToolButton *imgCoolTowr = nullptr;
    QToolButton *imgMult = nullptr;
    QPushButton *m_startSingle = nullptr;
    QPushButton *m_startMulti = nullptr;
    bool m_pending = false;
    int m_projectType = 0;
    int m_application = -1;
    // The single-system application whose picture the frame marks; -1 when none is framed or the
    // multi-system picture is.
    int m_framedApplication = -1;
};

// Step 4 "Energy Estimation": the project overview (Step 4 modes 1 and 2) and one system's
// calculation (mode 3, pnlStp4_SystCalc) showing the result fields of the results layer as they
// are, and the content modes of the chart panels. Charts themselves come from the chart layer.
#pragma once

#include "TResultFieldLabels.h"
#include "TResultFields.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TEnergyResults;
class TProjectState;

class TEnergyEstimationView : public QWidget
{
    Q_OBJECT

  public:
    explicit TEnergyEstimationView(const TProjectState &state, QWidget *parent = nullptr);
    // Feature hiding; run once after the window is built.
    void CompleteConstruction();

    // Shows the texts (and colours) of the result fields.
    void ShowResults(const TEnergyResults &results);
    void SetStep4Mode(int mode); // 1 multi-system overview, 2 single-system overview, 3 one system
    int Step4Mode() const { return m_step4Mode; }
    void SetProjectName(const QString &name); // ProjectNameLabel
    // The text a result field shows now ("N/A" before a calculation).
    QString ResultFieldText(int number) const;
    // "Select individual system" (cboDefinedSystems): the systems tree fills it.
    QComboBox *DefinedSystemsList() const { return m_definedSystems; }

    // Shows or hides the buttons that open a chart tab (a tas… name as graphTabRequested gives it,
    // or ProjectPaybackTab for "&Payback Graph Total Project").
    void SetChartAvailable(const QString &tabName, bool available);
    static constexpr const char *ProjectPaybackTab = "tasGrph_Proj_Payb";
    // The tabs of the cumulative discounted cash flow, of the system and of the project.
    static constexpr const char *SystemLifeCycleTab = "tasGrph_Syst_LifeCycl";
    static constexpr const char *ProjectLifeCycleTab = "tasGrph_Proj_LifeCycl";

    // "Copy": the payback analysis and the overview's figures as tab-separated tables with a
    // header row, the texts as the labels show them.
    void CopyPaybackTableClick();
    void CopyOverviewClick();
    QString PaybackTableText() const;
    QString OverviewFiguresText() const;

  signals:
    void systemCalculationRequested();   // the single-system overview's button to one system's view
    void editSystemRequested();          // "&Edit/View System" (BitBtn13)
    void projectPaybackGraphRequested(); // "&Payback Graph Total Project" (BitBtn14)
    // A chart button: the name of the chart's tab (tasGrph_Syst_DutyCycl, tasGrph_Syst_Payb,
    // tasGrph_Syst_PowrRequ, tasGrph_Syst_AnnuEnrgUsge, tasGrph_Syst_EnrgSvng, tasGrph_Syst_AnnuCo2Emis).
    void graphTabRequested(const QString &tabName);
    void co2SettingsRequested(); // the button beside the CO2 sentence
    // The user chose an entry of cboDefinedSystems: its tag, the system's index.
    void definedSystemChosen(int systemIndex);

  private:
    QWidget *buildOverview();
    QWidget *buildSystemCalculation();
    QWidget *buildPaybackAnalysis(QWidget *parent);
    // The life-cycle figures of the system (offset 0) or of the project
    // (ResultField::LifeCycleProjectOffset) in a section of their own.
    QWidget *buildLifeCycle(const QString &objectName, int offset, QWidget *parent);
    QWidget *chartButtons(const QString &objectName, const QString &prefix, QWidget *parent);
    // Caption and value label of a figure in a section's grid.
    QLabel *addFigure(QGridLayout *grid, int row, const QString &captionName, const QString &captionText,
                      const QString &valueName);
    // The payback table's value columns all take the width of its widest text.
    void alignPaybackColumns();

    const TProjectState &m_state;
    int m_step4Mode = 0;
    TResultFields m_fields;
    TResultFieldLabels m_labels;
    QComboBox *m_definedSystems = nullptr;
    // The overview (project and system choice) and the system calculation, shown by the mode.
    QWidget *m_overview = nullptr;
    QWidget *m_systemCalculation = nullptr;
    QLabel *m_projectName = nullptr;
    QWidget *m_systemSelection = nullptr;
    QWidget *m_singleSystemButtons = nullptr;
    QWidget *m_multiSystemButtons = nullptr;
    QPushButton *m_projectPaybackButton = nullptr;
    // The chart buttons of both panels, and those of them that show the duty cycle.
    QList<QPushButton *> m_chartButtons;
    QList<QPushButton *> m_dutyCycleButtons;
    QLabel *m_typeCaption = nullptr;
    QLabel *m_paybackNote = nullptr;
    // Year 2 .. 5 of the utility rebate in the payback table.
    QWidget *m_rebateYears = nullptr;
    QList<QLabel *> m_paybackCells;
    bool m_rebateYearsShown = false;
};

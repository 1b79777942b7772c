// The editor's duty cycle: ten rows of flow and time percent, each with its label, its wet-bulb
// band (cooling towers) and its "Alt." choice (alternate rate); the total and a duplicate's mark;
// the chart of the rows and the buttons under it.
#pragma once

#include "ParameterNumbers.h"
#include "TSectionPanel.h"
#include "TrendLogDutyCycle.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TDutyCycleChart;
class TEditorEdits;
class TParameterEdit;
class TParameterFields;
class TProjectState;
class TXebEnergySystem;

class TDutyCycleSection : public TSectionPanel
{
    Q_OBJECT

  public:
    TDutyCycleSection(TEditorEdits &edits, TProjectState &state, TParameterFields &fields, QWidget *parent);

    // The flow-point labels: no caption, narrow, one empty entry and nothing selected.
    void CompleteFlowLabels();
    void HideSwitchedOffFeatures();
    void ShowWetBulbColumn(bool visible);
    void SetGraphButtonVisible(bool visible);

    // Checks the rows, shows the total, a duplicate and the chart; says what is wrong unless Silent.
    bool CheckDutyCycle(bool Silent);
    // The application's default rows (application 1 fan, 2 pump, 3 cooling tower), no labels.
    void RestoreDefaults(int application);
    void ClearAlternates();
    // The ten points of a trend log into the rows as typed ones (100 % first, no labels); "Alt."
    // only while the alternate rate is on, since nobody sees the column otherwise.
    void ShowImportedPoints(const TDutyCycleImport &import);
    void Load(const TXebEnergySystem &system);
    void Store(TXebEnergySystem &record) const;

  signals:
    void restoreClicked();
    void importClicked();
    void graphClicked();
    void edited();

  private:
    void buildRows(TEditorEdits &edits, QWidget *rows, QWidget *rowsHeading);
    QWidget *buildTotal(QWidget *rows);
    QWidget *buildGraph(QWidget *body);
    // A button under the chart, in the tab order after the rows and the buttons before it.
    QPushButton *addButton(const QString &objectName, const QString &text, const QString &toolTip);
    void evenRowHeights(const std::vector<QWidget *> &headings);
    void setTabOrderByRows();

    TProjectState &m_state;
    TParameterFields &m_fields;
    // Rows 1..10 at index 0..9.
    std::array<TParameterEdit *, FlowPercentCount> m_flows{};
    std::array<TParameterEdit *, FlowPercentCount> m_times{};
    std::array<QWidget *, FlowPercentCount> m_rowPanels{};
    std::array<QComboBox *, FlowPercentCount> m_flowLabels{};
    std::array<QLabel *, FlowPercentCount> m_wetBulbLabels{};
    std::array<QCheckBox *, FlowPercentCount> m_peakSelect{};
    QWidget *m_flowLabelColumn = nullptr;
    QWidget *m_wetBulbColumn = nullptr;
    QWidget *m_alternateColumn = nullptr;
    QLabel *m_totalDutyCycle = nullptr;
    QLabel *m_duplicateLabel = nullptr;
    TDutyCycleChart *m_dutyChart = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    std::vector<QPushButton *> m_buttons;
    QPushButton *m_graphButton = nullptr;
};

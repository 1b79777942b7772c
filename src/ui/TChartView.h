// A chart of the results drawn in a window: it keeps the chart data and draws it through the
// report library's chart drawing, so the window shows what the report prints. Its context menu
// (and SaveChartAsClick) saves the chart as a PNG picture or an SVG drawing.
#pragma once

#include "TChartData.h"
#include "TChartLook.h"

#include <QWidget>

#include <functional>
#include <memory>

class TChartDrawing;

class TChartView : public QWidget
{
    Q_OBJECT

  public:
    explicit TChartView(QWidget *parent = nullptr);
    ~TChartView() override;

    TChartData &Chart() { return m_chart; }
    const TChartData &Chart() const { return m_chart; }
    void SetChart(const TChartData &chart);
    // Draws again after the data changed.
    void ChartChanged();

    QColor BarColour() const { return m_look.BarColour; }
    // Colours the bars of a one-series chart (invalid: the series' own colour).
    void SetBarColour(const QColor &colour);

    // Saves the chart: PNG at the report's picture size, SVG for a name ending in ".svg".
    bool SaveChartAs(const QString &fileName) const;
    // "Save chart as…": asks for the file, named after the chart, and saves it.
    void SaveChartAsClick();
    // Replaces the file dialog (tests): given the suggested path, answers the chosen one or empty.
    void SetFileChooser(std::function<QString(QWidget *, const QString &)> chooser)
    {
        m_chooseFile = std::move(chooser);
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A save failed; the text says which file.
    void saveFailed(const QString &message);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  private:
    TChartData m_chart;
    TChartLook m_look;
    std::unique_ptr<TChartDrawing> m_drawing;
    std::function<QString(QWidget *, const QString &)> m_chooseFile;
};

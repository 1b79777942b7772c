/*
 * Shows one chart in a widget and saves it to a file. SetChart copies the data into m_chart, and
 * ChartChanged hands it, with the current look, to the drawing object; paintEvent then has that
 * object draw over a white background. Any change to the data or the look is seen only after it
 * passes through ChartChanged. Saving runs from the context menu to SaveChartAsClick, which
 * suggests a name in the pictures folder, asks the replaceable file chooser and emits saveFailed
 * when writing fails.
 */
#include "TChartView.h"

#include "ChartFileName.h"
#include "TChartDrawing.h"
#include "TChartPainter.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>

namespace
{
const QString PngFilter = QStringLiteral("PNG picture (*.png)");
const QString SvgFilter = QStringLiteral("SVG drawing (*.svg)");

// Adds the extension of the chosen filter when the name has none, so "report" with the SVG filter
// becomes "report.svg". A name with any suffix, or the empty name of a cancelled dialog, passes
// unchanged.
QString chooseFile(QWidget *owner, const QString &suggested)
{
    QString filter = PngFilter;
    const QString name = QFileDialog::getSaveFileName(owner, QObject::tr("Save Chart As"), suggested,
                                                      PngFilter + QStringLiteral(";;") + SvgFilter, &filter);
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + (filter == SvgFilter ? QStringLiteral(".svg") : QStringLiteral(".png"));
}
} // namespace

TChartView::TChartView(QWidget *parent)
    : QWidget(parent), m_drawing(std::make_unique<TChartDrawing>()), m_chooseFile(chooseFile)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TChartView::~TChartView() = default;

void TChartView::SetChart(const TChartData &chart)
{
    m_chart = chart;
    ChartChanged();
}

void TChartView::ChartChanged()
{
    m_drawing->SetChart(m_chart, m_look);
    update();
}

void TChartView::SetBarColour(const QColor &colour)
{
    // An equal colour returns early, so no redraw is scheduled.
    if (colour == m_look.BarColour) return;
    m_look.BarColour = colour;
    ChartChanged();
}

bool TChartView::SaveChartAs(const QString &fileName) const
{
    return SaveChartFile(m_chart, fileName, ChartPictureSize(m_chart));
}

void TChartView::SaveChartAsClick()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the platform reports no pictures folder or that folder
    // does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(ChartFileBaseName(m_chart) + QStringLiteral(".png"));
    const QString fileName = m_chooseFile ? m_chooseFile(this, suggested) : QString();
    if (fileName.isEmpty()) return;
    if (!SaveChartAs(fileName))
        emit saveFailed(
            tr("The chart could not be saved as \"%1\".").arg(QDir::toNativeSeparators(fileName)));
}

QSize TChartView::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 80, fm.height() * 24);
}

QSize TChartView::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 30, fm.height() * 10);
}

void TChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    m_drawing->Draw(painter, QRectF(rect()));
}

void TChartView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *save = menu.addAction(tr("Save Chart &As..."));
    save->setObjectName(QStringLiteral("actSaveChartAs"));
    connect(save, &QAction::triggered, this, &TChartView::SaveChartAsClick);
    menu.exec(event->globalPos());
}

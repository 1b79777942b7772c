// A picture of ours (SVG) drawn centred in the widget at its design size, and scaled down, keeping
// its proportions, when the widget is smaller (a small screen or 200 % scaling). The room around it
// takes the background colour, so a picture whose edges have that colour looks seamless.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QSvgRenderer;

// The factor a picture of `designSize` is drawn at in `area`: 1, or less when it does not fit.
double PictureScale(QSize area, QSize designSize);

class TPictureView : public QWidget
{
    Q_OBJECT

  public:
    TPictureView(const QString &objectName, const QString &fileName, QSize designSize,
                 QWidget *parent = nullptr);

    void SetBackground(const QColor &colour);
    QSize DesignSize() const { return m_designSize; }
    double Scale() const;
    // Where the picture is drawn, in the widget's coordinates.
    QRect PictureRect() const;
    QSize sizeHint() const override { return m_designSize; }
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QSvgRenderer *m_renderer;
    QSize m_designSize;
    QColor m_background;
    // The picture rendered at the size last painted: resizing is rare, painting is not.
    QPixmap m_cache;
};

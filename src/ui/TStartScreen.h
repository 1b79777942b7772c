// The start screen (pnlMain): our design picture of 1000 x 562 centred in Image2, with the four hot
// spots (HotSpot1 new project, HotSpot2 open project, HotSpot3 active project, HotSpot4
// documentation) placed over it and placed again on every resize.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

// Where a hot spot's top-left corner goes in an Image2 of `imageSize`: the design picture is
// centred, and (x, y) is the spot's place on it.
QPoint HotSpotPosition(QSize imageSize, QPoint designPoint);

class TStartScreen : public QWidget
{
    Q_OBJECT

  public:
    explicit TStartScreen(QWidget *parent = nullptr);

  signals:
    void newProjectRequested();
    void openProjectRequested();
    void activeProjectRequested();
    void documentationRequested();

  protected:
    void resizeEvent(QResizeEvent *event) override;
};

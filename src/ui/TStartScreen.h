// The start screen (pnlMain): our design picture of 1000 x 562 centred in Image2, with the four hot
// spots (HotSpot1 new project, HotSpot2 open project, HotSpot3 active project, HotSpot4
// documentation) placed over it and placed again on every resize. Below the new-project tile the
// web link URLA shows the maker's address.
//
// When Image2 is smaller than the design (a small screen, 200 % scaling), the picture and the hot
// spots shrink together so that nothing is cut off.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QLabel;
class TPictureView;
class THotSpot;

// Where a hot spot's top-left corner goes in an Image2 of `imageSize`: the design picture is
// centred, and (x, y) is the spot's place on it: round((width - 1000) / 2 + x), round((height -
// 562) / 2 + y), halves to even. In an Image2 smaller than the design, the design is scaled down
// (PictureScale) and the place with it.
QPoint HotSpotPosition(QSize imageSize, QPoint designPoint);

class TStartScreen : public QWidget
{
    Q_OBJECT

  public:
    explicit TStartScreen(QWidget *parent = nullptr);

    static QSize DesignSize() { return QSize(1000, 562); }
    THotSpot *HotSpot(int number) const; // 1..4
    TPictureView *Image() const { return m_image; }
    // The web address shown by URLA (the maker's site).
    void SetWebAddress(const QString &url);
    QLabel *WebAddressLink() const { return m_webLink; }

  signals:
    void newProjectRequested();
    void openProjectRequested();
    void activeProjectRequested();
    void documentationRequested();

  protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void PlaceHotSpots();

    TPictureView *m_image;
    THotSpot *m_hotSpots[4];
    QLabel *m_webLink;
};

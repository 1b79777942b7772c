// A large command button of the ribbon: the icon above the caption, a caption of several words
// broken into two balanced lines, and room for two lines on every button so that the buttons of a
// row line up.
#pragma once

#include <QToolButton>

// The caption as it is drawn: one line for a single word, else two lines broken at the blank that
// makes the longer line shortest.
QString RibbonCaptionLines(const QString &caption, const QFontMetrics &metrics);

class TRibbonButton : public QToolButton
{
    Q_OBJECT

  public:
    TRibbonButton(const QString &objectName, const QString &caption, const QIcon &icon,
                  const QString &statusTip, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;
};

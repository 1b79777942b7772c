// A label that acts as a hyperlink: underlined and blue, the hover colour and the pointing hand
// while the mouse is over it. A click opens its target (a file, a folder, a web or mailto address)
// with the desktop; without a target it is a plain label whose click is announced.
#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>

class TLink : public QLabel
{
    Q_OBJECT

  public:
    explicit TLink(QWidget *parent = nullptr);
    TLink(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    QString Link() const { return FLink; }
    void SetLink(const QString &target);
    QColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(const QColor &colour) { FHoverColor = colour; }

    // Opens the target, or announces the click when there is none.
    void Click();

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void setFontColour(const QColor &colour);

    QString FLink;
    QColor FHoverColor;
    QColor PrevColor;
    QCursor PrevCursor;
};

// One row of a backstage gallery: the document or folder picture, the name in bold over the path
// (" » " between its parts), the full path as tooltip and a pin toggle. Texts too long for the row
// are shortened in the middle, so that both ends of a path stay readable.
//
// Object names: lblGalleryIcon, lblGalleryCaption, lblGalleryDescription, btnGalleryPin.
#pragma once

#include "TRecentList.h"

#include <QWidget>

class QLabel;
class QToolButton;

class TBackstageGalleryRow : public QWidget
{
    Q_OBJECT

  public:
    explicit TBackstageGalleryRow(bool pinShown, QWidget *parent = nullptr);

    // Shows the item; the picture follows its image index.
    void ShowItem(const TRecentItem &item);
    QString Path() const { return m_item.Hint; }
    QString Caption() const { return m_item.Caption; }
    QString Description() const { return m_item.Description; }
    bool Pinned() const { return m_item.Pinned; }
    QToolButton *PinButton() const { return m_pin; }
    // A selected row draws its texts in the highlight's text colour.
    void SetSelected(bool selected);

  signals:
    void pressed();
    void activated(); // a click on the row outside its pin
    void pinToggled(bool pinned);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void Elide();
    void ShowPin();

    TRecentItem m_item;
    QLabel *m_icon;
    QLabel *m_caption;
    QLabel *m_description;
    QToolButton *m_pin;
    int m_imageIndex = -1;
    bool m_selected = false;
};

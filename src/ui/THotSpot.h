// A hot spot of the start screen: a clickable place over one of the start picture's tiles, with an
// icon, a caption (with its "&" accelerator) and, when there is room, a description that is also
// its tooltip. It takes the keyboard focus (Space, Enter) and shows hover, press and focus.
#pragma once

#include <QAbstractButton>

class THotSpot : public QAbstractButton
{
    Q_OBJECT

  public:
    THotSpot(const QString &objectName, const QString &caption, const QString &description, const QIcon &icon,
             QWidget *parent = nullptr);

    QString Description() const { return m_description; }
    // Whether the last painting had room for the description (tests and the screenshots look).
    bool DescriptionShown() const { return m_descriptionShown; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QString m_description;
    bool m_descriptionShown = false;
};

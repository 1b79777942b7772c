// A titled section of a step page or dialog: a heading over a frame, with a coloured side bar on
// the left that runs the panel's height (the side bar shape of the design). Its content goes into
// Body(); a hidden section takes no room in its column.
#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

class TSectionPanel : public QFrame
{
    Q_OBJECT

  public:
    TSectionPanel(const QString &objectName, const QString &title, QWidget *parent = nullptr);

    QWidget *Body() const { return m_body; }
    QLabel *TitleLabel() const { return m_title; }
    QWidget *SideBar() const { return m_sideBar; }
    void SetTitle(const QString &title);
    // Draws the heading in a colour (the setup dialog's project-level groups); an invalid colour
    // gives the palette's own back.
    void SetTitleColour(const QColor &colour);

  private:
    QLabel *m_title;
    QWidget *m_sideBar;
    QWidget *m_body;
};

/*
 * Builds the panel as a horizontal row. The row holds a fixed-width side bar, filled with the
 * palette's highlight colour, then a column of a bold title over a stretching body widget. The
 * names of the side bar, title and body are derived from the panel's object name.
 */
#include "TSectionPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int SideBarWidth = 4;
constexpr int PanelMargin = 8;
constexpr int TitleGap = 6;
} // namespace

TSectionPanel::TSectionPanel(const QString &objectName, const QString &title, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, PanelMargin, PanelMargin);
    row->setSpacing(PanelMargin);

    m_sideBar = new QWidget(this);
    // mid(3) drops the panel name's first three characters, so a panel named "grpPump" gives a
    // side bar named "shpPump".
    m_sideBar->setObjectName(QStringLiteral("shp") + objectName.mid(3));
    m_sideBar->setFixedWidth(SideBarWidth);
    m_sideBar->setAutoFillBackground(true);
    QPalette bar = m_sideBar->palette();
    bar.setColor(QPalette::Window, bar.color(QPalette::Highlight));
    m_sideBar->setPalette(bar);
    row->addWidget(m_sideBar);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, PanelMargin, 0, 0);
    column->setSpacing(TitleGap);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lbl") + objectName.mid(3) + QStringLiteral("_Titl"));
    QFont heading = m_title->font();
    heading.setBold(true);
    m_title->setFont(heading);
    // An empty title hides the label, so the column gives it no room.
    m_title->setVisible(!title.isEmpty());
    column->addWidget(m_title);
    m_body = new QWidget(this);
    m_body->setObjectName(objectName + QStringLiteral("_Body"));
    column->addWidget(m_body, 1);
    row->addLayout(column, 1);
}

void TSectionPanel::SetTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

void TSectionPanel::SetTitleColour(const QColor &colour)
{
    QPalette p = m_title->palette();
    // An invalid colour restores the panel's own text colour, not the label's previous one.
    p.setColor(QPalette::WindowText, colour.isValid() ? colour : palette().color(QPalette::WindowText));
    m_title->setPalette(p);
}

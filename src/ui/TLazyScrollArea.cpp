#include "TLazyScrollArea.h"

TLazyScrollArea::TLazyScrollArea(QWidget *page, QWidget *parent) : QScrollArea(parent), m_page(page)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    page->setParent(this);
    page->hide();
}

void TLazyScrollArea::showEvent(QShowEvent *event)
{
    if (!m_placed && m_page) {
        m_placed = true;
        setWidget(m_page);
    }
    QScrollArea::showEvent(event);
}

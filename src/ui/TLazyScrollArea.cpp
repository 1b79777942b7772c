/*
 * A scroll area that makes its page and puts it in view only when needed: Page() creates the page
 * once from the factory and keeps it as a hidden child, and the first showEvent places it in the
 * view.
 */
#include "TLazyScrollArea.h"

TLazyScrollArea::TLazyScrollArea(QWidget *page, QWidget *parent)
    : TLazyScrollArea([page] { return page; }, parent)
{
    // A page passed in directly is made the hidden child at once.
    Page();
}

TLazyScrollArea::TLazyScrollArea(std::function<QWidget *()> makePage, QWidget *parent)
    : QScrollArea(parent), m_makePage(std::move(makePage))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QWidget *TLazyScrollArea::Page()
{
    if (!m_page && m_makePage) {
        m_page = m_makePage();
        m_makePage = nullptr;
        m_page->setParent(this);
        m_page->hide();
    }
    return m_page;
}

void TLazyScrollArea::showEvent(QShowEvent *event)
{
    if (!m_placed && Page()) {
        m_placed = true;
        setWidget(m_page);
    }
    QScrollArea::showEvent(event);
}

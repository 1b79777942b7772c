// A scroll area that takes its page into the scrolled view only when it is first shown. Laying a
// page of wrapped texts out for the view is the costly part of building the window; pages the user
// has not opened yet cost nothing at start-up. Until then the page is a hidden child of the area,
// so that its controls are found by name like any other.
#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>

class TLazyScrollArea : public QScrollArea
{
  public:
    TLazyScrollArea(QWidget *page, QWidget *parent = nullptr);
    // A page that is made only when it is first shown or asked for.
    TLazyScrollArea(std::function<QWidget *()> makePage, QWidget *parent = nullptr);
    // The page, whether it is in the view yet or not (made now when it was not yet).
    QWidget *Page();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    std::function<QWidget *()> m_makePage;
    QPointer<QWidget> m_page;
    bool m_placed = false;
};

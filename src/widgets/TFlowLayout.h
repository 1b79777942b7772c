// Lays its members out on one line from the left, each `gap` after the one before; a member that
// would pass the right edge starts a new line `lineGap` below. Hidden members take no room.
#pragma once

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout
{
  public:
    TFlowLayout(QWidget *parent, int gap, int lineGap);
    explicit TFlowLayout(int gap, int lineGap) : TFlowLayout(nullptr, gap, lineGap) {}
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

  private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
    int m_lineGap;
};

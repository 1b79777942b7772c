// The labels of a page that show result fields, found by the fields' control names: each shows
// its field's text and, once a colour was written, that colour.
#pragma once

#include "TResultFields.h"

#include <QList>

#include <array>

class QLabel;
class QWidget;

class TResultFieldLabels
{
  public:
    // Finds the labels of every field under `root` (once the page is built).
    void Collect(const QWidget *root);
    void Show(const TResultFields &fields);
    // The labels of a field on this page; empty when the page has none.
    const QList<QLabel *> &Labels(int number) const;

  private:
    // The window's hundred fields, then the life-cycle fields.
    std::array<QList<QLabel *>, ResultFieldCount + LifeCycleFieldCount> m_labels;
};

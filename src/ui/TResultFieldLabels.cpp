#include "TResultFieldLabels.h"

#include <QLabel>
#include <QWidget>

namespace
{
// Every field number: the window's hundred, then the life-cycle fields.
template <typename F> void forEachNumber(F visit)
{
    for (int number = 0; number < ResultFieldCount; ++number)
        visit(number, static_cast<size_t>(number));
    for (int k = 0; k < LifeCycleFieldCount; ++k)
        visit(LifeCycleFieldFirst + k, static_cast<size_t>(ResultFieldCount + k));
}

// Where a field's labels are kept; the end for a number without a field.
size_t slotOf(int number)
{
    if (number >= 0 && number < ResultFieldCount) return static_cast<size_t>(number);
    if (number >= LifeCycleFieldFirst && number < LifeCycleFieldFirst + LifeCycleFieldCount)
        return static_cast<size_t>(ResultFieldCount + number - LifeCycleFieldFirst);
    return ResultFieldCount + LifeCycleFieldCount;
}
} // namespace

void TResultFieldLabels::Collect(const QWidget *root)
{
    forEachNumber([&](int number, size_t slot) {
        QList<QLabel *> &labels = m_labels[slot];
        labels.clear();
        for (const QString &name : TResultFields::ControlNames(number))
            if (auto *label = root->findChild<QLabel *>(name)) {
                // Names such as "<No Name>: 003" are text, never markup.
                label->setTextFormat(Qt::PlainText);
                labels.append(label);
            }
    });
}

void TResultFieldLabels::Show(const TResultFields &fields)
{
    forEachNumber([&](int number, size_t slot) {
        const TResultField &field = fields.Field(number);
        for (QLabel *label : m_labels[slot]) {
            label->setText(field.Text);
            // The fields keep a colour once written; without one the label keeps the palette's.
            if (!field.Colour.isValid()) continue;
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, field.Colour);
            label->setPalette(palette);
        }
    });
}

const QList<QLabel *> &TResultFieldLabels::Labels(int number) const
{
    static const QList<QLabel *> none;
    const size_t slot = slotOf(number);
    return slot < m_labels.size() ? m_labels[slot] : none;
}

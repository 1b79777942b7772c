#include "TResultFieldLabels.h"

#include <QLabel>
#include <QWidget>

void TResultFieldLabels::Collect(const QWidget *root)
{
    for (int number = 0; number < ResultFieldCount; ++number) {
        QList<QLabel *> &labels = m_labels[static_cast<size_t>(number)];
        labels.clear();
        for (const QString &name : TResultFields::ControlNames(number))
            if (auto *label = root->findChild<QLabel *>(name)) {
                // Names such as "<No Name>: 003" are text, never markup.
                label->setTextFormat(Qt::PlainText);
                labels.append(label);
            }
    }
}

void TResultFieldLabels::Show(const TResultFields &fields)
{
    for (int number = 0; number < ResultFieldCount; ++number) {
        const TResultField &field = fields.Field(number);
        for (QLabel *label : m_labels[static_cast<size_t>(number)]) {
            label->setText(field.Text);
            // The fields keep a colour once written; without one the label keeps the palette's.
            if (!field.Colour.isValid()) continue;
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, field.Colour);
            label->setPalette(palette);
        }
    }
}

const QList<QLabel *> &TResultFieldLabels::Labels(int number) const
{
    static const QList<QLabel *> none;
    return number >= 0 && number < ResultFieldCount ? m_labels[static_cast<size_t>(number)] : none;
}

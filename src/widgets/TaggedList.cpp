/*
 * Free functions over QComboBox that read each item's data as its integer tag. Each accepts a null
 * list and then does nothing, or answers -1, an empty text or the caller's default.
 */
#include "TaggedList.h"

#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace
{
// A dynamic property on the list is the mark that SetKeepNoSelection sets and SelectFirstItems
// reads back.
const char *const KeepNoSelectionProperty = "plenmarkKeepNoSelection";
}

void AddTaggedItem(QComboBox *list, const QString &text, int tag)
{
    if (!list || tag == -1) return;
    list->addItem(text, tag);
}

int SelectedTag(const QComboBox *list, int defaultTag)
{
    if (!list || list->currentIndex() < 0) return defaultTag;
    const QVariant data = list->currentData();
    // An item added without data has an invalid QVariant, and it also answers the default.
    return data.isValid() ? data.toInt() : defaultTag;
}

int IndexOfTag(const QComboBox *list, int tag)
{
    return list ? list->findData(tag) : -1;
}

void SelectByTag(QComboBox *list, int tag)
{
    const int index = IndexOfTag(list, tag);
    if (index >= 0) list->setCurrentIndex(index);
}

void SelectByIndex(QComboBox *list, int index)
{
    if (list && index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

QString TextByTag(const QComboBox *list, int tag)
{
    const int index = IndexOfTag(list, tag);
    return index >= 0 ? list->itemText(index) : QString();
}

QString TextByIndex(const QComboBox *list, int index)
{
    if (!list || index < 0 || index >= list->count()) return QString();
    return list->itemText(index);
}

void SelectFirstItems(QWidget *container)
{
    if (!container) return;
    // findChildren searches recursively, so lists inside nested containers are reached too.
    const auto lists = container->findChildren<QComboBox *>();
    for (QComboBox *list : lists) {
        if (list->property(KeepNoSelectionProperty).toBool()) continue;
        if (list->count() > 0) list->setCurrentIndex(0);
    }
}

void SetKeepNoSelection(QComboBox *list)
{
    if (list) list->setProperty(KeepNoSelectionProperty, true);
}

// Tagged list items: every item of a selection list carries an integer tag, the code the data
// stores for that choice (kept as the item's data).
#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Adds an item with a tag; nothing is added for tag -1.
void AddTaggedItem(QComboBox *list, const QString &text, int tag);
// The tag of the selected item, or `defaultTag` when none is selected.
int SelectedTag(const QComboBox *list, int defaultTag);
// Selects the first item with the tag; the selection stays when no item has it.
void SelectByTag(QComboBox *list, int tag);
// Selects the item at `index` when the index is in range.
void SelectByIndex(QComboBox *list, int index);
// The text of the first item with the tag (empty when none), or of the item at an index (empty
// when out of range).
QString TextByTag(const QComboBox *list, int tag);
QString TextByIndex(const QComboBox *list, int index);
// Index of the first item with the tag, -1 when none.
int IndexOfTag(const QComboBox *list, int tag);
// Selects item 0 of every list with items inside the container, its nested containers included;
// lists marked with KeepNoSelection are left alone.
void SelectFirstItems(QWidget *container);
// Marks a list that SelectFirstItems leaves without a selection (the flow-point labels).
void SetKeepNoSelection(QComboBox *list);

// The plain records the systems tree wrapper reads and answers: a category, a node and the settings
// of the root with its categories. Fields in alphabetical order.
#pragma once

#include <QList>
#include <QString>

struct TXebTreeCategory {
    int ImageIndex = -1;
    int SelectedIndex = -1;
    QString Title;
};

struct TXebTreeNode {
    int Category = -1;    // category number; -1 for none (the root)
    void *Data = nullptr; // the system's analysis object; a node never stores a system index
    int ImageIndex = -1;
    bool Selected = false;
    int SelectedIndex = -1;
    QString Title;
};

struct TXebTreeViewSettings {
    QList<TXebTreeCategory> Categories;
    int ImageIndex = -1;
    int SelectedIndex = -1;
    QString Title; // of the root
};

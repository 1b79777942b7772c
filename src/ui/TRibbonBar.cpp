#include "TRibbonBar.h"

#include <QAbstractButton>

TRibbonBar::TRibbonBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxRibbon1"));
}
void TRibbonBar::SetGroupsVisible(bool) {}
bool TRibbonBar::GroupsVisible() const
{
    return true;
}
void TRibbonBar::ActivateTab(const QString &) {}
QAbstractButton *TRibbonBar::Button(const QString &objectName) const
{
    return findChild<QAbstractButton *>(objectName);
}

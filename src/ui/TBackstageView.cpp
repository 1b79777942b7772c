#include "TBackstageView.h"

TBackstageView::TBackstageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxBackstageView"));
}
void TBackstageView::ActivateTab(const QString &) {}

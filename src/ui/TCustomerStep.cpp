#include "TCustomerStep.h"

#include <QLineEdit>

TCustomerStep::TCustomerStep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlStp1"));
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("ProjectName"));
}

void TCustomerStep::SetTitle(const QString &) {}
QLineEdit *TCustomerStep::ProjectNameEdit() const
{
    return findChild<QLineEdit *>(QStringLiteral("ProjectName"));
}
QString TCustomerStep::ProjectNameText() const
{
    return ProjectNameEdit()->text();
}
QString TCustomerStep::CustomerFieldText(TCustomerField) const
{
    return QString();
}
void TCustomerStep::LoadCustomerFields(const CustomerInfo_Rec &) {}
void TCustomerStep::ClearFields() {}

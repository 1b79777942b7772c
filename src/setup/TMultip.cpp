#include "TMultip.h"

#include "TProjectDocument.h"
#include "TReg.h"

TMultip::TMultip(TProjectDocument &document, TReg &store, QWidget *parent)
    : QDialog(parent), m_document(document), m_store(store)
{
    setObjectName(QStringLiteral("Multip"));
    setWindowTitle(QStringLiteral("Program Setup"));
}
TMultip::~TMultip() = default;
void TMultip::Load_Opt() {}
void TMultip::Load_Opt2() {}
void TMultip::Save_Opt() {}
bool TMultip::Execute(const QString &)
{
    return exec() == QDialog::Accepted;
}
QString TMultip::GetEfficiencyName(TVarg5EfficiencyType kind, int application) const
{
    return DefaultEfficiencyTypeName(kind, application);
}
QString TMultip::GetPowerUnits() const
{
    return QStringLiteral("HP");
}
QString TMultip::GetPressureUnits() const
{
    return QStringLiteral("ft wg");
}
QString TMultip::CarbonFactorText(int) const { return QString(); }
void TMultip::SetCarbonFactorText(int, const QString &) {}
int TMultip::CarbonFootprintChoice() const { return -1; }
void TMultip::SetCarbonFootprintChoice(int) {}
QString TMultip::CarbonFootprintDescription() const { return QString(); }
void TMultip::SetCarbonFootprintDescription(const QString &) {}
int TMultip::CurrencyChoice() const { return -1; }
void TMultip::SetCurrencyChoice(int) {}
QString TMultip::CustomCurrencyText() const { return QString(); }
void TMultip::SetCustomCurrencyText(const QString &) {}
QString TMultip::CurveFieldText(TVarg5EfficiencyType, int) const { return QString(); }
void TMultip::SetCurveFieldText(TVarg5EfficiencyType, int, const QString &) {}
bool TMultip::CurveSelected(TVarg5EfficiencyType) const { return false; }
void TMultip::SetCurveSelected(TVarg5EfficiencyType, bool) {}
QString TMultip::CustomTitle(int) const { return QString(); }
void TMultip::SetCustomTitle(int, const QString &) {}
bool TMultip::PreferenceChecked(int) const { return false; }
void TMultip::SetPreferenceChecked(int, bool) {}
bool TMultip::UpdateCheckChecked() const { return false; }
void TMultip::SetUpdateCheckChecked(bool) {}
bool TMultip::PowerInKw() const { return false; }
void TMultip::SetPowerInKw(bool) {}
bool TMultip::MetricUnits() const { return false; }
void TMultip::SetMetricUnits(bool) {}
QString TMultip::PreparedByText() const { return QString(); }
void TMultip::SetPreparedByText(const QString &) {}
QString TMultip::CompanyInfoText() const { return QString(); }
void TMultip::SetCompanyInfoText(const QString &) {}
QString TMultip::LogoFileNameText() const { return QString(); }
void TMultip::SetLogoFileNameText(const QString &) {}

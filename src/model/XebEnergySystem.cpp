// The input record of one system: validating setters and change notification.
#include "XebEnergy.h"

#include "ParameterTable.h"

#include <algorithm>
#include <cmath>

// The project pointer may be null. Compatibility mode and motor power then fall back to bcmKorvane
// and horsepower.
TXebEnergySystem::TXebEnergySystem(const TXebProjectContext *project) : m_project(project)
{
}

TXebEnergySystem::~TXebEnergySystem()
{
    // Clears the handlers so no notification reaches a listener once the system is gone.
    Destroy();
}

// Any handlers registered before are dropped, and Success is always true at the end.
void TXebEnergySystem::Create(bool &Success)
{
    Success = false;
    m_bcsClassState = TXebClassState::Initializing;
    m_lstChangeEventHandlers.clear();
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

void TXebEnergySystem::Destroy()
{
    m_lstChangeEventHandlers.clear();
    m_bcsClassState = TXebClassState::Uninitialized;
}

void TXebEnergySystem::AddChangeEventHandler(bool &Success, const TXebEnergySystemChangeEvent &Handler)
{
    Success = false;
    // A null Code is refused. A handler already present, as compared by ==, is not added twice,
    // yet the call still succeeds.
    if (!IsInitialized() || Handler.Code == nullptr) return;
    if (std::find(m_lstChangeEventHandlers.begin(), m_lstChangeEventHandlers.end(), Handler) ==
        m_lstChangeEventHandlers.end())
        m_lstChangeEventHandlers.push_back(Handler);
    Success = true;
}

void TXebEnergySystem::RemoveChangeEventHandler(bool &Success, const TXebEnergySystemChangeEvent &Handler)
{
    Success = false;
    // Removing a handler that is not registered still reports success.
    if (!IsInitialized() || Handler.Code == nullptr) return;
    auto it = std::find(m_lstChangeEventHandlers.begin(), m_lstChangeEventHandlers.end(), Handler);
    if (it != m_lstChangeEventHandlers.end()) m_lstChangeEventHandlers.erase(it);
    Success = true;
}

void TXebEnergySystem::Notify(TXebEnergySystemValue ValueChanged)
{
    // By index, so that a handler that adds or removes handlers cannot invalidate the loop.
    for (size_t k = 0; k < m_lstChangeEventHandlers.size(); ++k) {
        // The handler is copied before the call, so it stays valid even if the handler changes the
        // list. Because size() is read on every pass, a handler added during Notify is also called
        // in this pass.
        const TXebEnergySystemChangeEvent h = m_lstChangeEventHandlers[k];
        h.Code(h.Target, this, ValueChanged);
    }
}

TXebCompatibilityMode TXebEnergySystem::ProjectCompatibilityMode() const
{
    // The project's mode drives the horsepower and kilowatt conversions in SetMtr_Hp and
    // SetMtr_Kw.
    return m_project ? m_project->CompatibilityMode() : bcmKorvane;
}

// Used by the real-valued inputs that enter the calculation. NaN, negative values and unchanged
// values are ignored without notifying. Returns whether the field changed.
bool TXebEnergySystem::setReal(float &field, float value, TXebEnergySystemValue id)
{
    if (!IsInitialized() || std::isnan(value) || value < 0 || field == value) return false;
    field = value;
    // Handlers run after the store, so they see the new value.
    Notify(id);
    return true;
}

// Unlike setReal, it checks no range, so any value of T is stored if it differs.
template <typename T> void TXebEnergySystem::setPlain(T &field, T value, TXebEnergySystemValue id)
{
    if (!IsInitialized() || field == value) return;
    field = value;
    Notify(id);
}

void TXebEnergySystem::Clear(bool &Success)
{
    Success = false;
    // Every setter below notifies only for fields that actually change, so a system already clear
    // raises no notifications.
    if (!IsInitialized()) return;
    SetAlternate_Rate(0);
    SetApplication_Description(QString());
    SetApplication_Type(0);
    SetAutoSearchChanged(false);
    SetAutoSearchDrive(false);
    SetBypass_Required(0);
    SetCatalog_Number(QString());
    SetDays_PerWeek(0);
    SetDemand_Charge(0);
    SetDemand_Rebate(0);
    SetDrive_MotorEfficiency(0);
    SetDrive_Sell_Price(0);
    // SetFla, SetHead, SetVoltage and the string and auto-search setters store without notifying.
    SetFla(0);
    // The flow control is cleared before the across-the-line flag, the same order that
    // ProjectChangeHandler's comment relies on.
    SetFlow_Control(0);
    SetFlow_IsAcrossTheLine(false);
    SetHead(0);
    SetHours_PerDay(0);
    SetHours_PerYear(0);
    SetHoursSelect(0);
    SetInstallation_Cost(0);
    SetKw_Kva(0);
    SetMotor_EfficiencyLostPerRewind(0);
    SetMotor_NumberOfTimesRewound(0);
    SetMotor_Price(0);
    SetMotor_Rpm(0);
    SetMtr_Eff(0);
    // Hp is set first and also derives Kw. SetMtr_Kw(0) then acts only if that derived Kw is not
    // 0.
    SetMtr_Hp(0);
    SetMtr_Kw(0);
    SetSystems(0);
    SetUtility_MotorPowerRebate(0);
    SetUtility_MotorPowerRebateInterval(0);
    SetUtility_MotorPowerRebatePer(0);
    SetUtility_Name(QString());
    SetUtility_Rate(0);
    SetVoltage(0);
    SetWeeks_PerYear(0);
    SetDriveSeries(0);
    for (int i = 1; i <= FlowPercentCount; ++i) {
        SetFlow_Percent(i, 0);
        SetFlow_PercentLabel(i, QString());
        SetFlow_Time(i, 0);
        SetFlow_IsPeak(i, false);
    }
    Success = true;
}

void TXebEnergySystem::Clone(bool &Success, const TXebEnergySystem *Source)
{
    Success = false;
    // A null source or an uninitialized target copies nothing and leaves Success false.
    if (!IsInitialized() || Source == nullptr) return;
    const TXebEnergySystem &s = *Source;
    SetAlternate_Rate(s.m_sngUtility_AlternateRate);
    SetApplication_Description(s.m_strApplication_Description);
    SetApplication_Type(s.m_intApplication_Type);
    SetAutoSearchChanged(s.m_blnAutoSearch_Changed);
    SetAutoSearchDrive(s.m_blnAutoSearch_Drive);
    SetBypass_Required(s.m_wrdBypassRequired);
    SetCatalog_Number(s.m_strCatalogNumber);
    SetDays_PerWeek(s.m_wrdOperation_DaysPerWeek);
    SetDemand_Charge(s.m_sngUtility_DemandCharge);
    SetDemand_Rebate(s.m_sngUtility_DemandChargeRebate);
    SetDrive_MotorEfficiency(s.m_sngDrive_MotorEfficiency);
    SetDrive_Sell_Price(s.m_sngDrive_Price);
    SetFla(s.m_sngMotor_Fla);
    // Flow control is copied before the across-the-line flag, so the project sees the control
    // change first.
    SetFlow_Control(s.m_intFlow_Type);
    SetFlow_IsAcrossTheLine(s.m_blnFlow_IsAcrossTheLine);
    SetHead(s.m_sngFlow_MinimumHead);
    SetHours_PerDay(s.m_wrdOperation_HoursPerDay);
    SetHours_PerYear(s.m_wrdOperation_HoursPerYear);
    SetHoursSelect(s.m_wrdOperation_HoursSelection);
    SetInstallation_Cost(s.m_sngDrive_InstallationCost);
    SetKw_Kva(s.m_intKwKva);
    SetMotor_EfficiencyLostPerRewind(s.m_sngMotor_EfficiencyLostPerRewind);
    SetMotor_NumberOfTimesRewound(s.m_sngMotor_NumberOfTimesRewound);
    SetMotor_Price(s.m_sngMotor_Price);
    SetMotor_Rpm(s.m_intMotor_Rpm);
    SetMtr_Eff(s.m_sngMotor_Efficiency);
    // Hp is copied first and recomputes Kw. If that result differs from the source's Kw, SetMtr_Kw
    // stores the source's Kw and overwrites Hp with the value converted back from it.
    SetMtr_Hp(s.m_sngMotor_PowerHp);
    SetMtr_Kw(s.m_sngMotor_PowerKw);
    // Values a setter rejects, such as a NaN real, are skipped, and the target keeps its own.
    SetSystems(s.m_wrdNumberOfSystems);
    SetUtility_MotorPowerRebate(s.m_sngUtility_MotorPowerRebate);
    SetUtility_MotorPowerRebateInterval(s.m_wrdUtility_MotorPowerRebateInterval);
    SetUtility_MotorPowerRebatePer(s.m_intUtility_MotorPowerRebatePer);
    SetUtility_Name(s.m_strUtility_Name);
    SetUtility_Rate(s.m_sngUtility_Rate);
    SetVoltage(s.m_intMotor_Voltage);
    SetWeeks_PerYear(s.m_wrdOperation_WeeksPerYear);
    SetDriveSeries(s.m_wrdDriveSeries);
    for (int i = 1; i <= FlowPercentCount; ++i) {
        SetFlow_Percent(i, s.m_wrdFlow_Percent[static_cast<size_t>(i)]);
        SetFlow_PercentLabel(i, s.m_strFlow_PercentLabel[static_cast<size_t>(i)]);
        SetFlow_Time(i, s.m_wrdFlow_Time[static_cast<size_t>(i)]);
        SetFlow_IsPeak(i, s.m_blnFlow_IsPeak[static_cast<size_t>(i)]);
    }
    Success = true;
}

bool TXebEnergySystem::IsEqual(bool &Success, const TXebEnergySystem *Source) const
{
    Success = false;
    // An uninitialized system or a null source returns false with Success false, which is not a
    // real comparison result.
    if (!IsInitialized() || Source == nullptr) return false;
    Success = true;
    const TXebEnergySystem &s = *Source;
    // Floats are compared exactly, and the per-percent arrays are compared whole, including their
    // unused element 0.
    return m_blnFlow_IsAcrossTheLine == s.m_blnFlow_IsAcrossTheLine &&
           m_blnFlow_IsPeak == s.m_blnFlow_IsPeak && m_blnAutoSearch_Changed == s.m_blnAutoSearch_Changed &&
           m_blnAutoSearch_Drive == s.m_blnAutoSearch_Drive &&
           m_intApplication_Type == s.m_intApplication_Type && m_intFlow_Type == s.m_intFlow_Type &&
           m_intKwKva == s.m_intKwKva && m_intMotor_Rpm == s.m_intMotor_Rpm &&
           m_intMotor_Voltage == s.m_intMotor_Voltage &&
           m_intUtility_MotorPowerRebatePer == s.m_intUtility_MotorPowerRebatePer &&
           m_sngDrive_InstallationCost == s.m_sngDrive_InstallationCost &&
           m_sngDrive_MotorEfficiency == s.m_sngDrive_MotorEfficiency &&
           m_sngDrive_Price == s.m_sngDrive_Price && m_sngFlow_MinimumHead == s.m_sngFlow_MinimumHead &&
           m_sngMotor_Efficiency == s.m_sngMotor_Efficiency &&
           m_sngMotor_EfficiencyLostPerRewind == s.m_sngMotor_EfficiencyLostPerRewind &&
           m_sngMotor_Fla == s.m_sngMotor_Fla &&
           m_sngMotor_NumberOfTimesRewound == s.m_sngMotor_NumberOfTimesRewound &&
           m_sngMotor_PowerHp == s.m_sngMotor_PowerHp && m_sngMotor_PowerKw == s.m_sngMotor_PowerKw &&
           m_sngMotor_Price == s.m_sngMotor_Price &&
           m_sngUtility_AlternateRate == s.m_sngUtility_AlternateRate &&
           m_sngUtility_DemandCharge == s.m_sngUtility_DemandCharge &&
           m_sngUtility_DemandChargeRebate == s.m_sngUtility_DemandChargeRebate &&
           m_sngUtility_MotorPowerRebate == s.m_sngUtility_MotorPowerRebate &&
           m_sngUtility_Rate == s.m_sngUtility_Rate &&
           m_strApplication_Description == s.m_strApplication_Description &&
           m_strCatalogNumber == s.m_strCatalogNumber && m_strFlow_PercentLabel == s.m_strFlow_PercentLabel &&
           m_strUtility_Name == s.m_strUtility_Name && m_wrdBypassRequired == s.m_wrdBypassRequired &&
           m_wrdDriveSeries == s.m_wrdDriveSeries && m_wrdFlow_Percent == s.m_wrdFlow_Percent &&
           m_wrdFlow_Time == s.m_wrdFlow_Time && m_wrdNumberOfSystems == s.m_wrdNumberOfSystems &&
           m_wrdUtility_MotorPowerRebateInterval == s.m_wrdUtility_MotorPowerRebateInterval &&
           m_wrdOperation_DaysPerWeek == s.m_wrdOperation_DaysPerWeek &&
           m_wrdOperation_HoursPerDay == s.m_wrdOperation_HoursPerDay &&
           m_wrdOperation_HoursPerYear == s.m_wrdOperation_HoursPerYear &&
           m_wrdOperation_HoursSelection == s.m_wrdOperation_HoursSelection &&
           m_wrdOperation_WeeksPerYear == s.m_wrdOperation_WeeksPerYear;
}

void TXebEnergySystem::Flow_Percent_AsArray(TFlowPercentArray_Single &Values) const
{
    // An uninitialized system leaves Values untouched. Element 0 is never written.
    if (!IsInitialized()) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[static_cast<size_t>(i)] = m_wrdFlow_Percent[static_cast<size_t>(i)];
}

void TXebEnergySystem::Flow_Time_AsArray(TFlowPercentArray_Single &Values) const
{
    if (!IsInitialized()) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[static_cast<size_t>(i)] = m_wrdFlow_Time[static_cast<size_t>(i)];
}

float TXebEnergySystem::Motor_Power() const
{
    // The project's unit choice picks the field; with no project, horsepower is returned.
    return (m_project && m_project->Power_Kw_Selected()) ? m_sngMotor_PowerKw : m_sngMotor_PowerHp;
}

QString TXebEnergySystem::GetFlow_PercentLabel(int i) const
{
    // Bad indices and an uninitialized system give an empty string.
    return (IsInitialized() && IsFlowPercentIndex(i)) ? m_strFlow_PercentLabel[static_cast<size_t>(i)]
                                                      : QString();
}

// Setters that notify.
void TXebEnergySystem::SetAlternate_Rate(float v)
{
    setReal(m_sngUtility_AlternateRate, v, esvUtility_AlternateRate);
}
void TXebEnergySystem::SetApplication_Type(qint32 v)
{
    setPlain(m_intApplication_Type, v, esvApplication_Type);
}
void TXebEnergySystem::SetBypass_Required(quint16 v)
{
    setPlain(m_wrdBypassRequired, v, esvBypassRequired);
}
void TXebEnergySystem::SetDriveSeries(quint16 v)
{
    setPlain(m_wrdDriveSeries, v, esvDriveSeries);
}
void TXebEnergySystem::SetDays_PerWeek(quint16 v)
{
    setPlain(m_wrdOperation_DaysPerWeek, v, esvOperation_DaysPerWeek);
}
void TXebEnergySystem::SetDemand_Charge(float v)
{
    setReal(m_sngUtility_DemandCharge, v, esvUtility_DemandCharge);
}
void TXebEnergySystem::SetDemand_Rebate(float v)
{
    setReal(m_sngUtility_DemandChargeRebate, v, esvUtility_DemandChargeRebate);
}
void TXebEnergySystem::SetDrive_MotorEfficiency(float v)
{
    setReal(m_sngDrive_MotorEfficiency, v, esvDrive_MotorEfficiency);
}
void TXebEnergySystem::SetDrive_Sell_Price(float v)
{
    setReal(m_sngDrive_Price, v, esvDrive_Price);
}
void TXebEnergySystem::SetFlow_Control(qint32 v)
{
    setPlain(m_intFlow_Type, v, esvFlow_Type);
}
void TXebEnergySystem::SetFlow_IsAcrossTheLine(bool v)
{
    setPlain(m_blnFlow_IsAcrossTheLine, v, esvFlow_IsAcrossTheLine);
}
void TXebEnergySystem::SetHours_PerDay(quint16 v)
{
    setPlain(m_wrdOperation_HoursPerDay, v, esvOperation_HoursPerDay);
}
void TXebEnergySystem::SetHours_PerYear(quint16 v)
{
    setPlain(m_wrdOperation_HoursPerYear, v, esvOperation_HoursPerYear);
}
void TXebEnergySystem::SetHoursSelect(quint16 v)
{
    setPlain(m_wrdOperation_HoursSelection, v, esvOperation_HoursSelection);
}
void TXebEnergySystem::SetInstallation_Cost(float v)
{
    setReal(m_sngDrive_InstallationCost, v, esvDrive_InstallationCost);
}
void TXebEnergySystem::SetKw_Kva(qint32 v)
{
    setPlain(m_intKwKva, v, esvKwKva);
}
void TXebEnergySystem::SetMotor_EfficiencyLostPerRewind(float v)
{
    setReal(m_sngMotor_EfficiencyLostPerRewind, v, esvMotor_EfficiencyLostPerRewind);
}
void TXebEnergySystem::SetMotor_NumberOfTimesRewound(float v)
{
    setReal(m_sngMotor_NumberOfTimesRewound, v, esvMotor_NumberOfTimesRewound);
}
void TXebEnergySystem::SetMotor_Price(float v)
{
    setReal(m_sngMotor_Price, v, esvMotor_Price);
}
void TXebEnergySystem::SetMotor_Rpm(qint32 v)
{
    // A negative speed is ignored silently.
    if (v >= 0) setPlain(m_intMotor_Rpm, v, esvMotor_Rpm);
}
void TXebEnergySystem::SetMtr_Eff(float v)
{
    setReal(m_sngMotor_Efficiency, v, esvMotor_Efficiency);
}

void TXebEnergySystem::SetMtr_Hp(float v)
{
    // Horsepower and kilowatts are kept consistent, with the other field derived through the
    // project's compatibility mode.
    if (!IsInitialized() || std::isnan(v) || v < 0 || m_sngMotor_PowerHp == v) return;
    m_sngMotor_PowerHp = v;
    m_sngMotor_PowerKw = static_cast<float>(HpToKw(v, ProjectCompatibilityMode()));
    // Only esvMotor_PowerHp is sent, although the kilowatt field changed too.
    Notify(esvMotor_PowerHp);
}

void TXebEnergySystem::SetMtr_Kw(float v)
{
    if (!IsInitialized() || std::isnan(v) || v < 0 || m_sngMotor_PowerKw == v) return;
    m_sngMotor_PowerKw = v;
    m_sngMotor_PowerHp = static_cast<float>(KwToHp(v, ProjectCompatibilityMode()));
    // Only esvMotor_PowerKw is sent, although the horsepower field changed too.
    Notify(esvMotor_PowerKw);
}

void TXebEnergySystem::SetMotor_Power(float v)
{
    // The value is read in the project's chosen unit, and the other unit follows from it.
    if (m_project && m_project->Power_Kw_Selected())
        SetMtr_Kw(v);
    else
        SetMtr_Hp(v);
}

void TXebEnergySystem::SetSystems(quint16 v)
{
    setPlain(m_wrdNumberOfSystems, v, esvNumberOfSystems);
}
void TXebEnergySystem::SetUtility_MotorPowerRebate(float v)
{
    setReal(m_sngUtility_MotorPowerRebate, v, esvUtility_MotorPowerRebate);
}
void TXebEnergySystem::SetUtility_MotorPowerRebateInterval(quint16 v)
{
    setPlain(m_wrdUtility_MotorPowerRebateInterval, v, esvUtility_MotorPowerRebateInterval);
}
void TXebEnergySystem::SetUtility_MotorPowerRebatePer(qint32 v)
{
    setPlain(m_intUtility_MotorPowerRebatePer, v, esvUtility_MotorPowerRebatePer);
}
void TXebEnergySystem::SetUtility_Rate(float v)
{
    setReal(m_sngUtility_Rate, v, esvUtility_Rate);
}
void TXebEnergySystem::SetWeeks_PerYear(quint16 v)
{
    setPlain(m_wrdOperation_WeeksPerYear, v, esvOperation_WeeksPerYear);
}

// Values that do not enter the calculation are written without notification.
void TXebEnergySystem::SetApplication_Description(const QString &v)
{
    // These setters also skip the IsInitialized check and accept any value.
    m_strApplication_Description = v;
}
void TXebEnergySystem::SetAutoSearchChanged(bool v)
{
    m_blnAutoSearch_Changed = v;
}
void TXebEnergySystem::SetAutoSearchDrive(bool v)
{
    m_blnAutoSearch_Drive = v;
}
void TXebEnergySystem::SetCatalog_Number(const QString &v)
{
    m_strCatalogNumber = v;
}
void TXebEnergySystem::SetFla(float v)
{
    m_sngMotor_Fla = v;
}
void TXebEnergySystem::SetHead(float v)
{
    m_sngFlow_MinimumHead = v;
}
void TXebEnergySystem::SetUtility_Name(const QString &v)
{
    m_strUtility_Name = v;
}
void TXebEnergySystem::SetVoltage(qint32 v)
{
    m_intMotor_Voltage = v;
}

void TXebEnergySystem::SetFlow_Percent(int i, quint16 v)
{
    // An invalid index is ignored. The notification names the value but not which index changed.
    if (IsFlowPercentIndex(i)) setPlain(m_wrdFlow_Percent[static_cast<size_t>(i)], v, esvFlow_Percent);
}

void TXebEnergySystem::SetFlow_Time(int i, quint16 v)
{
    if (IsFlowPercentIndex(i)) setPlain(m_wrdFlow_Time[static_cast<size_t>(i)], v, esvFlow_Time);
}

void TXebEnergySystem::SetFlow_IsPeak(int i, bool v)
{
    if (IsFlowPercentIndex(i)) setPlain(m_blnFlow_IsPeak[static_cast<size_t>(i)], v, esvFlow_IsPeak);
}

void TXebEnergySystem::SetFlow_PercentLabel(int i, const QString &v)
{
    // Unlike the other per-percent setters, this one also checks IsInitialized itself before
    // comparing.
    if (!IsFlowPercentIndex(i) || !IsInitialized()) return;
    QString &field = m_strFlow_PercentLabel[static_cast<size_t>(i)];
    if (field == v) return;
    field = v;
    // A label change notifies although labels are not among the values the project reacts to.
    Notify(esvFlow_PercentLabel);
}

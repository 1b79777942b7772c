// The energy model: the input record of one system, its lazily computed energy, demand, CO2 and
// payback figures, and the project that owns 250 system slots and adds them up.
//
// Indices of the domain are 1-based: flow control 1..7 (1 the drive, 2 across the line, 3 the
// system's own control, 4..7 without data), duty point 1..10, payback year 1..7 (investment,
// years 1 to 5, total), system slot 1..250. Inputs are 32-bit floats ("single") as in stored
// projects; results are doubles.
#pragma once

#include "LifeCycle.h"
#include "ParameterNumbers.h"
#include "XebShared.h"

#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

// Tables indexed by flow control are sized FlowControlCount + 1, so indices 1..7 are used as they
// are; the range-checked getters never reach element 0.
constexpr int FlowControlCount = 7;
// Likewise each payback row holds 8 entries, of which only 1..7 are read through the getters.
constexpr int PaybackYearCount = 7;
// The project's slot vector maps slot 1..250 to element 0..249, unlike the flow-control and
// payback tables, which leave element 0 unused.
constexpr int SystemSlotCount = 250;

// The flow controls the results show: the drive, across the line, the system's own control.
constexpr int FlowControlDrive = 1;
// GetFlowControl_IsAcrossTheLine always counts this index as across the line. Indices 3..7 count
// only when the record's Flow_IsAcrossTheLine flag is set, and index 1 never does.
constexpr int FlowControlAcrossTheLine = 2;
constexpr int FlowControlOwn = 3;
// Payback years: the investment column, the five years of operation and their total.
constexpr int PaybackYearInvestment = 1;
// PaybackYearFirst..PaybackYearLast span the five operating years, columns 2..6, between the
// investment and the total.
constexpr int PaybackYearFirst = 2;
constexpr int PaybackYearLast = 6;
constexpr int PaybackYearTotal = 7;

// Every range-checked getter below uses these tests to answer 0 or false instead of indexing past
// a table. For example, FC 0 or 8 fails, and 1 and 7 pass.
constexpr bool IsFlowControlIndex(int FC)
{
    return FC >= 1 && FC <= FlowControlCount;
}
constexpr bool IsFlowPercentIndex(int I)
{
    return I >= 1 && I <= FlowPercentCount;
}
constexpr bool IsPaybackYearIndex(int Y)
{
    return Y >= 1 && Y <= PaybackYearCount;
}

// One element more than FlowPercentCount, so the duty-point index is used directly. The Flow
// getters check 1..FlowPercentCount first, so they never read element 0.
template <typename T> using TFlowPercentArray = std::array<T, FlowPercentCount + 1>; // index 1..10
using TFlowPercentArray_Boolean = TFlowPercentArray<bool>;
using TFlowPercentArray_Single = TFlowPercentArray<float>;
using TFlowPercentArray_String = TFlowPercentArray<QString>;
using TFlowPercentArray_Word = TFlowPercentArray<quint16>;
using TPaybackYearArray_Single = std::array<float, PaybackYearCount + 1>; // index 1..7

// Names the record field that changed; it is the valueChanged argument of a change handler. The
// values are written out explicitly, 0..42, so adding a name cannot renumber the others.
enum TXebEnergySystemValue {
    esvApplication_Description = 0,
    esvApplication_Type = 1,
    esvAutoSearch_Changed = 2,
    esvAutoSearch_Drive = 3,
    esvBypassRequired = 4,
    esvCatalogNumber = 5,
    esvDrive_InstallationCost = 6,
    esvDrive_MotorEfficiency = 7,
    esvDrive_Price = 8,
    esvFlow_IsAcrossTheLine = 9,
    esvFlow_IsPeak = 10,
    esvFlow_MinimumHead = 11,
    esvFlow_Percent = 12,
    esvFlow_PercentLabel = 13,
    esvFlow_Time = 14,
    esvFlow_Type = 15,
    esvKwKva = 16,
    esvMotor_Efficiency = 17,
    esvMotor_EfficiencyLostPerRewind = 18,
    esvMotor_Fla = 19,
    esvMotor_NumberOfTimesRewound = 20,
    esvMotor_PowerHp = 21,
    esvMotor_PowerKw = 22,
    esvMotor_Price = 23,
    esvMotor_Rpm = 24,
    esvMotor_Voltage = 25,
    esvNumberOfSystems = 26,
    esvOperation_DaysPerWeek = 27,
    esvOperation_HoursPerDay = 28,
    esvOperation_HoursPerYear = 29,
    esvOperation_HoursSelection = 30,
    esvOperation_WeeksPerYear = 31,
    esvUtility_AlternateRate = 32,
    esvUtility_DemandCharge = 33,
    esvUtility_DemandChargeRebate = 34,
    esvUtility_IncentiveRebate = 35,
    esvUtility_IncentiveRebateInterval = 36,
    esvUtility_MotorPowerRebate = 37,
    esvUtility_MotorPowerRebateInterval = 38,
    esvUtility_MotorPowerRebatePer = 39,
    esvUtility_Name = 40,
    esvUtility_Rate = 41,
    esvDriveSeries = 42
};

// Declared ahead because the change event and the project refer to these classes before their
// definitions.
class TXebEnergySystem;
class TXebEnergyProjectAnalysis;

// Simple payback in years from the yearly saved cost and the cumulative payback of the investment
// column (year 1) and of the fifth year (year 6): infinite when nothing is saved, 0 when the
// investment pays for itself at once, 6 when five years do not recover it.
double PaybackTime(double savedCostPerYear, double cumulativeYear1, double cumulativeYear6);

// A change handler: a plain function called with its target. Two handlers are the same when both
// the function and the target are the same.
struct TXebEnergySystemChangeEvent {
    // A plain function pointer rather than a closure. Target is handed back as the first argument,
    // so a static member with this signature, such as OwnChangeHandler or ProjectChangeHandler,
    // can serve as Code. A null Code is the default of an unset event.
    void (*Code)(void *target, TXebEnergySystem *sender, TXebEnergySystemValue valueChanged) = nullptr;
    void *Target = nullptr;
    bool operator==(const TXebEnergySystemChangeEvent &o) const
    {
        return Code == o.Code && Target == o.Target;
    }
};

// Where a record finds the power unit and the calculation model of its project.
class TXebProjectContext
{
  public:
    // Virtual, so a project can be destroyed through this interface.
    virtual ~TXebProjectContext() = default;
    // The project answers from its m_blnPower_IsInKw field.
    virtual bool Power_Kw_Selected() const = 0;
    // The project answers from m_bcmCompatibilityMode, which is bcmTessary until set.
    virtual TXebCompatibilityMode CompatibilityMode() const = 0;
};

// ---------------------------------------------------------------------------------------------
// The input record of one system.
class TXebEnergySystem
{
  public:
    // `project` gives the power unit and the hp/kW factor; without one, hp and bcmKorvane apply.
    explicit TXebEnergySystem(const TXebProjectContext *project = nullptr);
    // Virtual because TXebEnergySystemAnalysis derives from this class.
    virtual ~TXebEnergySystem();
    // Copying is disabled: a record holds a handler list and a project pointer that a member-wise
    // copy would duplicate.
    TXebEnergySystem(const TXebEnergySystem &) = delete;
    TXebEnergySystem &operator=(const TXebEnergySystem &) = delete;

    void Create(bool &Success);
    void Destroy();
    // The indexed Flow getters return stored values only when this is Initialized; before that
    // they answer 0 or false.
    TXebClassState State() const { return m_bcsClassState; }
    // Stored as given; the record reads the power unit and the compatibility mode through it, and
    // null brings back the hp and bcmKorvane fallback.
    void SetProjectContext(const TXebProjectContext *project) { m_project = project; }
    const TXebProjectContext *ProjectContext() const { return m_project; }

    void AddChangeEventHandler(bool &Success, const TXebEnergySystemChangeEvent &Handler);
    void RemoveChangeEventHandler(bool &Success, const TXebEnergySystemChangeEvent &Handler);
    int ChangeEventHandlerCount() const { return static_cast<int>(m_lstChangeEventHandlers.size()); }

    void Clear(bool &Success);
    void Clone(bool &Success, const TXebEnergySystem *Source);
    bool IsEqual(bool &Success, const TXebEnergySystem *Source) const;

    void Flow_Percent_AsArray(TFlowPercentArray_Single &Values) const;
    void Flow_Time_AsArray(TFlowPercentArray_Single &Values) const;

    // Properties.
    float Alternate_Rate() const { return m_sngUtility_AlternateRate; }
    QString Application_Description() const { return m_strApplication_Description; }
    qint32 Application_Type() const { return m_intApplication_Type; }
    bool AutoSearchChanged() const { return m_blnAutoSearch_Changed; }
    bool AutoSearchDrive() const { return m_blnAutoSearch_Drive; }
    quint16 Bypass_Required() const { return m_wrdBypassRequired; }
    QString Catalog_Number() const { return m_strCatalogNumber; }
    quint16 Days_PerWeek() const { return m_wrdOperation_DaysPerWeek; }
    float Demand_Charge() const { return m_sngUtility_DemandCharge; }
    float Demand_Rebate() const { return m_sngUtility_DemandChargeRebate; }
    float Drive_MotorEfficiency() const { return m_sngDrive_MotorEfficiency; }
    float Drive_Sell_Price() const { return m_sngDrive_Price; }
    quint16 DriveSeries() const { return m_wrdDriveSeries; }
    float Fla() const { return m_sngMotor_Fla; }
    qint32 Flow_Control() const { return m_intFlow_Type; }
    bool Flow_IsAcrossTheLine() const { return m_blnFlow_IsAcrossTheLine; }
    float Head() const { return m_sngFlow_MinimumHead; }
    quint16 Hours_PerDay() const { return m_wrdOperation_HoursPerDay; }
    quint16 Hours_PerYear() const { return m_wrdOperation_HoursPerYear; }
    quint16 HoursSelect() const { return m_wrdOperation_HoursSelection; }
    float Installation_Cost() const { return m_sngDrive_InstallationCost; }
    qint32 Kw_Kva() const { return m_intKwKva; }
    float Motor_EfficiencyLostPerRewind() const { return m_sngMotor_EfficiencyLostPerRewind; }
    float Motor_NumberOfTimesRewound() const { return m_sngMotor_NumberOfTimesRewound; }
    float Motor_Power() const;
    float Motor_Price() const { return m_sngMotor_Price; }
    qint32 Motor_Rpm() const { return m_intMotor_Rpm; }
    float Mtr_Eff() const { return m_sngMotor_Efficiency; }
    float Mtr_Hp() const { return m_sngMotor_PowerHp; }
    float Mtr_Kw() const { return m_sngMotor_PowerKw; }
    quint16 Systems() const { return m_wrdNumberOfSystems; }
    float Utility_MotorPowerRebate() const { return m_sngUtility_MotorPowerRebate; }
    quint16 Utility_MotorPowerRebateInterval() const { return m_wrdUtility_MotorPowerRebateInterval; }
    qint32 Utility_MotorPowerRebatePer() const { return m_intUtility_MotorPowerRebatePer; }
    QString Utility_Name() const { return m_strUtility_Name; }
    float Utility_Rate() const { return m_sngUtility_Rate; }
    qint32 Voltage() const { return m_intMotor_Voltage; }
    quint16 Weeks_PerYear() const { return m_wrdOperation_WeeksPerYear; }

    // Returns 0 both for an uninitialized record and for an index outside 1..FlowPercentCount.
    // GetFlow_Percent(0) and a stored 0 therefore look alike to the caller.
    quint16 GetFlow_Percent(int FlowPercentIndex) const
    {
        return (IsInitialized() && IsFlowPercentIndex(FlowPercentIndex))
                   ? m_wrdFlow_Percent[static_cast<size_t>(FlowPercentIndex)]
                   : 0;
    }
    // Same guards and the same ambiguous 0 as GetFlow_Percent.
    quint16 GetFlow_Time(int FlowPercentIndex) const
    {
        return (IsInitialized() && IsFlowPercentIndex(FlowPercentIndex))
                   ? m_wrdFlow_Time[static_cast<size_t>(FlowPercentIndex)]
                   : 0;
    }
    bool GetFlow_IsPeak(int FlowPercentIndex) const
    {
        // The short-circuit order keeps the array from being read with an unchecked index.
        return IsInitialized() && IsFlowPercentIndex(FlowPercentIndex) &&
               m_blnFlow_IsPeak[static_cast<size_t>(FlowPercentIndex)];
    }
    QString GetFlow_PercentLabel(int FlowPercentIndex) const;
    // Same answer as GetFlow_IsPeak, under a second name.
    bool Peak_Select(int FlowPercentIndex) const { return GetFlow_IsPeak(FlowPercentIndex); }

    void SetAlternate_Rate(float Value);
    void SetApplication_Description(const QString &Value);
    void SetApplication_Type(qint32 Value);
    void SetAutoSearchChanged(bool Value);
    void SetAutoSearchDrive(bool Value);
    void SetBypass_Required(quint16 Value);
    void SetCatalog_Number(const QString &Value);
    void SetDays_PerWeek(quint16 Value);
    void SetDemand_Charge(float Value);
    void SetDemand_Rebate(float Value);
    void SetDrive_MotorEfficiency(float Value);
    void SetDrive_Sell_Price(float Value);
    void SetDriveSeries(quint16 Value);
    void SetFla(float Value);
    void SetFlow_Control(qint32 Value);
    void SetFlow_IsAcrossTheLine(bool Value);
    void SetHead(float Value);
    void SetHours_PerDay(quint16 Value);
    void SetHours_PerYear(quint16 Value);
    void SetHoursSelect(quint16 Value);
    void SetInstallation_Cost(float Value);
    void SetKw_Kva(qint32 Value);
    void SetMotor_EfficiencyLostPerRewind(float Value);
    void SetMotor_NumberOfTimesRewound(float Value);
    void SetMotor_Power(float Value);
    void SetMotor_Price(float Value);
    void SetMotor_Rpm(qint32 Value);
    void SetMtr_Eff(float Value);
    void SetMtr_Hp(float Value);
    void SetMtr_Kw(float Value);
    void SetSystems(quint16 Value);
    void SetUtility_MotorPowerRebate(float Value);
    void SetUtility_MotorPowerRebateInterval(quint16 Value);
    void SetUtility_MotorPowerRebatePer(qint32 Value);
    void SetUtility_Name(const QString &Value);
    void SetUtility_Rate(float Value);
    void SetVoltage(qint32 Value);
    void SetWeeks_PerYear(quint16 Value);

    void SetFlow_Percent(int FlowPercentIndex, quint16 Value);
    void SetFlow_PercentLabel(int FlowPercentIndex, const QString &Value);
    void SetFlow_Time(int FlowPercentIndex, quint16 Value);
    void SetFlow_IsPeak(int FlowPercentIndex, bool Value);

  protected:
    // Reads this record's own state. The analysis subclass keeps a separate state of its own, so
    // this can be Initialized while the analysis is not.
    bool IsInitialized() const { return m_bcsClassState == TXebClassState::Initialized; }
    TXebCompatibilityMode ProjectCompatibilityMode() const;
    void Notify(TXebEnergySystemValue ValueChanged);

  private:
    bool setReal(float &field, float value, TXebEnergySystemValue id);
    template <typename T> void setPlain(T &field, T value, TXebEnergySystemValue id);

    // Null until a project is given, either in the constructor or through SetProjectContext.
    const TXebProjectContext *m_project = nullptr;

    // Fields in declaration order.
    TXebClassState m_bcsClassState = TXebClassState::Uninitialized;
    bool m_blnFlow_IsAcrossTheLine = false;
    // Index 0 is allocated but unused; {} starts every entry at false, as it zeroes the Word
    // arrays below.
    TFlowPercentArray_Boolean m_blnFlow_IsPeak{};
    bool m_blnAutoSearch_Changed = false;
    bool m_blnAutoSearch_Drive = false;
    qint32 m_intApplication_Type = 0;
    qint32 m_intFlow_Type = 0;
    qint32 m_intKwKva = 0;
    qint32 m_intMotor_Rpm = 0;
    qint32 m_intMotor_Voltage = 0;
    qint32 m_intUtility_MotorPowerRebatePer = 0;
    std::vector<TXebEnergySystemChangeEvent> m_lstChangeEventHandlers;
    float m_sngDrive_InstallationCost = 0;
    float m_sngDrive_MotorEfficiency = 0;
    float m_sngDrive_Price = 0;
    float m_sngFlow_MinimumHead = 0;
    float m_sngMotor_Efficiency = 0;
    float m_sngMotor_EfficiencyLostPerRewind = 0;
    float m_sngMotor_Fla = 0;
    float m_sngMotor_NumberOfTimesRewound = 0;
    float m_sngMotor_PowerHp = 0;
    float m_sngMotor_PowerKw = 0;
    float m_sngMotor_Price = 0;
    float m_sngUtility_AlternateRate = 0;
    float m_sngUtility_DemandCharge = 0;
    float m_sngUtility_DemandChargeRebate = 0;
    float m_sngUtility_MotorPowerRebate = 0;
    float m_sngUtility_Rate = 0;
    QString m_strApplication_Description;
    QString m_strCatalogNumber;
    // QString's default constructor makes each label empty, so this array needs no {}.
    TFlowPercentArray_String m_strFlow_PercentLabel;
    QString m_strUtility_Name;
    quint16 m_wrdBypassRequired = 0;
    quint16 m_wrdDriveSeries = 0;
    // The duty points' flow percent and time, zeroed by {} and indexed 1..FlowPercentCount.
    TFlowPercentArray_Word m_wrdFlow_Percent{};
    TFlowPercentArray_Word m_wrdFlow_Time{};
    quint16 m_wrdNumberOfSystems = 0;
    quint16 m_wrdUtility_MotorPowerRebateInterval = 0;
    quint16 m_wrdOperation_DaysPerWeek = 0;
    quint16 m_wrdOperation_HoursPerDay = 0;
    quint16 m_wrdOperation_HoursPerYear = 0;
    quint16 m_wrdOperation_HoursSelection = 0;
    quint16 m_wrdOperation_WeeksPerYear = 0;
};

// ---------------------------------------------------------------------------------------------
// Settings handed to a system by its project.
struct TXebEnergySystemAnalysisSettings {
    // Each field has a project getter of the same name (Cfp_Lbs..Cfp_Lbs3, Kva_Conversion, L3s,
    // Power_Kw_Selected and the rest). CompatibilityMode defaults to bcmTessary here, as in the
    // project.
    qint32 Carbon_Foot_Print_Selection = 0;
    double Cfp_Lbs = 0;
    double Cfp_Lbs1 = 0;
    double Cfp_Lbs2 = 0;
    double Cfp_Lbs3 = 0;
    TXebCompatibilityMode CompatibilityMode = bcmTessary;
    // Eight rows of eleven, with row and column 0 unused. Each entry of the project's
    // m_baaApplication has the same shape.
    std::array<std::array<double, FlowPercentCount + 1>, FlowControlCount + 1> Efficiency{}; // [fc][column]
    double Kva_Conversion = 0;
    // Carries the project's L3s, which the project backs with m_blnPaybackPerYear_Cumulative.
    bool L3s = false;
    bool Power_Kw_Selected = false;
};

// Each value is a bit number in TXebEnergySystemAnalysisValues: the bit is set when its figure is
// cached and cleared by Reset. The 36 values 0..35 fit the 40 bits with four to spare; a value of
// 40 or more would need a larger bitset.
enum TXebEnergySystemAnalysisValue {
    savOperatingTimePerYear = 0,
    savFlowPercent_FlowTime = 1,
    savFlowPercent_OperatingTimePerYear = 2,
    savFlowPercent_FlowPercent = 3,
    savFlowPercent_ShaftPower = 4,
    savFlowPercent_OperatingPowerRequired = 5,
    savFlowPercent_OperatingCostPerHour = 6,
    savFlowPercent_OperatingCostPerYear = 7,
    savFlowPercent_OperatingPowerPerYear = 8,
    savFlowControl_OperatingCostPerYear = 9,
    savFlowControl_OperatingPowerPerYear = 10,
    savFlowControl_SavedPowerRequiredMinimum = 11,
    savFlowControl_SavedUtilityDemandChargePerYear = 12,
    savFlowControl_EarnedUtilityDemandChargeRebate = 13,
    savFlowControl_SavedOperatingCostPerYear = 14,
    savFlowControl_SavedOperatingPowerPerYear = 15,
    savFlowControl_SavedCostPerYear = 16,
    savEquipmentCost = 17,
    savInstallationCost = 18,
    savUtilityMotorPowerRebate = 19,
    savPaybackPerYear_SavedOperatingCost = 20,
    savPaybackPerYear_EquipmentCost = 21,
    savPaybackPerYear_InstallationCost = 22,
    savPaybackPerYear_SavedUtilityDemandCharge = 23,
    savPaybackPerYear_UtilityRebate = 24,
    savPaybackPerYear_Expenses = 25,
    savPaybackPerYear_Savings = 26,
    savPaybackPerYear_Payback = 27,
    savFlowControl_PaybackTime = 28,
    savCo2WeightPerPower = 29,
    savFlowControl_Co2WeightPerYear = 30,
    savFlowControl_SavedCo2WeightPerYear = 31,
    savFlowPercent_Co2WeightPerYear = 32,
    savFlowPercent_SavedOperatingPowerPerYear = 33,
    savPaybackPerYear_SavedCost = 34,
    savPaybackPerYear_CumulativePayback = 35
};
using TXebEnergySystemAnalysisValues = std::bitset<40>;

// The figures of one duty point of one flow control; the analysis class calls this type Point.
struct TXebEnergySystemAnalysisFlowPercent {
    double Co2WeightPerYear = 0;
    double FlowPercent = 0;
    double FlowTime = 0;
    double OperatingCostPerHour = 0;
    double OperatingCostPerYear = 0;
    double OperatingPowerPerYear = 0;
    double OperatingPowerRequired = 0;
    double OperatingTimePerYear = 0;
    double SavedOperatingPowerPerYear = 0;
    double ShaftPower = 0;
};

// One payback figure of a system for every flow control and payback year, [flow control][year].
using TPaybackYearRow = std::array<double, PaybackYearCount + 1>;
using TPaybackYearTable = std::array<TPaybackYearRow, FlowControlCount + 1>;

// The payback figures, each in a table of its own rather than a record per year: the project adds
// one figure at a time over all its systems, and then reads only that figure's table.
struct TXebEnergySystemAnalysisPaybackYears {
    // Each table is [flow control][payback year], 8 by 8, with row and column 0 unused.
    TPaybackYearTable CumulativePayback{};
    TPaybackYearTable EquipmentCost{};
    TPaybackYearTable Expenses{};
    TPaybackYearTable InstallationCost{};
    TPaybackYearTable Payback{};
    TPaybackYearTable SavedCost{};
    TPaybackYearTable SavedOperatingCost{};
    TPaybackYearTable SavedUtilityDemandCharge{};
    TPaybackYearTable Savings{};
    TPaybackYearTable UtilityRebate{};
};

// One flow control's figures with its duty points nested, so pointAt(FC, I) is
// FlowControl[FC].FlowPercent[I].
struct TXebEnergySystemAnalysisFlowControl {
    double Co2WeightPerYear = 0;
    double EarnedUtilityDemandChargeRebate = 0;
    // Duty points 1..FlowPercentCount; element 0 unused.
    std::array<TXebEnergySystemAnalysisFlowPercent, FlowPercentCount + 1> FlowPercent{};
    double OperatingCostPerYear = 0;
    double OperatingPowerPerYear = 0;
    double PaybackTime = 0;
    double SavedCo2WeightPerYear = 0;
    double SavedCostPerYear = 0;
    double SavedOperatingCostPerYear = 0;
    double SavedOperatingPowerPerYear = 0;
    double SavedPowerRequiredMinimum = 0;
    double SavedUtilityDemandChargePerYear = 0;
};

// Everything one system computes, plus the settings it was handed; Settings() returns the Settings
// member of this record.
struct TXebEnergySystemAnalysisParameters {
    double Co2WeightPerPower = 0;
    double EquipmentCost = 0;
    // 8 flow controls of 11 duty points of 10 doubles each. Together with the ten 64-entry payback
    // tables, that comes to about 12.9 KB of doubles per system.
    std::array<TXebEnergySystemAnalysisFlowControl, FlowControlCount + 1> FlowControl{};
    double InstallationCost = 0;
    TXebEnergySystemAnalysisPaybackYears PaybackPerYear;
    TXebEnergySystemAnalysisSettings Settings;
    // Held as an integer, unlike the other figures; OperatingTimePerYear converts it to double on
    // read.
    qint32 OperatingTimePerYear = 0;
    double UtilityMotorPowerRebate = 0;
};

class TXebEnergySystemAnalysis;
// Called after every reset of a system's results.
struct TXebEnergySystemAnalysisResetEvent {
    // One handler only: SetOnReset replaces the previous one, unlike the change events, which are
    // kept in a list.
    void (*Code)(void *target, TXebEnergySystemAnalysis *sender) = nullptr;
    void *Target = nullptr;
};

// ---------------------------------------------------------------------------------------------
// One system with its lazily computed figures.
class TXebEnergySystemAnalysis : public TXebEnergySystem
{
  public:
    explicit TXebEnergySystemAnalysis(const TXebProjectContext *project = nullptr);
    ~TXebEnergySystemAnalysis() override;

    void Create(bool &Success);
    static void Clear(bool &Success, TXebEnergySystemAnalysisSettings &Settings);
    using TXebEnergySystem::Clear;
    void Initialize(bool &Success, const TXebEnergySystemAnalysisSettings &Settings);
    void DebugLog();
    // The analysis's own state, separate from the base's State(). ready(), and so every cached
    // read, tests this one. A record whose base is Initialized still reads 0 from its figures
    // until this state is Initialized.
    TXebClassState AnalysisState() const { return m_bcsClassState; }
    const TXebEnergySystemAnalysisSettings &Settings() const { return m_bepParameters.Settings; }

    // Replaces any previous handler; a null Code means no handler is called.
    void SetOnReset(const TXebEnergySystemAnalysisResetEvent &Handler) { m_evtReset = Handler; }
    // Whether a figure is in the cache (a read of it would not compute).
    bool IsCalculated(TXebEnergySystemAnalysisValue Value) const
    {
        // The bound check makes a value cast from an int beyond the bitset read as false instead
        // of indexing out of range.
        return static_cast<size_t>(Value) < m_savCalculatedValues.size() && m_savCalculatedValues[Value];
    }

    // Per duty point (FlowControlIndex 1..7, FlowPercentIndex 1..10). Reads are inline: nearly all
    // of them find their figure in the cache.
    double GetFlowPercent_FlowTime(int FC, int I)
    {
        // Each cached getter pairs a field of Point with the cache bit that guards it. pointValue
        // calls ensure(id) and then reads the field. One bit covers every flow control and duty
        // point, so calculate(id) must fill the field for all of them, not only for the one asked
        // for.
        return pointValue<&Point::FlowTime>(savFlowPercent_FlowTime, FC, I);
    }
    double GetFlowPercent_OperatingTimePerYear(int FC, int I)
    {
        return pointValue<&Point::OperatingTimePerYear>(savFlowPercent_OperatingTimePerYear, FC, I);
    }
    double GetFlowPercent_FlowPercent(int FC, int I)
    {
        return pointValue<&Point::FlowPercent>(savFlowPercent_FlowPercent, FC, I);
    }
    double GetFlowPercent_ShaftPower(int FC, int I)
    {
        return pointValue<&Point::ShaftPower>(savFlowPercent_ShaftPower, FC, I);
    }
    double GetFlowPercent_OperatingPowerRequired(int FC, int I)
    {
        return pointValue<&Point::OperatingPowerRequired>(savFlowPercent_OperatingPowerRequired, FC, I);
    }
    double GetFlowPercent_OperatingCostPerHour(int FC, int I)
    {
        return pointValue<&Point::OperatingCostPerHour>(savFlowPercent_OperatingCostPerHour, FC, I);
    }
    double GetFlowPercent_OperatingCostPerYear(int FC, int I)
    {
        return pointValue<&Point::OperatingCostPerYear>(savFlowPercent_OperatingCostPerYear, FC, I);
    }
    double GetFlowPercent_OperatingPowerPerYear(int FC, int I)
    {
        return pointValue<&Point::OperatingPowerPerYear>(savFlowPercent_OperatingPowerPerYear, FC, I);
    }
    double GetFlowPercent_Co2WeightPerYear(int FC, int I)
    {
        return pointValue<&Point::Co2WeightPerYear>(savFlowPercent_Co2WeightPerYear, FC, I);
    }
    double GetFlowPercent_SavedOperatingPowerPerYear(int FC, int I)
    {
        return pointValue<&Point::SavedOperatingPowerPerYear>(savFlowPercent_SavedOperatingPowerPerYear, FC,
                                                              I);
    }
    // Declared out of line, with no field in Point and no cache bit behind it, unlike the getters
    // around it.
    double GetFlowPercent_Efficiency(int FC, int I);
    double GetFlowPercent_OperatingPowerRequiredTotal(int FC, int I)
    {
        // Totals multiply the per-system figure by Systems(): 2.5 with 4 systems gives 10, and 0
        // systems gives 0 whatever the figure. A record that is not ready gives 0 before the
        // multiplication.
        return GetFlowPercent_OperatingPowerRequired(FC, I) * systems();
    }
    double GetFlowPercent_OperatingPowerPerYearTotal(int FC, int I)
    {
        return GetFlowPercent_OperatingPowerPerYear(FC, I) * systems();
    }
    double GetFlowPercent_SavedOperatingPowerPerYearTotal(int FC, int I)
    {
        return GetFlowPercent_SavedOperatingPowerPerYear(FC, I) * systems();
    }
    double GetFlowPercent_Co2WeightPerYearTotal(int FC, int I)
    {
        return GetFlowPercent_Co2WeightPerYear(FC, I) * systems();
    }

    // Per flow control (1..7).
    double GetFlowControl_OperatingCostPerYear(int FC)
    {
        // The per-flow-control figures follow the same pattern through controlValue, with one bit
        // covering all seven flow controls.
        return controlValue<&Control::OperatingCostPerYear>(savFlowControl_OperatingCostPerYear, FC);
    }
    double GetFlowControl_OperatingPowerPerYear(int FC)
    {
        return controlValue<&Control::OperatingPowerPerYear>(savFlowControl_OperatingPowerPerYear, FC);
    }
    double GetFlowControl_SavedPowerRequiredMinimum(int FC)
    {
        return controlValue<&Control::SavedPowerRequiredMinimum>(savFlowControl_SavedPowerRequiredMinimum,
                                                                 FC);
    }
    double GetFlowControl_SavedUtilityDemandChargePerYear(int FC)
    {
        return controlValue<&Control::SavedUtilityDemandChargePerYear>(
            savFlowControl_SavedUtilityDemandChargePerYear, FC);
    }
    double GetFlowControl_EarnedUtilityDemandChargeRebate(int FC)
    {
        return controlValue<&Control::EarnedUtilityDemandChargeRebate>(
            savFlowControl_EarnedUtilityDemandChargeRebate, FC);
    }
    double GetFlowControl_SavedOperatingCostPerYear(int FC)
    {
        return controlValue<&Control::SavedOperatingCostPerYear>(savFlowControl_SavedOperatingCostPerYear,
                                                                 FC);
    }
    double GetFlowControl_SavedOperatingPowerPerYear(int FC)
    {
        return controlValue<&Control::SavedOperatingPowerPerYear>(savFlowControl_SavedOperatingPowerPerYear,
                                                                  FC);
    }
    double GetFlowControl_SavedCostPerYear(int FC)
    {
        return controlValue<&Control::SavedCostPerYear>(savFlowControl_SavedCostPerYear, FC);
    }
    double GetFlowControl_Co2WeightPerYear(int FC)
    {
        return controlValue<&Control::Co2WeightPerYear>(savFlowControl_Co2WeightPerYear, FC);
    }
    double GetFlowControl_SavedCo2WeightPerYear(int FC)
    {
        return controlValue<&Control::SavedCo2WeightPerYear>(savFlowControl_SavedCo2WeightPerYear, FC);
    }
    bool GetFlowControl_IsAcrossTheLine(int FC) const
    {
        // Not cached and not tied to ready(): any state other than Uninitialized passes. For
        // example, FC 1 gives false, FC 2 gives true, and FC 5 gives true only when
        // Flow_IsAcrossTheLine() is set.
        if (m_bcsClassState == TXebClassState::Uninitialized || !IsFlowControlIndex(FC)) return false;
        return FC == FlowControlAcrossTheLine || (FC > FlowControlAcrossTheLine && Flow_IsAcrossTheLine());
    }
    double GetFlowControl_PaybackTime(int FC)
    {
        return controlValue<&Control::PaybackTime>(savFlowControl_PaybackTime, FC);
    }
    double GetFlowControl_OperatingPowerPerYearTotal(int FC)
    {
        return GetFlowControl_OperatingPowerPerYear(FC) * systems();
    }
    double GetFlowControl_SavedOperatingPowerPerYearTotal(int FC)
    {
        return GetFlowControl_SavedOperatingPowerPerYear(FC) * systems();
    }
    double GetFlowControl_SavedOperatingCostPerYearTotal(int FC)
    {
        return GetFlowControl_SavedOperatingCostPerYear(FC) * systems();
    }
    double GetFlowControl_SavedUtilityDemandChargePerYearTotal(int FC)
    {
        return GetFlowControl_SavedUtilityDemandChargePerYear(FC) * systems();
    }
    double GetFlowControl_SavedCostPerYearTotal(int FC)
    {
        return GetFlowControl_SavedCostPerYear(FC) * systems();
    }
    double GetFlowControl_Co2WeightPerYearTotal(int FC)
    {
        return GetFlowControl_Co2WeightPerYear(FC) * systems();
    }
    double GetFlowControl_SavedCo2WeightPerYearTotal(int FC)
    {
        return GetFlowControl_SavedCo2WeightPerYear(FC) * systems();
    }

    double OperatingTimePerYear()
    {
        // Written out rather than through scalarValue, whose template takes only a double member,
        // because this field is a qint32.
        if (!ready()) return 0;
        ensure(savOperatingTimePerYear);
        return m_bepParameters.OperatingTimePerYear;
    }
    // Inherits the 0 of an object that is not ready, whatever Systems() holds.
    double OperatingTimePerYearTotal() { return OperatingTimePerYear() * systems(); }
    double Co2WeightPerPower()
    {
        return scalarValue<&TXebEnergySystemAnalysisParameters::Co2WeightPerPower>(savCo2WeightPerPower);
    }
    double EquipmentCost()
    {
        return scalarValue<&TXebEnergySystemAnalysisParameters::EquipmentCost>(savEquipmentCost);
    }
    double InstallationCost()
    {
        return scalarValue<&TXebEnergySystemAnalysisParameters::InstallationCost>(savInstallationCost);
    }
    double UtilityMotorPowerRebate()
    {
        return scalarValue<&TXebEnergySystemAnalysisParameters::UtilityMotorPowerRebate>(
            savUtilityMotorPowerRebate);
    }

    // Per payback year (FlowControlIndex 1..7, PaybackYearIndex 1..7).
    double GetPaybackPerYear_CumulativePayback(int FC, int Y)
    {
        // yearValue reads [FC][Y] of the chosen table after one ensure, which covers the whole
        // table.
        return yearValue<&Year::CumulativePayback>(savPaybackPerYear_CumulativePayback, FC, Y);
    }
    double GetPaybackPerYear_EquipmentCost(int FC, int Y)
    {
        return yearValue<&Year::EquipmentCost>(savPaybackPerYear_EquipmentCost, FC, Y);
    }
    double GetPaybackPerYear_Expenses(int FC, int Y)
    {
        return yearValue<&Year::Expenses>(savPaybackPerYear_Expenses, FC, Y);
    }
    double GetPaybackPerYear_InstallationCost(int FC, int Y)
    {
        return yearValue<&Year::InstallationCost>(savPaybackPerYear_InstallationCost, FC, Y);
    }
    double GetPaybackPerYear_Payback(int FC, int Y)
    {
        return yearValue<&Year::Payback>(savPaybackPerYear_Payback, FC, Y);
    }
    double GetPaybackPerYear_SavedCost(int FC, int Y)
    {
        return yearValue<&Year::SavedCost>(savPaybackPerYear_SavedCost, FC, Y);
    }
    double GetPaybackPerYear_SavedOperatingCost(int FC, int Y)
    {
        return yearValue<&Year::SavedOperatingCost>(savPaybackPerYear_SavedOperatingCost, FC, Y);
    }
    double GetPaybackPerYear_SavedUtilityDemandCharge(int FC, int Y)
    {
        return yearValue<&Year::SavedUtilityDemandCharge>(savPaybackPerYear_SavedUtilityDemandCharge, FC, Y);
    }
    double GetPaybackPerYear_Savings(int FC, int Y)
    {
        return yearValue<&Year::Savings>(savPaybackPerYear_Savings, FC, Y);
    }
    double GetPaybackPerYear_UtilityRebate(int FC, int Y)
    {
        return yearValue<&Year::UtilityRebate>(savPaybackPerYear_UtilityRebate, FC, Y);
    }
    double GetPaybackPerYear_CumulativePaybackTotal(int FC, int Y)
    {
        return GetPaybackPerYear_CumulativePayback(FC, Y) * systems();
    }
    double GetPaybackPerYear_EquipmentCostTotal(int FC, int Y)
    {
        return GetPaybackPerYear_EquipmentCost(FC, Y) * systems();
    }
    double GetPaybackPerYear_ExpensesTotal(int FC, int Y)
    {
        return GetPaybackPerYear_Expenses(FC, Y) * systems();
    }
    double GetPaybackPerYear_InstallationCostTotal(int FC, int Y)
    {
        return GetPaybackPerYear_InstallationCost(FC, Y) * systems();
    }
    double GetPaybackPerYear_PaybackTotal(int FC, int Y)
    {
        return GetPaybackPerYear_Payback(FC, Y) * systems();
    }
    double GetPaybackPerYear_SavedCostTotal(int FC, int Y)
    {
        return GetPaybackPerYear_SavedCost(FC, Y) * systems();
    }
    double GetPaybackPerYear_SavedOperatingCostTotal(int FC, int Y)
    {
        return GetPaybackPerYear_SavedOperatingCost(FC, Y) * systems();
    }
    double GetPaybackPerYear_SavedUtilityDemandChargeTotal(int FC, int Y)
    {
        return GetPaybackPerYear_SavedUtilityDemandCharge(FC, Y) * systems();
    }
    double GetPaybackPerYear_UtilityRebateTotal(int FC, int Y)
    {
        return GetPaybackPerYear_UtilityRebate(FC, Y) * systems();
    }

    void FlowPercent_OperatingPowerRequiredTotal_AsArray(int FC, TFlowPercentArray_Single &Values);
    void FlowPercent_OperatingPowerPerYearTotal_AsArray(int FC, TFlowPercentArray_Single &Values);
    void FlowPercent_SavedOperatingPowerPerYearTotal_AsArray(int FC, TFlowPercentArray_Single &Values);
    void FlowPercent_Co2WeightPerYearTotal_AsArray(int FC, TFlowPercentArray_Single &Values);
    // What the life-cycle flows of all units against flow control FC (2..7) are made of, on the
    // basis of the payback table. Zero for other indices or an uninitialized system.
    TLifeCycleBasis LifeCycleBasis(int FC);
    void PaybackPerYear_PaybackTotal_AsArray(int FC, TPaybackYearArray_Single &Values);

    // Empties the cache and tells the OnReset handler.
    void Reset();

  private:
    // The project adds up whole tables of its systems.
    friend class TXebEnergyProjectAnalysis;
    using Point = TXebEnergySystemAnalysisFlowPercent;
    using Control = TXebEnergySystemAnalysisFlowControl;
    using Year = TXebEnergySystemAnalysisPaybackYears;

    // Its signature matches TXebEnergySystemChangeEvent::Code, so it can be registered as a change
    // handler.
    static void OwnChangeHandler(void *target, TXebEnergySystem *sender, TXebEnergySystemValue value);
    // Requires exactly Initialized; any other state makes every cached getter return 0.
    bool ready() const { return m_bcsClassState == TXebClassState::Initialized; }
    // A cached figure: 0 when the object is not ready or an index is outside its range.
    template <double Point::*Field> double pointValue(TXebEnergySystemAnalysisValue id, int FC, int I)
    {
        // The checks come before ensure, so an object that is not ready or a bad index answers 0
        // without computing anything.
        if (!ready() || !IsFlowControlIndex(FC) || !IsFlowPercentIndex(I)) return 0;
        ensure(id);
        return pointAt(FC, I).*Field;
    }
    template <double Control::*Field> double controlValue(TXebEnergySystemAnalysisValue id, int FC)
    {
        if (!ready() || !IsFlowControlIndex(FC)) return 0;
        ensure(id);
        return controlAt(FC).*Field;
    }
    template <TPaybackYearTable Year::*Field>
    double yearValue(TXebEnergySystemAnalysisValue id, int FC, int Y)
    {
        if (!ready() || !IsFlowControlIndex(FC) || !IsPaybackYearIndex(Y)) return 0;
        ensure(id);
        // FC and Y were checked above, so both subscripts stay inside the 8 by 8 table.
        return (m_bepParameters.PaybackPerYear.*Field)[static_cast<size_t>(FC)][static_cast<size_t>(Y)];
    }
    template <double TXebEnergySystemAnalysisParameters::*Field>
    double scalarValue(TXebEnergySystemAnalysisValue id)
    {
        if (!ready()) return 0;
        ensure(id);
        return m_bepParameters.*Field;
    }
    // Sets one bit only; nothing here clears bits, which is Reset's job.
    void markCalculated(TXebEnergySystemAnalysisValue v) { m_savCalculatedValues.set(v); }
    // Systems() is a quint16, so a total is at most 65535 times the per-system figure.
    double systems() const { return static_cast<double>(Systems()); }

    void calcOperatingTimePerYear();
    void calcFlowTime();
    void calcOperatingTimePerPoint();
    void calcFlowPercent();
    void calcShaftPower();
    void calcPowerRequired();
    void calcCostPerHour();
    void calcCostPerYear();
    void calcPowerPerYear();
    void calcSavedPowerPerPoint();
    void calcCo2WeightPerPower();
    void calcCo2PerPoint();
    void calcFlowControlCost();
    void calcFlowControlPower();
    void calcSavedCost();
    void calcSavedPower();
    void calcSavedPowerRequiredMinimum();
    void calcDemandCharge();
    void calcDemandRebate();
    void calcSavedCostPerYear();
    void calcFlowControlCo2();
    void calcSavedCo2();
    void calcEquipmentCost();
    void calcInstallationCost();
    void calcUtilityMotorPowerRebate();
    void calcPaybackTable();
    void calcExpenses();
    void calcSavings();
    void calcPayback(TXebEnergySystemAnalysisValue which);
    void calcPaybackTime();
    double demandBasis(int FC) const;
    double efficiencyAt(int FC, double flowPercent, bool bypassAtFullDriveEfficiency) const;
    bool bypassAtFullDriveEfficiency() const;
    TXebEnergySystemAnalysisFlowControl &controlAt(int FC)
    {
        // No range check of its own; controlValue and pointValue test the indices before they call
        // it.
        return m_bepParameters.FlowControl[static_cast<size_t>(FC)];
    }
    TXebEnergySystemAnalysisFlowPercent &pointAt(int FC, int I)
    {
        return controlAt(FC).FlowPercent[static_cast<size_t>(I)];
    }
    // Nearly every read finds its figure in the cache: the test stays inline, the computing switch
    // out of line.
    void ensure(TXebEnergySystemAnalysisValue v)
    {
        // The bit is read without a bound check; every value of the enum, 0..35, is below the
        // bitset's 40.
        if (!m_savCalculatedValues[v]) calculate(v);
    }
    void calculate(TXebEnergySystemAnalysisValue v);

    // All bits start clear, so the first read of each figure computes it.
    TXebEnergySystemAnalysisValues m_savCalculatedValues;
    // Starts Uninitialized and is distinct from the base's private field of the same name;
    // AnalysisState reports this one.
    TXebClassState m_bcsClassState = TXebClassState::Uninitialized;
    // All results and the handed settings of this system, zero at construction. The getters read
    // them only after ensure has run for the figure asked for.
    TXebEnergySystemAnalysisParameters m_bepParameters;
    // Code starts null, the state of a record with no reset handler.
    TXebEnergySystemAnalysisResetEvent m_evtReset;
};

// ---------------------------------------------------------------------------------------------
struct TXebEnergyProjectAnalysisSettings {
    qint32 Mode = 0; // carried for the caller
    qint32 SystemIndex = 0;
};

// Bit numbers of TXebEnergyProjectAnalysisValues: 17 values, 0..16, in a 32-bit set, which
// ResetTotals clears all at once.
enum TXebEnergyProjectAnalysisValue {
    pavFlowControl_OperatingPowerPerYearTotal = 0,
    pavFlowControl_SavedOperatingPowerPerYearTotal = 1,
    pavFlowControl_SavedCostPerYearTotal = 2,
    pavPaybackPerYear_SavedOperatingCostTotal = 3,
    pavPaybackPerYear_SavedUtilityDemandChargeTotal = 4,
    pavPaybackPerYear_EquipmentCostTotal = 5,
    pavPaybackPerYear_InstallationCostTotal = 6,
    // The only total with no system figure of the same name; the incentive itself is held by the
    // project (Utility_Rebate, Utility_IncentiveRebateInterval).
    pavPaybackPerYear_UtilityIncentiveTotal = 7,
    pavPaybackPerYear_UtilityRebateTotal = 8,
    pavPaybackPerYear_ExpensesTotal = 9,
    pavPaybackPerYear_PaybackTotal = 10,
    pavFlowControl_SavedOperatingCostPerYearTotal = 11,
    pavFlowControl_PaybackTime = 12,
    pavFlowControl_Co2WeightPerYearTotal = 13,
    pavFlowControl_SavedCo2WeightPerYearTotal = 14,
    pavPaybackPerYear_SavedCostTotal = 15,
    pavPaybackPerYear_CumulativePaybackTotal = 16
};
using TXebEnergyProjectAnalysisValues = std::bitset<32>;

// One record per payback year, holding every figure, while each system keeps one table per figure.
// The project reads a system's table whole and stores the sums into these records.
struct TXebEnergyProjectAnalysisPaybackYear {
    double CumulativePaybackTotal = 0;
    double EquipmentCostTotal = 0;
    double ExpensesTotal = 0;
    double InstallationCostTotal = 0;
    double PaybackTotal = 0;
    double SavedCostTotal = 0;
    double SavedOperatingCostTotal = 0;
    double SavedUtilityDemandChargeTotal = 0;
    double UtilityIncentiveTotal = 0;
    double UtilityRebateTotal = 0;
};

struct TXebEnergyProjectAnalysisFlowControl {
    double Co2WeightPerYearTotal = 0;
    double OperatingPowerPerYearTotal = 0;
    // Indexed by payback year 1..7; element 0 unused.
    std::array<TXebEnergyProjectAnalysisPaybackYear, PaybackYearCount + 1> PaybackPerYear{};
    double PaybackTime = 0;
    double SavedCo2WeightPerYearTotal = 0;
    double SavedCostPerYearTotal = 0;
    double SavedOperatingCostPerYearTotal = 0;
    double SavedOperatingPowerPerYearTotal = 0;
};

struct TXebEnergyProjectAnalysisParameters {
    // Indexed by flow control 1..7; element 0 unused.
    std::array<TXebEnergyProjectAnalysisFlowControl, FlowControlCount + 1> FlowControl{};
};

// ---------------------------------------------------------------------------------------------
// The project: 250 system slots, the project-wide settings and the project totals.
class TXebEnergyProjectAnalysis : public TXebProjectContext
{
  public:
    TXebEnergyProjectAnalysis();
    ~TXebEnergyProjectAnalysis() override;
    TXebEnergyProjectAnalysis(const TXebEnergyProjectAnalysis &) = delete;
    TXebEnergyProjectAnalysis &operator=(const TXebEnergyProjectAnalysis &) = delete;

    void Create(bool &Success);
    TXebClassState State() const { return m_bcsClassState; }
    static void Clear(bool &Success, TXebEnergyProjectAnalysisSettings &Settings);
    bool IsValidSystemIndex(int SystemIndex) const;
    // A system of the project (1-based), nullptr outside the slots. Whoever holds the project
    // const reads its systems const: the window's views hold it so, and only the document writes.
    const TXebEnergySystemAnalysis *GetItems(int ItemIndex) const;
    TXebEnergySystemAnalysis *GetItems(int ItemIndex);
    void Initialize(bool &Success, const TXebEnergyProjectAnalysisSettings &Settings);
    void InitializeAll(bool &Success);

    // The number of systems in use, 0..250 (the project state's System_Count).
    int SystemCount() const { return m_systemCount; }
    void SetSystemCount(int Count);

    double GetEfficiency(int ApplicationIndex, int FlowControlIndex, int FlowPercentIndex) const;
    void SetEfficiency(int ApplicationIndex, int FlowControlIndex, int FlowPercentIndex, double Value);
    void CloneEfficiency(bool &Success, int ApplicationIndexTo, int FlowControlIndex,
                         int ApplicationIndexFrom);

    qint32 Carbon_Foot_Print_Selection() const { return m_intCo2Emissions_Selection; }
    double Cfp_Lbs() const { return m_relCo2Emissions_Custom; }
    double Cfp_Lbs1() const { return m_relCo2Emissions_Coal; }
    double Cfp_Lbs2() const { return m_relCo2Emissions_NaturalGas; }
    double Cfp_Lbs3() const { return m_relCo2Emissions_Oil; }
    // This and Power_Kw_Selected override TXebProjectContext, so a record given this project as
    // its context reads the mode and the unit from here.
    TXebCompatibilityMode CompatibilityMode() const override { return m_bcmCompatibilityMode; }
    double Kva_Conversion() const { return m_relKvaPowerFactor; }
    // Backed by m_blnPaybackPerYear_Cumulative.
    bool L3s() const { return m_blnPaybackPerYear_Cumulative; }
    bool Power_Kw_Selected() const override { return m_blnPower_IsInKw; }
    // Float like the systems' inputs, while the CO2 and kVA factors above are doubles.
    float Utility_Rebate() const { return m_sngUtility_IncentiveRebate; }
    quint16 Utility_IncentiveRebateInterval() const { return m_wrdUtility_IncentiveRebateInterval; }

    void SetCarbon_Foot_Print_Selection(qint32 Value);
    void SetCfp_Lbs(double Value);
    void SetCfp_Lbs1(double Value);
    void SetCfp_Lbs2(double Value);
    void SetCfp_Lbs3(double Value);
    void SetCompatibilityMode(TXebCompatibilityMode Value);
    void SetKva_Conversion(double Value);
    void SetL3s(bool Value);
    void SetPower_Kw_Selected(bool Value);
    void SetUtility_Rebate(float Value);
    void SetUtility_IncentiveRebateInterval(quint16 Value);

    // Each project total follows one pattern: controlTotal or yearTotal checks the indices,
    // ensures the total's bit and reads the field. calculate must therefore fill the field for
    // every flow control and year that the bit covers.
    double GetFlowControl_Co2WeightPerYearTotal(int FC)
    {
        return controlTotal<&Control::Co2WeightPerYearTotal>(pavFlowControl_Co2WeightPerYearTotal, FC);
    }
    double GetFlowControl_OperatingPowerPerYearTotal(int FC)
    {
        return controlTotal<&Control::OperatingPowerPerYearTotal>(pavFlowControl_OperatingPowerPerYearTotal,
                                                                  FC);
    }
    double GetFlowControl_SavedCo2WeightPerYearTotal(int FC)
    {
        return controlTotal<&Control::SavedCo2WeightPerYearTotal>(pavFlowControl_SavedCo2WeightPerYearTotal,
                                                                  FC);
    }
    double GetFlowControl_SavedCostPerYearTotal(int FC)
    {
        return controlTotal<&Control::SavedCostPerYearTotal>(pavFlowControl_SavedCostPerYearTotal, FC);
    }
    double GetFlowControl_SavedOperatingCostPerYearTotal(int FC)
    {
        return controlTotal<&Control::SavedOperatingCostPerYearTotal>(
            pavFlowControl_SavedOperatingCostPerYearTotal, FC);
    }
    double GetFlowControl_SavedOperatingPowerPerYearTotal(int FC)
    {
        return controlTotal<&Control::SavedOperatingPowerPerYearTotal>(
            pavFlowControl_SavedOperatingPowerPerYearTotal, FC);
    }
    double GetFlowControl_PaybackTime(int FC)
    {
        return controlTotal<&Control::PaybackTime>(pavFlowControl_PaybackTime, FC);
    }

    double GetPaybackPerYear_CumulativePaybackTotal(int FC, int Y)
    {
        return yearTotal<&Year::CumulativePaybackTotal>(pavPaybackPerYear_CumulativePaybackTotal, FC, Y);
    }
    double GetPaybackPerYear_EquipmentCostTotal(int FC, int Y)
    {
        return yearTotal<&Year::EquipmentCostTotal>(pavPaybackPerYear_EquipmentCostTotal, FC, Y);
    }
    double GetPaybackPerYear_ExpensesTotal(int FC, int Y)
    {
        return yearTotal<&Year::ExpensesTotal>(pavPaybackPerYear_ExpensesTotal, FC, Y);
    }
    double GetPaybackPerYear_InstallationCostTotal(int FC, int Y)
    {
        return yearTotal<&Year::InstallationCostTotal>(pavPaybackPerYear_InstallationCostTotal, FC, Y);
    }
    double GetPaybackPerYear_PaybackTotal(int FC, int Y)
    {
        return yearTotal<&Year::PaybackTotal>(pavPaybackPerYear_PaybackTotal, FC, Y);
    }
    double GetPaybackPerYear_SavedCostTotal(int FC, int Y)
    {
        return yearTotal<&Year::SavedCostTotal>(pavPaybackPerYear_SavedCostTotal, FC, Y);
    }
    double GetPaybackPerYear_SavedOperatingCostTotal(int FC, int Y)
    {
        return yearTotal<&Year::SavedOperatingCostTotal>(pavPaybackPerYear_SavedOperatingCostTotal, FC, Y);
    }
    double GetPaybackPerYear_SavedUtilityDemandChargeTotal(int FC, int Y)
    {
        return yearTotal<&Year::SavedUtilityDemandChargeTotal>(
            pavPaybackPerYear_SavedUtilityDemandChargeTotal, FC, Y);
    }
    double GetPaybackPerYear_UtilityIncentiveTotal(int FC, int Y)
    {
        return yearTotal<&Year::UtilityIncentiveTotal>(pavPaybackPerYear_UtilityIncentiveTotal, FC, Y);
    }
    double GetPaybackPerYear_UtilityRebateTotal(int FC, int Y)
    {
        return yearTotal<&Year::UtilityRebateTotal>(pavPaybackPerYear_UtilityRebateTotal, FC, Y);
    }
    void PaybackPerYear_PaybackTotal_AsArray(int FC, TPaybackYearArray_Single &Values);
    // What the life-cycle flows of the project against flow control FC (2..7) are made of: the
    // sum of its systems' and the project incentive, as the project's payback table counts it
    // (one-time with the investment, otherwise in every year). Zero for other indices.
    TLifeCycleBasis LifeCycleBasis(int FC);

    void DebugLog();
    // Empties the cache of project totals.
    void ResetTotals() { m_pavCalculatedValues.reset(); }
    bool IsCalculated(TXebEnergyProjectAnalysisValue Value) const
    {
        // Same bound check as in the system class; every value here is below 32.
        return static_cast<size_t>(Value) < m_pavCalculatedValues.size() && m_pavCalculatedValues[Value];
    }

    // Applies the defaults of program start (the load defaults of every slot are the project state's job).
    void ApplyStartupDefaults();
    // What a slot holds before anything is read into it (the project state's load defaults): given to
    // each slot when it is made, so that every slot holds them from the start without the program
    // making all 250 at start-up. Set before the first slot is used.
    using TSlotDefaults = void (*)(TXebEnergySystem &system);
    // A plain function pointer, null by default. It is used when a slot is made, so setting it
    // later leaves the slots already made untouched.
    void SetSlotDefaults(TSlotDefaults defaults) { m_slotDefaults = defaults; }
    // How many of the 250 slots have been made so far.
    int SlotsMade() const;

  private:
    // The slot at 1..250, made now when it is first used; null when it cannot be made.
    TXebEnergySystemAnalysis *slotAt(int slot) const;
    using Control = TXebEnergyProjectAnalysisFlowControl;
    using Year = TXebEnergyProjectAnalysisPaybackYear;
    // A project total: 0 when the object is not ready or an index is outside its range.
    template <double Control::*Field> double controlTotal(TXebEnergyProjectAnalysisValue id, int FC)
    {
        // Same guard as the system's controlValue: nothing is summed for a bad index or for an
        // object that is not Initialized.
        if (!ready() || !IsFlowControlIndex(FC)) return 0;
        ensure(id);
        return m_bepParameters.FlowControl[static_cast<size_t>(FC)].*Field;
    }
    template <double Year::*Field> double yearTotal(TXebEnergyProjectAnalysisValue id, int FC, int Y)
    {
        if (!ready() || !IsFlowControlIndex(FC) || !IsPaybackYearIndex(Y)) return 0;
        ensure(id);
        return m_bepParameters.FlowControl[static_cast<size_t>(FC)].PaybackPerYear[static_cast<size_t>(Y)].*
               Field;
    }
    // They match TXebEnergySystemChangeEvent::Code and TXebEnergySystemAnalysisResetEvent::Code,
    // so the project can register itself as their Target.
    static void ProjectChangeHandler(void *target, TXebEnergySystem *sender, TXebEnergySystemValue value);
    static void ProjectResetHandler(void *target, TXebEnergySystemAnalysis *sender);
    // The project's own state; its totals read 0 until it is Initialized.
    bool ready() const { return m_bcsClassState == TXebClassState::Initialized; }
    template <typename T> void setAndReinitialize(T &field, T value);
    // Sums of one system figure over the systems in use: per flow control, or per flow control and
    // payback year for the flow controls from `firstFlowControl` on.
    using TYearSums = std::array<std::array<double, PaybackYearCount + 1>, FlowControlCount + 1>;
    // Returns nothing: the sums go straight into the Total member of each project flow control.
    // sumPerYear instead hands its sums back for storePerYear or calcRunningPayback.
    template <double TXebEnergySystemAnalysisFlowControl::*Field>
    void sumPerFlowControl(TXebEnergySystemAnalysisValue id,
                           double TXebEnergyProjectAnalysisFlowControl::*Total);
    // Const: it only reads the systems' tables.
    template <TPaybackYearTable TXebEnergySystemAnalysisPaybackYears::*Field>
    TYearSums sumPerYear(TXebEnergySystemAnalysisValue id, int firstFlowControl) const;
    // Copies the sums into the Total member of each payback-year record, from firstFlowControl on.
    void storePerYear(const TYearSums &sums, double TXebEnergyProjectAnalysisPaybackYear::*Total,
                      int firstFlowControl);
    void calcIncentive();
    void calcRebate();
    void calcRunningPayback(const TYearSums &sums, double TXebEnergyProjectAnalysisPaybackYear::*Total);
    void calcPaybackTime();
    void ensure(TXebEnergyProjectAnalysisValue v)
    {
        // The bit is read without a bound check; the enum's 0..16 are all below 32.
        if (!m_pavCalculatedValues[v]) calculate(v);
    }
    void calculate(TXebEnergyProjectAnalysisValue v);

    // Fields in declaration order.
    std::array<std::array<std::array<double, FlowPercentCount + 1>, FlowControlCount + 1>, 4>
        m_baaApplication{};
    // bcmTessary, the same default as TXebEnergySystemAnalysisSettings.CompatibilityMode.
    TXebCompatibilityMode m_bcmCompatibilityMode = bcmTessary;
    TXebClassState m_bcsClassState = TXebClassState::Uninitialized;
    TXebEnergyProjectAnalysisParameters m_bepParameters;
    bool m_blnPaybackPerYear_Cumulative = false;
    bool m_blnPower_IsInKw = false;
    // Slots 1..250 at 0..249, each made when first used: a fresh slot is what Create would have
    // made, and most projects use few of the 250, so the program starts without touching them.
    mutable std::vector<std::unique_ptr<TXebEnergySystemAnalysis>> m_bsaSystemAnalysis;
    TSlotDefaults m_slotDefaults = nullptr;
    qint32 m_intCo2Emissions_Selection = 0;
    // All clear at start, so the first read of each total computes it.
    TXebEnergyProjectAnalysisValues m_pavCalculatedValues;
    double m_relCo2Emissions_Coal = 0;
    double m_relCo2Emissions_Custom = 0;
    double m_relCo2Emissions_NaturalGas = 0;
    double m_relCo2Emissions_Oil = 0;
    double m_relKvaPowerFactor = 0;
    float m_sngUtility_IncentiveRebate = 0;
    quint16 m_wrdUtility_IncentiveRebateInterval = 0;
    // Kept within 0..250 per SystemCount; a fresh project has no systems in use.
    int m_systemCount = 0;
};

/*
 * Builds the project state and holds its parameter table and its order of systems. The constructor
 * fixes the program and temporary folders and creates the editor record, the project analysis and
 * the load system, each given the analysis as context before it is created. It then numbers
 * System_Order 1..SystemSlotCount and registers the parameters. SystemsInOrder and SetSystemOrder
 * work as a pair: a caller such as the writer asks for a complete order and stores it back, so
 * System_Order then holds exactly that list followed by zeros. Parameter values are read and
 * written by 1-based index.
 */
#include "ProjectState.h"

#include "DefaultCurves.h"
#include "ParameterNumbers.h"
#include "XebEnergyFeatures.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace
{

QString withoutTrailingDelimiter(QString path)
{
    // The loop keeps at least one character, so "/" stays "/" while "C:/" becomes "C:" and "//"
    // becomes "/".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString programFolder()
{
    // With no QCoreApplication object the application folder cannot be asked, so the current
    // folder is used instead.
    if (QCoreApplication::instance()) return withoutTrailingDelimiter(QCoreApplication::applicationDirPath());
    return withoutTrailingDelimiter(QDir::currentPath());
}

// The load defaults of a system slot: cleared, the drive searched automatically, the fan's duty cycle.
void applyLoadDefaults(TXebEnergySystem *system)
{
    if (!system) return;
    bool ok = false;
    system->Clear(ok);
    // A slot whose Clear fails is left as Clear left it, with none of the defaults below.
    if (!ok) return;
    system->SetAutoSearchDrive(true);
    system->SetBypass_Required(0);
    system->SetDriveSeries(2);
    system->SetFlow_Control(0);
    // The flag follows the rule that flow control 4 is across the line; with the 0 set just above,
    // it is set to false here.
    system->SetFlow_IsAcrossTheLine(system->Flow_Control() == 4);
    system->SetSystems(1);
    system->SetUtility_MotorPowerRebateInterval(1);
    system->SetUtility_MotorPowerRebatePer(1);
    const auto &flow = DefaultDutyCycleFlow(ApplicationFan);
    const auto &time = DefaultDutyCycleTime(ApplicationFan);
    // Flow slots count from 1 while the default tables count from 0, hence i - 1.
    for (int i = 1; i <= FlowPercentCount; ++i) {
        system->SetFlow_Percent(i, static_cast<quint16>(flow[static_cast<size_t>(i - 1)]));
        system->SetFlow_Time(i, static_cast<quint16>(time[static_cast<size_t>(i - 1)]));
    }
}

} // namespace

TProjectState::TProjectState(TMessageSink &messages) : m_messages(&messages)
{
    Program_Folder = programFolder();
    Temp_Folder = withoutTrailingDelimiter(QDir::tempPath());
    SetNumberFormatFromLocale(QLocale::system());

    bool ok = false;
    Editor_Record.SetProjectContext(&Project_Analysis);
    Editor_Record.Create(ok);
    // Every slot holds the load defaults from the moment it is made (when a system first uses it).
    Project_Analysis.SetSlotDefaults([](TXebEnergySystem &system) { applyLoadDefaults(&system); });
    Project_Analysis.Create(ok);
    Load_System.SetProjectContext(&Project_Analysis);
    Load_System.Create(ok);
    Project_Analysis.ApplyStartupDefaults();
    // System_Order starts as the plain order 1, 2, 3, ...
    for (int i = 0; i < SystemSlotCount; ++i)
        System_Order[static_cast<size_t>(i)] = i + 1;
    registerParameters();
}

TProjectState::~TProjectState() = default;

void TProjectState::ResetSystemToLoadDefaults(TXebEnergySystem *system) const
{
    applyLoadDefaults(system);
}

// Outside project type 1 the order is only system 1, or empty when there is no system. For project
// type 1, the in-range entries of System_Order come first, each only once, and any system they
// missed follows in ascending order. For example, with 3 systems and System_Order {3, 0, 3, 1,
// ...}, the result is {3, 1, 2}.
std::vector<int> TProjectState::SystemsInOrder() const
{
    const int count = System_Count();
    std::vector<int> order;
    if (Project_Type != 1) {
        if (count > 0) order.push_back(1);
        return order;
    }
    order.reserve(static_cast<size_t>(count));
    // The flags are indexed by system number 1..count, so slot 0 goes unused.
    std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
    for (int system : System_Order) {
        if (system >= 1 && system <= count && !taken[static_cast<size_t>(system)]) {
            taken[static_cast<size_t>(system)] = true;
            order.push_back(system);
        }
    }
    for (int system = 1; system <= count; ++system)
        if (!taken[static_cast<size_t>(system)]) order.push_back(system);
    return order;
}

void TProjectState::SetSystemOrder(const std::vector<int> &order)
{
    // Zeroing first keeps entries past the end of `order` from holding old numbers, and an order
    // longer than the array is cut to its size.
    System_Order.fill(0);
    std::copy_n(order.begin(), std::min(order.size(), System_Order.size()), System_Order.begin());
}

void TProjectState::ResetSystemOrder()
{
    std::vector<int> order(static_cast<size_t>(System_Count()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i) + 1;
    // The sort is stable, so systems keep their numeric order within a group. With systems 1..3 in
    // the groups fan, cooling tower and fan, the result is 1, 3, 2, given that the fan group sorts
    // first.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return SystemOrderGroup(a) < SystemOrderGroup(b); });
    SetSystemOrder(order);
}

int TProjectState::SystemOrderGroup(int system) const
{
    const TXebEnergySystem *record = Project_Analysis.GetItems(system);
    // A record stores its application as a code one below the application's number.
    const int application = record ? record->Application_Type() + 1 : 0;
    // An application outside the range fan..cooling tower falls into a single group that sorts
    // after all of them.
    return application >= ApplicationFan && application <= ApplicationCoolingTower
               ? application
               : ApplicationCoolingTower + 1;
}

void TProjectState::MarkProjectChanged()
{
    Project_Changed = true;
    // The watcher, when one is set, is called after the flag is already true.
    if (m_changeWatcher) m_changeWatcher();
}

void TProjectState::ResetCustomerInfo()
{
    Customer_Info = CustomerInfo_Rec{};
}

bool TProjectState::ReportFileError(int code) const
{
    // Code 0 means no error, so no message is shown. The result tells whether the message was
    // shown, which is why the writer returns its negation.
    if (code == 0) return false;
    m_messages->ShowMessage(QStringLiteral("File Error."), TMessageIcon::Warning, TMessageButtons::Ok);
    return true;
}

QString TProjectState::GetProjectFileFilter(bool forOpen)
{
    const QString pattern = QStringLiteral("*.PLMKPJProj");
    const QString description = forOpen ? QStringLiteral("Plenmark File") : QStringLiteral("Plenmark Files");
    // The text is pipe-separated as "description (pattern)|pattern|", with the singular
    // description for opening and the plural for saving.
    return description + QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern +
           QStringLiteral("|");
}

float TProjectState::CurrentValue(int index) const
{
    // Valid indexes run 1..PrmCount, and any other index reads as 0.
    if (index < 1 || index > PrmCount) return 0;
    return Prm[static_cast<size_t>(index)].Value_Index;
}

qint32 TProjectState::CurrentValueAsInteger(int index) const
{
    // std::nearbyint rounds in the current rounding mode, which by default rounds halves to even,
    // so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint32>(std::nearbyint(static_cast<double>(CurrentValue(index))));
}

void TProjectState::SetCurrentValue(int index, float value)
{
    if (index < 1 || index > PrmCount) return;
    Prm[static_cast<size_t>(index)].Value_Index = value;
}

int TProjectState::Decimals(int index) const
{
    if (index < 1 || index > PrmCount) return 0;
    // The number of decimals comes from the parameter's step size, stored as the third element of
    // Range_Step.
    return DecimalsForStepSize(Prm[static_cast<size_t>(index)].Range_Step[2]);
}

void TProjectState::newPrm(int index, TParameterOwner owner, const QString &fieldName)
{
    const TVarg5PrmValue &entry = ParameterTable()[index];
    // After the first failure every later registration is skipped, so RegistrationError names the
    // first invalid index.
    if (!RegistrationError.isEmpty()) return;
    // An entry is accepted only when its minimum is below its maximum, its default lies within
    // that range and its step is at least 1.
    if (!(entry.RangeMinimum < entry.RangeMaximum && entry.RangeMinimum <= entry.DefaultValue &&
          entry.DefaultValue <= entry.RangeMaximum && entry.StepSize >= 1)) {
        RegistrationError = QStringLiteral("Default.NewPrm(): Invalid Parameter; Num = %1").arg(index);
        return;
    }
    PRM_REC &prm = Prm[static_cast<size_t>(index)];
    prm.Default_Value = entry.DefaultValue;
    prm.Default_Value_Text =
        FloatToText(entry.DefaultValue, 0, DecimalsForStepSize(entry.StepSize), LocaleFormat);
    prm.Edit_Type = vetEdit;
    prm.Menu = QLatin1Char('A');
    prm.Menu_Sub = QLatin1Char('1');
    prm.Num = static_cast<quint8>(index);
    prm.PrmNum = static_cast<quint8>(index);
    prm.Range_Step = {entry.RangeMinimum, entry.RangeMaximum, entry.StepSize};
    prm.Title = entry.Title;
    prm.Value_Index = entry.DefaultValue;
    TParameterBinding &binding = PrmBinding[static_cast<size_t>(index)];
    binding.Owner = owner;
    // OwnerNone gets no field name. Otherwise the given name is used, or "A1" plus the index
    // padded to two digits, so index 7 becomes "A107" and index 12 becomes "A112".
    binding.FieldName = owner == OwnerNone    ? QString()
                        : fieldName.isEmpty() ? QStringLiteral("A1%1").arg(index, 2, 10, QLatin1Char('0'))
                                              : fieldName;
}

void TProjectState::newPrmGroup(int firstIndex, int rangeIndex, TParameterOwner owner,
                                const QString &fieldPattern, int firstValue, int step,
                                const std::array<float, 10> &defaults)
{
    if (!RegistrationError.isEmpty()) return;
    // The range and the step come from rangeIndex's table entry, while each member takes its title
    // from its own entry.
    const TVarg5PrmValue &range = ParameterTable()[rangeIndex];
    for (int k = 0; k < 10; ++k) {
        const int index = firstIndex + k;
        const float value = defaults[static_cast<size_t>(k)];
        // All ten defaults are checked against that one range. A failure stops the group partway,
        // and the members registered before it keep their values.
        if (!(range.RangeMinimum < range.RangeMaximum && range.RangeMinimum <= value &&
              value <= range.RangeMaximum && range.StepSize >= 1)) {
            RegistrationError = QStringLiteral("Default.NewPrm(): Invalid Parameter; Num = %1").arg(index);
            return;
        }
        PRM_REC &prm = Prm[static_cast<size_t>(index)];
        prm.Default_Value = value;
        prm.Default_Value_Text = FloatToText(value, 0, DecimalsForStepSize(range.StepSize), LocaleFormat);
        prm.Edit_Type = vetEdit;
        prm.Menu = QLatin1Char('A');
        prm.Menu_Sub = QLatin1Char('1');
        prm.Num = static_cast<quint8>(index);
        prm.PrmNum = static_cast<quint8>(index);
        prm.Range_Step = {range.RangeMinimum, range.RangeMaximum, range.StepSize};
        prm.Title = ParameterTable()[index].Title;
        prm.Value_Index = value;
        TParameterBinding &binding = PrmBinding[static_cast<size_t>(index)];
        binding.Owner = owner;
        binding.FieldName =
            fieldPattern.isEmpty()
                ? QStringLiteral("A1%1").arg(index, 2, 10, QLatin1Char('0'))
                : QString(fieldPattern).replace(QLatin1String("%d"), QString::number(firstValue + k * step));
    }
}

void TProjectState::registerParameters()
{
    using namespace Parameter;
    // The order of registration is the order of the input fields on their pages.
    for (int i : {HoursPerDay, DaysPerWeek, WeeksPerYear, UtilityRate, AlternateRate, DemandCharge,
                  DemandChargeRebate, MotorPower, MotorFullLoadCurrent, MotorEfficiency})
        newPrm(i, OwnerMainWindow, QString());
    newPrm(DriveEfficiency, OwnerSetupDialog, QStringLiteral("VfdE100"));
    for (int i : {DrivePrice, UtilityIncentive, InstallationCost, IdenticalSystems})
        newPrm(i, OwnerMainWindow, QString());
    // These arrays pass as the ten-value arrays that newPrmGroup takes, so FlowPercentCount must
    // equal 10 for this to compile.
    std::array<float, FlowPercentCount> time{}, flow{};
    for (size_t k = 0; k < time.size(); ++k) {
        time[k] = static_cast<float>(DefaultDutyCycleTime(ApplicationFan)[k]);
        flow[k] = static_cast<float>(DefaultDutyCycleFlow(ApplicationFan)[k]);
    }
    // The flow times and percents default to the fan duty cycle, the same one applyLoadDefaults
    // gives each system slot. An empty pattern gives them "A1nn" names.
    newPrmGroup(FirstFlowTime, FirstFlowTime, OwnerMainWindow, QString(), 0, 0, time);
    newPrmGroup(FirstFlowPercent, FirstFlowPercent, OwnerMainWindow, QString(), 0, 0, flow);
    newPrm(MinimumHead, OwnerMainWindow, QString());
    newPrm(HoursPerYear, OwnerMainWindow, QString());
    newPrm(Co2UserDefined, OwnerSetupDialog, QStringLiteral("CfpLbs"));
    newPrm(Co2Coal, OwnerSetupDialog, QStringLiteral("CfpLbs1"));
    newPrm(Co2NaturalGas, OwnerSetupDialog, QStringLiteral("CfpLbs2"));
    newPrm(Co2Oil, OwnerSetupDialog, QStringLiteral("CfpLbs3"));
    for (TVarg5EfficiencyType type :
         {vetOutletDamper, vetInletVane, vetThrottlingValve, vetCustom1, vetCustom2}) {
        const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
        std::array<float, FlowPercentCount> defaults{};
        for (int k = 0; k < FlowPercentCount; ++k)
            defaults[static_cast<size_t>(k)] = ParameterTable()[info->FirstParameter + k].DefaultValue;
        // Setup fields are named after the flow percent: 100, 90, ... 10.
        newPrmGroup(info->FirstParameter, info->FirstParameter, OwnerSetupDialog,
                    QString::fromLatin1(info->SetupFieldPattern), 100, -10, defaults);
    }
    // Every index from MotorPowerRebate through RewindEfficiencyLoss is registered, both ends
    // included.
    for (int i = MotorPowerRebate; i <= RewindEfficiencyLoss; ++i)
        newPrm(i, OwnerMainWindow, QString());
}

// The one project the program holds: the customer record, the project variables, the project
// analysis with its 250 system slots, the two scratch records and the parameter descriptors.
// A test creates a fresh one; the program keeps one for the whole run.
#pragma once

#include "MessageSink.h"
#include "ParameterTable.h"
#include "ReportLayoutOptions.h"
#include "XebEnergy.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct CustomerInfo_Rec {
    QString Address;
    float Alternate_Rate = 0;
    QString City;
    QString Company;
    QString Contact;
    QString Country;
    float Demand_Charge = 0;
    float Demand_Rebate = 0;
    QString E_Mail;
    QString Fax_Num;
    qint32 Kw_Kva = 0;
    QString Project;
    qint32 Project_Type = -1;
    QString State;
    QString Tel_Area;
    QString Tel_Num;
    QString Title;
    quint16 Utility_IncentiveRebateInterval = 1;
    float Utility_MotorPowerRebate = 0;
    quint16 Utility_MotorPowerRebateInterval = 1;
    qint32 Utility_MotorPowerRebatePer = 0;
    QString Utility_Name;
    float Utility_Rate = 0;
    float Utility_Rebate = 0;
    QString Zip;
};

// The five steps of a project, in the order of the window's tabs.
enum class TabSection { Step1 = 0, Step2 = 1, Step3 = 2, Step4 = 3, Step5 = 4 };
// A project of one system, or of several (stored as 0 and 1).
enum class TProjectType { SingleSystem = 0, MultiSystem = 1 };
enum TVarg5EditType { vetEdit = 0, vetComboBox = 1, vetParameter = 2 };

struct DESC_REC {
    qint32 TOTAL = 0;
    QByteArray STRARRAY;
    QByteArray ENABLE_A;
};

struct PRM_REC {
    float Default_Value = 0;
    QString Default_Value_Text;
    TVarg5EditType Edit_Type = vetEdit;
    QString Ext;
    quint8 Help_Type = 0;
    QChar Menu;
    QChar Menu_Sub;
    quint8 Num = 0;
    quint8 PrmNum = 0;
    std::array<float, 3> Range_Step{}; // minimum, maximum, step
    QString Title;
    float Value_Index = 0; // the current value
    DESC_REC ValueStr;
};

// Where a parameter's edit box lives: 0 nowhere, 1 the main window, 2 the setup dialog.
enum TParameterOwner { OwnerNone = 0, OwnerMainWindow = 1, OwnerSetupDialog = 2 };

struct TParameterBinding {
    TParameterOwner Owner = OwnerNone;
    QString FieldName; // "A108" for parameter 8 on the main window
};

class TProjectState
{
  public:
    // The start-up initialisation. Messages go to `messages` (never null for the life of the state).
    explicit TProjectState(TMessageSink &messages);
    ~TProjectState();
    TProjectState(const TProjectState &) = delete;
    TProjectState &operator=(const TProjectState &) = delete;

    TMessageSink &Messages() const { return *m_messages; }
    void SetMessages(TMessageSink &messages) { m_messages = &messages; }

    // Customer record and project variables.
    CustomerInfo_Rec Customer_Info;
    bool Project_Active = false;
    bool Project_Changed = false;
    QString Project_FileName;
    qint32 Project_Type = 0;
    TProjectType ProjectType() const
    {
        return Project_Type == 1 ? TProjectType::MultiSystem : TProjectType::SingleSystem;
    }
    bool IsMultiSystemProject() const { return ProjectType() == TProjectType::MultiSystem; }
    qint32 Selected_System = 0;
    bool Project_Owns_Settings = false;
    qint32 Currency_Mode = 1;
    QString Currency_Symbol = QStringLiteral("$");
    QString Currency_Minor_Unit;
    QString Custom_Currency;
    quint8 Dimension_Mode = 0;
    QString Custom1_Title = QStringLiteral("Custom 1");
    QString Custom2_Title = QStringLiteral("Custom 2");
    bool Custom1_Selected = false;
    bool Custom2_Selected = false;
    bool Damper_Selected = true;
    bool InletVane_Selected = true;
    bool Valve_Selected = true;
    QString Cfp_Title = QStringLiteral("<None>");
    bool Skip_Intro = false;
    QString Command_Line_File;
    QString Program_Folder;
    QString Temp_Folder;

    // User preferences and report texts of the settings store (PROGRAM L1, L2, L4; USER; CUSTOMREP)
    // and the main window's report choices (PRG).
    bool Show_Report_Recipient = true;
    bool Show_Intro_Screen = true;
    bool Auto_Power_Unit = false;
    QString Prepared_By_Text;
    QString Company_Info_Text;
    QString Logo_FileName;
    TReportLayoutOptions Report_Layout;
    // The life-cycle economics of the project: analysis period, discount rate, price escalation and
    // maintenance saving (stored in the project file; the user's defaults for a new project).
    TLifeCycleSettings LifeCycle_Settings;

    // The number of systems in use, 0..250; the project analysis adds up this many slots.
    int System_Count() const { return Project_Analysis.SystemCount(); }
    void SetSystem_Count(int count) { Project_Analysis.SetSystemCount(count); }

    TXebEnergyProjectAnalysis Project_Analysis;
    TXebEnergySystem Editor_Record;
    TXebEnergySystem Load_System;
    // The system numbers in the order the project lists them (the systems tree, the file, the
    // report); the entries after the last system are 0.
    std::array<int, SystemSlotCount> System_Order{};

    // The systems in the project's order: the entries of System_Order that name a system in use,
    // each once, then any system in use they miss, in number order, so that no system is ever left
    // out. A single-system project lists system 1 alone.
    std::vector<int> SystemsInOrder() const;
    void SetSystemOrder(const std::vector<int> &order);
    // The order of a freshly built systems tree: fans, then pumps, then cooling towers, each group
    // in number order.
    void ResetSystemOrder();
    // The group of the systems tree a system is listed in: its application (1 fan, 2 pump,
    // 3 cooling tower), or 4 for a record of no known application.
    int SystemOrderGroup(int system) const;

    // Every edit of the open project ends here, so that whoever watches the project (its document)
    // learns of it without polling.
    void MarkProjectChanged();
    void SetChangeWatcher(std::function<void()> watcher) { m_changeWatcher = std::move(watcher); }

    // Parameter descriptors 1..97 (index 0 unused) and where each is edited.
    std::array<PRM_REC, PrmCount + 1> Prm{};
    std::array<TParameterBinding, PrmCount + 1> PrmBinding{};
    // The first inconsistency found while registering the parameters (a build error of the
    // program, which then ends); empty when the table is sound.
    QString RegistrationError;

    void ResetSystemToLoadDefaults(TXebEnergySystem *system) const;
    void ResetCustomerInfo();
    // Shows "File Error." for a non-zero code and answers true; false for 0.
    bool ReportFileError(int code) const;
    static QString GetProjectFileFilter(bool forOpen);

    // The current value of a parameter (its descriptor), and the integer form rounded half to even.
    float CurrentValue(int index) const;
    qint32 CurrentValueAsInteger(int index) const;
    void SetCurrentValue(int index, float value);
    int Decimals(int index) const;

  private:
    void registerParameters();
    void newPrm(int index, TParameterOwner owner, const QString &fieldName);
    void newPrmGroup(int firstIndex, int rangeIndex, TParameterOwner owner, const QString &fieldPattern,
                     int firstValue, int step, const std::array<float, 10> &defaults);

    TMessageSink *m_messages;
    std::function<void()> m_changeWatcher;
};

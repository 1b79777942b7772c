// Headless twin of the window: computes what the window shows.
#include "ProjectState.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// The 100 hp fan that runs at 80 % flow all year against its outlet damper.
int showExample()
{
    TStandardErrorMessageSink messages;
    TProjectState state(messages);
    TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    const double damper[10] = {1.11, 1.07, 1.04, 0.99, 0.94, 0.87, 0.80, 0.72, 0.64, 0.56};
    const double drive[10] = {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03};
    for (int c = 1; c <= 10; ++c) {
        project.SetEfficiency(1, 1, c, drive[c - 1]);
        project.SetEfficiency(1, 4, c, damper[c - 1]);
    }
    TXebEnergySystemAnalysis &fan = *project.GetItems(1);
    fan.SetApplication_Description(QStringLiteral("Supply fan"));
    fan.SetFlow_Control(1);
    fan.SetMtr_Hp(100);
    fan.SetMtr_Eff(95);
    fan.SetHours_PerDay(24);
    fan.SetDays_PerWeek(7);
    fan.SetWeeks_PerYear(52);
    fan.SetUtility_Rate(0.10f);
    fan.SetDemand_Charge(10);
    fan.SetDrive_Sell_Price(20000);
    fan.SetInstallation_Cost(5000);
    for (int i = 1; i <= 10; ++i) {
        fan.SetFlow_Percent(i, i == 1 ? 80 : 0);
        fan.SetFlow_Time(i, i == 1 ? 100 : 0);
    }
    state.SetSystem_Count(1);
    bool ok = false;
    project.InitializeAll(ok);

    QTextStream out(stdout);
    out << "100 hp fan at 80 % flow, 8760 h/yr, 0.10 $/kWh, demand charge 10 $/kW-month\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("Flow control"), -22)
               .arg(QStringLiteral("Shaft hp"), 10)
               .arg(QStringLiteral("Input kW"), 10)
               .arg(QStringLiteral("kWh/yr"), 14)
               .arg(QStringLiteral("Cost/yr"), 12);
    const char *names[3] = {"Drive", "Across the line", "Outlet damper"};
    for (int fc = 1; fc <= 3; ++fc)
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(names[fc - 1]), -22)
                   .arg(FloatToText(fan.GetFlowPercent_ShaftPower(fc, 1), 10, 2))
                   .arg(FloatToText(fan.GetFlowPercent_OperatingPowerRequired(fc, 1), 10, 3))
                   .arg(FloatToText(fan.GetFlowControl_OperatingPowerPerYear(fc), 14, 1))
                   .arg(FloatToText(fan.GetFlowControl_OperatingCostPerYear(fc), 12, 2));
    out << "\nReplacing the outlet damper by the drive saves:\n";
    out << "  energy        " << FloatToText(fan.GetFlowControl_SavedOperatingPowerPerYear(3), 0, 1) << " kWh/yr\n";
    out << "  energy cost   " << FloatToText(fan.GetFlowControl_SavedOperatingCostPerYear(3), 0, 2) << " $/yr\n";
    out << "  demand        " << FloatToText(fan.GetFlowControl_SavedPowerRequiredMinimum(3), 0, 3) << " kW, "
        << FloatToText(fan.GetFlowControl_SavedUtilityDemandChargePerYear(3), 0, 2) << " $/yr\n";
    out << "  payback       " << FloatToText(fan.GetFlowControl_PaybackTime(3), 0, 2)
        << " years on a 20,000 $ drive and 5,000 $ installation\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("example"))
        return showExample();
    std::fputs("usage: plenmark-cli example\n", stderr);
    return 2;
}

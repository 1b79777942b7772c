/*
 * Reads and writes the main window's values in the TReg store through the setting helpers. The
 * program folder and version go under Program, which also holds the project dialog folder and the
 * introduction flag. The report layout flags go under ReportLayout, where chart flag i is stored
 * under "G1".."G7".
 */
#include "MainWindowSettings.h"

#include "SettingsTable.h"
#include "XebEnergyFeatures.h"

#include <QFileInfo>

using namespace SettingsSection;

namespace
{
// The chart loops index this table by options.ShowChart.size(), so that size must not exceed
// seven.
const char *const kChartNames[7] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7"};
}

void WriteProgramStartValues(const TReg &store, const QString &programFolder)
{
    WriteTextSetting(store, Program, QStringLiteral("PROGRAMPATH"), programFolder, false);
    WriteTextSetting(store, Program, QStringLiteral("PROGRAMVERSION"), ProgramVersionText(), false);
}

QString ReadProjectPath(const TReg &store, const QString &programFolder)
{
    const QString folder = store.ReadString(Program, QStringLiteral("PROJECTPATH"), programFolder);
    // An empty stored path, or one that is not an existing folder, falls back to the program
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return programFolder;
    return folder;
}

void WriteProjectPath(const TReg &store, const QString &folder)
{
    WriteTextSetting(store, Program, QStringLiteral("PROJECTPATH"), folder, false);
}

void WriteShowIntroductionScreen(const TReg &store, bool show)
{
    WriteFlagSetting(store, Program, QStringLiteral("L2"), show, false);
}

void LoadReportLayoutOptions(const TReg &store, TReportLayoutOptions &options)
{
    for (size_t i = 0; i < options.ShowChart.size(); ++i) {
        // Index 1 is G2: while the duty cycle is off it is not read, so the caller's value stays
        // in `options`.
        if (i == 1 && IsFeatureOff(Feature::DutyCycle)) continue;
        options.ShowChart[i] = ReadFlagSetting(store, ReportLayout, QString::fromLatin1(kChartNames[i]));
    }
    options.SummaryPage = ReadFlagSetting(store, ReportLayout, QStringLiteral("PR1"));
    options.FullReport = ReadFlagSetting(store, ReportLayout, QStringLiteral("PR2"));
    options.SystemData = ReadFlagSetting(store, ReportLayout, QStringLiteral("PR2B"));
    options.ChartPages = ReadFlagSetting(store, ReportLayout, QStringLiteral("PR2C"));
}

void SaveReportLayoutOptions(const TReg &store, const TReportLayoutOptions &options)
{
    // Saving writes all seven chart flags, G2 included, whatever the feature state.
    for (size_t i = 0; i < options.ShowChart.size(); ++i)
        WriteFlagSetting(store, ReportLayout, QString::fromLatin1(kChartNames[i]), options.ShowChart[i],
                         false);
    WriteFlagSetting(store, ReportLayout, QStringLiteral("PR1"), options.SummaryPage, false);
    WriteFlagSetting(store, ReportLayout, QStringLiteral("PR2"), options.FullReport, false);
    WriteFlagSetting(store, ReportLayout, QStringLiteral("PR2B"), options.SystemData, false);
    WriteFlagSetting(store, ReportLayout, QStringLiteral("PR2C"), options.ChartPages, false);
}

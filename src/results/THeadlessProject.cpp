#include "THeadlessProject.h"

#include "ProjectFileReader.h"
#include "SystemCalculation.h"
#include "TProgramSettings.h"
#include "TProjectStateSetup.h"
#include "TReg.h"
#include "TResultInputs.h"
#include "TSetupDialogFields.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

THeadlessProject::THeadlessProject(bool defaultSettings)
    : m_state(std::make_unique<TProjectState>(m_messages)),
      m_inputs(std::make_unique<TProjectStateInputs>(*m_state)),
      m_estimation(std::make_unique<TEnergyEstimation>(*m_state, *m_inputs))
{
    loadSettings(defaultSettings);
}

THeadlessProject::~THeadlessProject() = default;

void THeadlessProject::loadSettings(bool defaultSettings)
{
    // The groups of the window's full load. A headless project only reads the store: while the
    // settings count as the project's, a missing curve point or factor is not written back.
    std::optional<QTemporaryDir> emptyStoreFolder;
    if (defaultSettings) emptyStoreFolder.emplace();
    TReg store(defaultSettings ? emptyStoreFolder->filePath(QStringLiteral("defaults.ini")) : QString());
    TSetupDialogFields dialog;
    TProgramSettings settings(*m_state, store, dialog);
    m_state->Project_Owns_Settings = true;
    const TRegBatch batch(store);
    settings.LoadCarbon();
    settings.LoadCurrency();
    settings.LoadCurves();
    settings.LoadPreferences();
    settings.LoadPower();
    settings.LoadReportTexts();
    settings.LoadUnits();
    m_state->Project_Owns_Settings = false;
}

bool THeadlessProject::fileExists(const QString &fileName)
{
    if (QFileInfo::exists(fileName)) return true;
    m_messages.ShowMessage(QStringLiteral("File does not exist."), TMessageIcon::Error, TMessageButtons::Ok);
    return false;
}

void THeadlessProject::explainSilentFailure(const QString &fileName, int messagesBefore)
{
    if (m_messages.Count == messagesBefore)
        m_messages.ShowMessage(fileName + QStringLiteral(": not a readable project file."),
                               TMessageIcon::Error, TMessageButtons::Ok);
}

bool THeadlessProject::Check(const QString &fileName)
{
    if (!fileExists(fileName)) return false;
    // The reader's own message, as the window's Open shows it; where it fails without one (some
    // other file, a mixture of generations) the command still says why it failed.
    const int before = m_messages.Count;
    if (ReadProjectFile(fileName, pfmCheck, *m_state, nullptr)) return true;
    explainSilentFailure(fileName, before);
    return false;
}

bool THeadlessProject::Open(const QString &fileName)
{
    if (!fileExists(fileName)) return false;
    const int before = m_messages.Count;
    TProjectStateSetup setup(*m_state);
    if (OpenProjectFileHeadless(fileName, *m_state, setup)) return true;
    explainSilentFailure(fileName, before);
    return false;
}

std::vector<TSystemResults> THeadlessProject::CalculateAll()
{
    std::vector<TSystemResults> results;
    // Growing the list would copy each system's hundred fields again and again.
    results.reserve(static_cast<size_t>(std::max(m_state->System_Count(), 0)));
    const TUtilityInputs utility = UtilityInputsFromCustomerInfo(m_state->Customer_Info);
    for (int index = 1; index <= m_state->System_Count(); ++index) {
        m_estimation->ClearResultFields();
        TSystemResults system;
        system.Index = index;
        system.Calculated = Calculate_Single_System(*m_state, *m_estimation, index, 0, utility);
        system.Fields = m_estimation->Results().Fields;
        system.LifeCycle = m_estimation->Results().SystemLifeCycle;
        results.push_back(std::move(system));
    }
    return results;
}

// The editor's "Drive Selection": drive series, catalog number, "Automatic catalog reference",
// bypass, and what the catalog found (the "Information" button, the drive's identification and
// ratings, or why nothing was found).
#pragma once

#include "TSectionPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TXebEnergySystem;

class TDriveSelectionSection : public TSectionPanel
{
    Q_OBJECT

  public:
    explicit TDriveSelectionSection(QWidget *parent);

    // The texts set once the window is built.
    void CompleteTexts();
    void HideSwitchedOffFeatures();
    // With an empty catalog nothing is searched: the catalog number is typed by hand.
    void SetCatalogEmpty(bool empty);
    bool CatalogEmpty() const { return m_catalogEmpty; }

    int BypassOption() const;
    int DriveSeriesCode() const;
    QString CatalogNumberText() const;
    void SetCatalogNumberText(const QString &text);
    bool AutoSearchChecked() const;
    // "Unable to find a drive ..." is shown.
    bool NotFoundShown() const;

    // "Information", the drive-information panel and Not_Found after a search or a lookup.
    void ShowDriveFound(bool Found, bool UncheckWhenMissing);
    // The panel's identification and ratings of the drive found; ratings may be empty.
    void ShowDriveInformation(const QString &identification, const QString &ratings);
    void ClearDriveInformation();

    // A new system's choices: automatic catalog reference, no bypass, the first drive series. With
    // `quiet` neither check box sets off a search.
    void PrepareNew(bool quiet);
    void ClearCatalogNumber();
    void Load(const TXebEnergySystem &system);
    void Store(TXebEnergySystem &record) const;

  signals:
    // Bypass or drive series changed: the motor defaults and the search follow.
    void searchInputChanged();
    // "Automatic catalog reference" was turned on.
    void autoSearchTurnedOn();
    void informationClicked();
    void edited();

  private:
    void autoSearchToggled(bool on);

    bool m_catalogEmpty = false;
    QComboBox *m_driveSeries = nullptr;
    QLineEdit *m_catalogNumber = nullptr;
    QCheckBox *m_autoSearch = nullptr;
    QCheckBox *m_bypass = nullptr;
    QPushButton *m_driveInfoButton = nullptr;
    QLabel *m_notFound = nullptr;
    QLabel *m_notFound2 = nullptr;
    QWidget *m_driveInfoPanel = nullptr;
    QLabel *m_driveIdentification = nullptr;
    QLabel *m_driveInformation = nullptr;
};

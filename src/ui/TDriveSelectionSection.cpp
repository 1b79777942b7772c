/*
 * Builds the "Drive Selection" section: a form with drive series, catalog number, the
 * automatic-search and bypass check boxes, a row for the search outcome, and a panel with the
 * found drive's identification and ratings. Two states drive visibility and the catalog edit:
 * m_catalogEmpty (no catalog, so the number is typed by hand) and the automatic-search box. User
 * actions raise edited, bypass and series changes raise searchInputChanged, and turning the box on
 * raises autoSearchTurnedOn. Load and Store move the values from and to a TXebEnergySystem; Load
 * blocks the check boxes' signals so loading sets off no search.
 */
#include "TDriveSelectionSection.h"

#include "Captions.h"
#include "KeyRules.h"
#include "SystemEditorParts.h"
#include "TTypedLengthLimit.h"
#include "TaggedList.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace SystemEditorParts;

namespace
{
// Minimum width of the catalog number edit, in characters.
constexpr int CatalogNumberChars = 20;
} // namespace

TDriveSelectionSection::TDriveSelectionSection(QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("DrivSele")), QStringLiteral("Drive Selection"), parent)
{
    QWidget *body = Body();
    QFormLayout *form = FormLayout(body);

    m_driveSeries = SelectionList(QStringLiteral("cbDriveSeries"), body);
    m_driveSeries->addItems(DriveSeriesItems());
    form->addRow(
        Caption(LabelName(QStringLiteral("DrivSers")), QStringLiteral("&Drive Series:"), m_driveSeries, body),
        m_driveSeries);

    m_catalogNumber = new QLineEdit(body);
    m_catalogNumber->setObjectName(QStringLiteral("CatNumber"));
    // The edit starts disabled because automatic catalog reference starts checked; typing is
    // limited to TextLength characters and brackets are refused.
    TTypedLengthLimit::Install(m_catalogNumber, TextLength);
    m_catalogNumber->setMinimumWidth(WidthForCharacters(m_catalogNumber, CatalogNumberChars));
    m_catalogNumber->setEnabled(false);
    InstallKeyRule(m_catalogNumber, TKeyRule::NoBrackets);
    form->addRow(
        Caption(LabelName(QStringLiteral("CatNumb")), QStringLiteral("Catalo&g #:"), m_catalogNumber, body),
        m_catalogNumber);

    auto *checks = RowPanel(QStringLiteral("DrivSeleOptn"), body);
    m_autoSearch = new QCheckBox(QStringLiteral("Automatic catalog reference"), checks);
    m_autoSearch->setObjectName(QStringLiteral("AutoSearch"));
    m_autoSearch->setChecked(true);
    m_bypass = new QCheckBox(QStringLiteral("Bypass"), checks);
    m_bypass->setObjectName(QStringLiteral("Bypass_Option"));
    checks->layout()->addWidget(m_autoSearch);
    checks->layout()->addWidget(m_bypass);
    static_cast<QHBoxLayout *>(checks->layout())->addStretch(1);
    form->addRow(QString(), checks);

    auto *found = RowPanel(QStringLiteral("DrivFind"), body);
    m_driveInfoButton = new QPushButton(QStringLiteral("Information"), found);
    m_driveInfoButton->setObjectName(QStringLiteral("DriveDimInfo"));
    // The button, both messages and the info panel start hidden; ShowDriveFound and
    // SetCatalogEmpty decide which appear.
    m_driveInfoButton->hide();
    m_notFound = new QLabel(found);
    m_notFound->setObjectName(QStringLiteral("Not_Found"));
    m_notFound->hide();
    m_notFound2 = new QLabel(QStringLiteral("Lookup database file could not be found."), found);
    m_notFound2->setObjectName(QStringLiteral("Not_Found2"));
    m_notFound2->hide();
    found->layout()->addWidget(m_driveInfoButton);
    found->layout()->addWidget(m_notFound);
    found->layout()->addWidget(m_notFound2);
    static_cast<QHBoxLayout *>(found->layout())->addStretch(1);
    form->addRow(QString(), found);

    m_driveInfoPanel = new QWidget(body);
    m_driveInfoPanel->setObjectName(PanelName(QStringLiteral("DrivInfo")));
    QFormLayout *info = FormLayout(m_driveInfoPanel);
    m_driveIdentification = new QLabel(m_driveInfoPanel);
    m_driveIdentification->setObjectName(LabelName(QStringLiteral("DrivIden_Valu")));
    m_driveIdentification->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_driveInformation = new QLabel(m_driveInfoPanel);
    m_driveInformation->setObjectName(LabelName(QStringLiteral("DrivInfo_Valu")));
    m_driveInformation->setWordWrap(true);
    info->addRow(QStringLiteral("Identification:"), m_driveIdentification);
    info->addRow(QStringLiteral("Information:"), m_driveInformation);
    // The "Information:" row stays hidden until ShowDriveInformation receives non-empty ratings.
    info->setRowVisible(m_driveInformation, false);
    m_driveInfoPanel->hide();
    form->addRow(m_driveInfoPanel);

    connect(m_autoSearch, &QCheckBox::toggled, this, &TDriveSelectionSection::autoSearchToggled);
    connect(m_driveInfoButton, &QPushButton::clicked, this, &TDriveSelectionSection::informationClicked);
    // toggled also fires on changes made in code, which is why Load and a quiet PrepareNew block
    // the check boxes first.
    connect(m_bypass, &QCheckBox::toggled, this, &TDriveSelectionSection::searchInputChanged);
    // activated fires only on a user choice, so selecting a series in code raises neither signal.
    connect(m_driveSeries, &QComboBox::activated, this, [this] {
        emit searchInputChanged();
        emit edited();
    });
    // clicked fires only on user clicks, unlike toggled, so code that checks a box does not raise
    // edited.
    for (QCheckBox *box : {m_autoSearch, m_bypass})
        connect(box, &QCheckBox::clicked, this, &TDriveSelectionSection::edited);
    // textEdited is not raised by setText, so loading or setting the number in code does not count
    // as an edit.
    connect(m_catalogNumber, &QLineEdit::textEdited, this, &TDriveSelectionSection::edited);
}

void TDriveSelectionSection::CompleteTexts()
{
    SetTitle(QStringLiteral("Drive Selection"));
    m_notFound->setText(
        QStringLiteral("Unable to find a %1 that matches entered data.").arg(QStringLiteral("drive")));
}

void TDriveSelectionSection::HideSwitchedOffFeatures()
{
    if (IsFeatureOff(Feature::Bypass)) SetRowVisible(m_bypass, false);
    if (IsFeatureOff(Feature::DriveSelection)) SetRowVisible(this, false);
}

void TDriveSelectionSection::SetCatalogEmpty(bool empty)
{
    // Only true changes widgets; false just records the flag and leaves the hidden widgets hidden.
    m_catalogEmpty = empty;
    if (!empty) return;
    m_autoSearch->hide();
    m_driveInfoButton->hide();
    m_notFound->hide();
    m_driveInfoPanel->hide();
    m_notFound2->show();
    // With an empty catalog the number can always be typed, whatever the check box says.
    m_catalogNumber->setEnabled(true);
}

int TDriveSelectionSection::BypassOption() const
{
    return m_bypass->isChecked() ? 1 : 0;
}

int TDriveSelectionSection::DriveSeriesCode() const
{
    // The code is derived from the selected item's index; Store saves the same value.
    return DriveSeriesCodeOfItem(m_driveSeries->currentIndex());
}

QString TDriveSelectionSection::CatalogNumberText() const
{
    return m_catalogNumber->text();
}

void TDriveSelectionSection::SetCatalogNumberText(const QString &text)
{
    m_catalogNumber->setText(text);
}

bool TDriveSelectionSection::AutoSearchChecked() const
{
    return m_autoSearch->isChecked();
}

bool TDriveSelectionSection::NotFoundShown() const
{
    return !m_notFound->isHidden();
}

void TDriveSelectionSection::autoSearchToggled(bool on)
{
    if (on) {
        // Turning the search on leaves the edit enabled only when there is no catalog to search.
        m_catalogNumber->setEnabled(m_catalogEmpty);
        emit autoSearchTurnedOn();
    } else {
        // Turning the search off hides the outcome widgets and enables the edit through
        // ShowDriveFound.
        ShowDriveFound(false, false);
    }
}

void TDriveSelectionSection::ShowDriveFound(bool Found, bool UncheckWhenMissing)
{
    if (m_catalogEmpty) {
        // Nothing to search: the catalog number is typed by hand.
        m_catalogNumber->setEnabled(true);
        return;
    }
    // The button and the info panel show exactly when a drive was found.
    m_driveInfoButton->setVisible(Found);
    m_driveInfoPanel->setVisible(Found);
    if (Found) {
        m_notFound->hide();
    } else {
        // Example: Found false, box checked, UncheckWhenMissing true shows the message, then
        // unchecking fires autoSearchToggled(false), whose nested ShowDriveFound(false,false)
        // hides it again; the net result is the box unchecked, no message, the edit enabled.
        m_notFound->setVisible(m_autoSearch->isChecked());
        if (UncheckWhenMissing && m_autoSearch->isChecked()) m_autoSearch->setChecked(false);
    }
    // The catalog number is editable exactly when automatic search is off.
    m_catalogNumber->setEnabled(!m_autoSearch->isChecked());
}

void TDriveSelectionSection::ShowDriveInformation(const QString &identification, const QString &ratings)
{
    m_driveIdentification->setText(identification);
    // A drive without ratings to show leaves the "Information:" row out.
    m_driveInformation->setText(ratings);
    static_cast<QFormLayout *>(m_driveInfoPanel->layout())
        ->setRowVisible(m_driveInformation, !ratings.isEmpty());
}

void TDriveSelectionSection::ClearDriveInformation()
{
    // Only the identification is cleared; the ratings label and its row stay as they were.
    m_driveIdentification->clear();
}

void TDriveSelectionSection::PrepareNew(bool quiet)
{
    {
        // A blocker on a null object blocks nothing, so without quiet both toggles raise their
        // signals as usual.
        const QSignalBlocker quietSearch(quiet ? m_autoSearch : nullptr);
        const QSignalBlocker quietBypass(quiet ? m_bypass : nullptr);
        m_autoSearch->setChecked(true);
        m_bypass->setChecked(false);
    }
    SelectByIndex(m_driveSeries, 0);
}

void TDriveSelectionSection::ClearCatalogNumber()
{
    m_catalogNumber->clear();
}

void TDriveSelectionSection::Load(const TXebEnergySystem &system)
{
    {
        // A load is no user change: neither check box sets off the drive search.
        const QSignalBlocker quietSearch(m_autoSearch);
        const QSignalBlocker quietBypass(m_bypass);
        // The outcome widgets are not updated here; only the edit's enabled state follows below.
        m_autoSearch->setChecked(system.AutoSearchDrive());
        // With the Bypass feature off the box keeps its current state instead of the stored one.
        if (IsFeatureOn(Feature::Bypass)) m_bypass->setChecked(system.Bypass_Required() != 0);
    }
    // The same rule as ShowDriveFound, applied by hand because the toggled signals were blocked
    // above.
    m_catalogNumber->setEnabled(m_catalogEmpty || !m_autoSearch->isChecked());
    SelectByIndex(m_driveSeries, DriveSeriesItemOfCode(system.DriveSeries()));
    m_catalogNumber->setText(system.Catalog_Number());
}

void TDriveSelectionSection::Store(TXebEnergySystem &record) const
{
    // The series is stored as the code of the selected item, narrowed to 16 bits.
    record.SetDriveSeries(static_cast<quint16>(DriveSeriesCodeOfItem(m_driveSeries->currentIndex())));
    record.SetCatalog_Number(m_catalogNumber->text());
    record.SetAutoSearchDrive(m_autoSearch->isChecked());
    // Bypass is stored as 1 or 0 even when the Bypass feature is off and the box hidden.
    record.SetBypass_Required(m_bypass->isChecked() ? 1 : 0);
}

// What the drive information window shows of the drive the catalog lookup found, without a window:
// the entry taken over in the user's units, its ratings, its dimension cells and its notes. The
// command line prints the same texts.
#pragma once

#include "DriveCatalog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <vector>

class TProjectState;

// One item of the ratings line: "Efficiency" and "91.2%".
struct TDriveRatingItem {
    QString Caption;
    QString Value;
};

// One cell of a dimension row: "Height (H):" and "21.00 \"". A value of 0 or less leaves the text
// empty and the cell hidden.
struct TDriveDimensionCell {
    QString Caption;
    QString Text;
    bool Visible = false;
};

constexpr int DriveDimensionRowCells = 4;
using TDriveDimensionRow = std::array<TDriveDimensionCell, DriveDimensionRowCells>;

class TDriveInformationTexts
{
  public:
    // Takes the catalog's selected drive over, its lengths, weight and power converted into the
    // units the user reads (the project's dimension mode and power unit). With no drive selected
    // nothing is taken over and the answer is false.
    bool BuildUnits(const Inv_Array &catalog, const TProjectState &state);
    bool IsInitialized() const { return m_blnInitialized; }

    // The entry as taken over, in the display units.
    const Inverter_Rec &Information() const { return m_inrInformation; }
    // "mm" or the inch sign; "kW" or "HP"; "kg" or "lbs".
    const QString &UnitsDimensions() const { return m_strUnits_Dimensions; }
    const QString &UnitsPower() const { return m_strUnits_Power; }
    const QString &UnitsWeight() const { return m_strUnits_Weight; }

    // The ratings the catalog supplies, in a fixed order: efficiency, rated current, power, RPM,
    // voltage and NEMA frame (left out when empty). A supplied number is an item even when 0.
    std::vector<TDriveRatingItem> RatingItems() const;
    // The items as "Caption: value", joined by " / "; empty before BuildUnits.
    QString BuildInformation() const;
    // The texts of the notes the entry names, in note order; their lines joined by line breaks.
    const QStringList &NoteTexts() const { return m_notes; }
    QString BuildNotes() const;
    // Height (H), width (W), depth (D) and weight; then height (H1), width (W1), depth (D1) with
    // bypass and the door opening (F), which the catalog never gives.
    TDriveDimensionRow FirstDimensionRow() const;
    TDriveDimensionRow SecondDimensionRow() const;

  private:
    bool m_blnInitialized = false;
    Inverter_Rec m_inrInformation;
    std::bitset<DriveEntryCount> m_supportedEntries;
    QStringList m_notes;
    QString m_strUnits_Dimensions;
    QString m_strUnits_Power;
    QString m_strUnits_Weight;
    int ResolutionL = 0; // decimals of lengths
    int ResolutionW = 0; // decimals of the weight
};

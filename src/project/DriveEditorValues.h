// The system editor's fields that the drive lookups read and fill. The main window implements it
// over its edits; the command line and the tests implement it over plain values.
#pragma once

#include <QString>

class TDriveEditorValues
{
  public:
    virtual ~TDriveEditorValues() = default;

    // The "Bypass" option: 0 or 1.
    virtual int BypassOption() const = 0;
    // The stored code of the drive series choice (not the list index).
    virtual int DriveSeriesCode() const = 0;
    // The selected motor voltage as shown, in the locale form.
    virtual QString VoltageText() const = 0;
    // The text of the edit of a parameter (8, 9, 10, 12, 93 or 96), in the locale form.
    virtual QString ParameterText(int index) const = 0;
    virtual void SetParameterText(int index, const QString &text) = 0;
    virtual QString CatalogNumberText() const = 0;
    virtual void SetCatalogNumberText(const QString &text) = 0;

    // "Automatic catalog reference"; without that check box the search is always automatic.
    virtual bool AutoSearchChecked() const { return true; }
    // The user changed a value the search or the motor defaults would overwrite (AutoSearch_Changed);
    // only an editor that stores it with the system keeps it.
    virtual bool AutoSearchChanged() const { return false; }
    virtual void SetAutoSearchChanged(bool) {}
};

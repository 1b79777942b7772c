// The system editor's drive fields as given on the command line, for the drive lookup.
#pragma once

#include "DriveEditorValues.h"

#include <QMap>

class TCliDriveEditor : public TDriveEditorValues
{
  public:
    int BypassOption() const override { return Bypass; }
    int DriveSeriesCode() const override { return SeriesCode; }
    QString VoltageText() const override { return Voltage; }
    QString ParameterText(int index) const override { return Parameters.value(index); }
    void SetParameterText(int index, const QString &text) override { Parameters[index] = text; }
    QString CatalogNumberText() const override { return CatalogNumber; }
    void SetCatalogNumberText(const QString &text) override { CatalogNumber = text; }

    int Bypass = 0;
    int SeriesCode = 0;
    QString Voltage;
    QMap<int, QString> Parameters; // 8 power, 9 FLA, 12 price, 93 efficiency, 96 RPM
    QString CatalogNumber;
};

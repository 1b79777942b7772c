// The table of the program's 97 numeric inputs (default, range, divisor, title) and the small
// unit-conversion toolbox.
#pragma once

#include "XebShared.h"

#include <QString>

#include <array>
#include <initializer_list>

struct TVarg5PrmValue {
    float DefaultValue = 0;
    float RangeMinimum = 0;
    float RangeMaximum = 0;
    float StepSize = 1; // the divisor: sets the number of decimals
    QString Title;
};

constexpr int PrmCount = 97;

class TParameterTable
{
  public:
    TParameterTable(); // the build-time table, before the start-up overrides

    // Entry 1..97; any other index gives an empty entry.
    const TVarg5PrmValue &operator[](int index) const;

    void SetDefault(int index, float value);
    void SetMaximum(int index, float value);
    void SetDivisor(int index, float value);
    void SetTitle(int index, const QString &title);
    void SetDefaults(int firstIndex, std::initializer_list<float> values);
    void SetMaxima(int firstIndex, std::initializer_list<float> values);

    void ApplyStartupOverrides();

    int Decimals(int index) const;

  private:
    std::array<TVarg5PrmValue, PrmCount + 1> m_entries; // index 0 unused
};

// The program-wide table (after the start-up overrides); resettable for tests.
TParameterTable &ParameterTable();
void ResetParameterTable();

// Decimals shown and accepted for a divisor: 1 or less 0, up to 10 1, up to 100 2, up to 1000 3, above 4.
int DecimalsForStepSize(double stepSize);

// Horsepower and kilowatts with the factor of a calculation model: 0.7457 (bcmTessary), 0.746 (bcmKorvane).
double HpToKwFactor(TXebCompatibilityMode mode);
double HpToKw(double hp, TXebCompatibilityMode mode);
double KwToHp(double kw, TXebCompatibilityMode mode);

double InchesToMillimetres(double inches);
double MillimetresToInches(double millimetres);
double KilogramsToPounds(double kilograms);
double PoundsToKilograms(double pounds);
// value / divisor; a divisor of 0 gives not-a-number.
double GuardedDivide(double divisor, double value);

// Default motor efficiency in percent for a motor power in hp (0 when that feature is off).
double DefaultMotorEfficiency(double motorPowerHp);

bool IsHorsepowerUnit(const QString &text);
bool IsInchUnit(const QString &text);
bool IsKilogramUnit(const QString &text);
bool IsKilowattUnit(const QString &text);
bool IsPoundUnit(const QString &text);
bool IsMillimetreUnit(const QString &text);

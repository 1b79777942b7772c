#include "XebEnergyFeatures.h"

#include "XebShared.h"

#include <initializer_list>

TXebFeatureSet::TXebFeatureSet()
{
    for (int n : {0, 3, 4, 5, 6, 9, 10, 13, 16, 19, 20, 21, 22, 23, 24, 25, 33, 36, 37, 40, 41, 42, 43, 48})
        m_off.set(static_cast<size_t>(n));
}

bool TXebFeatureSet::ownBitOff(int number) const
{
    return number >= 0 && number < FeatureCount && m_off.test(static_cast<size_t>(number));
}

bool TXebFeatureSet::IsFeatureOff(int number) const
{
    if (ownBitOff(number))
        return true;
    // Dependencies are checked one level deep only, on purpose.
    switch (number) {
    case 7:
        return ownBitOff(15);
    case 8:
        return !ownBitOff(9);
    case 13:
    case 14:
    case 17:
        return ownBitOff(11);
    case 18:
    case 29:
        return ownBitOff(12) || ownBitOff(15);
    case 39:
        return ownBitOff(32) || ownBitOff(15);
    case 44:
        return ownBitOff(43);
    case 46:
        return ownBitOff(45);
    default:
        return false;
    }
}

void TXebFeatureSet::SwitchFeatureOn(int number)
{
    if (IsFeatureOn(number))
        DebugOutput(QStringLiteral("*** feature was already enabled."));
    if (number >= 0 && number < FeatureCount)
        m_off.reset(static_cast<size_t>(number));
}

void TXebFeatureSet::SwitchFeatureOff(int number)
{
    if (IsFeatureOff(number))
        DebugOutput(QStringLiteral("*** feature was already disabled."));
    if (number >= 0 && number < FeatureCount)
        m_off.set(static_cast<size_t>(number));
}

void TXebFeatureSet::ApplyStartupConfiguration()
{
    for (int n : {4, 6})
        SwitchFeatureOn(n);
    SwitchFeatureOff(7);
    for (int n : {9, 16, 23, 24, 25, 33})
        SwitchFeatureOn(n);
    SwitchFeatureOff(35);
    for (int n : {40, 41, 42, 48})
        SwitchFeatureOn(n);
}

namespace {
TXebFeatureSet makeShipped()
{
    TXebFeatureSet set;
    set.ApplyStartupConfiguration();
    return set;
}
} // namespace

TXebFeatureSet &FeatureSet()
{
    static TXebFeatureSet set = makeShipped();
    return set;
}

void ResetFeatureSet() { FeatureSet() = makeShipped(); }

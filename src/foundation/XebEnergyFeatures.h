// The product's feature switches: 56 numbered switches, fixed at start-up, that hide or enable
// inputs, options and rules throughout the program.
#pragma once

#include <bitset>

class TXebFeatureSet
{
public:
    static constexpr int FeatureCount = 56;

    TXebFeatureSet(); // the build-time set, before the start-up changes

    bool IsFeatureOff(int number) const;
    bool IsFeatureOn(int number) const { return !IsFeatureOff(number); }
    void SwitchFeatureOn(int number);
    void SwitchFeatureOff(int number);

    // The start-up changes that give the shipped configuration.
    void ApplyStartupConfiguration();

private:
    bool ownBitOff(int number) const;
    std::bitset<FeatureCount> m_off; // a set bit means the feature is switched off
};

// The one feature set of the process.
TXebFeatureSet &FeatureSet();
// Brings the process's feature set back to the shipped configuration (start-up and tests).
void ResetFeatureSet();

inline bool IsFeatureOff(int number) { return FeatureSet().IsFeatureOff(number); }
inline bool IsFeatureOn(int number) { return FeatureSet().IsFeatureOn(number); }

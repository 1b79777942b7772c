// Names shared by the project file writer and reader.
#pragma once

#include <QtGlobal>

namespace ProjectFile
{

// The tag of the current generation; files whose tag begins with LegacyTagPrefix are converted
// while reading. The digits name the format's generation, not the program's version
// (PlenmarkVersion.h): they stay when the program's version changes and the format does not.
inline constexpr char CurrentTag[] = "PLM V3 ENERGY FILE 2.0.0.3";
inline constexpr char LegacyTagPrefix[] = "PLM ENERGY FILE";
inline constexpr char Extension[] = "PLMKPJProj";

// A project of 250 systems takes about 200 KB. Anything above this is no project file, and reading
// it whole would only tie up memory: it is refused as a file error before it is read.
inline constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

inline constexpr int MaxSystems = 250;
// Values one system item may carry; more is a damaged item.
inline constexpr int MaxItemValues = 40;
// [INFO] lines taken by position, and the characters kept of each.
inline constexpr int InfoLineCount = 12;
inline constexpr int InfoLineLength = 80;
// The user-defined currency sign, in characters. The setup dialog takes three; a file may hold a
// little more (a blank beside the sign, an abbreviation such as "SFr." written by hand). The sign
// stands before every amount of every text and report, so a longer one is a damaged file.
inline constexpr int MaxCustomCurrencyLength = 5;

} // namespace ProjectFile

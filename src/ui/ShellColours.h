// The colours of our pictures (splash, start screen, icons), for the parts of the shell that are
// drawn over them or continue them: text on the start screen's tiles, the coloured "File" button
// and the backstage navigation column.
#pragma once

#include <QRgb>

namespace ShellColour
{
inline constexpr QRgb Navy = 0x1F4E5F;
inline constexpr QRgb NavyHover = 0x2B6478;
inline constexpr QRgb Green = 0x3FA34D;
inline constexpr QRgb Amber = 0xF2A900;
// The start screen picture's background, which also fills the room around it.
inline constexpr QRgb Page = 0xF3F6F7;
// Secondary text on white (descriptions on the start screen's tiles).
inline constexpr QRgb MutedText = 0x4A6A75;
} // namespace ShellColour

// Printing a window as the platform prints one: its picture on one page of the printer as it is
// set up, scaled to the printable area with its proportions kept.
#pragma once

class QImage;
class QPrinter;

// False when the printer could not be started (for instance a file it cannot write).
bool PrintWindowImage(const QImage &image, QPrinter &printer);

/*
 * Plays Qt's beep and counts each call so tests can read the count.
 */
#include "SystemBeep.h"

#include <QApplication>

namespace
{
int beeps = 0;
}

void MessageBeep()
{
    ++beeps;
    QApplication::beep();
}

int MessageBeepCount()
{
    return beeps;
}

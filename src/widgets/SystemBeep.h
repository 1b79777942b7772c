// The default message beep of a value out of range. Counted, so that tests can hear it.
#pragma once

void MessageBeep();
int MessageBeepCount();

// A signal from outside that asks the program to end: a hangup of its terminal, TERM, or INT and
// QUIT sent by another process (Ctrl-C on the raw terminal is a key, not a signal).
//
// The program is not killed where it stands: its action batch file may hold a password, and a
// member it shows may lie decrypted in a work folder. The front end's handler only records the
// signal and makes a descriptor readable; the waits of the PC (the keyboard, the clock, the child
// runner) notice it and throw LeaveRequested, so that every frame unwinds, the leave routine tidies
// up, and the front end then ends the program by the same signal, so that the exit status tells it.
#pragma once

namespace platform {

// Makes the descriptor that a recorded signal makes readable (once; safe to call again).
void PrepareEndSignals();
// Async-signal-safe: records `signal_number` and wakes every wait. Returns false when a signal was
// recorded already (the program is ending in order, and a second signal should end it at once).
bool RecordEndSignal(int signal_number);
// The signal recorded, or 0.
int EndSignal();
// Readable once a signal was recorded (and from then on); -1 before PrepareEndSignals().
int EndSignalFd();

// Throws LeaveRequested when a signal was recorded. Waits call it before and after they block.
void LeaveIfEndSignalled();
// Whether the first LeaveRequested for the recorded signal was thrown already: the program is in
// its leave routine, where a timed wait returns at once rather than unwinding it a second time.
bool EndSignalTaken();

}  // namespace platform

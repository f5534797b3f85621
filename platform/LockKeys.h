#pragma once
// The states of the three lock keys (Num Lock, Caps Lock, Scroll Lock) as one service for every
// control that shows or sets them. A key counts as on when a keyboard LED of that key that the
// system exposes to users is lit (/sys/class/leds/*::numlock and the like; any one lit). Where
// the system exposes no such LED, the service keeps a state of its own, off at start, which every
// press of that key that the program sees toggles.
//
// A program cannot switch a lock key for the whole system. SetLockKeyState writes the program's
// own view of the key instead: reads answer with it until the system's reading of that key
// changes, after which the system's reading counts again.
#include <QString>

namespace platform {

enum class LockKey { Num, Caps, Scroll };

// Whether the key is on, as described above. Never fails.
bool LockKeyOn(LockKey key);
// Writes the program's view of the key.
void SetLockKeyState(LockKey key, bool on);
// A press of the key that the program saw (the service also watches the application's key
// presses itself once any function here was called with an application running).
void NoteLockKeyPress(LockKey key);

// Tests point the LED folder at a tree of their own (an empty string restores the system's
// folder) and forget every program-local state.
void SetLockKeyLedFolderForTests(const QString& folder);
void ResetLockKeysForTests();

} // namespace platform

#pragma once
// The desktop dialog's key rules the program's windows keep.
// - Enter (Return or the keypad's Enter) presses the push button that has the focus, as Space
//   does. Qt alone does so only for a button it counts as a default one, and passes the key of
//   any other button on to the window, which then presses the window's default button instead
//   (Com Setup's "Test" would go on line).
// - An Escape that closes an open drop-down (a list's pop-up, a menu) closes nothing else. Where
//   the window system leaves the keyboard with the window under the pop-up (Wayland), Qt hands
//   the key's shortcut check to the pop-up, which closes on it, and then the key itself to the
//   window: a dialog took that Escape as its own and closed too, the Trend losing its records.
//   An Escape that reaches a window while a pop-up is open is the pop-up's as well.
// One application-wide filter holds the rules; the program's window set installs it with its
// windows and removes it with them.
namespace design {

// Installs the rules for the whole application (once, however often called) or removes them.
void KeepDialogKeys(bool keep);

} // namespace design

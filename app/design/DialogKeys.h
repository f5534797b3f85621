#pragma once
// The desktop dialog's key rule the program's windows keep: Enter (Return or the keypad's Enter)
// presses the push button that has the focus, as Space does. Qt alone does so only for a
// button it counts as a default one, and passes the key of any other button on to the window,
// which then presses the window's default button instead (Com Setup's "Test" would go on line).
// One application-wide filter holds the rule; the program's window set installs it with its
// windows and removes it with them.
namespace design {

// Installs the rule for the whole application (once, however often called) or removes it.
void KeepDialogKeys(bool keep);

} // namespace design

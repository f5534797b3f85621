#pragma once
// The quick-setup wizard's table of each drive series, as data: per slot the register it reads
// and writes, the read command where the series does not read four registers from it, its caption,
// what kind of control it is (own list, the form's list, a copy of another slot's list, an edit,
// or hidden) and the unit of an edit. The set-up engine (QuicksetupSetup) applies a table so that
// every slot ends in the state the table gives, whatever series was set up before; callers rely
// on a table never holding logic and on a slot's list index being the value sent to the drive.
#include <cstddef>
#include <span>

namespace qstables {

constexpr int kSlotCount = 40;

enum class SlotKind : unsigned char {
    OwnList,  // the list's items are the row's items
    FormList, // the window's own first list (S1.4 only)
    Copy,     // a copy of the list of slot CopyOf, made when the table is applied
    Edit,     // a numeric edit
    Hidden,   // not shown; read and written only when the row gives a register
};

struct SlotRow {
    const char* Register;    // four hex digits; "" for a slot the series does not use
    const char* ReadCommand; // nullptr: "FF03" + register + "0004"
    const char* Caption;     // the caption-table text
    SlotKind Kind;
    int CopyOf;              // slot number (1..40) of the list copied, for Copy
    std::span<const char* const> Items;
    const char* Unit;        // nullptr: the window's own unit for that edit
};

struct SeriesTable {
    int Series;
    const SlotRow* Rows;         // kSlotCount rows, slot 1 first
    const char* const* Terminals; // DI0..DI6 labels where the series sets its own; else nullptr
};

// The table of a series, or nullptr for a series without one (7, 10 and above).
const SeriesTable* TableFor(int series);

} // namespace qstables

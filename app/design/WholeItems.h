#pragma once
// A closed drop-down list shows its item whole: it asks its layout for the width of its longest
// item (whatever items a drive's series puts in later), and where the panel has less room the
// item it shows ends in "…", so that the cut is seen, and is whole as its tooltip. Its least
// width stays `least`, so a long item never makes the window wider than its screen, and never
// less than its items' first characters and the "…" need: a window narrower than that scrolls.
#include <QStringList>

class QComboBox;

namespace design {

void WholeItems(QComboBox* list, int least);

// Whether `list` shows its items as WholeItems lays them out: an item its field cannot hold ends
// in "…" and is whole in its tooltip (a list without it clips such an item in mid-letter).
bool ShowsItemsWhole(const QComboBox* list);

// Gives a list's items new texts in place (the same values in another language): the list keeps
// the item it shows and everything bound to it, and its tooltip follows. A list that does not
// hold as many items as there are names holds other values and is left as it is.
void RenameItems(QComboBox* list, const QStringList& names);

} // namespace design

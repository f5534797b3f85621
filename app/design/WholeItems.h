#pragma once
// A closed drop-down list shows its item whole: it asks its layout for the width of its longest
// item (whatever items a drive's series puts in later), and where the panel has less room the
// item it shows ends in "…", so that the cut is seen, and is whole as its tooltip. Its least
// width stays `least`, so a long item never makes the window wider than its screen, and never
// less than its items' first characters and the "…" need: a window narrower than that scrolls.
class QComboBox;

namespace design {

void WholeItems(QComboBox* list, int least);

} // namespace design

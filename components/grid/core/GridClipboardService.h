#pragma once
// How the grid's own keys and mouse reach the clipboard. The core calls copy, cut and paste of
// the selection on the clipboard shortcuts and on the selection's resize handle, but the
// clipboard itself (its formats, the smart paste) is a feature of the grid
// (components/grid/io/GridClipboard) that registers its service when its library is linked in,
// so the core names no clipboard format. Without a registered service the three actions do
// nothing.
class TProStringGrid;

class TGridClipboardService {
public:
    virtual ~TGridClipboardService() = default;
    virtual void CopySelection(TProStringGrid& Grid) = 0;
    virtual void CutSelection(TProStringGrid& Grid) = 0;
    virtual void PasteSelection(TProStringGrid& Grid) = 0;
};

// The registered service, or null. One service serves every grid; it keeps no state of its own.
TGridClipboardService* GridClipboardService();
// Called once, during static initialisation, by the clipboard feature; the service outlives
// every grid.
void RegisterGridClipboardService(TGridClipboardService* Service);

#include "app/link/RequestQueue.h"
#include "app/link/RequestKinds.h"

void TRequestQueue::PushKind(qint8 kind, const TRequestPolicy& policy)
{
    if (hasOrphanText_ && !SendTimerSuppliesText(kind)) {
        items_.push_back({kind, orphanText_, true, policy});
        hasOrphanText_ = false;
        orphanText_.clear();
        return;
    }
    Push(kind, policy);
}

void TRequestQueue::PushText(const QString& text)
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->HasText && !SendTimerSuppliesText(it->Kind)) {
            it->Text = text;
            it->HasText = true;
            return;
        }
    }
    orphanText_ = text;
    hasOrphanText_ = true;
}

bool ChangesTheDrive(const TRequest& request)
{
    if (request.Kind == rkWrite)
        return true;
    if (!request.HasText)
        return false;
    // Station, then function, as two hex digits each; a text that is no Modbus frame (the
    // advanced tool's raw texts) is taken as a command.
    bool ok = false;
    const int function = request.Text.mid(2, 2).toInt(&ok, 16);
    if (!ok || request.Text.size() < 4)
        return true;
    return function < 1 || function > 4;
}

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

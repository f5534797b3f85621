#pragma once
// The link alone, with the main window's hooks reduced to what a test reads: the history lines it
// writes, plain message texts and one status value, so a test sees how a request ended without
// building the windows.

#include "app/link/MainFormLink.h"

#include <QString>
#include <QStringList>

namespace linktest {

class HistoryLink : public TMainFormLink {
public:
    using TMainFormLink::Initial; // what the set-up dialog's Accept calls on the main window
    using TMainFormLink::HoldSendFor;
    using TMainFormLink::EndSendHold;
    QStringList History;

protected:
    int BrandVariant() const override { return 0; }
    QString MsgText(int i) const override { return QStringLiteral("message %1").arg(i); }
    QString DecimalSeparator() const override { return QStringLiteral("."); }
    void ShowHistoryMsg(const QString& Msg) override { History << Msg; }
    void InitialDrive() override { AddressInfo.ValueCount = 1; }
};

} // namespace linktest

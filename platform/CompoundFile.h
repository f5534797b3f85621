#pragma once
// One stream out of a compound file (the container of legacy office documents: a header, a sector
// allocation table, a mini table for small streams and a directory of named streams), read from
// bytes in memory. Every sector number, chain and length is checked against the table and the
// file before it is used: a damaged container is reported with what is wrong, never read past
// its end, and a chain that loops ends the read.
#include <QByteArray>
#include <QString>

namespace platform {

struct TCompoundStream {
    enum class Status { Found, NotCompound, NoStream, Damaged } Status = Status::NotCompound;
    QByteArray Bytes; // Found: the stream, exactly its declared size
    QString Why;      // Damaged: what is wrong, in a few words
};

// Whether the bytes start with the container's signature.
bool IsCompoundFile(const QByteArray& file);

// The stream of the given name (compared ignoring case) anywhere in the directory.
TCompoundStream ReadCompoundStream(const QByteArray& file, const QString& streamName);

} // namespace platform

#pragma once
// Opening a link or a file with the desktop's handler, and asking which handler the desktop
// has for a kind of document. Tests replace both to see what would have been opened and to say
// whether a handler is there.
//
// A file and an address are opened through separate entry points: a file's name is never read
// as an address, whatever it looks like (a file named "mailto:someone@example.com?subject=x.txt"
// or "http:" is a file), and an address is never looked up as a file. Either way the desktop gets
// one URL as one argument (a file as a file:// URL of its absolute path); no shell ever runs.
#include <QString>
#include <functional>

namespace platform {

// What the desktop is handed: a file's absolute path, or an address as the caller gave it.
using OpenerFunction = std::function<bool(const QString& urlOrPath)>;

// Opens a local file (a relative path is taken in the current folder) with the desktop's
// application for it; false on failure.
bool OpenFileWithDesktop(const QString& path);

// Opens an address ("http://...", "mailto:...") with the desktop; false on failure.
bool OpenAddressWithDesktop(const QString& address);

// For a text that a user or a document gave as either (a hyperlink's target): a name of an
// existing file is opened as that file, anything else as an address.
bool OpenWithDesktop(const QString& urlOrPath);

// Replaces the opener (tests); an empty function restores the desktop's.
void SetDesktopOpenerForTests(OpenerFunction opener);

using HandlerQuery = std::function<QString(const QString& mimeType)>;

// The desktop's default application for documents of a MIME type ("application/pdf"), as the
// desktop names it (such as "org.gnome.Evince.desktop"); empty when it has none or cannot say.
QString DesktopHandlerFor(const QString& mimeType);

// Replaces the query (tests); an empty function restores the desktop's.
void SetDesktopHandlerQueryForTests(HandlerQuery query);

} // namespace platform

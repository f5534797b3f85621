#pragma once
// Opening a link or a file with the desktop's handler, and asking which handler the desktop
// has for a kind of document. Tests replace both to see what would have been opened and to say
// whether a handler is there.
#include <QString>
#include <functional>

namespace platform {

using OpenerFunction = std::function<bool(const QString& urlOrPath)>;

// Opens a URL ("http://...", "mailto:...") or a local file with the desktop; false on failure.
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

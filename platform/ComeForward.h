#pragma once
// Bringing the running instance's window forward when a later start asks for it. A Wayland
// compositor raises and focuses a window only at a request that carries an activation token
// (xdg-activation), and only the later start, which the user has just launched, was given one by
// its launcher (XDG_ACTIVATION_TOKEN): the later start hands its token over with the request,
// and the running instance asks for activation with it. Elsewhere the token is absent or unused,
// and the window is raised and activated as before. The request is one line on the instance's
// socket: "raise", or "raise", a space and the token.
#include <QByteArray>
#include <functional>

class QWidget;
class QWindow;

namespace platform {

// The token this start was launched with; empty when it has none.
QByteArray OwnActivationToken();

// The line a later start sends, with its token where it has one.
QByteArray ComeForwardRequest(const QByteArray& token);

// The token a request line carries (its closing line end taken off): empty where it carries
// none, or something that is no token (anything but printable ASCII without spaces, or more than
// a token's length), which the request is then taken without.
QByteArray TokenOfRequest(const QByteArray& line);

// Restores a minimised window, else raises it, and asks the window system to activate it, with
// the token where there is one.
void BringForward(QWidget* window, const QByteArray& token = {});

// Tests see the activation request (the window's handle and the token) instead of the window
// system; an empty function restores the window system.
void SetActivationRequestForTests(std::function<void(QWindow* window, const QByteArray& token)> request);

} // namespace platform

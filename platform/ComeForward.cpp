#include "platform/ComeForward.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

constexpr char Verb[] = "raise";

// Compositors make tokens of a few dozen characters; far more is no token.
constexpr qsizetype LongestToken = 1024;

std::function<void(QWindow*, const QByteArray&)>& RequestForTests()
{
    static std::function<void(QWindow*, const QByteArray&)> request;
    return request;
}

bool IsToken(const QByteArray& text)
{
    return !text.isEmpty() && text.size() <= LongestToken
        && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

QByteArray OwnActivationToken()
{
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    return IsToken(token) ? token : QByteArray();
}

QByteArray ComeForwardRequest(const QByteArray& token)
{
    QByteArray line(Verb);
    if (IsToken(token))
        line += ' ' + token;
    return line + '\n';
}

QByteArray TokenOfRequest(const QByteArray& line)
{
    QByteArray text = line;
    if (text.endsWith('\n'))
        text.chop(1);
    const QByteArray lead = QByteArray(Verb) + ' ';
    if (!text.startsWith(lead))
        return {};
    const QByteArray token = text.mid(lead.size());
    return IsToken(token) ? token : QByteArray();
}

void BringForward(QWidget* window, const QByteArray& token)
{
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    if (RequestForTests()) {
        window->winId(); // the window handle exists from here on
        RequestForTests()(window->windowHandle(), token);
        return;
    }
    // Qt's Wayland shell reads the token from the environment as the window asks for activation.
    // It is set only there and only for that moment: no program this one starts later inherits
    // a token that was not given to it.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool handOver = wayland && IsToken(token);
    if (handOver)
        qputenv("XDG_ACTIVATION_TOKEN", token);
    window->activateWindow();
    if (handOver)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

void SetActivationRequestForTests(std::function<void(QWindow*, const QByteArray&)> request)
{
    RequestForTests() = std::move(request);
}

} // namespace platform

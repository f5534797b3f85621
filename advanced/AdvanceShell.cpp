// What the main window's shell asks of the advanced tool: its title and its first time-out.
#include "advanced/Advance.h"

#include "components/ui/Transbtn.h"

#include <QPlainTextEdit>

// Fields land in the title by position: {"3", "9600", "ASCII", "7", "N", "2"} gives "Advance - Com
// 3 , BaudRate 9600 , Protocol < ASCII , 7 , N , 2 >".
void TAdvanceForm::ShowPortSettings(const QStringList& settings)
{
    // A list shorter than six leaves its fields blank instead of being indexed past its end.
    const auto at = [&](int i) { return i < settings.size() ? settings[i] : QString(); };
    setWindowTitle(QStringLiteral("Advance - Com ") + at(0) + QStringLiteral(" , BaudRate ")
                   + at(1) + QStringLiteral(" , Protocol < ") + at(2) + QStringLiteral(" , ")
                   + at(3) + QStringLiteral(" , ") + at(4) + QStringLiteral(" , ") + at(5)
                   + QStringLiteral(" >"));
}

void TAdvanceForm::RaiseFirstTimeout(quint32 ticks)
{
    // The time-out only grows here; an equal or smaller value returns before either caption is
    // touched.
    if (FirstTimeout >= ticks)
        return;
    FirstTimeout = ticks;
    const QString caption = QString::number(ticks) + QStringLiteral(" ms");
    TimeOutTransparentButton->SetCaption(caption);
    FtimeoutTransparentButton->SetCaption(caption);
    HandLinkOptions();
}

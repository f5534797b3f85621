/*
 * Runs the open and save dialogs, either through Qt or from a queue of scripted names. In both
 * cases Execute passes each chosen name to Accept, which completes the extension and lets
 * OnCanClose refuse it; a refusal leads to another round, a cancel ends with false. The filter
 * string is translated for Qt with its entries in order, so that FilterIndex can be mapped both
 * ways.
 */
#include "platform/FileDialogs.h"

#include "platform/DialogService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <deque>

namespace platform {

namespace {

// One queue serves all dialogs, so names left over after one Execute go to the next.
std::deque<QString>& QueuedNames()
{
    static std::deque<QString> names;
    return names;
}

} // namespace

namespace {

// Sorting makes the order and the separators irrelevant: "*.jpg;*.bmp" and "*.bmp, *.jpg" give
// equal lists.
QStringList MaskSet(QString masks)
{
    masks.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList set = masks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    set.sort(Qt::CaseInsensitive);
    return set;
}

// Whether the description already ends with its masks in parentheses ("TXT File(*.txt)"), as
// the class library's filters often do: Qt reads the pattern from there, and a second copy
// would show in the type box.
bool DescriptionShowsMasks(const QString& description, const QString& masks)
{
    const QString text = description.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !text.endsWith(QLatin1Char(')')))
        return false;
    // For "TXT File(*.txt)" `open` is 8 and the size 15, so five characters from index 9 are
    // taken: "*.txt".
    return MaskSet(text.mid(open + 1, text.size() - open - 2)) == MaskSet(masks);
}

} // namespace

QString TFileDialog::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs, and a last description without a mask is ignored.
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (DescriptionShowsMasks(parts[i], parts[i + 1])) {
            entries << parts[i].trimmed();
            continue;
        }
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + masks + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString TFileDialog::WithDefaultExt(const QString& name, const QString& ext)
{
    // Whatever follows the last dot counts as an extension: with "txt", "notes" becomes
    // "notes.txt" but "report.v2" stays.
    if (ext.isEmpty() || name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + ext;
}

bool TFileDialog::Accept(const QString& chosen)
{
    const QString name = WithDefaultExt(chosen, DefaultExt);
    const QString previous = FileName;
    // Set before the handler runs, because it reads the name from the dialog object. A refusal
    // restores the earlier name, which the next round preselects.
    FileName = name;
    bool canClose = true;
    if (OnCanClose)
        OnCanClose(*this, canClose);
    if (!canClose)
        FileName = previous;
    return canClose;
}

bool TFileDialog::Execute()
{
    if (DialogService::Scripted()) {
        auto& names = QueuedNames();
        while (!names.empty()) {
            const QString chosen = names.front();
            names.pop_front();
            if (chosen.isEmpty())
                return false;
            if (Accept(chosen))
                return true;
        }
        return false;
    }
    const QStringList filters = QtFilter(Filter).split(QStringLiteral(";;"));
    for (;;) {
        QFileDialog dialog(FOwner, Title, InitialDir, QtFilter(Filter));
        dialog.setAcceptMode(FKind == Kind::Save ? QFileDialog::AcceptSave
                                                 : QFileDialog::AcceptOpen);
        dialog.setFileMode(FKind == Kind::Save ? QFileDialog::AnyFile
                                               : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // FilterIndex counts from 1 and the list from 0; an index out of range leaves Qt's own
        // choice.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        // Stored before Accept, so OnCanClose sees the chosen type and a further round starts with
        // it.
        const int index = int(filters.indexOf(dialog.selectedNameFilter()));
        if (index >= 0)
            FilterIndex = index + 1;
        if (Accept(dialog.selectedFiles().constFirst()))
            return true;
    }
}

void TFileDialog::QueueFileName(const QString& name)
{
    QueuedNames().push_back(name);
}

void TFileDialog::ClearQueuedFileNames()
{
    QueuedNames().clear();
}

} // namespace platform

#include "app/design/ControlCaption.h"

#include "components/gauges/controls/Galed.h"
#include "components/ui/Uicontrols.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace controltext {
namespace {

// The page control whose page `sheet` is (a tab widget keeps its pages in a stacked widget).
QTabWidget* PageControlOf(const QWidget* sheet)
{
    const QWidget* stack = sheet->parentWidget();
    if (!qobject_cast<const QStackedWidget*>(stack))
        return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// A parameter number ("Pr.07-00") is one word to its reader, but a line may break after its
// "." or "-": a label that wraps its text keeps the number on one line with word joiners, which
// its caption leaves out again.
constexpr char16_t kWordJoiner = 0x2060;

QString WithParameterNumbersWhole(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("Pr\\.(\\d+)-(\\d+)"));
    if (!text.contains(QLatin1String("Pr.")))
        return text;
    const QString joiner(QChar{kWordJoiner});
    return QString(text).replace(number, QStringLiteral("Pr.") + joiner + QStringLiteral("\\1")
                                             + joiner + u'-' + joiner + QStringLiteral("\\2"));
}

} // namespace

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(label->wordWrap() ? WithParameterNumbersWhole(text) : text);
}

void SetCaption(QWidget* control, const QString& text)
{
    if (!control)
        return;
    if (auto* ui = dynamic_cast<TUiControl*>(control))
        ui->SetCaption(text);
    else if (auto* gauge = dynamic_cast<TGaBinGControl*>(control))
        gauge->SetCaption(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        SetLabelText(label, text);
    else if (QTabWidget* pages = PageControlOf(control))
        pages->setTabText(pages->indexOf(control), text);
}

QString Caption(const QWidget* control)
{
    if (!control)
        return {};
    if (auto* ui = dynamic_cast<const TUiControl*>(control))
        return ui->Caption();
    if (auto* gauge = dynamic_cast<const TGaBinGControl*>(control))
        return gauge->Caption();
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return QString(label->text()).remove(QChar{kWordJoiner});
    if (QTabWidget* pages = PageControlOf(control))
        return pages->tabText(pages->indexOf(control));
    return {};
}

QString Hint(const QWidget* control)
{
    if (!control)
        return {};
    if (auto* ui = dynamic_cast<const TUiControl*>(control))
        return ui->Hint();
    if (auto* gauge = dynamic_cast<const TGaBinGControl*>(control))
        return gauge->Hint();
    return control->toolTip();
}

} // namespace controltext

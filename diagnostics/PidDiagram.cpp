/*
 * Paints a PID control loop into a pixmap and prepares one such picture for each listed series.
 * Draw places everything at fixed coordinates, using Block for the boxes and Arrow for the
 * connections, so just the two text lines at the top differ between pictures. BuildPictures walks
 * a table, calls Draw for each entry and stores the resulting hidden label in the form.
 */
#include "diagnostics/PidDiagram.h"

#include "diagnostics/Pidcontrol.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace piddiagram {
namespace {

// The PID window reserves the same 400 by 220 pixels for its PIDImage label, and the coordinates
// in Draw are laid out for this size, so a change has to be made in all three places.
constexpr int kWidth = 400;
constexpr int kHeight = 220;

void Block(QPainter& p, const QRect& r, const QString& text)
{
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawRect(r);
    p.drawText(r, Qt::AlignCenter, text);
}

// d is the unit vector along the line and n is perpendicular to it; the head reaches 7 pixels back
// and 4 to each side. From (299,110) to (320,110), d is (1,0) and n is (0,1), so its back corners
// are (313,114) and (313,106). The lower limit of 1.0 avoids a division by zero when both points
// coincide.
void Arrow(QPainter& p, QPoint from, QPoint to)
{
    p.drawLine(from, to);
    const QPointF d = QPointF(to - from) / std::max(1.0, QLineF(from, to).length());
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(QPointF(to) - d * 7 + n * 4);
    head.lineTo(QPointF(to) - d * 7 - n * 4);
    head.closeSubpath();
    p.fillPath(head, Qt::black);
}

} // namespace

QPixmap Draw(const QString& seriesName, const QString& parameters)
{
    QPixmap pixmap(kWidth, kHeight);
    // A new pixmap has undefined content, so it is filled before anything is drawn.
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    p.drawText(QRect(0, 6, kWidth, 20), Qt::AlignCenter, seriesName + QStringLiteral(" PID Control"));
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    p.drawText(QRect(0, 26, kWidth, 16), Qt::AlignCenter, parameters);

    // Set point -> summing point -> P, I, D -> drive -> motor, with the feedback below.
    const QPoint sum(70, 110);
    p.drawEllipse(sum, 12, 12);
    p.drawText(QRect(sum.x() - 12, sum.y() - 12, 24, 24), Qt::AlignCenter, QStringLiteral("+"));
    p.drawText(QRect(4, 90, 50, 16), Qt::AlignLeft, QStringLiteral("Target"));
    Arrow(p, QPoint(8, 110), QPoint(sum.x() - 12, 110));
    const QRect blocks[] = {{120, 58, 70, 28}, {120, 96, 70, 28}, {120, 134, 70, 28}};
    const char* const names[] = {"P", "I", "D"};
    for (int i = 0; i < 3; ++i) {
        Block(p, blocks[i], QString::fromLatin1(names[i]));
        // Lines fan out from the right edge of the summing point and meet again at x 230, which
        // must stay the left edge of the drive box below. For P they run from (82,110) to (120,71)
        // and from (189,71) to (230,110).
        Arrow(p, QPoint(sum.x() + 12, 110), QPoint(blocks[i].left(), blocks[i].center().y()));
        Arrow(p, QPoint(blocks[i].right(), blocks[i].center().y()), QPoint(230, 110));
    }
    const QRect drive(230, 94, 70, 32);
    Block(p, drive, QStringLiteral("Drive"));
    const QRect motor(320, 94, 66, 32);
    Block(p, motor, QStringLiteral("Motor"));
    Arrow(p, QPoint(drive.right(), 110), QPoint(motor.left(), 110));
    p.setBrush(Qt::NoBrush);
    // The feedback leaves the motor's lower edge at (352,125), drops to y 190 and runs left to x
    // 70; the arrow after it closes the loop at the bottom of the summing circle.
    p.drawPolyline(QPolygon({QPoint(motor.center().x(), motor.bottom()),
                             QPoint(motor.center().x(), 190), QPoint(sum.x(), 190)}));
    Arrow(p, QPoint(sum.x(), 190), QPoint(sum.x(), sum.y() + 12));
    p.drawText(QRect(sum.x() + 4, 170, 120, 16), Qt::AlignLeft, QStringLiteral("- Feedback"));
    return pixmap;
}

} // namespace piddiagram

void TPIDForm::BuildPictures()
{
    // The pointer to member lets one loop fill the separate label fields.
    struct Entry { QLabel* TPIDForm::*picture; const char* name; const char* series; const char* parameters; };
    const Entry entries[] = {
        {&TPIDForm::PIDPictureHarrow, "PIDPictureHarrow", "Harrow", "Pr.116 ~ Pr.134"},
        {&TPIDForm::PIDPictureWicket, "PIDPictureWicket", "Wicket", "Pr.10-00 ~ Pr.10-07"},
        {&TPIDForm::PIDPictureQuill, "PIDPictureQuill", "Quill", "Pr.10-00 ~ Pr.10-07"},
        {&TPIDForm::PIDPictureCorvel, "PIDPictureCorvel", "Corvel", "Pr.08-00 ~ Pr.08-09"},
        {&TPIDForm::PIDPicturePennon, "PIDPicturePennon", "Pennon", "Pr.0A-01 ~ Pr.0A-07"},
        {&TPIDForm::PIDPictureRook, "PIDPictureRook", "Rook", "Pr.10-01 ~ Pr.10-10"},
        {&TPIDForm::PIDPictureRooklet, "PIDPictureRooklet", "Rooklet", "Pr.10-01 ~ Pr.10-10"},
    };
    for (const Entry& e : entries) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(e.name));
        label->setPixmap(piddiagram::Draw(QString::fromLatin1(e.series),
                                          QString::fromLatin1(e.parameters)));
        // The labels are children of the form and would appear with it unless hidden explicitly;
        // as children they are also deleted with it.
        label->hide();
        this->*(e.picture) = label;
    }
}

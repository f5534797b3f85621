/*
 * Paints the flat combo in layers from one FlatComboState: client fill and drop button, then the
 * text, the control border and the button border. PaintFlatComboClient returns the text area and
 * may leave the button strip clipped out of the painter. The two border functions lift that clip
 * between their own save and restore, so they can draw across the strip.
 */
#include "components/grid/editors/FlatCombo.h"

#include "components/grid/core/Proxpvs.h"
#include "components/grid/editors/EditorEdges.h"
#include "platform/SystemPalette.h"

#include <QLineEdit>
#include <QPalette>
#include <QStyle>

using platform::TRect;

namespace editors {

namespace {

// Clips painting to everything but `r`, as excluding a rectangle from a device context does.
void ExcludeClip(QPainter& painter, const QRect& r)
{
    // An unclipped painter reports an empty region, from which nothing could be subtracted, so a
    // large square stands in for the whole surface.
    QRegion region = painter.hasClipping() ? painter.clipRegion() : QRegion(QRect(0, 0, 1 << 15, 1 << 15));
    painter.setClipRegion(region.subtracted(r));
}

QRect FromLtrb(int l, int t, int r, int b)
{
    // r and b lie just outside the rectangle, whereas QRect::right() and bottom() are the last
    // pixels inside; hence the + 1 in ButtonStrip.
    return QRect(l, t, r - l, b - t);
}

} // namespace

int DefaultButtonWidth(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget) + 4;
}

platform::TColor ParentColorOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    // A top-level combo has no parent to ask and falls back to the button face.
    if (!parent)
        return platform::clBtnFace;
    return platform::FromQColor(parent->palette().color(parent->backgroundRole()));
}

QRect ButtonStrip(const QRect& client, int buttonWidth)
{
    return FromLtrb(client.right() + 1 - buttonWidth, client.top(), client.right() + 1, client.bottom() + 1);
}

QRect PaintFlatComboClient(QPainter& painter, QWidget* window, const QRect& client, const FlatComboState& s)
{
    const int cw = client.width(), ch = client.height();
    if (!s.Simple)
        platform::FillRect(painter, TRect::FromQRect(client), s.Color);
    if (s.Simple)
        return FromLtrb(3, 3, cw - 3, ch - 3);
    TRect r{cw - s.ButtonWidth, 0, cw, ch};
    const bool uni = s.Variant == FlatComboVariant::Uni;
    if (s.IsWinXP) {
        r.Inflate(-1, -1);
        HTHEME theme = OpenThemeData(window, QStringLiteral("combobox"));
        DrawThemeBackground(theme, &painter, 1, s.MouseButtonDown ? 3 : 1, r.ToQRect(), nullptr);
        CloseThemeData(theme);
    } else {
        // For a 100 by 21 client and a button width of 18, r starts as 82, 0, 100, 21. Uni makes
        // it 83, 1, 99, 20 and Ascg 80, 2, 98, 21.
        if (uni) {
            r.Inflate(-1, -1);
        } else {
            r.Inflate(0, -1);
            r.Offset(-2, 1);
        }
        DrawFrameControl(painter, r, FrameKind::ScrollComboBox, false, true, s.Enabled);
    }
    // Keeps the text painted next off the button. The excluded strip begins at the x where the
    // returned text area ends, 100 - 18 - 4 = 78 in the example above.
    if (!s.IsWinXP)
        ExcludeClip(painter, FromLtrb(cw - s.ButtonWidth - 4, 0, cw + 2, ch));
    // Must agree with the area TFlatCombo::Relayout computes for the line edit, or the edit and
    // the painted surroundings drift apart.
    return FromLtrb(3, 3, cw - s.ButtonWidth - 4, ch - 3);
}

void DrawControlBorder(QPainter& painter, const QRect& client, const FlatComboState& s)
{
    painter.save();
    painter.setClipping(false);
    const platform::TColor outer = s.Border3D ? platform::clBtnFace : s.ParentColor;
    const platform::TColor inner = s.Color;
    TRect r = TRect::FromQRect(client);
    // Both branches draw three one-pixel rings, which fill the 3-pixel margin around the text
    // area. DrawEdge moves r inward itself through BF_ADJUST, but FrameRect does not, hence the
    // Inflate calls.
    if (s.Border3D) {
        DrawEdge(painter, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        FrameRect(painter, r, outer);
        r.Inflate(-1, -1);
        FrameRect(painter, r, inner);
    } else {
        FrameRect(painter, r, outer);
        r.Inflate(-1, -1);
        FrameRect(painter, r, outer);
        r.Inflate(-1, -1);
        FrameRect(painter, r, inner);
    }
    painter.restore();
}

void DrawButtonBorder(QPainter& painter, const QRect& client, const FlatComboState& s)
{
    const bool uni = s.Variant == FlatComboVariant::Uni;
    if (s.IsWinXP && !uni)
        return;
    const int cw = client.width(), ch = client.height();
    painter.save();
    painter.setClipping(false);
    // The arrow inside the button is kept.
    ExcludeClip(painter, FromLtrb(cw - s.ButtonWidth + 4, 4, cw - 4, ch - 4));
    const unsigned edge = s.Etched ? EDGE_ETCHED : EDGE_RAISED;
    if (!uni) {
        TRect r{cw - s.ButtonWidth - 4, 0, cw, ch};
        // With the same 100 by 21 client, 78, 0, 100, 21 shrinks to 80, 2, 98, 19 and grows to 80,
        // 2, 99, 21, so the edge starts at the corner of the unthemed drop button.
        r.Inflate(-2, -2);
        r.Bottom += 2;
        r.Right += 1;
        DrawEdge(painter, r, edge, BF_RECT);
    } else {
        TRect r{cw - s.ButtonWidth - 2, 0, cw, ch};
        r.Inflate(-2, -2);
        if (s.Button3D) {
            DrawEdge(painter, r, edge, s.Dropped ? unsigned(BF_RECT | BF_FLAT) : unsigned(BF_RECT));
        } else {
            // Only a band around the arrow is really painted, because the clip set above holds
            // back the middle of the button.
            TRect face = r;
            face.Left += 1;
            face.Right -= 2;
            if (face.Width() > 0 && face.Height() > 0)
                platform::FillRect(painter, face, platform::clBtnFace);
        }
    }
    painter.restore();
}

void PaintComboText(QPainter& painter, QComboBox* combo, const QRect& area, platform::TColor color)
{
    painter.save();
    // Intersecting, rather than replacing, the clip keeps the button strip excluded.
    painter.setClipRect(area, Qt::IntersectClip);
    platform::FillRect(painter, TRect::FromQRect(area), color);
    QRect textRect = area;
    // The highlight shows only while the list is closed; with the list open the text keeps its
    // normal colours.
    if (combo->hasFocus() && !combo->view()->isVisible()) {
        platform::FillRect(painter, TRect::FromQRect(area), platform::clHighlight);
        painter.setPen(platform::ToQColor(platform::clHighlightText));
    } else {
        painter.setPen(platform::ToQColor(combo->isEnabled() ? platform::clWindowText : platform::clGrayText));
    }
    painter.setFont(combo->font());
    painter.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, combo->currentText());
    painter.restore();
}

void PlaceComboEdit(QLineEdit* edit, const QRect& area, platform::TColor color)
{
    edit->setGeometry(area);
    platform::SetColourPair(edit, QPalette::Base, platform::ToQColor(color), QPalette::Text,
                            platform::ToQColor(platform::clWindowText));
}

} // namespace editors

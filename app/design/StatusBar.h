#pragma once
// A status bar of fixed panels, each with its own text and width; one panel (the last, unless
// another is chosen) takes the rest. A widget may ride on a panel, centred in it. A panel may be
// sized to the texts it shows, in the bar's font: it follows a font the desktop sets later.
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStatusBar>

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // widths: one per panel; the last width is a minimum.
    explicit TStatusBar(const QList<int>& widths, QWidget* parent = nullptr);

    int PanelCount() const { return int(panels.size()); }
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString& text);
    int PanelWidth(int i) const;
    void SetPanelWidth(int i, int width);
    void SetPanelAlignment(int i, Qt::Alignment alignment);
    // Where panel i lies in the bar.
    QRect PanelGeometry(int i) const;
    // Width panel i needs to show each of the texts whole.
    int PanelWidthFor(int i, const QStringList& texts) const;
    // Fixed panel i is as wide as the widest of `texts` and of the text it shows: each of them
    // stays whole whatever the font (the width is renewed when the font changes), and a text
    // set later that is wider still widens the panel.
    void FitPanelToTexts(int i, const QStringList& texts);

    // Panel i takes the width the other panels leave; the panel that took it before keeps its
    // present width. The bar then never asks for more than its fixed panels.
    void SetFillPanel(int i);
    // The widget becomes a child of the bar and stays centred on panel i, which is sized to
    // hold it, however the bar is resized.
    void DockOnPanel(int i, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsFixed(int i) const { return i != fillPanel; }
    void PlaceDocked();
    void Refit(int i);

    QList<QLabel*> panels;
    // The texts each panel sized to its texts must show whole (empty for the others).
    QList<QStringList> fitTexts;
    int fillPanel = -1;
    int dockPanel = -1;
    QPointer<QWidget> docked;
};

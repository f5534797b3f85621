#pragma once
// A status bar of fixed panels, each with its own text and width; the last panel takes the rest.
#include <QLabel>
#include <QList>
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

private:
    QList<QLabel*> panels;
};

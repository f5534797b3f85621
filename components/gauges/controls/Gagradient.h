#pragma once
// A windowless area filled with a two-colour gradient in one of the fourteen styles (the
// message dialogs' banner).
#include "components/gauges/base/_gclassSettings.h"
#include "platform/Controls.h"

class TGaGradient : public TGaGraphicControl {
public:
    explicit TGaGradient(QWidget* AOwner = nullptr);
    ~TGaGradient() override;

    // Points the settings' change event at ParamChange and ends the construction update.
    void Loaded() override;
    void ParamChange(QObject* Sender) override;

    TGaGradSettings* GradSettings() const { return FGradSettings.get(); }
    void SetGradSettings(const TGaGradSettings& Value) { FGradSettings->Assign(Value); }
    platform::TAlign Align() const { return platform::ControlAlign(this); }
    void SetAlign(platform::TAlign Value) { platform::SetControlAlign(this, Value); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    platform::TMouseEvent OnMouseDown;
    platform::TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<TGaGradSettings> FGradSettings;
    bool FLoaded = false;
};

#pragma once
// UIAdaptor: on a canvas with a CanvasScaler, picks which side of the screen the UI fits. When created,
// and again in any frame in which the screen size changed, it sets the scaler's width-or-height match
// to 1 (fit the height) when the reference resolution's width / height is at most the screen's, else 0
// (fit the width). So a portrait design shows whole on wide and tall screens alike.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_scaler.h"

class UIAdaptor : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    void DoAdapt();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::CanvasScaler> m_CanvasScaler;
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
};

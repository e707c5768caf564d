#pragma once
// ScreenAdaptScaler: shrinks its object uniformly on screens narrower than the design. At start, with
// s = screen width / height and d = designWidth / designHeight, the local scale becomes (s/d, s/d, s/d)
// when s <= d, else (1, 1, 1). Adapt() does it again on demand. A zero-sided size leaves the scale.

#include "engine/core/component.h"

class ScreenAdaptScaler : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    int designWidth = 1080;
    int designHeight = 1920;

    void Adapt();

protected:
    void Start() override { Adapt(); }

private:
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
};

#pragma once
// LayoutElement: overrides the sizes a rect asks of its layout group (min, preferred, flexible width
// and height; below 0 = leave it to the other elements on the object), with a high layout priority so
// its values win, or takes the object out of the layout altogether (ignoreLayout).
//
// Main thread only.

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    static constexpr bool kCopyable = true;

    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    bool ignoreLayout() const override { return mIgnoreLayout; }
    void SetIgnoreLayout(bool ignore);

    float minWidth() const override { return mMin.x; }
    float preferredWidth() const override { return mPreferred.x; }
    float flexibleWidth() const override { return mFlexible.x; }
    float minHeight() const override { return mMin.y; }
    float preferredHeight() const override { return mPreferred.y; }
    float flexibleHeight() const override { return mFlexible.y; }
    int layoutPriority() const override { return mPriority; }

    void SetMinWidth(float value) { Set(mMin.x, value); }
    void SetMinHeight(float value) { Set(mMin.y, value); }
    void SetPreferredWidth(float value) { Set(mPreferred.x, value); }
    void SetPreferredHeight(float value) { Set(mPreferred.y, value); }
    void SetFlexibleWidth(float value) { Set(mFlexible.x, value); }
    void SetFlexibleHeight(float value) { Set(mFlexible.y, value); }
    void SetLayoutPriority(int priority);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void SetDirty();

    bool mIgnoreLayout = false;
    struct Pair {
        float x = -1.0f;
        float y = -1.0f;
    };
    Pair mMin;
    Pair mPreferred;
    Pair mFlexible;
    int mPriority = 1;
};

}  // namespace engine

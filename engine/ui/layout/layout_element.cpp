/*
 * Each setter stores a value and marks the surrounding layout only when the value differs, so
 * repeating an assignment costs no rebuild. Marks from a disabled element are dropped by
 * MarkLayoutChanged; OnDisable takes the other marking call, which has no such check.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout/layout_marking.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore != mIgnoreLayout) {
        mIgnoreLayout = ignore;
        SetDirty();
    }
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority != mPriority) {
        mPriority = priority;
        SetDirty();
    }
}

void LayoutElement::Set(float& field, float value) {
    if (value != field) {
        field = value;
        SetDirty();
    }
}

void LayoutElement::SetDirty() {
    MarkLayoutChanged(*this);
}

void LayoutElement::OnDisable() {
    MarkLayoutOnDisable(*this);
}

}  // namespace engine

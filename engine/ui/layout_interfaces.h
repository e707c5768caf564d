#pragma once
// The interfaces of the layout system (layout_rebuilder.h runs it):
//
// - ILayoutElement: what a rect asks for — minimum, preferred and flexible width and height. Images and
//   texts report their natural size, layout groups the sum of their children, LayoutElement whatever
//   it is set to. A value below 0 means "no opinion"; among the elements of one object the highest
//   layoutPriority with an opinion wins (ties take the largest value).
// - ILayoutController: sets rect sizes and positions — SetLayoutHorizontal runs before
//   SetLayoutVertical, so a height may depend on a width (wrapped text).
// - ILayoutGroup: a controller of its children; ILayoutSelfController: of its own rect (a content size
//   fitter). Self controllers run before groups on the same object.
// - ILayoutIgnorer: an object whose ignoreLayout() is true takes no part in its parent's layout.
//
// Main thread only.

#include <cstdint>

#include "engine/core/small_vector.h"

namespace engine {

class ILayoutElement;
class ILayoutController;

// The enabled layout parts of one object, as the layout system found them (RectTransform keeps them
// for the length of a rebuild, so a rebuild looks at each object's components once).
struct LayoutParts {
    std::uint64_t pass = 0;  // the rebuild they were gathered for (0: never)
    detail::SmallVector<ILayoutElement*, 3> elements;
    detail::SmallVector<ILayoutController*, 3> controllers;  // self controllers first
    bool hasGroup = false;
    bool ignoresLayout = false;
};

class ILayoutElement {
public:
    // Called children first, before the sizes are read: horizontal, then (after the horizontal
    // controllers ran) vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

class ILayoutIgnorer {
public:
    virtual bool ignoreLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

}  // namespace engine

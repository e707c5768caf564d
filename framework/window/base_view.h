#pragma once
// BaseView: a sub-view of a window, initialised by its window.

#include "engine/core/component.h"

class BaseView : public engine::Component {
public:
    void Init() { OnInit(); }

protected:
    virtual void OnInit() {}
};

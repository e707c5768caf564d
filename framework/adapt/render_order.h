#pragma once
// IRenderOrder: a component under a window that draws with a sorting order of its own (a particle
// effect). The window manager gives it an order together with the window's canvases, so it draws among
// them (window/base_ui_manager.h).

class IRenderOrder {
public:
    virtual int sortingOrder() const = 0;
    virtual void SetSortingOrder(int order) = 0;

protected:
    ~IRenderOrder() = default;
};

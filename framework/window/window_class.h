#pragma once
// WindowClass: a window class as a value. The window manager addresses windows by class (at most one
// window per class), so every class has one descriptor with its id, its name and the resource path of
// its template.
//
//   class Panel_Setting : public BaseWindow {
//   public:
//       static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Setting";   // the template
//       ...
//   };
//   const WindowClass& c = WindowClass::Of<Panel_Setting>();
//   manager->ShowWindow(&c);
//
// Contracts:
// - The id is the class's std::type_index: one id per class, never a hash that two classes could share.
// - The path declaration is the class's `static constexpr std::string_view kUIResPath`; a class
//   without one has no path (UIAttributeTools::GetResourcePathFromAttribute gives nothing).
// - Descriptors live for the whole program. Main thread only for GetOrAddOn.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/game_object.h"
#include "framework/singleton/type_name.h"

class BaseWindow;

template <class W>
concept HasUIResPath = requires {
    { W::kUIResPath } -> std::convertible_to<std::string_view>;
};

class WindowClass {
public:
    template <class W>
    static const WindowClass& Of();

    std::type_index id() const { return mId; }
    const std::string& name() const { return mName; }
    const std::optional<std::string>& resPath() const { return mPath; }
    // The component of this class on `object` (a derived class counts), or a new one.
    BaseWindow* GetOrAddOn(engine::GameObject& object) const { return mGetOrAdd(object); }

private:
    using GetOrAdd = BaseWindow* (*)(engine::GameObject&);
    WindowClass(std::type_index id, std::string name, std::optional<std::string> path, GetOrAdd getOrAdd)
        : mId(id), mName(std::move(name)), mPath(std::move(path)), mGetOrAdd(getOrAdd) {}

    std::type_index mId;
    std::string mName;
    std::optional<std::string> mPath;
    GetOrAdd mGetOrAdd;
};

// What the resource-path declaration of a class says.
class UIAttributeTools {
public:
    static std::optional<std::string> GetResourcePathFromAttribute(const WindowClass& windowClass) {
        return windowClass.resPath();
    }
};

template <class W>
const WindowClass& WindowClass::Of() {
    static_assert(std::is_base_of_v<BaseWindow, W>, "a window class derives from BaseWindow");
    static const WindowClass descriptor = [] {
        std::optional<std::string> path;
        if constexpr (HasUIResPath<W>) {
            path = std::string(W::kUIResPath);
        }
        return WindowClass(
            typeid(W), std::string(ShortTypeName<W>()), std::move(path),
            [](engine::GameObject& object) -> BaseWindow* { return object.GetOrAddComponent<W>(); });
    }();
    return descriptor;
}

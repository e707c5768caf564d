#pragma once
// Finding the parts of a window's layout by path, for the window classes of the game screen.
//
//   mLbReward = FindInLayout<engine::Text>(*transform(), "bg/lb_reward", "Panel_PollLetter");
//
// A part that is missing, or lacks the component, logs one warning naming the window and the path,
// and gives null (the window then leaves that part out). Main thread only.

#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/log/debuger.h"

template <class T>
T* FindInLayout(const engine::Transform& root, std::string_view path, std::string_view window) {
    const engine::Transform* found = root.Find(path);
    T* component = nullptr;
    if (found != nullptr) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            component = found->gameObject();
        } else {
            component = found->gameObject()->template GetComponent<T>();
        }
    }
    if (component == nullptr) {
        Debuger::LogWarning(window, " : '", path, "' is missing from the layout");
    }
    return component;
}

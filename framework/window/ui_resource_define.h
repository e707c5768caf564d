#pragma once
// Where the window manager finds its templates.

#include <string>
#include <string_view>
#include <vector>

struct UIResourceDefine {
    // Window templates come from each class's path declaration (window_class.h).
    static constexpr bool usePathAttribute = true;
    // Root canvases whose object carries one of these tags are never taken for the UI root.
    static inline const std::vector<std::string> excludeTagsForUIRoot{};
    static constexpr std::string_view uiRootPrefabPath = "UI/Prefabs/Common/UI Root";
};

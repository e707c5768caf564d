#pragma once
// Where the framework's resource settings live in the packaged resources.

#include <string_view>

struct ResourceDefine {
    static constexpr std::string_view Path_ConfigFileFolder_InResources = "Config";
    // The asset-bundle configuration text: one "resource path|bundle name" per line.
    static constexpr std::string_view Path_ConfigFile_InResources = "Config/build_info_temp";
};

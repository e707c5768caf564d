/*
 * Reads the bundle configuration text and turns it into path and bundle pairs. ParseConfig cuts
 * the text into lines, SplitParts cuts each line at the bars, and both use Trim. They work on
 * views into the text, and only accepted entries are copied into strings.
 */
#include "framework/resource/asset_config.h"

#include "framework/log/debuger.h"
#include "framework/resource/file_helper.h"
#include "framework/resource/resource_define.h"

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kSpace);
    // Both positions are inclusive, hence the + 1: for "  ab " first is 2 and last is 3, giving
    // length 2.
    return text.substr(first, last - first + 1);
}

// The non-empty, trimmed parts of `line` between the "|" separators.
std::vector<std::string_view> SplitParts(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Equality is allowed so that a line ending in a bar gets one last, empty part, which is
    // dropped. "a||b" likewise gives just "a" and "b", and so passes as a valid pair.
    while (start <= line.size()) {
        const auto bar = line.find('|', start);
        const auto end = bar == std::string_view::npos ? line.size() : bar;
        const std::string_view part = Trim(line.substr(start, end - start));
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::vector<AssetConfig>> AssetConfigTools::LoadAssetBundleConfig() {
    auto text = FileHelper::ReadText(ResourceDefine::Path_ConfigFile_InResources, LoadType::Resource);
    // Nothing here means the text could not be read; a text without valid lines gives an empty
    // list instead.
    if (!text) {
        return std::nullopt;
    }
    return ParseConfig(*text);
}

std::vector<AssetConfig> AssetConfigTools::ParseConfig(std::string_view configText) {
    std::vector<AssetConfig> configs;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < configText.size()) {
        const auto newline = configText.find('\n', start);
        const auto end = newline == std::string_view::npos ? configText.size() : newline;
        const std::string_view line = Trim(configText.substr(start, end - start));
        // Moved on before the checks below, so that a skipped line cannot stall the loop. The
        // number counts blank lines too, which keeps it equal to the line's place in the text.
        start = end + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        const auto parts = SplitParts(line);
        // A line with one part (or more than two) names no clear path-to-bundle pair; indexing it
        // would point a path at the wrong bundle.
        if (parts.size() != 2) {
            Debuger::LogWarning("AssetConfigTools : ParseConfig() : skipped line ", lineNumber,
                                ", it needs \"path|bundle\": ", line);
            continue;
        }
        configs.push_back({std::string(parts[0]), std::string(parts[1])});
    }
    return configs;
}

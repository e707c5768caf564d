/*
 * Looks up and formats texts for the game's windows, and converts points between the screen, the
 * UI world and the root canvas. GetText reads the data manager and Localize builds on it;
 * FormatText leaves the parsing to TryFormat, which reports failure as an empty optional. The
 * coordinate helpers ask the window manager for its camera and root canvas on each call and fall
 * back to a fixed result when one is absent. No state is kept here, so results follow the
 * managers' current state.
 */
#include "game/ui/game_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/log/debuger.h"
#include "framework/window/ui_manager.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"

namespace {

// Looks for the two characters backslash and n, not for a real line break. After a replacement the
// search goes on behind the inserted character, so the text is scanned once.
std::string WithLineBreaks(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}

// Two digits are the minimum, not a limit: 5 gives "05" and 100 gives "100". The buffer holds any
// 64-bit value with its sign, and max() keeps a negative error result from turning into a huge
// length.
void AppendTwoDigits(std::string& out, long long value) {
    char buffer[24];
    const int written = std::snprintf(buffer, sizeof buffer, "%02lld", value);
    out.append(buffer, static_cast<std::size_t>(std::max(written, 0)));
}

// "{n}" placeholders and "{{" / "}}" escapes; nothing for a malformed placeholder, a lone brace or an
// index without an argument (table texts are data: they must not break the label).
std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // True when the same character follows. The pair then yields one brace, and the extra ++i
        // skips its second half.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '}') {
            if (!doubled) {
                return std::nullopt;
            }
            out += '}';
            ++i;
        } else if (c == '{') {
            if (doubled) {
                out += '{';
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9') {
                index = index * 10 + static_cast<std::size_t>(format[end] - '0');
                // Checked after each digit, so a long number is rejected before index can
                // overflow. With three arguments "{12}" passes at 1 and fails at 12.
                if (index >= args.size()) {
                    return std::nullopt;
                }
                ++end;
            }
            // Rejects "{}" (no digits), "{0" (no closing brace) and "{0:x}" (something other than
            // a digit or brace after the index).
            if (end == i + 1 || end >= format.size() || format[end] != '}') {
                return std::nullopt;
            }
            out += args[index];
            // Moves to the closing brace; the loop's ++i then steps past it. The argument's own
            // braces are not parsed, as it goes straight to the output.
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

engine::RectTransform* RootCanvasRect() {
    const UIManager* manager = UIManager::InstanceNotAutoCreate();
    const engine::Canvas* root = manager != nullptr ? manager->Root() : nullptr;
    return root != nullptr ? root->rectTransform() : nullptr;
}

}  // namespace

std::string GameUtil::GetText(std::string_view key) {
    if (!EnterGameFlag::IsSet()) {
        return std::string(key);
    }
    if (key.empty()) {
        return {};
    }
    const DataMgr* data = DataMgr::InstanceNotAutoCreate();
    if (data == nullptr) {
        return {};
    }
    std::optional<std::string> text = data->GetGameTextInfo<std::string>(key);
    return text ? WithLineBreaks(std::move(*text)) : std::string();
}

std::string GameUtil::FormatText(std::string_view format, const std::vector<std::string>& args) {
    if (std::optional<std::string> formatted = TryFormat(format, args)) {
        return std::move(*formatted);
    }
    Debuger::LogWarning("GameUtil.FormatText(): bad format: ", format);
    return std::string(format);
}

std::string GameUtil::TimeSecondsToString(double totalSeconds, bool includeZeroHour) {
    // NaN and negatives count as 0; the cap keeps the conversion defined for absurd inputs.
    const double clamped = std::isnan(totalSeconds) ? 0.0 : std::clamp(totalSeconds, 0.0, 9.0e15);
    const auto s = static_cast<long long>(clamped);
    // 3725 seconds split into 1, 2 and 5, giving "01:02:05". Hours are not wrapped at 24, so days
    // show up as more hours.
    const long long hours = s / 3600;
    const long long minutes = (s / 60) % 60;
    const long long seconds = s % 60;
    std::string out;
    // 299 seconds give "04:59", or "00:04:59" with includeZeroHour.
    if (s < 3600 && !includeZeroHour) {
        AppendTwoDigits(out, minutes);
    } else {
        AppendTwoDigits(out, hours);
        out += ':';
        AppendTwoDigits(out, minutes);
    }
    out += ':';
    AppendTwoDigits(out, seconds);
    return out;
}

std::string GameUtil::FixedTwoDecimals(float value) {
    char buffer[64];
    // The buffer has room for the largest float, which needs 39 digits before the point.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.00");
}

void GameUtil::Localize(engine::Text* label) {
    if (label == nullptr) {
        return;
    }
    // The label's own text serves as the key, so after a successful translation another call would
    // look up the translated text. Before the game is entered GetText returns the key itself,
    // which leaves the label ready for a later call.
    std::string text = GetText(label->text());
    if (!text.empty()) {
        label->SetText(text);
    }
}

engine::Camera* GameUtil::UICamera() {
    const UIManager* manager = UIManager::InstanceNotAutoCreate();
    // The leading :: is needed because inside this class the plain name UICamera means this
    // function, not the type.
    const ::UICamera* camera = manager != nullptr ? manager->uiCamera() : nullptr;
    return camera != nullptr ? camera->currentCamera() : nullptr;
}

glm::vec3 GameUtil::TransformScreenPos_To_UIWorldPos(glm::vec2 screenPos) {
    const engine::Camera* camera = UICamera();
    if (camera == nullptr) {
        return glm::vec3(0.0f);
    }
    glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screenPos, 0.0f));
    world.z = 0.0f;
    return world;
}

glm::vec2 GameUtil::GetUICanvasSize() {
    // Tries the root canvas first, then the screen in pixels, and last the fixed design size when
    // there is no current rendering either.
    if (const engine::RectTransform* rect = RootCanvasRect()) {
        const engine::Rect r = rect->rect();
        return {r.width, r.height};
    }
    if (const engine::Rendering* rendering = engine::Rendering::Current()) {
        return glm::vec2(rendering->ScreenSize());
    }
    return glm::vec2(engine::Rendering::kDesignScreenSize);
}

glm::vec3 GameUtil::UIWorldPos_To_UICanvasLocalPos(const glm::vec3& worldPos) {
    const engine::RectTransform* rect = RootCanvasRect();
    return rect != nullptr ? rect->InverseTransformPoint(worldPos) : worldPos;
}

glm::vec3 GameUtil::UICanvasLocalPos_To_UIWorldPos(const glm::vec3& localPos) {
    const engine::RectTransform* rect = RootCanvasRect();
    return rect != nullptr ? rect->TransformPoint(localPos) : localPos;
}

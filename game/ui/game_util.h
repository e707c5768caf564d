#pragma once
// GameUtil: the small helpers every game-screen window uses — game text by key, time texts, a safe
// "{n}" formatter, and the conversions between the screen, the UI camera's world and the root
// canvas's local space.
//
//   label->SetText(GameUtil::GetText("Settings"));
//   lb_time->SetText(GameUtil::TimeSecondsToString(remaining, false));       // "04:59"
//   item->SetPosition(GameUtil::TransformScreenPos_To_UIWorldPos(screen));
//
// Contracts:
// - GetText(key): the key itself until the game has been entered (the game manager's IsEnterGame);
//   then "" for an empty key, without a data manager, or for a key without text; otherwise the key's
//   text in the game's language with every backslash + "n" pair turned into a line break.
// - FormatText(format, args): "{0}", "{1}", ... replaced by the arguments, "{{" and "}}" by single
//   braces. A malformed placeholder or an index without an argument never throws: the warning
//   "GameUtil.FormatText(): bad format: <format>" is logged and the format comes back unchanged.
// - TimeSecondsToString(seconds, includeZeroHour): s = whole seconds of max(0, seconds) (fractions
//   cut off); "MM:SS" below an hour unless includeZeroHour, otherwise "HH:MM:SS"; every field has at
//   least two digits ("100:00:00" for 100 hours).
// - Screen points are pixels from the screen's bottom-left corner. The UI camera and the root canvas
//   are the window manager's (UIManager, never created here): without a UI camera the UI world point
//   is the zero vector; without a manager or root canvas the canvas conversions return the point
//   unchanged, and the canvas size is the screen size in pixels.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Text;
}  // namespace engine

class GameUtil {
public:
    static std::string GetText(std::string_view key);
    static std::string FormatText(std::string_view format, const std::vector<std::string>& args);
    static std::string TimeSecondsToString(double totalSeconds, bool includeZeroHour = false);
    // A number with two decimals and "." as the decimal point, whatever the locale ("1.43").
    static std::string FixedTwoDecimals(float value);
    // A label whose text is a key gets that key's text; an empty result leaves the label as it is.
    static void Localize(engine::Text* label);

    // The UI camera's world point for a screen point (depth 0), with z = 0.
    static glm::vec3 TransformScreenPos_To_UIWorldPos(glm::vec2 screenPos);
    // The root canvas's size in canvas units (1080 wide at the design size).
    static glm::vec2 GetUICanvasSize();
    static glm::vec3 UIWorldPos_To_UICanvasLocalPos(const glm::vec3& worldPos);
    static glm::vec3 UICanvasLocalPos_To_UIWorldPos(const glm::vec3& localPos);
    // The window manager's UI camera, or null.
    static engine::Camera* UICamera();
};

#pragma once
// CollectBtnState: keeps a video-collect button in step with the availability of a rewarded video.
// While the button is enabled it listens to the video state of its placement and forces a check when
// it becomes enabled.
//
//   available:   the button's image shows the sprite it had when the component was created, the
//                button component is enabled, and the colour modifier on the object (if any) re-applies
//                its colour
//   unavailable: the image shows "btn-grey" in white and the button component is disabled (no clicks)
//
// The placement key is "rewardvideo" for every AdKeyType; any other value is a layout error, logged as
// "CollectBtnState : can't get AdKey, videoADKey = {0}", and the button is left as it is. Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "game/ui/collect_button_color_modifier.h"

enum class AdKeyType : int { Offline = 0, PollLetter = 1, PostCard = 2 };

class CollectBtnState : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    // Prefab field.
    AdKeyType videoADKey = AdKeyType::PollLetter;

    // The placement key of a key type, or nothing (logged) for a value outside the list.
    static std::optional<std::string_view> AdKeyOf(AdKeyType type);
    // Applies one availability report (what the ad manager's listener calls).
    void SetVideoAvailable(bool available);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Button> m_Btn;
    engine::Handle<engine::UIImage> m_Image;
    std::shared_ptr<const engine::Sprite> m_NormalSprite;
    engine::Handle<CollectButonColorModifier> m_ButonColorModifier;
    std::uint64_t m_ListenerId = 0;
};

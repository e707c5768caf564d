/*
 * Binds the type and field names written in layout data to C++ classes and their members, so that
 * the prefab loader can create and fill them. The public function checks the registry and hands
 * over to RegisterAll, which makes one Register call per component. TitleInfo is a nested object
 * and gets its own FieldCodec, placed ahead of RegisterAll because a template specialisation must
 * be declared before the first use that would instantiate it.
 */
#include "game/ui/guide_tips_prefab_types.h"

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "framework/uishader/ui_shader_types.h"
#include "game/ui/guide_player_shoot.h"
#include "game/ui/localization_agent.h"
#include "game/ui/num_eff_items.h"
#include "game/ui/score_controllers.h"
#include "game/ui/ui_button_target_enable_ctrl.h"

namespace engine {

// The toggle's title: {"titleLabel": "#path:Text", "enableTextColor": ..., "disableTextColor": ...}.
template <>
struct FieldCodec<TitleInfo> {
    // Only a value that is not an object fails as a whole. A bad member is reported through the
    // context and the others are still read; an absent member is no error and leaves what out
    // already holds.
    static bool Read(const nlohmann::json& v, TitleInfo& out, FieldContext& context) {
        if (!v.is_object()) {
            return false;
        }
        // contains() has to come first: v is const, and operator[] on a const json object requires
        // the key to exist.
        if (v.contains("titleLabel") &&
            !FieldCodec<Handle<Text>>::Read(v["titleLabel"], out.titleLabel, context)) {
            context.Warn("titleInfo.titleLabel is not a reference");
        }
        // Pairs each name with the address of its colour, so both share one check and the warning
        // can name the member.
        for (const auto& [name, field] : {std::pair{"enableTextColor", &out.enableTextColor},
                                          std::pair{"disableTextColor", &out.disableTextColor}}) {
            if (v.contains(name) && !FieldCodec<glm::vec4>::Read(v[name], *field, context)) {
                context.Warn(std::string("titleInfo.") + name + " is not a colour");
            }
        }
        return true;
    }
};

}  // namespace engine

namespace {

void RegisterAll(engine::ComponentRegistry& registry) {
    using engine::Field;
    using engine::Property;
    RegisterUIShaderWidgetTypes();
    // The textStyle table translates the layout's strings into enum values, so "sub" becomes
    // TextStyle::sub. A new style needs an entry here as well as in the enum.
    registry.Register<LocalizationAgent>(
        "LocalizationAgent", Field("textKey", &LocalizationAgent::textKey),
        Field("useTextContentForKey", &LocalizationAgent::useTextContentForKey),
        Field("doOnAwake", &LocalizationAgent::doOnAwake),
        Field("textStyle", &LocalizationAgent::textStyle,
              {{"None", TextStyle::None},
               {"b", TextStyle::b},
               {"i", TextStyle::i},
               {"u", TextStyle::u},
               {"s", TextStyle::s},
               {"sub", TextStyle::sub},
               {"sup", TextStyle::sup}}),
        Field("prefix", &LocalizationAgent::prefix), Field("suffix", &LocalizationAgent::suffix),
        Field("param", &LocalizationAgent::param));
    // checkClick and isEnable are bound to setter functions instead of data members, so loading
    // them runs the class's own code. titleInfo goes through the codec above.
    registry.Register<UIButtonTargetEnableCtrl>(
        "UIButtonTargetEnableCtrl", Field("enableTarget", &UIButtonTargetEnableCtrl::enableTarget),
        Field("disableTarget", &UIButtonTargetEnableCtrl::disableTarget),
        Field("titleInfo", &UIButtonTargetEnableCtrl::titleInfo),
        Property("checkClick", &UIButtonTargetEnableCtrl::SetCheckClick),
        Property("isEnable", &UIButtonTargetEnableCtrl::SetInitialState));
    // The followed target and onFinish are not layout data; code sets them on the instance.
    registry.Register<Guide_PlayerShoot>("Guide_PlayerShoot", Field("lb1", &Guide_PlayerShoot::lb1),
                                         Field("lb2", &Guide_PlayerShoot::lb2),
                                         Field("hand", &Guide_PlayerShoot::hand));
    registry.Register<EarningScoreController>("EarningScoreController",
                                              Field("target", &EarningScoreController::target));
    registry.Register<ShootScoreController>("ShootScoreController",
                                            Field("target", &ShootScoreController::target));
    registry.Register<EarningScoreItem>(
        "EarningScoreItem", Field("m_Animator", &EarningScoreItem::m_Animator),
        Field("lb_score", &EarningScoreItem::lb_score), Field("useNumTween", &EarningScoreItem::useNumTween));
    registry.Register<ShootScoreItem>("ShootScoreItem", Field("m_Animator", &ShootScoreItem::m_Animator),
                                      Field("sp_score", &ShootScoreItem::sp_score));
}

}  // namespace

void RegisterGuideTipsPrefabTypes(engine::ComponentRegistry& registry) {
    // One name stands for the whole set: if it is already registered, everything in RegisterAll is
    // skipped. Registering Guide_PlayerShoot elsewhere first would therefore keep the other types
    // out.
    if (registry.Find("Guide_PlayerShoot") == nullptr) {
        RegisterAll(registry);
    }
}

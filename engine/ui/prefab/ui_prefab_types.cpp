// The UI's prefab registrations: field codecs for the UI's value types (enums by name, offsets,
// colour blocks, sprites, fonts, controllers) and one Register call per component.
#include "engine/ui/prefab/ui_prefab_types.h"

#include <utility>

#include "engine/gfx/material.h"
#include "engine/render/rendering.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/prefab/ui_assets.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

namespace engine {

// The reference fields of the UI's components, for the registrations below.
struct UIPrefabAccess {
    // Access to a class member is checked where it is named, so pointers formed inside this struct
    // can be used by the registrations below without access of their own. They say which member to
    // fill and are tied to no object.
    static constexpr auto kWorldCamera = &Canvas::mWorldCamera;
    static constexpr auto kTargetGraphic = &Selectable::mTargetGraphic;
    static constexpr auto kFillRect = &Slider::mFillRect;
    static constexpr auto kHandleRect = &Slider::mHandleRect;
    static constexpr auto kContent = &ScrollRect::mContent;
    static constexpr auto kViewport = &ScrollRect::mViewport;
};

namespace {

// Reads an enum from JSON by name or by number, and returns false with out unchanged when neither
// fits. Names must match exactly, including case. A number is cast to the enum and is not an index
// into names, so the table's length is a correct bound when the enum's values run from 0 without
// gaps.
template <class E, std::size_t N>
bool ReadNamed(const nlohmann::json& v, E& out, const std::pair<const char*, E> (&names)[N]) {
    if (v.is_string()) {
        for (const auto& [name, value] : names) {
            if (v.get<std::string>() == name) {
                out = value;
                return true;
            }
        }
        // A string that matches no name ends the read here, so a quoted digit such as "1" is not
        // taken as a number.
        return false;
    }
    // Passes 1 but not 1.0, which the JSON library stores as a floating-point value and which
    // therefore falls through to the failure below.
    if (v.is_number_integer()) {
        const auto number = v.get<long long>();
        // The bound is the number of names. HorizontalOverflow lists two, so 0 and 1 are accepted,
        // while 2 and -1 are refused before the cast could produce a value outside the list.
        if (number >= 0 && number < static_cast<long long>(N)) {
            out = static_cast<E>(number);
            return true;
        }
    }
    return false;
}

// Fetches the runtime that is current at the moment of reading and adds a warning when there is
// none. Callers skip the load on null but still report success, so this warning is what tells that
// an asset was not loaded.
Runtime* CurrentRuntime(FieldContext& context) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        context.Warn("no runtime to load the asset with");
    }
    return runtime;
}

// An asset named by a string, handed to `load` with the current runtime; null is accepted and leaves
// the field as it is.
template <class Load>
bool ReadAssetName(const nlohmann::json& v, FieldContext& context, Load load) {
    // Apart from null, every other kind of value (number, boolean, array, object) is refused
    // without calling load.
    if (!v.is_string()) {
        return v.is_null();
    }
    if (Runtime* runtime = CurrentRuntime(context)) {
        load(*runtime, v.get<std::string>());
    }
    // True means that the JSON had the right form, not that the asset was found: whatever load did
    // is not reported here, and a missing runtime has already been warned about.
    return true;
}

}  // namespace

// Specialises FieldCodec for one enum from a list of {name, value} pairs. The preprocessor splits
// the pairs at their commas, because braces do not protect them, so the macro is variadic and
// __VA_ARGS__ joins them again. The table is static, so it is built once per enum. Uses must stand
// directly in namespace engine, since a specialisation cannot be declared inside the unnamed
// namespace; that is why the unnamed namespace is closed before these lines and reopened after
// them.
#define FW_UI_ENUM_CODEC(Type, ...)                                             \
    template <>                                                                 \
    struct FieldCodec<Type> {                                                   \
        static bool Read(const nlohmann::json& v, Type& out, FieldContext&) {   \
            static const std::pair<const char*, Type> kNames[] = {__VA_ARGS__}; \
            return ReadNamed(v, out, kNames);                                   \
        }                                                                       \
    };

// A new enumerator needs its pair in these lists, or its name is refused and, if it takes the next
// free number, that number too. RenderMode with three names takes 0 to 2, TextAnchor with nine
// takes 0 to 8. The order of the pairs does not affect numbers, which are cast directly.
FW_UI_ENUM_CODEC(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace})
FW_UI_ENUM_CODEC(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize})
FW_UI_ENUM_CODEC(ScreenMatchMode, {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                 {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink})
FW_UI_ENUM_CODEC(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                 {"Filled", ImageType::Filled})
FW_UI_ENUM_CODEC(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360})
FW_UI_ENUM_CODEC(GlyphStyle, {"Regular", GlyphStyle::Regular}, {"Bold", GlyphStyle::Bold},
                 {"Italic", GlyphStyle::Italic}, {"BoldItalic", GlyphStyle::BoldItalic})
FW_UI_ENUM_CODEC(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight})
FW_UI_ENUM_CODEC(HorizontalOverflow, {"Wrap", HorizontalOverflow::Wrap},
                 {"Overflow", HorizontalOverflow::Overflow})
FW_UI_ENUM_CODEC(VerticalOverflow, {"Overflow", VerticalOverflow::Overflow},
                 {"Truncate", VerticalOverflow::Truncate})
FW_UI_ENUM_CODEC(Selectable::Transition, {"None", Selectable::Transition::None},
                 {"ColorTint", Selectable::Transition::ColorTint})
FW_UI_ENUM_CODEC(Slider::Direction, {"LeftToRight", Slider::Direction::LeftToRight},
                 {"RightToLeft", Slider::Direction::RightToLeft},
                 {"BottomToTop", Slider::Direction::BottomToTop},
                 {"TopToBottom", Slider::Direction::TopToBottom})
FW_UI_ENUM_CODEC(ScrollRect::MovementType, {"Unrestricted", ScrollRect::MovementType::Unrestricted},
                 {"Elastic", ScrollRect::MovementType::Elastic},
                 {"Clamped", ScrollRect::MovementType::Clamped})
FW_UI_ENUM_CODEC(GridLayoutGroup::Corner, {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                 {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                 {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                 {"LowerRight", GridLayoutGroup::Corner::LowerRight})
FW_UI_ENUM_CODEC(GridLayoutGroup::Axis, {"Horizontal", GridLayoutGroup::Axis::Horizontal},
                 {"Vertical", GridLayoutGroup::Axis::Vertical})
FW_UI_ENUM_CODEC(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
                 {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                 {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount})
FW_UI_ENUM_CODEC(ContentSizeFitter::FitMode, {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                 {"MinSize", ContentSizeFitter::FitMode::MinSize},
                 {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize})
FW_UI_ENUM_CODEC(AnimatorUpdateMode, {"Normal", AnimatorUpdateMode::Normal},
                 {"UnscaledTime", AnimatorUpdateMode::UnscaledTime})

#undef FW_UI_ENUM_CODEC

namespace {

// An array of four numbers into a value built from four floats in member order.
template <class T>
struct FourFloatCodec {
    // The floats are read into a local array first, so a failed read leaves out as it was.
    static bool Read(const nlohmann::json& v, T& out, FieldContext&) {
        float values[4];
        if (!detail::ReadFloats(v, values, 4)) {
            return false;
        }
        // Braces fill members in declaration order, so reordering the members of RectOffset or
        // Rect would still compile but put the numbers in the wrong places. For a RectOffset, [4,
        // 8, 2, 6] means left 4, right 8, top 2 and bottom 6.
        out = {values[0], values[1], values[2], values[3]};
        return true;
    }
};

}  // namespace

// [left, right, top, bottom]
template <>
struct FieldCodec<RectOffset> : FourFloatCodec<RectOffset> {};

// [x, y, width, height]
template <>
struct FieldCodec<Rect> : FourFloatCodec<Rect> {};

// Merges a JSON object into the block key by key: an absent key keeps what out held on entry, and
// a bad entry gives a warning without stopping the others. With a valid pressedColor and the
// string "x" as fadeDuration, the colour is stored, the duration is warned about and the read
// still succeeds. Only a value that is not an object fails as a whole.
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(const nlohmann::json& v, ColorBlock& out, FieldContext& context) {
        if (!v.is_object()) {
            return false;
        }
        // The table points straight into out, so each successful read below changes the block at
        // once and there is no copying back at the end.
        const std::pair<const char*, Color*> colours[] = {{"normalColor", &out.normalColor},
                                                          {"highlightedColor", &out.highlightedColor},
                                                          {"pressedColor", &out.pressedColor},
                                                          {"disabledColor", &out.disabledColor}};
        for (const auto& [name, field] : colours) {
            // The contains test has to come first: v is const, and indexing a const JSON object
            // with a missing key is undefined behaviour in nlohmann::json. The colour is read by
            // the glm::vec4 codec, which relies on Color being usable as that type.
            if (v.contains(name) && !FieldCodec<glm::vec4>::Read(v[name], *field, context)) {
                // The "colors." prefix repeats the key under which RegisterSelectable registers
                // the block; keep the two in step so that warnings name the real path.
                context.Warn(std::string("colors.") + name + " is not a colour");
            }
        }
        // Deducing std::pair from its arguments turns both string literals into const char*, which
        // gives the two elements the same type despite their different lengths, as a braced list
        // in a range-for requires.
        for (const auto& [name, field] : {std::pair{"colorMultiplier", &out.colorMultiplier},
                                          std::pair{"fadeDuration", &out.fadeDuration}}) {
            if (v.contains(name) && !FieldCodec<float>::Read(v[name], *field, context)) {
                context.Warn(std::string("colors.") + name + " is not a number");
            }
        }
        return true;
    }
};

// Does not go through ReadAssetName because null has a different meaning here: it clears the
// sprite, while ReadAssetName leaves the field alone. This lets a prefab ask for no sprite
// explicitly.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<const Sprite>& out, FieldContext& context) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) {
            return false;
        }
        if (Runtime* runtime = CurrentRuntime(context)) {
            // The result is stored as it comes, so a sprite that is not found sets out to null.
            // Without a runtime, out keeps its value.
            out = UIAssets::Of(*runtime).Sprite(v.get<std::string>());
        }
        return true;
    }
};

// Loads the picture as a whole-texture sprite and keeps just its texture, which stays alive
// through its own shared pointer after the sprite is released.
template <>
struct FieldCodec<std::shared_ptr<const Texture>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<const Texture>& out, FieldContext& context) {
        return ReadAssetName(v, context, [&out](Runtime& runtime, const std::string& name) {
            // A missing picture leaves out unchanged, unlike the sprite and font codecs, which
            // store the null. A sprite that was found but has no texture, as happens without a
            // graphics device, does set out to null.
            if (auto sprite = UIAssets::Of(runtime).TextureSprite(name)) {
                out = sprite->texture;
            }
        });
    }
};

// A font that cannot be found overwrites out with null, whereas a null in the JSON leaves out
// untouched. Capturing out by reference is sound because ReadAssetName runs the lambda before it
// returns.
template <>
struct FieldCodec<std::shared_ptr<UIFont>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<UIFont>& out, FieldContext& context) {
        return ReadAssetName(v, context, [&out](Runtime& runtime, const std::string& name) {
            out = UIAssets::Of(runtime).Font(name);
        });
    }
};

// Accepts a controller in two forms: an object is parsed in place as the controller itself, and a
// string is a path looked up through UIAssets, which shares its controllers between users.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<const AnimatorController>& out,
                     FieldContext& context) {
        if (v.is_object()) {
            // Here out is assigned before the check, so a definition that cannot be parsed leaves
            // it null as well as returning false.
            out = AnimatorController::FromJson(v);
            return out != nullptr;
        }
        return ReadAssetName(v, context, [&out](Runtime& runtime, const std::string& name) {
            out = UIAssets::Of(runtime).Controller(name);
        });
    }
};

// A material of its own for one graphic, made from a shader by name.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    // Each read that finds its shader makes a new Material, so two graphics naming the same shader
    // can be changed independently. An unknown shader adds a warning, leaves out unchanged and
    // still counts as a successful read.
    static bool Read(const nlohmann::json& v, std::shared_ptr<Material>& out, FieldContext& context) {
        return ReadAssetName(v, context, [&out, &context](Runtime& runtime, const std::string& name) {
            if (auto shader = Rendering::Of(runtime).FindShader(name)) {
                out = std::make_shared<Material>(std::move(shader));
            } else {
                context.Warn("no shader \"" + name + "\"");
            }
        });
    }
};

// Strings handed straight to a setter (the JSON value outlives the call).
template <>
struct FieldCodec<std::string_view> {
    static bool Read(const nlohmann::json& v, std::string_view& out, FieldContext&) {
        if (!v.is_string()) {
            return false;
        }
        // Taking a reference to the string inside the JSON value matters: get<std::string>() would
        // return a temporary, and the view would dangle as soon as this statement ended. For the
        // same reason this codec suits setters that use the text during the call, not fields that
        // would store the view.
        out = v.get_ref<const nlohmann::json::string_t&>();
        return true;
    }
};

namespace {

// Registers T with the four entries common to selectable widgets, followed by the caller's own.
// The common setters are members of Selectable, so T must derive from it. Button passes no extras
// and ends up with four entries; Slider adds seven and has eleven.
template <class T, class... Fields>
void RegisterSelectable(ComponentRegistry& registry, const char* name, Fields... fields) {
    registry.Register<T>(name, Property("interactable", &Selectable::SetInteractable),
                         Property("transition", &Selectable::SetTransition),
                         Property("colors", &Selectable::SetColors),
                         Field("targetGraphic", UIPrefabAccess::kTargetGraphic), fields...);
}

}  // namespace

// Ties each prefab key to a setter or a member pointer. The keys are what prefab files contain, so
// renaming one breaks the prefabs that use it. The codec specialisations have to stay above this
// function, because a specialisation must be declared before the first use that would instantiate
// the template for its type.
void RegisterUIPrefabTypes(ComponentRegistry& registry) {
    registry.RegisterTransform<RectTransform>(
        "rect", Property("anchorMin", &RectTransform::SetAnchorMin),
        Property("anchorMax", &RectTransform::SetAnchorMax), Property("pivot", &RectTransform::SetPivot),
        Property("pos", &RectTransform::SetAnchoredPosition), Property("size", &RectTransform::SetSizeDelta));

    // The two sorting setters are named through Renderer, where they are declared, and work here
    // because Canvas derives from it. The camera is a reference to another component, so it is
    // registered as a member pointer with Field and not as a setter.
    registry.Register<Canvas>("Canvas", Property("renderMode", &Canvas::SetRenderMode),
                              Property("overrideSorting", &Canvas::SetOverrideSorting),
                              Property("sortingOrder", &Renderer::SetSortingOrder),
                              Property("sortingLayer", &Renderer::SetSortingLayer),
                              Property("planeDistance", &Canvas::SetPlaneDistance),
                              Field("worldCamera", UIPrefabAccess::kWorldCamera),
                              Property("referencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit));
    registry.Register<CanvasScaler>("CanvasScaler", Property("uiScaleMode", &CanvasScaler::SetUiScaleMode),
                                    Property("referenceResolution", &CanvasScaler::SetReferenceResolution),
                                    Property("screenMatchMode", &CanvasScaler::SetScreenMatchMode),
                                    Property("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight),
                                    Property("scaleFactor", &CanvasScaler::SetScaleFactor));
    registry.Register<GraphicRaycaster>(
        "GraphicRaycaster", Property("ignoreReversedGraphics", &GraphicRaycaster::SetIgnoreReversedGraphics));
    registry.Register<CanvasGroup>("CanvasGroup", Property("alpha", &CanvasGroup::SetAlpha),
                                   Property("interactable", &CanvasGroup::SetInteractable),
                                   Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts),
                                   Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups));
    registry.Register<RectMask2D>("RectMask2D", Property("padding", &RectMask2D::SetPadding));

    // Entries from Graphic are listed again for each graphic, as no base registration supplies
    // them. A new Graphic property therefore has to be added to Image, RawImage and Text one by
    // one; at present Text takes color and raycastTarget but no material.
    registry.Register<UIImage>(
        "Image", Property("sprite", &UIImage::SetSprite), Property("color", &Graphic::SetColor),
        Property("raycastTarget", &Graphic::SetRaycastTarget), Property("imageType", &UIImage::SetType),
        Property("preserveAspect", &UIImage::SetPreserveAspect),
        Property("fillCenter", &UIImage::SetFillCenter), Property("fillMethod", &UIImage::SetFillMethod),
        Property("fillAmount", &UIImage::SetFillAmount),
        Property("fillClockwise", &UIImage::SetFillClockwise),
        Property("fillOrigin", &UIImage::SetFillOrigin),
        Property("alphaHitTestMinimumThreshold", &UIImage::SetAlphaHitTestMinimumThreshold),
        Property("material", &Graphic::SetMaterial));
    // The uvRect goes through the four-number Rect codec: [0.5, 0, 0.5, 1] starts halfway across
    // and is half as wide as the texture, so it shows the right half.
    registry.Register<RawImage>(
        "RawImage", Property("texture", &RawImage::SetTexture), Property("uvRect", &RawImage::SetUvRect),
        Property("color", &Graphic::SetColor), Property("raycastTarget", &Graphic::SetRaycastTarget),
        Property("material", &Graphic::SetMaterial));
    // Several keys are shorter than the setters behind them, such as bestFit, minSize and maxSize
    // for the SetResizeText group, so this table is the place to look up which setter a prefab key
    // reaches.
    registry.Register<Text>(
        "Text", Property("text", &Text::SetText), Property("font", &Text::SetFont),
        Property("fontSize", &Text::SetFontSize), Property("fontStyle", &Text::SetFontStyle),
        Property("alignment", &Text::SetAlignment), Property("lineSpacing", &Text::SetLineSpacing),
        Property("richText", &Text::SetSupportRichText),
        Property("horizontalOverflow", &Text::SetHorizontalOverflow),
        Property("verticalOverflow", &Text::SetVerticalOverflow),
        Property("bestFit", &Text::SetResizeTextForBestFit), Property("minSize", &Text::SetResizeTextMinSize),
        Property("maxSize", &Text::SetResizeTextMaxSize), Property("color", &Graphic::SetColor),
        Property("raycastTarget", &Graphic::SetRaycastTarget));

    RegisterSelectable<Button>(registry, "Button");
    RegisterSelectable<Slider>(
        registry, "Slider", Field("fillRect", UIPrefabAccess::kFillRect),
        Field("handleRect", UIPrefabAccess::kHandleRect), Property("direction", &Slider::SetDirection),
        Property("minValue", &Slider::SetMinValue), Property("maxValue", &Slider::SetMaxValue),
        Property("wholeNumbers", &Slider::SetWholeNumbers),
        Property("value", &Slider::SetValueWithoutNotify));
    // Registered directly and not through RegisterSelectable, so a ScrollRect has no interactable,
    // transition, colors or targetGraphic entries.
    registry.Register<ScrollRect>(
        "ScrollRect", Field("content", UIPrefabAccess::kContent),
        Field("viewport", UIPrefabAccess::kViewport), Property("horizontal", &ScrollRect::SetHorizontal),
        Property("vertical", &ScrollRect::SetVertical),
        Property("movementType", &ScrollRect::SetMovementType),
        Property("elasticity", &ScrollRect::SetElasticity), Property("inertia", &ScrollRect::SetInertia),
        Property("decelerationRate", &ScrollRect::SetDecelerationRate));

    // Registers one list of entries for both line layouts. The pointer argument carries nothing
    // but its type, from which T is deduced; it is not dereferenced, so the calls below can pass
    // null. An entry added here reaches both groups.
    auto registerLine = [&registry](auto* type, const char* name) {
        using T = std::remove_pointer_t<decltype(type)>;
        registry.Register<T>(
            name, Property("padding", &LayoutGroup::SetPadding),
            Property("childAlignment", &LayoutGroup::SetChildAlignment),
            Property("spacing", &HorizontalOrVerticalLayoutGroup::SetSpacing),
            Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::SetChildControlWidth),
            Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::SetChildControlHeight),
            Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth),
            Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight),
            Property("reverseArrangement", &HorizontalOrVerticalLayoutGroup::SetReverseArrangement));
    };
    registerLine(static_cast<HorizontalLayoutGroup*>(nullptr), "HorizontalLayoutGroup");
    registerLine(static_cast<VerticalLayoutGroup*>(nullptr), "VerticalLayoutGroup");
    // The grid cannot use registerLine: its spacing setter is its own, and the other setters there
    // belong to HorizontalOrVerticalLayoutGroup. Changes to the shared padding or childAlignment
    // entries must be made in both places.
    registry.Register<GridLayoutGroup>("GridLayoutGroup", Property("padding", &LayoutGroup::SetPadding),
                                       Property("childAlignment", &LayoutGroup::SetChildAlignment),
                                       Property("cellSize", &GridLayoutGroup::SetCellSize),
                                       Property("spacing", &GridLayoutGroup::SetSpacing),
                                       Property("startCorner", &GridLayoutGroup::SetStartCorner),
                                       Property("startAxis", &GridLayoutGroup::SetStartAxis),
                                       Property("constraint", &GridLayoutGroup::SetConstraint),
                                       Property("constraintCount", &GridLayoutGroup::SetConstraintCount));
    registry.Register<ContentSizeFitter>("ContentSizeFitter",
                                         Property("horizontalFit", &ContentSizeFitter::SetHorizontalFit),
                                         Property("verticalFit", &ContentSizeFitter::SetVerticalFit));
    registry.Register<LayoutElement>("LayoutElement",
                                     Property("ignoreLayout", &LayoutElement::SetIgnoreLayout),
                                     Property("minWidth", &LayoutElement::SetMinWidth),
                                     Property("minHeight", &LayoutElement::SetMinHeight),
                                     Property("preferredWidth", &LayoutElement::SetPreferredWidth),
                                     Property("preferredHeight", &LayoutElement::SetPreferredHeight),
                                     Property("flexibleWidth", &LayoutElement::SetFlexibleWidth),
                                     Property("flexibleHeight", &LayoutElement::SetFlexibleHeight),
                                     Property("layoutPriority", &LayoutElement::SetLayoutPriority));
    // The controller entry takes either form its codec knows, a path or a controller written
    // inline as an object.
    registry.Register<Animator>("Animator", Property("controller", &Animator::SetController),
                                Property("speed", &Animator::SetSpeed),
                                Property("updateMode", &Animator::SetUpdateMode));
}

}  // namespace engine

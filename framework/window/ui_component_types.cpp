/*
 * Maps names and values found in prefab JSON onto the setters and fields of UI components. Two
 * layers work together: FieldCodec specialisations turn a JSON value into the C++ type a setter
 * takes, and RegisterAll pairs component names with property names and members in the global
 * ComponentRegistry. RegisterUIComponentTypes is the way in and runs that table once. The codecs
 * here report bad input by returning false and leave their output untouched. The specialisations
 * have to stay above the registrations, because C++ requires an explicit specialisation to be
 * declared before the first use that would instantiate the template.
 */
#include "framework/window/ui_component_types.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "framework/adapt/screen_adapt_scaler.h"
#include "framework/adapt/screen_adaptor.h"
#include "framework/adapt/ui_adapt_pos_from_design.h"
#include "framework/adapt/ui_adaptor.h"
#include "framework/adapt/ui_effect_render_order.h"
#include "framework/window/ui_camera.h"
#include "framework/window/ui_event_listener.h"

namespace engine {

// Enumerations set through setters are read by name (or number).
template <class E>
struct NamedEnum {
    // Returns true only when out was written; on false the caller's value is kept. A string is
    // compared with the table entries in order and the first equal one wins. The comparison is
    // exact, so "expand" does not match "Expand".
    static bool Read(const nlohmann::json& v, E& out,
                     std::initializer_list<std::pair<std::string_view, E>> names) {
        if (v.is_string()) {
            for (const auto& [name, value] : names) {
                if (name == v.get<std::string>()) {
                    out = value;
                    return true;
                }
            }
            // An unknown name fails here instead of falling through to the number branch. A quoted
            // "2" is therefore looked up as a name and refused, while a bare 2 is accepted below.
            return false;
        }
        // Signed and unsigned integers pass this test; 1.0, true and null do not.
        if (!v.is_number_integer()) {
            return false;
        }
        // The number is converted without looking at the name table, so it has to be the
        // enumerator's underlying value. Changing an enumerator's value changes the meaning of
        // prefabs that store numbers, but not of those that store names.
        out = static_cast<E>(v.get<int>());
        return true;
    }
};

// Each enum codec supplies just its name table and leaves the reading to NamedEnum. The
// FieldContext parameter belongs to the signature the codecs share and is left unnamed because a
// plain value needs no context. A new enumerator needs an entry in its table before prefabs can
// use it by name.
template <>
struct FieldCodec<RenderMode> {
    static bool Read(const nlohmann::json& v, RenderMode& out, FieldContext&) {
        return NamedEnum<RenderMode>::Read(v, out,
                                           {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                            {"WorldSpace", RenderMode::WorldSpace}});
    }
};

// Used for the uiScaleMode of CanvasScaler. A string other than these two makes the read fail; it
// does not select a default mode.
template <>
struct FieldCodec<CanvasScaleMode> {
    static bool Read(const nlohmann::json& v, CanvasScaleMode& out, FieldContext&) {
        return NamedEnum<CanvasScaleMode>::Read(
            v, out,
            {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
             {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    }
};

// For example, "Shrink" is compared with "MatchWidthOrHeight" and "Expand" before the third entry
// matches and out becomes ScreenMatchMode::Shrink.
template <>
struct FieldCodec<ScreenMatchMode> {
    static bool Read(const nlohmann::json& v, ScreenMatchMode& out, FieldContext&) {
        return NamedEnum<ScreenMatchMode>::Read(v, out,
                                                {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                 {"Expand", ScreenMatchMode::Expand},
                                                 {"Shrink", ScreenMatchMode::Shrink}});
    }
};

// The codec sees one value at a time and does not relate it to the fill properties, so "Simple"
// next to a fillAmount is not rejected here.
template <>
struct FieldCodec<ImageType> {
    static bool Read(const nlohmann::json& v, ImageType& out, FieldContext&) {
        return NamedEnum<ImageType>::Read(
            v, out,
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    }
};

// Radial360 is the one radial method with a name; another radial name such as "Radial90" fails to
// read.
template <>
struct FieldCodec<FillMethod> {
    static bool Read(const nlohmann::json& v, FillMethod& out, FieldContext&) {
        return NamedEnum<FillMethod>::Read(v, out,
                                           {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
    }
};

// Serves both the alignment of Text and the childAlignment of the layout groups, so renaming an
// entry affects both kinds of prefab data. The vertical part comes first: "MiddleLeft" is
// accepted, "LeftMiddle" is not.
template <>
struct FieldCodec<TextAnchor> {
    static bool Read(const nlohmann::json& v, TextAnchor& out, FieldContext&) {
        return NamedEnum<TextAnchor>::Read(v, out,
                                           {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    }
};

// Names are not combined: bold and italic together must be written "BoldItalic", since "Bold,
// Italic" equals no entry.
template <>
struct FieldCodec<GlyphStyle> {
    static bool Read(const nlohmann::json& v, GlyphStyle& out, FieldContext&) {
        return NamedEnum<GlyphStyle>::Read(v, out,
                                           {{"Regular", GlyphStyle::Regular},
                                            {"Bold", GlyphStyle::Bold},
                                            {"Italic", GlyphStyle::Italic},
                                            {"BoldItalic", GlyphStyle::BoldItalic}});
    }
};

// "Overflow" is in this table and in the vertical one, with a different enum type in each. The
// type the setter takes picks the codec, so the shared name cannot clash.
template <>
struct FieldCodec<HorizontalOverflow> {
    static bool Read(const nlohmann::json& v, HorizontalOverflow& out, FieldContext&) {
        return NamedEnum<HorizontalOverflow>::Read(
            v, out, {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    }
};

template <>
struct FieldCodec<VerticalOverflow> {
    static bool Read(const nlohmann::json& v, VerticalOverflow& out, FieldContext&) {
        return NamedEnum<VerticalOverflow>::Read(
            v, out, {{"Overflow", VerticalOverflow::Overflow}, {"Truncate", VerticalOverflow::Truncate}});
    }
};

// The enum is nested in Slider, so the complete class definition has to be included before this
// point; a forward declaration of Slider would not be enough. The same holds for the nested enums
// of ScrollRect and ContentSizeFitter below.
template <>
struct FieldCodec<Slider::Direction> {
    static bool Read(const nlohmann::json& v, Slider::Direction& out, FieldContext&) {
        return NamedEnum<Slider::Direction>::Read(v, out,
                                                  {{"LeftToRight", Slider::Direction::LeftToRight},
                                                   {"RightToLeft", Slider::Direction::RightToLeft},
                                                   {"BottomToTop", Slider::Direction::BottomToTop},
                                                   {"TopToBottom", Slider::Direction::TopToBottom}});
    }
};

template <>
struct FieldCodec<ScrollRect::MovementType> {
    static bool Read(const nlohmann::json& v, ScrollRect::MovementType& out, FieldContext&) {
        return NamedEnum<ScrollRect::MovementType>::Read(
            v, out,
            {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
             {"Elastic", ScrollRect::MovementType::Elastic},
             {"Clamped", ScrollRect::MovementType::Clamped}});
    }
};

// Read separately for horizontalFit and verticalFit, so one axis can be "PreferredSize" while the
// other stays "Unconstrained".
template <>
struct FieldCodec<ContentSizeFitter::FitMode> {
    static bool Read(const nlohmann::json& v, ContentSizeFitter::FitMode& out, FieldContext&) {
        return NamedEnum<ContentSizeFitter::FitMode>::Read(
            v, out,
            {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
             {"MinSize", ContentSizeFitter::FitMode::MinSize},
             {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    }
};

// The value is a single name, not a set of flags: "SolidColor" is accepted, but two names joined
// in one string are refused.
template <>
struct FieldCodec<CameraClearFlags> {
    static bool Read(const nlohmann::json& v, CameraClearFlags& out, FieldContext&) {
        return NamedEnum<CameraClearFlags>::Read(v, out,
                                                 {{"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}});
    }
};

// Text setters take a view; the value is copied by the setter while the document is alive.
template <>
struct FieldCodec<std::string_view> {
    static bool Read(const nlohmann::json& v, std::string_view& out, FieldContext&) {
        // The type has to be checked first, because get_ref throws when the node does not hold a
        // string.
        if (!v.is_string()) {
            return false;
        }
        // get_ref returns a reference to the string stored inside the JSON node, so the view
        // points into the document itself. With get<std::string>() it would point at a temporary
        // that is destroyed at the end of this statement.
        out = v.get_ref<const std::string&>();
        return true;
    }
};

// A layout group's padding: [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
    static bool Read(const nlohmann::json& v, RectOffset& out, FieldContext&) {
        // The numbers go into a local array first, so out changes only after ReadFloats has
        // succeeded; a failed read cannot leave a half-updated padding.
        float values[4];
        if (!detail::ReadFloats(v, values, 4)) {
            return false;
        }
        // The array order is the order of the RectOffset values: [8, 6, 4, 2] gives left 8, right
        // 6, top 4 and bottom 2.
        out = {values[0], values[1], values[2], values[3]};
        return true;
    }
};

}  // namespace engine

namespace {

// Registers T under name unless the registry already knows that name. In that case the whole call
// has no effect: the fields are not merged into the existing entry, so a property added here stays
// unknown to a type registered earlier elsewhere. The field descriptors are taken by value so that
// they can be moved into Register. An empty pack is allowed and registers a type with no settable
// values.
template <class T, class... Fields>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name, Fields... fields) {
    if (registry.Find(name) == nullptr) {
        registry.Register<T>(name, std::move(fields)...);
    }
}

// Horizontal and vertical groups take the same property list, so it is written once with Group as
// the parameter. Group must offer each of these setters, or the instantiation does not compile. A
// property added here becomes available to both groups.
template <class Group>
void RegisterLayoutGroup(engine::ComponentRegistry& registry, const char* name) {
    RegisterOnce<Group>(registry, name, engine::Property("padding", &Group::SetPadding),
                        engine::Property("childAlignment", &Group::SetChildAlignment),
                        engine::Property("spacing", &Group::SetSpacing),
                        engine::Property("childControlWidth", &Group::SetChildControlWidth),
                        engine::Property("childControlHeight", &Group::SetChildControlHeight),
                        engine::Property("childForceExpandWidth", &Group::SetChildForceExpandWidth),
                        engine::Property("childForceExpandHeight", &Group::SetChildForceExpandHeight),
                        engine::Property("reverseArrangement", &Group::SetReverseArrangement));
}

// The quoted names are the prefab format: a setter can be renamed freely as long as its pointer is
// updated here, but changing a string breaks the prefabs that use it. Property binds a setter,
// while Field binds a public data member, so no setter of the component runs for a Field value.
void RegisterAll() {
    using namespace engine;
    ComponentRegistry& registry = ComponentRegistry::Global();
    // Transforms are looked up through FindTransform rather than Find, so RegisterOnce does not
    // fit; the same rule that the first registration wins is written out here.
    if (registry.FindTransform("rect") == nullptr) {
        registry.RegisterTransform<RectTransform>("rect", Property("anchorMin", &RectTransform::SetAnchorMin),
                                                  Property("anchorMax", &RectTransform::SetAnchorMax),
                                                  Property("pivot", &RectTransform::SetPivot),
                                                  Property("size", &RectTransform::SetSizeDelta),
                                                  Property("pos", &RectTransform::SetAnchoredPosition));
    }
    // The canvas's camera has no property here. For the root canvas,
    // UIManager::BindRootCanvasCamera assigns it, and it does so only if renderMode is
    // ScreenSpaceCamera.
    RegisterOnce<Canvas>(registry, "Canvas", Property("renderMode", &Canvas::SetRenderMode),
                         Property("overrideSorting", &Canvas::SetOverrideSorting),
                         Property("sortingOrder", &Canvas::SetSortingOrder),
                         Property("planeDistance", &Canvas::SetPlaneDistance),
                         Property("referencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit));
    // The two mode properties are read by the enum codecs above, so a prefab may give them as a
    // name or as an integer.
    RegisterOnce<CanvasScaler>(registry, "CanvasScaler",
                               Property("uiScaleMode", &CanvasScaler::SetUiScaleMode),
                               Property("referenceResolution", &CanvasScaler::SetReferenceResolution),
                               Property("screenMatchMode", &CanvasScaler::SetScreenMatchMode),
                               Property("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight),
                               Property("scaleFactor", &CanvasScaler::SetScaleFactor));
    RegisterOnce<GraphicRaycaster>(
        registry, "GraphicRaycaster",
        Property("ignoreReversedGraphics", &GraphicRaycaster::SetIgnoreReversedGraphics));
    RegisterOnce<CanvasGroup>(registry, "CanvasGroup", Property("alpha", &CanvasGroup::SetAlpha),
                              Property("interactable", &CanvasGroup::SetInteractable),
                              Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts),
                              Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups));
    RegisterOnce<RectMask2D>(registry, "RectMask2D", Property("padding", &RectMask2D::SetPadding));
    // Prefabs say "Image" although the class is UIImage; RegisterOnce checks for the prefab name,
    // not the class name.
    RegisterOnce<UIImage>(
        registry, "Image", Property("color", &UIImage::SetColor),
        Property("raycastTarget", &UIImage::SetRaycastTarget), Property("type", &UIImage::SetType),
        Property("preserveAspect", &UIImage::SetPreserveAspect),
        Property("fillCenter", &UIImage::SetFillCenter), Property("fillMethod", &UIImage::SetFillMethod),
        Property("fillAmount", &UIImage::SetFillAmount),
        Property("fillClockwise", &UIImage::SetFillClockwise),
        Property("fillOrigin", &UIImage::SetFillOrigin));
    // Several prefab names are shorter than their setters: richText goes to SetSupportRichText,
    // and bestFitMinSize to SetResizeTextMinSize. The text itself is read as a string_view into
    // the document, so SetText receives characters it must not keep without copying.
    RegisterOnce<Text>(
        registry, "Text", Property("text", &Text::SetText), Property("color", &Text::SetColor),
        Property("raycastTarget", &Text::SetRaycastTarget), Property("fontSize", &Text::SetFontSize),
        Property("fontStyle", &Text::SetFontStyle), Property("alignment", &Text::SetAlignment),
        Property("lineSpacing", &Text::SetLineSpacing), Property("richText", &Text::SetSupportRichText),
        Property("horizontalOverflow", &Text::SetHorizontalOverflow),
        Property("verticalOverflow", &Text::SetVerticalOverflow),
        Property("bestFit", &Text::SetResizeTextForBestFit),
        Property("bestFitMinSize", &Text::SetResizeTextMinSize),
        Property("bestFitMaxSize", &Text::SetResizeTextMaxSize));
    RegisterOnce<Button>(registry, "Button", Property("interactable", &Button::SetInteractable));
    // The value is bound to SetValueWithoutNotify, so a value that comes from a prefab is not
    // announced like a change made by the user.
    RegisterOnce<Slider>(
        registry, "Slider", Property("interactable", &Slider::SetInteractable),
        Property("direction", &Slider::SetDirection), Property("minValue", &Slider::SetMinValue),
        Property("maxValue", &Slider::SetMaxValue), Property("wholeNumbers", &Slider::SetWholeNumbers),
        Property("value", &Slider::SetValueWithoutNotify));
    RegisterOnce<ScrollRect>(registry, "ScrollRect", Property("horizontal", &ScrollRect::SetHorizontal),
                             Property("vertical", &ScrollRect::SetVertical),
                             Property("movementType", &ScrollRect::SetMovementType),
                             Property("elasticity", &ScrollRect::SetElasticity),
                             Property("inertia", &ScrollRect::SetInertia),
                             Property("decelerationRate", &ScrollRect::SetDecelerationRate));
    RegisterLayoutGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    // The grid is listed on its own because its properties differ: it has cellSize and
    // constraintCount, and it offers none of the childControl, childForceExpand or
    // reverseArrangement properties of the other two groups.
    RegisterOnce<GridLayoutGroup>(registry, "GridLayoutGroup",
                                  Property("padding", &GridLayoutGroup::SetPadding),
                                  Property("childAlignment", &GridLayoutGroup::SetChildAlignment),
                                  Property("cellSize", &GridLayoutGroup::SetCellSize),
                                  Property("spacing", &GridLayoutGroup::SetSpacing),
                                  Property("constraintCount", &GridLayoutGroup::SetConstraintCount));
    RegisterOnce<ContentSizeFitter>(registry, "ContentSizeFitter",
                                    Property("horizontalFit", &ContentSizeFitter::SetHorizontalFit),
                                    Property("verticalFit", &ContentSizeFitter::SetVerticalFit));
    RegisterOnce<LayoutElement>(registry, "LayoutElement",
                                Property("ignoreLayout", &LayoutElement::SetIgnoreLayout),
                                Property("minWidth", &LayoutElement::SetMinWidth),
                                Property("minHeight", &LayoutElement::SetMinHeight),
                                Property("preferredWidth", &LayoutElement::SetPreferredWidth),
                                Property("preferredHeight", &LayoutElement::SetPreferredHeight),
                                Property("flexibleWidth", &LayoutElement::SetFlexibleWidth),
                                Property("flexibleHeight", &LayoutElement::SetFlexibleHeight));
    // clearFlags is read by the CameraClearFlags codec. The camera is registered along with the UI
    // types so that a UI root prefab can carry the camera that UICamera looks for on its own
    // object.
    RegisterOnce<Camera>(registry, "Camera", Property("orthographic", &Camera::SetOrthographic),
                         Property("orthographicSize", &Camera::SetOrthographicSize),
                         Property("fieldOfView", &Camera::SetFieldOfView),
                         Property("nearClipPlane", &Camera::SetNearClipPlane),
                         Property("farClipPlane", &Camera::SetFarClipPlane),
                         Property("depth", &Camera::SetDepth), Property("clearFlags", &Camera::SetClearFlags),
                         Property("backgroundColor", &Camera::SetBackgroundColor),
                         Property("cullingMask", &Camera::SetCullingMask));
    // No values to set: the entry just lets a prefab name the component, which finds its camera by
    // itself in Awake.
    RegisterOnce<UICamera>(registry, "UICamera");
    RegisterOnce<UIAdaptor>(registry, "UIAdaptor");
    RegisterOnce<ScreenAdaptScaler>(registry, "ScreenAdaptScaler",
                                    Field("designWidth", &ScreenAdaptScaler::designWidth),
                                    Field("designHeight", &ScreenAdaptScaler::designHeight));
    RegisterOnce<UIAdaptPosFromDesign>(registry, "UIAdaptPosFromDesign",
                                       Field("adaptX", &UIAdaptPosFromDesign::adaptX),
                                       Field("adaptY", &UIAdaptPosFromDesign::adaptY));
    // The property names repeat the member names exactly, including "ScaleTpye", and prefabs must
    // use that spelling. Orientation has no FieldCodec in this group of codecs; its two names are
    // passed along with the field instead.
    RegisterOnce<ScreenAdaptor>(
        registry, "ScreenAdaptor", Field("Camera2D", &ScreenAdaptor::Camera2D),
        Field("Design_width", &ScreenAdaptor::Design_width),
        Field("Design_height", &ScreenAdaptor::Design_height),
        Field("ScaleTpye", &ScreenAdaptor::ScaleTpye,
              {{"Horizontal", Orientation::Horizontal}, {"Vertical", Orientation::Vertical}}),
        Field("FixedValue", &ScreenAdaptor::FixedValue));
    RegisterOnce<UIEffectRenderOrder>(registry, "UIEffectRenderOrder");
    // The listeners are registered without fields because their callbacks are std::function
    // objects, which JSON cannot hold; code assigns them after the object has been created.
    RegisterOnce<UIEventListener>(registry, "UIEventListener");
    RegisterOnce<UIClickListener>(registry, "UIClickListener");
    RegisterOnce<UIPressListener>(registry, "UIPressListener");
}

}  // namespace

void RegisterUIComponentTypes() {
    // A function-local static is initialised on the first call only, so later calls skip
    // RegisterAll. The comma operator runs it and then yields true as the value to store.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

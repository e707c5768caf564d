// The prefab field forms of the fireworks' components and of the particle modules. Each codec reads a
// JSON object member by member; a member of the wrong form is logged through the context and skipped.
#include "game/fireworks/fireworks_prefab_types.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/render/rendering.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "engine/resources/resources.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_exploder.h"
#include "game/fireworks/firework_particle_rotator.h"
#include "game/fireworks/prefab_particle_system.h"

namespace {

// obj[key], or null when obj has no such member.
const nlohmann::json* Find(const nlohmann::json& obj, const char* key) {
    // nlohmann's find gives end() on a value that is not an object, so the wrong kind of JSON
    // reads as a missing member. The pointer refers into obj and is valid only while obj lives
    // unchanged.
    const auto it = obj.find(key);
    return it != obj.end() ? &*it : nullptr;
}

// Reads obj[key] into out when present; false (logged) when it has the wrong form.
template <class V>
void Member(const nlohmann::json& obj, const char* key, V& out, engine::FieldContext& context) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    // The message is true only when the codec leaves out alone on returning false, so a codec for
    // a new type should write to out only after its checks have passed.
    if (!engine::FieldCodec<V>::Read(*it, out, context)) {
        context.Warn(std::string("'") + key + "' has the wrong form; default kept");
    }
}

// Sets out from a JSON string that matches a name in the table exactly, case included: where the
// table has "World", the text "world" is logged and leaves out alone. A number is not accepted,
// even when it equals an enumerator's value. A missing key is silent.
template <class E>
void EnumMember(const nlohmann::json& obj, const char* key, E& out,
                std::initializer_list<std::pair<const char*, E>> names, engine::FieldContext& context) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (it->is_string()) {
        for (const auto& [name, value] : names) {
            if (*it == name) {
                out = value;
                return;
            }
        }
    }
    context.Warn(std::string("'") + key + "' names no known value; default kept");
}

bool ReadColor(const nlohmann::json& v, engine::Color& out, engine::FieldContext& context) {
    return engine::FieldCodec<glm::vec4>::Read(v, out, context);
}

// Builds a gradient from "colors" as [colour, position] pairs, "alphas" as [alpha, position] pairs
// and "mode". Both lists may be left out. The checks that can fail all come before the first write
// to out, so a rejected gradient leaves the old one in place.
bool ReadGradient(const nlohmann::json& v, engine::Gradient& out, engine::FieldContext& context) {
    if (!v.is_object()) {
        return false;
    }
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    const nlohmann::json* colorKeys = Find(v, "colors");
    const nlohmann::json* alphaKeys = Find(v, "alphas");
    if ((colorKeys != nullptr && !colorKeys->is_array()) ||
        (alphaKeys != nullptr && !alphaKeys->is_array())) {
        return false;
    }
    // The conditional mixes an lvalue with a temporary, so it yields a copy that the range-for
    // keeps alive for the loop. A missing list becomes a null JSON value, which iterates zero
    // times.
    for (const auto& key : colorKeys != nullptr ? *colorKeys : nlohmann::json()) {
        engine::Color color(1.0f);
        if (!key.is_array() || key.size() != 2 || !ReadColor(key[0], color, context) || !key[1].is_number()) {
            return false;
        }
        colors.push_back({color, key[1].get<float>()});
    }
    for (const auto& key : alphaKeys != nullptr ? *alphaKeys : nlohmann::json()) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            return false;
        }
        alphas.push_back({key[0].get<float>(), key[1].get<float>()});
    }
    const std::size_t limit = engine::Gradient::kMaxKeys;
    // This must precede the resize calls below, which would otherwise cut off extra keys silently.
    // The indexes 0 to 7 passed to SetKeys also rely on kMaxKeys being at least 8, so a change to
    // that constant means changing the index lists and the message too.
    if (colors.size() > limit || alphas.size() > limit) {
        context.Warn("a gradient holds at most 8 colour and 8 alpha keys");
        return false;
    }
    // The gradient takes its keys as fixed lists: pad both to the limit by repeating the last key,
    // which leaves the evaluated colours unchanged.
    if (colors.empty()) {
        // back() on an empty vector is undefined, so an absent or empty list first gets one key:
        // white here, full alpha below. When two colour keys are given, the padding fills slots 2
        // to 7 with copies of key 1.
        colors.push_back({engine::Color(1.0f), 0.0f});
    }
    if (alphas.empty()) {
        alphas.push_back({1.0f, 0.0f});
    }
    colors.resize(limit, colors.back());
    alphas.resize(limit, alphas.back());
    out.SetKeys({colors[0], colors[1], colors[2], colors[3], colors[4], colors[5], colors[6], colors[7]},
                {alphas[0], alphas[1], alphas[2], alphas[3], alphas[4], alphas[5], alphas[6], alphas[7]});
    const nlohmann::json* mode = Find(v, "mode");
    // "Fixed" must match exactly; a missing, misspelled or non-string mode becomes Blend without a
    // warning.
    out.SetMode(mode != nullptr && *mode == "Fixed" ? engine::GradientMode::Fixed
                                                    : engine::GradientMode::Blend);
    return true;
}

// Adds the keys in array order and ignores elements of a key after the second. Because out is
// cleared first and filled along the way, a bad key leaves it half built, so pass a scratch curve,
// as FieldCodec<MinMaxCurve> does.
bool ReadCurve(const nlohmann::json& keys, engine::ParticleCurve& out) {
    if (!keys.is_array()) {
        return false;
    }
    out.Clear();
    for (const auto& key : keys) {
        if (!key.is_array() || key.size() < 2 || !key[0].is_number() || !key[1].is_number()) {
            return false;
        }
        out.AddKey(key[0].get<float>(), key[1].get<float>());
    }
    return true;
}

// Textures by resource path, shared while something holds them.
std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path, engine::FieldContext& context) {
    // The map holds weak pointers, so whoever keeps the returned pointer owns the texture. Once
    // the last owner is gone the entry expires, and the next request loads the file again and
    // replaces it. Nothing locks the map, so calls must stay on one thread.
    static std::map<std::string, std::weak_ptr<engine::Texture2D>, std::less<>> cache;
    if (auto cached = cache[path].lock()) {
        return cached;
    }
    engine::Rendering* rendering = engine::Rendering::Current();
    engine::Resources* resources = context.resources();
    if (rendering == nullptr || rendering->graphics() == nullptr || resources == nullptr) {
        return nullptr;  // no device: the material keeps no texture
    }
    const auto bytes = resources->ReadBytes(path);
    if (!bytes) {
        context.Warn("texture '" + path + "' could not be read");
        return nullptr;
    }
    const auto image = engine::Image::DecodePng(std::as_bytes(std::span(*bytes)));
    if (!image) {
        return nullptr;
    }
    auto texture = engine::Texture2D::Create(*rendering->graphics(), *image);
    cache[path] = texture;
    return texture;
}

// Makes a new material on each call, so two prefabs with the same description get separate
// materials, though they can share the texture through LoadTexture. Null empties out and counts as
// success. A wrong form returns false with out unchanged, because out is assigned only at the end.
bool ReadMaterial(const nlohmann::json& v, std::shared_ptr<engine::Material>& out,
                  engine::FieldContext& context) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_object()) {
        return false;
    }
    // The shader stays null when there is no renderer or no string names one; the material is
    // still made, so reading a prefab does not depend on a running renderer.
    std::shared_ptr<engine::Shader> shader;
    const nlohmann::json* shaderName = Find(v, "shader");
    engine::Rendering* rendering = engine::Rendering::Current();
    if (rendering != nullptr && shaderName != nullptr && shaderName->is_string()) {
        shader = rendering->FindShader(shaderName->get<std::string>());
    }
    auto material = std::make_shared<engine::Material>(std::move(shader));
    const nlohmann::json* name = Find(v, "name");
    material->SetName(name != nullptr && name->is_string() ? name->get<std::string>()
                                                           : std::string("particle"));
    if (const nlohmann::json* texture = Find(v, "texture"); texture != nullptr && texture->is_string()) {
        material->SetTexture("_MainTex", LoadTexture(texture->get<std::string>(), context));
    }
    const nlohmann::json* properties = Find(v, "properties");
    if (properties != nullptr && !properties->is_object()) {
        return false;
    }
    // A static empty object keeps both branches of the conditional lvalues, so items() refers to a
    // value that outlives the loop. A temporary here could be destroyed before the first pass,
    // because items() only keeps a reference to it.
    static const nlohmann::json kNoProperties = nlohmann::json::object();
    for (const auto& [key, value] : (properties != nullptr ? *properties : kNoProperties).items()) {
        const std::string& propertyName = key;
        glm::vec4 vector(0.0f);
        // The JSON form picks the property kind: a plain number is set as a float, and what the
        // vec4 codec accepts is set as a vector. One bad value is logged and the rest still load,
        // whereas a "properties" that is not an object rejects the whole material.
        if (value.is_number()) {
            material->SetFloat(propertyName, value.get<float>());
        } else if (engine::FieldCodec<glm::vec4>::Read(value, vector, context)) {
            material->SetVector(propertyName, vector);
        } else {
            context.Warn("material property '" + propertyName + "' has the wrong form");
        }
    }
    out = std::move(material);
    return true;
}

}  // namespace

namespace engine {

// Accepts three forms, told apart by JSON type: 2.5 is a constant, [1, 3] is a pair of bounds, and
// {"curve": [[0, 1], [1, 0]], "multiplier": 2} is a curve with keys (0, 1) and (1, 0) and a
// multiplier of 2. A multiplier that is missing or not a number becomes 1 without a warning. The
// specialization must be declared before the first code that reads a MinMaxCurve.
template <>
struct FieldCodec<MinMaxCurve> {
    static bool Read(const nlohmann::json& v, MinMaxCurve& out, FieldContext&) {
        if (v.is_number()) {
            out = MinMaxCurve(v.get<float>());
            return true;
        }
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = MinMaxCurve(v[0].get<float>(), v[1].get<float>());
            return true;
        }
        ParticleCurve curve;
        const nlohmann::json* keys = v.is_object() ? Find(v, "curve") : nullptr;
        if (keys != nullptr && ReadCurve(*keys, curve)) {
            const nlohmann::json* multiplier = Find(v, "multiplier");
            out = MinMaxCurve(
                multiplier != nullptr && multiplier->is_number() ? multiplier->get<float>() : 1.0f, curve);
            return true;
        }
        return false;
    }
};

template <>
struct FieldCodec<Gradient> {
    static bool Read(const nlohmann::json& v, Gradient& out, FieldContext& context) {
        return ReadGradient(v, out, context);
    }
};

// Tries the forms in turn: two colours, one colour, then an object with "gradient" and an optional
// "random". With "random" true the gradient goes through RandomColor; otherwise it is used as it
// stands.
template <>
struct FieldCodec<MinMaxGradient> {
    static bool Read(const nlohmann::json& v, MinMaxGradient& out, FieldContext& context) {
        Color a(1.0f);
        Color b(1.0f);
        // Only an array of exactly two elements can be a colour pair. The locals a and b are
        // scratch, so a pair whose second colour fails does not touch out; the same JSON is then
        // tried as a single colour.
        if (v.is_array() && v.size() == 2 && ReadColor(v[0], a, context) && ReadColor(v[1], b, context)) {
            out = MinMaxGradient(a, b);
            return true;
        }
        if (ReadColor(v, a, context)) {
            out = MinMaxGradient(a);
            return true;
        }
        Gradient gradient;
        const nlohmann::json* keys = v.is_object() ? Find(v, "gradient") : nullptr;
        if (keys != nullptr && ReadGradient(*keys, gradient, context)) {
            const nlohmann::json* random = Find(v, "random");
            // get<bool> throws on other JSON types, so the type is checked first; "random": 1
            // therefore counts as false.
            const bool pickRandom = random != nullptr && random->is_boolean() && random->get<bool>();
            out = pickRandom ? MinMaxGradient::RandomColor(gradient) : MinMaxGradient(gradient);
            return true;
        }
        return false;
    }
};

// Fails only when the value is not an object. One bad member is logged and the others still load,
// so absent or bad members keep what out held on entry. The codecs for shape, trails, renderer and
// the over-lifetime modules work the same way.
template <>
struct FieldCodec<MainModule> {
    static bool Read(const nlohmann::json& v, MainModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "duration", out.duration, c);
        Member(v, "loop", out.loop, c);
        Member(v, "startDelay", out.startDelay, c);
        Member(v, "startLifetime", out.startLifetime, c);
        Member(v, "startSpeed", out.startSpeed, c);
        Member(v, "startSize", out.startSize, c);
        Member(v, "startRotation", out.startRotation, c);
        Member(v, "startColor", out.startColor, c);
        Member(v, "gravityModifier", out.gravityModifier, c);
        EnumMember(v, "simulationSpace", out.simulationSpace,
                   {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}, c);
        Member(v, "simulationSpeed", out.simulationSpeed, c);
        Member(v, "useUnscaledTime", out.useUnscaledTime, c);
        Member(v, "playOnAwake", out.playOnAwake, c);
        Member(v, "maxParticles", out.maxParticles, c);
        return true;
    }
};

// Must be declared before the EmissionModule codec, which reads a vector of bursts and so needs
// this specialization.
template <>
struct FieldCodec<Burst> {
    static bool Read(const nlohmann::json& v, Burst& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "time", out.time, c);
        Member(v, "count", out.count, c);
        Member(v, "cycleCount", out.cycleCount, c);
        Member(v, "repeatInterval", out.repeatInterval, c);
        Member(v, "probability", out.probability, c);
        return true;
    }
};

template <>
struct FieldCodec<EmissionModule> {
    static bool Read(const nlohmann::json& v, EmissionModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "rateOverTime", out.rateOverTime, c);
        // A present "bursts" replaces the list instead of merging: an empty one sets the count to
        // 0, while a missing key leaves the existing bursts alone. A list that cannot be read
        // makes this codec return false for the module as a whole, not just log the member.
        if (const auto bursts = v.find("bursts"); bursts != v.end()) {
            std::vector<Burst> list;
            if (!FieldCodec<std::vector<Burst>>::Read(*bursts, list, c)) {
                return false;
            }
            out.SetBurstCount(static_cast<int>(list.size()));
            // The second bound keeps the index below kMaxBursts; bursts listed beyond it are not
            // written by this loop.
            for (std::size_t i = 0;
                 i < list.size() && i < static_cast<std::size_t>(EmissionModule::kMaxBursts); ++i) {
                out.SetBurst(static_cast<int>(i), list[i]);
            }
        }
        return true;
    }
};

template <>
struct FieldCodec<ShapeModule> {
    static bool Read(const nlohmann::json& v, ShapeModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        // These are the only names a prefab can use, so a new ShapeType needs a row here before
        // data can select it.
        EnumMember(v, "shapeType", out.shapeType,
                   {{"Sphere", ShapeType::Sphere},
                    {"Hemisphere", ShapeType::Hemisphere},
                    {"Cone", ShapeType::Cone},
                    {"Circle", ShapeType::Circle},
                    {"Edge", ShapeType::Edge},
                    {"Box", ShapeType::Box}},
                   c);
        Member(v, "radius", out.radius, c);
        Member(v, "radiusThickness", out.radiusThickness, c);
        Member(v, "angle", out.angle, c);
        Member(v, "arc", out.arc, c);
        EnumMember(v, "arcMode", out.arcMode,
                   {{"Random", ArcMode::Random}, {"BurstSpread", ArcMode::BurstSpread}}, c);
        Member(v, "position", out.position, c);
        Member(v, "rotation", out.rotation, c);
        Member(v, "scale", out.scale, c);
        Member(v, "sphericalDirectionAmount", out.sphericalDirectionAmount, c);
        Member(v, "randomDirectionAmount", out.randomDirectionAmount, c);
        return true;
    }
};

template <>
struct FieldCodec<ColorOverLifetimeModule> {
    static bool Read(const nlohmann::json& v, ColorOverLifetimeModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "color", out.color, c);
        return true;
    }
};

template <>
struct FieldCodec<SizeOverLifetimeModule> {
    static bool Read(const nlohmann::json& v, SizeOverLifetimeModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "size", out.size, c);
        return true;
    }
};

template <>
struct FieldCodec<VelocityOverLifetimeModule> {
    static bool Read(const nlohmann::json& v, VelocityOverLifetimeModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "x", out.x, c);
        Member(v, "y", out.y, c);
        Member(v, "z", out.z, c);
        // Repeats the name table of the main module's simulationSpace, so a new space must be
        // added in both places.
        EnumMember(v, "space", out.space,
                   {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}, c);
        return true;
    }
};

template <>
struct FieldCodec<LimitVelocityOverLifetimeModule> {
    static bool Read(const nlohmann::json& v, LimitVelocityOverLifetimeModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "limit", out.limit, c);
        Member(v, "dampen", out.dampen, c);
        Member(v, "drag", out.drag, c);
        return true;
    }
};

template <>
struct FieldCodec<TrailModule> {
    static bool Read(const nlohmann::json& v, TrailModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        Member(v, "ratio", out.ratio, c);
        Member(v, "lifetime", out.lifetime, c);
        Member(v, "widthOverTrail", out.widthOverTrail, c);
        Member(v, "sizeAffectsWidth", out.sizeAffectsWidth, c);
        Member(v, "inheritParticleColor", out.inheritParticleColor, c);
        Member(v, "colorOverTrail", out.colorOverTrail, c);
        return true;
    }
};

template <>
struct FieldCodec<RendererModule> {
    static bool Read(const nlohmann::json& v, RendererModule& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "enabled", out.enabled, c);
        EnumMember(v, "renderMode", out.renderMode,
                   {{"Billboard", ParticleRenderMode::Billboard},
                    {"StretchedBillboard", ParticleRenderMode::StretchedBillboard}},
                   c);
        Member(v, "lengthScale", out.lengthScale, c);
        Member(v, "velocityScale", out.velocityScale, c);
        Member(v, "sortingLayer", out.sortingLayer, c);
        Member(v, "sortingOrder", out.sortingOrder, c);
        // Materials do not go through Member because ReadMaterial is a plain function, not a
        // codec. An absent key keeps the slot, an explicit null clears it, and a wrong form is
        // logged and keeps it.
        for (const char* key : {"material", "trailMaterial"}) {
            auto& slot = std::string_view(key) == "material" ? out.material : out.trailMaterial;
            if (const auto it = v.find(key); it != v.end() && !ReadMaterial(*it, slot, c)) {
                c.Warn(std::string("'") + key + "' has the wrong form");
            }
        }
        return true;
    }
};

}  // namespace engine

// The fireworks' own records.
namespace engine {

// Takes either form: [10, 20] and {"min": 10, "max": 20} give the same range. Both ends are
// required, so {"min": 10} alone is rejected, and the ends are stored as written, not sorted.
template <>
struct FieldCodec<MinMaxNum> {
    static bool Read(const nlohmann::json& v, MinMaxNum& out, FieldContext&) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<float>(), v[1].get<float>()};
            return true;
        }
        const nlohmann::json* min = v.is_object() ? Find(v, "min") : nullptr;
        const nlohmann::json* max = v.is_object() ? Find(v, "max") : nullptr;
        if (min != nullptr && max != nullptr && min->is_number() && max->is_number()) {
            out = {min->get<float>(), max->get<float>()};
            return true;
        }
        return false;
    }
};

template <>
struct FieldCodec<FireworkEmitter> {
    static bool Read(const nlohmann::json& v, FireworkEmitter& out, FieldContext& c) {
        if (!v.is_object()) {
            return false;
        }
        Member(v, "target", out.target, c);
        Member(v, "fireTime", out.fireTime, c);
        Member(v, "bRotate", out.bRotate, c);
        Member(v, "rotateSpeed", out.rotateSpeed, c);
        EnumMember(v, "rotateSpace", out.rotateSpace, {{"Self", Space::Self}, {"World", Space::World}}, c);
        return true;
    }
};

// Null means no trail and an object means one. A full specialization is chosen over any general
// codec for std::optional, so the null rule is set here.
template <>
struct FieldCodec<std::optional<FireworkTrail>> {
    static bool Read(const nlohmann::json& v, std::optional<FireworkTrail>& out, FieldContext& c) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_object()) {
            return false;
        }
        // The trail's reference is resolved later into this storage, so it is made once, here.
        FireworkTrail& trail = out.emplace();
        // emplace has destroyed any earlier trail and started a fresh one, so keys missing from
        // the JSON take FireworkTrail's defaults, not the previous trail's values.
        Member(v, "target", trail.target, c);
        Member(v, "startTime", trail.startTime, c);
        Member(v, "endTime", trail.endTime, c);
        return true;
    }
};

}  // namespace engine

// Ties prefab type names and keys to C++ members: Property passes a setter, Field a data member.
// The strings are the file format, so a C++ member can be renamed freely, but changing a string
// breaks the prefabs that use it. The codecs must stay above this function, since these calls
// instantiate the templates that need them.
void RegisterFireworksPrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    using engine::Property;
    registry.Register<PrefabParticleSystem>(
        "ParticleSystem", Property("main", &PrefabParticleSystem::SetMain),
        Property("emission", &PrefabParticleSystem::SetEmission),
        Property("shape", &PrefabParticleSystem::SetShape),
        Property("colorOverLifetime", &PrefabParticleSystem::SetColorOverLifetime),
        Property("sizeOverLifetime", &PrefabParticleSystem::SetSizeOverLifetime),
        Property("velocityOverLifetime", &PrefabParticleSystem::SetVelocityOverLifetime),
        Property("limitVelocityOverLifetime", &PrefabParticleSystem::SetLimitVelocityOverLifetime),
        Property("trails", &PrefabParticleSystem::SetTrails),
        Property("renderer", &PrefabParticleSystem::SetRenderer));
    registry.Register<FireworkEmitterController>(
        "FireworkEmitterController", Field("controlByPlayer", &FireworkEmitterController::controlByPlayer),
        Field("startSpeed_PlayerShoot", &FireworkEmitterController::startSpeed_PlayerShoot),
        Field("maxPressTime", &FireworkEmitterController::maxPressTime),
        Field("startAngle", &FireworkEmitterController::startAngle),
        Field("startSpeed", &FireworkEmitterController::startSpeed),
        Field("gravity", &FireworkEmitterController::gravity),
        Field("fireworks", &FireworkEmitterController::fireworks),
        Field("trail", &FireworkEmitterController::trail));
    registry.Register<FireworkExploder>("FireworkExploder",
                                        Field("explosionRadius", &FireworkExploder::explosionRadius),
                                        Field("explosionDamage", &FireworkExploder::explosionDamage));
    // The name table is passed here because Space is an enum with no codec above.
    // FireworkEmitter's "rotateSpace" repeats the same two names, so keep both in step.
    registry.Register<FireworkParticleRotator>(
        "FireworkParticleRotator", Field("rotateSpeed", &FireworkParticleRotator::rotateSpeed),
        Field("rotateRelativeTo", &FireworkParticleRotator::rotateRelativeTo,
              {{"Self", Space::Self}, {"World", Space::World}}));
}

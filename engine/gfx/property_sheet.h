#pragma once
// Named shader inputs: a PropertySheet maps property ids to floats, vectors, colours, matrices and
// textures. Materials keep one; a MaterialPropertyBlock is a sheet a single renderer passes with its
// draw to override its material's values for that draw only, without touching the shared material.

#include "engine/gfx/color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Texture;

// A property name interned to a small number; the same name always gives the same id within the
// process. Thread-safe.
enum class PropertyId : std::int32_t {};
PropertyId ShaderPropertyId(std::string_view name);
// The name an id was made from.
std::string_view ShaderPropertyName(PropertyId id);

// Lets every setter and getter take either an id or a name (implicitly, on purpose).
class PropertyKey {
public:
    PropertyKey(PropertyId id) : mId(id) {}
    PropertyKey(std::string_view name) : mId(ShaderPropertyId(name)) {}
    PropertyKey(const char* name) : mId(ShaderPropertyId(name)) {}
    PropertyKey(const std::string& name) : mId(ShaderPropertyId(name)) {}
    PropertyId Id() const { return mId; }

private:
    PropertyId mId;
};

// A texture value may be null: it then samples as the shader's default (white unless it says "black").
using PropertyValue = std::variant<float, glm::vec4, glm::mat4, std::shared_ptr<const Texture>>;

class PropertySheet {
public:
    void SetFloat(PropertyKey key, float value) { Set(key.Id(), value); }
    void SetVector(PropertyKey key, const glm::vec4& value) { Set(key.Id(), value); }
    void SetColor(PropertyKey key, const Color& value) { Set(key.Id(), value); }
    void SetMatrix(PropertyKey key, const glm::mat4& value) { Set(key.Id(), value); }
    void SetTexture(PropertyKey key, std::shared_ptr<const Texture> value) {
        Set(key.Id(), std::move(value));
    }

    // The stored value, or null when the sheet does not have the property.
    const PropertyValue* Find(PropertyKey key) const;
    bool Has(PropertyKey key) const { return Find(key) != nullptr; }

    // Typed reads with a fallback for a missing property. A float read of a vector gives its x; a vector
    // read of a float gives (f, 0, 0, 0); other mismatches give the fallback.
    float GetFloat(PropertyKey key, float fallback = 0.0f) const;
    glm::vec4 GetVector(PropertyKey key, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    Color GetColor(PropertyKey key, const Color& fallback = Color(0.0f)) const {
        return GetVector(key, fallback);
    }
    glm::mat4 GetMatrix(PropertyKey key, const glm::mat4& fallback = glm::mat4(1.0f)) const;
    std::shared_ptr<const Texture> GetTexture(PropertyKey key) const;

    // Sets every value of the other sheet here, replacing values of the same names.
    void CopyFrom(const PropertySheet& other);
    void Remove(PropertyKey key);
    void Clear();
    bool IsEmpty() const { return mEntries.empty(); }

    // Grows by one on every change; lets a draw skip re-sending values that have not changed.
    std::uint64_t Version() const { return mVersion; }

private:
    struct Entry {
        PropertyId id;
        PropertyValue value;
    };
    void Set(PropertyId id, PropertyValue value);

    std::vector<Entry> mEntries;
    std::uint64_t mVersion = 0;
};

// Per-renderer overrides for one draw. Draws carrying different blocks are never batched together.
class MaterialPropertyBlock : public PropertySheet {};

// Scalar and vector reads shared by sheets and draw-time lookups.
float PropertyAsFloat(const PropertyValue& value, float fallback);
glm::vec4 PropertyAsVector(const PropertyValue& value, const glm::vec4& fallback);

}  // namespace engine

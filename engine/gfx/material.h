#pragma once
// A material: a shader plus the values of its properties, its enabled keywords and its render queue.
//
// Materials are shared by reference (renderers point at one); copying a Material makes an independent
// material with the same shader, values and keywords. A material without a shader (its shader was not
// found) is valid to hold and set values on, and draws nothing.
//
// Main thread only (materials are read while the device draws).

#include "engine/gfx/property_sheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    Material(Material&&) noexcept = default;
    Material& operator=(Material&&) noexcept = default;

    const std::shared_ptr<Shader>& GetShader() const { return mShader; }
    bool HasShader() const { return mShader != nullptr; }
    // Keeps the values and keywords; the render queue follows the new shader unless it was set.
    void SetShader(std::shared_ptr<Shader> shader);
    // The shader's pass count, 0 without a shader.
    int PassCount() const;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // The shader's queue unless set here; 2000 without either. Lower queues draw first.
    int RenderQueue() const;
    // A value below 0 returns to the shader's queue.
    void SetRenderQueue(int queue) { mRenderQueue = queue; }

    void SetFloat(PropertyKey key, float value) { mProperties.SetFloat(key, value); }
    void SetInt(PropertyKey key, int value) { mProperties.SetFloat(key, static_cast<float>(value)); }
    void SetVector(PropertyKey key, const glm::vec4& value) { mProperties.SetVector(key, value); }
    void SetColor(PropertyKey key, const Color& value) { mProperties.SetColor(key, value); }
    void SetMatrix(PropertyKey key, const glm::mat4& value) { mProperties.SetMatrix(key, value); }
    void SetTexture(PropertyKey key, std::shared_ptr<const Texture> texture) {
        mProperties.SetTexture(key, std::move(texture));
    }

    // Reads give the material's own value, else the shader's default, else 0 (identity, null).
    float GetFloat(PropertyKey key) const;
    glm::vec4 GetVector(PropertyKey key) const;
    Color GetColor(PropertyKey key) const { return GetVector(key); }
    glm::mat4 GetMatrix(PropertyKey key) const;
    std::shared_ptr<const Texture> GetTexture(PropertyKey key) const;

    const PropertySheet& Properties() const { return mProperties; }
    // Copies every value of another sheet into this material (a block's values made permanent).
    void CopyPropertiesFrom(const PropertySheet& sheet);

    // Keywords select shader variants. Any keyword may be enabled; only those the shader declares
    // change which program draws.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& EnabledKeywords() const { return mKeywords; }
    // The enabled keywords as bits of the shader's declared keyword list.
    std::uint64_t KeywordMask() const { return mKeywordMask; }

private:
    void RefreshKeywordMask();

    std::shared_ptr<Shader> mShader;
    std::string mName;
    int mRenderQueue = -1;
    PropertySheet mProperties;
    std::vector<std::string> mKeywords;  // sorted, unique
    std::uint64_t mKeywordMask = 0;
};

}  // namespace engine

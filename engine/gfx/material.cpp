/*
 * Resolves what a material draws with: its own values and queue first, then the shader's, then
 * fixed fallbacks when there is no shader. Enabled keywords are kept by name, and a bit mask
 * derived from them follows the current shader's keyword numbering. Changes to the shader or the
 * keyword set therefore end in RefreshKeywordMask.
 */
#include "engine/gfx/material.h"

#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"

#include <algorithm>
#include <variant>

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : mShader(std::move(shader)) {
    if (mShader) {
        mName = mShader->Name();
    }
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // The name is left alone, so a material keeps the one it had under the previous shader.
    mShader = std::move(shader);
    RefreshKeywordMask();
}

int Material::PassCount() const {
    return mShader ? mShader->PassCount() : 0;
}

int Material::RenderQueue() const {
    if (mRenderQueue >= 0) {
        return mRenderQueue;
    }
    return mShader ? mShader->RenderQueue() : 2000;
}

float Material::GetFloat(PropertyKey key) const {
    // A value stored here hides the shader's default even when its type does not convert; a
    // texture under this key reads as 0.
    if (const PropertyValue* value = mProperties.Find(key)) {
        return PropertyAsFloat(*value, 0.0f);
    }
    return mShader ? mShader->Defaults().GetFloat(key) : 0.0f;
}

glm::vec4 Material::GetVector(PropertyKey key) const {
    if (const PropertyValue* value = mProperties.Find(key)) {
        return PropertyAsVector(*value, glm::vec4(0.0f));
    }
    return mShader ? mShader->Defaults().GetVector(key) : glm::vec4(0.0f);
}

glm::mat4 Material::GetMatrix(PropertyKey key) const {
    if (mProperties.Has(key)) {
        return mProperties.GetMatrix(key);
    }
    return mShader ? mShader->Defaults().GetMatrix(key) : glm::mat4(1.0f);
}

std::shared_ptr<const Texture> Material::GetTexture(PropertyKey key) const {
    if (mProperties.Has(key)) {
        return mProperties.GetTexture(key);
    }
    return mShader ? mShader->Defaults().GetTexture(key) : nullptr;
}

void Material::CopyPropertiesFrom(const PropertySheet& sheet) {
    mProperties.CopyFrom(sheet);
}

void Material::EnableKeyword(std::string_view keyword) {
    SetKeyword(keyword, true);
}

void Material::DisableKeyword(std::string_view keyword) {
    SetKeyword(keyword, false);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // The one search serves both the presence test and the insertion point. Enabling B in {A, C}
    // finds C, and inserting before it keeps the list sorted for the binary searches.
    const auto at = std::lower_bound(mKeywords.begin(), mKeywords.end(), keyword);
    const bool present = at != mKeywords.end() && *at == keyword;
    if (enabled == present) {
        return;
    }
    if (enabled) {
        mKeywords.emplace(at, keyword);
    } else {
        mKeywords.erase(at);
    }
    RefreshKeywordMask();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(mKeywords.begin(), mKeywords.end(), keyword);
}

void Material::RefreshKeywordMask() {
    mKeywordMask = 0;
    if (!mShader) {
        return;
    }
    for (const std::string& keyword : mKeywords) {
        // A negative index means the shader does not declare the keyword. It stays in mKeywords
        // and gains a bit if a later shader declares it.
        const int bit = mShader->KeywordIndex(keyword);
        if (bit >= 0) {
            // The one is 64 bits wide so that indices above 31 work; the index must stay below 64.
            // Keywords at 0 and 3 give 1 | 8 = 9.
            mKeywordMask |= std::uint64_t{1} << bit;
        }
    }
}

}  // namespace engine

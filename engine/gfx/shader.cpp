/*
 * Compiles shader variants on demand and caches them by keyword mask. Bit n of a mask stands for
 * the nth declared keyword, counting from 0: KeywordIndex finds the bit, Prelude turns set bits
 * into #define lines, and Program puts that text before both sources of a pass and builds them.
 * Create runs Program with mask 0 for every pass, so a shader it returns starts with its plain
 * variant built. ReleaseGpu empties the cache, which ends the life of the pointers Program gave
 * out.
 */
#include "engine/gfx/shader.h"

#include "engine/core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_impl.h"
#include "engine/gfx/shader_program.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// One bit per keyword in a 64-bit mask; shifting by 64 or more would be undefined.
constexpr std::size_t kMaxKeywords = 64;

// The #version line has to come before any other code, so the defines follow it. With keywords A,
// B, C and mask 5 (binary 101), A and C are defined.
std::string Prelude(bool gles, std::uint64_t mask, const std::vector<std::string>& keywords) {
    std::string prelude =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    for (std::size_t bit = 0; bit < keywords.size(); ++bit) {
        if ((mask >> bit) & 1U) {
            prelude += "#define " + keywords[bit] + " 1\n";
        }
    }
    // Compiler messages then count lines from the start of the shader file.
    prelude += "#line 1\n";
    return prelude;
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(Graphics& graphics, ShaderDesc desc) {
    if (desc.passes.empty()) {
        LogLine(LogSeverity::Warning, "GFX: shader \"" + desc.name + "\" has no passes");
        return nullptr;
    }
    if (desc.keywords.size() > kMaxKeywords) {
        LogLine(LogSeverity::Warning,
                "GFX: shader \"" + desc.name + "\" declares more than 64 keywords; the rest are ignored");
        // KeywordIndex returns -1 for a keyword dropped here, as for one never declared.
        desc.keywords.resize(kMaxKeywords);
    }
    std::shared_ptr<Shader> shader(new Shader(graphics, std::move(desc)));
    for (int pass = 0; pass < shader->PassCount(); ++pass) {
        if (shader->Program(pass, 0) == nullptr) {
            return nullptr;
        }
    }
    return shader;
}

// The names are read from mDesc because desc has already been moved from. Interning them once lets
// DefaultsToBlack compare ids instead of strings.
Shader::Shader(Graphics& graphics, ShaderDesc desc) : GpuResource(graphics), mDesc(std::move(desc)) {
    for (const std::string& name : mDesc.blackTextures) {
        mBlackTextures.push_back(ShaderPropertyId(name));
    }
}

Shader::~Shader() {
    // Has to happen in this destructor: by the time a base destructor runs, Shader::ReleaseGpu is
    // out of reach of a virtual call.
    ReleaseIfAlive();
}

void Shader::ReleaseGpu() {
    for (auto& [mask, variant] : mVariants) {
        for (auto& program : variant.programs) {
            if (program) {
                program->Release();
            }
        }
    }
    mVariants.clear();
}

int Shader::KeywordIndex(std::string_view keyword) const {
    const auto found = std::find(mDesc.keywords.begin(), mDesc.keywords.end(), keyword);
    return found == mDesc.keywords.end() ? -1 : static_cast<int>(found - mDesc.keywords.begin());
}

bool Shader::DefaultsToBlack(PropertyId texture) const {
    return std::find(mBlackTextures.begin(), mBlackTextures.end(), texture) != mBlackTextures.end();
}

// Used for log messages: with keywords A, B, C, mask 5 gives "A C" and mask 0 gives "no keywords".
std::string Shader::VariantLabel(std::uint64_t keywordMask) const {
    std::string label;
    for (std::size_t bit = 0; bit < mDesc.keywords.size(); ++bit) {
        if ((keywordMask >> bit) & 1U) {
            label += (label.empty() ? "" : " ") + mDesc.keywords[bit];
        }
    }
    return label.empty() ? "no keywords" : label;
}

ShaderProgram* Shader::Program(int pass, std::uint64_t keywordMask) {
    // Checked before mVariants is touched, since looking up a new mask there adds an entry.
    if (Owner() == nullptr || pass < 0 || pass >= PassCount()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(pass);
    Variant& variant = mVariants[keywordMask];
    if (variant.programs.empty()) {
        variant.programs.resize(mDesc.passes.size());
        variant.tried.resize(mDesc.passes.size(), false);
    }
    if (!variant.tried[index]) {
        // Tried once only: a variant that does not compile logs once, then draws nothing.
        variant.tried[index] = true;
        const ShaderPassDesc& desc = mDesc.passes[index];
        const std::string prelude = Prelude(Owner()->IsGles(), keywordMask, mDesc.keywords);
        std::string error;
        variant.programs[index] = ShaderProgram::Build(Owner()->Impl(), prelude + desc.vertexSource,
                                                       prelude + desc.fragmentSource, error);
        if (!variant.programs[index]) {
            LogLine(LogSeverity::Warning, "GFX: shader \"" + Name() + "\" pass " + std::to_string(pass) +
                                              " (" + VariantLabel(keywordMask) +
                                              ") does not build: " + error);
        }
    }
    return variant.programs[index].get();
}

int Shader::ProgramCount() const {
    int count = 0;
    // Passes not yet built and passes that failed both hold null, so neither is counted.
    for (const auto& [mask, variant] : mVariants) {
        count += static_cast<int>(std::count_if(variant.programs.begin(), variant.programs.end(),
                                                [](const auto& program) { return program != nullptr; }));
    }
    return count;
}

}  // namespace engine

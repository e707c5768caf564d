/*
 * Turns a shader name into a shared Shader. Find answers from a cache of earlier results; on a
 * miss, Load reads the JSON description under the root, fills a ShaderDesc with the help of the
 * parsing functions above it, and hands that to Shader::Create. Faults come in two grades: a bad
 * optional setting costs a warning and that setting alone, while a missing file, broken JSON or
 * unusable pass gives up the whole shader with null. Only successes are cached, so a failing name
 * is read from disk and logged again on the next request.
 */
#include "engine/gfx/shader_library.h"

#include "engine/core/log.h"
#include "engine/core/relative_path.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace engine {
namespace {

void Warn(const std::string& text) {
    LogLine(LogSeverity::Warning, "GFX: " + text);
}

// The empty test must come first because text[0] is read next. The casts matter too: the cctype
// functions are undefined for negative values, which a plain char holding a non-ASCII byte can be.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exactly as stored, with no newline translation on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still returns an
    // empty string. Null therefore means the file could not be opened, not that it was empty.
    text << file.rdbuf();
    return text.str();
}

// Looks up a string setting in one of the name tables below. An absent key gives the fallback
// silently; a key that is present but not a string, or not in the table, gives it with a warning.
// The match is exact, so "Alpha" is not "alpha".
template <class Enum, std::size_t N>
Enum Parse(const nlohmann::json& pass, const char* key,
           const std::array<std::pair<const char*, Enum>, N>& names, Enum fallback,
           const std::string& where) {
    if (!pass.contains(key)) {
        return fallback;
    }
    if (pass[key].is_string()) {
        const std::string value = pass[key].get<std::string>();
        for (const auto& [name, result] : names) {
            if (value == name) {
                return result;
            }
        }
    }
    // dump() prints any JSON type, so a wrong value such as 3 or true can be shown as it was
    // written.
    Warn(where + ": unknown \"" + key + "\" value " + pass[key].dump() + "; using the default");
    return fallback;
}

// The strings in these tables are the file format: changing one makes existing .shader files fall
// back to the default.
constexpr std::array<std::pair<const char*, BlendMode>, 4> kBlendNames{
    {{"none", BlendMode::None},
     {"alpha", BlendMode::Alpha},
     {"additive", BlendMode::Additive},
     {"premultiplied", BlendMode::Premultiplied}}};
constexpr std::array<std::pair<const char*, CompareFunction>, 8> kCompareNames{
    {{"never", CompareFunction::Never},
     {"less", CompareFunction::Less},
     {"equal", CompareFunction::Equal},
     {"lequal", CompareFunction::LessEqual},
     {"greater", CompareFunction::Greater},
     {"notequal", CompareFunction::NotEqual},
     {"gequal", CompareFunction::GreaterEqual},
     {"always", CompareFunction::Always}}};
constexpr std::array<std::pair<const char*, CullMode>, 3> kCullNames{
    {{"off", CullMode::Off}, {"back", CullMode::Back}, {"front", CullMode::Front}}};

// Stores one property default in desc, choosing the type from the shape of the JSON value. A false
// result has already been logged; Load goes on regardless, so the shader merely lacks that
// default.
bool ReadProperty(const std::string& name, const nlohmann::json& value, ShaderDesc& desc,
                  const std::string& where) {
    if (value.is_number()) {
        desc.defaults.SetFloat(name, value.get<float>());
        return true;
    }
    if (value.is_string()) {
        const std::string texture = value.get<std::string>();
        if (texture == "white" || texture == "black") {
            // Both colours store a null texture; the only thing that tells them apart is the
            // name's presence in blackTextures. Any other string falls through to the warning at
            // the end.
            desc.defaults.SetTexture(name, nullptr);
            if (texture == "black") {
                desc.blackTextures.push_back(name);
            }
            return true;
        }
    }
    if (value.is_array() && (value.size() <= 4 || value.size() == 16) && !value.empty()) {
        // Starting from zeros pads short arrays: [1, 0.5] becomes the vector (1, 0.5, 0, 0). A
        // colour given as three numbers thus gets 0 as its fourth component, not 1.
        std::array<float, 16> numbers{};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                Warn(where + ": property " + name + " has an element that is not a number");
                return false;
            }
            numbers[i] = value[i].get<float>();
        }
        if (value.size() == 16) {
            glm::mat4 matrix;
            // glm indexes by column first, so the file's numbers are consumed a column at a time:
            // numbers[12] to numbers[14] land in matrix[3][0] to matrix[3][2], the translation.
            std::size_t next = 0;
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    matrix[column][row] = numbers[next++];
                }
            }
            desc.defaults.SetMatrix(name, matrix);
        } else {
            desc.defaults.SetVector(name, glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]));
        }
        return true;
    }
    Warn(where + ": property " + name +
         " has a default that is not a number, vector, matrix, \"white\" or \"black\"");
    return false;
}

}  // namespace

ShaderLibrary::ShaderLibrary(Graphics& graphics, std::filesystem::path root)
    : mGraphics(graphics), mRoot(std::move(root)) {}

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) {
    // The map's transparent comparison takes the string_view directly, so a hit allocates no
    // string. Cached names need no path check, having passed it when they were loaded.
    if (const auto found = mShaders.find(name); found != mShaders.end()) {
        return found->second;
    }
    // This has to precede Load, which joins the name to the root without checking it again.
    if (!IsSafeRelativePath(name)) {
        Warn("shader name \"" + std::string(name) + "\" refused: not a plain relative name");
        return nullptr;
    }
    auto shader = Load(std::string(name));
    if (shader) {
        mShaders.emplace(std::string(name), shader);
    }
    return shader;
}

std::shared_ptr<Shader> ShaderLibrary::Load(const std::string& name) {
    const std::filesystem::path file = mRoot / (name + ".shader");
    const auto text = ReadText(file);
    if (!text) {
        Warn("shader \"" + name + "\" not found (" + file.string() + ")");
        return nullptr;
    }
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Warn("shader \"" + name + "\": " + file.string() + " is not a JSON object");
        return nullptr;
    }
    ShaderDesc desc;
    desc.name = name;
    if (json.contains("queue")) {
        // Only integers count here: 3000 is accepted, 3000.0 is a float and is reported.
        if (json["queue"].is_number_integer()) {
            desc.renderQueue = json["queue"].get<int>();
        } else {
            Warn("shader \"" + name + "\": \"queue\" is not an integer; using " +
                 std::to_string(desc.renderQueue));
        }
    }
    if (json.contains("keywords") && json["keywords"].is_array()) {
        for (const auto& keyword : json["keywords"]) {
            // Each keyword becomes a "#define" line, so it must be a plain identifier.
            if (keyword.is_string() && IsIdentifier(keyword.get<std::string>())) {
                desc.keywords.push_back(keyword.get<std::string>());
            } else {
                Warn("shader \"" + name + "\": keyword " + keyword.dump() + " is not an identifier; ignored");
            }
        }
    }
    if (json.contains("properties") && json["properties"].is_object()) {
        for (const auto& [property, value] : json["properties"].items()) {
            ReadProperty(property, value, desc, "shader \"" + name + "\"");
        }
    }
    if (!json.contains("passes") || !json["passes"].is_array()) {
        Warn("shader \"" + name + "\" has no \"passes\" list");
        return nullptr;
    }
    int passNumber = 0;
    for (const auto& pass : json["passes"]) {
        const std::string where = "shader \"" + name + "\" pass " + std::to_string(passNumber++);
        ShaderPassDesc passDesc;
        // Both stages are required. A failure in either one drops the shader, including passes
        // already read.
        for (const char* stage : {"vertex", "fragment"}) {
            const std::string path =
                pass.contains(stage) && pass[stage].is_string() ? pass[stage].get<std::string>() : "";
            if (!IsSafeRelativePath(path)) {
                Warn(where + ": \"" + stage + "\" must name a source file under the shader folder");
                return nullptr;
            }
            // The path is relative to the root, not to the folder of the .shader file, and carries
            // its own extension.
            const auto source = ReadText(mRoot / path);
            if (!source) {
                Warn(where + ": cannot read " + (mRoot / path).string());
                return nullptr;
            }
            (std::string_view(stage) == "vertex" ? passDesc.vertexSource : passDesc.fragmentSource) = *source;
        }
        passDesc.state.blend = Parse(pass, "blend", kBlendNames, BlendMode::None, where);
        passDesc.state.depthTest = Parse(pass, "zTest", kCompareNames, CompareFunction::LessEqual, where);
        passDesc.state.cull = Parse(pass, "cull", kCullNames, CullMode::Back, where);
        if (pass.contains("zWrite")) {
            // Parse handles only strings, so the boolean is read here. The other branch leaves the
            // field as ShaderPassDesc initialised it, so the message holds only while that initial
            // value is true.
            if (pass["zWrite"].is_boolean()) {
                passDesc.state.depthWrite = pass["zWrite"].get<bool>();
            } else {
                Warn(where + ": \"zWrite\" is not true or false; using true");
            }
        }
        desc.passes.push_back(std::move(passDesc));
    }
    return Shader::Create(mGraphics, std::move(desc));
}

}  // namespace engine

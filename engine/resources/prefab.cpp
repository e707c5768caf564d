/*
 * Turns prefab JSON into a tree of Prefab nodes and loads the prefabs nested in it. The loader's
 * decode step parses the text and calls FromJson, where Parser walks each root recursively; the
 * finish step then calls LoadNested, which fills in the nested pointers through Resources.
 * Problems inside a node are logged and skipped so that the rest survives, while a document with
 * no usable root gives null. Component types, fields and layer names are stored as written and not
 * checked here.
 */
#include "engine/resources/prefab.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

class Parser {
public:
    explicit Parser(const std::string& path) : mPath(path) {}

    void Warn(const std::string& where, const std::string& message) const {
        LogLine(LogSeverity::Warning, "PREFAB: '" + mPath + "' " + where + ": " + message);
    }

    // Fills `node` from its JSON object and recurses through ReadChildren. False means the node
    // itself is unusable and the caller drops it with its subtree; a bad value under a key is
    // logged and leaves that part at its default. `where` is the node's place in the tree, for the
    // log.
    bool ReadNode(const nlohmann::json& doc, Prefab::Node& node, const std::string& where) const {
        if (!doc.is_object()) {
            Warn(where, "a node must be an object; skipped");
            return false;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key == "name") {
                ReadString(value, node.name, where, key);
            } else if (key == "tag") {
                ReadString(value, node.tag, where, key);
            } else if (key == "active") {
                if (value.is_boolean()) {
                    node.active = value.get<bool>();
                } else {
                    Warn(where, "\"active\" must be true or false");
                }
            } else if (key == "layer") {
                // 3 and "UI" pass, 3.5 does not; whether a layer of that name exists is not
                // checked here.
                if (value.is_number_integer() || value.is_string()) {
                    node.layer = value;
                } else {
                    Warn(where, "\"layer\" must be a number or a layer name");
                }
            } else if (key == "prefab") {
                // An empty path is refused because an empty nestedPath marks a node without
                // nesting.
                if (value.is_string() && !value.get<std::string>().empty()) {
                    node.nestedPath = value.get<std::string>();
                } else {
                    Warn(where, "\"prefab\" must be a resource path");
                }
            } else if (key == "components") {
                ReadComponents(value, node, where);
            } else if (key == "children") {
                ReadChildren(value, node, where);
            } else if (key == "overrides") {
                ReadOverrides(value, node, where);
            } else if (value.is_object()) {
                // Any other object names a transform type ("transform", "rect", ...), checked when built.
                if (node.transformKind.empty()) {
                    // nlohmann::json walks an object's keys in sorted order, so the first
                    // transform is the first by name, not by position in the file: with both
                    // "rect" and "transform", "rect" is kept.
                    node.transformKind = key;
                    node.transform = value;
                } else {
                    Warn(where, "a second transform \"" + key + "\" is ignored");
                }
            } else {
                Warn(where, "unknown key \"" + key + "\" is ignored");
            }
        }
        return true;
    }

private:
    void ReadString(const nlohmann::json& value, std::optional<std::string>& out, const std::string& where,
                    const std::string& key) const {
        if (value.is_string()) {
            out = value.get<std::string>();
        } else {
            Warn(where, "\"" + key + "\" must be a string");
        }
    }

    void ReadComponents(const nlohmann::json& value, Prefab::Node& node, const std::string& where) const {
        if (!value.is_array()) {
            Warn(where, "\"components\" must be an array");
            return;
        }
        for (const nlohmann::json& item : value) {
            if (!item.is_object() || !item.contains("type") || !item["type"].is_string()) {
                Warn(where, "a component needs a \"type\" name; skipped");
                continue;
            }
            Prefab::ComponentData data;
            data.type = item["type"].get<std::string>();
            // Starts as an object because a default json is null; a component with nothing but a
            // type then still carries an empty field set.
            data.fields = nlohmann::json::object();
            for (const auto& [key, field] : item.items()) {
                if (key == "type") {
                    continue;
                }
                if (key == "enabled") {
                    if (field.is_boolean()) {
                        data.enabled = field.get<bool>();
                    } else {
                        Warn(where, data.type + ": \"enabled\" must be true or false");
                    }
                } else if (key == "fields" && field.is_object()) {
                    // Fields may be nested or written beside the type: {"type": "Mover", "speed":
                    // 2} and {"type": "Mover", "fields": {"speed": 2}} give the same data. If both
                    // forms set a name, the key visited later wins: a flat "speed" sorts after
                    // "fields" and replaces the nested value, a flat "angle" sorts before it and
                    // is replaced.
                    for (const auto& [name, inner] : field.items()) {
                        data.fields[name] = inner;
                    }
                } else {
                    data.fields[key] = field;
                }
            }
            node.components.push_back(std::move(data));
        }
    }

    void ReadChildren(const nlohmann::json& value, Prefab::Node& node, const std::string& where) const {
        if (!value.is_array()) {
            Warn(where, "\"children\" must be an array");
            return;
        }
        for (const nlohmann::json& item : value) {
            Prefab::Node child;
            // Read ahead of the node itself so that warnings from inside it can name their place,
            // such as root/Panel/Icon.
            const std::string name = item.is_object() && item.contains("name") && item["name"].is_string()
                                         ? item["name"].get<std::string>()
                                         : "?";
            if (ReadNode(item, child, where + "/" + name)) {
                node.children.push_back(std::move(child));
            }
        }
    }

    void ReadOverrides(const nlohmann::json& value, Prefab::Node& node, const std::string& where) const {
        if (!value.is_object()) {
            Warn(where, "\"overrides\" must be an object of path -> settings");
            return;
        }
        for (const auto& [path, settings] : value.items()) {
            if (!settings.is_object()) {
                Warn(where, "the override of \"" + path + "\" must be an object; skipped");
                continue;
            }
            node.overrides.push_back(Prefab::Override{path, settings});
        }
    }

    // The string must outlive the parser.
    const std::string& mPath;
};

// Goes through the node and its children depth first but does not descend into a nested prefab,
// whose tree belongs to its own asset and is const here.
void LoadNestedIn(Prefab::Node& node, Resources& resources, const std::string& owner) {
    if (!node.nestedPath.empty()) {
        node.nested = resources.Load<Prefab>(node.nestedPath);
        if (node.nested == nullptr) {
            LogLine(LogSeverity::Warning, "PREFAB: '" + owner + "': the nested prefab '" + node.nestedPath +
                                              "' cannot be loaded; its node is left out");
        }
    }
    for (Prefab::Node& child : node.children) {
        LoadNestedIn(child, resources, owner);
    }
}

}  // namespace

std::shared_ptr<Prefab> Prefab::FromJson(const nlohmann::json& doc, std::string path) {
    // A missing "format" is accepted; a present one must match exactly.
    if (!doc.is_object() || (doc.contains("format") && doc["format"] != "prefab/1")) {
        LogLine(LogSeverity::Warning, "PREFAB: '" + path + "' is not a prefab (format \"prefab/1\")");
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->mPath = std::move(path);
    // Bound to the string inside the prefab, since `path` has been moved from by now.
    const Parser parser(prefab->mPath);
    std::vector<const nlohmann::json*> roots;
    // "root" wins when both keys exist. The pointers refer into `doc`, which spares copying the
    // trees.
    if (doc.contains("root")) {
        roots.push_back(&doc["root"]);
    } else if (doc.contains("roots") && doc["roots"].is_array()) {
        for (const nlohmann::json& root : doc["roots"]) {
            roots.push_back(&root);
        }
    }
    for (const nlohmann::json* root : roots) {
        Node node;
        if (parser.ReadNode(*root, node, "root")) {
            prefab->mRoots.push_back(std::move(node));
        }
    }
    if (prefab->mRoots.empty()) {
        LogLine(LogSeverity::Warning,
                "PREFAB: '" + prefab->mPath + "' has no root node (\"root\" or \"roots\")");
        return nullptr;
    }
    return prefab;
}

void Prefab::LoadNested(Resources& resources) {
    for (Node& root : mRoots) {
        LoadNestedIn(root, resources, mPath);
    }
}

void RegisterPrefabLoader(Resources& resources) {
    AssetLoader<Prefab> loader;
    loader.name = "Prefab";
    loader.kinds = {"prefab", "json"};
    loader.decode = [](const AssetFile& f) -> std::shared_ptr<void> {
        // With exceptions off, a syntax error yields a discarded value instead of a throw.
        const nlohmann::json doc = nlohmann::json::parse(f.text(), nullptr, false);
        if (doc.is_discarded()) {
            LogLine(LogSeverity::Warning, "PREFAB: '" + f.entry.path + "' is not valid JSON");
            return nullptr;
        }
        return Prefab::FromJson(doc, f.entry.path);
    };
    // Nested loading waits for this step because decode gets just the file, not Resources. The
    // cast back from void holds as decode produced a Prefab.
    loader.finish = [](const std::shared_ptr<void>& decoded, const AssetEntry&, Resources& res) {
        auto prefab = std::static_pointer_cast<Prefab>(decoded);
        prefab->LoadNested(res);
        return prefab;
    };
    resources.RegisterLoader(std::move(loader));
}

}  // namespace engine

/*
 * Builds and searches the list of assets, either from a manifest's JSON text or by walking a
 * folder. Parse and Scan both feed Add, which decides what is accepted, so both get the same path
 * checks and the same rule that the first entry wins. Entries live in a vector in the order added,
 * with a map from path to index beside it; the two must grow together.
 */
#include "engine/resources/asset_manifest.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/relative_path.h"
#include "engine/resources/asset_path.h"

namespace engine {

bool AssetManifest::Add(AssetEntry entry) {
    if (!IsSafeRelativePath(entry.path) || !IsSafeRelativePath(entry.file)) {
        LogLine(LogSeverity::Warning,
                "RES: manifest entry '" + entry.path + "' -> '" + entry.file + "' refused: unsafe path");
        return false;
    }
    if (const AssetEntry* first = Find(entry.path)) {
        LogLine(LogSeverity::Warning, "RES: '" + entry.path + "' is both '" + first->file + "' and '" +
                                          entry.file + "'; keeping '" + first->file + "'");
        return false;
    }
    // The index is taken before the push, while size() is still the position the entry will get,
    // and the path is copied into the map before the entry is moved from. Indices stay right when
    // the vector reallocates, where pointers would not.
    mByPath.emplace(entry.path, mEntries.size());
    mEntries.push_back(std::move(entry));
    return true;
}

// The pointer leads into mEntries, so a later successful Add may invalidate it. The same goes for
// the pointers List returns.
const AssetEntry* AssetManifest::Find(std::string_view path) const {
    const auto it = mByPath.find(path);
    return it == mByPath.end() ? nullptr : &mEntries[it->second];
}

std::vector<const AssetEntry*> AssetManifest::List(std::string_view folder) const {
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') {
        prefix.pop_back();
    }
    // The slash ends the match at a folder boundary: "UI/Atlas" and "UI/Atlas//" both become
    // "UI/Atlas/", which leaves out "UI/Atlas2/x".
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<const AssetEntry*> out;
    for (const AssetEntry& e : mEntries) {
        if (e.path.starts_with(prefix)) {
            out.push_back(&e);
        }
    }
    return out;
}

std::optional<AssetManifest> AssetManifest::Parse(std::string_view json, std::string_view origin) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // With exceptions off, malformed JSON comes back as a discarded value. The is_object test has
    // to precede value(), which throws on anything but an object.
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", "") != "asset-manifest/1" ||
        !doc.contains("assets") || !doc["assets"].is_array()) {
        LogLine(LogSeverity::Error, "RES: '" + std::string(origin) + "' is not an asset manifest");
        return std::nullopt;
    }
    AssetManifest manifest;
    for (const nlohmann::json& item : doc["assets"]) {
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string() ||
            !item.contains("file") || !item["file"].is_string()) {
            LogLine(LogSeverity::Warning, "RES: '" + std::string(origin) + "': skipped a malformed entry");
            continue;
        }
        AssetEntry entry{item["path"].get<std::string>(), item["file"].get<std::string>(), ""};
        // A missing or non-string kind is worked out from the file name instead of costing the
        // entry its place.
        entry.kind = item.contains("kind") && item["kind"].is_string() ? item["kind"].get<std::string>()
                                                                       : AssetKindOf(entry.file);
        manifest.Add(std::move(entry));
    }
    return manifest;
}

std::string AssetManifest::ToJson() const {
    // One entry per line keeps the file readable and its diffs small.
    std::string out = "{\"format\":\"asset-manifest/1\",\"assets\":[";
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const AssetEntry& e = mEntries[i];
        const nlohmann::ordered_json item = {{"path", e.path}, {"file", e.file}, {"kind", e.kind}};
        out += (i == 0 ? "\n" : ",\n") + item.dump();
    }
    out += "\n]}\n";
    return out;
}

AssetManifest AssetManifest::Scan(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    struct Found {
        std::string path;
        int rank;
        std::string file;
        std::string kind;
    };
    std::vector<Found> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
    if (ec) {
        LogLine(LogSeverity::Error,
                "RES: cannot list the assets folder '" + folder.string() + "': " + ec.message());
        return {};
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            LogLine(LogSeverity::Warning, "RES: listing '" + folder.string() + "': " + ec.message());
            break;
        }
        const std::string name = it->path().filename().string();
        // For a hidden folder the pending descent is cancelled as well, or the files in it would
        // still be visited and judged by their own names.
        if (!name.empty() && name.front() == '.') {
            if (it->is_directory(ec)) {
                it.disable_recursion_pending();
            }
            continue;
        }
        // is_regular_file follows links, so a link to a file passes it and needs the second test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) {
            continue;
        }
        const std::string file = it->path().lexically_relative(folder).generic_string();
        if (file == kAssetManifestFileName) {
            continue;  // a manifest written into the folder it lists is not an asset
        }
        std::string kind = AssetKindOf(file);
        // Braced initialisers run left to right, so the rank is read from kind before kind is
        // moved.
        found.push_back(Found{LogicalAssetPath(file), AssetKindRank(kind), file, std::move(kind)});
    }
    // Directory order is unspecified, so the sort settles which duplicate Add keeps. For a.png and
    // a.json, both with path "a", json has rank 2 and texture rank 4, so a.json comes first and
    // a.png is dropped.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.path, a.rank, a.file) < std::tie(b.path, b.rank, b.file);
    });
    AssetManifest manifest;
    for (Found& f : found) {
        manifest.Add(AssetEntry{std::move(f.path), std::move(f.file), std::move(f.kind)});
    }
    return manifest;
}

}  // namespace engine

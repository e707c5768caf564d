/*
 * Reads bytes or text from packaged resources or from disk, and writes text to disk through a
 * temporary file. The load type picks the source: resource reads need a current runtime and give
 * nothing, without a warning from here, when the resource is missing, while failed disk reads are
 * logged. Failures come back as an empty optional or false.
 */
#include "framework/resource/file_helper.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/runtime.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/resources.h"
#include "framework/log/debuger.h"

namespace {

engine::Resources* CurrentResources() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? &runtime->Service<engine::Resources>() : nullptr;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

void LogReadFailure(std::string_view function, std::string_view filePath, LoadType loadType) {
    Debuger::LogWarning("FileLoader : ", function, "() failed! filePath = ", filePath,
                        ", loadType = ", LoadTypeName(loadType));
}

}  // namespace

std::string_view LoadTypeName(LoadType type) {
    return type == LoadType::Resource ? "Resource" : "IO";
}

std::optional<std::vector<std::uint8_t>> FileHelper::ReadBytes(std::string_view filePath, LoadType loadType) {
    if (filePath.empty()) {
        return std::nullopt;
    }
    if (loadType == LoadType::Resource) {
        engine::Resources* resources = CurrentResources();
        if (resources == nullptr || !resources->Exists(filePath)) {
            return std::nullopt;
        }
        return resources->ReadBytes(filePath);
    }
    auto bytes = ReadFile(std::filesystem::path(filePath));
    if (!bytes) {
        LogReadFailure("ReadBytes", filePath, loadType);
    }
    return bytes;
}

std::optional<std::string> FileHelper::ReadText(std::string_view filePath, LoadType loadType) {
    if (filePath.empty()) {
        return std::nullopt;
    }
    if (loadType == LoadType::Resource) {
        engine::Resources* resources = CurrentResources();
        if (resources == nullptr || !resources->Exists(filePath)) {
            return std::nullopt;
        }
        auto asset = resources->Load<engine::TextAsset>(filePath);
        if (!asset) {
            return std::nullopt;
        }
        return asset->text;
    }
    auto bytes = ReadFile(std::filesystem::path(filePath));
    if (!bytes) {
        LogReadFailure("ReadText", filePath, loadType);
        return std::nullopt;
    }
    // The bytes are taken over unchanged: no line-ending conversion, and a byte order mark would
    // stay in the text.
    return std::string(bytes->begin(), bytes->end());
}

bool FileHelper::WriteText(std::string_view text, const std::filesystem::path& path) {
    // Empty text is refused without a log and leaves an existing file as it was, so this cannot be
    // used to empty a file.
    if (text.empty() || path.empty()) {
        return false;
    }
    // A name no other writer in this process uses at the same moment.
    static std::atomic<unsigned> sCounter{0};
    std::filesystem::path temp = path;
    // += appends to the file name without a separator, so "save.txt" becomes "save.txt.tmp0" in
    // the same folder, and the rename stays within one folder. Relaxed order is enough because
    // only the number's uniqueness matters.
    temp += ".tmp" + std::to_string(sCounter.fetch_add(1, std::memory_order_relaxed));
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
            // Checked after the flush, so that a write error which shows only when the buffer is
            // emptied still counts. The enclosing block then closes the stream before the rename,
            // since Windows can refuse to rename an open file.
            ok = static_cast<bool>(out);
        }
    }
    std::error_code ec;
    if (ok) {
        // The target is replaced only once the new text is fully written, so a failed write leaves
        // the old file intact.
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        Debuger::LogWarning("FileLoader : WriteText() failed! filePath = ", path.string());
    }
    return ok;
}

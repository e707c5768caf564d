/*
 * Maps a resource path to a file under one folder and reads it on a background thread, handing the
 * bytes over through a request that the caller polls. Resolve checks the path before a thread
 * starts, and a refused path gets a request that is already finished and empty. The lockstep
 * classes wrap another loader and turn its poll into a bounded wait.
 */
#include "game/data/manager/table_loader.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

#include "framework/log/debuger.h"
#include "game/data/table_text.h"

namespace {

bool IsSafePart(std::string_view part) {
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    for (char c : part) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    // Opening at the end makes tellg report the size, and binary mode keeps that size equal to the
    // bytes read. An empty file gives an empty string, not nothing.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) {
        return std::nullopt;
    }
    const std::streamoff size = stream.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.seekg(0);
    if (!stream.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}

class FileRequest final : public TableRequest {
public:
    explicit FileRequest(std::future<std::optional<std::string>> bytes) : mBytes(std::move(bytes)) {}

    bool IsDone() const override {
        // An invalid future counts as done: that covers a refused path and a request whose bytes
        // were already taken, since get() leaves the future invalid.
        return !mBytes.valid() || mBytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    std::optional<std::string> TakeBytes() override { return mBytes.valid() ? mBytes.get() : std::nullopt; }

private:
    std::future<std::optional<std::string>> mBytes;
};

class LockstepRequest final : public TableRequest {
public:
    LockstepRequest(std::unique_ptr<TableRequest> inner, std::string path)
        : mInner(std::move(inner)), mPath(std::move(path)) {}

    bool IsDone() const override {
        // The deadline is set anew on every call, so polling again after a timeout can block for
        // the full wait once more.
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::seconds(LockstepTableLoader::kWaitSeconds);
        while (!mInner->IsDone()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                Debuger::LogError("table load takes too long: ", mPath);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::optional<std::string> TakeBytes() override { return mInner->TakeBytes(); }

private:
    std::unique_ptr<TableRequest> mInner;
    std::string mPath;
};

}  // namespace

std::unique_ptr<TableRequest> LockstepTableLoader::LoadAsync(std::string_view path) {
    return std::make_unique<LockstepRequest>(mInner->LoadAsync(path), std::string(path));
}

std::filesystem::path AssetFolderTableLoader::DefaultAssetsFolder() {
    return std::filesystem::path(FW_SOURCE_DIR) / "assets";
}

AssetFolderTableLoader::AssetFolderTableLoader(std::filesystem::path assetsFolder)
    : mFolder(std::move(assetsFolder)) {}

std::optional<std::filesystem::path> AssetFolderTableLoader::Resolve(std::string_view path) const {
    bool safe = !path.empty();
    for (std::string_view part : TableText::Split(path, '/')) {
        // A leading "/" gives an empty first part and is refused; joined with operator/, an
        // absolute path would replace mFolder.
        safe = safe && IsSafePart(part);
    }
    if (!safe) {
        Debuger::LogError("refused resource path: ", path);
        return std::nullopt;
    }
    return mFolder / (std::string(path) + ".json");
}

std::unique_ptr<TableRequest> AssetFolderTableLoader::LoadAsync(std::string_view path) {
    std::optional<std::filesystem::path> file = Resolve(path);
    if (!file) {
        return std::make_unique<FileRequest>(std::future<std::optional<std::string>>{});
    }
    // launch::async is needed because a deferred task would never look ready to the zero-second
    // wait in IsDone. The lambda owns its path, so the read does not depend on the loader staying
    // alive.
    return std::make_unique<FileRequest>(
        std::async(std::launch::async, [file = std::move(*file)] { return ReadWholeFile(file); }));
}

#pragma once
// Where the data manager gets the bytes of its configuration tables.
//
// A table is addressed like every resource, by its path without extension ("Config/economic"). The
// data manager starts one request per table and polls it once per frame on the main thread; once the
// request is done it takes the bytes. This is the one seam to resource loading: AssetFolderTableLoader
// reads the files of the assets folder itself, and a loader over the engine's resource system can take
// its place (DataMgr::SetTableLoader) without any other change.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TableRequest {
public:
    virtual ~TableRequest() = default;
    // Whether the load has finished, successfully or not. Main thread.
    virtual bool IsDone() const = 0;
    // The bytes, once done; nothing when the resource is missing or unreadable. Called once.
    virtual std::optional<std::string> TakeBytes() = 0;
};

class TableLoader {
public:
    virtual ~TableLoader() = default;
    // Starts loading the resource at `path`. Never null. Main thread.
    virtual std::unique_ptr<TableRequest> LoadAsync(std::string_view path) = 0;
};

// Reads "<assets folder>/<path>.json" on a background thread. The path must be relative and made of
// letters, digits, "_" and "-" in parts separated by "/" (no empty, "." or ".." part); any other path
// is refused with a log line and its request finishes with nothing, so no path leaves the folder.
class AssetFolderTableLoader final : public TableLoader {
public:
    // The repository's assets folder (the build's source folder + "/assets").
    static std::filesystem::path DefaultAssetsFolder();

    explicit AssetFolderTableLoader(std::filesystem::path assetsFolder = DefaultAssetsFolder());

    std::unique_ptr<TableRequest> LoadAsync(std::string_view path) override;

    // The file that serves `path`, or nothing (logged) when the path is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

private:
    std::filesystem::path mFolder;
};

// Wraps another loader so that a request, once asked, waits for its load to finish (at most
// kWaitSeconds, logged when that runs out): with DataMgr::SetLockstepLoading the tables come in on
// the same frames whatever the machine's speed. For headless runs and tests.
class LockstepTableLoader final : public TableLoader {
public:
    static constexpr int kWaitSeconds = 30;

    explicit LockstepTableLoader(std::shared_ptr<TableLoader> inner) : mInner(std::move(inner)) {}
    std::unique_ptr<TableRequest> LoadAsync(std::string_view path) override;

private:
    std::shared_ptr<TableLoader> mInner;
};

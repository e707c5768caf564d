/*
 * Loads assets by path through a manifest, a table of type-erased loaders and a cache keyed by
 * path and type. A synchronous load goes through Cached, Resolve, ReadFile, Decode and Finish in
 * one call. An asynchronous load hands reading and decoding to a worker, and a later Poll runs
 * Finish on the main thread and completes the requests. The worker's task works on its Job and
 * uses no member of Resources, so the cache, manifest and lists have no lock. Callbacks can
 * re-enter this class while Poll runs, which is what mPolling and mAborted keep track of.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/relative_path.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/asset_worker.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/prefab.h"
#include "engine/resources/sprite_atlas.h"

namespace engine {

// One file being read and decoded on the loading thread; shared by the main thread and the worker.
struct Resources::Job {
    // A copy, not a pointer into the manifest, because Mount may replace the manifest while the
    // worker still reads this.
    AssetEntry entry;
    std::filesystem::path file;
    // Copied from the loader as well, so registering another loader for the type does not disturb
    // a running job.
    std::function<std::shared_ptr<void>(const AssetFile&)> decode;
    // Written by the worker and read by Poll. It orders no other data, so relaxed access is
    // enough.
    std::atomic<float> progress{0.0f};
    // Goes from false to true once and never back. The worker checks it before each chunk, so a
    // decode that has already begun still runs to its end.
    std::atomic<bool> cancelled{false};
    // Set after failed and cancelled reads too. A failure shows as a null `decoded`, not as a job
    // that stays unfinished.
    std::atomic<bool> done{false};
    std::shared_ptr<void> decoded;  // written before `done` is set
};

namespace {

// Reads the whole file, reporting the share read so far (up to 0.9) and stopping when cancelled.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::atomic<float>* progress,
              const std::atomic<bool>* cancelled) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // The size serves only to reserve memory and to work out progress. If it cannot be had, the
    // file is still read, without either.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) {
        out.reserve(static_cast<std::size_t>(size));
    }
    constexpr std::size_t kChunk = std::size_t{64} * 1024;
    std::vector<char> buffer(kChunk);
    // The last read comes up short, which ends the loop, but gcount still gives its bytes. A file
    // of 150000 bytes arrives as 65536, 65536 and 18928, and progress after the first chunk is 0.9
    // * 65536 / 150000, about 0.39.
    while (in) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            return false;
        }
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        if (progress != nullptr && !ec && size > 0) {
            progress->store(0.9f * static_cast<float>(out.size()) / static_cast<float>(size),
                            std::memory_order_relaxed);
        }
    }
    // A short last read sets failbit along with eofbit, so testing for failure would reject good
    // files. Reaching the end without badbit is what marks a complete read.
    return in.eof() && !in.bad();
}

// Turns a std::exception from a decoder into a log line and null, so Finish sees one kind of
// failure whether the decoder threw or returned null.
std::shared_ptr<void> Decode(const std::function<std::shared_ptr<void>(const AssetFile&)>& decode,
                             const AssetFile& file) {
    try {
        return decode(file);
    } catch (const std::exception& e) {
        LogLine(LogSeverity::Warning, "RES: decoding '" + file.entry.path + "' failed: " + e.what());
    }
    return nullptr;
}

}  // namespace

Resources::Resources(Runtime& runtime) : mRuntime(runtime) {
    RegisterBasicAssetLoaders(*this);
    RegisterSpriteAtlasLoader(*this);
    RegisterPrefabLoader(*this);
    // The result is not needed here: after a failed mount the manifest is empty, and Resolve then
    // refuses each path with a log line.
    Mount(CurrentAssetLocation());
    mPoll = runtime.AddPhaseCallback(
        FramePhase::Input, [this] { Poll(); }, -1000);
}

Resources::~Resources() {
    // The worker first: its running task may still write into a job.
    mWorker.reset();
}

// Aborting comes first, because a flight begun in the old folder would otherwise be finished by a
// later Poll and cached under a path of the new one. The folder is set and the manifest emptied
// before anything can fail, so an early return leaves no entries of the old folder behind.
bool Resources::Mount(const AssetLocation& location) {
    AbortAll();
    Clear();
    mFolder = location.folder;
    mManifest = AssetManifest{};
    const std::filesystem::path manifestFile =
        location.manifest.empty() ? location.folder / kAssetManifestFileName : location.manifest;
    std::error_code ec;
    // A missing manifest is an error only if the folder is missing too; otherwise the folder is
    // scanned. The overloads taking an error code answer false instead of throwing.
    if (!std::filesystem::is_regular_file(manifestFile, ec)) {
        if (!std::filesystem::is_directory(location.folder, ec)) {
            LogLine(LogSeverity::Error, "RES: no assets folder at '" + location.folder.string() + "'");
            return false;
        }
        LogLine(LogSeverity::Info, "RES: no manifest at '" + manifestFile.string() + "'; listing '" +
                                       location.folder.string() + "' instead");
        mManifest = AssetManifest::Scan(location.folder);
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(manifestFile, bytes, nullptr, nullptr)) {
        LogLine(LogSeverity::Error, "RES: cannot read the manifest '" + manifestFile.string() + "'");
        return false;
    }
    auto parsed = AssetManifest::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), manifestFile.string());
    if (!parsed) {
        return false;
    }
    mManifest = std::move(*parsed);
    return true;
}

bool Resources::Exists(std::string_view path) const {
    return IsSafeRelativePath(path) && mManifest.Find(path) != nullptr;
}

void Resources::AddLoader(std::type_index type, Loader loader) {
    mLoaders.insert_or_assign(type, std::move(loader));
}

// The pointer stays valid while other types are registered, since an unordered_map does not move
// its elements. Registering the same type again changes the loader behind it.
const Resources::Loader* Resources::FindLoader(std::type_index type) const {
    const auto it = mLoaders.find(type);
    return it == mLoaders.end() ? nullptr : &it->second;
}

// Checks run from path to manifest to loader, and the first that fails logs and gives null. The
// entry belongs to the manifest, which Mount replaces, so code that needs it for longer must copy
// it, as LoadAsyncErased does.
const AssetEntry* Resources::Resolve(std::string_view path, const Loader* loader, std::type_index type) {
    if (!IsSafeRelativePath(path)) {
        LogLine(LogSeverity::Warning, "RES: refused the asset path '" + std::string(path) +
                                          "' (it must be relative, with '/' and no '.' or '..' parts)");
        return nullptr;
    }
    const AssetEntry* entry = mManifest.Find(path);
    if (entry == nullptr) {
        LogLine(LogSeverity::Warning, "RES: no asset '" + std::string(path) + "' in the manifest");
        return nullptr;
    }
    // A null loader has two meanings. With typeid(void) the caller is ReadBytes, which wants the
    // entry whatever its kind; with another type it means that nobody registered a loader for it.
    if (loader == nullptr) {
        if (type != typeid(void)) {
            LogLine(LogSeverity::Warning, "RES: no loader for the type asked of '" + entry->path + "'");
            return nullptr;
        }
        return entry;
    }
    // An empty list of kinds accepts every kind.
    if (!loader->kinds.empty() &&
        std::find(loader->kinds.begin(), loader->kinds.end(), entry->kind) == loader->kinds.end()) {
        LogLine(LogSeverity::Warning, "RES: '" + entry->path + "' is a " + entry->kind + " file, which " +
                                          loader->name + " does not read");
        return nullptr;
    }
    return entry;
}

std::shared_ptr<void> Resources::Cached(std::string_view path, std::type_index type) const {
    const auto it = mCache.find(path);
    if (it == mCache.end()) {
        return nullptr;
    }
    // One path can hold several assets, for example a TextAsset and a JsonAsset made from the same
    // file, so the type decides which is returned.
    for (const CacheItem& item : it->second) {
        if (item.type == type) {
            return item.asset;
        }
    }
    return nullptr;
}

// Callers must go on with the returned pointer, which may be an older object than the one passed
// in. Null is not cached, so the next load of the path tries the file again.
std::shared_ptr<void> Resources::Store(const std::string& path, std::type_index type,
                                       std::shared_ptr<void> asset) {
    if (asset == nullptr) {
        return nullptr;
    }
    if (auto existing = Cached(path, type)) {
        return existing;  // loaded meanwhile by another route: keep one object per path and type
    }
    mCache[path].push_back(CacheItem{type, asset});
    return asset;
}

// The last stage of both the synchronous and the asynchronous route: it turns the decoded data
// into the asset and caches it.
std::shared_ptr<void> Resources::Finish(const Loader& loader, std::shared_ptr<void> decoded,
                                        const AssetEntry& entry, std::type_index type) {
    if (decoded == nullptr) {
        return nullptr;
    }
    // While a worker was reading, a synchronous load of the same path and type may have completed.
    // The fresh data is then dropped, so that all holders share one object.
    if (auto existing = Cached(entry.path, type)) {
        return existing;
    }
    // Without a finish step, the decoded object is itself the asset.
    if (!loader.finish) {
        return Store(entry.path, type, std::move(decoded));
    }
    // If A's finish step loads B and B's loads A, mLoading holds A and B when A is asked for
    // again, and that inner load gives null. The type is part of the pair, so A may still load its
    // own file as another type.
    const auto self = std::make_pair(entry.path, type);
    if (std::find(mLoading.begin(), mLoading.end(), self) != mLoading.end()) {
        LogLine(LogSeverity::Warning, "RES: '" + entry.path + "' needs itself while it loads; refused");
        return nullptr;
    }
    mLoading.push_back(self);
    std::shared_ptr<void> asset;
    try {
        asset = loader.finish(std::move(decoded), entry, *this);
    } catch (const std::exception& e) {
        LogLine(LogSeverity::Warning, "RES: loading '" + entry.path + "' failed: " + e.what());
    }
    // Placed after the catch so that a finish step that threw a std::exception is taken off the
    // list too. If it stayed there, later loads of the path would be refused as loading
    // themselves.
    mLoading.erase(std::find(mLoading.begin(), mLoading.end(), self));
    return Store(entry.path, type, std::move(asset));
}

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type) {
    if (auto cached = Cached(path, type)) {
        return cached;
    }
    const Loader* loader = FindLoader(type);
    const AssetEntry* entry = Resolve(path, loader, type);
    if (entry == nullptr) {
        return nullptr;
    }
    // Finish makes the same check, but doing it here saves reading and decoding a file whose
    // result would be refused.
    const auto self = std::make_pair(entry->path, type);
    if (std::find(mLoading.begin(), mLoading.end(), self) != mLoading.end()) {
        LogLine(LogSeverity::Warning, "RES: '" + entry->path + "' needs itself while it loads; refused");
        return nullptr;
    }
    AssetFile file{*entry, {}};
    if (!ReadFile(mFolder / entry->file, file.bytes, nullptr, nullptr)) {
        LogLine(LogSeverity::Warning, "RES: cannot read '" + entry->file + "' for '" + entry->path + "'");
        return nullptr;
    }
    return Finish(*loader, Decode(loader->decode, file), *entry, type);
}

std::shared_ptr<LoadRequest> Resources::LoadAsyncErased(
    std::string_view path, std::type_index type, std::function<void(const std::shared_ptr<void>&)> onComplete,
    std::function<void(float)> onProgress) {
    // The callbacks are stored before anything can complete the request, because a cached or
    // refused load finishes inside this call.
    auto request = std::make_shared<LoadRequest>(std::string(path), type);
    request->mOnComplete = std::move(onComplete);
    request->mOnProgress = std::move(onProgress);
    if (auto cached = Cached(path, type)) {
        request->Finish(std::move(cached));
        return request;
    }
    const Loader* loader = FindLoader(type);
    const AssetEntry* entry = Resolve(path, loader, type);
    if (entry == nullptr) {
        request->Finish(nullptr);
        return request;
    }
    // A second request for the same path and type joins the running job, and Poll later gives both
    // the same asset.
    for (Flight& flight : mInFlight) {
        if (flight.type == type && flight.job->entry.path == entry->path) {
            flight.requests.push_back(request);
            return request;
        }
    }
    auto job = std::make_shared<Job>();
    job->entry = *entry;
    job->file = mFolder / entry->file;
    job->decode = loader->decode;
    // Created with the first load that needs it, so a program that loads only synchronously has no
    // worker.
    if (!mWorker) {
        mWorker = std::make_unique<AssetWorker>();
    }
    // The task holds its own reference to the job, which therefore outlives the flight when
    // AbortAll or Poll forgets it.
    mWorker->Submit([job] {
        AssetFile file{job->entry, {}};
        if (job->cancelled.load(std::memory_order_relaxed)) {
            // Nobody waits any more; the main thread has forgotten the job.
        } else if (!ReadFile(job->file, file.bytes, &job->progress, &job->cancelled)) {
            // ReadFile returns false for a cancelled read as well, and that is not worth a
            // warning.
            if (!job->cancelled.load(std::memory_order_relaxed)) {
                LogLine(LogSeverity::Warning,
                        "RES: cannot read '" + job->entry.file + "' for '" + job->entry.path + "'");
            }
        } else {
            job->decoded = Decode(job->decode, file);
            // Covers files for which ReadFile reported nothing, such as empty ones or those of
            // unknown size.
            job->progress.store(0.9f, std::memory_order_relaxed);
        }
        // The worker's last access to the job. The release store pairs with the acquire load in
        // Poll, which makes `decoded` visible to the main thread.
        job->done.store(true, std::memory_order_release);
    });
    mInFlight.push_back(Flight{std::move(job), type, {request}});
    return request;
}

std::shared_ptr<LoadGroup> Resources::WhenAll(std::vector<std::shared_ptr<LoadRequest>> requests,
                                              std::function<void()> onAll,
                                              std::function<void(float)> onProgress) {
    auto group = std::make_shared<LoadGroup>();
    std::erase(requests, nullptr);
    group->mRequests = std::move(requests);
    group->mOnAll = std::move(onAll);
    group->mOnProgress = std::move(onProgress);
    // A group that is complete already is settled here and never queued; the others are updated by
    // each Poll.
    if (!group->Update()) {
        mGroups.push_back(group);
    }
    return group;
}

void Resources::Poll() {
    // Callbacks below may start loads (they join the fresh lists) or abort everything (AbortAll then
    // raises mAborted, and whatever this pass still holds is aborted with it).
    mPolling = true;
    mAborted = false;
    // The list is moved out because a callback may call LoadAsync, and its push_back could
    // reallocate the vector this loop walks.
    std::vector<Flight> flights = std::move(mInFlight);
    mInFlight.clear();
    std::vector<Flight> waiting;
    for (Flight& flight : flights) {
        // Requests that are already done need nothing more. Once none is left, the job is
        // cancelled so that the worker does not read on for nobody.
        std::erase_if(flight.requests, [](const auto& r) { return r->isDone(); });
        if (flight.requests.empty() || mAborted) {
            flight.job->cancelled.store(true, std::memory_order_relaxed);
            for (const auto& r : flight.requests) {
                r->Abort();
            }
            continue;
        }
        if (!flight.job->done.load(std::memory_order_acquire)) {
            const float progress = flight.job->progress.load(std::memory_order_relaxed);
            for (const auto& r : flight.requests) {
                r->Report(progress);
            }
            waiting.push_back(std::move(flight));
            continue;
        }
        std::shared_ptr<void> asset;
        if (const Loader* loader = FindLoader(flight.type)) {
            asset = Finish(*loader, std::move(flight.job->decoded), flight.job->entry, flight.type);
        }
        // A failed load reaches its requests too, with a null asset. The flag is tested for each
        // request because a callback may call AbortAll: if the second of three does so, the third
        // is aborted, not finished.
        for (const auto& r : flight.requests) {
            if (mAborted) {
                r->Abort();
            } else {
                r->Finish(asset);
            }
        }
    }
    // Flights still waiting go before those started by callbacks, which keeps the oldest first:
    // waiting A and C with a new D gives A, C, D.
    mInFlight.insert(mInFlight.begin(), std::make_move_iterator(waiting.begin()),
                     std::make_move_iterator(waiting.end()));
    // Groups come after the flights, so a group can complete in the same Poll as the last of its
    // requests.
    std::vector<std::shared_ptr<LoadGroup>> groups = std::move(mGroups);
    mGroups.clear();
    for (auto& group : groups) {
        if (!mAborted && !group->Update()) {
            mGroups.push_back(std::move(group));
        }
    }
    mPolling = false;
    mAborted = false;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) {
    const AssetEntry* entry = Resolve(path, nullptr, typeid(void));
    if (entry == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(mFolder / entry->file, bytes, nullptr, nullptr)) {
        LogLine(LogSeverity::Warning, "RES: cannot read '" + entry->file + "' for '" + entry->path + "'");
        return std::nullopt;
    }
    return bytes;
}

// Applies the same kind test as Resolve, but silently, so LoadAll can pass over files of other
// kinds without a warning for each.
std::vector<const AssetEntry*> Resources::Readable(std::string_view folder, std::type_index type) const {
    std::vector<const AssetEntry*> out;
    const Loader* loader = FindLoader(type);
    if (loader == nullptr) {
        return out;
    }
    for (const AssetEntry* entry : mManifest.List(folder)) {
        if (loader->kinds.empty() ||
            std::find(loader->kinds.begin(), loader->kinds.end(), entry->kind) != loader->kinds.end()) {
            out.push_back(entry);
        }
    }
    return out;
}

// Drops the assets of every type under the path. Holders of a shared_ptr keep theirs alive, and a
// later load makes a second, separate object.
void Resources::Unload(std::string_view path) {
    mCache.erase(std::string(path));
}

void Resources::Clear() {
    mCache.clear();
}

// Raising `cancelled` only asks the worker to stop; nothing here waits for it. Groups are dropped
// without a last Update.
void Resources::AbortAll() {
    for (Flight& flight : mInFlight) {
        flight.job->cancelled.store(true, std::memory_order_relaxed);
        for (const auto& r : flight.requests) {
            r->Abort();
        }
    }
    mInFlight.clear();
    mGroups.clear();
    // A Poll running further up the stack still holds flights and groups of its own.
    mAborted = mPolling;
}

// Counts assets, not paths: one path loaded as two types counts as 2.
std::size_t Resources::cachedCount() const {
    std::size_t count = 0;
    for (const auto& [path, items] : mCache) {
        count += items.size();
    }
    return count;
}

}  // namespace engine

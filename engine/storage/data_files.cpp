/*
 * Reads and writes files addressed by paths relative to the data folder. The public functions
 * first pass their path through ResolveDataPath, which refuses and logs unsuitable ones, so
 * nothing touches the disk for a refused path. Writes go to a temporary file that is flushed and
 * then renamed over the target, so a reader sees either the old content or the complete new one.
 * Failures are reported by return value and mostly logged here, so callers need not log them
 * again.
 */
#include "engine/storage/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/relative_path.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

// Takes the error number as an argument because errno may be overwritten by calls made between the
// failure and the log line.
void LogFileError(const std::string& what, const std::filesystem::path& path, int error) {
    LogLine(LogSeverity::Error, "STORAGE: " + what + " " + path.string() + ": " + std::strerror(error));
}

// write() may accept only part of the data, so it loops: if 4096 of 10000 bytes are taken, the
// next call offers the remaining 5904. On failure errno is left for the caller to read.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// After a rename the new directory entry is durable only once the directory itself is synced.
void SyncFolder(const std::filesystem::path& folder) {
    // Best effort: the rename has already happened, so a failure to open or sync the folder does
    // not change the result of the write.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAtomicAt(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = target.parent_path();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        LogLine(LogSeverity::Error,
                "STORAGE: cannot create folder " + folder.string() + ": " + folderError.message());
        return false;
    }

    // A unique temporary name in the same folder, so the final rename stays on one file system and
    // concurrent writers never share a temporary file.
    std::string temporary = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real name used by rename and unlink.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        LogFileError("cannot create a temporary file for", target, errno);
        return false;
    }
    ::fchmod(fd, 0644);

    // Remembers the first failing step and its errno, since the cleanup calls below can change
    // errno. A null step means that all has gone well so far.
    int failure = 0;
    const char* step = nullptr;
    if (!WriteAll(fd, bytes)) {
        failure = errno;
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        failure = errno;
        step = "cannot flush";
    }
    // The descriptor is closed on every path, but a close error is kept only if nothing failed
    // earlier.
    if (::close(fd) != 0 && step == nullptr) {
        failure = errno;
        step = "cannot close";
    }
    if (step == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
        step = "cannot replace";
    }
    // On failure the temporary file is removed and the target keeps its previous content.
    if (step != nullptr) {
        ::unlink(temporary.c_str());
        LogFileError(step, target, failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataPath(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        LogLine(LogSeverity::Error, "STORAGE: refused path \"" + std::string(relative) +
                                        "\": it must stay inside the data folder");
        return std::nullopt;
    }
    return DataFolder() / std::filesystem::path(std::string(relative));
}

bool WriteFileAtomic(std::string_view relative, std::span<const std::uint8_t> bytes) {
    const auto target = ResolveDataPath(relative);
    return target && WriteAtomicAt(*target, bytes);
}

// Views the characters as bytes without copying; no terminating zero is written.
bool WriteFileAtomic(std::string_view relative, std::string_view text) {
    return WriteFileAtomic(relative,
                           std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// An empty file gives an empty vector, while nullopt means a refused path, a missing file or an
// error.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view relative) {
    const auto path = ResolveDataPath(relative);
    if (!path) {
        return std::nullopt;
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary outcome and is not logged; other open errors are.
        if (errno != ENOENT) {
            LogFileError("cannot open", *path, errno);
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            LogFileError("cannot read", *path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        // Appends only the bytes actually read, since a read may fill just part of the chunk, as
        // the last one of a file usually does.
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(fd);
    return bytes;
}

bool DataFileExists(std::string_view relative) {
    const auto path = ResolveDataPath(relative);
    std::error_code error;
    // The error_code overload makes a failed lookup return false instead of throwing. A folder of
    // that name also gives false.
    return path && std::filesystem::is_regular_file(*path, error);
}

bool CreateDataFolder(std::string_view relative) {
    const auto path = ResolveDataPath(relative);
    if (!path) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(*path, error);
    // A folder that already exists counts as success. The second check catches a path that exists
    // as something else, and it reuses error, so the message below can tell a system error from
    // "not a folder".
    if (error || !std::filesystem::is_directory(*path, error)) {
        LogLine(LogSeverity::Error, "STORAGE: cannot create folder " + path->string() + ": " +
                                        (error ? error.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

}  // namespace engine

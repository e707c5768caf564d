/*
 * Opens web and mail links by starting a separate program, and builds the mailto links it accepts.
 * Open first collects finished children, then checks the URL with IsOpenableUrl, and only then
 * spawns the program. The ids of started children stay in mChildren until Reap finds them
 * finished, so Open does not wait for the program it started.
 */
#include "game/sdk/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/native/native_text.h"
#include "framework/log/debuger.h"

extern char** environ;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const bool https = StartsWith(url, "https://") && url.size() > std::string_view("https://").size();
    const bool mailto = StartsWith(url, "mailto:") && url.size() > std::string_view("mailto:").size();
    if (!https && !mailto) {
        return false;
    }
    // Spaces, control characters and DEL fail here, and so do bytes from 0x80 up, whether char is
    // signed or not.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // A plain char may be negative, which would give a negative index into kHex. As
            // unsigned, byte 0xC3 gives digits 12 and 3, written as %C3.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string MailtoUrl(std::string_view to, std::string_view subject, std::string_view body) {
    return "mailto:" + PercentEncode(to, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

XdgUrlOpener::~XdgUrlOpener() {
    Reap();
}

bool XdgUrlOpener::Open(const std::string& url) {
    Reap();
    if (!IsOpenableUrl(url)) {
        Debuger::LogWarning("SIM: refused to open \"", engine::PrintableForLog(url),
                            "\": not an https or mailto URL");
        return false;
    }
    std::string program = mProgram;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number instead of setting errno, so strerror gets that value.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debuger::LogWarning("SIM: could not run ", mProgram, ": ", std::strerror(error));
        return false;
    }
    mChildren.push_back(child);
    return true;
}

void XdgUrlOpener::Reap() {
    std::erase_if(mChildren, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // WNOHANG makes waitpid return 0 for a child still running, which stays listed. ECHILD
        // means there is nothing left to wait for, so that id is dropped too.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

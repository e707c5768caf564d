#pragma once
// Opening a web page or an e-mail in the desktop's own programs.
//
//   if (IsOpenableUrl(url)) opener.Open(url);
//   MailtoUrl("help@example.com", "Feedback", "Version 1.0.0");   // mailto:help@example.com?subject=...
//
// Contracts:
// - Only "https://" and "mailto:" URLs are opened, and only when every byte is printable ASCII
//   without spaces (texts go in percent-encoded): nothing a URL holds can become an option or a second
//   argument of the opening program.
// - XdgUrlOpener runs "xdg-open <url>" directly (no shell), with the URL as one argument, and does not
//   wait for it; finished openers are reaped on later calls and when it is destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

bool IsOpenableUrl(std::string_view url);

// `text` with every byte other than the unreserved characters of RFC 3986 (and those in `keep`)
// written as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// A mailto: URL with the address, subject and body percent-encoded.
std::string MailtoUrl(std::string_view to, std::string_view subject, std::string_view body);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the URL was handed to the program that opens it (refused URLs are logged).
    virtual bool Open(const std::string& url) = 0;
};

class XdgUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH.
    explicit XdgUrlOpener(std::string program = "xdg-open") : mProgram(std::move(program)) {}
    ~XdgUrlOpener() override;

    bool Open(const std::string& url) override;

private:
    void Reap();

    std::string mProgram;
    std::vector<pid_t> mChildren;
};

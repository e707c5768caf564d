/*
 * Tests the three steps from a text to an opened link: percent-encoding, building a mailto address
 * from encoded parts, and the check that decides whether an address may be handed to an outside
 * program. The opener applies that check itself before it starts anything.
 */
#include "game/sdk/desktop/url_opener.h"

#include <gtest/gtest.h>

#include "tests/framework/support/debuger_capture.h"

namespace {

TEST(UrlOpener, OnlyHttpsAndMailtoUrlsWithoutSpacesOrControlsAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme must match in lower case and be followed by something. Spaces, control characters
    // and raw non-ASCII bytes are turned down, and "--help" must not pass because a program would
    // read it as an option.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.nightsky.fireworks", true},
        {"mailto:help@example.com?subject=Hi%20there", true},
        {"https://", false},
        {"mailto:", false},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"mailto:a@b.c?body=\xE7\x83\x9F", false},
        {"HTTPS://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
    }
}

TEST(UrlOpener, MailtoUrlsCarryEveryTextPercentEncoded) {
    EXPECT_EQ(PercentEncode("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(PercentEncode("a b&c=d?e#f/\"'"), "a%20b%26c%3Dd%3Fe%23f%2F%22%27");
    // The second argument lists extra characters to leave as they are, here the "@" of a mail
    // address.
    EXPECT_EQ(PercentEncode("x@y", "@"), "x@y");
    const std::string url = MailtoUrl("help@example.com", "Feedback: 烟花", "Android\n1.0.0 & more");
    EXPECT_EQ(
        url,
        "mailto:help@example.com?subject=Feedback%3A%20%E7%83%9F%E8%8A%B1&body=Android%0A1.0.0%20%26%20more");
    EXPECT_TRUE(IsOpenableUrl(url));
    // Whatever the texts hold, the URL stays one safe argument.
    EXPECT_TRUE(IsOpenableUrl(MailtoUrl("a@b.c; rm -rf ~", "$(reboot)", "`x` | y\r\n")));
}

TEST(UrlOpener, XdgOpenerRunsTheProgramWithTheUrlAsItsOneArgument) {
    testing_support::DebugerCapture log;
    XdgUrlOpener working("true");  // accepts any argument and exits
    EXPECT_TRUE(working.Open("https://example.com/"));
    // The program would accept this argument too, so the false result comes from the address
    // check.
    EXPECT_FALSE(working.Open("http://example.com/"));
    EXPECT_TRUE(log.Contains("refused to open"));

    XdgUrlOpener missing("no-such-url-opener-program");
    // A program that cannot be started has to be noticed before Open returns, so that the caller
    // learns of it.
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(log.Contains("could not run no-such-url-opener-program"));
}

}  // namespace

/*
 * Checks the two event sources through the same Poll call: one filled by hand with Inject, the
 * other fed from SDL's own queue. Each test polls into a vector and looks at which variant
 * alternatives arrived, and in which order.
 */
#include "engine/platform/event_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(HeadlessEventSource, DeliversInjectedEventsOnceInOrder) {
    engine::HeadlessEventSource source;
    std::vector<engine::PlatformEvent> events;
    source.Poll(events);
    EXPECT_TRUE(events.empty());

    source.Inject(engine::PointerEvent{0, engine::PointerAction::Down, 5, 6, 0, 0});
    source.Inject(engine::QuitEvent{});
    source.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<engine::PointerEvent>(events[0]).x, 5);
    EXPECT_TRUE(std::holds_alternative<engine::QuitEvent>(events[1]));

    // Emptied first, so that the two events already collected cannot be taken for a second
    // delivery.
    events.clear();
    source.Poll(events);
    EXPECT_TRUE(events.empty());
}

// SDL's event queue works without a display: events pushed into it come out translated.
TEST(SdlEventSource, TranslatesTheSdlQueue) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 42;
    // Half of the default 540 x 960 is (270, 480); the middle reads the same from the top and from
    // the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (auto* event : {&key, &finger, &quit}) {
        ASSERT_EQ(SDL_PushEvent(event), 1) << SDL_GetError();
    }

    engine::SdlEventSource source(nullptr);
    std::vector<engine::PlatformEvent> events;
    source.Poll(events);
    // Shut down before the checks, because a failing ASSERT returns from the test and would leave
    // SDL running for the next one.
    SDL_Quit();

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<engine::KeyEvent>(events[0]).key, engine::Key::Back);
    const auto& pointer = std::get<engine::PointerEvent>(events[1]);
    EXPECT_EQ(pointer.fingerId, 1);
    EXPECT_EQ(pointer.x, 270);
    EXPECT_EQ(pointer.y, 480);
    EXPECT_TRUE(std::holds_alternative<engine::QuitEvent>(events[2]));
}

}  // namespace

/*
 * Feeds hand-built SDL events to a translator and compares the platform events that come out,
 * written as one line of text. Small builders fill in only the SDL fields a test cares about,
 * TranslateAll passes them on in order, and Describe turns the result into words. The translator
 * carries state from one call to the next: the metrics, the pointers held down, the finger ids and
 * whether it is paused. A second TranslateAll on the same translator therefore continues where the
 * first one ended.
 */
#include "engine/platform/event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using engine::PlatformEvent;

// The events as text, one word per event: "Down0@200,1520(0,0)", "Pause", "Resume", "Key97+", ...
std::string Describe(const std::vector<PlatformEvent>& events) {
    std::ostringstream text;
    for (const auto& event : events) {
        // Nothing has been written before the first word, so the text starts without a space.
        if (text.tellp() > 0) {
            text << ' ';
        }
        if (std::holds_alternative<engine::QuitEvent>(event)) {
            text << "Quit";
        } else if (const auto* pause = std::get_if<engine::ApplicationPauseEvent>(&event)) {
            text << (pause->paused ? "Pause" : "Resume");
        } else if (const auto* resize = std::get_if<engine::ResizeEvent>(&event)) {
            text << "Resize" << resize->width << 'x' << resize->height;
        } else if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) {
            // Indexed by the value of the action, so the order has to match the enumerators of
            // PointerAction; a further action would need a further word here.
            static const char* const kActions[] = {"Down", "Move", "Up", "Cancel"};
            text << kActions[static_cast<int>(pointer->action)] << pointer->fingerId << '@' << pointer->x
                 << ',' << pointer->y << '(' << pointer->dx << ',' << pointer->dy << ')';
        } else if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
            text << "Key" << static_cast<int>(key->key) << (key->down ? '+' : '-')
                 << (key->repeat ? "r" : "");
        }
    }
    return text.str();
}

SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in "which"; the default
// of 0 stands for a real mouse.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse, whose positions are in window points. SDL_MOUSE_TOUCHID as the touch device marks a touch
// made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event KeyPress(SDL_Keycode code, bool down = true, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The output vector is new in each call, so the text covers only these events, while the
// translator is the caller's and remembers earlier ones.
std::string TranslateAll(engine::EventTranslator& translator, std::initializer_list<SDL_Event> events) {
    std::vector<PlatformEvent> out;
    for (const auto& event : events) {
        translator.Translate(event, out);
    }
    return Describe(out);
}

TEST(EventTranslator, MouseIsFingerZeroInDrawablePixelsFromTheBottom) {
    engine::EventTranslator translator;
    translator.SetMetrics({540, 960, 1080, 1920});  // a high-density screen: 2 pixels per point
    // The first motion comes before the press and yields nothing. The press at (100, 200) becomes
    // x = 100 * 2 = 200 and y = 1920 - 200 * 2 = 1520. Moving to (110, 190) gives (220, 1540),
    // hence the delta (20, 20); the release at the same spot has none.
    EXPECT_EQ(TranslateAll(translator, {MouseMotion(5, 5), MouseButton(true, 100, 200), MouseMotion(110, 190),
                                        MouseButton(false, 110, 190)}),
              "Down0@200,1520(0,0) Move0@220,1540(20,20) Up0@220,1540(0,0)");
    // The right press holds nothing, so the motion after it still counts as hovering, and the
    // final release is of the left button, which was not down.
    EXPECT_EQ(TranslateAll(translator, {MouseButton(true, 1, 1, SDL_BUTTON_RIGHT), MouseMotion(2, 2),
                                        MouseButton(false, 1, 1)}),
              "")
        << "other buttons, hovering and a release without a press mean nothing";
    EXPECT_EQ(TranslateAll(translator, {MouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                        MouseMotion(2, 2, SDL_TOUCH_MOUSEID)}),
              "")
        << "mouse events made up from touches";
}

TEST(EventTranslator, TouchFingersGetSmallIdsFromOne) {
    engine::EventTranslator translator;  // 540 x 960 by default
    // Ids go by order of arrival, not by SDL's numbers: 77 gets 1 and 12 gets 2. Lifting 77 frees
    // 1, which finger 5 then takes although 2 is still held. Heights are flipped: 0.25 from the
    // top is 0.75 * 960 = 720, and moving to 0.5 gives 480, a delta of -240.
    EXPECT_EQ(
        TranslateAll(translator, {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 12, 0, 1),
                                  Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
                                  Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5, 1, 0)}),
        "Down1@270,720(0,0) Down2@0,0(0,0) Move1@270,480(0,-240) Up1@270,480(0,0) Down1@540,960(0,0)");
    EXPECT_EQ(TranslateAll(translator, {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                                        Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)}),
              "")
        << "touches made up from the mouse, and unknown fingers";
}

TEST(EventTranslator, PausesAndResumesAlternate) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* expected;
    };
    // One change in the window or the app reaches the translator as several SDL events, so an
    // event may come out only when the paused state really changes. Losing focus, minimising,
    // hiding and going to the background each pause. Regaining focus is not enough to resume while
    // the window is still minimised.
    const Case cases[] = {
        {"minimise and restore",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "Pause Resume"},
        {"minimise without losing focus",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         "Pause Resume"},
        {"focus lost twice",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         "Pause"},
        {"focus gained at start",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
         ""},
        {"focus back while still minimised",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "Pause"},
        {"hidden and shown",
         {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
         "Pause Resume"},
        {"background on a phone",
         {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND),
          Plain(SDL_APP_WILLENTERFOREGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
         "Pause Resume"},
    };
    for (const auto& c : cases) {
        // A new translator for each case, since some cases end paused and would spoil the next.
        engine::EventTranslator translator;
        std::vector<PlatformEvent> out;
        for (const auto& event : c.events) {
            translator.Translate(event, out);
        }
        EXPECT_EQ(Describe(out), c.expected) << c.name;
    }
}

TEST(EventTranslator, PauseCancelsHeldPointers) {
    engine::EventTranslator translator;
    // Both held pointers are cancelled at their last position, ahead of the Pause, so whoever
    // receives the events can let go of them first. The releases that follow find nothing held and
    // add no second ending.
    EXPECT_EQ(TranslateAll(translator, {MouseButton(true, 10, 960), Finger(SDL_FINGERDOWN, 3, 0, 0),
                                        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), MouseButton(false, 10, 960),
                                        Finger(SDL_FINGERUP, 3, 0, 0)}),
              "Down0@10,0(0,0) Down1@0,960(0,0) Cancel0@10,0(0,0) Cancel1@0,960(0,0) Pause");
    EXPECT_TRUE(translator.IsPaused());
}

TEST(EventTranslator, KeysQuitAndResize) {
    engine::EventTranslator translator;
    translator.SetMetrics({540, 960, 1080, 1920});
    // Escape and the Android back key share one value, 4096. Letters and digits use their
    // character codes, 97 for a and 55 for 7, a repeat adds "r", and Caps Lock produces no event.
    EXPECT_EQ(
        TranslateAll(translator, {KeyPress(SDLK_ESCAPE), KeyPress(SDLK_ESCAPE, false), KeyPress(SDLK_AC_BACK),
                                  KeyPress(SDLK_a, true, true), KeyPress(SDLK_7), KeyPress(SDLK_F5),
                                  KeyPress(SDLK_CAPSLOCK), Plain(SDL_QUIT)}),
        "Key4096+ Key4096- Key4096+ Key97+r Key55+ Key" + std::to_string(static_cast<int>(engine::Key::F5)) +
            "+ Quit");
    // Upper case is folded to lower case, so one physical key has one value.
    EXPECT_EQ(static_cast<int>(engine::CharacterKey('A')), 'a');

    // SDL reports the new size in window points. The density of 2 from the earlier metrics is
    // kept, so 600 x 900 becomes 1200 x 1800 pixels.
    EXPECT_EQ(TranslateAll(translator, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 900)}),
              "Resize1200x1800");
    EXPECT_EQ(translator.Metrics().windowWidth, 600);
    // The press uses the new height: the top edge is now at 1800 instead of 1920.
    EXPECT_EQ(TranslateAll(translator, {MouseButton(true, 300, 0)}), "Down0@600,1800(0,0)");
}

}  // namespace

/*
 * Turns one SDL event at a time into platform events, holding pointer, pause and size state
 * between calls. Translate switches on the event type and hands pointer input to MousePointer or
 * FingerPointer, which convert it to drawable pixels measured from the bottom left. Focus,
 * minimise and background changes only set flags; RefreshPause then combines them and, on a pause,
 * cancels the held pointers before reporting it. Pointer conversion uses the sizes in mMetrics, so
 * size changes have to be translated in order with the pointer events around them.
 */
#include "engine/platform/event_translator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Key TranslateKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            break;
    }
    // Relies on Key::F1 to Key::F12 being consecutive, as SDL's codes are: SDLK_F3 is two past
    // SDLK_F1 and so gives the value two past Key::F1.
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    // SDL gives printable keys their unshifted character code.
    if (code >= ' ' && code < 0x7f) {
        // The range check keeps the cast to char lossless. Delete (0x7f) lies just outside it and
        // ends up as Unknown, which Translate drops.
        return CharacterKey(static_cast<char>(code));
    }
    return Key::Unknown;
}

}  // namespace

EventTranslator::EventTranslator(SDL_Window* window) : mWindow(window) {
    if (mWindow != nullptr) {
        SDL_GetWindowSize(mWindow, &mMetrics.windowWidth, &mMetrics.windowHeight);
        SDL_GL_GetDrawableSize(mWindow, &mMetrics.drawableWidth, &mMetrics.drawableHeight);
    }
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.emplace_back(QuitEvent{});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            mInBackground = true;
            // One switch brings both the "will" and the "did" event; the second finds the pause
            // state unchanged and adds nothing.
            RefreshPause(out);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            mInBackground = false;
            RefreshPause(out);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    mFocused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    mFocused = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    mMinimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    mMinimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    OnSizeChanged(event.window.data1, event.window.data2, out);
                    break;
                default:
                    break;
            }
            // Runs after every window event, even one that set no flag, because RefreshPause
            // returns at once when the combined state is the same.
            RefreshPause(out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events for the first finger; the finger events count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Skips a press while the button is already held and a release without a press, such
            // as the real release that arrives after a pause has cancelled the pointer.
            if (down != mMouseDown) {
                MousePointer(down ? PointerAction::Down : PointerAction::Up, event.button.x, event.button.y,
                             out);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Hovering is not reported. MousePointer marks the button as held on a Move, so
            // letting a hover through would begin a press that never happened.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mMouseDown) {
                MousePointer(PointerAction::Move, event.motion.x, event.motion.y, out);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger events made up from the mouse would count the mouse twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            FingerPointer(action, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y, out);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = TranslateKey(event.key.keysym.sym);
            if (key != Key::Unknown) {
                // Auto-repeat arrives as further key-down events; the last field lets receivers
                // tell them from the first press.
                out.emplace_back(KeyEvent{key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
            }
            break;
        }
        default:
            break;
    }
}

void EventTranslator::RefreshPause(std::vector<PlatformEvent>& out) {
    // Several causes can hold a pause at once (minimised and unfocused); only the change of the
    // whole is reported, so pauses and resumes alternate.
    const bool paused = mMinimised || !mFocused || mInBackground;
    // Minimising a window that then also loses focus gives one pause, and restoring it gives no
    // resume until the focus is back too.
    if (paused == mPaused) {
        return;
    }
    mPaused = paused;
    if (paused) {
        // A pointer held while the window goes away may never report its release.
        if (mMouseDown) {
            // The cancel repeats the last known position with no movement.
            out.emplace_back(PointerEvent{0, PointerAction::Cancel, mMouseX, mMouseY, 0, 0});
            mMouseDown = false;
        }
        for (const Finger& finger : mFingers) {
            out.emplace_back(PointerEvent{finger.id, PointerAction::Cancel, finger.x, finger.y, 0, 0});
        }
        // With the list empty, later motion and lift events of these fingers match nothing in
        // FingerPointer and are ignored until a new press.
        mFingers.clear();
    }
    // Goes out after the cancels, so a receiver sees all pointers let go before it pauses.
    out.emplace_back(ApplicationPauseEvent{paused});
}

void EventTranslator::OnSizeChanged(int width, int height, std::vector<PlatformEvent>& out) {
    if (mWindow != nullptr) {
        SDL_GetWindowSize(mWindow, &mMetrics.windowWidth, &mMetrics.windowHeight);
        SDL_GL_GetDrawableSize(mWindow, &mMetrics.drawableWidth, &mMetrics.drawableHeight);
    } else {
        // Without a window the pixel size keeps its old ratio to the window size, so both ratios
        // must be taken before mMetrics is overwritten. A 540 wide window with 1080 pixels has a
        // ratio of 2, and a new width of 600 gives 1200 pixels. A zero size counts as a ratio of
        // 1.
        const double scaleX =
            mMetrics.windowWidth > 0 ? double(mMetrics.drawableWidth) / mMetrics.windowWidth : 1.0;
        const double scaleY =
            mMetrics.windowHeight > 0 ? double(mMetrics.drawableHeight) / mMetrics.windowHeight : 1.0;
        mMetrics = {width, height, static_cast<int>(std::lround(width * scaleX)),
                    static_cast<int>(std::lround(height * scaleY))};
    }
    out.emplace_back(ResizeEvent{mMetrics.drawableWidth, mMetrics.drawableHeight});
}

// Scales window points to pixels and flips y, since SDL counts from the top. With a 540x960 window
// and a 1080x1920 drawable, a click at (100, 200) becomes x = 200 and y = 1920 - 400 = 1520.
void EventTranslator::MousePointer(PointerAction action, int windowX, int windowY,
                                   std::vector<PlatformEvent>& out) {
    const float scaleX =
        mMetrics.windowWidth > 0 ? float(mMetrics.drawableWidth) / mMetrics.windowWidth : 1.0f;
    const float scaleY =
        mMetrics.windowHeight > 0 ? float(mMetrics.drawableHeight) / mMetrics.windowHeight : 1.0f;
    const float x = windowX * scaleX;
    const float y = mMetrics.drawableHeight - windowY * scaleY;
    PointerEvent pointer{0, action, x, y, 0, 0};
    // The stored position is stale at a press, because moves are not tracked while the button is
    // up; a delta taken from it would show as a jump.
    if (action != PointerAction::Down) {
        pointer.dx = x - mMouseX;
        pointer.dy = y - mMouseY;
    }
    mMouseDown = action == PointerAction::Down || action == PointerAction::Move;
    mMouseX = x;
    mMouseY = y;
    out.emplace_back(pointer);
}

// SDL gives finger positions as fractions of the window from its top left, so only the drawable
// size is needed: (0.25, 0.25) on 1080x1920 becomes (270, 1440).
void EventTranslator::FingerPointer(PointerAction action, std::int64_t sdlId, float normalisedX,
                                    float normalisedY, std::vector<PlatformEvent>& out) {
    const float x = normalisedX * mMetrics.drawableWidth;
    const float y = (1.0f - normalisedY) * mMetrics.drawableHeight;
    auto finger =
        std::find_if(mFingers.begin(), mFingers.end(), [&](const Finger& f) { return f.sdlId == sdlId; });
    if (finger == mFingers.end()) {
        if (action != PointerAction::Down) {
            return;  // moves and lifts of a finger whose press was cancelled by a pause
        }
        // SDL's id serves only for matching later events; receivers get the small id. FreeFingerId
        // runs before the new entry is added, so it sees only the fingers already down.
        mFingers.push_back({sdlId, FreeFingerId(), x, y});
        out.emplace_back(PointerEvent{mFingers.back().id, PointerAction::Down, x, y, 0, 0});
        return;
    }
    // A repeated press of a finger that is down is a move.
    const PointerAction reported = action == PointerAction::Down ? PointerAction::Move : action;
    // The delta is measured from the stored position, so this must come before that position is
    // updated or the entry erased.
    out.emplace_back(PointerEvent{finger->id, reported, x, y, x - finger->x, y - finger->y});
    if (reported == PointerAction::Up) {
        mFingers.erase(finger);
    } else {
        finger->x = x;
        finger->y = y;
    }
}

// Returns the lowest id from 1 up that no held finger uses: with 1 and 3 taken it returns 2. An id
// is free again once its finger lifts or is cancelled, so it identifies a finger only while that
// finger is down.
int EventTranslator::FreeFingerId() const {
    int id = 1;  // 0 is the mouse
    while (std::any_of(mFingers.begin(), mFingers.end(), [&](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    return id;
}

}  // namespace engine

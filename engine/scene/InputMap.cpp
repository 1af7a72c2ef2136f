#include "engine/scene/InputMap.hpp"

#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Focus.hpp"

#include <SDL.h>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr float kStickThreshold = 0.5f; // share of the stick's travel that counts as a push
constexpr float kStickDeadZone = 0.15f; // below this the right stick pans nothing
constexpr float kFirstRepeat = 0.4f;    // seconds a held stick waits before repeating
constexpr float kRepeatEvery = 0.15f;   // seconds between repeated moves
constexpr float kAxisScale = 1.0f / 32767.0f;

struct State {
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    Vec2 leftStick, rightStick;
    bool held[4] = {false, false, false, false}; // arrows held with a pan modifier: up, down, left, right
    bool panModifier = false;
    int stickDirection = -1;               // the direction the left stick holds, -1 none
    SDL_Keycode armedPress = SDLK_UNKNOWN; // Enter or Space went down outside typing: it presses when up
    float stickTimer = 0.0f;
};

State& state() {
    static State s;
    return s;
}

void moveFocus(Focus::Direction d, Focus::Device device) {
    const bool wasHidden = !Focus::isRingVisible();
    Focus::usedKeys(device);
    if (!wasHidden) {
        Focus::move(d);
    } else {
        Focus::update(0.0f); // the first key only shows where the focus is
    }
}

int arrowIndex(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP:
        return 0;
    case SDLK_DOWN:
        return 1;
    case SDLK_LEFT:
        return 2;
    case SDLK_RIGHT:
        return 3;
    default:
        return -1;
    }
}

bool keyDown(const SDL_KeyboardEvent& key) {
    auto& s = state();
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_LSHIFT || k == SDLK_RSHIFT || k == SDLK_LCTRL || k == SDLK_RCTRL) {
        s.panModifier = true;
        return false;
    }
    const int arrow = arrowIndex(k);
    const bool modified = (key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL)) != 0 || s.panModifier;
    if (arrow >= 0 && modified) {
        s.held[arrow] = true; // a camera pan, not a focus move
        return false;
    }
    if (Focus::keyGrabber()) {
        // Typing: letters, Space, Enter, Backspace and the sideways arrows stay with the text box.
        if (k != SDLK_UP && k != SDLK_DOWN && k != SDLK_TAB) {
            return false;
        }
    }
    const auto device = Focus::Device::Keyboard;
    switch (k) {
    case SDLK_ESCAPE:
        // The back key works on release, as a screen's own key handler; it shows the ring, so a
        // dialog it opens shows where its focus is.
        Focus::usedKeys(device);
        return false;
    case SDLK_UP:
        moveFocus(Focus::Direction::Up, device);
        return true;
    case SDLK_DOWN:
        moveFocus(Focus::Direction::Down, device);
        return true;
    case SDLK_LEFT:
        moveFocus(Focus::Direction::Left, device);
        return true;
    case SDLK_RIGHT:
        moveFocus(Focus::Direction::Right, device);
        return true;
    case SDLK_TAB: {
        const bool wasHidden = !Focus::isRingVisible();
        Focus::usedKeys(device);
        if (!wasHidden) {
            Focus::advance((key.keysym.mod & KMOD_SHIFT) != 0);
        } else {
            Focus::update(0.0f);
        }
        return true;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        // Pressed when let go, so that the Enter that starts a text box typing is not also taken
        // by it as the Enter that finishes.
        if (!key.repeat) {
            s.armedPress = k;
        }
        Focus::usedKeys(device);
        return true;
    default:
        return false;
    }
}

void keyUp(const SDL_KeyboardEvent& key) {
    auto& s = state();
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_LSHIFT || k == SDLK_RSHIFT || k == SDLK_LCTRL || k == SDLK_RCTRL) {
        s.panModifier = false;
    }
    if (const int arrow = arrowIndex(k); arrow >= 0) {
        s.held[arrow] = false;
    }
    if (k == s.armedPress) {
        s.armedPress = SDLK_UNKNOWN;
        if (!Focus::keyGrabber()) {
            Focus::press();
        }
    }
}

void padButton(Uint8 button, bool down) {
    const auto device = Focus::Device::Pad;
    if (down) {
        switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            moveFocus(Focus::Direction::Up, device);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            moveFocus(Focus::Direction::Down, device);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            moveFocus(Focus::Direction::Left, device);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            moveFocus(Focus::Direction::Right, device);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            Focus::usedKeys(device);
            Focus::press();
            break;
        default:
            break;
        }
        return;
    }
    if (button == SDL_CONTROLLER_BUTTON_B) {
        Focus::usedKeys(device);
        EventDispatcher::keyReleased(Key::Back, SDLK_AC_BACK);
    } else if (button == SDL_CONTROLLER_BUTTON_START) {
        Focus::usedKeys(device);
        EventDispatcher::keyReleased(Key::Menu, SDLK_MENU);
    }
}

// The direction a stick holds, -1 when it rests.
int stickDirection(Vec2 stick) {
    if (std::fabs(stick.x) < kStickThreshold && std::fabs(stick.y) < kStickThreshold) {
        return -1;
    }
    if (std::fabs(stick.x) > std::fabs(stick.y)) {
        return stick.x > 0 ? static_cast<int>(Focus::Direction::Right)
                           : static_cast<int>(Focus::Direction::Left);
    }
    return stick.y > 0 ? static_cast<int>(Focus::Direction::Up) : static_cast<int>(Focus::Direction::Down);
}

void padAxis(Uint8 axis, Sint16 value) {
    auto& s = state();
    const float v = static_cast<float>(value) * kAxisScale;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        s.leftStick.x = v;
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        s.leftStick.y = -v; // SDL's y grows downwards
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        s.rightStick.x = v;
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        s.rightStick.y = -v;
        break;
    default:
        return;
    }
    const int direction = stickDirection(s.leftStick);
    if (direction != s.stickDirection) {
        s.stickDirection = direction;
        s.stickTimer = kFirstRepeat;
        if (direction >= 0) {
            moveFocus(static_cast<Focus::Direction>(direction), Focus::Device::Pad);
        }
    }
}

} // namespace

bool InputMap::handle(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    auto& s = state();
    switch (e.type) {
    case SDL_KEYDOWN:
        return keyDown(e.key);
    case SDL_KEYUP:
        keyUp(e.key);
        return false;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_IsGameController(e.cdevice.which)) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                s.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = s.pads.find(e.cdevice.which); it != s.pads.end()) {
            SDL_GameControllerClose(it->second);
            s.pads.erase(it);
        }
        s.leftStick = s.rightStick = {};
        s.stickDirection = -1;
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        padButton(e.cbutton.button, true);
        return true;
    case SDL_CONTROLLERBUTTONUP:
        padButton(e.cbutton.button, false);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(e.caxis.axis, e.caxis.value);
        return true;
    default:
        return false;
    }
}

void InputMap::update(float dt) {
    auto& s = state();
    if (s.stickDirection < 0) {
        return;
    }
    s.stickTimer -= dt;
    if (s.stickTimer <= 0.0f) {
        s.stickTimer += kRepeatEvery;
        moveFocus(static_cast<Focus::Direction>(s.stickDirection), Focus::Device::Pad);
    }
}

Vec2 InputMap::cameraPan() {
    const auto& s = state();
    Vec2 pan{std::fabs(s.rightStick.x) > kStickDeadZone ? s.rightStick.x : 0.0f,
             std::fabs(s.rightStick.y) > kStickDeadZone ? s.rightStick.y : 0.0f};
    pan.y += (s.held[0] ? 1.0f : 0.0f) - (s.held[1] ? 1.0f : 0.0f);
    pan.x += (s.held[3] ? 1.0f : 0.0f) - (s.held[2] ? 1.0f : 0.0f);
    return {std::clamp(pan.x, -1.0f, 1.0f), std::clamp(pan.y, -1.0f, 1.0f)};
}

int InputMap::letterKey(int row, int column) {
    // The three letter rows by position, so that a field of targets can be mirrored on the keys
    // whatever the layout prints on them.
    static const std::array<std::array<SDL_Scancode, 10>, 3> kRows = {{
        {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y,
         SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P},
        {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
         SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON},
        {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N,
         SDL_SCANCODE_M, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH},
    }};
    if (row < 0 || row >= 3 || column < 0 || column >= 10) {
        return 0;
    }
    const SDL_Keycode key =
        SDL_GetKeyFromScancode(kRows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    if (key != SDLK_UNKNOWN) {
        return static_cast<int>(key);
    }
    // No layout known (no video subsystem, off-screen): the keys of a US keyboard.
    static const char* const kUsRows[] = {"qwertyuiop", "asdfghjkl;", "zxcvbnm,./"};
    return kUsRows[row][column];
}

std::string InputMap::keyName(int keyCode) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(keyCode));
}

void InputMap::reset() {
    auto& s = state();
    for (auto& [id, pad] : s.pads) {
        SDL_GameControllerClose(pad);
    }
    s = State{};
}

} // namespace engine

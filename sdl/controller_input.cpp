/*
 * Turns SDL's controller events into arrow-key and pause events. Poll drains the SDL queue,
 * opening and closing pads as they come and go and passing each button or stick change to that
 * pad's direction state. The direction then held goes through the pad's own repeater, which
 * decides whether an arrow event is due. A last pass over the open pads lets held directions
 * repeat without new input.
 */
#include "controller_input.h"

#include <SDL.h>

#include <cstdint>
#include <map>

#include "direction_repeater.h"
#include "game_clock.h"
#include "pad_direction.h"

namespace coilrun {

namespace {

// Returns 0 for a button that is not on the d-pad, which Poll takes as nothing to do.
int ArrowKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return kVirtualKeyLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return kVirtualKeyUp;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return kVirtualKeyRight;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return kVirtualKeyDown;
        default:
            return 0;
    }
}

}  // namespace

struct ControllerInput::Pads {
    struct Pad {
        SDL_GameController* controller;
        PadDirection direction;
        DirectionRepeater repeater;
    };

    bool started = false;
    // Keyed by instance id, which stays with a pad while it is connected; a device index can shift
    // when another pad comes or goes.
    std::map<SDL_JoystickID, Pad> byInstance;

    void Open(int deviceIndex) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // A negative id means the index no longer names a device. A pad already in the map is
        // skipped because SDL counts opens, and a second one would need its own close.
        if (id < 0 || byInstance.contains(id)) {
            return;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
            byInstance.emplace(id, Pad{controller, {}, {}});
        }
    }

    // An id that was never opened is ignored. Erasing the entry also drops the held direction, so
    // an unplugged pad cannot go on repeating.
    void Close(SDL_JoystickID id) {
        const auto found = byInstance.find(id);
        if (found != byInstance.end()) {
            SDL_GameControllerClose(found->second.controller);
            byInstance.erase(found);
        }
    }

    Pad* Find(SDL_JoystickID id) {
        const auto found = byInstance.find(id);
        return found == byInstance.end() ? nullptr : &found->second;
    }

    // Runs after each direction change and once more per poll; a key of 0 from the repeater means
    // no event is due now.
    static void Step(Pad& pad, std::int64_t nowMs, std::vector<ControllerEvent>& events) {
        const int key = pad.repeater.Update(pad.direction.Held(), nowMs);
        if (key != 0) {
            events.push_back({ControllerEvent::Kind::ArrowKey, key});
        }
    }
};

ControllerInput::ControllerInput() : pads_(std::make_unique<Pads>()) {
    // SDL would otherwise take over Ctrl+C and turn it into an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    pads_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

ControllerInput::~ControllerInput() {
    if (!pads_->started) {
        return;
    }
    // Controllers are closed while the subsystem that owns them is still up.
    for (auto& [id, pad] : pads_->byInstance) {
        SDL_GameControllerClose(pad.controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerInput::HasPads() const {
    return !pads_->byInstance.empty();
}

std::vector<ControllerEvent> ControllerInput::Poll() {
    std::vector<ControllerEvent> events;
    if (!pads_->started) {
        return events;
    }
    // One time serves the whole poll, so all changes drained together count as simultaneous to the
    // repeaters.
    const auto nowMs = static_cast<std::int64_t>(SDL_GetTicks64());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index; in the removal, button and axis events it is an
                // instance id.
                pads_->Open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                pads_->Close(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                Pads::Pad* pad = pads_->Find(event.cbutton.which);
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                if (pad == nullptr) {
                    break;
                }
                if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                    // Only the press reports a pause; the release is swallowed.
                    if (down) {
                        events.push_back({ControllerEvent::Kind::PauseButton});
                    }
                } else if (const int key = ArrowKeyOf(event.cbutton.button); key != 0) {
                    // Each change counts, so a tap shorter than a poll still presses.
                    pad->direction.SetButton(key, down);
                    Pads::Step(*pad, nowMs, events);
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                Pads::Pad* pad = pads_->Find(event.caxis.which);
                if (pad == nullptr) {
                    break;
                }
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    pad->direction.SetStickX(event.caxis.value);
                    Pads::Step(*pad, nowMs, events);
                } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    pad->direction.SetStickY(event.caxis.value);
                    Pads::Step(*pad, nowMs, events);
                }
                break;
            }
            default:
                break;
        }
    }
    // A direction held steady sends no SDL events, so without this pass it would not repeat.
    for (auto& [id, pad] : pads_->byInstance) {
        Pads::Step(pad, nowMs, events);
    }
    return events;
}

}  // namespace coilrun

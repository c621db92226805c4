#pragma once
// Turns the queued pointer events into the UI's pointer down/drag/up events, once per step.
class EventSystem {
public:
    void ProcessInput();
};

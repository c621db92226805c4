#pragma once
// Helpers of the UI tests: a component that records the pointer events it gets, and element builders.
#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIFactory.h"
#include "support/TestWorld.h"

// Records every pointer event with the position it came with.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<Vector2> positions;
    GameObject* lastPress = nullptr;
    GameObject* lastRaycast = nullptr;

    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

    std::string Joined() const {
        std::string s;
        for (const std::string& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }

private:
    void Note(const char* what, const PointerEventData& e) {
        events.emplace_back(what);
        positions.push_back(e.position);
        lastPress = e.pointerPress;
        lastRaycast = e.pointerCurrentRaycast;
    }
};

// Only clicks (no press, no drag handler), like a plain tap target.
class ClickRecorder : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A rectangle centred at a screen point of the default 1080x1920 screen (canvas units = pixels).
inline Image* ImageAt(UIParent parent, const std::string& name, Vector2 center, Vector2 size) {
    Image* image = UIFactory::CreateImage(parent, name, Color::white(), size);
    image->GetComponent<RectTransform>()->SetAnchoredPosition({center.x - 540, center.y - 960});
    return image;
}

// One pointer move per frame along a straight line, the last one at `to`.
inline void DragAlong(TestWorld& world, Vector2 from, Vector2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        world.Drag(from + (to - from) * t);
        world.Step();
    }
}

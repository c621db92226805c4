#pragma once
// A component that writes every hook it receives, as "name.Hook", into one journal that outlives
// every engine (hooks still run while a test's engine is torn down).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

using Journal = std::vector<std::string>;

inline Journal& Hooks() {
    static Journal journal;
    return journal;
}

class Probe : public Component {
public:
    explicit Probe(std::string tag = "") : tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { Hooks().push_back((tag_.empty() ? name() : tag_) + "." + hook); }
    std::string tag_;
};

// The entries of the journal that mention `who` (in order).
inline Journal EntriesOf(const Journal& journal, const std::string& who) {
    Journal out;
    for (const std::string& e : journal)
        if (e.rfind(who + ".", 0) == 0) out.push_back(e);
    return out;
}

#pragma once
// Gentle motion on the sea around the island: light wave crests that drift, swell and fade, a
// shallow band whose colour breathes, and a foam ring that swells a little. Only looks: nothing of
// it touches the characters or the traps.
#include <vector>

#include "platform/core/GameObject.h"

class MeshRenderer;

class WaterWaves : public Component {
public:
    // Where crests may show: a rectangle of the sea (x, z in the parent's frame) at the surface's height.
    float surfaceY = 0;
    Vector2 areaMin{-14, -8}, areaMax{14, 18};
    // Rectangles (x, z min and max) under the island and the traps, where no crest is laid.
    struct Keepout {
        Vector2 min, max;
    };
    std::vector<Keepout> keepouts;
    int crestCount = 34;
    Color crestColor{1, 1, 1, 0.32f};
    Ref<MeshRenderer> shallow;  // its colour breathes toward white and back
    Ref<GameObject> foam;       // swells and settles
    float period = 4.0f;        // seconds of one swell of a crest

    void Start() override;
    void Update() override;
    int crestsLaid() const { return static_cast<int>(crests_.size()); }

private:
    struct Crest {
        Ref<MeshRenderer> renderer;
        Vector3 home;
        float length, phase, drift;
    };
    std::vector<Crest> crests_;
    Color shallowRest_{};
    Vector3 foamRest_{};
    bool Clear(float x, float z, float halfLength) const;
};

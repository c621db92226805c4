#pragma once
// One scenery of the run: its answer platforms (one per answer count 2, 3 and 4), the spawn zone of the
// crowd and the water under the traps. Shown and hidden through its object.
#include <vector>

#include "platform/core/GameObject.h"

class Theme_TRIV_V2 : public Component {
public:
    std::vector<Ref<GameObject>> listPlatform;
    Ref<GameObject> SpawnZone;
    Ref<GameObject> waterScript;

    void Show(bool shown) { gameObject()->SetActive(shown); }
};

#pragma once
// Counts the launches of the game: the first session manager of a launch adds one to "SessionCount".
#include <string>

#include "platform/core/GameObject.h"

class SessionManager : public Component {
public:
    static inline const std::string kSessionCount = "SessionCount";
    static inline Ref<SessionManager> Instance;

    void Awake() override;
    static int SessionCount();
};

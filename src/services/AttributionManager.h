#pragma once
// Starts the attribution SDK once per process with the app token and secret of the service settings:
// the sandbox while m_isDebug, production otherwise. The milestones themselves are sent by SDKEventManager.
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"

class AttributionManager : public Component {
public:
    static inline Ref<AttributionManager> Instance;

    bool m_isDebug = true;
    // Empty: the service settings' attribution token and secret.
    std::string m_appToken;
    int32_t m_secretVariable1 = 0, m_secretVariable2 = 0, m_secretVariable3 = 0, m_secretVariable4 = 0,
            m_secretVariable5 = 0;

    void Awake() override;
};

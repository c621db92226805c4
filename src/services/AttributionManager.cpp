/*
 * Keeps a single instance across scene loads and starts attribution from that instance's Awake, so
 * a duplicate leaves before it reaches the start call.
 */
#include "services/AttributionManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

void AttributionManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    const ServiceSettings& settings = Services::Settings();
    const std::string token = m_appToken.empty() ? settings.attributionAppToken : m_appToken;
    AttributionSecret secret;
    secret.parts = {m_secretVariable1, m_secretVariable2, m_secretVariable3, m_secretVariable4,
                    m_secretVariable5};
    // Token and secret fall back separately: one may come from the component and the other from
    // the settings.
    if (secret.empty()) secret = settings.attributionSecret;
    // The token and secret are never logged.
    Services::Attribution().Start(
        token, m_isDebug ? AttributionEnvironment::Sandbox : AttributionEnvironment::Production, secret);
}

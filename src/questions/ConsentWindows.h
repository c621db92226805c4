#pragma once
// Builds the six consent windows of the consent manager (English, French, Spanish, Italian, German,
// Portuguese): a message, accept and decline buttons and a learn-more link, hidden until asked for.
#include "platform/ui/UIFactory.h"

class GDPRManager;

class ConsentWindows {
public:
    // The texts of one window.
    struct Texts {
        const char* title;
        const char* message;
        const char* accept;
        const char* decline;
        const char* learnMore;
    };

    // Makes the windows under `parent` and sets them on the manager's window fields; the buttons call
    // the manager's SetConsent and LearnMore while it lives.
    static void Build(GDPRManager* manager, UIParent parent);
};

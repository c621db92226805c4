#pragma once
// Placed in the game scene: once the player has reached the configured level, offers the rating prompt,
// once per install whatever the answer.
#include <string>

#include "platform/core/GameObject.h"

class RatingCheck : public Component {
public:
    static inline const std::string kCheckKey = "Check_Rating";
    static inline const std::string kAlreadyDisplayed = "Already displayed rating Android";
    static inline const std::string kDisplay = "Display rating Android";

    int firstLevelDisplay = 3;
    int intervalDisplay = 0;  // kept for the level data; the prompt is never repeated

    void Start() override;
};

#pragma once
// The names of the simulated opponents: "Anonymous", or a nickname made of an optional first part, a
// second part and an optional number, drawn with the engine's global random generator.
#include <array>
#include <string>

class FakeNameGenerator {
public:
    static inline const std::string DefaultName = "Anonymous";
    static constexpr float DefaultNameProbability = 20;
    static constexpr float OnePartNameProbability = 45;
    static constexpr float NumberEndingProbability = 30;
    static constexpr float SimpleNumberEndingProbability = 70;
    // A part is written in lower case when its draw is above this.
    static constexpr float LowerCaseThreshold = 30;

    static const std::array<const char*, 33> FirstParts;
    static const std::array<const char*, 57> SecondParts;

    // How one name was drawn, so its parts can be checked as well as its text.
    struct Drawn {
        bool anonymous = false;
        std::string firstPart;   // empty for a one-part name
        std::string secondPart;  // empty only for "Anonymous"
        bool lowerCase = false;  // the first part was turned to lower case (the second follows)
        int number = -1;         // -1: no number ending
        std::string Name() const;
    };

    static Drawn Draw();
    static std::string GetFakeName() { return Draw().Name(); }

private:
    static float Percent();
    static std::string Lower(std::string text);
};

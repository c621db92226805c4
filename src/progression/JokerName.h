#pragma once
// The kinds of joker; the count of each is stored under the kind's name.
#include <string>

enum class JokerName { SKIP = 0, REVIVE = 1, HINT = 2 };

inline std::string JokerKey(JokerName name) {
    switch (name) {
        case JokerName::SKIP:
            return "SKIP";
        case JokerName::REVIVE:
            return "REVIVE";
        case JokerName::HINT:
            return "HINT";
    }
    return "UNKNOWN";
}

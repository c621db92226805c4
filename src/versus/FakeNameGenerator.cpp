/*
 * Draws a name through a series of percent rolls and keeps the pieces in Drawn, whose Name joins
 * them. The first roll settles the anonymous case and ends the draw there; otherwise the optional
 * first part, the second part, the letter case and the number follow. The rolls share one global
 * generator, so adding or reordering one changes the names that follow from a given state.
 */
#include "versus/FakeNameGenerator.h"

#include <cctype>

#include "platform/core/Random.h"

// Duplicates are kept on purpose: they weigh the draw.
const std::array<const char*, 33> FakeNameGenerator::FirstParts = {
    "The",      "A",    "Big",  "Ultimate", "Chocolate", "Xx",     "TheOnly", "Amz",     "Amazing",
    "Catapult", "Only", "_",    "First",    "Bad",       "Best",   "Worst",   "Super",   "Another",
    "A",        "AA",   "XX",   "0",        "Disco",     "Mojito", "Dr",      "Gangsta", "Thug",
    "Hyper",    "Cool", "Kind", "Your",     "My",        "Endless"};

const std::array<const char*, 57> FakeNameGenerator::SecondParts = {
    "Banana",   "Cake",          "Donald",   "President",  "Pudding", "Joker",    "Noob",     "Pro",
    "ProGamer", "Legolas",       "Anakin",   "Sam",        "Doug",    "Mike",     "Jesus",    "NoobTube",
    "Boss",     "Strawbery",     "John",     "Peter",      "Noob",    "Pikachu",  "Stranger", "Random",
    "User",     "CookieMonster", "SuperMan", "DarkKnight", "Huh",     "Pseudo",   "Dino",     "Dinosaur",
    "Alan",     "Kitty",         "Pencil",   "Cat",        "Brandon", "Survivor", "Killer",   "Jacky",
    "Tuning",   "Fred",          "Hobbit",   "Wolf",       "Tomato",  "Shoe",     "Soldier",  "Dad",
    "Mom",      "Mars",          "Kira",     "WaffleKing", "Phone",   "Aaron",    "Dude",     "Man",
    "Woman"};

float FakeNameGenerator::Percent() {
    return Random::Range(0.0f, 100.0f);
}

std::string FakeNameGenerator::Lower(std::string text) {
    // The cast to unsigned char is required, because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string FakeNameGenerator::Drawn::Name() const {
    if (anonymous) return DefaultName;
    // Zero is a real ending and only a negative number adds nothing: "Cool", "Cat" and 0 give
    // "CoolCat0".
    return firstPart + secondPart + (number >= 0 ? std::to_string(number) : std::string());
}

FakeNameGenerator::Drawn FakeNameGenerator::Draw() {
    Drawn d;
    if (Percent() < DefaultNameProbability) {
        d.anonymous = true;
        return d;
    }
    // A roll above 45 adds a first part, so about 55 in 100 nicknames have two parts.
    if (Percent() > OnePartNameProbability) {
        // Indexing with size() as the limit relies on the integer Range leaving out its upper
        // bound.
        d.firstPart = FirstParts[static_cast<size_t>(Random::Range(0, static_cast<int>(FirstParts.size())))];
        if (Percent() > LowerCaseThreshold) {
            d.firstPart = Lower(d.firstPart);
            d.lowerCase = true;
        }
    }
    d.secondPart = SecondParts[static_cast<size_t>(Random::Range(0, static_cast<int>(SecondParts.size())))];
    // The draw is made every time, so the sequence does not depend on the first part.
    const bool lowerSecond = Percent() > LowerCaseThreshold;
    // Lower case spreads from the first part to the second but not back: "CoolCat" can become
    // "Coolcat" or "coolcat", not "coolCat".
    if (lowerSecond || d.lowerCase) d.secondPart = Lower(d.secondPart);
    // About 30 in 100 nicknames get a number, and about 70 in 100 of those numbers are below 100.
    if (Percent() < NumberEndingProbability)
        d.number =
            Percent() < SimpleNumberEndingProbability ? Random::Range(0, 100) : Random::Range(100, 99999);
    return d;
}

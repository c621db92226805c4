/*
 * Maps a JSON reply onto plain members, with one ReadJson for the envelope and one for an entry;
 * each returns whether all its reads succeeded.
 */
#pragma once
// The trivia web service's reply: a response code and a batch of questions, read by field name.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class TrivialData {
public:
    class Data {
    public:
        std::string category, type, difficulty, question, correct_answer;
        std::vector<std::string> incorrect_answers;

        // Uses &= rather than &&, so a failed field does not keep the later ones from being read;
        // one failure still makes the result false.
        bool ReadJson(JsonReader& r, const nlohmann::json& j) {
            bool ok = r.Read(j, "category", category);
            ok &= r.Read(j, "type", type);
            ok &= r.Read(j, "difficulty", difficulty);
            ok &= r.Read(j, "question", question);
            ok &= r.Read(j, "correct_answer", correct_answer);
            ok &= r.Read(j, "incorrect_answers", incorrect_answers);
            return ok;
        }
    };

    int response_code = 0;
    std::vector<Data> results;

    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        bool ok = r.Read(j, "response_code", response_code);
        ok &= r.Read(j, "results", results);
        return ok;
    }
};

#pragma once
// The remote question feed: downloads one batch of questions from a trivia web service when it
// starts and keeps them as legacy two-answer records.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/Http.h"
#include "questions/QA.h"
#include "questions/TrivialData.h"

class APITrivial : public Component {
public:
    static inline Ref<APITrivial> instance;
    static inline const std::string kCouldNotGetData = "Could not get geo data: ";
    static inline const std::string kUrlNotSet = "TRIVIA FEED URL NOT SET";
    static inline const std::string kUrlRefused = "TRIVIA FEED URL REFUSED (https only) : ";

    // The trivia web service's address; empty: the service settings' triviaFeedUrl.
    std::string URL;
    std::vector<QA> listQuestions;

    void Awake() override;
    void Start() override;

    // Asks the feed for a batch; the questions are appended when the reply comes.
    void RequestQuestions();
    std::string FeedUrl() const;
    bool requestPending() const { return requestPending_; }

    // Appends the questions of a reply body to `out`, indexed from 0 in reply order; false, with why,
    // for a body that is not a readable reply (then `out` is untouched).
    static bool ReadQuestions(const std::string& body, std::vector<QA>& out, std::string& why);
    // "&quot;" and then "&#039;" become "'".
    static std::string CleanQuestion(std::string question);

private:
    void OnReply(const HttpResponse& reply);
    bool requestPending_ = false;
};

/*
 * Fetches a batch of trivia questions over HTTP on start and turns the JSON reply into question
 * records. RequestQuestions picks and checks the address, then returns at once; the reply arrives
 * later in OnReply, which passes the body to ReadQuestions. That either appends the whole batch to
 * listQuestions or adds nothing and gives a reason for the log.
 */
#include "questions/APITrivial.h"

#include <utility>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "questions/RemoteAddress.h"

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, or the loop would keep finding it.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void APITrivial::Awake() {
    SingleInstance::RegisterLast(instance, this);
}

void APITrivial::Start() {
    RequestQuestions();
}

std::string APITrivial::FeedUrl() const {
    return URL.empty() ? Services::Settings().triviaFeedUrl : URL;
}

void APITrivial::RequestQuestions() {
    const std::string url = FeedUrl();
    if (url.empty()) {
        Log::Error(kUrlNotSet);
        return;
    }
    if (!RemoteAddress::IsSecureOrLocal(url)) {
        Log::Error(kUrlRefused + url);
        return;
    }
    // Set before the call, so a reply delivered straight away still ends with the flag cleared.
    requestPending_ = true;
    // The reply may come after this component is destroyed; the Ref then yields null and the reply
    // is dropped.
    const Ref<APITrivial> self(this);
    Services::Http().Get(url, {}, [self](const HttpResponse& reply) {
        if (APITrivial* feed = self.get()) feed->OnReply(reply);
    });
}

std::string APITrivial::CleanQuestion(std::string question) {
    ReplaceAll(question, "&quot;", "'");
    ReplaceAll(question, "&#039;", "'");
    return question;
}

bool APITrivial::ReadQuestions(const std::string& body, std::vector<QA>& out, std::string& why) {
    std::string parseError;
    const std::optional<nlohmann::json> json = ParseJson(body, &parseError);
    if (!json) {
        why = "the reply is not JSON (" + parseError + ")";
        return false;
    }
    JsonReader reader("trivia feed reply");
    TrivialData data;
    if (!reader.ReadRecord(*json, data)) {
        why = reader.error();
        return false;
    }
    if (data.response_code != 0) {
        why = "the feed answered response_code " + std::to_string(data.response_code);
        return false;
    }
    // Every result is checked before any is kept, so a bad batch adds nothing.
    for (size_t i = 0; i < data.results.size(); ++i) {
        const TrivialData::Data& d = data.results[i];
        const std::string where = "results[" + std::to_string(i) + "]";
        if (d.question.empty() || d.correct_answer.empty()) {
            why = where + " has no question or no correct_answer";
            return false;
        }
        if (d.incorrect_answers.empty()) {
            why = where + " has no incorrect_answers";
            return false;
        }
    }
    std::vector<QA> batch;
    batch.reserve(data.results.size());
    for (size_t i = 0; i < data.results.size(); ++i) {
        const TrivialData::Data& d = data.results[i];
        QA qa;
        // Numbering restarts with each batch, so after a second request listQuestions holds
        // repeated indices.
        qa.index = static_cast<int>(i);
        qa.question = CleanQuestion(d.question);
        qa.goodAnswer = d.correct_answer;
        // Needs at least one wrong answer, which the checking loop above has ensured. One is drawn
        // because the record holds a single wrong answer.
        const int pick = Random::Range(0, static_cast<int>(d.incorrect_answers.size()));
        qa.wrongAnswer = d.incorrect_answers[static_cast<size_t>(pick)];
        batch.push_back(std::move(qa));
    }
    out.insert(out.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    return true;
}

void APITrivial::OnReply(const HttpResponse& reply) {
    // Cleared before the error check, so a failed request does not stay pending.
    requestPending_ = false;
    if (!reply.ok()) {
        Log::Error(reply.error.errorText);
        return;
    }
    std::string why;
    if (!ReadQuestions(reply.body, listQuestions, why)) Log::Error(kCouldNotGetData + why);
}

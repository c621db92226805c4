/*
 * Looks up a language's tutorial question in a fixed table by the language's suffix and returns it
 * as a fresh record. The table is built on the first call and shared by later ones.
 */
#include "questions/BuiltInTutorials.h"

#include <string_view>
#include <vector>

namespace {
struct Entry {
    std::string_view suffix;
    struct {
        const char* question;
        const char* good;
        std::vector<const char*> wrong;
    } record;
};

const std::vector<Entry>& Entries() {
    // The rows point at string literals, which live as long as the program, so nothing here needs
    // freeing.
    static const std::vector<Entry> entries = {
        {"US", {"What color is the sky on a sunny day?", "Blue", {"Green", "", ""}}},
        {"FR", {"De quelle couleur est le ciel par beau temps ?", "Bleu", {"Vert", "", ""}}},
        {"DE", {"Welche Farbe hat der Himmel an einem sonnigen Tag?", "Blau", {"Grün", "", ""}}},
        {"ESP", {"¿De qué color es el cielo en un día soleado?", "Azul", {"Verde", "", ""}}},
        {"POR", {"De que cor é o céu num dia de sol?", "Azul", {"Verde", "", ""}}},
        {"RUS", {"Какого цвета небо в солнечный день?", "Голубое", {"Зелёное", "", ""}}},
        {"ITA", {"Di che colore è il cielo in una giornata di sole?", "Azzurro", {"Verde", "", ""}}},
        {"KOR", {"맑은 날 하늘은 무슨 색인가요?", "파란색", {"초록색", "", ""}}},
        {"JAP", {"晴れた日の空は何色ですか？", "青", {"緑", "", ""}}},
        {"CHIN", {"晴天时天空是什么颜色？", "蓝色", {"绿色", "", ""}}},
    };
    return entries;
}
}  // namespace

namespace BuiltInTutorials {
QA_V2 For(QuestionLanguage language) {
    const std::string_view suffix = QuestionLanguages::Info(language).suffix;
    // Starting from the first row makes it the fallback when no suffix matches, so the US row has
    // to stay first.
    const Entry* found = &Entries().front();
    // The loop does not stop at a match, so a duplicated suffix would let the later row win.
    for (const Entry& e : Entries())
        if (e.suffix == suffix) found = &e;
    QA_V2 q;
    q.question = found->record.question;
    q.goodAnswer = found->record.good;
    for (const char* w : found->record.wrong) q.wrongAnswer.emplace_back(w);
    return q;
}
}  // namespace BuiltInTutorials

/*
 * Keeps the wording of the quiz questions in ten languages in one constant table and reads it in
 * two directions. FindQuestionLanguage picks a row by its suffix, and the row's patterns mark the
 * place of the subject with "{}". CategoryOfQuestion goes the other way: it takes a finished
 * question, tries the row's patterns through Follows and gives the category of the longest one
 * that fits. A changed wording therefore also changes what is recognised, and questions written
 * with the old wording may no longer be matched. Nothing here is modified at run time, so the
 * functions can be called in any order.
 */
#include "QuestionTemplates.h"

#include <algorithm>
#include <vector>

// The results are string literals, so a caller may keep the pointer and must not free it. The
// switch has no default, which lets a compiler that warns about unhandled enumerators point at a
// new category without a name.
const char* CategoryName(Category category) {
    switch (category) {
        case Category::Flag:
            return "flags";
        case Category::City:
            return "cities";
        case Category::Continent:
            return "continents";
        case Category::CountryInContinent:
            return "countries-of-continents";
        case Category::Currency:
            return "currencies";
        case Category::Element:
            return "chemical-elements";
        case Category::RomanNumeral:
            return "roman-numerals";
        case Category::NumberWord:
            return "number-words";
        case Category::Picture:
            return "pictures";
    }
    // Reached only by a value that is not an enumerator, such as 9 cast to Category; the result is
    // still a printable string and not null.
    return "?";
}

// The fields are filled by position, and nearly all are plain strings, so two texts in the wrong
// order still compile. Both region lists follow the order of Region. Rows with splitsAmericas
// false repeat North America in the Central America and Caribbean places: index 3 gives "Amérique
// du Nord" in French but "Caribe" in Spanish. The second list must suit the fourth question: the
// French one has no preposition, so the list says "en Afrique", while the German one already ends
// in "in {}" and takes the bare "Afrika".
const std::array<QuestionLanguage, 10> kQuestionLanguages = {{
    {"US", ".txt", "en", "en", false,
     "Which country does this flag belong to?",
     "Which country is this city in: {}?",
     "Which continent is this country in: {}?",
     "Which of these countries is in {}?",
     "Which currency is used in this country: {}?",
     "Which chemical element has the symbol {}?",
     "Which chemical element has the atomic number {}?",
     "Which number is written {} in Roman numerals?",
     "Which number is this: {}?",
     "What does this picture show?",
     {"Africa", "North America", "North America", "North America", "South America", "Asia", "Europe",
      "Oceania"},
     {"Africa", "North America", "North America", "North America", "South America", "Asia", "Europe",
      "Oceania"}},
    {"FR", ".txt", "fr", "fr", false,
     "À quel pays appartient ce drapeau ?",
     "Dans quel pays se trouve cette ville : {} ?",
     "Sur quel continent se trouve ce pays : {} ?",
     "Lequel de ces pays se trouve {} ?",
     "Quelle monnaie utilise ce pays : {} ?",
     "Quel élément chimique a pour symbole {} ?",
     "Quel élément chimique a le numéro atomique {} ?",
     "Quel nombre s'écrit {} en chiffres romains ?",
     "Quel est ce nombre : {} ?",
     "Que montre cette image ?",
     {"Afrique", "Amérique du Nord", "Amérique du Nord", "Amérique du Nord", "Amérique du Sud", "Asie",
      "Europe", "Océanie"},
     {"en Afrique", "en Amérique du Nord", "en Amérique du Nord", "en Amérique du Nord",
      "en Amérique du Sud", "en Asie", "en Europe", "en Océanie"}},
    {"DE", ".csv", "de", "de", false,
     "Zu welchem Land gehört diese Flagge?",
     "In welchem Land liegt diese Stadt: {}?",
     "Auf welchem Kontinent liegt dieses Land: {}?",
     "Welches dieser Länder liegt in {}?",
     "Welche Währung hat dieses Land: {}?",
     "Welches chemische Element hat das Symbol {}?",
     "Welches chemische Element hat die Ordnungszahl {}?",
     "Welche Zahl schreibt man in römischen Ziffern {}?",
     "Welche Zahl ist das: {}?",
     "Was zeigt dieses Bild?",
     {"Afrika", "Nordamerika", "Nordamerika", "Nordamerika", "Südamerika", "Asien", "Europa", "Ozeanien"},
     {"Afrika", "Nordamerika", "Nordamerika", "Nordamerika", "Südamerika", "Asien", "Europa", "Ozeanien"}},
    {"ESP", ".csv", "es", "es", true,
     "¿De qué país es esta bandera?",
     "¿En qué país está esta ciudad: {}?",
     "¿En qué región del mundo está este país: {}?",
     "¿Cuál de estos países está {}?",
     "¿Qué moneda se usa en este país: {}?",
     "¿Qué elemento químico tiene el símbolo {}?",
     "¿Qué elemento químico tiene el número atómico {}?",
     "¿Qué número se escribe {} en números romanos?",
     "¿Qué número es este: {}?",
     "¿Qué muestra esta imagen?",
     {"África", "América del Norte", "Centroamérica", "Caribe", "América del Sur", "Asia", "Europa",
      "Oceanía"},
     {"en África", "en América del Norte", "en Centroamérica", "en el Caribe", "en América del Sur",
      "en Asia", "en Europa", "en Oceanía"}},
    {"POR", ".csv", "pt", "pt", true,
     "De que país é esta bandeira?",
     "Em que país fica esta cidade: {}?",
     "Em que região do mundo fica este país: {}?",
     "Qual destes países fica {}?",
     "Qual é a moeda deste país: {}?",
     "Qual elemento químico tem o símbolo {}?",
     "Qual elemento químico tem o número atômico {}?",
     "Que número se escreve {} em algarismos romanos?",
     "Que número é este: {}?",
     "O que mostra esta imagem?",
     {"África", "América do Norte", "América Central", "Caribe", "América do Sul", "Ásia", "Europa",
      "Oceania"},
     {"na África", "na América do Norte", "na América Central", "no Caribe", "na América do Sul", "na Ásia",
      "na Europa", "na Oceania"}},
    {"RUS", ".csv", "ru", "ru", false,
     "Какой стране принадлежит этот флаг?",
     "В какой стране находится этот город: {}?",
     "На каком континенте находится эта страна: {}?",
     "Какая из этих стран находится {}?",
     "Какая валюта используется в этой стране: {}?",
     "Какой химический элемент обозначается символом {}?",
     "У какого химического элемента атомный номер {}?",
     "Какое число записано римскими цифрами как {}?",
     "Какое это число: {}?",
     "Что изображено на картинке?",
     {"Африка", "Северная Америка", "Северная Америка", "Северная Америка", "Южная Америка", "Азия",
      "Европа", "Океания"},
     {"в Африке", "в Северной Америке", "в Северной Америке", "в Северной Америке", "в Южной Америке",
      "в Азии", "в Европе", "в Океании"}},
    {"ITA", ".csv", "it", "it", false,
     "A quale paese appartiene questa bandiera?",
     "In quale paese si trova questa città: {}?",
     "In quale continente si trova questo paese: {}?",
     "Quale di questi paesi si trova in {}?",
     "Qual è la valuta di questo paese: {}?",
     "Quale elemento chimico ha il simbolo {}?",
     "Quale elemento chimico ha il numero atomico {}?",
     "Quale numero si scrive {} in numeri romani?",
     "Quale numero è questo: {}?",
     "Cosa mostra questa immagine?",
     {"Africa", "America del Nord", "America del Nord", "America del Nord", "America del Sud", "Asia",
      "Europa", "Oceania"},
     {"Africa", "America del Nord", "America del Nord", "America del Nord", "America del Sud", "Asia",
      "Europa", "Oceania"}},
    {"KOR", ".csv", "ko", "ko", false,
     "이 국기는 어느 나라의 국기인가요?",
     "{}{T} 어느 나라의 도시인가요?",
     "{}{T} 어느 대륙에 있나요?",
     "다음 중 {}에 있는 나라는 어디인가요?",
     "{}에서 사용하는 통화는 무엇인가요?",
     "원소 기호가 {}인 화학 원소는 무엇인가요?",
     "원자 번호가 {}번인 화학 원소는 무엇인가요?",
     "다음 로마 숫자가 나타내는 수는 무엇인가요? {}",
     "다음 수를 숫자로 쓰면 무엇인가요? {}",
     "이 그림은 무엇인가요?",
     {"아프리카", "북아메리카", "북아메리카", "북아메리카", "남아메리카", "아시아", "유럽", "오세아니아"},
     {"아프리카", "북아메리카", "북아메리카", "북아메리카", "남아메리카", "아시아", "유럽", "오세아니아"}},
    {"JAP", ".csv", "ja", "ja", false,
     "この国旗はどの国のものですか？",
     "{}はどの国の都市ですか？",
     "{}はどの大陸にありますか？",
     "次のうち{}にある国はどれですか？",
     "{}の通貨はどれですか？",
     "元素記号が{}の元素はどれですか？",
     "原子番号が{}の元素はどれですか？",
     "ローマ数字の{}はいくつですか？",
     "{}を数字で書くとどれですか？",
     "この絵は何ですか？",
     {"アフリカ", "北アメリカ", "北アメリカ", "北アメリカ", "南アメリカ", "アジア", "ヨーロッパ", "オセアニア"},
     {"アフリカ", "北アメリカ", "北アメリカ", "北アメリカ", "南アメリカ", "アジア", "ヨーロッパ", "オセアニア"}},
    {"CHIN", ".csv", "zh", "zh_CN", false,
     "这是哪个国家的国旗？",
     "{}是哪个国家的城市？",
     "{}位于哪个大洲？",
     "以下哪个国家位于{}？",
     "{}使用哪种货币？",
     "元素符号为{}的化学元素是哪个？",
     "原子序数为{}的化学元素是哪个？",
     "罗马数字{}表示多少？",
     "{}用阿拉伯数字怎么写？",
     "这张图片是什么？",
     {"非洲", "北美洲", "北美洲", "北美洲", "南美洲", "亚洲", "欧洲", "大洋洲"},
     {"非洲", "北美洲", "北美洲", "北美洲", "南美洲", "亚洲", "欧洲", "大洋洲"}},
}};

// The comparison is exact and minds case: "FR" finds the French row, "fr" finds none. The pointer
// leads into the constant table, so it stays valid while the program runs and is not the caller's
// to free.
const QuestionLanguage* FindQuestionLanguage(const std::string& suffix) {
    for (const QuestionLanguage& l : kQuestionLanguages)
        if (suffix == l.suffix) return &l;
    // An unknown suffix is reported by null, which a caller has to test before using the row.
    return nullptr;
}

namespace {

// Tells whether `question` is `pattern` with some subject in its hole. It compares the bytes
// before and after the hole, so UTF-8 text needs no decoding, and the subject itself is not
// examined.
bool Follows(const std::string& pattern, const std::string& question) {
    const std::size_t hole = pattern.find("{}");
    // The flag and picture questions have no hole in any row; they must match to the last byte.
    if (hole == std::string::npos) return pattern == question;
    const std::string prefix = pattern.substr(0, hole);
    // The 2 is the length of "{}"; what follows is the fixed end of the question.
    std::string suffix = pattern.substr(hole + 2);
    // A finished question holds a real particle in place of "{T}", so the mark itself would never
    // be found. For "{}{T} 어느 대륙에 있나요?" the suffix becomes " 어느 대륙에 있나요?" and the particle is
    // covered by the hole.
    if (suffix.rfind("{T}", 0) == 0) suffix = suffix.substr(3);  // the particle belongs to the subject
    // The size test comes first because the subtraction below would wrap around for a question
    // shorter than the suffix. It is strict, so the subject has at least one byte: "Which number
    // is this: {}?" has 22 bytes before the hole and 1 after, so the 23 bytes of "Which number is
    // this: ?" are refused and 24 are enough.
    return question.size() > prefix.size() + suffix.size() && question.rfind(prefix, 0) == 0 &&
           question.compare(question.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Only the wordings of the given row are tried, so a question in another language normally gives
// false. `out` is written only on a match; after false it still holds what the caller put there.
bool CategoryOfQuestion(const QuestionLanguage& l, const std::string& question, Category& out) {
    // Two wordings lead to Element, by symbol and by atomic number, so the result does not tell
    // which was asked. A new question kind needs an entry here, or its questions will not be
    // recognised.
    const std::vector<std::pair<const char*, Category>> patterns = {
        {l.flagQuestion, Category::Flag},
        {l.cityQuestion, Category::City},
        {l.continentQuestion, Category::Continent},
        {l.inContinentQuestion, Category::CountryInContinent},
        {l.currencyQuestion, Category::Currency},
        {l.symbolQuestion, Category::Element},
        {l.atomicNumberQuestion, Category::Element},
        {l.romanQuestion, Category::RomanNumeral},
        {l.numberWordQuestion, Category::NumberWord},
        {l.pictureQuestion, Category::Picture},
    };
    // The longest wording that fits wins: a shorter one may be a part of it.
    std::size_t best = 0;
    // Kept apart from `best` so that the caller's answer does not depend on a length.
    bool found = false;
    for (const auto& [pattern, category] : patterns) {
        const std::string p = pattern;
        // Lengths are those of the patterns in bytes, with their "{}" and "{T}" marks, not those
        // of the subjects. If patterns of 20 and 30 bytes both fit, the one of 30 wins in either
        // order; between equal lengths the earlier entry stays.
        if (Follows(p, question) && (!found || p.size() > best)) {
            best = p.size();
            out = category;
            found = true;
        }
    }
    return found;
}

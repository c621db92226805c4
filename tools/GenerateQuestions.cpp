// generate-questions: writes the ten question files of the game (geography questions built from ICU's
// world data) and copies the flag pictures they show into the question picture folder.
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Command.h"
#include "WorldAtlas.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kDefaultSeed = 351;
constexpr const char* kDefaultFlagFolder = "/usr/share/iso-flags-png-320x240";
constexpr const char* kDefaultFlagLicense = "/usr/share/doc/iso-flags-png-320x240/copyright";
constexpr const char* kPictureFolder = "ImageQuestions_Sprites";
constexpr const char* kQuestionFolder = "questions";
constexpr const char* kFlagPrefix = "flag_";
constexpr const char* kLicenseNote = "LICENSE-flags.txt";
constexpr int kMaxCitiesPerCountry = 5;
constexpr std::size_t kCandidatesKept = 16;

enum class QuestionKind { Flag, Continent, Currency, City, CountryInContinent };
constexpr int kKindCount = 5;
constexpr const char* kKindNames[kKindCount] = {"flag", "continent", "currency", "city",
                                                "country-in-continent"};

// One question language: its file, the ICU locale its names come from, and the question wording.
// "{}" stands for the subject; "{T}" for the Korean topic particle that suits the subject's last syllable.
struct QuestionLanguage {
    const char* suffix;
    const char* extension;
    const char* icuLocale;
    const char* flagQuestion;
    const char* continentQuestion;
    const char* currencyQuestion;
    const char* cityQuestion;
    const char* inContinentQuestion;
    // The continents in the order of Continent, and the phrase "in <continent>" where grammar needs its own.
    std::array<const char*, kContinentCount> continents;
    std::array<const char*, kContinentCount> inContinent;
};

const QuestionLanguage kLanguages[] = {
    {"US",
     ".txt",
     "en",
     "Which country does this flag belong to?",
     "Which continent is this country in: {}?",
     "Which currency is used in this country: {}?",
     "In which country is {}?",
     "Which of these countries is in {}?",
     {"Africa", "North America", "South America", "Asia", "Europe", "Oceania"},
     {"Africa", "North America", "South America", "Asia", "Europe", "Oceania"}},
    {"FR",
     ".txt",
     "fr",
     "À quel pays appartient ce drapeau ?",
     "Sur quel continent se trouve ce pays : {} ?",
     "Quelle monnaie utilise ce pays : {} ?",
     "Dans quel pays se trouve {} ?",
     "Lequel de ces pays se trouve {} ?",
     {"Afrique", "Amérique du Nord", "Amérique du Sud", "Asie", "Europe", "Océanie"},
     {"en Afrique", "en Amérique du Nord", "en Amérique du Sud", "en Asie", "en Europe", "en Océanie"}},
    {"DE",
     ".csv",
     "de",
     "Zu welchem Land gehört diese Flagge?",
     "Auf welchem Kontinent liegt dieses Land: {}?",
     "Welche Währung hat dieses Land: {}?",
     "In welchem Land liegt {}?",
     "Welches dieser Länder liegt in {}?",
     {"Afrika", "Nordamerika", "Südamerika", "Asien", "Europa", "Ozeanien"},
     {"Afrika", "Nordamerika", "Südamerika", "Asien", "Europa", "Ozeanien"}},
    {"ESP",
     ".csv",
     "es",
     "¿De qué país es esta bandera?",
     "¿En qué continente está este país: {}?",
     "¿Qué moneda se usa en este país: {}?",
     "¿En qué país está {}?",
     "¿Cuál de estos países está en {}?",
     {"África", "América del Norte", "América del Sur", "Asia", "Europa", "Oceanía"},
     {"África", "América del Norte", "América del Sur", "Asia", "Europa", "Oceanía"}},
    {"POR",
     ".csv",
     "pt",
     "De que país é esta bandeira?",
     "Em que continente fica este país: {}?",
     "Qual é a moeda deste país: {}?",
     "Em que país fica {}?",
     "Qual destes países fica {}?",
     {"África", "América do Norte", "América do Sul", "Ásia", "Europa", "Oceania"},
     {"na África", "na América do Norte", "na América do Sul", "na Ásia", "na Europa", "na Oceania"}},
    {"RUS",
     ".csv",
     "ru",
     "Какой стране принадлежит этот флаг?",
     "На каком континенте находится эта страна: {}?",
     "Какая валюта используется в этой стране: {}?",
     "В какой стране находится {}?",
     "Какая из этих стран находится {}?",
     {"Африка", "Северная Америка", "Южная Америка", "Азия", "Европа", "Океания"},
     {"в Африке", "в Северной Америке", "в Южной Америке", "в Азии", "в Европе", "в Океании"}},
    {"ITA",
     ".csv",
     "it",
     "A quale paese appartiene questa bandiera?",
     "In quale continente si trova questo paese: {}?",
     "Qual è la valuta di questo paese: {}?",
     "In quale paese si trova {}?",
     "Quale di questi paesi si trova in {}?",
     {"Africa", "America del Nord", "America del Sud", "Asia", "Europa", "Oceania"},
     {"Africa", "America del Nord", "America del Sud", "Asia", "Europa", "Oceania"}},
    {"KOR",
     ".csv",
     "ko",
     "이 국기는 어느 나라의 국기인가요?",
     "{}{T} 어느 대륙에 있나요?",
     "{}에서 사용하는 통화는 무엇인가요?",
     "{}{T} 어느 나라에 있나요?",
     "다음 중 {}에 있는 나라는 어디인가요?",
     {"아프리카", "북아메리카", "남아메리카", "아시아", "유럽", "오세아니아"},
     {"아프리카", "북아메리카", "남아메리카", "아시아", "유럽", "오세아니아"}},
    {"JAP",
     ".csv",
     "ja",
     "この国旗はどの国のものですか？",
     "{}はどの大陸にありますか？",
     "{}の通貨はどれですか？",
     "{}はどの国にありますか？",
     "次のうち{}にある国はどれですか？",
     {"アフリカ", "北アメリカ", "南アメリカ", "アジア", "ヨーロッパ", "オセアニア"},
     {"アフリカ", "北アメリカ", "南アメリカ", "アジア", "ヨーロッパ", "オセアニア"}},
    {"CHIN",
     ".csv",
     "zh",
     "这是哪个国家的国旗？",
     "{}位于哪个大洲？",
     "{}使用哪种货币？",
     "{}位于哪个国家？",
     "以下哪个国家位于{}？",
     {"非洲", "北美洲", "南美洲", "亚洲", "欧洲", "大洋洲"},
     {"非洲", "北美洲", "南美洲", "亚洲", "欧洲", "大洋洲"}},
};

// Flags nearly identical to another country's (Monaco/Indonesia, Chad/Romania): never shown nor offered.
const std::set<std::string> kLookalikeFlags = {"MC", "TD"};
// Flags too alike to be told apart on a trap picture: never offered as a wrong answer for each other.
const std::set<std::pair<std::string, std::string>> kLookalikePairs = {{"NL", "LU"}, {"LU", "NL"}};
// Countries spread over two continents: any continent answer about them is arguable.
const std::set<std::string> kTranscontinental = {"RU", "TR", "KZ", "AZ", "GE", "AM", "CY"};

// The content's own generator, so the same seed gives the same files on every machine and library.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
    }

private:
    std::uint64_t state;
};

// A question before it is worded: ids of the subject, of the right answer and of plausible wrong answers
// (best first). Ids are country codes, continent numbers, currency codes or zone ids, by kind.
struct QuestionPlan {
    QuestionKind kind;
    std::string subject;
    std::string right;
    std::vector<std::string> candidates;
    std::string picture;
};

std::vector<Continent> Neighbours(Continent c) {
    switch (c) {
        case Continent::Africa:
            return {Continent::Europe, Continent::Asia};
        case Continent::Europe:
            return {Continent::Asia, Continent::Africa};
        case Continent::Asia:
            return {Continent::Europe, Continent::Oceania, Continent::Africa};
        case Continent::Oceania:
            return {Continent::Asia};
        case Continent::NorthAmerica:
            return {Continent::SouthAmerica};
        case Continent::SouthAmerica:
            return {Continent::NorthAmerica};
    }
    return {};
}

bool IsNeighbour(Continent from, Continent to) {
    const std::vector<Continent> n = Neighbours(from);
    return std::find(n.begin(), n.end(), to) != n.end();
}

// Ids ranked for plausibility: those of the same continent first, then of a neighbouring one, each group
// in seeded random order.
std::vector<std::string> Ranked(SeededRandom& random, std::vector<std::string> near,
                                std::vector<std::string> far) {
    random.Shuffle(near);
    random.Shuffle(far);
    near.insert(near.end(), far.begin(), far.end());
    if (near.size() > kCandidatesKept) near.resize(kCandidatesKept);
    return near;
}

std::vector<std::string> CountryCandidates(SeededRandom& random, const std::vector<AtlasCountry>& pool,
                                           const AtlasCountry& country) {
    std::vector<std::string> near, far;
    for (const AtlasCountry& c : pool) {
        if (c.code == country.code) continue;
        if (c.continent == country.continent)
            near.push_back(c.code);
        else if (IsNeighbour(country.continent, c.continent))
            far.push_back(c.code);
    }
    return Ranked(random, near, far);
}

std::string ContinentId(Continent c) {
    return std::to_string(static_cast<int>(c));
}

std::vector<AtlasCountry> Without(const std::vector<AtlasCountry>& all,
                                  const std::set<std::string>& excluded) {
    std::vector<AtlasCountry> out;
    for (const AtlasCountry& c : all)
        if (excluded.count(c.code) == 0) out.push_back(c);
    return out;
}

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Every question the content can hold, in no language yet. Each kind draws from its own random stream so
// that a change in one kind (a missing flag, say) leaves the others as they were.
std::vector<QuestionPlan> PlanQuestions(const WorldAtlas& atlas, const fs::path& flagFolder,
                                        std::uint64_t seed) {
    std::vector<QuestionPlan> plans;
    auto stream = [&](QuestionKind k) {
        return SeededRandom(seed * 1000003ull + static_cast<std::uint64_t>(k));
    };

    SeededRandom flagRandom = stream(QuestionKind::Flag);
    const std::vector<AtlasCountry> flagPool = Without(atlas.Countries(), kLookalikeFlags);
    std::vector<AtlasCountry> withFlag;
    for (const AtlasCountry& c : flagPool) {
        std::error_code ec;
        if (fs::is_regular_file(flagFolder / (Lower(c.code) + ".png"), ec)) withFlag.push_back(c);
    }
    for (const AtlasCountry& c : withFlag) {
        std::vector<std::string> candidates = CountryCandidates(flagRandom, withFlag, c);
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const std::string& id) {
                                            return kLookalikePairs.count({c.code, id}) != 0;
                                        }),
                         candidates.end());
        plans.push_back({QuestionKind::Flag, "", c.code, candidates, kFlagPrefix + Lower(c.code) + ".png"});
    }

    const std::vector<AtlasCountry> oneContinent = Without(atlas.Countries(), kTranscontinental);
    SeededRandom continentRandom = stream(QuestionKind::Continent);
    for (const AtlasCountry& c : oneContinent) {
        std::vector<std::string> near, far;
        for (int k = 0; k < kContinentCount; ++k) {
            const Continent other = static_cast<Continent>(k);
            if (other == c.continent) continue;
            (IsNeighbour(c.continent, other) ? near : far).push_back(ContinentId(other));
        }
        plans.push_back({QuestionKind::Continent, c.code, ContinentId(c.continent),
                         Ranked(continentRandom, near, far), ""});
    }

    SeededRandom currencyRandom = stream(QuestionKind::Currency);
    for (const AtlasCountry& c : atlas.Countries()) {
        if (c.currency.empty()) continue;
        std::vector<std::string> near, far;
        for (const AtlasCountry& other : atlas.Countries()) {
            if (other.currency.empty() || other.currency == c.currency) continue;
            std::vector<std::string>& group = other.continent == c.continent ? near : far;
            if (other.continent != c.continent && !IsNeighbour(c.continent, other.continent)) continue;
            if (std::find(group.begin(), group.end(), other.currency) == group.end())
                group.push_back(other.currency);
        }
        // A currency shared with a neighbour continent (the euro in Europe and Africa) must not appear twice.
        far.erase(std::remove_if(far.begin(), far.end(),
                                 [&](const std::string& id) {
                                     return std::find(near.begin(), near.end(), id) != near.end();
                                 }),
                  far.end());
        plans.push_back({QuestionKind::Currency, c.code, c.currency, Ranked(currencyRandom, near, far), ""});
    }

    SeededRandom cityRandom = stream(QuestionKind::City);
    const AtlasNames english("en");
    for (const AtlasCity& city : atlas.Cities()) {
        const AtlasCountry* country = atlas.FindCountry(city.countryCode);
        if (country == nullptr) continue;
        // A city named like its country ("Panama", "St. Kitts") gives its answer away in every language.
        const std::string cityName = english.City(city.zoneId);
        if (cityName.empty() || english.Country(country->code).find(cityName) != std::string::npos) continue;
        plans.push_back({QuestionKind::City, city.zoneId, country->code,
                         CountryCandidates(cityRandom, atlas.Countries(), *country), ""});
    }

    SeededRandom inContinentRandom = stream(QuestionKind::CountryInContinent);
    for (const AtlasCountry& c : oneContinent) {
        std::vector<std::string> near, far;
        for (const AtlasCountry& other : oneContinent) {
            if (other.continent == c.continent) continue;
            (IsNeighbour(c.continent, other.continent) ? near : far).push_back(other.code);
        }
        plans.push_back({QuestionKind::CountryInContinent, ContinentId(c.continent), c.code,
                         Ranked(inContinentRandom, near, far), ""});
    }

    SeededRandom orderRandom(seed ^ 0x5157u);
    orderRandom.Shuffle(plans);
    return plans;
}

// A text may stand in a field of the question file: the file cuts at every comma, knows no line break
// inside a field, unwraps a question in double quotes and keeps spaces, so none of these may appear.
bool FitsField(const std::string& text) {
    if (text.empty()) return false;
    if (text.find_first_of(",\"\r\n") != std::string::npos) return false;
    return text.front() != ' ' && text.back() != ' ';
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string CapitaliseFirst(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (u.isEmpty()) return text;
    const UChar32 first = u.char32At(0);
    u.replace(0, U16_LENGTH(first), icu::UnicodeString(u_toupper(first)));
    std::string out;
    u.toUTF8String(out);
    return out;
}

// The Korean topic particle: 은 after a final consonant, 는 after a vowel, both when the script is not
// Hangul.
std::string KoreanTopicParticle(const std::string& subject) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(subject);
    if (u.isEmpty()) return "은(는)";
    const UChar32 last = u.char32At(u.length() - 1);
    if (last < 0xAC00 || last > 0xD7A3) return "은(는)";
    return (last - 0xAC00) % 28 != 0 ? "은" : "는";
}

std::string Word(const char* pattern, const std::string& subject) {
    std::string text = ReplaceAll(pattern, "{}", subject);
    return ReplaceAll(text, "{T}", KoreanTopicParticle(subject));
}

// The names one language gives to the ids of the plans.
class LanguageNames {
public:
    LanguageNames(const QuestionLanguage& language, const WorldAtlas& atlas)
        : language(language), names(language.icuLocale) {
        std::map<std::string, int> seen;
        for (const AtlasCity& city : atlas.Cities()) ++seen[names.City(city.zoneId)];
        for (const auto& [name, count] : seen)
            if (count > 1) ambiguousCities.insert(name);
    }

    std::string Country(const std::string& code) const { return Tidy(names.Country(code)); }
    std::string Currency(const std::string& iso) const {
        std::string name = Tidy(names.Currency(iso));
        // Some languages name a currency with its code in brackets ("... 兌換マルク (BAM)"): the code says
        // nothing.
        const std::string code = " (" + iso + ")";
        if (name.size() > code.size() && name.compare(name.size() - code.size(), code.size(), code) == 0)
            name.resize(name.size() - code.size());
        return CapitaliseFirst(name);
    }
    std::string Continent(const std::string& id) const { return language.continents[std::stoul(id)]; }
    std::string InContinent(const std::string& id) const { return language.inContinent[std::stoul(id)]; }
    // A city's name, empty when two zones of the table share it (the answer would be arguable).
    std::string City(const std::string& zoneId) const {
        const std::string name = Tidy(names.City(zoneId));
        return ambiguousCities.count(name) != 0 ? std::string() : name;
    }

private:
    std::string Tidy(const std::string& text) const {
        const std::string locale = language.icuLocale;
        // English names in ICU join pairs with "&" ("Trinidad & Tobago"): a player reads "and".
        if (locale == "en") return ReplaceAll(text, " & ", " and ");
        // Russian names shorten islands ("Сейшельские о-ва", "о-в Рождества"): a player reads them whole.
        if (locale == "ru") return ReplaceAll(ReplaceAll(text, "о-ва", "острова"), "о-в ", "остров ");
        return text;
    }

    const QuestionLanguage& language;
    AtlasNames names;
    std::set<std::string> ambiguousCities;
};

struct WordedQuestion {
    std::string question, right;
    std::array<std::string, 3> wrong;
};

std::string AnswerText(const LanguageNames& names, QuestionKind kind, const std::string& id) {
    switch (kind) {
        case QuestionKind::Continent:
            return names.Continent(id);
        case QuestionKind::Currency:
            return names.Currency(id);
        default:
            return names.Country(id);
    }
}

// Words one plan in one language; false when the language cannot word it safely.
bool WordQuestion(const QuestionPlan& plan, const QuestionLanguage& language, const LanguageNames& names,
                  WordedQuestion& out) {
    switch (plan.kind) {
        case QuestionKind::Flag:
            out.question = language.flagQuestion;
            break;
        case QuestionKind::Continent:
            out.question = Word(language.continentQuestion, names.Country(plan.subject));
            break;
        case QuestionKind::Currency:
            out.question = Word(language.currencyQuestion, names.Country(plan.subject));
            break;
        case QuestionKind::CountryInContinent:
            out.question = Word(language.inContinentQuestion, names.InContinent(plan.subject));
            break;
        case QuestionKind::City: {
            const std::string city = names.City(plan.subject);
            if (city.empty() || city == names.Country(plan.right)) return false;
            out.question = Word(language.cityQuestion, city);
            break;
        }
    }
    if (!FitsField(out.question)) return false;
    out.right = AnswerText(names, plan.kind, plan.right);
    if (!FitsField(out.right)) return false;
    std::size_t found = 0;
    for (const std::string& id : plan.candidates) {
        if (found == out.wrong.size()) break;
        const std::string text = AnswerText(names, plan.kind, id);
        if (!FitsField(text) || text == out.right) continue;
        if (std::find(out.wrong.begin(), out.wrong.begin() + found, text) != out.wrong.begin() + found)
            continue;
        out.wrong[found++] = text;
    }
    return found == out.wrong.size();
}

class ProgressBar {
public:
    explicit ProgressBar(int total) : total(total) {}
    void Step(const std::string& label) {
        ++done;
        constexpr int width = 30;
        const int filled = total > 0 ? done * width / total : width;
        std::fprintf(stderr, "\r[%s%s] %3d%% %-40s", std::string(filled, '#').c_str(),
                     std::string(width - filled, '.').c_str(), total > 0 ? done * 100 / total : 100,
                     label.c_str());
        if (done >= total) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

private:
    int total;
    int done = 0;
};

bool WriteWhole(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

std::string ReadWhole(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return ss.str();
}

struct Options {
    fs::path out = QC_CONTENT_DIR;
    std::uint64_t seed = kDefaultSeed;
    fs::path flags = kDefaultFlagFolder;
    fs::path flagsLicense = kDefaultFlagLicense;
    std::vector<const QuestionLanguage*> languages;
};

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
    std::string languageList;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (!hasValue) {
            std::fprintf(stderr, "generate-questions: '%s' needs a value\n", a.c_str());
            return false;
        }
        const std::string& value = args[++i];
        if (a == "--out")
            options.out = value;
        else if (a == "--flags")
            options.flags = value;
        else if (a == "--flags-license")
            options.flagsLicense = value;
        else if (a == "--languages")
            languageList = value;
        else if (a == "--seed") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.seed);
            if (error != std::errc() || end != value.data() + value.size()) {
                std::fprintf(stderr, "generate-questions: bad seed '%s'\n", value.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "generate-questions: unknown option '%s'\n", a.c_str());
            return false;
        }
    }
    if (languageList.empty()) {
        for (const QuestionLanguage& l : kLanguages) options.languages.push_back(&l);
        return true;
    }
    std::stringstream list(languageList);
    for (std::string suffix; std::getline(list, suffix, ',');) {
        const auto* found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                         [&](const QuestionLanguage& l) { return suffix == l.suffix; });
        if (found == std::end(kLanguages)) {
            std::fprintf(stderr, "generate-questions: unknown language '%s'\n", suffix.c_str());
            return false;
        }
        if (std::find(options.languages.begin(), options.languages.end(), found) == options.languages.end())
            options.languages.push_back(found);
    }
    return !options.languages.empty();
}

// Copies the flags the files show, removes flags no file shows any more, and writes the flags' licence note.
bool WritePictures(const Options& options, const std::set<std::string>& pictures, ProgressBar& progress) {
    const fs::path folder = options.out / kPictureFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const std::string& picture : pictures) {
        const fs::path source = options.flags / (picture.substr(std::string(kFlagPrefix).size()));
        if (!fs::copy_file(source, folder / picture, fs::copy_options::overwrite_existing, ec)) {
            Log::Error("GENERATE QUESTIONS: CANNOT COPY FLAG " + source.string());
            return false;
        }
    }
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFlagPrefix, 0) == 0 && entry.path().extension() == ".png" &&
            pictures.count(name) == 0)
            stale.push_back(entry.path());
    }
    for (const fs::path& file : stale) fs::remove(file, ec);
    bool ok = false;
    const std::string license = ReadWhole(options.flagsLicense, ok);
    if (!ok || license.empty()) {
        Log::Error("GENERATE QUESTIONS: FLAG LICENCE NOT FOUND " + options.flagsLicense.string());
        return false;
    }
    const std::string note =
        "The flag pictures flag_<code>.png of this folder are the 320x240 flags of the Debian package\n"
        "iso-flags-png-320x240 (renamed from <code>.png). Its copyright file follows.\n\n" +
        license;
    if (!WriteWhole(folder / kLicenseNote, note)) {
        Log::Error("GENERATE QUESTIONS: CANNOT WRITE " + (folder / kLicenseNote).string());
        return false;
    }
    progress.Step("pictures");
    return true;
}

int Run(const std::vector<std::string>& args) {
    Options options;
    if (!ParseOptions(args, options)) return 2;

    WorldAtlas atlas;
    if (!atlas.Load(kMaxCitiesPerCountry)) return 1;
    const std::vector<QuestionPlan> plans = PlanQuestions(atlas, options.flags, options.seed);

    const fs::path questionFolder = options.out / kQuestionFolder;
    std::error_code ec;
    fs::create_directories(questionFolder, ec);
    if (ec) {
        Log::Error("GENERATE QUESTIONS: CANNOT CREATE " + questionFolder.string());
        return 1;
    }

    ProgressBar progress(static_cast<int>(options.languages.size()) * kKindCount + 1);
    std::set<std::string> pictures;
    std::vector<std::string> report;
    for (const QuestionLanguage* language : options.languages) {
        const LanguageNames names(*language, atlas);
        std::array<int, kKindCount> counts{};
        // Worded kind by kind so the bar moves; the lines keep the planned order through their plan index.
        std::vector<std::pair<std::size_t, std::string>> worded;
        for (int kind = 0; kind < kKindCount; ++kind) {
            for (std::size_t p = 0; p < plans.size(); ++p) {
                const QuestionPlan& plan = plans[p];
                if (static_cast<int>(plan.kind) != kind) continue;
                WordedQuestion q;
                if (!WordQuestion(plan, *language, names, q)) continue;
                worded.emplace_back(p, q.question + "," + q.right + "," + q.wrong[0] + "," + q.wrong[1] +
                                           "," + q.wrong[2] + "," + plan.picture);
                ++counts[kind];
                if (!plan.picture.empty()) pictures.insert(plan.picture);
            }
            progress.Step(std::string(language->suffix) + " " + kKindNames[kind]);
        }
        std::sort(worded.begin(), worded.end());
        std::string text;
        for (std::size_t i = 0; i < worded.size(); ++i) {
            if (i > 0)
                text += '\n';  // the file ends without a line break: a last empty line would be a question
            text += std::to_string(i) + "," + worded[i].second;
        }
        const fs::path file =
            questionFolder / (std::string("Questions") + language->suffix + language->extension);
        if (!WriteWhole(file, text)) {
            Log::Error("GENERATE QUESTIONS: CANNOT WRITE " + file.string());
            return 1;
        }
        std::string line = file.string() + ": " + std::to_string(worded.size()) + " questions (";
        for (int kind = 0; kind < kKindCount; ++kind)
            line += std::string(kind ? ", " : "") + kKindNames[kind] + " " + std::to_string(counts[kind]);
        report.push_back(line + ")");
    }
    if (!WritePictures(options, pictures, progress)) return 1;

    for (const std::string& line : report) std::printf("%s\n", line.c_str());
    std::printf("%s: %zu flag pictures copied, licence note %s\n",
                (options.out / kPictureFolder).string().c_str(), pictures.size(), kLicenseNote);
    return 0;
}

const RegisterCommand reg{"generate-questions",
                          "generate-questions [--out DIR] [--seed N] [--flags DIR] [--flags-license FILE] "
                          "[--languages US,FR,...]: writes the question files of the ten languages (flags, "
                          "continents, currencies, cities) from ICU's data into DIR/questions and the flags "
                          "they show into DIR/ImageQuestions_Sprites",
                          &Run};

}  // namespace

// generate-questions: writes the ten question files of the game from offline data (ICU's world data, the
// GeoNames cities, the Blue Obelisk elements with Kalzium's names, ICU's number rules) and copies the flag
// pictures they show into the question picture folder.
#include <unicode/normalizer2.h>
#include <unicode/rbnf.h>
#include <unicode/tznames.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CityAtlas.h"
#include "Command.h"
#include "ElementTable.h"
#include "EmojiSet.h"
#include "FactChanges.h"
#include "MessageCatalog.h"
#include "QuestionOrder.h"
#include "QuestionTemplates.h"
#include "SeededRandom.h"
#include "TextChecks.h"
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
constexpr const char* kEmojiLicenseNote = "LICENSE-emoji.txt";
constexpr const char* kDataNote = "SOURCES.txt";
constexpr std::size_t kCandidatesKept = 16;
// Cities: each country's largest, and others down to this population, at most this many a country.
constexpr std::uint32_t kLargeCity = 1000000;
constexpr std::uint32_t kSmallestLargestCity = 250000;
constexpr int kMaxCitiesPerCountry = 4;
// Another city of this size with the same name elsewhere makes the answer arguable, unless the asked one
// is this many times larger.
constexpr std::uint32_t kNamesakeCity = 200000;
constexpr std::uint64_t kNamesakeRatio = 5;
constexpr int kRomanQuestions = 190;
// The elements asked about: the first hundred, whose names every language writes with its own letters.
constexpr int kLastAskedElement = 100;
constexpr int kNumberWordQuestions = 190;
constexpr std::size_t kPictureQuestions = 200;

// Flags nearly identical to another country's (Monaco/Indonesia, Chad/Romania): never shown nor offered.
const std::set<std::string> kLookalikeFlags = {"MC", "TD"};
// Flags too alike to be told apart on a trap picture: never offered as a wrong answer for each other.
const std::set<std::pair<std::string, std::string>> kLookalikePairs = {{"NL", "LU"}, {"LU", "NL"}};
// Places the data set counts as cities that a player would not: a city whose country is disputed, and
// boroughs of a larger city.
const std::set<std::string> kNotAskedCities = {"Jerusalem", "Brooklyn", "Queens", "Manhattan", "The Bronx"};
// Countries with land in two continents: any continent answer about them is arguable.
const std::set<std::string> kTranscontinental = {"RU", "TR", "KZ", "AZ", "GE", "AM", "CY",
                                                 "EG", "ID", "TL", "TT", "PA", "YE"};

// A question before it is worded: ids of the subject, of the right answer and of plausible wrong answers
// (best first). Ids are country codes, region numbers, currency codes, GeoNames ids, atomic numbers or
// numbers, by category; `variant` picks the second wording of a category (elements by atomic number).
struct QuestionPlan {
    Category category;
    int variant = 0;
    std::string subject;
    std::string right;
    std::vector<std::string> candidates;
    std::string picture;
};

int Group(Region r) {
    // Central America and the Caribbean lie in North America: never a wrong answer for each other.
    return r == Region::CentralAmerica || r == Region::Caribbean ? static_cast<int>(Region::NorthAmerica)
                                                                  : static_cast<int>(r);
}

std::vector<Region> Neighbours(Region r) {
    switch (r) {
        case Region::Africa:
            return {Region::Europe, Region::Asia};
        case Region::Europe:
            return {Region::Asia, Region::Africa};
        case Region::Asia:
            return {Region::Europe, Region::Oceania, Region::Africa};
        case Region::Oceania:
            return {Region::Asia};
        case Region::NorthAmerica:
        case Region::CentralAmerica:
        case Region::Caribbean:
            return {Region::SouthAmerica};
        case Region::SouthAmerica:
            return {Region::NorthAmerica, Region::CentralAmerica, Region::Caribbean};
    }
    return {};
}

bool IsNeighbour(Region from, Region to) {
    const std::vector<Region> n = Neighbours(from);
    return std::find(n.begin(), n.end(), to) != n.end();
}

// Ids ranked for plausibility: the near group first, then the far one, each in seeded random order.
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
        if (Group(c.region) == Group(country.region))
            near.push_back(c.code);
        else if (IsNeighbour(country.region, c.region))
            far.push_back(c.code);
    }
    return Ranked(random, near, far);
}

std::string RegionId(Region r) {
    return std::to_string(static_cast<int>(r));
}

std::vector<AtlasCountry> Without(const std::vector<AtlasCountry>& all, const std::set<std::string>& excluded) {
    std::vector<AtlasCountry> out;
    for (const AtlasCountry& c : all)
        if (excluded.count(c.code) == 0) out.push_back(c);
    return out;
}

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Numbers near `n` that a player could take for it: one symbol or one digit more or less.
std::vector<std::string> NumberCandidates(SeededRandom& random, int n, int low, int high) {
    std::vector<std::string> near, far;
    for (const int step : {1, 10, 100, 1000}) {
        if (step > n) break;  // 19 is not mistaken for 1019
        for (const int d : {n + step, n - step})
            if (d >= low && d <= high) near.push_back(std::to_string(d));
        for (const int d : {n + 5 * step, n - 5 * step, n + 2 * step, n - 2 * step})
            if (d >= low && d <= high) far.push_back(std::to_string(d));
    }
    std::vector<std::string> ranked = Ranked(random, near, far);
    std::vector<std::string> unique;
    for (const std::string& s : ranked)
        if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
    return unique;
}

// Distinct numbers drawn from the bands, in seeded order.
std::vector<int> DrawNumbers(SeededRandom& random, const std::vector<std::pair<int, int>>& bands, int each) {
    std::vector<int> out;
    std::set<int> seen;
    for (const auto& [low, high] : bands) {
        int drawn = 0;
        for (int tries = 0; drawn < each && tries < each * 20; ++tries) {
            const int n = low + static_cast<int>(random.Below(static_cast<std::size_t>(high - low + 1)));
            if (seen.insert(n).second) {
                out.push_back(n);
                ++drawn;
            }
        }
    }
    return out;
}

struct SourceData {
    WorldAtlas atlas;
    CityAtlas cities;
    ElementTable elements;
    EmojiSet emoji;
    std::vector<AtlasCityEntry> askedCities;
    std::map<std::string, std::set<std::string>> namesakeCountries;  // by city id
    // The translated city names of each language: its regional catalog ("zh_CN") first, then the
    // language's own ("zh") for the names the first lacks.
    std::map<std::string, std::vector<MessageCatalog>> cityCatalogs;

    void LoadCityNames(const FactsInEffect& facts) {
        this->facts = &facts;
        for (const QuestionLanguage& l : kQuestionLanguages) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::TimeZoneNames> zoneNames(
                icu::TimeZoneNames::createInstance(icu::Locale(l.icuLocale), status));
            if (U_SUCCESS(status)) zoneCities[l.icuLocale] = std::move(zoneNames);
            std::vector<MessageCatalog>& list = cityCatalogs[l.catalogLocale];
            if (std::string(l.icuLocale) == "en") continue;
            std::string locale = l.catalogLocale;
            for (;;) {
                MessageCatalog catalog;
                if (catalog.Load(CityAtlas::CatalogFile(locale))) list.push_back(std::move(catalog));
                const std::size_t cut = locale.find('_');
                if (cut == std::string::npos) break;
                locale = locale.substr(0, cut);
            }
            if (list.empty()) Log::Error(std::string("GENERATE QUESTIONS: NO CITY NAMES FOR ") + l.catalogLocale);
        }
    }
    // The city's name in `language`, empty when the data set has none.
    std::string CityName(const QuestionLanguage& language, const AtlasCityEntry& city) const {
        std::string name;
        if (std::string(language.icuLocale) == "en")
            name = city.englishName;
        else if (const auto it = cityCatalogs.find(language.catalogLocale); it != cityCatalogs.end())
            for (const MessageCatalog& catalog : it->second)
                if (name.empty()) name = catalog.Find(city.id);
        // Last, ICU's name for the city its time zone is named after, when it is this very city.
        if (name.empty() && ZoneNamedAfter(city)) name = ZoneCity(language.icuLocale, city.zone);
        return facts != nullptr ? facts->CityName(city.englishName, language.icuLocale, name) : name;
    }
    // A city every language names is one players know.
    bool NamedEverywhere(const AtlasCityEntry& city) const {
        return std::all_of(kQuestionLanguages.begin(), kQuestionLanguages.end(),
                           [&](const QuestionLanguage& l) { return !CityName(l, city).empty(); });
    }

private:
    // The zone "America/Sao_Paulo" is named after São Paulo, not after Rio de Janeiro that shares it.
    // (by the zone's id, or by ICU's English name of its city: "Europe/Kiev" is Kyiv's).
    bool ZoneNamedAfter(const AtlasCityEntry& city) const {
        const std::size_t slash = city.zone.rfind('/');
        if (slash == std::string::npos) return false;
        std::string place = city.zone.substr(slash + 1);
        std::replace(place.begin(), place.end(), '_', ' ');
        const std::string name = Bare(city.englishName);
        return !name.empty() && (name == place || name == Bare(ZoneCity("en", city.zone)));
    }
    // A name without its accents ("São Paulo" -> "Sao Paulo").
    static std::string Bare(const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) return {};
        const icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
        icu::UnicodeString bare;
        for (int32_t i = 0; i < decomposed.length(); ++i)
            if (u_charType(decomposed[i]) != U_NON_SPACING_MARK) bare.append(decomposed[i]);
        std::string out;
        bare.toUTF8String(out);
        return U_SUCCESS(status) ? out : std::string();
    }
    std::string ZoneCity(const std::string& locale, const std::string& zone) const {
        const auto it = zoneCities.find(locale);
        if (it == zoneCities.end() || zone.empty()) return {};
        icu::UnicodeString name;
        it->second->getExemplarLocationName(icu::UnicodeString::fromUTF8(zone), name);
        std::string out;
        name.toUTF8String(out);
        return out;
    }

    const FactsInEffect* facts = nullptr;
    std::map<std::string, std::unique_ptr<icu::TimeZoneNames>> zoneCities;
};

// The cities asked about: each member state's largest city, then the others of kLargeCity or more (at
// most kMaxCitiesPerCountry a country), leaving out those some language has no name for (districts and
// suburbs the data set counts apart) and those whose name a city elsewhere shares that is not far
// smaller (Hyderabad in India and Pakistan). The countries of the far smaller namesakes (London, Canada)
// go into `namesakeCountries`: never a wrong answer for that city.
std::vector<AtlasCityEntry> LargeCities(const SourceData& data,
                                        std::map<std::string, std::set<std::string>>& namesakeCountries) {
    const WorldAtlas& atlas = data.atlas;
    const CityAtlas& cities = data.cities;
    std::map<std::string, std::vector<const AtlasCityEntry*>> byCountry;
    std::map<std::string, std::vector<const AtlasCityEntry*>> namesakes;
    for (const AtlasCityEntry& c : cities.Cities()) {
        if (c.population >= kNamesakeCity) namesakes[c.englishName].push_back(&c);
        if (atlas.FindCountry(c.countryCode) != nullptr) byCountry[c.countryCode].push_back(&c);
    }
    // Whether `c` stands out among the cities of its name; the other countries of the name into `others`.
    auto standsOut = [&](const AtlasCityEntry& c, std::set<std::string>& others) {
        for (const AtlasCityEntry* n : namesakes[c.englishName]) {
            if (n->countryCode == c.countryCode) continue;
            if (static_cast<std::uint64_t>(n->population) * kNamesakeRatio > c.population) return false;
            others.insert(n->countryCode);
        }
        return true;
    };
    std::vector<AtlasCityEntry> out;
    for (auto& [code, list] : byCountry) {
        std::stable_sort(list.begin(), list.end(), [](const AtlasCityEntry* a, const AtlasCityEntry* b) {
            return a->population != b->population ? a->population > b->population : a->id < b->id;
        });
        int kept = 0;
        for (std::size_t i = 0; i < list.size() && kept < kMaxCitiesPerCountry; ++i) {
            const AtlasCityEntry& c = *list[i];
            if (c.population < (kept == 0 ? kSmallestLargestCity : kLargeCity)) break;
            std::set<std::string> others;
            if (!standsOut(c, others) || kNotAskedCities.count(c.englishName) != 0 || !data.NamedEverywhere(c))
                continue;
            if (!others.empty()) namesakeCountries[c.id] = others;
            out.push_back(c);
            ++kept;
        }
    }
    return out;
}

// Every question the content can hold, in no language yet. Each category draws from its own random stream
// so that a change in one (a missing flag, say) leaves the others as they were.
std::vector<QuestionPlan> PlanQuestions(const SourceData& data, const FactsInEffect& facts,
                                        const fs::path& flagFolder, std::uint64_t seed) {
    std::vector<QuestionPlan> plans;
    auto stream = [&](Category k) { return SeededRandom(seed * 1000003ull + static_cast<std::uint64_t>(k)); };
    const std::vector<AtlasCountry>& countries = data.atlas.Countries();

    SeededRandom flagRandom = stream(Category::Flag);
    std::vector<AtlasCountry> withFlag;
    for (const AtlasCountry& c : Without(countries, kLookalikeFlags)) {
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
        plans.push_back({Category::Flag, 0, "", c.code, candidates, kFlagPrefix + Lower(c.code) + ".png"});
    }

    SeededRandom cityRandom = stream(Category::City);
    for (const AtlasCityEntry& city : data.askedCities) {
        const AtlasCountry* country = data.atlas.FindCountry(city.countryCode);
        std::vector<std::string> candidates = CountryCandidates(cityRandom, countries, *country);
        const auto namesake = data.namesakeCountries.find(city.id);
        if (namesake != data.namesakeCountries.end())
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [&](const std::string& id) { return namesake->second.count(id) != 0; }),
                             candidates.end());
        plans.push_back({Category::City, 0, city.id, country->code, candidates, ""});
    }

    const std::vector<AtlasCountry> oneContinent = Without(countries, kTranscontinental);
    SeededRandom continentRandom = stream(Category::Continent);
    for (const AtlasCountry& c : oneContinent) {
        std::vector<std::string> near, far;
        for (int k = 0; k < kRegionCount; ++k) {
            const Region other = static_cast<Region>(k);
            if (Group(other) == Group(c.region)) continue;
            (IsNeighbour(c.region, other) ? near : far).push_back(RegionId(other));
        }
        plans.push_back(
            {Category::Continent, 0, c.code, RegionId(c.region), Ranked(continentRandom, near, far), ""});
    }

    SeededRandom inContinentRandom = stream(Category::CountryInContinent);
    for (const AtlasCountry& c : oneContinent) {
        std::vector<std::string> near, far;
        for (const AtlasCountry& other : oneContinent) {
            if (Group(other.region) == Group(c.region)) continue;
            (IsNeighbour(c.region, other.region) ? near : far).push_back(other.code);
        }
        plans.push_back({Category::CountryInContinent, 0, RegionId(c.region), c.code,
                         Ranked(inContinentRandom, near, far), ""});
    }

    SeededRandom currencyRandom = stream(Category::Currency);
    std::map<std::string, std::string> currencyOf;
    for (const AtlasCountry& c : countries) currencyOf[c.code] = facts.Currency(c.code, c.currency);
    for (const AtlasCountry& c : countries) {
        const std::string& currency = currencyOf[c.code];
        if (currency.empty()) continue;
        // A currency that also pays there (the rand in Lesotho) would be a second right answer; after a
        // change of currency, only the new one counts.
        std::set<std::string> tenders(c.tenders.begin(), c.tenders.end());
        if (currency != c.currency) tenders = {currency};
        std::vector<std::string> near, far;
        for (const AtlasCountry& other : countries) {
            const std::string& theirs = currencyOf[other.code];
            if (theirs.empty() || theirs == currency || tenders.count(theirs) != 0) continue;
            const bool same = Group(other.region) == Group(c.region);
            if (!same && !IsNeighbour(c.region, other.region)) continue;
            std::vector<std::string>& group = same ? near : far;
            if (std::find(group.begin(), group.end(), theirs) == group.end()) group.push_back(theirs);
        }
        // A currency of both groups (the euro in Europe and Africa) must not appear twice.
        far.erase(std::remove_if(far.begin(), far.end(),
                                 [&](const std::string& id) {
                                     return std::find(near.begin(), near.end(), id) != near.end();
                                 }),
                  far.end());
        plans.push_back({Category::Currency, 0, c.code, currency, Ranked(currencyRandom, near, far), ""});
    }

    SeededRandom elementRandom = stream(Category::Element);
    const std::vector<ChemicalElement>& elements = data.elements.Elements();
    for (const ChemicalElement& e : elements) {
        if (e.number > kLastAskedElement) continue;
        // By symbol: elements whose symbol starts alike look most like it.
        std::vector<std::string> near, far;
        for (const ChemicalElement& other : elements) {
            if (other.number == e.number || other.number > kLastAskedElement) continue;
            const bool alike = other.symbol[0] == e.symbol[0] ||
                               std::tolower(static_cast<unsigned char>(other.englishName[0])) ==
                                   std::tolower(static_cast<unsigned char>(e.symbol[0]));
            (alike ? near : far).push_back(std::to_string(other.number));
        }
        plans.push_back({Category::Element, 0, e.symbol, std::to_string(e.number),
                         Ranked(elementRandom, near, far), ""});
        // By atomic number: the neighbours in the table.
        near.clear();
        far.clear();
        for (const ChemicalElement& other : elements) {
            const int gap = std::abs(other.number - e.number);
            if (gap == 0 || other.number > kLastAskedElement) continue;
            if (gap <= 3)
                near.push_back(std::to_string(other.number));
            else if (gap <= 12)
                far.push_back(std::to_string(other.number));
        }
        plans.push_back({Category::Element, 1, std::to_string(e.number), std::to_string(e.number),
                         Ranked(elementRandom, near, far), ""});
    }

    SeededRandom romanRandom = stream(Category::RomanNumeral);
    for (const int n : DrawNumbers(romanRandom, {{4, 99}, {100, 999}, {1000, 2100}}, kRomanQuestions / 3)) {
        plans.push_back({Category::RomanNumeral, 0, std::to_string(n), std::to_string(n),
                         NumberCandidates(romanRandom, n, 1, 3999), ""});
    }
    SeededRandom wordRandom = stream(Category::NumberWord);
    for (const int n : DrawNumbers(wordRandom, {{11, 99}, {100, 999}}, kNumberWordQuestions / 2)) {
        plans.push_back({Category::NumberWord, 0, std::to_string(n), std::to_string(n),
                         NumberCandidates(wordRandom, n, 1, 9999), ""});
    }

    SeededRandom pictureRandom = stream(Category::Picture);
    std::vector<PictureEmoji> pictures = data.emoji.Emoji();
    pictureRandom.Shuffle(pictures);
    if (pictures.size() > kPictureQuestions) pictures.resize(kPictureQuestions);
    auto hex = [](char32_t c) {
        char text[16];
        std::snprintf(text, sizeof(text), "%x", static_cast<unsigned>(c));
        return std::string(text);
    };
    for (const PictureEmoji& e : pictures) {
        // Wrong answers: things of the same kind first (other fruit for a fruit).
        std::vector<std::string> near, far;
        for (const PictureEmoji& other : data.emoji.Emoji()) {
            if (other.code == e.code) continue;
            (other.subgroup == e.subgroup ? near : far).push_back(hex(other.code));
        }
        plans.push_back({Category::Picture, 0, hex(e.code), hex(e.code), Ranked(pictureRandom, near, far),
                         EmojiSet::PictureName(e.code)});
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
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string CapitaliseFirst(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (u.isEmpty()) return text;
    const UChar32 first = u.char32At(0);
    u.replace(0, U16_LENGTH(first), icu::UnicodeString(u_toupper(first)));
    return ToUtf8(u);
}

bool IsCjkLetter(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
           script == USCRIPT_HANGUL || c == 0x30FC || c == 0x30FB;
}

bool IsKatakana(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_KATAKANA || c == 0x30FC;
}

// Japanese and Chinese write no space between words: ICU's names keep a few ("チェコ コルナ"). Japanese
// joins two foreign words with a middle dot ("チェコ・コルナ"); otherwise the space goes.
std::string WithoutCjkSpaces(const std::string& text, bool japanese) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString out;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (c == ' ' && i > 0 && i + 1 < u.length()) {
            const UChar32 before = u.char32At(u.moveIndex32(i, -1)), after = u.char32At(i + 1);
            if (IsCjkLetter(before) && IsCjkLetter(after)) {
                if (japanese && IsKatakana(before) && IsKatakana(after)) out.append(static_cast<UChar32>(0x30FB));
                continue;
            }
        }
        out.append(c);
    }
    return ToUtf8(out);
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

// The words of a text, lower case: letters and digits only.
std::vector<icu::UnicodeString> Words(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.toLower();
    std::vector<icu::UnicodeString> words(1);
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (u_isalnum(c))
            words.back().append(c);
        else if (!words.back().isEmpty())
            words.emplace_back();
    }
    if (words.back().isEmpty()) words.pop_back();
    return words;
}

// True when `answer` tells itself from `subject`: a word of four letters or more that begins like a word
// of the subject ("South Africa" and "South African Rand", "Япония" and "японская иена"), or, in CJK
// writing, two letters in a row that both hold ("南アフリカ" and "アフリカ"); or a word inside the other.
bool Reveals(const std::string& subject, const std::string& answer) {
    const std::vector<icu::UnicodeString> a = Words(subject), b = Words(answer);
    // "US Dollar" for the United States, "UAE Dirham" for the United Arab Emirates.
    if (a.size() >= 2) {
        icu::UnicodeString initials;
        for (const icu::UnicodeString& w : a) initials.append(w.char32At(0));
        for (const icu::UnicodeString& y : b)
            if (y == initials) return true;
    }
    for (const icu::UnicodeString& x : a) {
        for (const icu::UnicodeString& y : b) {
            int32_t common = 0;
            while (common < x.length() && common < y.length() && x[common] == y[common]) ++common;
            const int32_t shorter = std::min(x.length(), y.length());
            if (common >= 4 && common >= shorter - 3) return true;
            // A word inside a compound ("Südafrika" and "Afrika").
            if (shorter >= 4 && (x.indexOf(y) >= 0 || y.indexOf(x) >= 0)) return true;
            // CJK words: any two letters in a row shared.
            for (int32_t i = 0; i + 1 < x.length(); ++i) {
                if (!IsCjkLetter(x[i]) || !IsCjkLetter(x[i + 1])) continue;
                if (y.indexOf(x.tempSubString(i, 2)) >= 0) return true;
            }
        }
    }
    return false;
}

// The names one language gives to the ids of the plans.
class LanguageNames {
public:
    LanguageNames(const QuestionLanguage& language, const SourceData& data, const FactsInEffect& facts)
        : language(language), facts(facts), names(language.icuLocale) {
        MessageCatalog elementCatalog;
        const bool english = std::string(language.icuLocale) == "en";
        if (!english && !elementCatalog.Load(ElementTable::CatalogFile(language.catalogLocale)))
            Log::Error(std::string("GENERATE QUESTIONS: NO ELEMENT NAMES FOR ") + language.catalogLocale);
        std::map<std::string, int> seen;
        for (const AtlasCityEntry& c : data.askedCities) {
            const std::string name = data.CityName(language, c);
            if (name.empty()) continue;
            cities[c.id] = Tidy(name);
            ++seen[cities[c.id]];
        }
        // Two asked cities of one name in this language: neither answer would be sure.
        for (auto it = cities.begin(); it != cities.end();)
            it = seen[it->second] > 1 ? cities.erase(it) : std::next(it);
        for (const ChemicalElement& e : data.elements.Elements()) {
            if (e.number > kLastAskedElement) continue;
            const std::string name = english ? e.englishName : elementCatalog.Find(e.englishName);
            if (!name.empty()) elements[std::to_string(e.number)] = CapitaliseFirst(Tidy(name));
            symbols[std::to_string(e.number)] = e.symbol;
        }
        for (const auto& [code, name] : EmojiSet::Names(language.icuLocale)) {
            char id[16];
            std::snprintf(id, sizeof(id), "%x", static_cast<unsigned>(code));
            emojiNames[id] = CapitaliseFirst(Tidy(name));
        }
        UErrorCode status = U_ZERO_ERROR;
        spellout = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                                icu::Locale(language.icuLocale), status);
        if (U_FAILURE(status)) spellout.reset();
        status = U_ZERO_ERROR;
        roman = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_NUMBERING_SYSTEM, icu::Locale::getRoot(),
                                                             status);
        if (U_FAILURE(status)) roman.reset();
    }

    std::string Country(const std::string& code) const {
        return Tidy(facts.CountryName(code, language.icuLocale, names.Country(code)));
    }
    std::string Currency(const std::string& iso) const {
        std::string name = Tidy(facts.CurrencyName(iso, language.icuLocale, names.Currency(iso)));
        // Some languages name a currency with its code in brackets ("... 兌換マルク (BAM)"): the code says
        // nothing.
        const std::string code = " (" + iso + ")";
        if (name.size() > code.size() && name.compare(name.size() - code.size(), code.size(), code) == 0)
            name.resize(name.size() - code.size());
        return CapitaliseFirst(name);
    }
    std::string Region(const std::string& id) const { return language.regions[Shown(id)]; }
    std::string InRegion(const std::string& id) const { return language.inRegion[Shown(id)]; }
    std::string City(const std::string& id) const {
        const auto it = cities.find(id);
        return it == cities.end() ? std::string() : it->second;
    }
    std::string Element(const std::string& number) const {
        const auto it = elements.find(number);
        return it == elements.end() ? std::string() : it->second;
    }
    std::string Emoji(const std::string& id) const {
        const auto it = emojiNames.find(id);
        return it == emojiNames.end() ? std::string() : it->second;
    }
    std::string Symbol(const std::string& number) const {
        const auto it = symbols.find(number);
        return it == symbols.end() ? std::string() : it->second;
    }
    std::string NumberWords(const std::string& number) const {
        if (!spellout) return {};
        icu::UnicodeString u;
        spellout->format(static_cast<int32_t>(std::stoi(number)), u);
        // German joins its number words with soft hyphens, which no sign shows.
        u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00AD)), icu::UnicodeString());
        return ToUtf8(u);
    }
    std::string Roman(const std::string& number) const {
        if (!roman) return {};
        icu::UnicodeString u;
        icu::FieldPosition position;
        UErrorCode status = U_ZERO_ERROR;
        roman->format(static_cast<int32_t>(std::stoi(number)), icu::UnicodeString("%roman-upper"), u, position,
                      status);
        return U_FAILURE(status) ? std::string() : ToUtf8(u);
    }

private:
    std::size_t Shown(const std::string& id) const {
        const auto r = static_cast<::Region>(std::stoi(id));
        return static_cast<std::size_t>(language.splitsAmericas ? static_cast<int>(r) : Group(r));
    }
    std::string Tidy(const std::string& text) const {
        const std::string locale = language.icuLocale;
        // English names in ICU join pairs with "&" ("Trinidad & Tobago"): a player reads "and".
        if (locale == "en") return ReplaceAll(text, " & ", " and ");
        // Russian names shorten islands ("Сейшельские о-ва", "о-в Рождества"): a player reads them whole.
        if (locale == "ru") return ReplaceAll(ReplaceAll(text, "о-ва", "острова"), "о-в ", "остров ");
        if (locale == "ja" || locale == "zh") return WithoutCjkSpaces(text, locale == "ja");
        return text;
    }

    const QuestionLanguage& language;
    const FactsInEffect& facts;
    AtlasNames names;
    std::map<std::string, std::string> cities, elements, symbols, emojiNames;
    std::unique_ptr<icu::RuleBasedNumberFormat> spellout, roman;
};

struct WordedQuestion {
    std::string question, right;
    std::array<std::string, 3> wrong;
};

std::string AnswerText(const LanguageNames& names, Category category, const std::string& id) {
    switch (category) {
        case Category::Continent:
            return names.Region(id);
        case Category::Currency:
            return names.Currency(id);
        case Category::Element:
            return names.Element(id);
        case Category::RomanNumeral:
        case Category::NumberWord:
            return id;
        case Category::Picture:
            return names.Emoji(id);
        default:
            return names.Country(id);
    }
}

// How the generated texts must show: the trap sign's fonts and width.
struct Sign {
    const SignFonts& fonts;
    float width;
};

// A text that shows well in `language`: its own letters, and for an answer, room on the sign.
bool ShowsWell(const QuestionLanguage& language, const std::string& text, const Sign* sign) {
    if (!FitsField(text) || !ScriptFaults(language, text).empty()) return false;
    return sign == nullptr || sign->fonts.Fits(text, sign->width);
}

// Words one plan in one language; false when the language cannot word it safely.
bool WordQuestion(const QuestionPlan& plan, const QuestionLanguage& language, const LanguageNames& names,
                  const Sign& sign, WordedQuestion& out) {
    std::string subject;
    const char* pattern = nullptr;
    switch (plan.category) {
        case Category::Flag:
            pattern = language.flagQuestion;
            break;
        case Category::City:
            subject = names.City(plan.subject);
            pattern = language.cityQuestion;
            break;
        case Category::Continent:
            subject = names.Country(plan.subject);
            pattern = language.continentQuestion;
            break;
        case Category::CountryInContinent:
            subject = names.InRegion(plan.subject);
            pattern = language.inContinentQuestion;
            break;
        case Category::Currency:
            subject = names.Country(plan.subject);
            pattern = language.currencyQuestion;
            break;
        case Category::Element:
            subject = plan.variant == 0 ? names.Symbol(plan.right) : plan.subject;
            pattern = plan.variant == 0 ? language.symbolQuestion : language.atomicNumberQuestion;
            break;
        case Category::RomanNumeral:
            subject = names.Roman(plan.subject);
            pattern = language.romanQuestion;
            break;
        case Category::NumberWord:
            subject = names.NumberWords(plan.subject);
            pattern = language.numberWordQuestion;
            break;
        case Category::Picture:
            pattern = language.pictureQuestion;
            break;
    }
    const bool shown = plan.category == Category::Flag || plan.category == Category::Picture;
    if (!shown && subject.empty()) return false;
    out.question = Word(pattern, subject);
    if (!ShowsWell(language, out.question, nullptr)) return false;
    out.right = AnswerText(names, plan.category, plan.right);
    if (!ShowsWell(language, out.right, &sign)) return false;
    // No answer the question already tells, in so many words or by its look.
    icu::UnicodeString question = icu::UnicodeString::fromUTF8(out.question), right = icu::UnicodeString::fromUTF8(out.right);
    if (question.foldCase().indexOf(right.foldCase()) >= 0) return false;
    if (!subject.empty() && Reveals(subject, out.right)) return false;
    std::size_t found = 0;
    for (const std::string& id : plan.candidates) {
        if (found == out.wrong.size()) break;
        const std::string text = AnswerText(names, plan.category, id);
        if (text == out.right || !ShowsWell(language, text, &sign)) continue;
        // A picture's wrong answer must not name it too ("Dog" for the dog's face).
        if (plan.category == Category::Picture && (Reveals(text, out.right) || Reveals(out.right, text))) continue;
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
    std::string date = TodayUtc();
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
        else if (a == "--date") {
            if (!IsCalendarDay(value)) {
                std::fprintf(stderr, "generate-questions: bad date '%s' (YYYY-MM-DD)\n", value.c_str());
                return false;
            }
            options.date = value;
        } else if (a == "--seed") {
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.seed);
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
        for (const QuestionLanguage& l : kQuestionLanguages) options.languages.push_back(&l);
        return true;
    }
    std::stringstream list(languageList);
    for (std::string suffix; std::getline(list, suffix, ',');) {
        const QuestionLanguage* found = FindQuestionLanguage(suffix);
        if (found == nullptr) {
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
        if (picture.rfind(EmojiSet::kPicturePrefix, 0) == 0) {
            const std::string hex = picture.substr(std::string(EmojiSet::kPicturePrefix).size());
            const auto code = static_cast<char32_t>(std::stoul(hex.substr(0, hex.find('.')), nullptr, 16));
            if (!EmojiSet::Render(code, (folder / picture).string())) {
                Log::Error("GENERATE QUESTIONS: CANNOT DRAW " + picture);
                return false;
            }
            continue;
        }
        const fs::path source = options.flags / (picture.substr(std::string(kFlagPrefix).size()));
        if (!fs::copy_file(source, folder / picture, fs::copy_options::overwrite_existing, ec)) {
            Log::Error("GENERATE QUESTIONS: CANNOT COPY FLAG " + source.string());
            return false;
        }
    }
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool generated = name.rfind(kFlagPrefix, 0) == 0 || name.rfind(EmojiSet::kPicturePrefix, 0) == 0;
        if (generated && entry.path().extension() == ".png" && pictures.count(name) == 0)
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
    const std::string emojiLicense = ReadWhole(EmojiSet::kFontLicense, ok);
    if (!ok || emojiLicense.empty()) {
        Log::Error(std::string("GENERATE QUESTIONS: EMOJI LICENCE NOT FOUND ") + EmojiSet::kFontLicense);
        return false;
    }
    const std::string emojiNote =
        "The pictures emoji_<code>.png of this folder are the emoji of that Unicode code point as drawn by\n"
        "Noto Color Emoji, Debian package fonts-noto-color-emoji (images Apache-2.0, font SIL OFL 1.1).\n"
        "Their names in every language are Unicode CLDR's emoji annotations (Unicode License), Debian\n"
        "package unicode-cldr-core. The package's copyright file follows.\n\n" +
        emojiLicense;
    if (!WriteWhole(folder / kEmojiLicenseNote, emojiNote)) {
        Log::Error("GENERATE QUESTIONS: CANNOT WRITE " + (folder / kEmojiLicenseNote).string());
        return false;
    }
    progress.Step("pictures");
    return true;
}

// Where the facts of the files come from, with the dated changes applied on top of the packages' data.
std::string SourcesNote(const std::string& date) {
    std::string note =
        "Sources of the generated question files (quizcrowd-content generate-questions)\n\n"
        "Countries, regions, currencies, number words and Roman numerals: ICU's locale data (Unicode CLDR),\n"
        "Debian package libicu72; Unicode License.\n"
        "Cities and their populations and names: GeoNames (https://www.geonames.org), CC BY 4.0, as shipped\n"
        "by the Debian packages libgeonames0 and libgeonames-common; the names are GeoNames' own.\n"
        "Chemical elements (symbols, atomic numbers): the Blue Obelisk Data Repository, MIT License, and\n"
        "their names in every language: the translations of KDE's Kalzium, GPL-2+; both from the Debian\n"
        "package kalzium-data.\n"
        "Flags and pictures: see ../ImageQuestions_Sprites/LICENSE-flags.txt and LICENSE-emoji.txt.\n\n"
        "Changes newer than these packages, applied as of " + date + ":\n";
    for (const FactChange& change : FactChanges()) {
        if (std::string(change.from) > date) continue;
        note += std::string("- from ") + change.from + ": " + change.subject +
                (change.locale[0] != '\0' ? std::string(" (") + change.locale + ")" : std::string()) + " -> " +
                change.value + ". " + change.source + "\n";
    }
    return note;
}

int Run(const std::vector<std::string>& args) {
    Options options;
    if (!ParseOptions(args, options)) return 2;

    SourceData data;
    if (!data.atlas.Load() || !data.cities.Load() || !data.elements.Load() || !data.emoji.Load()) return 1;
    const FactsInEffect facts(options.date);
    data.LoadCityNames(facts);
    data.askedCities = LargeCities(data, data.namesakeCountries);
    const std::vector<QuestionPlan> plans = PlanQuestions(data, facts, options.flags, options.seed);

    const fs::path questionFolder = options.out / kQuestionFolder;
    std::error_code ec;
    fs::create_directories(questionFolder, ec);
    if (ec) {
        Log::Error("GENERATE QUESTIONS: CANNOT CREATE " + questionFolder.string());
        return 1;
    }

    const SignFonts fonts;
    if (!fonts.Ready()) {
        Log::Error("GENERATE QUESTIONS: THE SIGN FONTS (DEJAVU SANS BOLD, WENQUANYI MICRO HEI) ARE MISSING");
        return 1;
    }
    const Sign sign{fonts, NarrowestTrapWidth() - kSignMargin};

    ProgressBar progress(static_cast<int>(options.languages.size()) + 1);
    std::set<std::string> pictures;
    std::vector<std::string> report;
    for (const QuestionLanguage* language : options.languages) {
        const LanguageNames names(*language, data, facts);
        std::vector<std::string> lines;
        std::vector<int> categories;
        std::vector<std::string> pictureOf;
        for (const QuestionPlan& plan : plans) {
            WordedQuestion q;
            if (!WordQuestion(plan, *language, names, sign, q)) continue;
            lines.push_back(q.question + "," + q.right + "," + q.wrong[0] + "," + q.wrong[1] + "," + q.wrong[2] +
                            "," + plan.picture);
            categories.push_back(static_cast<int>(plan.category));
            pictureOf.push_back(plan.picture);
        }
        SeededRandom orderRandom(options.seed ^ 0x0D0Eu);
        const std::vector<std::size_t> order = SpreadOrder(categories, kCategoryCount, orderRandom);
        std::array<int, kCategoryCount> counts{};
        std::string text;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0) text += '\n';  // the file ends without a line break: a last empty line would be a question
            text += std::to_string(i) + "," + lines[order[i]];
            ++counts[static_cast<std::size_t>(categories[order[i]])];
            if (!pictureOf[order[i]].empty()) pictures.insert(pictureOf[order[i]]);
        }
        const fs::path file = questionFolder / (std::string("Questions") + language->suffix + language->extension);
        if (!WriteWhole(file, text)) {
            Log::Error("GENERATE QUESTIONS: CANNOT WRITE " + file.string());
            return 1;
        }
        std::string line = file.string() + ": " + std::to_string(order.size()) + " questions (";
        for (int c = 0; c < kCategoryCount; ++c)
            line += std::string(c ? ", " : "") + CategoryName(static_cast<Category>(c)) + " " +
                    std::to_string(counts[static_cast<std::size_t>(c)]);
        report.push_back(line + ")");
        progress.Step(language->suffix);
    }
    if (!WriteWhole(questionFolder / kDataNote, SourcesNote(options.date))) {
        Log::Error("GENERATE QUESTIONS: CANNOT WRITE " + (questionFolder / kDataNote).string());
        return 1;
    }
    if (!WritePictures(options, pictures, progress)) return 1;

    for (const std::string& line : report) std::printf("%s\n", line.c_str());
    std::printf("%s: %zu pictures (flags copied, emoji drawn), licence notes %s and %s\n",
                (options.out / kPictureFolder).string().c_str(), pictures.size(), kLicenseNote, kEmojiLicenseNote);
    return 0;
}

const RegisterCommand reg{"generate-questions",
                          "generate-questions [--out DIR] [--seed N] [--date YYYY-MM-DD] [--flags DIR] "
                          "[--flags-license FILE] [--languages US,FR,...]: writes the question files of the ten "
                          "languages (flags, cities, continents, currencies, chemical elements, Roman numerals, "
                          "number words, pictures) into DIR/questions with the facts in effect on the date (today by "
                          "default), and the flags they show into DIR/ImageQuestions_Sprites",
                          &Run};

}  // namespace

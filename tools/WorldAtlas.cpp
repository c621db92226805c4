/*
 * Builds a list of countries from ICU's region and currency data, and gives their names and
 * currency names in one display language. Load walks the fixed table of country codes, asks the
 * helpers for each one's region and currencies, and keeps those whose region can be found;
 * FindCountry then searches that list, so it finds nothing before Load has run. AtlasNames works
 * without the list: its constructor opens ICU's region names for a locale, and its two lookups
 * read from them or from ICU directly. Missing data shows up as empty strings, empty lists, null
 * or false, not as exceptions.
 */
#include "WorldAtlas.h"

#include <unicode/locid.h>
#include <unicode/region.h>
#include <unicode/strenum.h>
#include <unicode/uenum.h>
#include <unicode/ucurr.h>
#include <unicode/ures.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Log.h"

namespace {

// The 193 member states of the United Nations: the countries a player is asked about. ICU knows many more
// territories (dependencies, Antarctica, disputed areas) that would make answers arguable.
constexpr const char* kMemberStates[] = {
    // Africa
    "DZ", "AO", "BJ", "BW", "BF", "BI", "CV", "CM", "CF", "TD", "KM", "CG", "CD", "CI", "DJ", "EG", "GQ",
    "ER", "SZ", "ET", "GA", "GM", "GH", "GN", "GW", "KE", "LS", "LR", "LY", "MG", "MW", "ML", "MR", "MU",
    "MA", "MZ", "NA", "NE", "NG", "RW", "ST", "SN", "SC", "SL", "SO", "ZA", "SS", "SD", "TZ", "TG", "TN",
    "UG", "ZM", "ZW",
    // Asia
    "AF", "AM", "AZ", "BH", "BD", "BT", "BN", "KH", "CN", "CY", "GE", "IN", "ID", "IR", "IQ", "IL", "JP",
    "JO", "KZ", "KW", "KG", "LA", "LB", "MY", "MV", "MN", "MM", "NP", "KP", "OM", "PK", "PH", "QA", "KR",
    "SA", "SG", "LK", "SY", "TJ", "TH", "TL", "TR", "TM", "AE", "UZ", "VN", "YE",
    // Europe
    "AL", "AD", "AT", "BY", "BE", "BA", "BG", "HR", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IS",
    "IE", "IT", "LV", "LI", "LT", "LU", "MT", "MD", "MC", "ME", "NL", "MK", "NO", "PL", "PT", "RO", "RU",
    "SM", "RS", "SK", "SI", "ES", "SE", "CH", "UA", "GB",
    // Americas
    "AG", "AR", "BS", "BB", "BZ", "BO", "BR", "CA", "CL", "CO", "CR", "CU", "DM", "DO", "EC", "SV", "GD",
    "GT", "GY", "HT", "HN", "JM", "MX", "NI", "PA", "PY", "PE", "KN", "LC", "VC", "SR", "TT", "US", "UY",
    "VE",
    // Oceania
    "AU", "FJ", "KI", "MH", "FM", "NR", "NZ", "PW", "PG", "WS", "SB", "TO", "TV", "VU"};

// Countries whose standard name in ICU reads like a code ("Congo - Kinshasa"): the variant name is clearer.
constexpr const char* kVariantNamed[] = {"CD", "CG"};

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Maps a country code through ICU's containment tree, where regions carry UN numeric codes. Four
// continents map directly, while the Americas (019) are split by subcontinent: "BR" gives 019,
// then 005, so SouthAmerica. On false, out is left as it was.
bool RegionOf(const char* code, Region& out) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Region* region = icu::Region::getInstance(code, status);
    if (U_FAILURE(status) || region == nullptr) return false;
    const icu::Region* continent = region->getContainingRegion(URGN_CONTINENT);
    if (continent == nullptr) return false;
    const std::string c = continent->getRegionCode();
    if (c == "002")
        out = Region::Africa;
    else if (c == "142")
        out = Region::Asia;
    else if (c == "150")
        out = Region::Europe;
    else if (c == "009")
        out = Region::Oceania;
    else if (c == "019") {
        // A missing subcontinent becomes an empty string, which matches no branch and ends as
        // NorthAmerica. "MX" lands there too: its 013 is turned down by the extra test.
        const icu::Region* sub = region->getContainingRegion(URGN_SUBCONTINENT);
        const std::string s = sub != nullptr ? sub->getRegionCode() : "";
        // Mexico is in Central America for the UN, in North America for every player.
        if (s == "005")
            out = Region::SouthAmerica;
        else if (s == "013" && std::string(code) != "MX")
            out = Region::CentralAmerica;
        else if (s == "029")
            out = Region::Caribbean;
        else
            out = Region::NorthAmerica;
    } else
        return false;
    return true;
}

// ICU reads the country from a locale id, so the code is put behind the undetermined language:
// "FR" becomes "und_FR" and yields "EUR". The buffer holds three letters and the terminator.
// Failure, another length, or "XXX", the ISO code for no currency, gives an empty string.
std::string CurrencyOf(const std::string& code) {
    UChar buffer[4] = {0, 0, 0, 0};
    UErrorCode status = U_ZERO_ERROR;
    const std::string locale = "und_" + code;
    const int32_t length = ucurr_forLocale(locale.c_str(), buffer, 4, &status);
    if (U_FAILURE(status) || length != 3) return {};
    const std::string iso = ToUtf8(icu::UnicodeString(buffer, length));
    return iso == "XXX" ? std::string() : iso;
}

// The currencies in use in a country (ICU's commonly used currencies of the region).
std::vector<std::string> TendersOf(const std::string& code) {
    std::vector<std::string> out;
    const std::string locale = "und_" + code;
    UErrorCode status = U_ZERO_ERROR;
    // The true argument limits the answer to commonly used currencies; false would bring in others
    // as well.
    UEnumeration* values = ucurr_getKeywordValuesForLocale("currency", locale.c_str(), true, &status);
    int32_t length = 0;
    while (values != nullptr && U_SUCCESS(status)) {
        const char* value = uenum_next(values, &length, &status);
        if (value == nullptr) break;
        // The text belongs to the enumeration and may be overwritten by the next step, so it is
        // copied here.
        out.emplace_back(value, static_cast<std::size_t>(length));
    }
    uenum_close(values);
    return out;
}

}  // namespace

bool WorldAtlas::Load() {
    // Clearing first keeps a second Load from doubling the entries, but it also invalidates
    // pointers handed out earlier by FindCountry.
    countries.clear();
    for (const char* code : kMemberStates) {
        // Africa is only a starting value: RegionOf overwrites it, or the entry is dropped below.
        AtlasCountry country{code, Region::Africa, CurrencyOf(code), TendersOf(code)};
        if (!RegionOf(code, country.region)) {
            Log::Error(std::string("WORLD ATLAS: NO CONTINENT FOR ") + code);
            continue;
        }
        countries.push_back(country);
    }
    // A single unplaced country is logged and skipped; Load fails only when not one could be
    // placed.
    if (countries.empty()) {
        Log::Error("WORLD ATLAS: ICU REGION DATA MISSING");
        return false;
    }
    return true;
}

// Compares exactly, so "fr" does not find "FR". The pointer leads into the vector and holds until
// the next Load or the end of the atlas.
const AtlasCountry* WorldAtlas::FindCountry(const std::string& code) const {
    for (const AtlasCountry& c : countries)
        if (c.code == code) return &c;
    return nullptr;
}

struct AtlasNames::Impl {
    // Kept as text beside the Locale object because the C currency call takes an id string.
    std::string localeId;
    icu::Locale locale;
    UResourceBundle* regionBundle = nullptr;
    // Null means there are no variant names to use, and Country then falls back to the standard
    // name.
    UResourceBundle* variants = nullptr;
};

AtlasNames::AtlasNames(const std::string& icuLocale) : impl(std::make_unique<Impl>()) {
    impl->localeId = icuLocale;
    impl->locale = icu::Locale(icuLocale.c_str());
    UErrorCode status = U_ZERO_ERROR;
    impl->regionBundle = ures_open(U_ICUDATA_NAME "-region", icuLocale.c_str(), &status);
    if (U_SUCCESS(status))
        impl->variants = ures_getByKey(impl->regionBundle, "Countries%variant", nullptr, &status);
    // Catches a failure of either call above. The region bundle stays open for the destructor to
    // close.
    if (U_FAILURE(status)) {
        ures_close(impl->variants);
        impl->variants = nullptr;
    }
}

AtlasNames::~AtlasNames() {
    ures_close(impl->variants);
    ures_close(impl->regionBundle);
}

// For the codes in kVariantNamed the variant text is tried first; if it is absent or empty, the
// code goes on to the standard display name like the others.
std::string AtlasNames::Country(const std::string& code) const {
    const bool useVariant = std::any_of(std::begin(kVariantNamed), std::end(kVariantNamed),
                                        [&](const char* c) { return code == c; });
    if (useVariant && impl->variants != nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        const UChar* text = ures_getStringByKey(impl->variants, code.c_str(), &length, &status);
        if (U_SUCCESS(status) && length > 0) return ToUtf8(icu::UnicodeString(text, length));
    }
    icu::UnicodeString name;
    icu::Locale("und", code.c_str()).getDisplayCountry(impl->locale, name);
    return ToUtf8(name);
}

// Asks ICU for the long name, for example "Euro" rather than the symbol. The code must be UTF-16
// with a terminator, hence the conversion and getTerminatedBuffer. An empty result means there is
// no name to show.
std::string AtlasNames::Currency(const std::string& isoCode) const {
    icu::UnicodeString iso = icu::UnicodeString::fromUTF8(isoCode);
    UBool isChoiceFormat = false;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar* text = ucurr_getName(iso.getTerminatedBuffer(), impl->localeId.c_str(), UCURR_LONG_NAME,
                                      &isChoiceFormat, &length, &status);
    if (U_FAILURE(status) || text == nullptr) return {};
    const std::string name = ToUtf8(icu::UnicodeString(text, length));
    // ICU answers with the bare code when it has no name in this language: that is no answer to show.
    return name == isoCode ? std::string() : name;
}

// Reading replies and level data into records by field name.
#include <gtest/gtest.h>

#include "platform/core/Json.h"

namespace {
using nlohmann::json;

// Checks how JSON is read into plain records: each record has a ReadJson that asks the JsonReader
// for its fields by name, and the reader collects the error. A field that is absent, null or bad
// leaves the member at its default, and only a bad one makes the read fail. The tests run from a
// table of single fields to nested lists, then to scalars read as text and to parsing and writing
// whole lines.
struct GeoRecord {
    // Defaults such as "none", -1 and 0.5 differ from an empty or zeroed value, so a member that
    // was wrongly overwritten shows in the comparison.
    std::string country_code_iso3 = "none";
    int population = -1;
    float latitude = 0.5f;
    bool in_eu = false;
    std::vector<std::string> languages{"default"};

    bool ReadJson(JsonReader& r, const json& j) {
        bool ok = r.Read(j, "country_code_iso3", country_code_iso3);
        // &= still calls Read after an earlier field failed, so one bad field doesn't cost the
        // record the good ones after it.
        ok &= r.Read(j, "population", population);
        ok &= r.Read(j, "latitude", latitude);
        ok &= r.Read(j, "in_eu", in_eu);
        ok &= r.Read(j, "languages", languages);
        return ok;
    }
};

struct ReadCase {
    const char* name;
    const char* text;
    bool ok;
    const char* errorPart;  // a piece of the error text (the field's name) when not ok
    // These are compared for failing cases too: the good fields of a bad reply must still arrive.
    std::string country;
    int population;
    float latitude;
    bool inEu;
    std::vector<std::string> languages;
};

TEST(JsonReaderTest, FieldsAreReadByNameWithDefaultsAndNamedErrors) {
    const std::vector<std::string> def{"default"};
    // The edges: 3.0 fits an int but 2.5 doesn't, and 12345678901 is over the 2147483647 a 32-bit
    // int can hold. One bad item refuses the whole list, so ["fr",7] leaves the default and not a
    // list with just "fr".
    const std::vector<ReadCase> cases = {
        {"all fields",
         R"({"country_code_iso3":"FRA","population":67000000,"latitude":48.8,"in_eu":true,"languages":["fr","br"]})",
         true,
         "",
         "FRA",
         67000000,
         48.8f,
         true,
         {"fr", "br"}},
        {"none present", "{}", true, "", "none", -1, 0.5f, false, def},
        {"unknown fields ignored", R"({"ip":"1.2.3.4","org":{"x":1},"country_code_iso3":"DEU"})", true, "",
         "DEU", -1, 0.5f, false, def},
        {"null keeps default", R"({"country_code_iso3":null,"population":null})", true, "", "none", -1, 0.5f,
         false, def},
        {"whole float for int", R"({"population":3.0})", true, "", "none", 3, 0.5f, false, def},
        {"int for float", R"({"latitude":2})", true, "", "none", -1, 2.0f, false, def},
        {"text for int", R"({"population":"12","country_code_iso3":"ITA"})", false, "'population'", "ITA", -1,
         0.5f, false, def},
        {"fraction for int", R"({"population":2.5})", false, "'population'", "none", -1, 0.5f, false, def},
        {"int out of range", R"({"population":12345678901})", false, "'population'", "none", -1, 0.5f, false,
         def},
        {"number for text", R"({"country_code_iso3":250})", false, "'country_code_iso3'", "none", -1, 0.5f,
         false, def},
        {"text for bool", R"({"in_eu":"true"})", false, "'in_eu'", "none", -1, 0.5f, false, def},
        {"bad list item", R"({"languages":["fr",7]})", false, "'languages[1]'", "none", -1, 0.5f, false, def},
        {"object for list", R"({"languages":{"fr":1}})", false, "'languages'", "none", -1, 0.5f, false, def},
        {"not an object", R"(["FRA"])", false, "expected an object", "none", -1, 0.5f, false, def},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseJson(c.text);
        ASSERT_TRUE(parsed.has_value());
        // A new reader and record for each case, so no error or value is carried over from the one
        // before.
        JsonReader reader("geo reply");
        GeoRecord record;
        EXPECT_EQ(reader.ReadRecord(*parsed, record), c.ok);
        EXPECT_EQ(reader.ok(), c.ok);
        if (!c.ok) {
            EXPECT_NE(reader.error().find(c.errorPart), std::string::npos) << reader.error();
            // rfind with position 0 can match only at the start, so this checks that the error
            // begins with the name given to the reader.
            EXPECT_EQ(reader.error().rfind("geo reply: ", 0), 0u) << reader.error();
        }
        EXPECT_EQ(record.country_code_iso3, c.country);
        EXPECT_EQ(record.population, c.population);
        EXPECT_FLOAT_EQ(record.latitude, c.latitude);
        EXPECT_EQ(record.in_eu, c.inEu);
        EXPECT_EQ(record.languages, c.languages);
    }
}

// A reply with a list of records, like the trivia feed.
struct FeedItem {
    std::string question = "?";
    std::string correct_answer;
    std::vector<std::string> incorrect_answers;
    bool ReadJson(JsonReader& r, const json& j) {
        // A single & calls all three reads where && would stop at the first failure. The language
        // doesn't fix which operand runs first, so no read may depend on another.
        return r.Read(j, "question", question) & r.Read(j, "correct_answer", correct_answer) &
               r.Read(j, "incorrect_answers", incorrect_answers);
    }
};
struct Feed {
    int response_code = -1;
    std::vector<FeedItem> results;
    bool ReadJson(JsonReader& r, const json& j) {
        return r.Read(j, "response_code", response_code) & r.Read(j, "results", results);
    }
};

TEST(JsonReaderTest, NestedRecordsNameTheFullPathOfABadField) {
    Feed good;
    JsonReader okReader;
    ASSERT_TRUE(okReader.ReadRecord(
        *ParseJson(
            R"({"response_code":0,"results":[{"question":"Q1","correct_answer":"A","incorrect_answers":["B","C"]}]})"),
        good));
    EXPECT_EQ(good.response_code, 0);
    // An ASSERT, because the next line indexes the first item.
    ASSERT_EQ(good.results.size(), 1u);
    EXPECT_EQ(good.results[0].incorrect_answers, (std::vector<std::string>{"B", "C"}));

    Feed bad;
    JsonReader reader("trivia feed");
    // The first item has no answers and is still accepted, as absent fields are no error. The 5 in
    // the second one's question fails that item, and with it the list.
    EXPECT_FALSE(reader.ReadRecord(
        *ParseJson(R"({"response_code":0,"results":[{"question":"Q1"},{"question":5}]})"), bad));
    EXPECT_NE(reader.error().find("'results[1].question'"), std::string::npos) << reader.error();
    EXPECT_EQ(bad.response_code, 0) << "the good field is kept";
    EXPECT_TRUE(bad.results.empty()) << "a list with a bad item keeps its default";
}

TEST(JsonReaderTest, ReadAsTextTakesAnyScalar) {
    const json j = json::parse(R"({"latitude":48.5,"in_eu":true,"city":"Paris","asn":{"n":1}})");
    JsonReader r;
    std::string latitude, inEu, city, asn = "keep";
    EXPECT_TRUE(r.ReadAsText(j, "latitude", latitude));
    EXPECT_TRUE(r.ReadAsText(j, "in_eu", inEu));
    EXPECT_TRUE(r.ReadAsText(j, "city", city));
    // An object is not a scalar: the read fails and the target keeps what it held.
    EXPECT_FALSE(r.ReadAsText(j, "asn", asn));
    EXPECT_EQ(latitude, "48.5");
    EXPECT_EQ(inEu, "true");
    EXPECT_EQ(city, "Paris");
    EXPECT_EQ(asn, "keep");
}

TEST(JsonTest, ParseFailsWithoutThrowingAndLinesSurviveBadText) {
    // Nothing at all, an object left open, a missing value, a literal cut short, and a complete
    // value with text after it.
    for (const char* text : {"", "{", "{\"a\":}", "nul", "{\"a\":1} trailing"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(ParseJson(text, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
    // Text from outside may be broken UTF-8: a line is still written, not thrown away mid-event.
    const std::string line = ToJsonLine(json{{"event_id", std::string("Q\xff\xfe")}});
    // Each event must stay on one line, or a reader that splits at newlines would cut it in two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The parser refuses broken UTF-8, so a line that parses shows that the bad bytes were not
    // copied through.
    EXPECT_TRUE(ParseJson(line).has_value());
}
}  // namespace

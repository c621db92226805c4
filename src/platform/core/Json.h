#pragma once
// Reading JSON into records by field name. A missing (or null) field keeps the record's default;
// a field of the wrong type leaves the default too and records an error that names the field.
//
//   struct GeoReply { std::string country_code_iso3; int port = 0;
//       bool ReadJson(JsonReader& r, const nlohmann::json& j) {
//           return r.Read(j, "country_code_iso3", country_code_iso3) & r.Read(j, "port", port); } };
//   JsonReader reader("geolocation reply");
//   GeoReply reply; reader.ReadRecord(*ParseJson(body), reply);   // reader.error() tells what was wrong
#include <cmath>
#include <concepts>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Parses text without throwing; nullopt when it is not JSON (errorText, when given, says why).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* errorText = nullptr);

// One line of a JSON-lines file: the object on one line, invalid UTF-8 replaced rather than thrown.
std::string ToJsonLine(const nlohmann::json& object);
// Appends one line to a JSON-lines file (its folder is made when missing); false when it cannot write.
bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::json& object);

class JsonReader;

// A record that reads its own fields; each field is one reader.Read call.
template <class T>
concept JsonRecord = requires(T& record, JsonReader& reader, const nlohmann::json& json) {
    { record.ReadJson(reader, json) } -> std::convertible_to<bool>;
};

class JsonReader {
public:
    // context prefixes every error ("levels/run.json: GameManager_TRIV_V2").
    explicit JsonReader(std::string context = {}) : context_(std::move(context)) {}

    // Reads object[field] into out. True when read or absent; false (out untouched) on a wrong type.
    template <class T>
    bool Read(const nlohmann::json& object, const char* field, T& out) {
        if (!object.is_object()) return Fail(prefix_.empty() ? "(record)" : prefix_, "an object", object);
        const auto it = object.find(field);
        if (it == object.end() || it->is_null()) return true;
        return ReadValue(*it, prefix_ + field, out);
    }

    // Any scalar as text (12.5 gives "12.5", true gives "true"), for records that declare every field as
    // text.
    bool ReadAsText(const nlohmann::json& object, const char* field, std::string& out);

    // Reads a whole record from a JSON value (the top of a reply or a file).
    template <JsonRecord T>
    bool ReadRecord(const nlohmann::json& value, T& out) {
        return ReadValue(value, prefix_, out);
    }

    bool ok() const { return errors_.empty(); }
    // The first error, or empty.
    const std::string& error() const;
    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool Fail(const std::string& path, const char* expected, const nlohmann::json& found);
    static const char* TypeName(const nlohmann::json& v);

    template <class T>
    bool ReadValue(const nlohmann::json& v, const std::string& path, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return Fail(path, "true or false", v);
            out = v.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(v, path, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) return Fail(path, "a number", v);
            out = v.get<T>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return Fail(path, "text", v);
            out = v.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = v;
            return true;
        } else if constexpr (JsonRecord<T>) {
            if (!v.is_object()) return Fail(path.empty() ? "(record)" : path, "an object", v);
            const std::string saved = prefix_;
            prefix_ = path.empty() ? std::string() : path + ".";
            // Each good field is taken; a bad one keeps its default and is reported.
            const bool good = static_cast<bool>(out.ReadJson(*this, v));
            prefix_ = saved;
            return good;
        } else if constexpr (IsVector<T>::value) {
            if (!v.is_array()) return Fail(path, "a list", v);
            T items;
            items.reserve(v.size());
            bool good = true;
            for (size_t i = 0; i < v.size(); ++i) {
                typename T::value_type item{};
                if (ReadValue(v[i], path + "[" + std::to_string(i) + "]", item))
                    items.push_back(std::move(item));
                else
                    good = false;
            }
            // A list with a bad item keeps its default whole: positions in it stay meaningful.
            if (good) out = std::move(items);
            return good;
        } else {
            static_assert(sizeof(T) == 0, "JsonReader cannot read this field type");
        }
    }

    template <class T>
    bool ReadInteger(const nlohmann::json& v, const std::string& path, T& out) {
        using Limits = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(Limits::max())) return Fail(path, "a whole number in range", v);
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto s = v.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(Limits::max()))
                    return Fail(path, "a whole number in range", v);
            } else {
                if (s < static_cast<int64_t>(Limits::min()) || s > static_cast<int64_t>(Limits::max()))
                    return Fail(path, "a whole number in range", v);
            }
            out = static_cast<T>(s);
            return true;
        }
        if (v.is_number_float()) {
            // Writers sometimes put 3.0 for 3; a fraction or an out-of-range value is an error.
            const double d = v.get<double>();
            if (std::trunc(d) != d || d < static_cast<double>(Limits::min()) ||
                d > static_cast<double>(Limits::max()))
                return Fail(path, "a whole number", v);
            out = static_cast<T>(d);
            return true;
        }
        return Fail(path, "a whole number", v);
    }

    template <class T>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};

    std::string context_;
    std::string prefix_;
    std::vector<std::string> errors_;
};

/*
 * Parses JSON text, writes single-line records and holds the untemplated half of JsonReader:
 * scalars read as text, and the error list. A failed read goes through Fail, which stores a
 * message and leaves the caller's value as it was.
 */
#include "platform/core/Json.h"

#include <fstream>

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* errorText) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (errorText) *errorText = e.what();
        return std::nullopt;
    }
}

std::string ToJsonLine(const nlohmann::json& object) {
    // Indent -1 puts everything on one line. Line breaks inside strings come out escaped, so one
    // record stays one line.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::json& object) {
    std::error_code ec;
    // A failure here is left in ec unread, because the open below then fails and returns false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << ToJsonLine(object) << '\n';
    out.flush();
    return static_cast<bool>(out);
}

bool JsonReader::ReadAsText(const nlohmann::json& object, const char* field, std::string& out) {
    if (!object.is_object()) return Fail(prefix_.empty() ? "(record)" : prefix_, "an object", object);
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return true;
    // Strings are taken as they are, since dump would wrap them in quotes.
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    // Null and text are already dealt with, so this takes numbers and booleans. Lists and objects
    // fall through to the error.
    if (it->is_primitive()) {
        out = it->dump();
        return true;
    }
    return Fail(prefix_ + field, "text", *it);
}

const std::string& JsonReader::error() const {
    static const std::string kNone;
    return errors_.empty() ? kNone : errors_.front();
}

const char* JsonReader::TypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::string:
            return "text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "something else";
    }
}

bool JsonReader::Fail(const std::string& path, const char* expected, const nlohmann::json& found) {
    std::string text = context_.empty() ? std::string() : context_ + ": ";
    text += "field '" + path + "': expected " + expected + ", found " + TypeName(found);
    if (found.is_primitive() && !found.is_null()) {
        std::string shown = ToJsonLine(found);
        // Long values are cut to 40 bytes, and a text's opening quote counts among them.
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        text += " " + shown;
    }
    errors_.push_back(std::move(text));
    // The result is false in every case, so a reader can record the error and give up in one
    // return statement.
    return false;
}

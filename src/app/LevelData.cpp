/*
 * Turns a level's JSON file into typed values that a scene's components can read over their
 * defaults. Load fetches the text and FromText parses it, lays the process-wide overrides on top
 * and keeps the resulting tree. Component, Child and Children hand out sections, which are light
 * views pointing into that tree, so the LevelData must stay alive and in place while they are
 * used. Each read goes through Field: an absent value leaves the caller's variable untouched and
 * silent, while one of the wrong type is logged and also leaves it untouched.
 */
#include "app/LevelData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/CheckedValue.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
// Built on first use, so it does not depend on the order in which static objects are set up.
// FromText reads it for every file it parses.
std::vector<std::string>& OverrideList() {
    static std::vector<std::string> list;
    return list;
}

struct Override {
    std::string component, field;
    nlohmann::json value;
};

// Splits "component.field=value"; false when a part is missing.
bool SplitOverride(const std::string& text, Override& out) {
    // The first equals sign and the first dot before it do the splitting. "A.b.c=x=y" gives
    // component A, field "b.c" and value "x=y"; the field is one key, not a path into nested
    // objects.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    const std::string path = text.substr(0, eq);
    const size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) return false;
    out.component = path.substr(0, dot);
    out.field = path.substr(dot + 1);
    const std::string value = text.substr(eq + 1);
    // The false turns parse exceptions off, so bad JSON comes back as discarded and the raw text
    // is used: 3 becomes a number, while an unquoted hard becomes the text "hard".
    out.value = nlohmann::json::parse(value, nullptr, false);
    if (out.value.is_discarded()) out.value = value;
    return true;
}
}  // namespace

// Shares SplitOverride with FromText, so both agree on the form. Whether the component or field
// exists is not checked, as that depends on the file read later.
std::string LevelData::CheckOverride(const std::string& text) {
    Override o;
    if (!SplitOverride(text, o)) return "needs COMPONENT.FIELD=VALUE, for example UpgradeManager_TRIV_V2.UpgradeBlockWorld=3";
    return {};
}

void LevelData::SetOverrides(std::vector<std::string> overrides) { OverrideList() = std::move(overrides); }

const std::vector<std::string>& LevelData::Overrides() { return OverrideList(); }

LevelData LevelData::FromText(const std::string& fileName, const std::string& text) {
    LevelData d;
    d.file_ = fileName;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // On this path ok_ stays false and root_ stays an empty object, so sections taken from the
    // result are empty rather than invalid.
    if (j.is_discarded() || !j.is_object()) {
        d.problem_ = "Level data " + fileName + " is not a JSON object";
        Log::Error(d.problem_);
        return d;
    }
    d.root_ = std::move(j);
    // Applied in list order, so the last of two overrides for one field wins. The value's type is
    // judged only when a component reads it.
    for (const std::string& text : OverrideList()) {
        Override o;
        if (!SplitOverride(text, o)) continue;
        const auto it = d.root_.find(o.component);
        // One list serves every file, so a component this file lacks is passed over quietly and
        // never created. A field missing from a present component is added.
        if (it == d.root_.end() || !it->is_object()) continue;
        (*it)[o.field] = o.value;
        Log::Info("Level data " + fileName + ": " + o.component + "." + o.field + " set to " + o.value.dump());
    }
    d.ok_ = true;
    return d;
}

LevelData LevelData::Load(const std::string& scene) {
    const std::string rel = "levels/" + scene + ".json";
    const auto text = Resources::LoadText(rel);
    if (!text) {
        LevelData d;
        d.file_ = rel;
        d.problem_ = "Level data " + (Resources::ContentRoot() / rel).string() + " could not be read";
        Log::Error(d.problem_);
        return d;
    }
    return FromText(rel, *text);
}

// An absent component is normal and silent, one that is not an object is logged; both give a
// section without values, whose reads keep the defaults.
LevelData::Section LevelData::Component(const std::string& name) const {
    const auto it = root_.find(name);
    if (it == root_.end()) return Section(this, name, nullptr);
    if (!it->is_object()) {
        Log::Error("Level data " + file_ + ": " + name + " must be an object");
        return Section(this, name, nullptr);
    }
    return Section(this, name, &*it);
}

// Null covers both an empty section and a missing field. A field written as JSON null is present,
// so it gets past this and is reported as the wrong type.
const nlohmann::json* LevelData::Section::Field(const char* field) const {
    if (!values_) return nullptr;
    const auto it = values_->find(field);
    return it == values_->end() ? nullptr : &*it;
}

// The message promises that the default is kept, so callers must leave their output unwritten when
// they take this path.
void LevelData::Section::WrongType(const char* field, const char* expected) const {
    Log::Error("Level data " + data_->fileName() + ": " + component_ + "." + field + " must be " + expected +
               "; the default is kept");
}

namespace {
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// An unsigned value above INT64_MAX would turn negative in the conversion and be held to the lower
// bound. Capping it first makes 9223372036854775808 end at the upper bound. The caller must have
// checked that the value is a whole number.
int64_t WideInt(const nlohmann::json& v) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) return INT64_MAX;
    return v.get<int64_t>();
}
}  // namespace

std::string LevelData::Section::Where(const char* field) const {
    return "Level data " + data_->fileName() + ": " + component_ + "." + field;
}

// Fetched as a double so that 1e300 meets the range check before it is narrowed to a float.
// Callers check is_number first, because get throws on a text.
float LevelData::Section::Number(const nlohmann::json& e, const char* field) const {
    return Checked::InRange(Where(field), e.get<double>(), -kFloatMax, kFloatMax, 0.0f);
}

void LevelData::Section::Read(const char* field, int& out) const { ReadInRange(field, out, kIntMin, kIntMax); }

void LevelData::Section::Read(const char* field, float& out) const {
    ReadInRange(field, out, -kFloatMax, kFloatMax);
}

void LevelData::Section::ReadInRange(const char* field, int& out, int min, int max) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    // The JSON spelling matters: 3 is accepted, but 3.0 is parsed as a floating-point number and
    // refused.
    if (v->is_number_integer())
        out = Checked::InRange(Where(field), WideInt(*v), min, max);
    else
        WrongType(field, "a whole number");
}

void LevelData::Section::ReadInRange(const char* field, float& out, float min, float max) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    // Whole numbers pass too, so 2 and 2.0 both do for a float.
    if (v->is_number())
        out = Checked::InRange(Where(field), v->get<double>(), min, max, out);
    else
        WrongType(field, "a number");
}

void LevelData::Section::ReadInRange(const char* field, std::vector<int>& out, int min, int max) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    // One element of the wrong type refuses the whole list, whereas one out of range is only
    // corrected below. An empty list passes and replaces the default.
    if (!v->is_array() ||
        !std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return e.is_number_integer(); })) {
        WrongType(field, "a list of whole numbers");
        return;
    }
    std::vector<int> values;
    values.reserve(v->size());
    // Each element is held to the range by itself and named by its index: [1, 9, -2] within 0 to 5
    // becomes [1, 5, 0].
    for (size_t i = 0; i < v->size(); ++i)
        values.push_back(Checked::InRange(Where(field) + "[" + std::to_string(i) + "]", WideInt((*v)[i]), min, max));
    out = std::move(values);
}

void LevelData::Section::Read(const char* field, bool& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else
        WrongType(field, "true or false");
}

void LevelData::Section::Read(const char* field, std::string& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        WrongType(field, "a text");
}

void LevelData::Section::Read(const char* field, Vector3& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    // The length is tested before the elements are indexed, since indexing a const array past its
    // end is undefined.
    if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number())
        out = {Number((*v)[0], field), Number((*v)[1], field), Number((*v)[2], field)};
    else
        WrongType(field, "three numbers [x, y, z]");
}

void LevelData::Section::Read(const char* field, Color& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    const bool ok = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                    std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return e.is_number(); });
    if (!ok) {
        WrongType(field, "a colour [r, g, b] or [r, g, b, a]");
        return;
    }
    // With three numbers the alpha is 1, so [1, 0, 0] is opaque red.
    out = {Number((*v)[0], field), Number((*v)[1], field), Number((*v)[2], field),
           v->size() == 4 ? Number((*v)[3], field) : 1.0f};
}

void LevelData::Section::Read(const char* field, Ease& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    // Only the type is checked here; what a text that names no curve becomes is up to
    // EaseFromName.
    if (v->is_string())
        out = EaseFromName(v->get<std::string>());
    else
        WrongType(field, "the name of an easing curve");
}

void LevelData::Section::Read(const char* field, std::vector<int>& out) const {
    ReadInRange(field, out, kIntMin, kIntMax);
}

void LevelData::Section::Read(const char* field, std::vector<std::string>& out) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (v->is_array() &&
        std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return e.is_string(); }))
        out = v->get<std::vector<std::string>>();
    else
        WrongType(field, "a list of texts");
}

void LevelData::Section::Read(const char* field, float (&out)[2]) const {
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        out[0] = Number((*v)[0], field);
        out[1] = Number((*v)[1], field);
    } else {
        WrongType(field, "two numbers [min, max]");
    }
}

// Returns a section in every case, so calls can be chained without a test. Its name is the joined
// path, such as A.b, which later messages then show in full.
LevelData::Section LevelData::Section::Child(const char* field) const {
    const nlohmann::json* v = Field(field);
    const std::string name = component_ + "." + field;
    if (v && !v->is_object()) {
        WrongType(field, "an object");
        return Section(data_, name, nullptr);
    }
    return Section(data_, name, v);
}

std::vector<LevelData::Section> LevelData::Section::Children(const char* field) const {
    std::vector<Section> out;
    const nlohmann::json* v = Field(field);
    if (!v) return out;
    if (!v->is_array()) {
        WrongType(field, "a list");
        return out;
    }
    // An element that is not an object still gets a section, without values, so positions match
    // the file: an object, a 5 and an object give three sections, the middle one reading as
    // defaults.
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string name = component_ + "." + field + "[" + std::to_string(i) + "]";
        const nlohmann::json& e = (*v)[i];
        if (!e.is_object()) {
            Log::Error("Level data " + data_->fileName() + ": " + name + " must be an object");
            out.emplace_back(data_, name, nullptr);
        } else {
            out.emplace_back(data_, name, &e);
        }
    }
    return out;
}

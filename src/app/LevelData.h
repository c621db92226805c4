#pragma once
// The authored values of a scene's components, read by field name from content/levels/<scene>.json:
//   { "GameManager_TRIV_V2": { "timerValidation": 1.5, ... }, "themes": [ ... ], ... }
// A missing value keeps the component's default; a value of the wrong type is a clear error naming the
// file, the component and the field (and the default stays).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

class LevelData {
public:
    // Loads "levels/<scene>.json" from the content root; a missing or broken file logs an error naming it
    // and is not ok (a scene cannot be built from it).
    static LevelData Load(const std::string& scene);
    static LevelData FromText(const std::string& fileName, const std::string& text);

    // Designer overrides "component.field=value" put over every file read afterwards that holds the
    // component: the value is read as JSON (3, [1,2], true, "x"), else taken as a text.
    // CheckOverride says what is wrong with one (empty when it is well formed).
    static std::string CheckOverride(const std::string& text);
    static void SetOverrides(std::vector<std::string> overrides);
    static const std::vector<std::string>& Overrides();

    bool ok() const { return ok_; }
    // What made the file unusable ("Level data levels/game.json could not be read"), empty when ok.
    const std::string& problem() const { return problem_; }
    const std::string& fileName() const { return file_; }
    const nlohmann::json& root() const { return root_; }

    // The values of one component (an object under its name at the root, or inside `parent`).
    class Section {
    public:
        Section(const LevelData* data, std::string component, const nlohmann::json* values)
            : data_(data), component_(std::move(component)), values_(values) {}
        bool Has(const char* field) const { return values_ && values_->contains(field); }
        void Read(const char* field, int& out) const;
        void Read(const char* field, float& out) const;
        void Read(const char* field, bool& out) const;
        void Read(const char* field, std::string& out) const;
        void Read(const char* field, Vector3& out) const;
        void Read(const char* field, Color& out) const;
        void Read(const char* field, Ease& out) const;
        void Read(const char* field, std::vector<int>& out) const;
        void Read(const char* field, std::vector<std::string>& out) const;
        void Read(const char* field, float (&out)[2]) const;
        // Reads of numbers the game can only play within a range: a value outside is logged with the
        // file, component and field, and the nearest bound is used (a missing value keeps `out`).
        void ReadInRange(const char* field, int& out, int min, int max) const;
        void ReadInRange(const char* field, float& out, float min, float max) const;
        void ReadInRange(const char* field, std::vector<int>& out, int min, int max) const;
        Section Child(const char* field) const;
        // Each element of an array field as a section named component.field[i].
        std::vector<Section> Children(const char* field) const;
        const nlohmann::json* values() const { return values_; }

    private:
        const nlohmann::json* Field(const char* field) const;
        void WrongType(const char* field, const char* expected) const;
        std::string Where(const char* field) const;
        float Number(const nlohmann::json& e, const char* field) const;
        const LevelData* data_;
        std::string component_;
        const nlohmann::json* values_;
    };

    Section Component(const std::string& name) const;

private:
    std::string file_;
    nlohmann::json root_ = nlohmann::json::object();
    bool ok_ = false;
    std::string problem_;
};

// text-fit: every interface text of the game's scenes, in all ten languages, laid out in its control at
// the control's smallest text size with the game's fonts; reports each one that does not fit.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "app/PlaySession.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/TemplateScene.h"
#include "app/scenes/TreasureScene.h"
#include "app/scenes/VersusScene.h"
#include "economy/Challenge.h"
#include "economy/ChallengeDisplayer.h"
#include "economy/DailyChallengeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "questions/Langue.h"
#include "questions/TraductionManager.h"
#include "questions/Translatable.h"
#include "questions/TranslationTable.h"

namespace {
namespace fs = std::filesystem;

// One text box to check, paired with the key of the table row it shows. The strings are copies, so
// a Control outlives the scene it was taken from.
struct Control {
    std::string name;
    std::string key;
    float width = 0, height = 0, minSize = 0;
    bool wrap = true;
    std::string number;  // for a key with "{0}": the number shown in its place
    std::string scene;
};

// A text that sizes itself is judged at its lower limit, any other at its fixed size. The text
// must have a RectTransform, as the box is read from it without a test. The scene stays empty
// here; GameControls fills it in.
Control ControlOf(const Text& text, const std::string& key, std::string number = {}) {
    const Vector2 size = text.GetComponent<RectTransform>()->size();
    const float min = text.enableAutoSizing ? text.fontSizeMin : text.fontSize;
    return {text.gameObject()->name, key, size.x, size.y, min, text.wrap, std::move(number), {}};
}

// The interface texts of the built scenes (the game, versus, the treasure room, the idle template),
// with their boxes in canvas units: the texts marked for translation, the other texts that show a row
// of the table (the idle template translates its texts by their English), and the challenge cards'
// descriptions with their targets.
std::vector<Control> GameControls(const TranslationTable::Dictionary& rows) {
    std::vector<Control> out;
    // The process id keeps two runs at the same time out of each other's folder, and the
    // preferences opened below are a file of this run.
    const fs::path data = fs::temp_directory_path() / ("qc_text_fit_" + std::to_string(::getpid()));
    fs::create_directories(data);
    Resources::SetDataFolder(data);
    PlayerPrefs::Open(data / "prefs.json");
    // The screen size is fixed before the scenes are loaded, so the run does not take it from the
    // machine it is on.
    Screen::width = 1080;
    Screen::height = 1920;
    {
        // The inner block ends the session and the engine before their data folder is removed.
        Engine engine;
        GameScenes::RegisterAll(engine);
        const PlaySession session(engine, PlaySettings{});
        for (const char* scene : {GameScenes::kStartScene, VersusScene::kSceneName, TreasureScene::kSceneName,
                                  TemplateScene::kSceneName}) {
            engine.LoadSceneNow(scene);
            // One frame is run first, so what a scene sets up in it is already in the texts and
            // boxes that are read.
            engine.Step(1.0f / 60.0f);
            // Marks where this scene's controls begin in the shared list, for the loop that writes
            // the scene name at the end.
            const size_t first = out.size();
            // Texts already taken by a more exact route, so the last pass does not add them again.
            // The pointers belong to the loaded scene, so the set starts anew for each.
            std::set<const Text*> seen;
            for (const Translatable* t : engine.FindObjectsOfType<Translatable>(true)) {
                const Text* text = t->_textToTranslate.get();
                // The key is the original text, not what is on screen now; without a key or a box
                // there is nothing to check.
                if (!text || !text->GetComponent<RectTransform>() || t->_originalText.empty()) continue;
                seen.insert(text);
                out.push_back(ControlOf(*text, t->_originalText));
            }
            if (const TemplateHub* hub = TemplateHub::Instance.get();
                hub && scene == std::string(TemplateScene::kSceneName)) {
                for (const TemplateHub::ChallengeRow& row : hub->rows)
                    if (const Text* text = row.description.get(); text && row.challenge) {
                        seen.insert(text);
                        // The key is the same for any target, so the number goes along: a long
                        // target needs more room than the "{0}" it replaces.
                        out.push_back(ControlOf(*text, row.challenge->DescriptionKey(),
                                                Challenge::NumberText(row.challenge->Target)));
                    }
                if (const DailyChallengeDisplayer* daily = DailyChallengeDisplayer::Instance.get())
                    if (const Text* text = daily->ChallengeDescription.get()) {
                        seen.insert(text);
                        // The daily card has one box for whichever challenge is shown, so each
                        // available one is paired with it: five challenges give five controls.
                        if (const DailyChallengeManager* m = DailyChallengeManager::Instance.get())
                            for (const Ref<Challenge>& c : m->AvailableChallenges)
                                if (c)
                                    out.push_back(ControlOf(*text, c->DescriptionKey(),
                                                            Challenge::NumberText(c->Target)));
                    }
            }
            for (const Text* text : engine.FindObjectsOfType<Text>(true))
                if (!seen.count(text) && text->GetComponent<RectTransform>() && rows.count(text->text))
                    out.push_back(ControlOf(*text, text->text));
            for (size_t i = first; i < out.size(); ++i) out[i].scene = scene;
        }
    }
    // With an error code a failed cleanup throws nothing, and the collected controls are still
    // returned.
    std::error_code ec;
    fs::remove_all(data, ec);
    return out;
}

// Returns 2 when the table or the fonts cannot be had, 1 when something does not fit or has no
// row, and 0 otherwise.
int RunTextFit(const std::vector<std::string>& args) {
    fs::path table = Resources::ContentRoot() / "Traduction.csv";
    // Stops one short of the end, so a final "--table" without a file is ignored; if the option is
    // repeated, the last one counts.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--table") table = args[i + 1];
    const std::optional<std::string> csv = Resources::ReadFile(table);
    if (!csv) {
        std::fprintf(stderr, "text-fit: cannot read %s\n", table.string().c_str());
        return 2;
    }
    TranslationTable::Dictionary rows;
    TranslationTable::Build(*csv, table.string(), false, rows);
    const std::vector<Control> controls = GameControls(rows);
    TextRenderer text(nullptr);
    if (!text.ok()) {
        std::fprintf(stderr, "text-fit: no font found\n");
        return 2;
    }
    const std::vector<Langue> languages = Langue::DefaultList();
    int misfits = 0, checked = 0;
    for (const Control& c : controls) {
        const auto row = rows.find(c.key);
        // A key without a row is one misfit for the whole control and adds nothing to `checked`,
        // since there is no text to lay out in any language.
        if (row == rows.end()) {
            std::printf(
                "%s\n",
                nlohmann::json{{"scene", c.scene}, {"control", c.name}, {"key", c.key}, {"problem", "no row"}}
                    .dump()
                    .c_str());
            ++misfits;
            continue;
        }
        // Languages and columns are paired by position, so the order of the default list has to be
        // that of the table. The shorter of the two sets the end: a row with eight columns is
        // checked in eight languages.
        for (size_t l = 0; l < languages.size() && l < row->second.size(); ++l) {
            const Langue& language = languages[l];
            const std::string shown =
                c.number.empty() ? row->second[l] : TraductionManager::FillNumber(row->second[l], c.number);
            // The form is set outside the renderer and stays until the next call, so it is chosen
            // anew before each Fits. Languages other than Japanese and Korean get the Chinese
            // form, which also clears what the one before had set.
            TextLayout::SetHanForm(language.langageName == "Japanese" ? TextFont::Japanese
                                   : language.langageName == "Korean" ? TextFont::Korean
                                                                      : TextFont::Chinese);
            ++checked;
            // The casts drop fractions: a box 310.7 wide is measured as 310, never as wider than
            // it is.
            if (text.Fits(shown, static_cast<int>(c.minSize), static_cast<int>(c.width),
                          static_cast<int>(c.height), c.wrap, language._TMPOverrideFont))
                continue;
            ++misfits;
            // Each misfit is one line of JSON on standard output, while the summary goes to
            // standard error, so the rows can be piped on their own.
            std::printf("%s\n", nlohmann::json{{"scene", c.scene},
                                               {"control", c.name},
                                               {"key", c.key},
                                               {"language", language.langageName},
                                               {"text", shown},
                                               {"minSize", c.minSize},
                                               {"box", {c.width, c.height}}}
                                    .dump()
                                    .c_str());
        }
    }
    // The last number also includes the keys without a row. With three controls, one of them
    // without a row, and ten full columns, 20 texts are checked and at least 1 is reported.
    std::fprintf(stderr, "text-fit: %d control(s), %d text(s) checked, %d do not fit\n",
                 static_cast<int>(controls.size()), checked, misfits);
    return misfits > 0 ? 1 : 0;
}

// Building this object at program start ties the command's name and help text to RunTextFit;
// nothing else in this file calls it.
const RegisterCommand regTextFit{
    "text-fit",
    "text-fit [--table FILE]: lay out every interface text of the game's scenes in all ten languages in its "
    "control at the control's smallest size; one JSON row a line for each that does not fit; exit 1 if any",
    &RunTextFit};
}  // namespace

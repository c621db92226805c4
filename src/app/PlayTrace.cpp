/*
 * Records a run by placing itself between the game and what it watches: it takes the log's
 * listener slot, stands a forwarding wrapper in front of the analytics service and sets the
 * preference store's write callback. Those three push records as things happen, while panel
 * changes are found by Poll, which compares each panel with its state at the last call. Every path
 * ends in Write. Install has to come before Poll does anything, and the destructor takes the hooks
 * out before it closes the file.
 */
#include "app/PlayTrace.h"

#include <variant>
#include <vector>

#include "framework/UIPanel.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/core/Time.h"

PlayTrace::PlayTrace(const std::filesystem::path& file) {
    file_ = std::fopen(file.string().c_str(), "wb");
}

PlayTrace::~PlayTrace() {
    // The hooks hold this object's address, so they go before the file and the members do.
    Uninstall();
    if (file_) std::fclose(file_);
}

void PlayTrace::Write(nlohmann::json line) {
    if (!file_) return;
    // Time and kind first, so the file reads well.
    nlohmann::ordered_json out;
    out["t"] = Time::unscaledTime;
    out["kind"] = line.value("kind", "");
    for (auto& [k, v] : line.items())
        if (k != "kind") out[k] = std::move(v);
    // The replace handler turns invalid UTF-8 into U+FFFD; the default would throw out of a log or
    // analytics call.
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Each line leaves at once, whole: a kill at any instant keeps every earlier line readable.
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

void PlayTrace::Install() {
    if (installed_ || !file_) return;
    installed_ = true;
    Log::SetListener([this](const LogLine& line) {
        if (line.level == LogLevel::Error) Write({{"kind", "log"}, {"level", "error"}, {"text", line.text}});
    });
    // The wrapper keeps a reference to the service current now, so it is built before it takes
    // that service's place.
    analytics_ = std::make_unique<TracingAnalytics>(*this, Services::Analytics());
    Services::SetAnalytics(analytics_.get());
    HookStore();
}

void PlayTrace::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    Log::SetListener(nullptr);
    // Only the wrapper itself is taken out; a service set after Install stays.
    if (&Services::Analytics() == analytics_.get()) Services::SetAnalytics(nullptr);
    analytics_.reset();
    // The remembered store is touched only while it is still the current one, as a replaced store
    // may be gone.
    if (hookedStore_ && hookedStore_ == &PlayerPrefs::Store()) hookedStore_->onWrite = nullptr;
    hookedStore_ = nullptr;
    if (file_) std::fflush(file_);
}

void PlayTrace::HookStore() {
    PreferenceStore& store = PlayerPrefs::Store();
    // Poll calls this each time; a new store, or one whose callback was cleared, is hooked again.
    if (hookedStore_ == &store && store.onWrite) return;
    hookedStore_ = &store;
    store.onWrite = [this](const std::string& key) { PrefWritten(key); };
}

void PlayTrace::PrefWritten(const std::string& key) {
    nlohmann::json line = {{"kind", "pref"}, {"key", key}};
    const auto& values = PlayerPrefs::Store().values();
    const auto it = values.find(key);
    if (it == values.end()) {
        line["deleted"] = true;
    } else {
        std::visit([&line](const auto& v) { line["value"] = v; }, it->second);
    }
    Write(std::move(line));
}

void PlayTrace::Poll() {
    if (!installed_) return;
    HookStore();
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::map<std::pair<uint32_t, uint32_t>, bool> seen;
    for (UIPanel* p : engine->FindObjectsOfType<UIPanel>(true)) {
        if (p->gameObject()->IsPendingDestroy()) continue;
        const CanvasGroup* group = p->gameObject()->GetComponent<CanvasGroup>();
        const bool shown = p->gameObject()->activeInHierarchy() && (!group || group->interactable);
        const std::pair<uint32_t, uint32_t> key{p->Slot(), p->Generation()};
        const auto it = panels_.find(key);
        // A panel met for the first time counts as hidden, so it is written only if it is already
        // shown.
        const bool was = it != panels_.end() && it->second;
        if (shown != was) Write({{"kind", "panel"}, {"panel", ToString(p->PanelName)}, {"shown", shown}});
        seen[key] = shown;
        // Kept because a vanished panel can no longer be asked for its name.
        names_[key] = ToString(p->PanelName);
    }
    // A panel gone with its scene while shown is hidden with it.
    for (const auto& [key, shown] : panels_)
        if (shown && !seen.count(key)) Write({{"kind", "panel"}, {"panel", names_[key]}, {"shown", false}});
    panels_ = std::move(seen);
    for (auto it = names_.begin(); it != names_.end();)
        it = panels_.count(it->first) ? std::next(it) : names_.erase(it);
}

PlayTrace::TracingAnalytics::TracingAnalytics(PlayTrace& trace, AnalyticsService& inner)
    : trace_(trace), inner_(inner) {
    // The game listens for remote values here; the service behind raises them.
    relay_ = inner_.AddRemoteConfigsUpdatedListener([this] { RaiseRemoteConfigsUpdated(); });
}

PlayTrace::TracingAnalytics::~TracingAnalytics() {
    inner_.RemoveRemoteConfigsUpdatedListener(relay_);
}

void PlayTrace::TracingAnalytics::Send(const AnalyticsEvent& event) {
    nlohmann::json line = event.ToJson();
    line["kind"] = "event";
    // Written before the event goes on, so whatever the inner service logs in answer stands after
    // it.
    trace_.Write(std::move(line));
    inner_.Send(event);
}

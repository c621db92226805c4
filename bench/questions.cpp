// Loading the question content: each of the ten question files, all of them as the game does at start,
// and the translation table, beside a plain scan of the same bytes (the floor).
// Uses the real content folder when all its files are there, else a generated one of 800 questions a
// language.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "questions/QuestionContentCache.h"
#include "questions/QuestionConversion.h"
#include "questions/QuestionFileReader.h"
#include "questions/QuestionLanguage.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/TranslationTable.h"

namespace {
namespace fs = std::filesystem;

std::string FileOf(QuestionLanguage l) {
    return QuestionLanguages::DefaultQuestionText(l) + QuestionLanguages::Info(l).extension;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bool RealContentPresent(const fs::path& root) {
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        if (!fs::is_regular_file(root / FileOf(info.language))) return false;
    return fs::is_regular_file(root / "Traduction.csv");
}

// 800 questions per language (one in twenty with a picture), 40 pictures, 300 translation rows.
fs::path GenerateContent() {
    const fs::path root = fs::temp_directory_path() / "qc-bench-questions";
    fs::remove_all(root);
    for (int p = 0; p < 40; ++p) {
        const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40", 24);
        Write(root / "ImageQuestions_Sprites" / ("picture" + std::to_string(p) + ".png"), png);
    }
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        std::string text;
        for (int i = 0; i < 800; ++i) {
            if (i > 0) text += "\r\n";
            const std::string n = std::to_string(i);
            const std::string picture = i % 20 == 0 ? "picture" + std::to_string(i / 20 % 40) + ".png" : "";
            text += n + ",\"Which of these, in " + info.languageName + ", is question \"\"" + n +
                    "\"\"?\",The right answer " + n + ",A wrong one,Another wrong one,A third wrong one," +
                    picture;
        }
        Write(root / FileOf(info.language), text);
    }
    std::string table;
    for (int r = 0; r < 300; ++r) {
        if (r > 0) table += "\n";
        table += "Interface text " + std::to_string(r);
        for (int c = 1; c < 10; ++c)
            table += ",Translated text " + std::to_string(r) + " in column " + std::to_string(c);
    }
    Write(root / "Traduction.csv", table);
    return root;
}

const fs::path& ContentRoot() {
    static const fs::path root = [] {
        Log::SetEcho(false);
        const fs::path real = QC_CONTENT_DIR;
        return RealContentPresent(real) ? real : GenerateContent();
    }();
    Resources::SetContentRoot(root);
    return root;
}

std::string AllQuestionBytes() {
    std::string all;
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        all += Resources::LoadText(FileOf(info.language)).value_or("") + "\n";
    return all;
}

void BM_ConvertOneFile(benchmark::State& state) {
    ContentRoot();
    const QuestionLanguage language = QuestionLanguages::All()[static_cast<size_t>(state.range(0))].language;
    state.SetLabel(QuestionLanguages::Info(language).suffix);
    const std::vector<Sprite> images = Resources::LoadAllSprites(QuestionConversion::kImageFolder);
    const QuestionConversion::Options options{false, false, true};
    size_t bytes = 0, questions = 0;
    for (auto _ : state) {
        const std::optional<std::string> text = Resources::LoadText(FileOf(language));
        std::vector<TriviaQuestion> staging;
        std::vector<QA_V2> list;
        QuestionConversion::Convert(FileOf(language), text, images, options, staging, list);
        bytes += text ? text->size() : 0;
        questions += list.size();
        benchmark::DoNotOptimize(list.data());
        Log::ClearSink();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(questions));
}
BENCHMARK(BM_ConvertOneFile)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// What the game does when the bank is first used: ten files, the pictures once, the tutorial questions.
void BM_LoadAllContent(benchmark::State& state) {
    ContentRoot();
    size_t questions = 0;
    for (auto _ : state) {
        QuestionManager_V2_TRIV bank;
        bank.LoadContent();
        for (const QuestionLanguageInfo& info : QuestionLanguages::All())
            questions += bank.ListQuestion(info.language).size();
        Log::ClearSink();
    }
    state.SetItemsProcessed(static_cast<int64_t>(questions));
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

// What a game start does now: the tutorial questions and the player's language only.
void BM_GameStartContent(benchmark::State& state) {
    ContentRoot();
    size_t questions = 0;
    for (auto _ : state) {
        QuestionContentCache::Clear();
        QuestionManager_V2_TRIV bank;
        bank.Start();
        questions += bank.GetListQuestion().size();
        Log::ClearSink();
    }
    state.SetItemsProcessed(static_cast<int64_t>(questions));
}
BENCHMARK(BM_GameStartContent)->Unit(benchmark::kMicrosecond);

// A later level start in the same run: the list converted at the first start is taken again.
void BM_LaterLevelContent(benchmark::State& state) {
    ContentRoot();
    QuestionContentCache::Clear();
    size_t questions = 0;
    for (auto _ : state) {
        QuestionManager_V2_TRIV bank;
        bank.Start();
        questions += bank.GetListQuestion().size();
        Log::ClearSink();
    }
    state.SetItemsProcessed(static_cast<int64_t>(questions));
}
BENCHMARK(BM_LaterLevelContent)->Unit(benchmark::kMicrosecond);

// The peer of the full load: reading the ten files and splitting their bytes into owned strings, one
// a field (lines cut with memchr, fields at every comma), with nothing else done.
void BM_SplitIntoOwnedStrings(benchmark::State& state) {
    ContentRoot();
    size_t fields = 0;
    for (auto _ : state) {
        std::vector<std::string> out;
        for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
            const std::string text = Resources::LoadText(FileOf(info.language)).value_or("");
            const char* p = text.data();
            const char* const end = p + text.size();
            while (p < end) {
                const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
                const char* lineEnd = nl ? static_cast<const char*>(nl) : end;
                const char* f = p;
                for (const char* c = p; c <= lineEnd; ++c)
                    if (c == lineEnd || *c == ',') {
                        out.emplace_back(f, static_cast<size_t>(c - f));
                        f = c + 1;
                    }
                p = lineEnd + 1;
            }
        }
        fields += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(fields));
}
BENCHMARK(BM_SplitIntoOwnedStrings)->Unit(benchmark::kMillisecond);

// The reader alone over the ten files' bytes in memory (no file reads, no records).
void BM_ParseAllInMemory(benchmark::State& state) {
    ContentRoot();
    const std::string all = AllQuestionBytes();
    for (auto _ : state) {
        const auto result = QuestionFileReader::Read(all);
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * all.size()));
}
BENCHMARK(BM_ParseAllInMemory)->Unit(benchmark::kMicrosecond);

// The floor: one pass counting line breaks and commas over the same bytes.
void BM_LineScanFloor(benchmark::State& state) {
    ContentRoot();
    const std::string all = AllQuestionBytes();
    for (auto _ : state) {
        size_t lines = 0, commas = 0;
        for (const char c : all) {
            lines += c == '\n';
            commas += c == ',';
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(commas);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * all.size()));
}
BENCHMARK(BM_LineScanFloor)->Unit(benchmark::kMicrosecond);

void BM_TranslationTable(benchmark::State& state) {
    ContentRoot();
    const std::string text = Resources::LoadText("Traduction.csv").value_or("");
    TranslationTable::Dictionary table;
    for (auto _ : state) {
        const auto result = TranslationTable::Build(text, "Traduction.csv", false, table);
        benchmark::DoNotOptimize(result.rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(table.size());
}
BENCHMARK(BM_TranslationTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

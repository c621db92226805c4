// The idle template's "dr.sec" timer file, on any bytes: a time it reads is written back and read again
// the same; a refused file always says why.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "economy/OfflineManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qc_fuzz_dr_" + std::to_string(::getpid()) + ".sec");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    DateTime time;
    std::string error;
    if (!OfflineManager::ReadTime(file, time, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!OfflineManager::WriteTime(file, time)) __builtin_trap();
    DateTime again;
    if (!OfflineManager::ReadTime(file, again, error)) __builtin_trap();  // a written time always reads
    if (again.ToString() != time.ToString()) __builtin_trap();
    return 0;
}

/*
 * Reads the process's memory from Linux's procfs and joins it with the live object and tween
 * counts into one line.
 */
#include "app/SoakReport.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace SoakReport {
uint64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts pages: 2500 resident pages of 4096 bytes give 10000 KiB.
    return resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

std::string Line(int levelsEnded) {
    return "soak levels=" + std::to_string(levelsEnded) + " rss_kib=" + std::to_string(ResidentKiB()) +
           " objects=" + std::to_string(Object::LiveCount()) + " tweens=" + std::to_string(Tween::ActiveCount());
}
}  // namespace SoakReport

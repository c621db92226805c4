#pragma once
// One line of a long bot run's health: levels ended, resident memory and live engine objects and tweens.
// The soak script prints it every 50 levels to show that none of them grows with play.
#include <cstdint>
#include <string>

namespace SoakReport {
// The process's resident memory in KiB (0 where it cannot be read).
uint64_t ResidentKiB();
// "soak levels=50 rss_kib=81234 objects=612 tweens=14"
std::string Line(int levelsEnded);
}  // namespace SoakReport

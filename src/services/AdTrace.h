#pragma once
// Every step of every ad unit (load, loaded, failed, show, shown, closed, rewarded), handed to one
// listener: the play trace writes them as "ad" records.
#include <functional>
#include <string>

#include "platform/services/AdNetwork.h"

namespace AdTrace {
using Listener = std::function<void(const char* unit, const std::string& step, const std::string& placement)>;
// One listener at a time; nullptr removes it.
void SetListener(Listener listener);
void Record(AdFormat unit, const std::string& step, const std::string& placement);
}  // namespace AdTrace

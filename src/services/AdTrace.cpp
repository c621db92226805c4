/*
 * Keeps one process-wide listener and passes each recorded ad step to it, doing nothing while none
 * is set.
 */
#include "services/AdTrace.h"

namespace {
AdTrace::Listener& TheListener() {
    static AdTrace::Listener listener;
    return listener;
}
}  // namespace

void AdTrace::SetListener(Listener listener) {
    TheListener() = std::move(listener);
}

void AdTrace::Record(AdFormat unit, const std::string& step, const std::string& placement) {
    if (const Listener& l = TheListener()) l(ToString(unit), step, placement);
}

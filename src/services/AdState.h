#pragma once
// The states of an ad unit as the advertising manager records them.
enum class AdState {
    NOT_READY = 0,
    LOADING = 1,
    READY = 2,
    SHOWING = 3,
    WATCHED_ENTIRELY = 4,
    SKIPPED = 5,
    FAILED_TO_LOAD = 6
};

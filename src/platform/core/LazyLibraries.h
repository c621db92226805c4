#pragma once
// The window, sound, font, picture, GPU and network libraries (SDL2, SDL2_ttf, SDL2_image, fontconfig,
// EGL, GLES, libcurl) are not linked into the game: each of their functions the game calls is a small
// stand-in that opens its library on the first call and then jumps straight to the real function. A
// headless run that never opens a window, draws text or goes online never loads them, and the dynamic
// loader has a few libraries to map at start instead of about a hundred.
//
// A library that cannot be opened, or lacks a function, stops the game with a line naming both.

namespace LazyLibraries {
// True once the library with this file name (e.g. "libcurl.so.4") has been opened by a first call.
bool IsOpen(const char* soname);
// Stand-ins on this machine: false where the libraries are linked directly instead.
bool Enabled();
}  // namespace LazyLibraries

#include "platform/core/LazyLibraries.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(QC_LAZY_LIBRARIES)

namespace {
// The libraries, by the file name the dynamic loader knows them by.
enum LibraryIndex : uint8_t { kSdl, kSdlTtf, kSdlImage, kFontconfig, kEgl, kGles, kCurl, kLibraryCount };
// Must follow the order of LibraryIndex: kCurl is 6 and picks the seventh name. A name forgotten
// here would still compile and leave a null at the end of the array.
constexpr const char* kSonames[kLibraryCount] = {
    "libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0", "libfontconfig.so.1",
    "libEGL.so.1",      "libGLESv2.so.2",       "libcurl.so.4",
};
}  // namespace


// Every function of those libraries the game, its tests and benchmarks call. A call to one missing here
// fails at link time with an undefined reference: add it to its library's block.
#define QC_LAZY_FUNCTIONS(X) \
    /* window, input, sound and software drawing */ \
    X(kSdl, SDL_BuildAudioCVT) \
    X(kSdl, SDL_CloseAudioDevice) \
    X(kSdl, SDL_ConvertAudio) \
    X(kSdl, SDL_ConvertSurfaceFormat) \
    X(kSdl, SDL_CreateRGBSurfaceWithFormat) \
    X(kSdl, SDL_CreateRGBSurfaceWithFormatFrom) \
    X(kSdl, SDL_CreateRenderer) \
    X(kSdl, SDL_CreateSoftwareRenderer) \
    X(kSdl, SDL_CreateTexture) \
    X(kSdl, SDL_CreateTextureFromSurface) \
    X(kSdl, SDL_CreateWindow) \
    X(kSdl, SDL_Delay) \
    X(kSdl, SDL_DestroyRenderer) \
    X(kSdl, SDL_DestroyTexture) \
    X(kSdl, SDL_DestroyWindow) \
    X(kSdl, SDL_FillRect) \
    X(kSdl, SDL_FreeSurface) \
    X(kSdl, SDL_FreeWAV) \
    X(kSdl, SDL_GameControllerClose) \
    X(kSdl, SDL_GameControllerGetAttached) \
    X(kSdl, SDL_GameControllerOpen) \
    X(kSdl, SDL_GameControllerRumble) \
    X(kSdl, SDL_GetCurrentAudioDriver) \
    X(kSdl, SDL_GetCurrentVideoDriver) \
    X(kSdl, SDL_GetError) \
    X(kSdl, SDL_GetKeyName) \
    X(kSdl, SDL_GetPerformanceCounter) \
    X(kSdl, SDL_GetPerformanceFrequency) \
    X(kSdl, SDL_GetPrefPath) \
    X(kSdl, SDL_GetRendererInfo) \
    X(kSdl, SDL_GetRendererOutputSize) \
    X(kSdl, SDL_GetTicks64) \
    X(kSdl, SDL_GetWindowFromID) \
    X(kSdl, SDL_GetWindowSize) \
    X(kSdl, SDL_InitSubSystem) \
    X(kSdl, SDL_IntersectRect) \
    X(kSdl, SDL_IsGameController) \
    X(kSdl, SDL_IsTextInputActive) \
    X(kSdl, SDL_LoadWAV_RW) \
    X(kSdl, SDL_LockAudioDevice) \
    X(kSdl, SDL_LockSurface) \
    X(kSdl, SDL_NumJoysticks) \
    X(kSdl, SDL_OpenAudioDevice) \
    X(kSdl, SDL_OpenURL) \
    X(kSdl, SDL_PauseAudioDevice) \
    X(kSdl, SDL_PollEvent) \
    X(kSdl, SDL_PushEvent) \
    X(kSdl, SDL_QueryTexture) \
    X(kSdl, SDL_QuitSubSystem) \
    X(kSdl, SDL_RWFromFile) \
    X(kSdl, SDL_RenderClear) \
    X(kSdl, SDL_RenderCopy) \
    X(kSdl, SDL_RenderCopyF) \
    X(kSdl, SDL_RenderGeometry) \
    X(kSdl, SDL_RenderPresent) \
    X(kSdl, SDL_RenderReadPixels) \
    X(kSdl, SDL_RenderSetClipRect) \
    X(kSdl, SDL_SetHint) \
    X(kSdl, SDL_SetRenderDrawBlendMode) \
    X(kSdl, SDL_SetRenderDrawColor) \
    X(kSdl, SDL_SetSurfaceBlendMode) \
    X(kSdl, SDL_SetTextureAlphaMod) \
    X(kSdl, SDL_SetTextureBlendMode) \
    X(kSdl, SDL_SetTextureColorMod) \
    X(kSdl, SDL_SetTextureScaleMode) \
    X(kSdl, SDL_SetWindowMinimumSize) \
    X(kSdl, SDL_SetWindowSize) \
    X(kSdl, SDL_StartTextInput) \
    X(kSdl, SDL_StopTextInput) \
    X(kSdl, SDL_UnlockAudioDevice) \
    X(kSdl, SDL_UnlockSurface) \
    X(kSdl, SDL_UpdateTexture) \
    X(kSdl, SDL_UpperBlit) \
    X(kSdl, SDL_free) \
    /* text */ \
    X(kSdlTtf, TTF_CloseFont) \
    X(kSdlTtf, TTF_FontLineSkip) \
    X(kSdlTtf, TTF_Init) \
    X(kSdlTtf, TTF_OpenFontIndex) \
    X(kSdlTtf, TTF_Quit) \
    X(kSdlTtf, TTF_RenderUTF8_Blended) \
    X(kSdlTtf, TTF_SetFontSize) \
    X(kSdlTtf, TTF_SizeUTF8) \
    /* pictures */ \
    X(kSdlImage, IMG_Load) \
    X(kSdlImage, IMG_LoadTexture) \
    X(kSdlImage, IMG_SavePNG) \
    /* system fonts */ \
    X(kFontconfig, FcConfigDestroy) \
    X(kFontconfig, FcConfigSubstitute) \
    X(kFontconfig, FcDefaultSubstitute) \
    X(kFontconfig, FcFontMatch) \
    X(kFontconfig, FcInitLoadConfigAndFonts) \
    X(kFontconfig, FcNameParse) \
    X(kFontconfig, FcPatternDestroy) \
    X(kFontconfig, FcPatternGetInteger) \
    X(kFontconfig, FcPatternGetString) \
    /* GPU context */ \
    X(kEgl, eglBindAPI) \
    X(kEgl, eglChooseConfig) \
    X(kEgl, eglCreateContext) \
    X(kEgl, eglDestroyContext) \
    X(kEgl, eglGetProcAddress) \
    X(kEgl, eglInitialize) \
    X(kEgl, eglMakeCurrent) \
    X(kEgl, eglTerminate) \
    /* GPU drawing */ \
    X(kGles, glActiveTexture) \
    X(kGles, glAttachShader) \
    X(kGles, glBindBuffer) \
    X(kGles, glBindFramebuffer) \
    X(kGles, glBindRenderbuffer) \
    X(kGles, glBindTexture) \
    X(kGles, glBindVertexArray) \
    X(kGles, glBlendFuncSeparate) \
    X(kGles, glBlitFramebuffer) \
    X(kGles, glBufferData) \
    X(kGles, glBufferSubData) \
    X(kGles, glCheckFramebufferStatus) \
    X(kGles, glClear) \
    X(kGles, glClearColor) \
    X(kGles, glClearDepthf) \
    X(kGles, glClientWaitSync) \
    X(kGles, glColorMask) \
    X(kGles, glCompileShader) \
    X(kGles, glCreateProgram) \
    X(kGles, glCreateShader) \
    X(kGles, glCullFace) \
    X(kGles, glDeleteBuffers) \
    X(kGles, glDeleteFramebuffers) \
    X(kGles, glDeleteProgram) \
    X(kGles, glDeleteRenderbuffers) \
    X(kGles, glDeleteShader) \
    X(kGles, glDeleteSync) \
    X(kGles, glDeleteTextures) \
    X(kGles, glDeleteVertexArrays) \
    X(kGles, glDepthFunc) \
    X(kGles, glDepthMask) \
    X(kGles, glDepthRangef) \
    X(kGles, glDisable) \
    X(kGles, glDrawArrays) \
    X(kGles, glDrawElements) \
    X(kGles, glDrawElementsInstanced) \
    X(kGles, glEnable) \
    X(kGles, glEnableVertexAttribArray) \
    X(kGles, glFenceSync) \
    X(kGles, glFlush) \
    X(kGles, glFramebufferRenderbuffer) \
    X(kGles, glFrontFace) \
    X(kGles, glGenBuffers) \
    X(kGles, glGenFramebuffers) \
    X(kGles, glGenRenderbuffers) \
    X(kGles, glGenTextures) \
    X(kGles, glGenVertexArrays) \
    X(kGles, glGetError) \
    X(kGles, glGetIntegerv) \
    X(kGles, glGetProgramiv) \
    X(kGles, glGetShaderInfoLog) \
    X(kGles, glGetShaderiv) \
    X(kGles, glGetString) \
    X(kGles, glGetUniformLocation) \
    X(kGles, glLinkProgram) \
    X(kGles, glPixelStorei) \
    X(kGles, glReadPixels) \
    X(kGles, glRenderbufferStorage) \
    X(kGles, glRenderbufferStorageMultisample) \
    X(kGles, glScissor) \
    X(kGles, glShaderSource) \
    X(kGles, glTexImage2D) \
    X(kGles, glTexStorage2D) \
    X(kGles, glTexStorage2DMultisample) \
    X(kGles, glGetTexLevelParameteriv) \
    X(kGles, glFramebufferTexture2D) \
    X(kGles, glTexParameteri) \
    X(kGles, glUniform1f) \
    X(kGles, glUniform1i) \
    X(kGles, glUniform2f) \
    X(kGles, glUniform3f) \
    X(kGles, glUniform4f) \
    X(kGles, glUniformMatrix4fv) \
    X(kGles, glUseProgram) \
    X(kGles, glVertexAttribDivisor) \
    X(kGles, glVertexAttribPointer) \
    X(kGles, glViewport) \
    /* network */ \
    X(kCurl, curl_easy_cleanup) \
    X(kCurl, curl_easy_getinfo) \
    X(kCurl, curl_easy_init) \
    X(kCurl, curl_easy_perform) \
    X(kCurl, curl_easy_setopt) \
    X(kCurl, curl_easy_strerror) \
    X(kCurl, curl_free) \
    X(kCurl, curl_global_init) \
    X(kCurl, curl_slist_append) \
    X(kCurl, curl_slist_free_all) \
    X(kCurl, curl_url) \
    X(kCurl, curl_url_cleanup) \
    X(kCurl, curl_url_get) \
    X(kCurl, curl_url_set) \

// Each function is a jump through its own slot. A slot first holds a step that hands the slot to the
// resolver with every argument register kept; the resolver opens the library, looks the function up,
// stores its address in the slot (later calls jump straight there) and the step jumps on to it.
#define QC_LAZY_STUB(lib, name)                          \
    ".globl " #name "\n"                                 \
    ".hidden " #name "\n"                                \
    ".type " #name ", @function\n"                       \
    #name ":\n"                                          \
    "    jmp *qc_lazy_slot_" #name "(%rip)\n"            \
    ".size " #name ", .-" #name "\n"                     \
    "qc_lazy_first_" #name ":\n"                         \
    "    leaq qc_lazy_slot_" #name "(%rip), %r11\n"      \
    "    jmp qc_lazy_resolve\n"
// A new slot points at its function's own first-call step, so the stub can jump through it without
// testing whether it is resolved.
#define QC_LAZY_SLOT(lib, name) "qc_lazy_slot_" #name ":\n    .quad qc_lazy_first_" #name "\n"
// Keeps just the library of each list entry. The trailing comma separates the entries and is
// allowed after the last one.
#define QC_LAZY_LIBRARY(lib, name) lib,
#define QC_LAZY_NAME(lib, name) #name,

extern "C" {
// Defined in the assembly below, in .data because the slots are rewritten at run time. Each is one
// 8-byte address, aligned to 8. C linkage keeps the name identical to the assembly label.
extern void* qc_lazy_slots[];
// Marks the position just past the last slot. It is compared as an address and holds no entry to
// read.
extern void* qc_lazy_slots_end[];
// The only call is in assembly text, which the compiler does not look into, so gnu::used keeps the
// function from being dropped. The stack must be a multiple of 16 at that call: the return address
// (8), seven pushed registers (56) and the vector area (128) make 192. Saving one more register
// there needs 8 bytes of padding too.
[[gnu::used]] void* QcLazyResolve(void** slot);
}

namespace {
// Read with a slot's index to find the library to open; one byte per function, in list order.
constexpr uint8_t kLibraryOf[] = {QC_LAZY_FUNCTIONS(QC_LAZY_LIBRARY)};
// The names as the libraries export them, made from the same entries: X(kSdl, SDL_Delay) gives
// "SDL_Delay".
constexpr const char* kNameOf[] = {QC_LAZY_FUNCTIONS(QC_LAZY_NAME)};
constexpr size_t kFunctionCount = sizeof(kNameOf) / sizeof(kNameOf[0]);

// Guards gHandles and the opening of libraries. It is initialised at compile time, as are the
// tables, so a stub can already be called from a static constructor in another file.
std::mutex gOpening;
// Null means not opened yet. Handles are kept for the life of the process, because resolved slots
// point into the libraries.
void* gHandles[kLibraryCount] = {};

// Ends the process, because the caller is waiting for the result of some library function and
// there is no general value to hand back. A null name means the library itself did not open, and
// the " for " part is left out.
[[noreturn]] void Fail(const char* what, const char* soname, const char* name) {
    // dlerror gives the text of the latest failure and clears it, so it is read once, before
    // anything else can call the loader.
    const char* why = dlerror();
    std::fprintf(stderr, "[error] %s %s%s%s: %s\n", what, soname, name ? " for " : "", name ? name : "",
                 why ? why : "not found");
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}
}  // namespace

// The first call of a function: called from the step below with the function's slot.
void* QcLazyResolve(void** slot) {
    // Pointer subtraction counts slots, not bytes: a slot 24 bytes into the block has index 3,
    // which is SDL_ConvertSurfaceFormat. A pointer before the block turns into a huge number and
    // fails the next check.
    const size_t i = static_cast<size_t>(slot - qc_lazy_slots);
    // Checked before the index touches a table. The second half confirms that the assembler laid
    // out as many slots as the tables have entries.
    if (i >= kFunctionCount || qc_lazy_slots + kFunctionCount != qc_lazy_slots_end) std::abort();
    // Two threads can make the same first call together. The second waits here, then looks the
    // function up again and stores the same address, which changes nothing.
    const std::lock_guard<std::mutex> lock(gOpening);
    const uint8_t lib = kLibraryOf[i];
    // The handle is shared by all functions of a library, so only the first of them to be called
    // pays for the opening.
    if (!gHandles[lib]) {
        // RTLD_LOCAL keeps the library's symbols out of the lookup of libraries loaded later;
        // RTLD_LAZY leaves its own function references to be bound when first used.
        gHandles[lib] = dlopen(kSonames[lib], RTLD_LAZY | RTLD_LOCAL);
        if (!gHandles[lib]) Fail("Cannot open the library", kSonames[lib], nullptr);
    }
    // Searching through this handle finds the library's function and not the stub of the same
    // name, which is hidden inside this program.
    void* const fn = dlsym(gHandles[lib], kNameOf[i]);
    // A library that lacks a listed function is noticed only when that function is called, not
    // when the library opens.
    if (!fn) Fail("Cannot find a function in the library", kSonames[lib], kNameOf[i]);
    // Stubs in other threads read the slot without the lock. They see either the first-call step
    // or the real address, and both work. Release order publishes the loading work before the
    // address.
    __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    // The assembly step moves this result to %r11 before it restores %rax and the argument
    // registers, then jumps to it.
    return fn;
}

// The resolver step keeps the argument registers (six integer, eight vector, and %rax, the vector count of
// a call with variable arguments) and the stack as the caller left them, so the real function sees the
// call exactly as it was made.
asm(".text\n"
    ".p2align 4\n"
    "qc_lazy_resolve:\n"
    "    pushq %rdi\n"
    "    pushq %rsi\n"
    "    pushq %rdx\n"
    "    pushq %rcx\n"
    "    pushq %r8\n"
    "    pushq %r9\n"
    "    pushq %rax\n"
    "    subq $128, %rsp\n"
    "    movdqu %xmm0, 0(%rsp)\n"
    "    movdqu %xmm1, 16(%rsp)\n"
    "    movdqu %xmm2, 32(%rsp)\n"
    "    movdqu %xmm3, 48(%rsp)\n"
    "    movdqu %xmm4, 64(%rsp)\n"
    "    movdqu %xmm5, 80(%rsp)\n"
    "    movdqu %xmm6, 96(%rsp)\n"
    "    movdqu %xmm7, 112(%rsp)\n"
    "    movq %r11, %rdi\n"
    "    call QcLazyResolve\n"
    "    movq %rax, %r11\n"
    "    movdqu 0(%rsp), %xmm0\n"
    "    movdqu 16(%rsp), %xmm1\n"
    "    movdqu 32(%rsp), %xmm2\n"
    "    movdqu 48(%rsp), %xmm3\n"
    "    movdqu 64(%rsp), %xmm4\n"
    "    movdqu 80(%rsp), %xmm5\n"
    "    movdqu 96(%rsp), %xmm6\n"
    "    movdqu 112(%rsp), %xmm7\n"
    "    addq $128, %rsp\n"
    "    popq %rax\n"
    "    popq %r9\n"
    "    popq %r8\n"
    "    popq %rcx\n"
    "    popq %rdx\n"
    "    popq %rsi\n"
    "    popq %rdi\n"
    "    jmp *%r11\n"
    QC_LAZY_FUNCTIONS(QC_LAZY_STUB)
    ".data\n"
    ".p2align 3\n"
    ".globl qc_lazy_slots\n"
    ".hidden qc_lazy_slots\n"
    "qc_lazy_slots:\n"
    QC_LAZY_FUNCTIONS(QC_LAZY_SLOT)
    ".globl qc_lazy_slots_end\n"
    ".hidden qc_lazy_slots_end\n"
    "qc_lazy_slots_end:\n"
    ".text\n");

// True in the build where the stubs above are compiled in.
bool LazyLibraries::Enabled() {
    return true;
}

#else

bool LazyLibraries::Enabled() {
    return false;
}

#endif

// Stands outside the #if, so it answers in both builds. The name is matched as the loader knows
// it, for example "libcurl.so.4".
bool LazyLibraries::IsOpen(const char* soname) {
    // Asks the loader without opening it: loaded by anyone counts.
    void* const h = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    // A successful dlopen adds a reference even with RTLD_NOLOAD, so it is given back here;
    // otherwise each query would help keep the library loaded.
    if (h) dlclose(h);
    // The handle is only compared with null after the close, not used.
    return h != nullptr;
}

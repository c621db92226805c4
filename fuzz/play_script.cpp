// --script files, on any bytes.
#include <vector>

#include "FuzzSupport.h"
#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!PlayScript::Parse(FuzzText(data, size), "fuzz.txt", commands, error) && error.rfind("fuzz.txt:", 0) != 0)
        __builtin_trap();  // a bad line is named with the file and its line
    return 0;
}

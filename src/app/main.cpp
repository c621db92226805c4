#include <cstdio>

#include "platform/Engine.h"

int main(int argc, char** argv) {
    Engine engine;
    engine.RunFor(1.0f);
    std::printf("ok\n");
    return 0;
}

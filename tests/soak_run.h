// The seed and the length of a run of random commands: TAVREL_SOAK_SEED and TAVREL_SOAK_COMMANDS
// when they are set, so that a failure printed with its seed can be run again.
#pragma once

#include <cstdlib>

struct SoakRun {
    unsigned seed;
    int commands;
};

inline SoakRun SoakRunFromEnvironment(int commands) {
    SoakRun run{20261215U, commands};
    if (const char* seed = std::getenv("TAVREL_SOAK_SEED")) run.seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    if (const char* count = std::getenv("TAVREL_SOAK_COMMANDS")) run.commands = std::atoi(count);
    return run;
}

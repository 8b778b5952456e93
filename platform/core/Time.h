#pragma once
// Time: the engine's frame times. Read through the static facade, which reads the current engine.
#include <cstdint>

namespace platform {

struct TimeState {
    float deltaTime = 0.0f;           // scaled frame time
    float unscaledDeltaTime = 0.0f;   // real frame time, capped
    float fixedDeltaTime = 0.02f;     // the fixed step, in scaled time
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;                // scaled time since start of the engine
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
public:
    // Inside FixedUpdate and fixed-step routines this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float seconds);
    static float timeScale();
    // Negative values are clamped to 0.
    static void timeScale(float scale);
    static float maximumDeltaTime();
    static void maximumDeltaTime(float seconds);
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace platform

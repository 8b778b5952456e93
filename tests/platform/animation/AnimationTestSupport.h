#pragma once
// An engine with the animation system installed, the animation types registered, and helpers that build
// clips and controllers in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

class AnimationTest : public EngineTest {
protected:
    AnimationTest() : animation(AnimationSystem::Install(engine())) {
        RegisterAnimationTypes(TypeRegistry::Global());
    }

    AnimationClip& MakeClip(std::string name, bool loop = false) {
        auto& clip = engine().CreateAsset<AnimationClip>();
        clip.name(std::move(name));
        clip.loop(loop);
        return clip;
    }
    // A clip keying one property linearly from `from` to `to` over `seconds`.
    AnimationClip& Ramp(std::string name, std::string path, std::string type, std::string property,
                        float from, float to, float seconds, bool loop = false) {
        AnimationClip& clip = MakeClip(std::move(name), loop);
        clip.SetCurve(std::move(path), std::move(type), std::move(property), {{0.0f, from}, {seconds, to}});
        return clip;
    }
    AnimatorController& MakeController(std::string name = "Controller") {
        auto& c = engine().CreateAsset<AnimatorController>();
        c.name(std::move(name));
        return c;
    }
    Animator& MakeAnimator(GameObject& g, AnimatorController& c) {
        auto& a = g.AddComponent<Animator>();
        a.controller(&c);
        return a;
    }

    AnimationSystem& animation;
};

inline void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace platform::testing

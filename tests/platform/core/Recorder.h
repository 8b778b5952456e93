#pragma once
// A behaviour that writes every lifecycle call it receives to a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace platform::testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Behaviour {
public:
    std::string label = "r";
    std::function<void(Recorder&, const std::string&)> hook;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) {
        Journal().push_back(label + "." + what);
        if (hook) hook(*this, what);
    }
};

// Overrides nothing per frame: must never join a phase list.
class Quiet : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

}  // namespace platform::testing

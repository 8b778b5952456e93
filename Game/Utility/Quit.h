#pragma once
// Quit: quits the application when the device's back key (Escape) goes down. Nothing needs saving
// first: persisted values are written when they change, so quitting - also during a scene load -
// loses nothing.
#include "platform/core/Behaviour.h"

class Quit : public platform::Behaviour {
public:
    void Update() override;
};

#include "app/autopilot/AxisController.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kForgetting = 0.97f;
constexpr float kMaxTrace = 100.0f;
// A turn larger than this in one frame is a cut (a new shot), not the answer to a drag.
constexpr float kCutRate = 30.0f;

// The usual controls: smoothing speed 50 at 60 frames per second closes 5/6 of the gap per frame,
// and aim speed 0.5 turns half a degree per unit.
constexpr float kPriorCarry = 1.0f / 6.0f;
constexpr float kPriorResponse = 0.5f * 5.0f / 6.0f;

}  // namespace

AxisController::AxisController() : theta_{kPriorCarry, kPriorResponse} {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) p_[i][j] = i == j ? 1.0f : 0.0f;
}

void AxisController::ResetMotion() {
    lastRate_ = 0.0f;
    lastAxis_ = 0.0f;
    hasLast_ = false;
}

void AxisController::Learn(float rate) {
    const float x[2] = {lastRate_, lastAxis_};
    // Dragged but the view did not move at all: the camera sits at the end of its range, which says
    // nothing about how it answers a drag.
    if (std::fabs(lastAxis_) >= 0.5f && std::fabs(rate) < 1e-3f) return;
    if (std::fabs(lastAxis_) < 1e-3f && std::fabs(lastRate_) < 1e-3f && std::fabs(rate) < 1e-3f) return;

    float px[2];
    for (int i = 0; i < 2; ++i) px[i] = p_[i][0] * x[0] + p_[i][1] * x[1];
    const float denominator = kForgetting + x[0] * px[0] + x[1] * px[1];
    if (!(denominator > 1e-6f)) return;
    const float residual = rate - (theta_[0] * x[0] + theta_[1] * x[1]);
    float gain[2];
    for (int i = 0; i < 2; ++i) gain[i] = px[i] / denominator;
    for (int i = 0; i < 2; ++i) theta_[i] += gain[i] * residual;
    float trace = 0.0f;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) p_[i][j] = (p_[i][j] - gain[i] * px[j]) / kForgetting;
        trace += p_[i][i];
    }
    if (!(trace <= kMaxTrace)) {  // also catches NaN: start the covariance afresh
        const bool finite = std::isfinite(trace);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p_[i][j] = finite ? p_[i][j] * (kMaxTrace / trace) : (i == j ? 1.0f : 0.0f);
    }
    theta_[0] = std::isfinite(theta_[0]) ? std::clamp(theta_[0], 0.0f, 0.95f) : kPriorCarry;
    theta_[1] = std::isfinite(theta_[1]) ? std::clamp(theta_[1], 0.003f, 10.0f) : kPriorResponse;
}

float AxisController::Command(float error, float observedRate, float goalRate) {
    if (!std::isfinite(error)) error = 0.0f;
    if (!std::isfinite(goalRate)) goalRate = 0.0f;
    if (!std::isfinite(observedRate) || std::fabs(observedRate) > kCutRate) {
        ResetMotion();
        observedRate = 0.0f;
    } else if (hasLast_) {
        Learn(observedRate);
    }
    const float wanted = std::clamp(kGain * error + std::clamp(goalRate, -kMaxRate, kMaxRate),
                                    -2.0f * kMaxRate, 2.0f * kMaxRate);
    float axis = (wanted - theta_[0] * observedRate) / theta_[1];
    axis = std::clamp(axis, -kMaxAxis, kMaxAxis);
    lastRate_ = observedRate;
    lastAxis_ = axis;
    hasLast_ = true;
    return axis;
}

}  // namespace app

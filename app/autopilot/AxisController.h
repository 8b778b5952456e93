#pragma once
// AxisController: one drag axis of the drone camera ("Mouse X" turns the view about the world up,
// "Mouse Y" raises and lowers it), driven in closed loop and learnt while it is used.
//
// The view does not follow a drag at once: the camera controller smooths the axis (it closes a fixed
// fraction of the gap each frame) and turns by a fixed number of degrees per unit of the smoothed
// value, and the shot itself may drift (a moving rig). So the turn of one frame is modelled as
//     rate[t] = a * rate[t-1] + b * axis[t] + c
// (a: what the smoothing carries over, b: the response to the drag, c: the drift, all per frame) and
// fitted by recursive least squares with forgetting from what the view did, starting from the usual
// controls (aim speed 0.5, smoothing speed 50 at 60 frames per second). Each frame asks for the turn
// rate that closes `kGain` of the remaining angle, capped, and drags what the model says gives it;
// a model a bit off only changes how fast the error shrinks, not whether it does. A moving goal adds
// its own rate, so the view tracks it instead of trailing behind.
//
// Angles are degrees; rate and error are signed the axis's positive way.
namespace app {

class AxisController {
public:
    static constexpr float kGain = 0.35f;     // fraction of the error closed per frame
    static constexpr float kMaxRate = 4.0f;   // degrees per frame asked at most
    static constexpr float kMaxAxis = 20.0f;  // the largest drag value written

    AxisController();

    // Forgets the motion (a new camera or a pause); what was learnt of the controls is kept.
    void ResetMotion();
    // `observedRate`: how far the view turned since the last call (degrees, this axis's way);
    // `error`: how far it still has to turn; `goalRate`: how far the goal itself moves per frame (a
    // moving target), turned on top so the view keeps up. Returns the drag value for this frame.
    float Command(float error, float observedRate, float goalRate = 0.0f);
    // The same without a goal: brakes the drift to rest.
    float Brake(float observedRate) { return Command(0.0f, observedRate); }

    // The learnt model (for tests and reports).
    float carry() const { return theta_[0]; }
    float response() const { return theta_[1]; }

private:
    void Learn(float rate);

    float theta_[2];
    float p_[2][2];
    float lastRate_ = 0.0f;  // rate[t-1] at the previous command
    float lastAxis_ = 0.0f;  // axis[t-1]
    bool hasLast_ = false;
};

}  // namespace app

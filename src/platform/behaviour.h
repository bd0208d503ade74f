#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/routine.h"

class Collider;

// A scripted component. The engine calls its moments as follows:
// - Awake once, when it is created (after the whole template or scene it belongs to is built),
//   or when its object first becomes active;
// - OnEnable / OnDisable whenever it becomes active and enabled, or stops being so;
// - Start once, at the start of the first frame in which it is active and enabled;
// - Update every frame while active and enabled, then its routines resume, then LateUpdate;
// - OnGUI in the immediate-mode pass after rendering;
// - OnMouseDown / OnMouseUp when its object's collider is pressed / released;
// - OnApplicationPause(true/false) and OnApplicationQuit as the application reports them;
// - OnDestroy when its object is destroyed (at the end of the frame, or at once for
//   DestroyImmediate). Its routines end with it.
// Frame time is Time::deltaTime(): the game clock's step for this frame, scaled by the time
// scale; waits and delayed calls follow the same clock. Time::unscaledDeltaTime() is the step
// in the player's time.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnTriggerEnter2D(Collider& /*other*/) {}
    virtual void OnTriggerExit2D(Collider& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider& /*other*/) {}
    virtual void OnCollisionExit2D(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Operations reached by name. A class lists its names once, in its override; an unknown
    // name does nothing and returns false.
    virtual bool ReceiveMessage(std::string_view /*name*/) { return false; }
    virtual Routine CreateRoutine(std::string_view /*name*/) { return {}; }

    void StartRoutine(Routine routine, std::string name = "");
    // Starts the routine this class lists under the name.
    void StartRoutine(std::string_view name);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls the named operation after a delay of game time (while the object lives).
    void Invoke(std::string_view name, float delay);
    void CancelInvoke();

    void OnRemoved() override;
    Behaviour* AsBehaviour() override { return this; }

  private:
    // The world runs the moments and keeps the record of which have run.
    friend class World;

    // OnEnable / OnDisable, each only when the state they report changes.
    void BecomeEnabled();
    void BecomeDisabled();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable has run and OnDisable not since.
    bool enabledState_ = false;
};

#pragma once
// Animation players, headless: a behaviour that holds named states, each with a length in seconds
// and a loop flag, bool parameters, and transitions between states on the parameters or at a
// state's end. Nothing is drawn; the state in force and its time are what the game reads.
//
// Timing: Play(state) takes effect at once. A parameter change takes effect at the player's next
// update (in the frame's update pass): each update first takes the first transition whose
// condition holds from the state in force, then advances the state's clock by the frame's delta
// time times the player's speed; a state that does not loop holds at its end unless an end
// transition leaves it. Every parameter change, play and speed change goes to the process-wide
// AnimationLog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/record_log.h"

namespace Engine {

struct AnimationState {
  std::string name;
  float length = 0;  // s
  bool loop = false;
};

// From `from` (empty: from any state other than `to`) to `to` when the bool parameter `parameter`
// equals `value`; with an empty parameter, when `from` has run its length (a state that does not
// loop).
struct AnimationTransition {
  std::string from;
  std::string to;
  std::string parameter;
  bool value = true;
};

enum class AnimationEvent { SetBool, Play, Speed };

struct AnimationRecord {
  AnimationEvent what = AnimationEvent::SetBool;
  std::string objectName;  // the player's scene object
  int objectId = 0;        // its instance id
  std::string name;        // the parameter or the state
  bool value = false;      // SetBool
  float speed = 1;         // Speed
  std::int64_t frame = 0;  // Time::FrameCount()
};

class AnimationLog {
 public:
  // The process's log of parameter changes, plays and speeds (main thread only).
  static RecordLog<AnimationRecord>& Records();
};

class AnimationPlayer final : public Behaviour {
 public:
  AnimationPlayer() = default;
  // Clones take the settings (states, parameters with their values, transitions, speed), and
  // start in the first state.
  AnimationPlayer(const AnimationPlayer& o);

  // The first state is the one the player starts in.
  std::vector<AnimationState> states;
  // Bool parameters and their start values.
  std::vector<std::pair<std::string, bool>> parameters;
  std::vector<AnimationTransition> transitions;

  // Sets a bool parameter (in force from the next update). An unknown name is logged once per
  // player and changes nothing.
  void SetBool(std::string_view parameter, bool value);
  // False for an unknown name.
  bool GetBool(std::string_view parameter) const;
  // Starts `state` from its beginning at once. An unknown name is logged once and changes nothing.
  void Play(std::string_view state);
  // Scales the player's clock (0 holds it); a negative or non-finite speed counts as 0.
  void SetSpeed(float speed);
  float Speed() const { return speed_; }

  // The state in force (on the player's only layer), or empty when the player has no states.
  std::string_view CurrentState() const;
  // Seconds into the state in force, at most its length when it does not loop.
  double StateTime() const { return time_; }
  // The length of the state in force; 0 when there is none.
  float CurrentStateLength() const;
  // The length of a state by name; 0 for an unknown one.
  float StateLength(std::string_view state) const;

 protected:
  void OnUpdate() override;

 private:
  // The state in force: the first one until the player has entered a state.
  int Current() const;
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  void Enter(int state);
  void Warn(std::string_view what, std::string_view name);
  void Record(AnimationEvent what, std::string_view name, bool value);

  int current_ = -1;
  double time_ = 0;
  float speed_ = 1;
  std::vector<std::string> warned_;
};

}  // namespace Engine

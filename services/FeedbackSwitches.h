#pragma once

#include "game/ProvidedInterface.h"

// The park's sound and vibration switches, which its one-shot sounds and
// haptics obey. They are kept in the park's record, above the services, and
// the park provides them; while it does not, both are on.
class FeedbackSwitches : public ProvidedInterface<FeedbackSwitches> {
  public:
    virtual bool SfxOn() const = 0;
    virtual void SetSfxOn(bool on) = 0;
    virtual bool VibrationOn() const = 0;
    virtual void SetVibrationOn(bool on) = 0;

  protected:
    ~FeedbackSwitches() = default;
};

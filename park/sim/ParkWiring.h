#pragma once

// Sets, in the current engine context, the park's providers of the services' interfaces: the sound and
// vibration switches of its record (FeedbackSwitches) and the rewarded-video payouts raised on its bus
// (AdRewardListener); and registers the water its sea and pool are drawn with. The application calls it for
// every context it makes.
class ParkWiring {
  public:
    static void Install();
};

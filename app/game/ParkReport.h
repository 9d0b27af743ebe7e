#pragma once

// Prints one line every `period` seconds of game time while the park runs:
//   park t=T location=L level=P coins=C
class ParkReport {
  public:
    explicit ParkReport(double period) : period_(period), next_(period) {}
    // Called once a frame by the runner.
    void Tick();

  private:
    double period_;
    double next_;
};

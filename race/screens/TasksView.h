#pragma once

#include "shell/ViewBehaviour.h"

// The daily tasks popup. Its contents arrive with their own feature; until then it is an
// empty screen that can be switched to.
class TasksView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};

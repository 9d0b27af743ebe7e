#pragma once

// Sets, in the current engine context, the providers of the shell's interfaces below it: the race state
// machine (RaceFlow) and the screen system (ViewFlow). The application calls it for every context it makes.
class ShellWiring {
  public:
    static void Install();
};

#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/FreshContexts.h"

namespace {

// Every engine facility the frame loop drives, as an application installs them.
void InstallEngine() {
    engine::Input::Install();
    engine::Physics2D::Install();
    engine::Physics3D::Install();
    engine::PlayerPrefs::Install();
}

}  // namespace

int main(int argc, char** argv) {
    return FreshContexts::RunAll(argc, argv, &InstallEngine);
}

/*
 * Passes the camera's aspect to the tablet test in the header.
 */
#include "race/screens/IphoneXSupport.h"

#include "engine/fx/Camera.h"

bool IphoneXSupport::IsTablet(const engine::Camera& camera) {
    return IsTabletAspect(camera.aspect());
}

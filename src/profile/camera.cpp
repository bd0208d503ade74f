/*
 * Sets the aspect once, at Start, if a main camera exists.
 */
#include "profile/camera.h"

#include "platform/render/camera.h"

void camera::Start() {
    if (Camera* main = Camera::main()) main->aspect = 0.625f;
}

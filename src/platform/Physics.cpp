/*
 * The step has an empty body, so calling it changes nothing.
 */
#include "platform/Physics.h"

void PhysicsWorld::Step(float) {}

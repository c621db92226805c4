/*
 * Accepts both frame times each update and does nothing with them.
 */
#include "platform/Tween.h"

void TweenEngine::Update(float, float) {}

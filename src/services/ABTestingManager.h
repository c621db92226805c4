#pragma once
// The A/B-testing manager's single instance; the variants themselves arrive through the analytics remote
// configuration and are read by the run controller.
#include "framework/Singleton.h"

class ABTestingManager : public LazySingleton<ABTestingManager> {};

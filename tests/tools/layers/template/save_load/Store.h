#pragma once
#include "template/levels/Levels.h"
#include "cashier/ui/Screen.h"

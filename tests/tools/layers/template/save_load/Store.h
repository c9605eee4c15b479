#pragma once
#include "cashier/ui/Screen.h"
#include "template/levels/Levels.h"

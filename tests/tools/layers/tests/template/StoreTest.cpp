#include "cashier/ui/Screen.h"
#include "support/Helper.h"
#include "template/levels/Levels.h"

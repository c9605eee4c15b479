#include "template/levels/Levels.h"

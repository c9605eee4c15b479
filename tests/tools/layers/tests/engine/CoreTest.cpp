#include "engine/core/Core.h"
#include "support/Helper.h"

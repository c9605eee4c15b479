#pragma once
#include "template/save_load/Store.h"

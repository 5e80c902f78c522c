#pragma once
#include "level_play/clock.h"

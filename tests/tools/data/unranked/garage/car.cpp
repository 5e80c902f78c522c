#include "level_play/clock.h"

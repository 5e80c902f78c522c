#include "characters/walker.h"

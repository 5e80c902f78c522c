#pragma once
// The face by which the game manager finds the guiding line to the level's goal. The line sits
// among the world aids, above the game manager that shows and hides it, on a child of the
// playable character; the manager looks for this base among the character's children.
#include "engine_interface/component.h"

class MapNavigation : public engine::Component {};

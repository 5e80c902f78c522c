#pragma once
// The claims and arrivals of one side's three queue places (first place, second place, chair),
// shared by the customers of that side.
#include "engine_interface/component.h"

class QueuePlaces : public engine::Component {
public:
    bool firstpos = false;        ///< A customer entered the first place's volume and claimed it.
    bool Secondpos = false;       ///< The same for the second place.
    bool chairpos = false;        ///< The same for the chair; also set when one sits down.
    bool FirstPosOccur = false;   ///< A customer arrived at the first place.
    bool SecondPosOccur = false;  ///< A customer arrived at the second place.
    bool ChairPosOccur = false;   ///< A customer arrived at the chair.

    void start();  ///< Clears the three claims.
};

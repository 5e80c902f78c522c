#pragma once
#include "garage/car.h"

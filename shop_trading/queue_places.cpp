/*
 * Clears the shared claims at start; arrival flags are left alone.
 */
#include "shop_trading/queue_places.h"

void QueuePlaces::start() {
    firstpos = false;
    Secondpos = false;
    chairpos = false;
}

#include "game_common/wallet.h"
#include "shop_trading/till.h"

#pragma once

/// Makes the shop-trading components and records known to scene data.
void registerShopTradingTypes();

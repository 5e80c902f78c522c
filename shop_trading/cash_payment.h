#pragma once
// The shop's payments from the wallet, made on its panels: the offer panel's purchase from a
// seller and the computer's stock order.
#include <cstdint>

#include "engine_interface/ui.h"

/// Pays `price` from the wallet and returns true; when the balance falls short, shows
/// "NOT ENOUGH CASH" on the panel's `coinLessText` instead, changes nothing and returns false.
bool payOrShowNotEnoughCash(int32_t price, const engine::Ref<engine::Text>& coinLessText);

/*
 * Tries the wallet first; a success leaves coinLessText untouched, so clearing an earlier message
 * is the caller's part.
 */
#include "shop_trading/cash_payment.h"

#include "game_common/scene_objects.h"
#include "game_common/wallet.h"

bool payOrShowNotEnoughCash(int32_t price, const engine::Ref<engine::Text>& coinLessText) {
    if (Wallet::pay(price)) return true;
    setText(coinLessText, "NOT ENOUGH CASH");
    return false;
}

/*
 * Runs the flow of customers as routines that each try to spawn one, wait, and start their
 * successor. Such a chain ends when its kind is at the cap or a spawn fails; buyer() and seller()
 * lower the count and start a new one. ActiveBuyer and ActiveSeller tie the chains together, so a
 * departing customer has to be reported exactly once.
 */
#include "shop_trading/customer_spawn_handler.h"

#include <string>

#include "engine_interface/log.h"
#include "engine_interface/random.h"
#include "engine_interface/scenes.h"

void CustomerSpawnHandler::awake() {
    instance = this;
}

void CustomerSpawnHandler::CustomerSpawn() {
    // Both the opening's end and a finished guide open the shop; it opens once.
    if (opened_) return;
    opened_ = true;
    startRoutine(SpawnBuyer());
    startRoutine(SpawnSeller());
}

void CustomerSpawnHandler::buyer() {
    // Lowered before the routine starts, because the routine tests this count: at 3 it would end
    // without spawning.
    --ActiveBuyer;
    startRoutine(SpawnBuyer());
}

void CustomerSpawnHandler::seller() {
    --ActiveSeller;
    startRoutine(SpawnSeller());
}

engine::Routine CustomerSpawnHandler::SpawnBuyer() {
    // Several chains may run side by side after calls to buyer(). No wait lies between this test
    // and the increment, so they cannot pass the cap together.
    if (ActiveBuyer >= kMaxOfAKind) co_return;
    if (!spawnOne(Buyer, "Buyer")) co_return;
    ++ActiveBuyer;
    co_await engine::wait::seconds(kBuyerInterval);
    startRoutine(SpawnBuyer());
}

engine::Routine CustomerSpawnHandler::SpawnSeller() {
    // The delay precedes the test, so the cap is judged by the count 5 s later. Within one chain
    // sellers come 15 + 5 = 20 s apart.
    co_await engine::wait::seconds(kSellerDelay);
    if (ActiveSeller >= kMaxOfAKind) co_return;
    if (!spawnOne(Seller, "Seller")) co_return;
    ++ActiveSeller;
    co_await engine::wait::seconds(kSellerInterval);
    startRoutine(SpawnSeller());
}

bool CustomerSpawnHandler::spawnOne(const std::vector<engine::Ref<engine::Object>>& templates,
                                    const char* kind) {
    // The template is drawn before the spawn point.
    const engine::Object* original =
        templates.empty()
            ? nullptr
            : templates[size_t(engine::random::range(0, int(templates.size())))].get();
    const engine::Object* point =
        SpawnPosition.empty()
            ? nullptr
            : SpawnPosition[size_t(engine::random::range(0, int(SpawnPosition.size())))].get();
    // Covers an empty list as well as an entry that refers to no object. The caller then ends its
    // chain without counting a customer.
    if (!original || !point) {
        engine::log::error("SHOP",
                           "{} template or spawn position missing on '{}'; no customer spawned",
                           kind, object().path());
        return false;
    }
    engine::instantiate(*original, point->transform().position(), engine::Quat(1, 0, 0, 0));
    return true;
}

void CustomerSpawnHandler::reflect(engine::Reflect<CustomerSpawnHandler>& r) {
    r.field<&CustomerSpawnHandler::Buyer>("Buyer")
        .field<&CustomerSpawnHandler::Seller>("Seller")
        .field<&CustomerSpawnHandler::SpawnPosition>("SpawnPosition")
        .op<&CustomerSpawnHandler::CustomerSpawn>("CustomerSpawn")
        .op<&CustomerSpawnHandler::buyer>("buyer")
        .op<&CustomerSpawnHandler::seller>("seller");
}

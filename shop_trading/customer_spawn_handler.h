#pragma once
// Brings buyers and sellers into the shop on a fixed rhythm, at most three of each kind at a
// time, and brings the next one when a customer's deal is over.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

class CustomerSpawnHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "CustomerSpawnHandler";
    static constexpr int kMaxOfAKind = 3;         ///< Customers of one kind counted at once.
    static constexpr float kBuyerInterval = 15;   ///< Seconds of game time between buyers.
    static constexpr float kSellerDelay = 5;      ///< Seconds before each seller spawn attempt.
    static constexpr float kSellerInterval = 15;  ///< Seconds after a seller, before the delay.

    static inline engine::Ref<CustomerSpawnHandler> instance;  ///< Set when it wakes.
    std::vector<engine::Ref<engine::Object>> Buyer;            ///< Buyer templates.
    std::vector<engine::Ref<engine::Object>> Seller;           ///< Seller templates.
    std::vector<engine::Ref<engine::Object>> SpawnPosition;    ///< Where customers appear.
    int ActiveBuyer = 0;                                       ///< Buyers counted as in play.
    int ActiveSeller = 0;                                      ///< Sellers counted as in play.

    /// Starts one buyer and one seller spawn routine, the first time only.
    void CustomerSpawn();
    /// A buyer's deal is over: one buyer fewer, and a new buyer spawn routine.
    void buyer();
    /// A seller's deal is over: one seller fewer, and a new seller spawn routine.
    void seller();
    /// Spawns a buyer at once if there is room, then again every 15 s while there is.
    engine::Routine SpawnBuyer();
    /// After 5 s spawns a seller if there is room, then again 15 s later (with its own delay).
    engine::Routine SpawnSeller();

    void awake();
    static void reflect(engine::Reflect<CustomerSpawnHandler>& r);

private:
    /// A copy of a random template at a random spawn point, upright; false when there is none.
    bool spawnOne(const std::vector<engine::Ref<engine::Object>>& templates, const char* kind);

    bool opened_ = false;  ///< CustomerSpawn has run.
};

// Agents on the test shop: walking around the counter, stopping, switching off, crowds, paths.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "test_shop.h"
#include "tests/support/log_capture.h"

namespace test_shop {
namespace {

// The south wall stands at z -6, so a customer starting at z -8 has to come in through the doorway
// and then go round the counter to reach kFirstPlace, which lies behind it at z 1.5.
const Vec3 kSpawn{0, 0, -8};
const Vec3 kFirstPlace{0, 0, 1.5f};

// Height is left out, so a body resting slightly above or below the floor still counts as being at
// its place.
float flat(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

TEST(Agents, WalksFromOutsideAroundTheCounterToAQueuePlace) {
    ShopWorld shop;
    build();
    Object& buyer = customer("Buyer", kSpawn);
    auto* agent = buyer.getComponent<NavMeshAgent>();
    shop.run(0.1f);
    ASSERT_TRUE(agent->setDestination(kFirstPlace));
    bool crossed = false;
    float lowest = 1e9f;
    // Frames are stepped singly instead of through shop.run so that the position is sampled after
    // each one. The loop gives up after 1200 frames, 20 s of game time, and the check below it
    // then reports the miss.
    for (int i = 0; i < 60 * 20 && flat(buyer.transform().position(), kFirstPlace) >= 1.2f; ++i) {
        shop.world.frame(1.0f / 60);
        // inCounter widens the footprint by half the agent radius, to x 3.15 and z 0.55. A capsule
        // brushing the counter's side passes; one whose centre comes closer than 0.15 m counts as
        // crossing.
        crossed = crossed || inCounter(buyer.transform().position());
        lowest = std::min(lowest, buyer.transform().position().y);
    }
    EXPECT_LT(flat(buyer.transform().position(), kFirstPlace), 1.2f);
    EXPECT_FALSE(crossed);
    EXPECT_GT(lowest, -0.2f) << "the body moved by physics is carried, not dropped";
    shop.run(3);
    EXPECT_LT(flat(buyer.transform().position(), kFirstPlace), 0.2f) << "and stops at the place";
    EXPECT_NEAR(agent->remainingDistance(), 0, 0.2f);
    EXPECT_NEAR(glm::length(agent->velocity()), 0, 0.05f);
}

TEST(Agents, StoppingHaltsWhereItIsAndWalkingOnResumes) {
    ShopWorld shop;
    build();
    Object& buyer = customer("Buyer", kSpawn);
    auto* agent = buyer.getComponent<NavMeshAgent>();
    agent->setDestination(kFirstPlace);
    shop.run(2);
    // At 2 m/s the agent covers about 4 m in 2 s, and the way is at least 9.5 m long, so more than
    // 3 m must be left. This makes sure it is stopped in mid-walk, not after arriving.
    float before = agent->remainingDistance();
    EXPECT_GT(before, 3);
    agent->isStopped = true;
    // The flag gets one frame to act before the position is sampled. The 0.02 m allowed afterwards
    // is less than a single frame of walking, 2 / 60 = 0.033 m.
    shop.run(1.0f / 60);
    Vec3 held = buyer.transform().position();
    shop.run(2);
    EXPECT_LT(glm::length(buyer.transform().position() - held), 0.02f);
    // The destination is not set again, so it has to survive the stop.
    agent->isStopped = false;
    shop.run(15);
    EXPECT_LT(flat(buyer.transform().position(), kFirstPlace), 1.2f);
}

TEST(Agents, SwitchingTheAgentOffAndTheBodyToKinematicLeavesTheObjectWherePut) {
    ShopWorld shop;
    build();
    Object& buyer = customer("Buyer", kSpawn);
    auto* agent = buyer.getComponent<NavMeshAgent>();
    agent->setDestination(kFirstPlace);
    shop.run(2);
    // Sitting down: agent off, body kinematic, collider off, then placed on the chair.
    agent->setEnabled(false);
    buyer.getComponent<Rigidbody>()->isKinematic = true;
    buyer.getComponent<Collider>()->setEnabled(false);
    // The seat is 0.45 m above the floor, so gravity or an agent still pulling the object to the
    // mesh would show up as a change in height.
    const Vec3 seat{4, 0.45f, 3};
    buyer.transform().setPosition(seat);
    buyer.transform().setEulerAngles({0, 90, 0});
    shop.run(2);
    // The comparison is exact: in those 2 s nothing may write even a slightly rounded position
    // back to the transform.
    EXPECT_EQ(buyer.transform().position(), seat);
    // Standing up again: the agent takes over from where the object is.
    buyer.getComponent<Collider>()->setEnabled(true);
    buyer.getComponent<Rigidbody>()->isKinematic = false;
    agent->setEnabled(true);
    agent->setDestination(kFirstPlace);
    shop.run(10);
    EXPECT_LT(flat(buyer.transform().position(), kFirstPlace), 1.2f);
}

TEST(Agents, SixAgentsReachSixPlacesWithoutPassingThroughEachOtherOrTheCounter) {
    ShopWorld shop;
    build();
    std::vector<Object*> buyers;
    std::vector<Vec3> places;
    // Starts are 1 m apart in x, from -2.5 to 2.5, with z alternating between -8 and -9. Places
    // form two rows of three: i = 4 gives x = -2 + 2 * 1 = 0 and z = 3.
    for (int i = 0; i < 6; ++i) {
        buyers.push_back(
            &customer("Buyer" + std::to_string(i), {-2.5f + float(i), 0, -8.0f - float(i % 2)}));
        places.push_back({-2.0f + 2.0f * float(i % 3), 0, i < 3 ? 1.5f : 3.0f});
    }
    shop.run(0.1f);
    // The far places go to the agents that start nearest the door, so paths cross.
    for (int i = 0; i < 6; ++i)
        buyers[size_t(i)]->getComponent<NavMeshAgent>()->setDestination(places[size_t(5 - i)]);
    float closest = 1e9f;
    bool crossed = false;
    // There is no early exit, so spacing is also checked once agents have arrived and others still
    // push past them.
    for (int step = 0; step < 60 * 30; ++step) {
        shop.world.frame(1.0f / 60);
        for (int i = 0; i < 6; ++i) {
            Vec3 p = buyers[size_t(i)]->transform().position();
            crossed = crossed || inCounter(p);
            // Starting at i + 1 measures each pair once and keeps an agent from being compared
            // with itself.
            for (int j = i + 1; j < 6; ++j)
                closest = std::min(closest, flat(p, buyers[size_t(j)]->transform().position()));
        }
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(flat(buyers[size_t(i)]->transform().position(), places[size_t(5 - i)]), 1.2f)
            << i;
    EXPECT_FALSE(crossed);
    // Two radii of 0.3 m touch at 0.6 m; three quarters of that is 0.45 m.
    EXPECT_GT(closest, 0.45f) << "two 0.3 m agents overlapped by more than a quarter";
}

// The crowd holds what the surface's maxAgents says: one more stands still with an error naming
// that setting; sized up (the surface switched off and on), every agent walks.
TEST(Agents, TheCrowdHoldsTheSurfacesMaxAgentsAndOneMoreIsToldOff) {
    ShopWorld shop;
    NavMeshSurface& surface = *build().getComponent<NavMeshSurface>();
    // No frame has run yet, so this value takes effect without the off and on switch that the
    // later change needs.
    surface.maxAgents = 2;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i)
        agents.push_back(customer("Buyer" + std::to_string(i), {-1.0f + float(i), 0, -8})
                             .getComponent<NavMeshAgent>());
    // The capture has to exist before the frames in which the third agent is turned away.
    LogCapture log;
    shop.run(0.1f);
    EXPECT_TRUE(log.has({"maxAgents 2", "Shop", "Buyer2", "stands still"})) << log.all();
    for (NavMeshAgent* a : agents)
        a->setDestination(kFirstPlace);
    shop.run(1);
    EXPECT_GT(glm::length(agents[0]->velocity()), 0.1f);
    EXPECT_EQ(glm::length(agents[2]->velocity()), 0) << "the third one stands";

    surface.maxAgents = 3;
    surface.setEnabled(false);
    surface.setEnabled(true);
    // No destination is set again here, so all three agents must have kept theirs across the
    // switch, including Buyer2, which had no room in the crowd when it was given one.
    shop.run(1);
    for (NavMeshAgent* a : agents)
        EXPECT_GT(glm::length(a->velocity()), 0.1f) << a->object().name();

    // Outside its bounds the setting is named and held to them.
    LogCapture bounds;
    surface.maxAgents = 0;
    surface.setEnabled(false);
    surface.setEnabled(true);
    shop.run(0.1f);
    EXPECT_TRUE(bounds.has({"maxAgents", "must be 1..", "got 0"})) << bounds.all();
}

TEST(Agents, PathCornersGoAroundTheCounterFromStartToGoal) {
    ShopWorld shop;
    std::vector<Vec3> corners;
    EXPECT_FALSE(navigation::calculatePath({0, 0, -2}, kFirstPlace, navigation::kAllAreas, corners))
        << "no mesh yet";
    build();
    Vec3 from{0, 0, -1.5f};
    // No frame runs between build() and this query, so it has to succeed without waiting for a
    // physics step.
    ASSERT_TRUE(navigation::calculatePath(from, kFirstPlace, navigation::kAllAreas, corners));
    // Three corners are the least a detour can have: start, one turn and goal.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(flat(corners.front(), from), 0.1f);
    EXPECT_LT(flat(corners.back(), kFirstPlace), 0.1f);
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        EXPECT_FALSE(inCounter(corners[i])) << i;
    EXPECT_GT(std::abs(corners[1].x), kCounterHalfX)
        << "the first turn is at an end of the counter";
}

TEST(Agents, AnUnchangedShopLoadsItsMeshFromTheCacheAndAChangedOneBakes) {
    auto folder =
        std::filesystem::temp_directory_path() / ("shop-navcache-" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would turn the first expected
    // bake into a cache hit.
    std::filesystem::remove_all(folder);
    // Each call builds and destroys its own world, so the folder is the one thing that can carry a
    // mesh from one call to the next.
    auto bakeOnce = [&](bool moveCounter) {
        ShopWorld shop(folder.string());
        Object& root = build();
        if (moveCounter) root.find("Counter")->transform().setLocalPosition({0, 0.5f, 1});
        EXPECT_TRUE(shop.navigation.ensureMesh());
        return shop.navigation.lastBake().fromCache;
    };
    // The order matters: the first call fills the cache for the second, and the third, with the
    // counter moved to z 1, has to miss before the fourth can hit.
    EXPECT_FALSE(bakeOnce(false));
    EXPECT_TRUE(bakeOnce(false));
    EXPECT_FALSE(bakeOnce(true));
    EXPECT_TRUE(bakeOnce(true));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace test_shop

// Hands pinned to their targets through the animation's hand IK, and the switch of an
// animation layer to full weight, on a small fixture.
#include <gtest/gtest.h>

#include "characters/avatar_weight_handler.h"
#include "characters/characters_types.h"
#include "characters/ik_handler.h"
#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/animation.h"
#include "engine_interface/scenes.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;

// Loads the "hands" scene with its one worker and steps a frame, so that the worker already has
// its pose when a test starts. The pointers belong to the scene and are valid as long as the world
// is.
class HandsAndLayers : public ::testing::Test {
protected:
    HandsAndLayers() {
        registerType<Animator>();
        registerCharactersTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        // Added before the scene is loaded, so that the animation module is there for the worker
        // from its first frame.
        world.addModule(std::make_unique<animation::AnimationModule>());
        EXPECT_TRUE(world.loadSceneNow("hands"));
        worker = findByPath("Worker")->getComponent<Animator>();
        ik = findByPath("Worker")->getComponent<IkHandler>();
        // Taken once the scene is loaded, as the handler comes from the scene.
        weights = AvatarWeightHandler::Instance.get();
        frame();
    }
    void frame() { world.frame(1.0f / 60); }
    static Vec3 at(std::string_view path) { return findByPath(path)->transform().position(); }
    static Quat turn(std::string_view path) { return findByPath(path)->transform().rotation(); }
    // One weight for each layer in order, with the base layer first.
    std::vector<float> layerWeights() const {
        std::vector<float> w;
        for (int l = 0; l < worker->layerCount(); ++l)
            w.push_back(worker->getLayerWeight(l));
        return w;
    }

    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    Animator* worker = nullptr;
    IkHandler* ik = nullptr;
    AvatarWeightHandler* weights = nullptr;
};

constexpr const char* kRightHand = "Worker/Body/RightArm/RightForearm/RightHand";
constexpr const char* kLeftHand = "Worker/Body/LeftArm/LeftForearm/LeftHand";

TEST_F(HandsAndLayers, PinnedHandsReachTheirTargetsAndAreLetGoInTheNextPass) {
    // Where the animation alone puts the hand, kept to check that it goes back there after the
    // release.
    const Vec3 posed = at(kRightHand);
    EXPECT_GT(glm::distance(posed, at("Box/Right")), 0.3f) << "the pose alone is elsewhere";

    // Called once: the pin lasts over the following frames until offIk().
    ik->OnIK();
    frame();
    for (auto [hand, target] : {std::pair{kRightHand, "Box/Right"}, {kLeftHand, "Box/Left"}}) {
        EXPECT_LT(glm::distance(at(hand), at(target)), 0.01f) << hand;
        // The absolute value is needed because q and -q are the same rotation. A dot product above
        // 0.9999 allows an angle of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(turn(hand), turn(target))), 0.9999f) << hand;
    }
    findByPath("Box/Right")->transform().setPosition({0.4f, 1.1f, 0.3f});  // the handle moves
    // The hand follows the moved target in the next frame without another call to OnIK().
    frame();
    EXPECT_LT(glm::distance(at(kRightHand), Vec3(0.4f, 1.1f, 0.3f)), 0.01f);

    ik->offIk();
    frame();
    EXPECT_LT(glm::distance(at(kRightHand), posed), 0.02f) << "the pose places it again";
    EXPECT_GT(glm::distance(at(kLeftHand), at("Box/Left")), 0.3f);
}

TEST_F(HandsAndLayers, AHandWithoutATargetIsLeftToThePoseAndToldOnce) {
    ik->leftHandObj = nullptr;
    LogCapture log;
    ik->OnIK();
    for (int i = 0; i < 5; ++i)
        frame();
    // Five frames ran with the target missing, so a message repeated in each frame would show up
    // here as more than one error.
    EXPECT_EQ(log.errors().size(), 1u) << log.all();
    EXPECT_TRUE(log.has({"IK:", "'Worker' has no left hand target"}));
    // The missing left target does not keep the right hand from being pinned.
    EXPECT_LT(glm::distance(at(kRightHand), at("Box/Right")), 0.01f);
    EXPECT_GT(glm::distance(at(kLeftHand), at("Box/Left")), 0.3f);
}

TEST_F(HandsAndLayers, OneExtraLayerAtFullWeightTheOneBeforeBackToNothing) {
    // The fixture's start: the base at full weight and layer 1 at half.
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0.5f, 0, 0}));
    weights->setWeight(2);  // the first call takes layer 1 back
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 1, 0}));
    weights->setWeight(3);
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 0, 1}));
    // The same layer twice: if the last used layer were taken back after the new one is raised,
    // layer 3 would end at 0.
    weights->setWeight(3);
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 0, 1}));
    // Without an argument it takes back the last used layer, here 3.
    weights->ReverseWeight();
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 0, 0}));

    // The static call raises layer 1 without making it the last used. The next call therefore
    // takes back layer 3, which is at 0 already, and layer 1 keeps its weight.
    AvatarWeightHandler::setWeight(*worker, 1);  // any character's layer, the last used kept
    weights->setWeight(2);
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 1, 1, 0})) << "layer 3 went back, not 1";
    // With an argument it takes back that layer and leaves layer 2 up.
    weights->ReverseWeight(1);
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 1, 0}));

    LogCapture log;
    // The layers run from 0 to 3. The refused call must not take back the last used layer first,
    // nor remember 7 in its place, which the ReverseWeight() below shows by lowering layer 2.
    weights->setWeight(7);
    EXPECT_TRUE(log.has({"IK:", "'Worker' has no layer 7 (4 layers)"})) << log.all();
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 1, 0}));
    weights->ReverseWeight();
    EXPECT_EQ(layerWeights(), (std::vector<float>{1, 0, 0, 0})) << "layer 2 is still the last used";
}

TEST_F(HandsAndLayers, AFullWeightLayerPosesTheArmsOverTheBase) {
    // Layer 1 starts at half weight and would still lift the arms, so it is taken out before the
    // rest position is measured.
    weights->ReverseWeight(1);  // no carrying: the arms hang
    frame();
    const Vec3 rest = at(kRightHand);
    EXPECT_LT(rest.z, 0.05f);
    weights->setWeight(2);  // pointing: the right arm raised straight ahead
    // One second of frames, so that the raised pose is in place before the hand is measured.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_GT(at(kRightHand).z, rest.z + 0.5f);
    EXPECT_NEAR(at(kRightHand).y, 1.5f, 0.1f) << "at shoulder height";
    // The left arm is checked as well, since the pointing layer may move only the right one.
    EXPECT_LT(at(kLeftHand).y, 1.0f) << "the left hangs";
    EXPECT_LT(std::abs(at(kLeftHand).z), 0.15f);
}

}  // namespace

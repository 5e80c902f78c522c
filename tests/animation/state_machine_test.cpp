/*
 * Drives the animation state machine directly, without a world: each test builds layers from small
 * helper functions, writes parameters by index and calls advance for one layer at a time. The
 * current state, the state being faded out and the return value then show what the step did.
 * Authoring errors are read from the log through a listener that must be in place before build
 * runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/state_machine.h"
#include "engine_interface/log.h"

using namespace engine;
using animation::StateMachine;
using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

namespace {

constexpr float kFrame = 1.0f / 60;

AnimatorState state(std::string name, std::vector<AnimatorTransition> transitions = {},
                    float length = 1) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.transitions = std::move(transitions);
    return s;
}

// A transition with several conditions is taken only when all of them hold, as the door test below
// shows.
AnimatorTransition when(std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// The exit time is a share of the state's length, not seconds: 1.0 on a state of 0.5 s means after
// half a second. Any conditions given must hold as well.
AnimatorTransition afterPlaying(std::string to, float exitTime,
                                std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition t = when(std::move(to), std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// No default state is named here, so a machine built from this starts in the first state listed.
AnimatorLayer layer(std::vector<AnimatorState> states) {
    AnimatorLayer l;
    l.name = "Base";
    l.states = std::move(states);
    return l;
}

std::string_view current(const StateMachine& m, int layer = 0) {
    return m.info(layer).name;
}

// Collects error lines while it lives.
struct Errors {
    std::vector<std::string> lines;
    // The listener captures this object's address, so an Errors must stay where it was made. The
    // lines are declared before the id, so they exist before the first message can arrive and
    // until after the destructor has removed the listener.
    int id = log::addListener([this](log::Level level, std::string_view m) {
        if (level == log::Level::Error) lines.emplace_back(m);
    });
    ~Errors() { log::removeListener(id); }
};

}  // namespace

TEST(StateMachine, EachKindOfConditionFiresOnlyWhenItHolds) {
    struct Case {
        Type type;
        Mode mode;
        float threshold;
        float value;  // set on the parameter before the step
        bool fires;
    };
    // Threshold cases include the equal value, which must not fire: Greater 2 holds for 3 but not
    // for 2, and Less 2 holds for 1 but not for 2.
    const std::vector<Case> cases = {
        {Type::Bool, Mode::If, 0, 1, true},
        {Type::Bool, Mode::If, 0, 0, false},
        {Type::Bool, Mode::IfNot, 0, 0, true},
        {Type::Bool, Mode::IfNot, 0, 1, false},
        {Type::Trigger, Mode::If, 0, 1, true},
        {Type::Trigger, Mode::If, 0, 0, false},
        {Type::Int, Mode::Equals, 1, 1, true},
        {Type::Int, Mode::Equals, 1, 2, false},
        {Type::Int, Mode::NotEqual, 1, 0, true},
        {Type::Int, Mode::NotEqual, 1, 1, false},
        {Type::Int, Mode::Greater, 2, 3, true},
        {Type::Int, Mode::Greater, 2, 2, false},
        {Type::Int, Mode::Less, 2, 1, true},
        {Type::Int, Mode::Less, 2, 2, false},
        {Type::Float, Mode::Greater, 0.1f, 0.5f, true},
        {Type::Float, Mode::Greater, 0.1f, 0.1f, false},
        {Type::Float, Mode::Less, 0.1f, 0.05f, true},
        {Type::Float, Mode::Less, 0.1f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.type) + " " + enumName(c.mode) + " " + std::to_string(c.threshold) +
                     " with " + std::to_string(c.value));
        StateMachine m;
        m.build({{"p", c.type}},
                {layer({state("A", {when("B", {{"p", c.mode, c.threshold}})}), state("B")})},
                "Test");
        auto& p = m.parameter(0);
        // The value goes into all three fields, so the one that the parameter's type reads is set
        // whichever it is. A Float case of 0.5 leaves 0 in the integer, which that case does not
        // use.
        p.f = c.value;
        p.i = int(c.value);
        p.b = c.value != 0;
        EXPECT_EQ(m.advance(0, kFrame), c.fires ? 0 : -1);
        EXPECT_EQ(current(m), c.fires ? "B" : "A");
    }
}

TEST(StateMachine, ATransitionUsesUpItsTriggerButNotOneItDidNotTake) {
    StateMachine m;
    m.build({{"Open", Type::Trigger}, {"Ready", Type::Bool}},
            {layer({state("Shut", {when("Opening", {{"Open"}, {"Ready"}})}), state("Opening")})},
            "Door");
    // A trigger is kept in the same flag as a Bool; what differs is that taking a transition
    // clears it.
    m.parameter(0).b = true;  // triggered, but the door is not ready
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Shut");
    // Had the failed attempt used up the trigger, the door would stay shut once Ready came true
    // two lines below.
    EXPECT_TRUE(m.parameter(0).b);
    m.parameter(1).b = true;
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Opening");
    EXPECT_FALSE(m.parameter(0).b);
}

TEST(StateMachine, ExitTimeWaitsForThePlayedShareOfTheState) {
    StateMachine m;
    m.build({{"Go", Type::Bool}},
            {layer({state("Wave", {afterPlaying("Rest", 1.0f, {{"Go"}})}, 0.5f), state("Rest")})},
            "Arm");
    m.parameter(0).b = true;
    for (int i = 0; i < 29; ++i)
        m.advance(0, kFrame);  // 0.483 s of a 0.5 s state
    EXPECT_EQ(current(m), "Wave");
    // 29 steps of 1/60 s are 0.483 s, a share of about 0.967, still below the exit time of 1.
    EXPECT_NEAR(m.info(0).normalizedTime, 29 * kFrame / 0.5f, 1e-4);
    // Thirty steps make 0.5 s on paper, where rounding can leave the sum just short, so one more
    // is allowed before Rest is demanded.
    m.advance(0, kFrame);
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Rest");
}

TEST(StateMachine, FirstHoldingTransitionWinsAndOnlyOneIsTakenPerStep) {
    StateMachine m;
    m.build({{"AnimInt", Type::Int}},
            {layer({state("Idle", {when("Walking", {{"AnimInt", Mode::Greater, 0}}),
                                   when("Sitting", {{"AnimInt", Mode::Equals, 1}})}),
                    state("Walking", {when("Sitting", {{"AnimInt", Mode::Equals, 1}})}),
                    state("Sitting")})},
            "Double");
    // The value 1 satisfies both transitions out of Idle, so the order in the list decides, and it
    // also satisfies the one out of Walking, which must wait for the next step.
    m.parameter(0).i = 1;
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Walking");  // not straight through to Sitting
    // The step that enters a state does not play any of it.
    EXPECT_EQ(m.info(0).normalizedTime, 0);
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Sitting");
}

TEST(StateMachine, ACrossFadeKeepsThePreviousStateForItsDuration) {
    StateMachine m;
    AnimatorTransition t = when("Walk", {{"Walk"}});
    t.duration = 0.1f;
    m.build({{"Walk", Type::Bool}}, {layer({state("Idle", {t}), state("Walk")})}, "Buyer");
    m.parameter(0).b = true;
    m.advance(0, kFrame);
    // While a fade runs, previous holds the index of the state being left, here Idle at 0; -1
    // means that no fade is running.
    EXPECT_EQ(m.layer(0).previous, 0);
    // Five more steps add 0.083 s, which is less than the fade's 0.1 s.
    for (int i = 0; i < 5; ++i)
        m.advance(0, kFrame);
    EXPECT_EQ(m.layer(0).previous, 0);
    m.advance(0, kFrame);  // 0.117 s after the switch
    EXPECT_EQ(m.layer(0).previous, -1);
}

TEST(StateMachine, AuthoringMistakesAreNamedAndLeaveTheRestWorking) {
    Errors errors;
    StateMachine m;
    // Holds five mistakes: a repeated parameter and four transitions that cannot work. The fifth
    // transition is sound and tests Walk as the Bool declared first, so the repeated Int must not
    // replace it.
    m.build({{"Walk", Type::Bool}, {"Speed", Type::Float}, {"Walk", Type::Int}},
            {layer({state("Idle", {when("Nowhere", {{"Walk"}}), when("Walk", {{"Run"}}),
                                   when("Walk", {{"Speed", Mode::Equals, 1}}), when("Walk", {}),
                                   when("Walk", {{"Walk"}})}),
                    state("Walk")})},
            "Shop/Buyer");
    // The message and the owner's name must stand in the same line, so that an author can tell
    // which object to mend.
    auto named = [&](const std::string& text) {
        for (const auto& line : errors.lines)
            if (line.find(text) != std::string::npos &&
                line.find("'Shop/Buyer'") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(named("parameter 'Walk' is declared twice"));
    EXPECT_TRUE(named("transition to 'Nowhere': no such state"));
    EXPECT_TRUE(named("no parameter 'Run'"));
    EXPECT_TRUE(named("Equals cannot test the Float 'Speed'"));
    EXPECT_TRUE(named("neither conditions nor an exit time"));
    // The exact count shows that one mistake does not set off further messages.
    EXPECT_EQ(errors.lines.size(), 5u);
    EXPECT_EQ(m.layer(0).states[0].transitions.size(), 1u);  // only the sound one is kept
    m.parameter(0).b = true;
    m.advance(0, kFrame);
    EXPECT_EQ(current(m), "Walk");
}

TEST(StateMachine, DefaultStatesAndPosesAreCheckedByName) {
    Errors errors;
    AnimatorLayer upper = layer({state("Empty"), state("Carry")});
    upper.defaultState = "Carry";
    AnimatorLayer broken = layer({state("A")});
    broken.defaultState = "B";
    broken.states[0].pose = "dance";
    StateMachine m;
    m.build({}, {upper, broken, layer({})}, "Player");
    EXPECT_EQ(current(m, 0), "Carry");
    // A default state that does not exist falls back to the first state.
    EXPECT_EQ(current(m, 1), "A");
    EXPECT_EQ(m.layer(2).current, -1);
    EXPECT_EQ(m.advance(2, kFrame), -1);  // an empty layer is harmless
    // Both errors come from the second layer, its unknown default state and its unknown pose; the
    // layer without states is not reported.
    EXPECT_EQ(errors.lines.size(), 2u);
}

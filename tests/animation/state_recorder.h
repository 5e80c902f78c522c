/*
 * Keeps a list of state callbacks in the order they arrive, which a test reads directly or counts
 * by the name of the call.
 */
#pragma once
// A state behaviour for tests: records the calls it hears, with the frame they came in.
#include <string>
#include <vector>

#include "engine_interface/animation.h"
#include "engine_interface/time.h"

class StateRecorder : public engine::Component, public engine::StateBehaviour {
public:
    static constexpr const char* kTypeName = "TestStateRecorder";
    struct Heard {
        std::string call, state;
        long frame;
    };
    std::vector<Heard> heard;

    int count(const std::string& call) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; a call that was not heard gives 0.
        for (const auto& h : heard)
            n += h.call == call;
        return n;
    }
    void onStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        note("enter", s);
    }
    void onStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        note("update", s);
    }
    void onStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        note("exit", s);
    }

private:
    void note(const char* call, const engine::AnimatorStateInfo& s) {
        // The state's name is copied into a string, so the record does not depend on the info
        // object after the callback returns.
        heard.push_back({call, std::string(s.name), engine::time::frameCount()});
    }
};

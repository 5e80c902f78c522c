/*
 * Switches parameters of the Animator on its own object for callers that know only an index.
 * start() looks the animator up once, and the five operations all go through parameter(), which
 * turns an index into a name or nullptr. A name that is not null therefore also means that the
 * animator is there, and the operations use it without a test of their own.
 */
#include "story/my_animator_controller.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"

void MyAnimatorController::start() {
    animator = getComponent<engine::Animator>();
    if (!animator)
        engine::log::error("STORY", "'{}' has no Animator for its parameters", object().path());
}

const std::string* MyAnimatorController::parameter(const std::vector<std::string>& names, int index,
                                                   const char* what) const {
    // Returns without a log line, since start() has already reported the missing animator.
    if (!animator) return nullptr;
    // With two names, 0 and 1 pass, while 2 and -1 are logged and give nullptr. The pointer leads
    // into the list itself, so it holds only while that list is unchanged.
    if (index >= 0 && size_t(index) < names.size()) return &names[size_t(index)];
    engine::log::error("STORY", "'{}' has no {} parameter {} (it has {})", object().path(), what,
                       index, names.size());
    return nullptr;
}

// The present value is read from the animator and not remembered here, so changes made elsewhere
// are taken into account.
void MyAnimatorController::toggleBoolean(int index) {
    if (const std::string* name = parameter(booleanParameters, index, "bool"))
        animator->setBool(*name, !animator->getBool(*name));
}

void MyAnimatorController::turnOnBoolean(int index) {
    if (const std::string* name = parameter(booleanParameters, index, "bool"))
        animator->setBool(*name, true);
}

void MyAnimatorController::turnOffBoolean(int index) {
    if (const std::string* name = parameter(booleanParameters, index, "bool"))
        animator->setBool(*name, false);
}

// Triggers have their own list, so the same index can name a different parameter here than for the
// bools.
void MyAnimatorController::setTrigger(int index) {
    if (const std::string* name = parameter(triggerParameters, index, "trigger"))
        animator->setTrigger(*name);
}

void MyAnimatorController::ResetTrigger(int index) {
    if (const std::string* name = parameter(triggerParameters, index, "trigger"))
        animator->resetTrigger(*name);
}

void MyAnimatorController::reflect(engine::Reflect<MyAnimatorController>& r) {
    r.field<&MyAnimatorController::booleanParameters>("booleanParameters")
        .field<&MyAnimatorController::triggerParameters>("triggerParameters")
        .op<&MyAnimatorController::toggleBoolean>("toggleBoolean")
        .op<&MyAnimatorController::turnOnBoolean>("turnOnBoolean")
        .op<&MyAnimatorController::turnOffBoolean>("turnOffBoolean")
        .op<&MyAnimatorController::setTrigger>("setTrigger")
        .op<&MyAnimatorController::ResetTrigger>("ResetTrigger");
}

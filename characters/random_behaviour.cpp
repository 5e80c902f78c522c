/*
 * Draws a number into an int parameter each time its state is entered.
 */
#include "characters/random_behaviour.h"

#include "engine_interface/log.h"
#include "engine_interface/random.h"

void RandomBehaviour::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (range < 1 && !toldRange) {
        toldRange = true;
        engine::log::error("SEQUENCE", "'{}': a range of {} variants is below 1; it draws 1",
                           object().path(), range);
    }
    // The + 1 lets `range` itself be drawn: a range of 2 passes 1 and 3 and gives 1 or 2, and a
    // range of 0 gives 1.
    animator.setInt(parameter, engine::random::range(1, std::max(range, 1) + 1));
}

void RandomBehaviour::reflect(engine::Reflect<RandomBehaviour>& r) {
    r.field<&RandomBehaviour::parameter>("parameter").field<&RandomBehaviour::range>("range");
}

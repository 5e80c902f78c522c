#pragma once
// Lets events switch named parameters of the state machine on its own object: bools by their
// index in booleanParameters, triggers by their index in triggerParameters.
#include <string>
#include <vector>

#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class MyAnimatorController : public engine::Component {
public:
    static constexpr const char* kTypeName = "MyAnimatorController";

    std::vector<std::string> booleanParameters;  ///< Names of bool parameters.
    std::vector<std::string> triggerParameters;  ///< Names of trigger parameters.

    void toggleBoolean(int index);
    void turnOnBoolean(int index);
    void turnOffBoolean(int index);
    void setTrigger(int index);
    void ResetTrigger(int index);

    void start();
    static void reflect(engine::Reflect<MyAnimatorController>& r);

private:
    /// The parameter's name at `index` of `names` with the animator, or nullptr (logged).
    const std::string* parameter(const std::vector<std::string>& names, int index,
                                 const char* what) const;

    engine::Ref<engine::Animator> animator;
};

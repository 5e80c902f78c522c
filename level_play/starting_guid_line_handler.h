#pragma once
// The guide line of the first visits: instruction texts typed out letter by letter, each
// confirmed with a next button; after the last one the customers start, once per install.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

class StartingGuidLineHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "StartingGuidLineHandler";
    static constexpr float kSecondsPerCharacter = 0.05f;  ///< Game seconds.

    static inline engine::Ref<StartingGuidLineHandler> instance;
    std::vector<std::string> GuideLines;       ///< The texts, in order.
    engine::Ref<engine::Object> GuideLineBox;  ///< The box around the text.
    engine::Ref<engine::Text> GuideLineText;   ///< The text being typed.
    engine::Ref<engine::Object> NextBtn;       ///< Shown once a text is fully typed.
    /// Raised when the guide ends, or is found done before: the scene wires it to the
    /// customer spawner's CustomerSpawn.
    engine::Event onStartCustomers;

    /// Shows the first text; a guide finished before starts the customers at once.
    void StartGuideLine();
    /// The next button: the next text, or the end of the guide.
    void NextGuideLine();

    void awake();
    static void reflect(engine::Reflect<StartingGuidLineHandler>& r);

private:
    engine::Routine typeGuideLine(std::string text);
    void typeCurrent();

    int currentGuidline = 0;
};

#pragma once
// One on-screen button whose presses raise a list of events in turn, relabelling the button
// after each; after the last entry the button is hidden and further presses do nothing.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

/// One press's work.
struct MultipleFunctions {
    static constexpr const char* kTypeName = "MultipleFunctions";
    engine::Event actionEvent;
    std::string buttonText;          ///< The button's label after this entry.
    bool isToDeactivateBtn = false;  ///< Hide the button after this entry.
    static void reflect(engine::Reflect<MultipleFunctions>& r);
};

class MultipleFunctionsHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "MultipleFunctionsHandler";

    bool isButton = false;                             ///< A button is attached.
    engine::Ref<engine::Object> buttonToCallFunction;  ///< Its first child text is the label.
    std::vector<MultipleFunctions> multipleFunctions;
    int currentIndex = 0;  ///< The next entry.

    void performTask();  ///< Raises the next entry; wired to the button.
    void disableBtn();
    void enableBtn();
    static void reflect(engine::Reflect<MultipleFunctionsHandler>& r);
};

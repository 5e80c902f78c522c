#pragma once
// Runs a playtest script on a world, headless or drawn in a window: steps frames, presses
// buttons, keys and a gamepad's buttons and sticks, sets and checks stored values, texts,
// activation, the scene, the time scale and analytics events, drives and checks the ad networks,
// and writes screenshots of the drawn frames. The commands are one table, from which --help and the
// README's table are made.
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/playtest_script.h"
#include "engine/core/world.h"
#include "engine_interface/input.h"

class PlaytestRunner {
public:
    /// The most frames one command steps: a day of play at 60 frames a second. More, as from
    /// `seconds 1e30` or `hold W inf`, could never finish: such a command is an error.
    static constexpr long kMaxFramesPerCommand = 60L * 60 * 60 * 24;

    /// One command of the script language.
    struct Command {
        const char* name;
        const char* arguments;  ///< As written after the name, e.g. "PATH X Y Z [YAW]".
        int minArgs, maxArgs;   ///< How many arguments it takes; maxArgs -1: any number.
        const char* help;       ///< One line for --help and the README.
        bool (PlaytestRunner::*run)(const ScriptLine& line, std::string& error);
    };
    static std::span<const Command> commands();
    /// The frames `seconds` of real time take at `frameTime` a frame, as `seconds` and `hold`
    /// step them (a hair under a whole frame counts as one).
    static double framesIn(double seconds, float frameTime);
    /// The commands as the README's Markdown table.
    static std::string commandTable();
    /// The commands as lines for --help.
    static std::string commandHelp();

    PlaytestRunner(engine::World& world, float frameTime, std::ostream& out);

    /// Runs every line; prints "ok"/"FAIL" per expectation and errors naming their line.
    void run(const std::vector<ScriptLine>& lines);
    int passed() const { return passed_; }
    /// Failed expectations and commands that could not run.
    int failed() const { return failed_; }

private:
    static const Command kCommands[];
    static const Command* findCommand(std::string_view name);

    bool execute(const ScriptLine& line, std::string& error);
    bool framesFor(const std::string& seconds, bool aboveZero, long& frames,
                   std::string& error) const;
    void stepFrames(long count);
    void tapAt(engine::Vec2 at);  ///< A finger down and up there, over two frames.
    void expect(const ScriptLine& line, bool ok, const std::string& expected,
                const std::string& found);
    bool cmdSeed(const ScriptLine& line, std::string& error);
    bool cmdSetReachability(const ScriptLine& line, std::string& error);
    bool cmdLoad(const ScriptLine& line, std::string& error);
    bool cmdFrames(const ScriptLine& line, std::string& error);
    bool cmdSeconds(const ScriptLine& line, std::string& error);
    bool cmdClick(const ScriptLine& line, std::string& error);
    bool cmdTap(const ScriptLine& line, std::string& error);
    bool cmdAdPress(const ScriptLine& line, std::string& error);
    bool cmdKey(const ScriptLine& line, std::string& error);
    bool cmdKeyDown(const ScriptLine& line, std::string& error);
    bool cmdKeyUp(const ScriptLine& line, std::string& error);
    bool cmdHold(const ScriptLine& line, std::string& error);
    bool cmdDrag(const ScriptLine& line, std::string& error);
    bool cmdPointer(const ScriptLine& line, std::string& error);
    bool cmdType(const ScriptLine& line, std::string& error);
    bool cmdScreen(const ScriptLine& line, std::string& error);
    bool cmdFrameTime(const ScriptLine& line, std::string& error);
    bool cmdSetField(const ScriptLine& line, std::string& error);
    bool cmdInspect(const ScriptLine& line, std::string& error);
    bool cmdPad(const ScriptLine& line, std::string& error);
    bool cmdPadDown(const ScriptLine& line, std::string& error);
    bool cmdPadUp(const ScriptLine& line, std::string& error);
    bool cmdPadStick(const ScriptLine& line, std::string& error);
    bool cmdPadAxis(const ScriptLine& line, std::string& error);
    bool cmdPadPlug(const ScriptLine& line, std::string& error);
    bool cmdPlace(const ScriptLine& line, std::string& error);
    bool cmdSetInt(const ScriptLine& line, std::string& error);
    bool cmdSetString(const ScriptLine& line, std::string& error);
    bool cmdAdNetwork(const ScriptLine& line, std::string& error);
    bool cmdCall(const ScriptLine& line, std::string& error);
    bool cmdExpectInt(const ScriptLine& line, std::string& error);
    bool cmdExpectString(const ScriptLine& line, std::string& error);
    bool cmdExpectText(const ScriptLine& line, std::string& error);
    bool cmdExpectActive(const ScriptLine& line, std::string& error);
    bool cmdExpectSound(const ScriptLine& line, std::string& error);
    bool cmdExpectState(const ScriptLine& line, std::string& error);
    bool cmdExpectFocus(const ScriptLine& line, std::string& error);
    bool cmdExpectScene(const ScriptLine& line, std::string& error);
    bool cmdExpectTimescale(const ScriptLine& line, std::string& error);
    bool cmdExpectEvents(const ScriptLine& line, std::string& error);
    bool cmdExpectAds(const ScriptLine& line, std::string& error);
    bool cmdDump(const ScriptLine& line, std::string& error);
    bool cmdScreenshot(const ScriptLine& line, std::string& error);
    bool cmdFrameStats(const ScriptLine& line, std::string& error);

    engine::World& world_;
    float frameTime_;
    std::ostream& out_;
    std::vector<std::string> keysToRelease_;  ///< Pressed by `key`: up in the next frame.
    std::vector<engine::input::PadButton> padButtonsToRelease_;  ///< Pressed by `pad`.
    size_t eventsChecked_ = 0;  ///< Analytics events recorded before the last `expect-events`.
    size_t adsChecked_ = 0;     ///< Ad log lines recorded before the last `expect-ads`.
    int passed_ = 0, failed_ = 0;
};

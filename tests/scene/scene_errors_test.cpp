// Bad scene data of every class is refused with the file and the JSON path, and nothing of the
// bad scene is left: no new roots, no wakes, no components alive, the previous scene in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/json_text.h"
#include "engine_interface/scenes.h"
#include "scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// One faulty scene and the error it must give. The last line logged has to start with the scene
// file and `path`, and `what` has to come somewhere after them.
struct BadCase {
    // Also becomes the name of the generated test, so it must be unique in the table and made of
    // letters and digits.
    const char* label;
    std::string text;  ///< scenes/bad.json
    std::string path;  ///< The JSON path the error names.
    std::string what;  ///< Part of the message after the path.
    // Text looked for in the whole log, for faults inside a template, whose own message names the
    // template's file. Left empty, it is not checked.
    std::string alsoLogged = {};
};

// Before every fault: a root with a child, and a template copy, each with a Counter, so that a
// half-built scene would show as wakes or live counters.
std::string scene(const std::string& objects) {
    // Two objects stand before the given ones, so the first of those has index 2 and the second
    // index 3, which is why the repeated id is reported at /objects/3/id.
    return R"({"objects": [
        {"name": "Early", "components": [{"type": "Counter"}],
         "children": [{"name": "Kid", "components": [{"type": "Counter"}]}]},
        {"name": "Copy", "template": "crate"},
        )" +
           objects + "]}";
}
// The fields of a Probe on object X (a Counter before it, a Recorder after it); its JSON path
// is kProbe.
std::string probe(const std::string& fields) {
    // The given fields follow a comma after the type, so there must be at least one. The Probe is
    // component 1, between the Counter at 0 and the Recorder at 2, so there are components on both
    // sides of the fault.
    return scene(R"({"name": "X", "components": [{"type": "Counter"}, {"type": "Probe", )" +
                 fields + R"(}, {"type": "Recorder"}]})");
}
// Must agree with the places that scene() and probe() give the object and the component. It ends
// in a slash so that a field name can be appended directly. It also has to be defined above
// kCases, because both are filled at run time in the order they are written.
const std::string kProbe = "/objects/2/components/1/";

// Makes the body the only call of the event, so faults in it are reported under onUse/0.
std::string call(const std::string& body) {
    return probe(R"("onUse": [)" + body + "]");
}

// Builds long paths and long texts alike; a count of 0 gives an empty string.
std::string repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}
// `open` nested `depth` times, then `close` as often.
std::string nested(const std::string& open, const std::string& close, int depth) {
    // nested("[", "]", 2) is "[[]]". In the DeepChildren case the file's object and its "objects"
    // array use two levels, and each child adds an object and an array. With a limit of 64 that
    // leaves (64 - 2) / 2 = 31 steps of /children/0 before the next object is one too deep. In
    // DeepArrayValue the "counts" array is itself level 6, so the element refused as level 65 lies
    // 59 steps of /0 below it.
    return repeated(open, depth) + repeated(close, depth);
}
// A quoted JSON string in a message: its quote mark, then the characters up to the cut.
constexpr int kLongestQuotedName = int(engine::kMaxExcerpt) - 4;
// The longest error line any case may give: the path reached at the depth limit and a message
// with its excerpts, nothing of the size of the file.
constexpr size_t kLongestError = 1000;

// Each entry holds a single fault, and its path follows from the helper that built the text:
// call() leads to kProbe + "onUse/0/...", probe() to kProbe + the field, scene() to /objects/2 or
// later. Texts written without a helper carry their own indexes. Some bounds are missed by the
// smallest step, such as 2147483648 for a 32-bit integer, whose largest value is 2147483647.
const BadCase kCases[] = {
    // Unknown names.
    {"UnknownComponent", scene(R"({"name": "X", "components": [{"type": "Nope"}]})"),
     "/objects/2/components/0/type", "unknown component type 'Nope'"},
    {"UnknownField", probe(R"("colour": 1)"), kProbe + "colour", "Probe has no field 'colour'"},
    {"UnknownRecordField", probe(R"("price": {"cost": 1})"), kProbe + "price/cost",
     "Price has no field 'cost'"},
    {"UnknownOperation", call(R"({"target": "X", "component": "Recorder", "operation": "Jump"})"),
     kProbe + "onUse/0/operation", "Recorder has no operation 'Jump'"},
    {"UnknownObjectOperation", call(R"({"target": "X", "operation": "Hide"})"),
     kProbe + "onUse/0/operation", "objects have no operation 'Hide'"},
    {"UnknownCallComponent", call(R"({"target": "X", "component": "Nope", "operation": "Ping"})"),
     kProbe + "onUse/0/component", "unknown component type 'Nope'"},
    {"UnknownCallKey",
     call(R"({"target": "X", "operation": "SetActive", "argument": true, "delay": 1})"),
     kProbe + "onUse/0/delay", "unknown key of a call"},
    {"UnknownEnumMember", probe(R"("mood": "Sleepy")"), kProbe + "mood",
     "Mood has no member \"Sleepy\""},
    {"UnknownObjectKey", scene(R"({"name": "X", "colour": 1})"), "/objects/2/colour",
     "unknown key of an object"},
    {"UnknownSceneKey", R"({"objects": [{"name": "X"}], "lights": []})", "/lights",
     "unknown key of a scene file"},

    // Wrong type, for each kind.
    {"IntGivenString", probe(R"("count": "3")"), kProbe + "count",
     "expected an integer, got \"3\""},
    {"IntGivenFraction", probe(R"("count": 2.5)"), kProbe + "count", "expected an integer"},
    {"FloatGivenString", probe(R"("speed": "fast")"), kProbe + "speed", "expected a number"},
    {"BoolGivenNumber", probe(R"("open": 1)"), kProbe + "open", "expected true or false"},
    {"StringGivenNumber", probe(R"("label": 5)"), kProbe + "label", "expected a string"},
    {"EnumGivenBool", probe(R"("mood": true)"), kProbe + "mood",
     "expected a member name or number"},
    {"Vec2TooShort", probe(R"("size": [1])"), kProbe + "size", "expected an array of 2 numbers"},
    {"Vec3WithString", probe(R"("offset": [1, 2, "3"])"), kProbe + "offset",
     "expected an array of 3 numbers"},
    {"Vec4GivenObject", probe(R"("weights": {})"), kProbe + "weights",
     "expected an array of 4 numbers"},
    {"ColorShortHex", probe(R"("tint": "#12345")"), kProbe + "tint", "expected [r, g, b(, a)]"},
    {"ColorName", probe(R"("tint": "red")"), kProbe + "tint", "expected [r, g, b(, a)]"},
    {"ObjectRefGivenNumber", probe(R"("target": 5)"), kProbe + "target", "expected an object path"},
    {"ComponentRefGivenTemplate", probe(R"("recorder": {"template": "crate"})"),
     kProbe + "recorder", "expected an object path, \"#id\" or null"},
    {"AssetGivenNumber", probe(R"("note": 5)"), kProbe + "note", "expected an asset path"},
    {"ArrayGivenNumber", probe(R"("counts": 5)"), kProbe + "counts", "expected an array"},
    {"ArrayElement", probe(R"("counts": [1, "x"])"), kProbe + "counts/1", "expected an integer"},
    {"RecordGivenNumber", probe(R"("price": 3)"), kProbe + "price", "expected an object"},
    {"EventGivenObject", probe(R"("onUse": {})"), kProbe + "onUse", "expected an array of calls"},
    {"CallArgumentKind",
     call(R"({"target": "X", "component": "Recorder", "operation": "Add", "argument": "3"})"),
     kProbe + "onUse/0/argument", "'Add' takes an integer"},
    {"CallEnumMemberUnknown",
     call(R"({"target": "X", "component": "Recorder", "operation": "Feel", "argument": "Sleepy"})"),
     kProbe + "onUse/0/argument", "'Feel' takes a member of Mood by name"},
    {"CallArgumentNotTaken",
     call(R"({"target": "X", "component": "Recorder", "operation": "Ping", "argument": 1})"),
     kProbe + "onUse/0/argument", "'Ping' takes no argument"},
    {"SetActiveWithoutArgument", call(R"({"target": "X", "operation": "SetActive"})"),
     kProbe + "onUse/0/argument", "'SetActive' takes true or false"},
    // Only an IntEvent gives a raised value, and only an int.
    {"IntOperationWithoutArgument",
     call(R"({"target": "X", "component": "Recorder", "operation": "Add"})"),
     kProbe + "onUse/0/argument", "'Add' takes an integer"},
    {"IntEventToAStringOperation",
     probe(R"("onCount": [{"target": "X", "component": "Recorder", "operation": "Say"}])"),
     kProbe + "onCount/0/argument", "'Say' takes a string"},
    {"EnabledGivenString",
     scene(
         R"({"name": "X", "components": [{"type": "Counter"}, {"type": "Probe", "enabled": "yes"}]})"),
     "/objects/2/components/1/enabled", "expected true or false"},
    {"PositionTooShort", scene(R"({"name": "X", "position": [1, 2]})"), "/objects/2/position",
     "expected an array of 3 numbers"},
    {"DeepInAChild",
     scene(
         R"({"name": "X", "children": [{"name": "Y"}, {"name": "Z", "components": [{"type": "Probe", "open": "no"}]}]})"),
     "/objects/2/children/1/components/0/open", "expected true or false"},

    // Integers outside 32 bits.
    {"IntAboveRange", probe(R"("count": 2147483648)"), kProbe + "count",
     "integer out of 32-bit range"},
    {"IntBelowRange", probe(R"("count": -2147483649)"), kProbe + "count",
     "integer out of 32-bit range"},
    {"ArrayIntOutOfRange", probe(R"("counts": [0, 4294967296])"), kProbe + "counts/1",
     "integer out of 32-bit range"},
    {"EnumNumberOutOfRange", probe(R"("mood": 4294967297)"), kProbe + "mood",
     "out of 32-bit range"},
    {"CallArgumentOutOfRange",
     call(
         R"({"target": "X", "component": "Recorder", "operation": "Add", "argument": 4294967296})"),
     kProbe + "onUse/0/argument", "out of 32-bit range"},

    // References that lead nowhere in this file.
    {"DanglingPath", probe(R"("target": "X/Nope")"), kProbe + "target",
     "no object 'X/Nope' in this file"},
    {"DanglingId", probe(R"("target": "#nope")"), kProbe + "target",
     "no object '#nope' in this file"},
    {"ObjectOfThePreviousScene", probe(R"("target": "Floor")"), kProbe + "target",
     "no object 'Floor' in this file"},
    {"DanglingInArray", probe(R"("targets": ["X", "Gone"])"), kProbe + "targets/1",
     "no object 'Gone'"},
    {"DanglingCallTarget",
     call(R"({"target": "Gone", "operation": "SetActive", "argument": true})"),
     kProbe + "onUse/0/target", "no object 'Gone'"},
    {"DanglingCallArgument",
     call(R"({"target": "X", "component": "Recorder", "operation": "Point", "argument": "Gone"})"),
     kProbe + "onUse/0/argument", "no object 'Gone'"},
    {"TargetLacksComponent", probe(R"("recorder": "Early/Kid")"), kProbe + "recorder",
     "'Early/Kid' has no Recorder"},
    {"CallTargetLacksComponent",
     call(R"({"target": "Early", "component": "Recorder", "operation": "Ping"})"),
     kProbe + "onUse/0/target", "'Early' has no Recorder"},
    {"DuplicateId", scene(R"({"name": "X", "id": "a"}, {"name": "Y", "id": "a"})"), "/objects/3/id",
     "used once"},
    {"MissingName", scene(R"({"tag": "Player"})"), "/objects/2/name", "expected the object's name"},
    {"MissingAsset", probe(R"("note": "notes/missing.txt")"), kProbe + "note",
     "cannot load note 'notes/missing.txt'"},

    // Templates.
    {"MissingTemplate", scene(R"({"name": "X", "template": "nope"})"), "/objects/2/template",
     "template 'nope' is missing or bad", "no template 'nope' (templates/nope.json)"},
    {"MissingTemplateInField", probe(R"("spawn": {"template": "nope"})"), kProbe + "spawn",
     "template 'nope' is missing or bad"},
    {"BadTemplate", scene(R"({"name": "X", "template": "broken"})"), "/objects/2/template",
     "template 'broken' is missing or bad",
     "templates/broken.json: /objects/0/components/0/count: "},
    {"TemplateWithTwoRoots", scene(R"({"name": "X", "template": "twins"})"), "/objects/2/template",
     "is missing or bad", "templates/twins.json: /objects: a template holds exactly one root"},
    {"TemplateContainingItself", probe(R"("spawn": {"template": "loop"})"), kProbe + "spawn",
     "is missing or bad", "templates/loop.json contains itself"},

    // Numbers a float cannot take, or that no world has room for.
    {"NumberBeyondADouble", probe(R"("speed": 1e400)"), kProbe + "speed",
     "a number beyond a double's range, 1e400, at line"},
    {"NumberBeyondADoubleAlone", "8e776", "/", "a number beyond a double's range, 8e776"},
    {"HugePosition", scene(R"({"name": "X", "position": [3e38, 3e38, 3e38]})"),
     "/objects/2/position/0", "number beyond 100000 either way: 3e+38"},
    {"FloatJustBeyondTheBound", probe(R"("speed": -100000.5)"), kProbe + "speed",
     "number beyond 100000 either way"},
    {"ColourPartBeyondTheBound", probe(R"("tint": [1, 1, 1e6])"), kProbe + "tint/2",
     "number beyond 100000"},
    {"CallArgumentBeyondTheBound",
     call(R"({"target": "X", "component": "Recorder", "operation": "Scale", "argument": 1e9})"),
     kProbe + "onUse/0/argument", "number beyond 100000"},
    {"WorldPositionThroughAParentsScale",
     scene(
         R"({"name": "X", "scale": [1000, 1000, 1000], "children": [{"name": "Y", "position": [0, 101, 0]}]})"),
     "/objects/2/children/0", "the world position of 'X/Y' is beyond 100000"},
    {"WorldScale",
     scene(
         R"({"name": "X", "scale": [1e5, 1, 1], "children": [{"name": "Y", "scale": [2, 1, 1]}]})"),
     "/objects/2/children/0", "the world scale of 'X/Y' is beyond 100000"},
    {"WorldPositionOfATemplatesChild",
     scene(R"({"name": "X", "scale": [1000, 1000, 1000], "children": [{"template": "tower"}]})"),
     "/objects/2/children/0", "the world position of 'X/Tower/Top' is beyond 100000"},

    // Nesting beyond the depth limit, as deep as a damaged file goes: the path reached is named.
    {"DeepChildren", scene(nested("{\"name\": \"N\", \"children\": [", "]}", 100000)),
     "/objects/2" + repeated("/children/0", (engine::kMaxJsonDepth - 2) / 2),
     "nested deeper than 64 arrays and objects"},
    {"DeepArrayValue", probe("\"counts\": " + nested("[", "]", 100000)),
     kProbe + "counts" + repeated("/0", engine::kMaxJsonDepth - 5), "nested deeper than 64"},
    // Within the limit, a deep wrong value is quoted in part.
    {"DeepValueQuoted", probe("\"count\": " + nested("[", "]", 50)), kProbe + "count",
     "expected an integer, got " + std::string(50, '[') +
         std::string(engine::kMaxExcerpt - 3 - 50, ']') + "..."},
    {"LongNameQuoted", probe("\"mood\": \"" + std::string(100000, 'z') + "\""), kProbe + "mood",
     "Mood has no member \"" + std::string(kLongestQuotedName, 'z') + "..."},

    // Not JSON at all.
    {"MalformedJson", "{\n  \"objects\": [\n    {\"name\": \"X\",}\n  ]\n}", "/objects/0",
     "malformed JSON: parse error at line 3, column"},
    {"MalformedAfterALongString", "{\"objects\": [{\"name\": \"" + std::string(100000, 'q'),
     "/objects/0/name", "malformed JSON: parse error at line 1, column 100024"},
    {"NotASceneFile", R"({"things": []})", "/", "expected {\"objects\": [...]}"},
};

// GoogleTest finds this function through the namespace of BadCase, so it must stay beside the
// struct. It makes a failing case appear by its label instead of as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

// Runs one test per entry of kCases. The asset folder is shared by the whole suite, and only
// scenes/bad.json changes from case to case.
class SceneErrors : public ::testing::TestWithParam<BadCase> {
protected:
    // A copy of the test assets with bad templates beside the good ones.
    static void SetUpTestSuite() {
        // Done once for the suite, since copying the assets for every case would repeat the same
        // work.
        assets_ = new TempFolder;
        // The faulty files are added to a copy, so the test data itself stays as it is for other
        // tests.
        fs::copy(SHOPKEEP_TEST_DATA, assets_->path(), fs::copy_options::recursive);
        // Count is an integer field, so the string "x" fails at /objects/0/components/0/count, the
        // path that the BadTemplate case looks for in the log.
        write("templates/broken.json",
              R"({"objects": [{"name": "B", "components": [{"type": "Probe", "count": "x"}]}]})");
        // A template must have exactly one root, and this one has two.
        write("templates/twins.json", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
        // Valid by itself, with Top 101 units up. Placed under a parent scaled by 1000, Top lands
        // at 101 * 1000 = 101000, beyond the bound of 100000, so the fault shows only once a scene
        // uses it.
        write(
            "templates/tower.json",
            R"({"objects": [{"name": "Tower", "children": [{"name": "Top", "position": [0, 101, 0]}]}]})");
        // The template's own Probe asks for the same template, so loading it leads back to itself.
        // That has to end in an error rather than in endless recursion.
        write(
            "templates/loop.json",
            R"({"objects": [{"name": "L", "components": [{"type": "Probe", "spawn": {"template": "loop"}}]}]})");
    }
    // Runs after the last case, when no test needs the folder object any more.
    static void TearDownTestSuite() { delete assets_; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a world reads it. Opening it this way also empties an existing file, so a short scene
    // leaves no tail of a longer one.
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(assets_->file(file)) << text;
    }
    // Static because the suite's set-up and tear-down are static and the cases share it; null
    // until the set-up has run.
    static inline TempFolder* assets_ = nullptr;
};

// Puts a good scene in play, records what is alive, loads the faulty scene, and then checks both
// the message and that nothing recorded has changed.
TEST_P(SceneErrors, AreRefusedWithFileAndPathLeavingNothing) {
    const BadCase& c = GetParam();
    // Written before the world exists, over the scene that an earlier case left under the same
    // name.
    write("scenes/bad.json", c.text);
    TestWorld t(assets_->path());
    ASSERT_TRUE(t.world.loadSceneNow("plain"));
    // Loaded ahead so that whatever the template keeps alive is already in the counts below.
    // Otherwise its first load, caused by the faulty scene, could look like something left behind.
    ASSERT_NE(engine::loadTemplate("crate"), nullptr);
    // Lets the good scene's pending starts happen now, so that they are not taken for starts of
    // the faulty scene later.
    t.world.frame(1 / 60.0f);
    const std::vector<engine::Object*> roots = engine::rootObjects();
    const int awakes = Counter::awakes, starts = Counter::starts, alive = Counter::alive;

    // Begins only after the good loads, so it holds no line from them.
    LogCapture logs;
    EXPECT_FALSE(t.world.loadSceneNow("bad"));
    // The colon after the path makes the match exact: an error at counts/1 does not pass for one
    // at counts.
    const std::string expected = "SCENE: scenes/bad.json: " + c.path + ": ";
    // Has to stop the test when nothing was logged, because taking the last line of an empty list
    // is undefined.
    ASSERT_FALSE(logs.lines.empty());
    // The scene's refusal comes last. A bad template logs its own fault before it, which is why
    // alsoLogged is searched in the whole capture.
    const std::string& error = logs.lines.back();
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    // Some scenes hold names of 100000 characters or as many nested levels. Paths end at the depth
    // limit and quoted values at kMaxExcerpt, so the line stays short whatever the file's size.
    EXPECT_LE(error.size(), kLongestError) << error;
    // The search starts behind the expected prefix, so words in the file name or path cannot
    // satisfy it. In MalformedAfterALongString the text before the name's characters is 23 long,
    // so the input ends after column 100023 and the fault is reported at 100024.
    EXPECT_NE(error.find(c.what, expected.size()), std::string::npos) << error;
    if (!c.alsoLogged.empty()) {
        EXPECT_NE(logs.all().find(c.alsoLogged), std::string::npos) << logs.all();
    }

    // One more frame gives objects wrongly left by the refused load the chance to wake or start,
    // which the counts below would show.
    t.world.frame(1 / 60.0f);
    EXPECT_EQ(engine::scenes::activeName(), "plain");
    // Compares the pointers and their order, so the old roots must be the same objects and not
    // rebuilt ones.
    EXPECT_EQ(engine::rootObjects(), roots);
    EXPECT_EQ(Counter::awakes, awakes);
    EXPECT_EQ(Counter::starts, starts);
    EXPECT_EQ(Counter::alive, alive);  // every component the load built is gone again
}

// The labels replace the default numbers in the test names, so one case can be picked by name, for
// example EveryClass/SceneErrors.AreRefusedWithFileAndPathLeavingNothing/UnknownField.
INSTANTIATE_TEST_SUITE_P(EveryClass, SceneErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// The JSON dump of a loaded scene: flags, transform, and fields with references as paths.
#include <gtest/gtest.h>

#include "engine/scene/dump.h"
#include "engine_interface/scenes.h"
#include "scene_fixture.h"

namespace {

TEST(SceneDump, ShowsObjectsAndFieldsWithReferencesAsPaths) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    nlohmann::json d = engine::dumpObject(*engine::findByPath("Shop"));

    EXPECT_EQ(d["name"], "Shop");
    EXPECT_EQ(d["path"], "Shop");
    EXPECT_EQ(d["tag"], "Respawn");
    EXPECT_EQ(d["activeSelf"], true);
    // The position may be off by a hundred-thousandth, while the angle, in degrees, is given a
    // hundred times more room.
    EXPECT_NEAR(d["position"][2].get<float>(), 3, 1e-5);
    EXPECT_NEAR(d["eulerAngles"][1].get<float>(), 90, 1e-3);

    const nlohmann::json& till = d["children"][1];
    EXPECT_EQ(till["path"], "Shop/Till");
    EXPECT_EQ(till["activeSelf"], false);
    // An object switched off itself is also inactive in the hierarchy, so both flags are false
    // here.
    EXPECT_EQ(till["activeInHierarchy"], false);
    EXPECT_EQ(till["components"][0]["type"], "Recorder");
    EXPECT_EQ(till["components"][0]["enabled"], false);

    ASSERT_EQ(d["components"][0]["type"], "Probe");
    const nlohmann::json& f = d["components"][0]["fields"];
    EXPECT_EQ(f["count"], -42);
    EXPECT_EQ(f["label"], "Front door");
    // Enum values are dumped as member names rather than numbers, alone and inside arrays.
    EXPECT_EQ(f["mood"], "Closed");
    EXPECT_EQ(f["moods"], nlohmann::json::parse(R"(["Busy", "Closed", "Calm"])"));
    // These parts are exact in binary, so the array can be compared whole without a tolerance.
    EXPECT_EQ(f["tint"], nlohmann::json::parse("[0.5, 0.25, 1, 1]"));
    EXPECT_EQ(f["target"], "Shop/Shelf/B");
    // A reference to a component is written as the path of the object that carries it, here the
    // Till with its Recorder.
    EXPECT_EQ(f["recorder"], "Shop/Till");
    // An empty reference stays in the array as null, so the elements after it keep their indexes.
    EXPECT_EQ(f["targets"],
              nlohmann::json::parse(R"(["Shop", "Shop/Till", null, "Shop/Shelf/A"])"));
    EXPECT_EQ(f["note"], "notes/welcome.txt");
    EXPECT_EQ(f["price"],
              nlohmann::json::parse(R"({"coins": 5, "discount": 0.5, "labels": ["new", "sale"]})"));
    EXPECT_EQ(f["spawn"], "Crate");  // the template, by its own path

    const nlohmann::json copy = engine::dumpObject(*engine::findByPath("Crate 1"));
    // Targets and arguments inside a copied template must lead to the copy, "Crate 1", and not to
    // the template, whose own path is "Crate". The second call acts on the object itself, so its
    // dump has no "component" key.
    const nlohmann::json& calls = copy["components"][0]["fields"]["onUse"];
    EXPECT_EQ(calls, nlohmann::json::parse(R"([
        {"target": "Crate 1/Lid", "component": "Recorder", "operation": "Point", "argument": "Crate 1"},
        {"target": "Crate 1/Lid", "operation": "SetActive", "argument": false}])"));
}

}  // namespace

// Settings assets by resource name: read into their record type, nullptr when missing or of
// another type, and a bad file logged with its file and JSON path.
#include <gtest/gtest.h>

#include "engine_interface/settings.h"
#include "scene_fixture.h"

namespace {

const std::string kBroken = std::string(SHOPKEEP_TEST_DATA) + "/broken";

TEST(SettingsAsset, LoadsByResourceNameOverTheDefaults) {
    TestWorld t;
    auto s = engine::settings::load<ShopSettings>("Shop Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->startCoins, 250);
    EXPECT_EQ(s->title, "Corner Shop");
    EXPECT_EQ(s->mood, Mood::Busy);
    EXPECT_EQ(s->tint, (engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    EXPECT_EQ(s->price.coins, 3);
    EXPECT_EQ(s->price.labels, (std::vector<std::string>{"basic"}));
    EXPECT_EQ(s->tax, 0.1f);  // not in the file: the default
}

// The registry keeps the record type itself, not the copy it was built in (which a compiler
// need not elide: the fuzz build's did not, and the lookup read a dead stack frame).
TEST(SettingsAsset, ARecordTypeIsFoundAsItself) {
    TestWorld t;
    EXPECT_EQ(engine::findRecordType(ShopSettings::kTypeName), &engine::recordOf<ShopSettings>());
}

TEST(SettingsAsset, MissingOrOfAnotherTypeIsNullWithoutComplaint) {
    TestWorld t;
    LogCapture logs;
    EXPECT_EQ(engine::settings::load<ShopSettings>("Other"), nullptr);
    EXPECT_EQ(engine::settings::load<ShopSettings>("Nowhere"), nullptr);
    EXPECT_NE(engine::settings::load<OtherSettings>("Other"), nullptr);
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST(SettingsAsset, ABadFileIsLoggedAndYieldsNull) {
    TestWorld t(kBroken);
    struct Case {
        const char* name;
        std::string logged;
    } cases[] = {
        {"bad_value", "SETTINGS: settings/bad_value.json: /startCoins: expected an integer"},
        {"unknown_field",
         "SETTINGS: settings/unknown_field.json: /colour: ShopSettings has no field"},
        {"malformed", "SETTINGS: settings/malformed.json: /: malformed JSON"},
        {"overflow",
         "SETTINGS: settings/overflow.json: /tax: a number beyond a double's range, 1e400"},
        {"huge",
         "SETTINGS: settings/huge.json: /price/discount: number beyond 100000 either way: 3e+38"},
        {"unknown_type", "SETTINGS: settings/unknown_type.json: /type: unknown settings type"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_EQ(engine::settings::load<ShopSettings>(c.name), nullptr) << c.name;
        ASSERT_EQ(logs.lines.size(), 1u) << c.name << "\n" << logs.all();
        EXPECT_EQ(logs.lines[0].rfind(c.logged, 0), 0u) << logs.lines[0];
    }
    LogCapture logs;
    (void)engine::settings::load<ShopSettings>("malformed");
    EXPECT_NE(logs.all().find("line 3, column"), std::string::npos) << logs.all();
}

TEST(SettingsAsset, SettingsCannotWireEventsToObjects) {
    TestWorld t(kBroken);
    LogCapture logs;
    EXPECT_EQ(engine::settings::load<WiredSettings>("wired"), nullptr);
    EXPECT_NE(logs.all().find(
                  "settings/wired.json: /onChange/0/target: settings cannot reference objects"),
              std::string::npos)
        << logs.all();
}

}  // namespace

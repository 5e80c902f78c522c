#pragma once
// Component types, records and an asset kind with a field of every reflected kind, for the
// scene data tests. Counter and Recorder keep what happened in statics the tests read.
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

enum class Mood { Calm = 0, Busy = 1, Closed = 7 };

template <>
inline const engine::EnumInfo& engine::enumOf<Mood>() {
    static const auto& e = engine::makeEnum("Mood", {{"Calm", 0}, {"Busy", 1}, {"Closed", 7}});
    return e;
}

/// A text file under the assets folder.
struct Note {
    static constexpr const char* kAssetKind = "note";
    static std::shared_ptr<Note> load(const std::string& path);
    std::string text;
};

struct Price {
    static constexpr const char* kTypeName = "Price";
    int coins = 0;
    float discount = 0;
    std::vector<std::string> labels;
    static void reflect(engine::Reflect<Price>& r);
};

/// Counts wakes and starts, and how many instances exist, to show what a load left behind.
class Counter : public engine::Component {
public:
    static constexpr const char* kTypeName = "Counter";
    static inline int awakes = 0, starts = 0, alive = 0;
    Counter() { ++alive; }
    Counter(const Counter& other) : Component(other) { ++alive; }
    ~Counter() override { --alive; }
    void awake() { ++awakes; }
    void start() { ++starts; }
};

/// Writes each operation called on it to `calls` as "OBJECT:Operation argument".
class Recorder : public engine::Component {
public:
    static constexpr const char* kTypeName = "Recorder";
    static inline std::vector<std::string> calls;
    static void reflect(engine::Reflect<Recorder>& r);
    void Ping();
    void Add(int n);
    void Scale(float f);
    void Flag(bool b);
    void Say(std::string text);
    void Point(engine::Object* o);
    void Feel(Mood mood);  ///< Two operations of one name, told apart by their argument.
    void Feel(int level);
    void Point(int place);  ///< Offered beside Point(Object*): the argument's kind picks.

private:
    void note(const std::string& what);
};

/// One field of every kind scene data can set.
class Probe : public engine::Component {
public:
    static constexpr const char* kTypeName = "Probe";
    static void reflect(engine::Reflect<Probe>& r);

    int count = 0;
    float speed = 0;
    bool open = false;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<Mood> moods;
    engine::Vec2 size{0, 0};
    engine::Vec3 offset{0, 0, 0};
    engine::Vec4 weights{0, 0, 0, 0};
    engine::Color tint;
    engine::Color hexTint;
    engine::Ref<engine::Object> target;
    engine::Ref<Recorder> recorder;
    engine::AssetRef<Note> note;
    std::vector<int> counts;
    std::vector<engine::Ref<engine::Object>> targets;
    Price price;
    std::vector<Price> prices;
    engine::Ref<engine::Object> spawn;
    engine::Event onUse;
    engine::IntEvent onCount;
};

/// Settings records.
struct ShopSettings {
    static constexpr const char* kTypeName = "ShopSettings";
    int startCoins = 10;
    float tax = 0.1f;
    std::string title = "Shop";
    Mood mood = Mood::Calm;
    engine::Color tint;
    Price price;
    static void reflect(engine::Reflect<ShopSettings>& r);
};

struct OtherSettings {
    static constexpr const char* kTypeName = "OtherSettings";
    int value = 0;
    static void reflect(engine::Reflect<OtherSettings>& r);
};

/// Settings that name an asset.
struct NoticeSettings {
    static constexpr const char* kTypeName = "NoticeSettings";
    engine::AssetRef<Note> notice;
    static void reflect(engine::Reflect<NoticeSettings>& r);
};

/// Settings cannot point at objects: a record that tries.
struct WiredSettings {
    static constexpr const char* kTypeName = "WiredSettings";
    engine::Event onChange;
    static void reflect(engine::Reflect<WiredSettings>& r);
};

/// Makes every type above known by name, as the game does at start.
void registerTestTypes();

// The JSON text of scene files: the depth limit at its edge, and excerpts that stay short
// whatever they quote.
#include "engine/scene/json_text.h"

#include <gtest/gtest.h>

namespace {

// Arrays nested inside one another with nothing in the innermost: arrays(2) is "[[]]".
std::string arrays(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(JsonText, NestingIsTakenUpToTheLimitAndRefusedBeyondIt) {
    engine::Json doc;
    std::string error;
    ASSERT_TRUE(engine::parseJson(arrays(engine::kMaxJsonDepth), "f.json", doc, error)) << error;
    EXPECT_TRUE(doc.is_array());
    EXPECT_FALSE(engine::parseJson(arrays(engine::kMaxJsonDepth + 1), "f.json", doc, error));
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind("f.json: /0/0/", 0), 0u) << error;
    EXPECT_NE(error.find(": nested deeper than 64 arrays and objects"), std::string::npos) << error;
}

TEST(JsonText, AFaultNamesThePathOfTheValueBeingRead) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2, 1e400]",
         "f.json: /2: a number beyond a double's range, 1e400, at line 1, column 12"},
        {"{\"a\": [{\"b\": 1}, {\"c\": -1e999}]}",
         "f.json: /a/1/c: a number beyond a double's range"},
        {"{\"a\": [{\"b\": 1}, {\"c\": 2}],\n \"d\": tru}",
         "f.json: /d: malformed JSON: parse error at line 2, column 10"},
        {"", "f.json: /: malformed JSON: parse error at line 1, column 1"},
        {"[1] [2]", "f.json: /: malformed JSON"},
    };
    // Columns count from 1 and mark the last character read: in "[1, 2, 1e400]" column 12 is the
    // final 0 of the number, and in the "tru}" case column 10 is the brace that broke the word.
    for (const Case& c : cases) {
        engine::Json doc;
        std::string error;
        EXPECT_FALSE(engine::parseJson(c.text, "f.json", doc, error)) << c.text;
        // Only the start is compared, so a case may leave off the end of its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
    }
}

TEST(JsonText, ATreeIsBuiltAsTheLibraryBuildsIt) {
    // The awkward inputs are here together: 18446744073709551615 fits only an unsigned 64-bit
    // integer, 3e2 is a float although whole, and "name" comes twice in one object.
    const std::string text =
        R"({"objects": [{"name": "Shop", "position": [1, -2.5, 3e2], "big": 18446744073709551615,
            "active": false, "none": null, "children": [{}, []]}], "name": "twice", "name": "last"})";
    engine::Json doc;
    std::string error;
    ASSERT_TRUE(engine::parseJson(text, "f.json", doc, error)) << error;
    EXPECT_EQ(doc, engine::Json::parse(text));
}

TEST(JsonText, ExcerptsStayShortAndCutWholeCharacters) {
    EXPECT_EQ(engine::excerpt(engine::Json::parse(R"({"a": [1, "x"]})")), R"({"a":[1,"x"]})");
    EXPECT_EQ(engine::excerptText("short"), "short");
    const std::string deep = engine::excerpt(engine::Json::parse(arrays(engine::kMaxJsonDepth)));
    // The dots count towards the limit: kMaxExcerpt - 3 brackets and three dots make exactly
    // kMaxExcerpt.
    EXPECT_EQ(deep, std::string(engine::kMaxExcerpt - 3, '[') + "...");
    // "é" is two bytes: a cut falling between them drops the whole character.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9";
    const std::string cut = engine::excerptText(accents);
    // One byte more is given up than for the brackets above, since a cut at kMaxExcerpt - 3 would
    // split a two-byte character.
    EXPECT_EQ(cut, accents.substr(0, engine::kMaxExcerpt - 4) + "...");
    const std::string quoted = engine::excerpt(engine::Json(accents));
    EXPECT_LE(quoted.size(), engine::kMaxExcerpt);
    // The opening quote mark takes one byte and shifts the characters, so the cut now falls
    // between two of them and the whole limit is used: 1 + (kMaxExcerpt - 4) + 3.
    EXPECT_EQ(quoted, "\"" + accents.substr(0, engine::kMaxExcerpt - 4) + "...");
}

}  // namespace

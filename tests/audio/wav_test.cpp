/*
 * Tests the WAV decoder on files built in memory, so no asset is needed. A WavSpec and a payload
 * go through wav(), which writes the chunks byte by byte, and the bytes go to audio::decodeWav.
 * The tests then compare the clip's samples, rate and length, or, for input that must be refused,
 * the null result and the one logged message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine_interface/log.h"

using namespace engine;

namespace {

// Low byte first, as RIFF stores numbers: 0x1234 becomes 0x34, 0x12. Bits above the sixteenth are
// dropped by the casts.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

// The defaults describe plain 16-bit mono PCM, so a case names only the fields in which it
// differs.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    bool oddChunkFirst = false;  ///< A LIST chunk of odd size, padded, before the data.
};

// A RIFF/WAVE file with the given format chunk and `payload` as its data chunk.
std::vector<uint8_t> wav(const WavSpec& s, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0);  // the RIFF size is not trusted by readers; ours ignores it too
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // The long form is the 16 basic bytes, a 2-byte extension size and the 22 bytes that size
    // announces: 16 + 2 + 22 = 40.
    put32(b, s.extensible ? 40 : 16);
    put16(b, s.extensible ? 0xFFFE : s.format);
    put16(b, s.channels);
    put32(b, s.rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the defaults.
    put32(b, s.rate * s.channels * s.bits / 8);
    put16(b, uint16_t(s.channels * s.bits / 8));
    put16(b, s.bits);
    if (s.extensible) {
        put16(b, 22);
        put16(b, s.bits);
        put32(b, 0);
        put16(b, s.format);  // first two bytes of the sub-format GUID
        b.insert(b.end(), 14, 0);
    }
    if (s.oddChunkFirst) {
        putTag(b, "LIST");
        // The size says 3 while 4 bytes follow, since RIFF does not count the pad byte. A reader
        // stepping on by 3 would land on the pad and miss the data tag.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    putTag(b, "data");
    put32(b, uint32_t(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// Copies the floats as they lie in memory, which matches the file's byte order on a little-endian
// machine.
std::vector<uint8_t> floats(std::initializer_list<float> values) {
    std::vector<uint8_t> b(values.size() * 4);
    std::memcpy(b.data(), values.begin(), b.size());
    return b;
}

struct Case {
    const char* name;
    WavSpec spec;
    std::vector<uint8_t> payload;
    int channels;
    std::vector<int16_t> samples;
};

}  // namespace

TEST(Wav, DecodesEverySupportedLayoutTo16BitSamples) {
    // Expected values follow from the scaling. 8-bit samples are centred on 128, so 255 gives 127
    // * 256 and 0 gives -32768. Of the 24-bit bytes 0x11, 0x34, 0x12 the lowest is dropped,
    // leaving 0x1234. Float 0.5 * 32767 = 16383.5 rounds to 16384, and 2.0 is held at 32767. The
    // cut case has 6 bytes where a stereo frame takes 4, so the sample 3 is lost.
    const std::vector<Case> cases = {
        {"pcm16 mono", {}, {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80}, 1, {1, 32767, -32768}},
        {"pcm8 stereo (unsigned)",
         {.channels = 2, .bits = 8},
         {128, 255, 0, 128},
         2,
         {0, 127 << 8, -32768, 0}},
        {"pcm24 keeps the top bytes",
         {.bits = 24},
         {0x11, 0x34, 0x12, 0x00, 0x00, 0xFF},
         1,
         {0x1234, -256}},
        {"float32 clamps",
         {.format = 3, .bits = 32},
         floats({0.5f, -1.0f, 2.0f}),
         1,
         {16384, -32767, 32767}},
        {"extensible pcm16", {.extensible = true}, {0x02, 0x00}, 1, {2}},
        {"odd chunk before data is padded", {.oddChunkFirst = true}, {0x03, 0x00}, 1, {3}},
        {"a cut frame at the end is dropped", {.channels = 2}, {1, 0, 2, 0, 3, 0}, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = audio::decodeWav(wav(c.spec, c.payload), c.name, "clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), int(c.spec.rate));
        EXPECT_EQ(clip->samples(), c.samples);
    }
}

TEST(Wav, LengthIsFramesOverRate) {
    // 22050 frames of 2 channels with 2 bytes each, 88200 bytes; counting samples instead of
    // frames would give two seconds.
    std::vector<uint8_t> oneSecondStereo(size_t(22050) * 2 * 2, 0);
    auto clip = audio::decodeWav(wav({.channels = 2}, oneSecondStereo), "w", "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->name(), "tone");
}

TEST(Wav, RejectsWhatItCannotPlayAndSaysWhy) {
    std::vector<std::string> errors;
    // The message is copied into a string, because the view need not outlive the call.
    int id = log::addListener([&](log::Level, std::string_view m) { errors.emplace_back(m); });
    std::vector<uint8_t> noData = wav({}, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {noData, "no data chunk"},
        {wav({.format = 2, .bits = 4}, {0}), "format 2 with 4 bits"},
        {wav({.bits = 12}, {0, 0}), "format 1 with 12 bits"},
        {wav({.channels = 6}, std::vector<uint8_t>(12)), "6 channels"},
        {wav({.rate = 0}, {0, 0}), "sample rate 0 Hz"},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        errors.clear();
        EXPECT_EQ(audio::decodeWav(bytes, "sounds/bad.wav", "bad"), nullptr);
        // Exactly one message per refusal; the assertion also guards the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("AUDIO: 'sounds/bad.wav'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(why), std::string::npos) << errors[0];
    }
    // The listener refers to the local errors, so it must be gone before that vector is.
    log::removeListener(id);
}

// Makes the game's interface and story sounds by synthesis, all mono: the short sounds as 16-bit
// WAV files at 22050 Hz, the background tracks as OGG Vorbis (they are long, and WAV would be
// ten times their size) at the sound output's own 44100 Hz. Resampled when loaded, a loop's last
// sample is drawn towards silence and clicks at every turn; at the output's rate it is left as
// it is. The same build always writes the same bytes, so the files kept in assets/sounds/ can be
// checked against it.
//
//   make_sounds OUTPUT_FOLDER
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kEffectRate = 22050;
constexpr int kTrackRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// [SECTION] building blocks

// Deterministic white noise in -1..1 (xorshift32), independent of the C++ library's generators.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass filter for a sound at `rate` frames a second; `cutoff` in Hz.
class LowPass {
public:
    LowPass(double cutoff, int rate) : rate_(rate) { set(cutoff); }
    void set(double cutoff) { a_ = float(1 - std::exp(-2 * kPi * cutoff / rate_)); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    int rate_;
    float a_ = 0, y_ = 0;
};

// A sound being made: samples in -1..1 that events are mixed into. A background track loops:
// what runs past its end wraps round to the beginning, so that it joins itself without a seam
// when it plays over and over.
struct Sound {
    std::string name;
    bool loops;
    int rate;
    std::vector<float> s;

    Sound(std::string n, double seconds, bool track = false)
        : name(std::move(n)),
          loops(track),
          rate(track ? kTrackRate : kEffectRate),
          s(size_t(seconds * rate), 0.0f) {}
    double seconds() const { return double(s.size()) / rate; }

    // Adds `f(t)` for t in [start, start + length) seconds, t counted from `start`.
    void add(double start, double length, const std::function<float(double)>& f) {
        if (loops) {
            const long n = long(s.size()), first = long(std::floor(start * rate));
            const long count = long(length * rate);
            for (long i = 0; i < count; ++i)
                s[size_t(((first + i) % n + n) % n)] += f(double(i) / rate);
            return;
        }
        size_t first = size_t(start * rate);
        size_t last = std::min(s.size(), size_t((start + length) * rate));
        for (size_t i = first; i < last; ++i)
            s[i] += f(double(i - first) / rate);
    }
};

// Exponential decay to 1/e in `tau` seconds, after a linear attack of `attack` seconds.
float env(double t, double attack, double tau) {
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return float(a * std::exp(-std::max(0.0, t - attack) / tau));
}

float sine(double phase) {
    return float(std::sin(2 * kPi * phase));
}
float triangle(double phase) {
    double p = phase - std::floor(phase);
    return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}
float saw(double phase) {
    return float(2 * (phase - std::floor(phase)) - 1);
}

// A struck metal: partials at the given frequencies, higher ones dying sooner.
void bell(Sound& out, double start, double length, std::vector<double> partials, double tau,
          float gain) {
    out.add(start, length, [=](double t) {
        float v = 0;
        for (size_t k = 0; k < partials.size(); ++k)
            v += sine(partials[k] * t) * env(t, 0.001, tau / double(k + 1)) / float(k + 1);
        return gain * v;
    });
}

// A burst of noise through a low-pass filter.
void thud(Sound& out, double start, double length, double cutoff, double tau, float gain,
          uint32_t seed) {
    Noise n(seed);
    LowPass lp(cutoff, out.rate);
    out.add(start, length,
            [=](double t) mutable { return gain * lp(n.next()) * env(t, 0.002, tau); });
}

// A dull low knock: a sine that drops in pitch.
void knock(Sound& out, double start, double length, double from, double to, double tau,
           float gain) {
    out.add(start, length, [=](double t) {
        double f = to + (from - to) * std::exp(-t / 0.03);
        return gain * sine(f * t) * env(t, 0.001, tau);
    });
}

// A short bright click: high-passed noise.
void click(Sound& out, double start, float gain, uint32_t seed) {
    Noise n(seed);
    LowPass lp(1500, out.rate);
    out.add(start, 0.02, [=](double t) mutable {
        float x = n.next();
        return gain * (x - lp(x)) * env(t, 0.0005, 0.003);
    });
}

// [SECTION] the interface sounds

Sound buttonClick() {
    Sound o("button_click", 0.05);
    click(o, 0, 0.8f, 11);
    o.add(0, 0.05, [](double t) { return 0.5f * sine(1800 * t) * env(t, 0.001, 0.008); });
    return o;
}

Sound coinsCounting() {
    Sound o("coins_counting", 0.36);
    for (int i = 0; i < 3; ++i)
        bell(o, 0.12 * i, 0.12, {2637, 3951, 5274}, 0.03, 0.6f);
    return o;
}

Sound successfulEvent() {
    Sound o("successful_event", 0.9);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double f = notes[i], hold = i == 3 ? 0.45 : 0.15;
        o.add(0.12 * i, hold + 0.1, [=](double t) {
            return 0.5f * (triangle(f * t) + 0.3f * sine(2 * f * t)) * env(t, 0.005, hold * 0.6);
        });
    }
    return o;
}

Sound unsuccessfulEvent() {
    Sound o("unsuccessful_event", 0.8);
    const double notes[] = {392.0, 311.13};  // G4 then E-flat 4, sagging
    for (int i = 0; i < 2; ++i) {
        double f = notes[i];
        o.add(0.25 * i, 0.5, [=](double t) {
            double ft = f * t - 4 * t * t;  // the pitch sinks a little
            float square = sine(ft) + sine(3 * ft) / 3 + sine(5 * ft) / 5;
            return 0.45f * square * env(t, 0.01, 0.2);
        });
    }
    return o;
}

Sound typing() {
    Sound o("typing", 0.05);
    click(o, 0, 0.6f, 23);
    knock(o, 0, 0.05, 400, 180, 0.012, 0.5f);
    return o;
}

Sound keypad() {
    Sound o("keypad", 0.13);
    o.add(0, 0.13, [](double t) {  // a dialling tone: two pure tones at once
        return 0.4f * (sine(770 * t) + sine(1336 * t)) * env(t, 0.003, 0.06);
    });
    return o;
}

// [SECTION] the story sounds

Sound doorOpen() {
    Sound o("door_open", 1.1);
    click(o, 0.0, 0.7f, 31);  // the latch
    Noise n(32);
    LowPass lp(1200, o.rate);
    o.add(0.08, 1.0, [=](double t) mutable {  // the hinge creaks, its pitch wandering
        double f = 170 + 60 * t + 25 * std::sin(2 * kPi * 3.1 * t);
        float grain = 0.6f + 0.4f * float(std::sin(2 * kPi * 23 * t) > 0.6);
        float v = lp(saw(f * t) + 0.2f * n.next());
        return 0.7f * v * grain * env(t, 0.1, 0.6);
    });
    return o;
}

Sound doorClose() {
    Sound o("door_close", 0.5);
    knock(o, 0, 0.5, 120, 60, 0.12, 0.9f);
    thud(o, 0, 0.3, 600, 0.05, 0.6f, 41);
    click(o, 0.06, 0.5f, 42);  // the latch catches
    return o;
}

Sound footstep() {
    Sound o("footstep", 0.22);
    thud(o, 0, 0.22, 900, 0.03, 0.8f, 51);
    knock(o, 0, 0.15, 150, 80, 0.04, 0.5f);
    return o;
}

Sound phoneRing() {
    Sound o("phone_ring", 1.5);
    for (double start : {0.0, 0.8}) {
        o.add(start, 0.6, [](double t) {  // two tones, trilled twenty times a second
            float trill = sine(20 * t) > 0 ? 1.0f : 0.3f;
            return 0.35f * (sine(440 * t) + sine(480 * t)) * trill * env(t, 0.01, 1.0);
        });
    }
    return o;
}

Sound cashRegister() {
    Sound o("cash_register", 0.9);
    thud(o, 0, 0.15, 2500, 0.03, 0.6f, 61);  // the drawer mechanism
    knock(o, 0.05, 0.2, 300, 120, 0.05, 0.4f);
    bell(o, 0.12, 0.78, {2093, 3136, 4186, 5274}, 0.35, 0.45f);  // ka-ching
    return o;
}

Sound hammerBreak() {
    Sound o("hammer_break", 0.6);
    knock(o, 0, 0.3, 200, 70, 0.06, 0.9f);
    thud(o, 0, 0.2, 5000, 0.04, 0.8f, 71);  // the crack
    Noise n(72);
    LowPass lp(3000, o.rate);
    o.add(0.08, 0.5, [=](double t) mutable {  // falling pieces
        float crackle = n.next() > 0.93f ? 1.0f : 0.0f;
        return 0.5f * lp(crackle * n.next()) * env(t, 0, 0.15);
    });
    return o;
}

Sound keyUnlock() {
    Sound o("key_unlock", 0.35);
    click(o, 0.0, 0.6f, 81);
    bell(o, 0.0, 0.1, {3200, 4700}, 0.01, 0.3f);
    click(o, 0.2, 0.8f, 82);  // the bolt turns
    knock(o, 0.2, 0.15, 500, 250, 0.02, 0.4f);
    return o;
}

Sound pickUp() {
    Sound o("pick_up", 0.25);
    o.add(0, 0.25, [](double t) {  // a blip that rises from 400 to 900 Hz
        double phase = 400 * t + 1000 * t * t;
        return 0.6f * sine(phase) * env(t, 0.01, 0.08);
    });
    return o;
}

Sound flashlightClick() {
    Sound o("flashlight_click", 0.06);
    click(o, 0, 0.9f, 91);
    knock(o, 0, 0.05, 900, 500, 0.008, 0.3f);
    return o;
}

Sound multiMediaButton() {
    Sound o("multi_media_button", 0.1);
    o.add(0, 0.1, [](double t) { return 0.5f * sine(1000 * t) * env(t, 0.002, 0.04); });
    return o;
}

Sound scream() {
    Sound o("scream", 0.8);
    Noise n(101);
    o.add(0, 0.8, [=](double t) mutable {
        double f = 650 + 250 * std::min(1.0, t / 0.15) + 30 * std::sin(2 * kPi * 6 * t);
        double phase = f * t;
        // Odd and even harmonics, brightest near 1 to 3 kHz, with breath.
        float v = 0.5f * saw(phase) + 0.3f * sine(2 * phase) + 0.2f * sine(3 * phase);
        return 0.6f * (v + 0.1f * n.next()) * env(t, 0.05, 0.5);
    });
    return o;
}

Sound freezing() {
    Sound o("freezing", 1.2);
    Noise n(111);
    LowPass lp(400, o.rate);
    o.add(0, 1.2, [=](double t) mutable {  // wind: noise whose brightness swells and falls
        lp.set(300 + 500 * (0.5 + 0.5 * std::sin(2 * kPi * 0.8 * t)));
        float fade = float(std::min({1.0, t / 0.3, (1.2 - t) / 0.3}));
        return 1.5f * lp(n.next()) * fade;
    });
    return o;
}

// [SECTION] background tracks: 8 s loops, played over and over by a looping source. Their
// events wrap round at the end, and their steady tones make whole cycles in 8 s (frequencies in
// multiples of 1/8 Hz), so a track joins itself without a seam.

constexpr double kTrack = 8.0;

// A bed of wind: noise in overlapping raised-cosine windows, half a window apart, whose sum
// keeps one level all the way round. `cutoff` in Hz.
void wind(Sound& out, double cutoff, float gain, uint32_t seed) {
    for (int k = 0; k < int(kTrack); ++k) {
        Noise n(seed + uint32_t(k));
        LowPass lp(cutoff, out.rate);
        out.add(k, 2.0, [=](double t) mutable {
            return gain * lp(n.next()) * float(0.5 - 0.5 * std::cos(kPi * t));
        });
    }
}

// A soft pad: a chord of triangles that swells in and dies away over `length` seconds.
void pad(Sound& out, double start, double length, std::vector<double> chord, float gain) {
    out.add(start, length, [=](double t) {
        float v = 0;
        for (double f : chord)
            v += triangle(f * t) + 0.3f * sine(2.003 * f * t);
        return gain * v * float(std::sin(kPi * t / length));
    });
}

// Warm chords going round (A minor, F, C, G), a music box picking their notes above them.
Sound backgroundWorkshop() {
    Sound o("background_workshop", kTrack, true);
    const std::vector<std::vector<double>> chords = {{110.0, 130.81, 164.81},
                                                     {87.31, 110.0, 130.81},
                                                     {130.81, 164.81, 196.0},
                                                     {98.0, 123.47, 146.83}};
    for (size_t c = 0; c < chords.size(); ++c) {
        pad(o, 2.0 * double(c) - 0.5, 3.0, chords[c], 0.12f);  // each overlaps the next
        for (int step = 0; step < 8; ++step) {  // the music box: up the chord and back
            const int note = step < 4 ? step % 3 : (7 - step) % 3;
            const double f = 4 * chords[c][size_t(note)];
            bell(o, 2.0 * double(c) + 0.25 * step, 0.8, {f, 2.76 * f}, 0.25,
                 step % 4 ? 0.10f : 0.16f);
        }
    }
    return o;
}

// A quiet night: a clock ticking every half second, crickets now and then, a low hum.
Sound backgroundNight() {
    Sound o("background_night", kTrack, true);
    for (int tick = 0; tick < 16; ++tick) {
        click(o, 0.5 * tick, tick % 2 ? 0.25f : 0.35f, 300 + uint32_t(tick));
        knock(o, 0.5 * tick, 0.06, 1400, 900, 0.01, 0.12f);
    }
    for (double start : {0.7, 2.9, 4.1, 6.6}) {  // a cricket: a 4.5 kHz chirp, trilled
        o.add(start, 0.6, [](double t) {
            float trill = float(0.5 + 0.5 * std::sin(2 * kPi * 30 * t));
            return 0.06f * sine(4500 * t) * trill * float(std::sin(kPi * t / 0.6));
        });
    }
    o.add(0, kTrack, [](double t) {  // the hum breathes twice a loop
        return (0.05f * sine(55 * t) + 0.03f * sine(110.125 * t)) *
               float(0.7 + 0.3 * std::sin(2 * kPi * 0.25 * t));
    });
    wind(o, 500, 0.12f, 400);
    return o;
}

// Unease: a low drone rubbing against the note above it, a slow heartbeat, cold wind.
Sound backgroundTension() {
    Sound o("background_tension", kTrack, true);
    o.add(0, kTrack, [](double t) {
        float drone = sine(73.375 * t) + 0.7f * sine(77.75 * t) + 0.3f * triangle(36.75 * t);
        return 0.12f * drone * float(0.6 + 0.4 * std::sin(2 * kPi * 0.125 * t));
    });
    for (int beat = 0; beat < 8; ++beat) {  // lub-dub, once a second
        knock(o, beat, 0.25, 90, 45, 0.07, 0.7f);
        knock(o, beat + 0.22, 0.25, 80, 40, 0.06, 0.45f);
    }
    wind(o, 900, 0.2f, 500);
    return o;
}

// [SECTION] writing

// Scales the loudest sample to 0.8 of full scale, so every sound sits at the same level.
void normalise(Sound& sound) {
    float peak = 0;
    for (float v : sound.s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : sound.s)
            v *= 0.8f / peak;
}

void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::string& file, const Sound& sound) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(sound.s.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, uint32_t(sound.rate), 4);
    put(out, uint32_t(sound.rate) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float v : sound.s)
        put(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))), 2);
    return bool(out);
}

// Writes `sound` as OGG Vorbis. A fixed stream serial number (encoders usually draw one at
// random) keeps the bytes the same from run to run.
bool writeOgg(const std::string& file, const Sound& sound) {
    constexpr float kQuality = 0.4f;  // about 80 kbit/s for mono at 44100 Hz
    constexpr int kBlock = 1024;
    std::ofstream out(file, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (!out || vorbis_encode_init_vbr(&info, 1, sound.rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5350'4B31);
    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page))  // the headers on pages of their own
        writePage();

    for (size_t at = 0;; at += kBlock) {
        const size_t count =
            std::min(sound.s.size() - std::min(at, sound.s.size()), size_t(kBlock));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            std::copy_n(sound.s.begin() + long(at), count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, int(count));  // 0: the end of the stream
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    writePage();
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page))
        writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Sound (*makers[])() = {buttonClick,      coinsCounting, successfulEvent,    unsuccessfulEvent,
                           typing,           keypad,        doorOpen,           doorClose,
                           footstep,         phoneRing,     cashRegister,       hammerBreak,
                           keyUnlock,        pickUp,        flashlightClick,    multiMediaButton,
                           scream,           freezing,      backgroundWorkshop, backgroundNight,
                           backgroundTension};
    for (auto make : makers) {
        Sound sound = make();
        normalise(sound);
        const std::string file = folder + "/" + sound.name + (sound.loops ? ".ogg" : ".wav");
        if (!(sound.loops ? writeOgg(file, sound) : writeWav(file, sound))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.c_str(), sound.seconds());
    }
    return 0;
}

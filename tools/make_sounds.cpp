// Makes the game's interface and story sounds by synthesis and writes them as WAV files
// (mono, 22050 Hz, 16-bit). The same build always writes the same bytes, so the files kept in
// assets/sounds/ can be checked against it.
//
//   make_sounds OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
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

// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff) { set(cutoff); }
    void set(double cutoff) { a_ = float(1 - std::exp(-2 * kPi * cutoff / kRate)); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 0, y_ = 0;
};

// A sound being made: samples in -1..1 that events are mixed into.
struct Sound {
    std::string name;
    std::vector<float> s;

    Sound(std::string n, double seconds) : name(std::move(n)), s(size_t(seconds * kRate), 0.0f) {}
    double seconds() const { return double(s.size()) / kRate; }

    // Adds `f(t)` for t in [start, start + length) seconds, t counted from `start`.
    void add(double start, double length, const std::function<float(double)>& f) {
        size_t first = size_t(start * kRate);
        size_t last = std::min(s.size(), size_t((start + length) * kRate));
        for (size_t i = first; i < last; ++i)
            s[i] += f(double(i - first) / kRate);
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
    LowPass lp(cutoff);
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
    LowPass lp(1500);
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
    LowPass lp(1200);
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
    LowPass lp(3000);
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
    LowPass lp(400);
    o.add(0, 1.2, [=](double t) mutable {  // wind: noise whose brightness swells and falls
        lp.set(300 + 500 * (0.5 + 0.5 * std::sin(2 * kPi * 0.8 * t)));
        float fade = float(std::min({1.0, t / 0.3, (1.2 - t) / 0.3}));
        return 1.5f * lp(n.next()) * fade;
    });
    return o;
}

// [SECTION] background tracks: 2 s loops that join without a seam (every frequency makes a
// whole number of cycles in 2 s), played over and over by a looping source

// A slow pad: a minor chord that breathes once a loop.
Sound backgroundWorkshop() {
    Sound o("background_workshop", 2.0);
    o.add(0, 2.0, [](double t) {
        const double chord[] = {110, 130.5, 165, 220};
        float v = 0;
        for (double f : chord)
            v += 0.5f * triangle(f * t) + 0.25f * sine(2 * f * t);
        return v * float(0.65 + 0.35 * std::sin(2 * kPi * 0.5 * t));
    });
    return o;
}

// A ticking night: a low pulse on every half second under a high, quiet shimmer.
Sound backgroundNight() {
    Sound o("background_night", 2.0);
    for (int beat = 0; beat < 4; ++beat)
        thud(o, 0.5 * beat, 0.4, 180, 0.09, beat % 2 ? 0.5f : 0.8f, 200 + uint32_t(beat));
    o.add(0, 2.0, [](double t) {
        return 0.08f * sine(880 * t) * float(0.5 + 0.5 * std::sin(2 * kPi * 1.0 * t)) +
               0.06f * sine(1320 * t) * float(0.5 - 0.5 * std::sin(2 * kPi * 1.0 * t));
    });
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
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float v : sound.s)
        put(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))), 2);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Sound (*makers[])() = {buttonClick, coinsCounting, successfulEvent,    unsuccessfulEvent,
                           typing,      keypad,        doorOpen,           doorClose,
                           footstep,    phoneRing,     cashRegister,       hammerBreak,
                           keyUnlock,   pickUp,        flashlightClick,    multiMediaButton,
                           scream,      freezing,      backgroundWorkshop, backgroundNight};
    for (auto make : makers) {
        Sound sound = make();
        normalise(sound);
        const std::string file = folder + "/" + sound.name + ".wav";
        if (!writeWav(file, sound)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.c_str(), sound.seconds());
    }
    return 0;
}

/*
 * Turns a clip name into samples computed on the spot. Make picks a recipe by name; most recipes
 * hand Render a function of time that it samples from start to end, while MusicLoop fills its own
 * buffer because its oscillators and envelopes step from one sample to the next. Nothing is kept
 * between calls, and the noise starts from a fixed seed, so the same name gives the same samples.
 */
#include "app/window/ClipSynthesiser.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// A fixed noise source so every start makes the same sounds.
struct Noise {
    // Must not be zero: the shifts and xors below would then return zero for ever.
    uint32_t state = 0x1234567u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    }
};

// Calls sample once per output sample, in time order, with t in seconds and u running from 0 up to
// just short of 1. Splash and Whoosh depend on that order, since their lambdas carry the noise and
// filter state along.
engine::AudioClip Render(float seconds, const std::function<float(float t, float u)>& sample) {
    engine::AudioClip clip;
    clip.length = seconds;
    clip.sampleRate = kRate;
    const int n = static_cast<int>(seconds * kRate);
    clip.samples.resize(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        clip.samples[i] = sample(t, t / seconds);
    }
    return clip;
}

float Tone(float frequency, float t) {
    return std::sin(2.0f * kPi * frequency * t);
}

engine::AudioClip Splash(float seconds, float brightness) {
    Noise noise;
    float low = 0.0f;
    return Render(seconds, [=](float, float u) mutable {
        low += (noise.Next() - low) * brightness;  // a one-pole filter makes it watery, not hissy
        // Two envelopes multiplied: the second rises from 0 to about 0.95 by u = 0.05, so the
        // sound starts without a click, and the first lets it fall away to under 1% at the end.
        return low * std::exp(-5.0f * u) * (1.0f - std::exp(-60.0f * u)) * 0.9f;
    });
}

engine::AudioClip Whoosh() {
    Noise noise;
    float low = 0.0f;
    return Render(0.45f, [=](float, float u) mutable {
        // The filter opens from 0.02 to 0.27 at the middle and closes again, so the sound
        // brightens as it swells.
        const float cutoff = 0.02f + 0.25f * std::sin(kPi * u);
        low += (noise.Next() - low) * cutoff;
        return low * std::sin(kPi * u) * 0.8f;
    });
}

engine::AudioClip Arpeggio(const std::vector<float>& notes, float noteSeconds, float volume) {
    // The last note rings for noteSeconds + 0.4: four notes of 0.05 s make a clip of 0.6 s.
    const float total = noteSeconds * notes.size() + 0.4f;
    return Render(total, [=](float t, float) {
        float out = 0.0f;
        for (size_t i = 0; i < notes.size(); ++i) {
            const float local = t - noteSeconds * i;
            // A note that has not started must be skipped, as its envelope would be above 1 for a
            // negative time.
            if (local < 0.0f) continue;
            const float env = std::exp(-4.0f * local);
            out += (Tone(notes[i], local) + 0.3f * Tone(notes[i] * 2.0f, local)) * env;
        }
        return out * volume;
    });
}

// A sine wave kept as a turning pointer: a few multiplications a sample instead of a sine of an ever
// larger angle, which a loop of several seconds made the slowest part of loading the race.
struct Oscillator {
    double s = 0.0, c = 1.0, sinStep = 0.0, cosStep = 1.0;
    // Only the step changes, not the angle reached, so the pitch can change mid-loop without a
    // jump in the wave.
    void SetFrequency(double frequency) {
        sinStep = std::sin(2.0 * kPi * frequency / kRate);
        cosStep = std::cos(2.0 * kPi * frequency / kRate);
    }
    float Next() {
        const float out = static_cast<float>(s);
        // Turns the pointer by one step with the angle-sum formulas; c still needs the old s,
        // hence next.
        const double next = s * cosStep + c * sinStep;
        c = c * cosStep - s * sinStep;
        s = next;
        return out;
    }
};

// A short loop of a chord progression with a bass line and a shaker.
engine::AudioClip MusicLoop(float root, float tempo) {
    const float beat = 60.0f / tempo;
    // One row per bar, as multiples of root. Each row is a major triad: 0.75, 0.9375 and 1.125 are
    // 0.75 times 1, 1.25 and 1.5.
    const float chords[4][3] = {
        {1.0f, 1.25f, 1.5f}, {0.75f, 0.9375f, 1.125f}, {0.8333f, 1.0417f, 1.25f}, {0.6667f, 0.8333f, 1.0f}};
    engine::AudioClip clip;
    clip.length = beat * 16.0f;
    clip.sampleRate = kRate;
    clip.samples.resize(static_cast<size_t>(clip.length * kRate));
    Noise noise;
    Oscillator pad[3], bass;
    const int beatSamples = static_cast<int>(beat * kRate), halfBeatSamples = beatSamples / 2;
    // Factors per sample, so the decay per second is the same at any tempo: the bass falls to e^-3
    // in one second.
    const float bassDecay = std::exp(-3.0f / kRate), shakerDecay = std::exp(-40.0f / kRate);
    float bassEnvelope = 1.0f, shakerEnvelope = 1.0f;
    int bar = -1;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const int at = static_cast<int>(i);
        // The last % 4 matters because beatSamples is cut to a whole number: at tempo 118 four
        // bars take 358768 samples but the clip has 358779, and the few left over would index a
        // fifth row. Starting bar at -1 makes the first sample set the frequencies.
        if (const int b = at / (beatSamples * 4) % 4; b != bar) {
            bar = b;
            for (int k = 0; k < 3; ++k)
                pad[k].SetFrequency(root * chords[bar][k]);
            bass.SetFrequency(root * chords[bar][0] * 0.5f);
        }
        if (at % beatSamples == 0) bassEnvelope = 1.0f;
        if (at % halfBeatSamples == 0) shakerEnvelope = 1.0f;
        const float chord = (pad[0].Next() + pad[1].Next() + pad[2].Next()) * 0.12f;
        const float low = bass.Next() * bassEnvelope * 0.35f;
        const float shaker = noise.Next() * shakerEnvelope * 0.08f;
        bassEnvelope *= bassDecay;
        shakerEnvelope *= shakerDecay;
        // The parts peak at 0.36, 0.35 and 0.08, so the sum stays below 0.64.
        clip.samples[i] = (chord + low + shaker) * 0.8f;
    }
    return clip;
}

}  // namespace

engine::AudioClip ClipSynthesiser::Make(const std::string& name) {
    engine::AudioClip clip;
    if (name == "splash")
        clip = Splash(0.6f, 0.25f);
    else if (name == "splash_big")
        clip = Splash(1.0f, 0.35f);
    else if (name == "whoosh")
        clip = Whoosh();
    else if (name == "bump" || name == "bump_low")
        clip = Render(0.25f, [f = name == "bump" ? 110.0f : 80.0f](float t, float u) {
            // Lowering the frequency inside f * t bends the pitch twice as fast as it reads: the
            // phase is f * (t - t * t / (2 * 0.25)), so the pitch heard slides from f to nearly
            // zero.
            return Tone(f * (1.0f - 0.5f * u), t) * std::exp(-12.0f * u) * 0.9f;
        });
    else if (name == "grunt")
        clip = Render(
            0.2f, [](float t, float u) { return Tone(160.0f - 60.0f * u, t) * std::sin(kPi * u) * 0.5f; });
    else if (name == "boost")
        clip = Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.05f, 0.35f);
    else if (name == "ding")
        clip = Arpeggio({1318.5f}, 0.1f, 0.3f);
    else if (name == "start_horn")
        clip = Render(
            0.8f, [](float t, float u) { return (Tone(392.0f, t) + Tone(523.25f, t)) * 0.25f * (1.0f - u); });
    else if (name == "finish_bell")
        clip = Arpeggio({783.99f, 1046.5f}, 0.15f, 0.4f);
    else if (name == "race_over")
        clip = Arpeggio({392.0f, 349.23f, 311.13f}, 0.18f, 0.35f);
    else if (name == "fanfare")
        clip = Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f, 783.99f, 1046.5f}, 0.12f, 0.35f);
    else if (name == "click")
        clip = Render(0.06f, [](float t, float u) { return Tone(1800.0f, t) * std::exp(-30.0f * u) * 0.5f; });
    else if (name == "click_low")
        clip = Render(0.08f, [](float t, float u) { return Tone(900.0f, t) * std::exp(-25.0f * u) * 0.5f; });
    else if (name == "music_boogie")
        clip = MusicLoop(196.0f, 118.0f);
    else if (name == "music_chill")
        clip = MusicLoop(174.61f, 90.0f);
    else if (name == "music_surf")
        clip = MusicLoop(220.0f, 132.0f);
    else
        clip = Render(0.1f, [](float t, float u) { return Tone(660.0f, t) * (1.0f - u) * 0.3f; });
    // Set last because the recipes replace the whole clip; an unknown name gets the fallback beep
    // under the name asked for.
    clip.name = name;
    return clip;
}

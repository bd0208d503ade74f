#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Synth::Buffer;
using Synth::Wave;

int ZeroCrossings(const Buffer& buffer) {
    int count = 0;
    for (size_t i = 1; i < buffer.size(); ++i) {
        if ((buffer[i - 1] < 0) != (buffer[i] < 0)) ++count;
    }
    return count;
}

TEST(SynthTest, OscillatorsRunAtTheirPitch) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        Buffer tone = Synth::Tone(wave, 441, 1);
        EXPECT_EQ(tone.size(), 44100u);
        EXPECT_NEAR(ZeroCrossings(tone), 882, 2) << static_cast<int>(wave);
        EXPECT_NEAR(Synth::Peak(tone), 1, 0.01);
    }
}

TEST(SynthTest, SweepEndsAtItsTargetPitch) {
    Buffer sweep = Synth::Sweep(Wave::Sine, 200, 800, 1);
    const Buffer start(sweep.begin(), sweep.begin() + 4410);
    const Buffer end(sweep.end() - 4410, sweep.end());
    EXPECT_NEAR(ZeroCrossings(start), 2 * 20 * 1.07, 4);
    EXPECT_NEAR(ZeroCrossings(end), 2 * 80 * 0.93, 6);
}

TEST(SynthTest, NoiseIsReproducibleAndCentred) {
    EXPECT_EQ(Synth::Noise(0.1f, 5), Synth::Noise(0.1f, 5));
    EXPECT_NE(Synth::Noise(0.1f, 5), Synth::Noise(0.1f, 6));
    Buffer noise = Synth::Noise(1, 3);
    double sum = 0;
    for (float s : noise) sum += s;
    EXPECT_NEAR(sum / static_cast<double>(noise.size()), 0, 0.02);
    EXPECT_NEAR(Synth::Rms(noise), 1 / std::sqrt(3.0f), 0.02);
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleases) {
    Buffer flat(44100, 1.0f);
    Synth::ApplyEnvelope(flat, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_EQ(flat.front(), 0);
    EXPECT_NEAR(flat[2205], 0.5, 0.01);    // halfway up the attack
    EXPECT_NEAR(flat[4410], 1.0, 0.01);    // attack peak
    EXPECT_NEAR(flat[22050], 0.5, 0.01);   // sustain
    EXPECT_NEAR(flat[39690], 0.25, 0.01);  // halfway through the release
    EXPECT_NEAR(flat.back(), 0, 0.001);
}

TEST(SynthTest, DecayHalvesEveryHalfLife) {
    Buffer flat(44100, 1.0f);
    Synth::Decay(flat, 0.25f);
    EXPECT_NEAR(flat[11025], 0.5, 0.001);
    EXPECT_NEAR(flat[22050], 0.25, 0.001);
}

TEST(SynthTest, FiltersPassTheirBandAndCutTheOther) {
    struct Case {
        const char* name;
        void (*filter)(Buffer&, float);
        float passHz, cutHz;
    };
    const Case cases[] = {{"low-pass", Synth::LowPass, 100, 10000},
                          {"high-pass", Synth::HighPass, 10000, 100}};
    for (const Case& c : cases) {
        Buffer pass = Synth::Tone(Wave::Sine, c.passHz, 0.5f);
        Buffer cut = Synth::Tone(Wave::Sine, c.cutHz, 0.5f);
        c.filter(pass, 1000);
        c.filter(cut, 1000);
        EXPECT_GT(Synth::Rms(pass), 0.6f) << c.name;
        EXPECT_LT(Synth::Rms(cut), 0.1f) << c.name;
    }
}

TEST(SynthTest, MixAddsAtAnOffsetAndGrowsTheTarget) {
    Buffer target(10, 1.0f);
    Synth::Mix(target, Buffer(441, 1.0f), 0.0001f, 0.5f);  // 4 or 5 samples in
    ASSERT_EQ(target.size(), Synth::SampleCount(0.0001f) + 441);
    EXPECT_EQ(target[0], 1.0f);
    EXPECT_EQ(target[6], 1.5f);
    EXPECT_EQ(target.back(), 0.5f);
}

TEST(SynthTest, EchoRepeatsAtTheDelayWithFeedback) {
    Buffer impulse(10, 0.0f);
    impulse[0] = 1;
    Synth::Echo(impulse, 0.01f, 0.5f, 2);
    ASSERT_EQ(impulse.size(), 2 * 441 + 10u);
    EXPECT_EQ(impulse[441], 0.5f);
    EXPECT_EQ(impulse[882], 0.25f);
}

TEST(SynthTest, FoldLoopCarriesTheTailOntoTheStart) {
    Buffer buffer = {1, 2, 3, 4, 5, 6};
    Synth::FoldLoop(buffer, 4.0f / Synth::kRate);
    EXPECT_EQ(buffer, (Buffer{6, 8, 3, 4}));
}

TEST(SynthTest, NormalizeSetsThePeakAndLeavesSilence) {
    Buffer sound = {0.1f, -0.4f, 0.2f};
    Synth::Normalize(sound, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(sound), 0.8f);
    EXPECT_FLOAT_EQ(sound[0], 0.2f);
    Buffer silence(5, 0.0f);
    Synth::Normalize(silence, 0.8f);
    EXPECT_EQ(Synth::Peak(silence), 0);
}

TEST(SynthTest, FadeEdgesStartsAndEndsAtZero) {
    Buffer flat(1000, 1.0f);
    Synth::FadeEdges(flat, 0.001f);
    EXPECT_EQ(flat.front(), 0);
    EXPECT_EQ(flat.back(), 0);
    EXPECT_EQ(flat[500], 1);
}
}  // namespace

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_backend.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/world.h"

namespace {
class AudioSourceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::ClearPlayLog();
    }
    void TearDown() override {
        Audio::SetMix({});
        EngineTest::TearDown();
    }

    AudioSource& Source(const char* name = "Speaker") {
        AudioSource& source = CreateGameObject(name).AddComponent<AudioSource>();
        source.clip = &halfSecond;
        return source;
    }

    // 30 frames of 1/60 s.
    AudioClip halfSecond{"blip", std::vector<float>(AudioClip::kFrequency / 2, 0.25f)};
    AudioClip otherClip{"other", std::vector<float>(100, 0.25f)};
};

TEST_F(AudioSourceTest, NonLoopingClipEndsWhenItsLengthHasPassed) {
    AudioSource& source = Source();
    source.Play();
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kStep, 1e-4);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWrapsItsTime) {
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    Frames(75);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-4);
}

TEST_F(AudioSourceTest, StopEndsPlaying) {
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    Frames(3);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    AudioSource& source = Source();
    source.Play();
    Frames(20);
    source.Play();
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 20 * kStep, 1e-4);
}

TEST_F(AudioSourceTest, LogRecordsEveryStartWithTimeSourceAndClip) {
    AudioSource& source = Source("Reel 0");
    AudioClip ping("ping", std::vector<float>(100, 0.1f));
    Frames(6);
    source.Play();
    Frames(6);
    source.PlayOneShot(&ping, 0.5f);
    source.PlayOneShot(nullptr);
    const std::vector<Audio::PlayRecord> expected = {{6 * kStep, "Reel 0", "blip"},
                                                     {12 * kStep, "Reel 0", "ping"}};
    ASSERT_EQ(Audio::playLog().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(Audio::playLog()[i].time, expected[i].time, 1e-6);
        EXPECT_EQ(Audio::playLog()[i].source, expected[i].source);
        EXPECT_EQ(Audio::playLog()[i].clip, expected[i].clip);
    }
}

TEST_F(AudioSourceTest, OneShotLeavesTheSourceIdle) {
    AudioSource& source = Source();
    source.PlayOneShot(&halfSecond);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipSetWhileBuilding) {
    World::Get().BeginBuild();
    AudioSource& eager = Source("Eager");
    AudioSource& quiet = Source("Quiet");
    quiet.playOnAwake = false;
    World::Get().EndBuild();
    EXPECT_TRUE(eager.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsIt) {
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

// The log once grew with every sound of a silent run, for as long as it played.
TEST_F(AudioSourceTest, TheSilentLogKeepsTheLatestPlaysOnly) {
    AudioSource& source = Source();
    const size_t kept = SilentBackend::kKeptPlays;
    for (size_t i = 0; i < 5 * kept; ++i) source.PlayOneShot(&halfSecond, 1);
    EXPECT_GE(Audio::playLog().size(), kept);
    EXPECT_LE(Audio::playLog().size(), 2 * kept);
    source.PlayOneShot(&otherClip, 1);
    EXPECT_EQ(Audio::playLog().back().clip, "other");
}

TEST_F(AudioSourceTest, MixerBackendPlaysOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Init(false));
    EXPECT_FALSE(Audio::isSilent());
    AudioSource& source = Source();
    source.Play();
    source.PlayOneShot(&halfSecond, 0.3f);
    source.volume = 0.5f;
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Audio::playLog().empty());
    source.Stop();
    Audio::Shutdown();
    EXPECT_TRUE(Audio::isSilent());
}

TEST_F(AudioSourceTest, HeadlessInitStaysSilent) {
    EXPECT_FALSE(Audio::Init(true));
    EXPECT_TRUE(Audio::isSilent());
}
TEST_F(AudioSourceTest, ThePlayersMixReachesPlayingSourcesByTheKindOfTheirClip) {
    AudioClip tune("tune", std::vector<float>(AudioClip::kFrequency, 0.25f));
    tune.kind = AudioClip::Kind::Music;
    AudioSource& effect = Source("Effect");
    effect.volume = 0.5f;
    AudioSource& music = Source("Music");
    music.clip = &tune;
    music.volume = 0.8f;
    effect.Play();
    music.Play();
    struct Case {
        Audio::Mix mix;
        float effect;
        float music;
    };
    for (const Case& c : {Case{{0.5f, 1, false}, 0.25f, 0.8f}, Case{{1, 0.25f, false}, 0.5f, 0.2f},
                          Case{{2, -1, false}, 0.5f, 0}, Case{{1, 1, true}, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.mix.effects) + " " + std::to_string(c.mix.music) +
                     (c.mix.muted ? " muted" : ""));
        Audio::SetMix(c.mix);
        Frames(1);
        EXPECT_FLOAT_EQ(effect.outputVolume(), c.effect);
        EXPECT_FLOAT_EQ(music.outputVolume(), c.music);
    }
    // A clip started under the mix starts at its level.
    Audio::SetMix({0.5f, 1, false});
    effect.Play();
    EXPECT_FLOAT_EQ(effect.outputVolume(), 0.25f);
}

TEST_F(AudioSourceTest, AClipPlaysItsLengthOfThePlayersTimeOnAFasterClock) {
    AudioSource& source = Source();
    Time::SetTimeScale(3);
    source.Play();
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}
}  // namespace

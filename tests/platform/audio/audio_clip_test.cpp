#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"

// Synthesised clips are made when first played, once.
TEST(AudioClipTest, GeneratedSamplesAreMadeOnFirstUseOnly) {
    int made = 0;
    const AudioClip clip("tone", [&made] {
        ++made;
        return std::vector<float>(AudioClip::kFrequency / 2, 0.25f);
    });
    EXPECT_EQ(made, 0);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.samples().size(), static_cast<size_t>(AudioClip::kFrequency / 2));
    EXPECT_EQ(clip.ToInt16().front(), 8192);
    EXPECT_EQ(made, 1);
}

/*
 * Checks that a clip's length, sample rate and channel count are read from WAV and OGG headers,
 * and that damaged files are refused with a reason. Most tests build the bytes in memory, write
 * them to a temporary folder and load them through AudioClip::LoadAsset, which returns a clip or
 * leaves an explanation in error. The last test loads the sounds in the audio asset folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Assets.h"
#include "engine/storage/TempFolder.h"

using namespace engine;
using namespace engine::testing;
using namespace std::string_literals;

namespace {

TEST(AudioClip, LengthComesFromTheHeader) {
  TempFolder dir;
  struct Case {
    double seconds;
    int rate, channels, bits;
  };
  // 0.25 s at 11025 Hz is 2756.25 frames, which no file can hold exactly. The lost quarter frame
  // is about 0.00002 s, within the tolerance of 0.0001 s below.
  const Case cases[] = {{2.0, 8000, 1, 16}, {1.5, 22050, 2, 16}, {0.25, 11025, 1, 8}, {0.5, 8000, 2, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bits");
    std::string path = WriteFile((dir / "clip.wav").string(), WavBytes(c.seconds, c.rate, c.channels, c.bits));
    std::string error;
    auto clip = AudioClip::LoadAsset(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
  }
}

TEST(AudioClip, OggLengthFromTheLastPage) {
  // An identification page and a last page whose granule position counts
  // 3 s of 44.1 kHz frames: all the header reader looks at.
  std::string id = "OggS";
  // Fills the page header up to its segment count at byte 26: version 0, the first-page flag 2,
  // then 20 bytes left at zero.
  id.append(1, '\0').append(1, '\x02').append(20, '\0');
  id.push_back('\x01');  // one segment
  id.push_back('\x1e');  // of 30 bytes
  std::string packet = "\x01vorbis";
  PutU32(packet, 0);  // version
  packet.push_back('\x02');
  PutU32(packet, 44100);
  // Pads the packet to the 30 bytes that the segment table announces; the 16 so far are the
  // signature, version, channel count and rate.
  packet.append(30 - packet.size(), '\0');
  std::string last = "OggS";
  last.append(1, '\0').append(1, '\x04');
  std::string granule;
  // The granule position has 64 bits, low half first: 132300 frames at 44100 Hz make 3 s.
  PutU32(granule, 3 * 44100);
  PutU32(granule, 0);
  last += granule;
  last.append(27 - last.size(), '\0');
  TempFolder dir;
  std::string error;
  auto clip = AudioClip::LoadAsset(WriteFile((dir / "m.ogg").string(), id + packet + last), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 3.0, 1e-9);
  EXPECT_EQ(clip->channels(), 2);
}

TEST(AudioClip, DamagedFilesAreRefusedWithAReason) {
  TempFolder dir;
  std::string whole = WavBytes(1.0);
  std::string noFormat = whole;
  // Byte 12 is where the first chunk's id follows the RIFF header, so the reader no longer finds a
  // format chunk.
  noFormat.replace(12, 4, "junk");
  std::string badChannels = whole;
  // Byte 22 is the low byte of the channel count in the format chunk.
  badChannels[22] = 0;
  // The s suffix keeps the zero bytes; a plain literal would end at the first of them.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a WAV or OGG"},
      {"hello, world", "not a WAV or OGG"},
      {"RIFF\x10\0\0\0AVIXLIST"s, "WAVE"},
      {whole.substr(0, whole.size() - 100), "cut short"},
      {noFormat, "before its format chunk"},
      {badChannels, "inconsistent"},
      {"OggS\0\0"s, "cut short"},
  };
  // The OGG bytes also go into a file named .wav, and the reason expected is still about their
  // content.
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    auto clip = AudioClip::LoadAsset(WriteFile((dir / "bad.wav").string(), bytes), error);
    EXPECT_FALSE(clip);
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(AudioClip::LoadAsset((dir / "missing.wav").string(), error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST(AudioClip, EveryShippedSoundLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Assets::Resolve("audio"))) {
    auto ext = entry.path().extension();
    if (ext != ".wav" && ext != ".ogg") continue;
    std::string error;
    auto clip = AudioClip::LoadAsset(entry.path().string(), error);
    ASSERT_TRUE(clip) << entry.path() << ": " << error;
    EXPECT_GT(clip->length(), 0) << entry.path();
    ++count;
  }
  // Without this, an empty folder would pass with nothing loaded.
  EXPECT_GT(count, 0);
}

}  // namespace

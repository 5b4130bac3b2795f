/*
 * Checks the sound player in two settings. On a fake device and fake buffers it pins the rules for
 * overlapping plays, mute, volume and failure; on real DirectSound it loads WAVE files, good and
 * damaged. There are two loaders: LoadWaveBuffer works through the global SoundDevice, which Init
 * sets, while LoadSlot belongs to a player and shuts it down on failure. Load faults are injected
 * through a static of CDxSound, so they apply to both loaders and must be cleared after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BoxRecorder.h"
#include "DxSound.h"
#include "FakeSound.h"
#include "MediaTestSupport.h"

namespace {

class DxSoundRules : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sound.AttachDevice(&m_device, nullptr);
    m_sound.SetVolume(-500);
  }
  CFakeSoundDevice m_device;
  CDxSound m_sound;
  CFakeBuffer m_a, m_b;
};

}  // namespace

TEST_F(DxSoundRules, IdleBufferPlaysOnceFromTheStart) {
  m_sound.Play(&m_a);
  EXPECT_EQ(1, m_a.m_nPlays);
  EXPECT_EQ(0u, m_a.m_nPlayFlags);
  // Play rewinds before it starts, where PlayIfIdle leaves the position as it is.
  EXPECT_EQ(0u, m_a.m_nPosition);
  EXPECT_EQ(-500, m_a.m_nVolume);
  EXPECT_TRUE(m_device.m_vCopies.empty());
}

TEST_F(DxSoundRules, ThirdOverlappingPlayReplacesTheDuplicate) {
  m_sound.Play(&m_a);
  m_sound.Play(&m_a);  // busy: heard through a copy while the first continues
  ASSERT_EQ(1u, m_device.m_vCopies.size());
  CFakeBuffer* pFirst = m_device.m_vCopies[0];
  EXPECT_EQ(1, m_a.m_nPlays);
  EXPECT_EQ(1, pFirst->m_nPlays);
  EXPECT_EQ(-500, pFirst->m_nVolume);
  EXPECT_EQ(&m_a, pFirst->m_pOriginal);
  // The player holds one duplicate at a time and keeps it until another busy buffer needs the
  // place.
  EXPECT_EQ(pFirst, m_sound.GetDuplicate());

  m_sound.Play(&m_b);
  m_sound.Play(&m_b);  // any busy buffer: the old copy is released
  ASSERT_EQ(2u, m_device.m_vCopies.size());
  // Zero references: the player held the only one, and gave it up for a copy of a different
  // buffer.
  EXPECT_EQ(0, pFirst->m_nRefs);
  EXPECT_EQ(m_device.m_vCopies[1], m_sound.GetDuplicate());
  EXPECT_EQ(&m_b, m_device.m_vCopies[1]->m_pOriginal);
}

TEST_F(DxSoundRules, LoopingBufferRestartsAsOneShot) {
  m_sound.PlayLoop(&m_a);
  EXPECT_EQ(DWORD(DSBPLAY_LOOPING), m_a.m_nPlayFlags);
  // A position other than 0 makes the rewind visible. A looping buffer does not count as busy
  // here: it is started again without the loop flag, and no copy is made.
  m_a.m_nPosition = 50;
  m_sound.Play(&m_a);
  EXPECT_EQ(2, m_a.m_nPlays);
  EXPECT_EQ(0u, m_a.m_nPlayFlags);
  EXPECT_EQ(0u, m_a.m_nPosition);
  EXPECT_TRUE(m_device.m_vCopies.empty());
}

TEST_F(DxSoundRules, PlayIfIdleLeavesABusyOneShotAndDoesNotRewind) {
  // The status is written by hand to stand for a one-shot that is still playing.
  m_a.m_nStatus = DSBSTATUS_PLAYING;
  m_sound.PlayIfIdle(&m_a);
  EXPECT_EQ(0, m_a.m_nPlays);
  m_a.m_nStatus = 0;
  m_sound.PlayIfIdle(&m_a);
  EXPECT_EQ(1, m_a.m_nPlays);
  // The test never sets a position, so 777 is where the fake buffer stood from the beginning.
  EXPECT_EQ(777u, m_a.m_nPosition);
  EXPECT_TRUE(m_device.m_vCopies.empty());
}

TEST_F(DxSoundRules, MutedPlayIsSilentAndLoopsPlayAtSilence) {
  m_sound.SetMute(TRUE);
  // Under mute a one-shot is not started at all, while PlayLoop and PlayIfIdle do start their
  // buffers.
  m_sound.Play(&m_a);
  EXPECT_EQ(0, m_a.m_nPlays);
  m_sound.PlayLoop(&m_a);
  EXPECT_EQ(1, m_a.m_nPlays);
  // -10000 is DSBVOLUME_MIN, the quietest value DirectSound takes.
  EXPECT_EQ(-10000, m_a.m_nVolume);
  m_sound.PlayIfIdle(&m_b);
  EXPECT_EQ(-10000, m_b.m_nVolume);
}

TEST_F(DxSoundRules, UnmuteRestoresAVolumeSetWhileMuted) {
  m_sound.SetMute(TRUE);
  // Unlike the music's volume key, a new volume does not break through the mute; it is stored and
  // takes effect on unmute.
  m_sound.SetVolume(-1470);
  m_sound.PlayLoop(&m_a);
  EXPECT_EQ(-10000, m_a.m_nVolume);  // still muted: the new volume waits
  m_sound.SetMute(FALSE);
  EXPECT_EQ(-1470, m_sound.GetVolume());
  m_sound.Play(&m_b);
  EXPECT_EQ(-1470, m_b.m_nVolume);
  m_sound.ToggleMute();
  m_sound.ToggleMute();
  EXPECT_EQ(-1470, m_sound.GetVolume());
}

TEST_F(DxSoundRules, VolumeStepsStayInRange) {
  m_sound.SetVolume(0);
  m_sound.VolumeUp();
  EXPECT_EQ(0, m_sound.GetVolume());
  // One above the minimum, so a step of any larger size has to be cut to -10000. At the other end
  // 0 is DSBVOLUME_MAX, and a step up stays there.
  m_sound.SetVolume(-9999);
  m_sound.VolumeDown();
  EXPECT_EQ(-10000, m_sound.GetVolume());
}

TEST_F(DxSoundRules, FailedDuplicateShutsSoundDown) {
  CBoxRecorder boxes;
  m_device.m_bFailDuplicate = true;
  m_sound.Play(&m_a);
  // The first Play needs no copy and succeeds. This one finds the buffer busy and asks the device
  // for a duplicate, and the refusal ends in one box and a shutdown.
  m_sound.Play(&m_a);
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("Duplicate Error!", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Sound Error!", boxes.m_vBoxes[0].s_strCaption);
  EXPECT_EQ(nullptr, m_sound.GetDevice());
  EXPECT_EQ(1, m_device.m_nRefs);  // the player's reference is gone
  // The buffer is made idle so that only the missing device can stop the next two calls; the play
  // count stays at 1.
  m_a.m_nStatus = 0;
  m_sound.Play(&m_a);
  m_sound.PlayLoop(&m_a);
  EXPECT_EQ(1, m_a.m_nPlays);
}

TEST_F(DxSoundRules, NullBuffersAreIgnored) {
  m_sound.Play(nullptr);
  m_sound.PlayIfIdle(nullptr);
  m_sound.PlayLoop(nullptr);
  m_sound.StopBuffer(nullptr);
  EXPECT_TRUE(m_device.m_vCopies.empty());
}

TEST(SoundQueue, HoldsNineAndRefusesTheTenth) {
  CSoundQueue queue;
  // A size of 10 gives room for nine entries, so the tenth Push is refused.
  ASSERT_TRUE(queue.Init(10));
  CFakeBuffer buffers[10];
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(queue.Push(&buffers[i])) << i;
  EXPECT_FALSE(queue.Push(&buffers[9]));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(&buffers[i], queue.Pop()) << i;
  // Null right after the ninth entry shows that the refused buffer was not stored. The queue then
  // takes entries again, so being full leaves no trace.
  EXPECT_EQ(nullptr, queue.Pop());
  EXPECT_TRUE(queue.Push(&buffers[9]));
  EXPECT_EQ(&buffers[9], queue.Pop());
}

// Real DirectSound (ALSA's null device): loading WAVE files into static buffers.
class WaveLoad : public ::testing::Test {
 protected:
  // Init also points the global SoundDevice at this player, without which LoadWaveBuffer gives
  // null. A failed assertion here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(m_sound.Init(m_window.m_hWnd)); }
  // Declared before the player, so the window outlives it.
  CHiddenWindow m_window;
  CDxSound m_sound;
};

// A row describes a good file and the damage done to it: s_nBytes bytes from s_pBytes are written
// at offset s_nAt. The length is given apart because the bytes may contain zeros, and a length of
// 0 leaves the file whole.
struct SWaveRow {
  const char* s_pName;
  bool s_bExtensible;
  size_t s_nAt;  // damage, as in the parser's table
  const char* s_pBytes;
  size_t s_nBytes;
  bool s_bLoads;
};

class WaveLoadTable : public WaveLoad, public ::testing::WithParamInterface<SWaveRow> {};

TEST_P(WaveLoadTable, LoadsOrGivesNull) {
  const SWaveRow& row = GetParam();
  CBoxRecorder boxes;
  CBytes b = row.s_bExtensible ? MakeExtensibleWave(2, 22050, 16, SquareSamples(400))
                               : MakePcmWave(1, 22050, 8, SquareSamples(200));
  if (row.s_nBytes != 0) std::memcpy(&b[row.s_nAt], row.s_pBytes, row.s_nBytes);
  std::string path = WriteTestFile(std::string("load_") + row.s_pName + ".wav", b);
  IDirectSoundBuffer* pBuffer = LoadWaveBuffer(path.c_str());
  EXPECT_EQ(row.s_bLoads, pBuffer != nullptr);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  // Rows that must not load end here; the rest looks into the buffer.
  if (pBuffer == nullptr) return;
  DSBCAPS caps = {};
  caps.dwSize = sizeof(caps);
  ASSERT_EQ(DS_OK, pBuffer->GetCaps(&caps));
  // The buffer takes its size from the data chunk: 400 bytes for the stereo 16-bit file, 200 for
  // the mono 8-bit one.
  EXPECT_EQ(row.s_bExtensible ? 400u : 200u, caps.dwBufferBytes);
  const DWORD kFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  EXPECT_EQ(kFlags, caps.dwFlags & kFlags);  // the device may add where the buffer lives
  DWORD nFormat = 0;
  // Large enough for the 40 bytes of a WAVEFORMATEXTENSIBLE as well as for the plain format.
  uint8_t format[64] = {};
  ASSERT_EQ(DS_OK, pBuffer->GetFormat(reinterpret_cast<WAVEFORMATEX*>(format), sizeof(format), &nFormat));
  // The format tag is the first 16-bit field, low byte first: 0xFFFE is WAVE_FORMAT_EXTENSIBLE and
  // 1 is WAVE_FORMAT_PCM.
  EXPECT_EQ(row.s_bExtensible ? 0xFFFE : 1, format[0] | (format[1] << 8));
  // The samples arrived whole.
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // With DSBLOCK_ENTIREBUFFER the byte count is ignored, so 0 will do. A lock from offset 0 does
  // not wrap, so the first region holds everything.
  ASSERT_EQ(DS_OK, pBuffer->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER));
  // Where the samples begin in the file: 12 bytes of RIFF header, 8 of fmt header, the format,
  // then 8 of data header. A 16-byte format gives 44, a 40-byte one 68.
  size_t nData = row.s_bExtensible ? 68 : 44;
  EXPECT_EQ(0, std::memcmp(p1, &b[nData], n1));
  pBuffer->Unlock(p1, n1, p2, n2);
  pBuffer->Release();
}

// In the plain file offset 0 holds the RIFF mark, 12 the id of the fmt chunk, 36 the id of the
// data chunk and 40 its length. The row named beyond claims 201 bytes where 200 follow.
INSTANTIATE_TEST_SUITE_P(Table, WaveLoadTable,
                         ::testing::Values(SWaveRow{"pcm", false, 0, "", 0, true},
                                           SWaveRow{"extensible", true, 0, "", 0, true},
                                           SWaveRow{"nofmt", false, 12, "junk", 4, false},
                                           SWaveRow{"nodata", false, 36, "junk", 4, false},
                                           SWaveRow{"beyond", false, 40, "\xC9\x00\x00\x00", 4, false},
                                           SWaveRow{"notriff", false, 0, "RIFX", 4, false}));

TEST_F(WaveLoad, MissingFileGivesNullWithoutABox) {
  CBoxRecorder boxes;
  EXPECT_EQ(nullptr, LoadWaveBuffer((FixtureDir() + "absent.wav").c_str()));
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(WaveLoad, RealBufferPlaysTwiceThroughTheDuplicate) {
  // Two seconds of sound: certainly still playing at the second call.
  std::string path = WriteTestFile("long.wav", MakePcmWave(1, 22050, 8, SquareSamples(44100)));
  IDirectSoundBuffer* pBuffer = LoadWaveBuffer(path.c_str());
  ASSERT_NE(nullptr, pBuffer);
  m_sound.Play(pBuffer);
  m_sound.Play(pBuffer);
  EXPECT_NE(nullptr, m_sound.GetDuplicate());
  m_sound.StopBuffer(pBuffer);
  // The caller owns the buffer LoadWaveBuffer returns and must release it; the duplicate belongs
  // to the player.
  pBuffer->Release();
}

TEST(WaveLoadWithoutDevice, BeforeInitAndAfterShutDownGiveNull) {
  std::string path = FixtureDir() + "pcm8.wav";
  // Holds only if any player that ran earlier in this process has cleared the global again.
  EXPECT_EQ(nullptr, SoundDevice);
  EXPECT_EQ(nullptr, LoadWaveBuffer(path.c_str()));
  CHiddenWindow window;
  CDxSound sound;
  ASSERT_TRUE(sound.Init(window.m_hWnd));
  EXPECT_EQ(&sound, SoundDevice);
  sound.ShutDown();
  EXPECT_EQ(nullptr, LoadWaveBuffer(path.c_str()));
}

TEST(DxSoundLifecycle, ConstructorKeepsTheWindowAndMakesNoDevice) {
  CHiddenWindow window;
  // The constructor only stores the window, and SoundDevice stays null; CreateDevice is a separate
  // call that uses the stored window.
  CDxSound sound(window.m_hWnd);
  EXPECT_EQ(nullptr, sound.GetDevice());
  EXPECT_EQ(window.m_hWnd, sound.GetWindow());
  EXPECT_EQ(nullptr, SoundDevice);
  ASSERT_EQ(1, sound.CreateDevice());
  EXPECT_NE(nullptr, sound.GetDevice());
  sound.ShutDown();
  // The second shutdown must find nothing to do.
  sound.ShutDown();
  EXPECT_EQ(nullptr, sound.GetDevice());
}

TEST(DxSoundSlots, LoadSlotReportsItsStepThroughFail) {
  CHiddenWindow window;
  CDxSound sound;
  ASSERT_TRUE(sound.Init(window.m_hWnd));
  sound.SetSlotCount(2);
  EXPECT_TRUE(sound.LoadSlot((FixtureDir() + "pcm8.wav").c_str(), 0));
  sound.PlaySlot(0);
  EXPECT_TRUE(sound.IsSlotPlaying(0));
  EXPECT_FALSE(sound.IsSlotLooping(0));
  // Created after the good load, so the box counted below comes from the failing one.
  CBoxRecorder boxes;
  EXPECT_FALSE(sound.LoadSlot((FixtureDir() + "absent.wav").c_str(), 1));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("mmioOpen Error!", boxes.m_vBoxes[0].s_strText);
  // A failed slot takes the whole player down: the device is gone and so are the slots, including
  // slot 0, which had loaded and was playing.
  EXPECT_EQ(nullptr, sound.GetDevice());
  EXPECT_EQ(0, sound.GetSlotCount());
}

namespace {

// One step of LoadSlot each: a damaged file (bytes written over a good one) or a step of
// the loader's own made to fail.
struct SLoadStepRow {
  // Goes into both the file name and the test name, so it must be unique in the table and made of
  // characters gtest allows in a name.
  const char* s_pName;
  bool s_bExtensible;
  size_t s_nAt;
  const char* s_pBytes;
  size_t s_nBytes;
  // eWaveStepDone injects nothing, so in those rows the damaged bytes alone must cause the
  // failure.
  EWaveStep s_eFault;
  const char* s_pText;
};

class LoadSlotSteps : public ::testing::TestWithParam<SLoadStepRow> {
 protected:
  // The fault is static and would otherwise make loads in later tests fail too.
  void TearDown() override { CDxSound::InjectLoadFault(eWaveStepDone); }
};

}  // namespace

TEST_P(LoadSlotSteps, EachStepFailsWithItsOwnText) {
  const SLoadStepRow& row = GetParam();
  CBytes b = row.s_bExtensible ? MakeExtensibleWave(2, 22050, 16, SquareSamples(400))
                               : MakePcmWave(1, 22050, 8, SquareSamples(200));
  if (row.s_nBytes != 0) std::memcpy(&b[row.s_nAt], row.s_pBytes, row.s_nBytes);
  std::string path = WriteTestFile(std::string("step_") + row.s_pName + ".wav", b);
  CHiddenWindow window;
  CDxSound sound;
  ASSERT_TRUE(sound.Init(window.m_hWnd));
  sound.SetSlotCount(1);
  // Set after Init and just before the load it is meant for.
  CDxSound::InjectLoadFault(row.s_eFault);
  CBoxRecorder boxes;
  EXPECT_FALSE(sound.LoadSlot(path.c_str(), 0));
  // Exactly one box: the load stops at the first failing step, and the shutdown that follows adds
  // no box of its own.
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ(row.s_pText, boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Sound Error!", boxes.m_vBoxes[0].s_strCaption);
  EXPECT_EQ(nullptr, sound.GetDevice());
}

// Offset 16 is the length of the fmt chunk: 12 is less than the 16 bytes of a basic format, and 16
// in an extensible file leaves no room for the count of extra bytes. That count sits at offset 36
// in the extensible file, where 0x30 asks for 48 bytes although the 40-byte chunk has 40 - 18 = 22
// left. Offset 36 in the plain file is the data chunk's id instead.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadSlotSteps,
    ::testing::Values(
        SLoadStepRow{"open", false, 0, "", 0, eWaveStepOpen, "mmioOpen Error!"},
        SLoadStepRow{"notriff", false, 0, "RIFX", 4, eWaveStepDone, "this File is not RIFF WAVE File!"},
        SLoadStepRow{"nofmt", false, 12, "junk", 4, eWaveStepDone, "this File is not fmt Chunk!"},
        SLoadStepRow{"fmt12", false, 16, "\x0C\x00\x00\x00", 4, eWaveStepDone, "File Read Failure1!"},
        SLoadStepRow{"nocount", true, 16, "\x10\x00\x00\x00", 4, eWaveStepDone, "File Read Failure2!"},
        SLoadStepRow{"shortextra", true, 36, "\x30\x00", 2, eWaveStepDone, "File Read Failure3!"},
        SLoadStepRow{"fmtpastform", true, 16, "\xF0\xFF\xFF\xFF", 4, eWaveStepDone, "Failure1!"},
        SLoadStepRow{"seek", false, 0, "", 0, eWaveStepSeek, "Failure2!"},
        SLoadStepRow{"nodata", false, 36, "junk", 4, eWaveStepDone, "Data Chunk is not!"},
        SLoadStepRow{"create", false, 0, "", 0, eWaveStepCreate, "SoundBuffer Create Error!"},
        SLoadStepRow{"lock", false, 0, "", 0, eWaveStepLock, "Failure3!"},
        SLoadStepRow{"getinfo", false, 0, "", 0, eWaveStepGetInfo, "Failure4!"},
        SLoadStepRow{"advance", false, 0, "", 0, eWaveStepAdvance, "Failure5!"},
        SLoadStepRow{"setinfo", false, 0, "", 0, eWaveStepSetInfo, "Failure6!"},
        SLoadStepRow{"unlock", false, 0, "", 0, eWaveStepUnlock, "Invalid Call!"}),
    [](const ::testing::TestParamInfo<SLoadStepRow>& i) { return std::string(i.param.s_pName); });

namespace {

// The free loader boxes only a failed read-ahead and a failed unlock.
struct SLateBoxRow {
  const char* s_pName;
  EWaveStep s_eFault;
  const char* s_pText;     // null: no box
  const char* s_pCaption;
};

// WaveLoad supplies a working device, so a null result comes from the injected fault and not from
// a missing player.
class LoadWaveBufferSteps : public WaveLoad, public ::testing::WithParamInterface<SLateBoxRow> {
 protected:
  void TearDown() override { CDxSound::InjectLoadFault(eWaveStepDone); }
};

}  // namespace

TEST_P(LoadWaveBufferSteps, GivesNullWithTheFreeLoadersBoxes) {
  const SLateBoxRow& row = GetParam();
  std::string path = WriteTestFile("late.wav", MakePcmWave(1, 22050, 8, SquareSamples(200)));
  CDxSound::InjectLoadFault(row.s_eFault);
  CBoxRecorder boxes;
  EXPECT_EQ(nullptr, LoadWaveBuffer(path.c_str()));
  if (row.s_pText == nullptr) {
    EXPECT_TRUE(boxes.m_vBoxes.empty());
    return;
  }
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ(row.s_pText, boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ(row.s_pCaption, boxes.m_vBoxes[0].s_strCaption);
  EXPECT_NE(nullptr, m_sound.GetDevice());  // the free loader never shuts the player down
}

// The same faults that each raise a box in LoadSlot are partly silent here. Where the text is
// shared, the caption still differs from LoadSlot's "Sound Error!" and tells the loaders apart.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadWaveBufferSteps,
    ::testing::Values(SLateBoxRow{"open", eWaveStepOpen, nullptr, nullptr},
                      SLateBoxRow{"create", eWaveStepCreate, nullptr, nullptr},
                      SLateBoxRow{"setinfo", eWaveStepSetInfo, nullptr, nullptr},
                      SLateBoxRow{"advance", eWaveStepAdvance, "Failure5!", "DirectSound Error"},
                      SLateBoxRow{"unlock", eWaveStepUnlock, "Invalid Call!", "Sound Load Error"}),
    [](const ::testing::TestParamInfo<SLateBoxRow>& i) { return std::string(i.param.s_pName); });

/*
 * Checks the rules of the music object, first on fakes and then on a real DirectMusic. The fixture
 * attaches a fake performance and a fake port; a test calls the music object, then compares what
 * it reports with what reached the fakes, since the two may differ, as they do under mute. A
 * CBoxRecorder in scope collects the error boxes, so a test can demand an exact text or none at
 * all. The last test goes through Init and a real MIDI file instead of Attach.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "BoxRecorder.h"
#include "DxMusic.h"
#include "EchoTool.h"
#include "FakeMusic.h"
#include "MediaTestSupport.h"

namespace {

// The fakes are declared before the music, so they are destroyed after it and are still there for
// whatever its destructor releases. Their Release only counts and never deletes, which lets them
// be plain members.
class MusicRules : public ::testing::Test {
 protected:
  void SetUp() override { m_music.Attach(&m_performance, &m_port); }
  CFakePerformance m_performance;
  CFakePort m_port;
  CDxMusic m_music;
};

// Copies the bytes because a float inside a byte vector may not be read through a cast pointer.
// The caller must have checked that n + 4 bytes exist.
float FloatAt(const std::vector<uint8_t>& v, size_t n) {
  float f;
  std::memcpy(&f, &v[n], 4);
  return f;
}

}  // namespace

TEST_F(MusicRules, MuteKeepsTheVolumeAndUnmuteRestoresIt) {
  ASSERT_TRUE(m_music.SetMasterVolume(-1430));
  m_music.ToggleMute();
  EXPECT_TRUE(m_music.IsOff());
  // Mute sends the bottom of the volume range to the performance, while the stored volume below
  // stays at -1430 for the later unmute.
  EXPECT_EQ(-20000, m_performance.Volumes().back());
  EXPECT_EQ(-1430, m_music.GetMasterVolume());
  m_music.ToggleMute();
  EXPECT_FALSE(m_music.IsOff());
  EXPECT_EQ(-1430, m_performance.Volumes().back());
}

TEST_F(MusicRules, VolumeKeyWhileMutedIsHeardAndLeavesTheFlag) {
  m_music.SetMasterVolume(-1430);
  m_music.ToggleMute();
  m_music.VolumeUp();
  // One step is 100: -1430 becomes -1330. It goes to the performance at once although the mute
  // flag stays set.
  EXPECT_EQ(-1330, m_performance.Volumes().back());
  EXPECT_EQ(-1330, m_music.GetMasterVolume());
  EXPECT_TRUE(m_music.IsOff());
}

TEST_F(MusicRules, VolumeKeysStopAtTheEnds) {
  m_music.SetMasterVolume(1950);
  // 1950 + 100 would be 2050, so this step ends at 2000 and the next one stays there. The lower
  // end works alike: -19950 - 100 ends at -20000.
  m_music.VolumeUp();
  m_music.VolumeUp();
  EXPECT_EQ(2000, m_music.GetMasterVolume());
  m_music.SetMasterVolume(-19950);
  m_music.VolumeDown();
  m_music.VolumeDown();
  EXPECT_EQ(-20000, m_music.GetMasterVolume());
  std::vector<LONG> v = m_performance.Volumes();
  // Each call sends one value, even a key press at the limit that changes nothing, hence the
  // repeated 2000 and -20000.
  EXPECT_EQ(std::vector<LONG>({1950, 2000, 2000, -19950, -20000, -20000}), v);
}

TEST_F(MusicRules, ReverbIsClampedAndSetOnThePort) {
  // Each argument lies outside its range: 5 falls to 0, -100 rises to -96, 4000 falls to 3000 and
  // 2 falls to 1.
  m_music.SetReverb(5.0f, -100.0f, 4000.0f, 2.0f);
  EXPECT_EQ(1, m_music.IsReverbOn());
  EXPECT_EQ(0.0f, m_music.GetReverbGain());
  EXPECT_EQ(-96.0f, m_music.GetReverbMix());
  EXPECT_EQ(3000.0f, m_music.GetReverbTime());
  EXPECT_EQ(1.0f, m_music.GetReverbRatio());
  ASSERT_EQ(8u, m_port.m_vSets.size());  // effects and reverb for each of the four setters
  // The last of the four pairs is the one to look at, because only by then have all four values
  // been stored.
  const SKsSet& effects = m_port.m_vSets[6];
  const SKsSet& reverb = m_port.m_vSets[7];
  EXPECT_TRUE(IsEqualGUID(GUID_DMUS_PROP_Effects, effects.s_guid));
  ASSERT_EQ(4u, effects.s_vData.size());
  EXPECT_EQ(1, effects.s_vData[0]);
  EXPECT_TRUE(IsEqualGUID(GUID_DMUS_PROP_WavesReverb, reverb.s_guid));
  // Four floats of 4 bytes each, in the order gain, mix, time, ratio, at offsets 0, 4, 8 and 12.
  ASSERT_EQ(16u, reverb.s_vData.size());
  EXPECT_EQ(0.0f, FloatAt(reverb.s_vData, 0));
  EXPECT_EQ(-96.0f, FloatAt(reverb.s_vData, 4));
  EXPECT_EQ(3000.0f, FloatAt(reverb.s_vData, 8));
  EXPECT_EQ(1.0f, FloatAt(reverb.s_vData, 12));
  EXPECT_EQ(2, m_port.m_nRefs);  // the music's own reference; the property interface went back

  m_music.SetReverbOn(0);
  m_music.ReverbTimeDown();
  EXPECT_EQ(2999.0f, m_music.GetReverbTime());
  // Entry 8 is the first one after the eight of SetReverb: switching off sends a zero for the
  // effects. The time step taken after it is 1, from 3000 to 2999.
  EXPECT_EQ(0, m_port.m_vSets[8].s_vData[0]);
}

TEST(MusicWithoutPerformance, ReverbIsStoredButNotApplied) {
  CBoxRecorder boxes;
  CDxMusic music;
  EXPECT_EQ(0, music.IsReverbOn());
  EXPECT_EQ(-10.0f, music.GetReverbMix());
  music.SetReverb(-3.0f, -20.0f, 500.0f, 0.5f);
  EXPECT_EQ(500.0f, music.GetReverbTime());
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(MusicRules, PlayOfAMissingSegmentShowsItsBox) {
  CBoxRecorder boxes;
  m_music.CreateSegmentTable(19);
  EXPECT_EQ(nullptr, m_music.GetSegment(19));
  SegmentEntry* pEntry = m_music.GetSegment(3);
  ASSERT_NE(nullptr, pEntry);
  // 259 finds entry 3, as if just the low byte counted; it is not wrapped by the table size, as
  // 259 % 19 would be 12.
  EXPECT_EQ(pEntry, m_music.GetSegment(256 + 3));
  EXPECT_EQ(1, m_music.IsCurrent(nullptr));
  EXPECT_EQ(0, m_music.IsCurrent(pEntry));
  // The entry has no segment, so Play fails before it reaches the performance, yet the entry has
  // already become the current one. Queue, further down, leaves the current entry alone when it
  // fails.
  EXPECT_FALSE(m_music.Play(pEntry));
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("PlaySegment_Default Error!", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Error", boxes.m_vBoxes[0].s_strCaption);
  EXPECT_EQ(1, m_music.IsCurrent(pEntry));
  EXPECT_EQ(0, m_performance.m_nPlays);
  EXPECT_FALSE(m_music.Queue(m_music.GetSegment(4)));
  EXPECT_EQ("PlaySegment_Queue Error!", boxes.m_vBoxes[1].s_strText);
  EXPECT_EQ(pEntry, m_music.GetCurrent());  // a failed queue changes nothing
  m_music.Stop(nullptr);
  EXPECT_EQ(1, m_performance.m_nStops);
}

TEST_F(MusicRules, PlayResetsTheTempo) {
  CBoxRecorder boxes;  // the empty entry fails after the reset
  // The fake keeps the last tempo set on it, so 1.5 would survive if Play did not write 1.0.
  m_performance.m_fTempo = 1.5f;
  m_music.CreateSegmentTable(1);
  m_music.Play(m_music.GetSegment(0));
  EXPECT_EQ(1.0f, m_performance.m_fTempo);
}

TEST_F(MusicRules, ReverbFileRoundTrips) {
  std::string path = FixtureDir() + "reverb.dat";
  m_music.SetReverb(-3.0f, -10.0f, 1000.0f, 0.25f);
  ASSERT_TRUE(m_music.SaveReverb(path.c_str()));
  FILE* pFile = std::fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, pFile);
  std::fseek(pFile, 0, SEEK_END);
  EXPECT_EQ(316, std::ftell(pFile));
  std::fclose(pFile);
  CDxMusic other;
  ASSERT_TRUE(other.LoadReverb(path.c_str()));
  EXPECT_EQ(-3.0f, other.GetReverbGain());
  EXPECT_EQ(0.25f, other.GetReverbRatio());
  // The file brings back the four values but does not switch the reverb on, although it was on in
  // the object that saved it.
  EXPECT_EQ(0, other.IsReverbOn());
  EXPECT_FALSE(other.LoadReverb((FixtureDir() + "absent.dat").c_str()));
  // Ten bytes are too few for the file. The load must fail before it touches the values, so the
  // gain is still -3.
  std::string shortFile = WriteTestFile("short_reverb.dat", CBytes(10, 0));
  EXPECT_FALSE(other.LoadReverb(shortFile.c_str()));
  EXPECT_EQ(-3.0f, other.GetReverbGain());
}

TEST_F(MusicRules, EchoToolIsInsertedTunedAndReleased) {
  CBoxRecorder boxes;
  // SUCCEEDED also accepts S_FALSE, the answer when COM is already initialised on this thread;
  // either answer needs its own CoUninitialize.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  ASSERT_EQ(1, m_music.InsertEchoTool());
  CEchoTool* pTool = m_music.GetEchoTool();
  ASSERT_NE(nullptr, pTool);
  m_music.SetEcho(4);  // sixteenth notes
  CFakeGraph graph;
  DMUS_NOTE_PMSG note;
  std::memset(&note, 0, sizeof(note));
  note.dwType = DMUS_PMSGT_NOTE;
  note.pGraph = &graph;
  note.bVelocity = 100;
  pTool->ProcessPMsg(&m_performance, reinterpret_cast<DMUS_PMSG*>(&note));
  ASSERT_EQ(3u, m_performance.m_vSent.size());
  // DirectMusic counts 768 ticks to a quarter note, so a sixteenth is 768 / 4 = 192. The note was
  // zeroed and starts at time 0, which puts the first echo at 192.
  EXPECT_EQ(192, m_performance.m_vSent[0]->mtTime);
  m_music.Release();
  EXPECT_EQ(nullptr, m_music.GetEchoTool());
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  CoUninitialize();
}

// Wine's DirectMusic: everything initialises and a MIDI file loads (as a silent segment).
TEST(MusicOnWine, InitLoadAndPlay) {
  CBoxRecorder boxes;
  CHiddenWindow window;
  CDxMusic music;
  ASSERT_EQ(1, music.Init(window.m_hWnd));
  ASSERT_EQ(1, music.SetSearchDirectory(FixtureDir().c_str()));
  music.CreateSegmentTable(19);
  SegmentEntry* pEntry = music.GetSegment(0);
  pEntry->s_pSegment = music.Load("tune.mid", FALSE);
  ASSERT_NE(nullptr, pEntry->s_pSegment);
  music.SetRepeats(pEntry, 1000);
  EXPECT_TRUE(music.SetMasterVolume(-1430));
  EXPECT_TRUE(music.Play(pEntry));
  music.SetReverb(-3.0f, -10.0f, 1000.0f, 0.001f);
  music.Stop(nullptr);
  EXPECT_EQ(nullptr, music.Load("absent.mid", FALSE));
  // The recorder has been there since before Init, so a count of one also shows that none of the
  // earlier calls raised a box.
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("DMusic GetObject Error!", boxes.m_vBoxes[0].s_strText);
  music.Release();
  music.Release();
}

/*
 * Feeds single messages to the echo tool and looks at the copies it sends. A test builds a
 * message, passes it to ProcessPMsg with the fake performance, and reads the copies from that
 * fake's list; the return code says what becomes of the original. The number of copies follows the
 * echo count for notes and MIDI messages but not for patches. The fake graph can refuse to stamp
 * and the performance can refuse to allocate, which covers the failure paths.
 */
#include <gtest/gtest.h>

#include "EchoTool.h"
#include "FakeMusic.h"

namespace {

class EchoTool : public ::testing::Test {
 protected:
  // The tool is born with one reference, so a result of 0 shows that the test and the tool's own
  // code left none behind.
  void TearDown() override { EXPECT_EQ(0u, m_pTool->Release()); }

  // A message of the type on channel 2 at music time 1000, stamped by the fake graph.
  template <class T>
  T Message(DWORD nType) {
    T msg;
    // Fields not set below stay zero, the velocity of a note among them.
    std::memset(&msg, 0, sizeof(msg));
    msg.dwSize = sizeof(T);
    msg.dwType = nType;
    msg.dwPChannel = 2;
    msg.mtTime = 1000;
    // Stored without an AddRef, so the graph's count moves only by what the tool does.
    msg.pGraph = &m_graph;
    // Any non-null pointer will do: it is there so that a copy with a cleared punkUser can be told
    // from the original.
    msg.punkUser = reinterpret_cast<IUnknown*>(&m_graph);
    return msg;
  }
  HRESULT Process(DMUS_PMSG* pMsg) { return m_pTool->ProcessPMsg(&m_performance, pMsg); }

  CEchoTool* m_pTool = new CEchoTool;
  CFakePerformance m_performance;
  CFakeGraph m_graph;
};

// Valid only for a message that was built as a note, since the cast checks nothing.
const DMUS_NOTE_PMSG* Note(const DMUS_PMSG* p) { return reinterpret_cast<const DMUS_NOTE_PMSG*>(p); }

}  // namespace

TEST_F(EchoTool, NoteEchoesOnLaterChannelsSofter) {
  DMUS_NOTE_PMSG note = Message<DMUS_NOTE_PMSG>(DMUS_PMSGT_NOTE);
  note.bVelocity = 100;
  EXPECT_EQ(DMUS_S_REQUEUE, Process(reinterpret_cast<DMUS_PMSG*>(&note)));
  ASSERT_EQ(3u, m_performance.m_vSent.size());
  // The defaults are three echoes an eighth note apart. Echo n goes 16 * n channels up from
  // channel 2 and 384 * n ticks on from time 1000, so the second is on 34 at 1768.
  const DWORD kChannels[3] = {18, 34, 50};
  const MUSIC_TIME kTimes[3] = {1384, 1768, 2152};
  const BYTE kVelocities[3] = {85, 60, 33};
  for (int i = 0; i < 3; ++i) {
    const DMUS_PMSG* p = m_performance.m_vSent[i];
    EXPECT_EQ(DWORD(sizeof(DMUS_NOTE_PMSG)), p->dwSize);
    EXPECT_EQ(kChannels[i], p->dwPChannel);
    EXPECT_EQ(kTimes[i], p->mtTime);
    EXPECT_EQ(kVelocities[i], Note(p)->bVelocity);
    EXPECT_EQ(DWORD(DMUS_PMSGF_MUSICTIME), p->dwFlags);
    EXPECT_EQ(nullptr, p->punkUser);
    EXPECT_EQ(&m_graph, p->pGraph);
  }
  // The fake starts at one reference and each of the three copies adds one. The original is left
  // as it was and goes on its way by DMUS_S_REQUEUE.
  EXPECT_EQ(4, m_graph.m_nRefs);  // each copy holds the graph
  EXPECT_EQ(100, note.bVelocity);
  EXPECT_EQ(2u, note.dwPChannel);
}

TEST_F(EchoTool, CountAboveFourIsIgnored) {
  m_pTool->SetEchoCount(4);
  m_pTool->SetEchoCount(5);
  DMUS_NOTE_PMSG note = Message<DMUS_NOTE_PMSG>(DMUS_PMSGT_NOTE);
  note.bVelocity = 100;
  Process(reinterpret_cast<DMUS_PMSG*>(&note));
  ASSERT_EQ(4u, m_performance.m_vSent.size());
  EXPECT_EQ(14, Note(m_performance.m_vSent[3])->bVelocity);
  // The fourth echo lies on channel 2 + 16 * 4 = 66.
  EXPECT_EQ(66u, m_performance.m_vSent[3]->dwPChannel);
}

TEST_F(EchoTool, WithoutEchoesOnlyPatchesAreCopied) {
  m_pTool->SetEchoCount(0);
  m_pTool->SetEchoDelay(100);
  DMUS_NOTE_PMSG note = Message<DMUS_NOTE_PMSG>(DMUS_PMSGT_NOTE);
  DMUS_MIDI_PMSG midi = Message<DMUS_MIDI_PMSG>(DMUS_PMSGT_MIDI);
  EXPECT_EQ(DMUS_S_REQUEUE, Process(reinterpret_cast<DMUS_PMSG*>(&note)));
  EXPECT_EQ(DMUS_S_REQUEUE, Process(reinterpret_cast<DMUS_PMSG*>(&midi)));
  EXPECT_TRUE(m_performance.m_vSent.empty());
  DMUS_PATCH_PMSG patch = Message<DMUS_PATCH_PMSG>(DMUS_PMSGT_PATCH);
  patch.byInstrument = 42;
  EXPECT_EQ(DMUS_S_REQUEUE, Process(reinterpret_cast<DMUS_PMSG*>(&patch)));
  // A patch goes to all four echo channels even with the count at 0, so a channel already has its
  // instrument if echoes are turned on later. With a delay of 100 the copies fall at 1100, 1200,
  // 1300 and 1400.
  ASSERT_EQ(4u, m_performance.m_vSent.size());
  for (int i = 0; i < 4; ++i) {
    const DMUS_PATCH_PMSG* p = reinterpret_cast<const DMUS_PATCH_PMSG*>(m_performance.m_vSent[i]);
    EXPECT_EQ(DWORD(2 + 16 * (i + 1)), p->dwPChannel);
    EXPECT_EQ(1000 + 100 * (i + 1), p->mtTime);
    EXPECT_EQ(42, p->byInstrument);
  }
}

TEST_F(EchoTool, MidiCopiesFollowTheCount) {
  DMUS_MIDI_PMSG midi = Message<DMUS_MIDI_PMSG>(DMUS_PMSGT_MIDI);
  midi.bStatus = 0xB2;
  Process(reinterpret_cast<DMUS_PMSG*>(&midi));
  // MIDI messages get the default three copies, each with the full size of its own type and the
  // status byte unchanged.
  ASSERT_EQ(3u, m_performance.m_vSent.size());
  EXPECT_EQ(0xB2, reinterpret_cast<const DMUS_MIDI_PMSG*>(m_performance.m_vSent[2])->bStatus);
  EXPECT_EQ(DWORD(sizeof(DMUS_MIDI_PMSG)), m_performance.m_vSent[2]->dwSize);
}

TEST_F(EchoTool, UnstampedMessagesAreFreedWithoutCopies) {
  DMUS_NOTE_PMSG note = Message<DMUS_NOTE_PMSG>(DMUS_PMSGT_NOTE);
  note.pGraph = nullptr;
  // DMUS_S_FREE hands the message back to be freed. Both a message without a graph and one the
  // graph will not stamp end this way, before any copy is made.
  EXPECT_EQ(DMUS_S_FREE, Process(reinterpret_cast<DMUS_PMSG*>(&note)));
  note.pGraph = &m_graph;
  m_graph.m_bFailStamp = true;
  EXPECT_EQ(DMUS_S_FREE, Process(reinterpret_cast<DMUS_PMSG*>(&note)));
  EXPECT_TRUE(m_performance.m_vSent.empty());
}

TEST_F(EchoTool, FailedAllocationSkipsTheCopy) {
  m_performance.m_bFailAlloc = true;
  DMUS_NOTE_PMSG note = Message<DMUS_NOTE_PMSG>(DMUS_PMSGT_NOTE);
  // Losing the echoes must not lose the note: the original is still requeued.
  EXPECT_EQ(DMUS_S_REQUEUE, Process(reinterpret_cast<DMUS_PMSG*>(&note)));
  EXPECT_TRUE(m_performance.m_vSent.empty());
}

TEST_F(EchoTool, AnswersItsInterfaceAndMediaTypes) {
  DWORD nType = 0, nCount = 0;
  EXPECT_EQ(S_OK, m_pTool->GetMsgDeliveryType(&nType));
  EXPECT_EQ(DWORD(DMUS_PMSGF_TOOL_IMMEDIATE), nType);
  EXPECT_EQ(S_OK, m_pTool->GetMediaTypeArraySize(&nCount));
  EXPECT_EQ(3u, nCount);
  DWORD types[3] = {};
  DWORD* pTypes = types;
  // Room for two types is too little for the three the tool handles, so the call fails.
  EXPECT_EQ(E_FAIL, m_pTool->GetMediaTypes(&pTypes, 2));
  EXPECT_EQ(S_OK, m_pTool->GetMediaTypes(&pTypes, 3));
  EXPECT_EQ(DWORD(DMUS_PMSGT_NOTE), types[0]);
  EXPECT_EQ(DWORD(DMUS_PMSGT_MIDI), types[1]);
  EXPECT_EQ(DWORD(DMUS_PMSGT_PATCH), types[2]);
  void* p = nullptr;
  EXPECT_EQ(S_OK, m_pTool->QueryInterface(IID_IDirectMusicTool, &p));
  EXPECT_EQ(static_cast<IDirectMusicTool*>(m_pTool), p);
  // QueryInterface added a reference; this gives it back and leaves the one TearDown releases.
  EXPECT_EQ(1u, m_pTool->Release());
  EXPECT_EQ(E_NOINTERFACE, m_pTool->QueryInterface(IID_IDirectMusicGraph, &p));
  // The pointer was still set from the query that worked, so null here shows that a refused query
  // clears it.
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(E_NOTIMPL, m_pTool->Init(nullptr));
}

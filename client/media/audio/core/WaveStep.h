// The steps of loading a WAVE file into a sound buffer, in order, with the text that
// CDxSound::LoadSlot shows when a step fails; the enum, the texts and the names come from
// one list. ParseWave does the steps from NotRiff to NoData; the others are the loader's
// own (file I/O and the sound buffer). Platform-free.
#ifndef Q7_MEDIA_AUDIO_CORE_WAVESTEP_H
#define Q7_MEDIA_AUDIO_CORE_WAVESTEP_H

#define Q7_WAVE_STEPS(X)                                                                  \
  X(Done, "")                                   /* loaded */                              \
  X(Open, "mmioOpen Error!")                    /* the file cannot be opened */           \
  X(NotRiff, "this File is not RIFF WAVE File!") /* no RIFF form of type WAVE */          \
  X(NoFmt, "this File is not fmt Chunk!")       /* no fmt chunk in the form */            \
  X(ReadFormat, "File Read Failure1!")          /* fewer than 16 bytes of format */       \
  X(ReadExtraCount, "File Read Failure2!")      /* no count of extra format bytes */      \
  X(ReadExtra, "File Read Failure3!")           /* fewer extra bytes than counted */      \
  X(Ascend, "Failure1!")                        /* the fmt chunk reaches past the form */ \
  X(Seek, "Failure2!")                          /* the file cannot be set to the data */  \
  X(NoData, "Data Chunk is not!")               /* no data chunk, or one past the file */ \
  X(Create, "SoundBuffer Create Error!")        /* the buffer cannot be made */           \
  X(Lock, "Failure3!")                          /* the buffer cannot be locked */         \
  X(GetInfo, "Failure4!")                       /* the read state cannot be taken */      \
  X(Advance, "Failure5!")                       /* the read-ahead brings nothing */       \
  X(SetInfo, "Failure6!")                       /* the read state cannot be put back */   \
  X(Unlock, nullptr)                            /* its text follows the unlock's code */

enum EWaveStep {
#define Q7_WAVE_STEP_ENUM(name, text) eWaveStep##name,
  Q7_WAVE_STEPS(Q7_WAVE_STEP_ENUM)
#undef Q7_WAVE_STEP_ENUM
  eWaveStepCount
};

// LoadSlot's text of a failed step ("" for Done); null for Unlock and out of range.
const char* WaveStepText(EWaveStep eStep);
// Short English name of a step ("ReadExtra"), for logs and tests; "unknown" out of range.
const char* WaveStepName(EWaveStep eStep);

#endif

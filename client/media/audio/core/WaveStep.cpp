/*
 * Expands the one step list twice, into a table of texts and a table of names, both indexed by the
 * enum value, which the two lookups check against the range first.
 */
#include "WaveStep.h"

namespace {

const char* const kStepTexts[eWaveStepCount] = {
#define Q7_WAVE_STEP_TEXT(name, text) text,
    Q7_WAVE_STEPS(Q7_WAVE_STEP_TEXT)
#undef Q7_WAVE_STEP_TEXT
};

const char* const kStepNames[eWaveStepCount] = {
#define Q7_WAVE_STEP_NAME(name, text) #name,
    Q7_WAVE_STEPS(Q7_WAVE_STEP_NAME)
#undef Q7_WAVE_STEP_NAME
};

}  // namespace

const char* WaveStepText(EWaveStep eStep) {
  return eStep >= 0 && eStep < eWaveStepCount ? kStepTexts[eStep] : nullptr;
}

const char* WaveStepName(EWaveStep eStep) {
  return eStep >= 0 && eStep < eWaveStepCount ? kStepNames[eStep] : "unknown";
}

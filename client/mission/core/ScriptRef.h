// The reference syntax of the scripts: qualified names (A.B.x, .x, ..x, x), terms with
// one '+' or '-', and [..] index expansion. Out buffers hold 256 bytes; results are cut
// at a character boundary. Platform-free; main thread (they read the window tree).
#ifndef Q7_MISSION_SCRIPTREF_H
#define Q7_MISSION_SCRIPTREF_H

#include <cstdint>

class CScriptWindow;
class CScriptVar;

// pOut := the name after the last '.' (cut to 79); returns the window Find gives for the
// whole name from pWnd, or none.
CScriptWindow* ResolveScriptName(CScriptWindow* pWnd, const char* pName, char* pOut);
// The variable a qualified name designates, or none.
CScriptVar* FindScriptVar(CScriptWindow* pWnd, const char* pName);
// A term's value as text: a variable's value; its own text when it names none; with a
// sign, left (a variable's value, else the text) plus or minus right, in decimal.
void EvalScriptTerm(CScriptWindow* pWnd, const char* pText, char* pOut);
// Replaces each [term] by its value, innermost first; a ']' without '[' is copied.
void ExpandScriptIndices(CScriptWindow* pWnd, const char* pText, char* pOut);

#endif

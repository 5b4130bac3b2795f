# cmake -DIN=<text> -DOUT=<cpp> -DNAME=<symbol> -P EmbedText.cmake: the file's bytes as an
# array g_a<NAME> and its size g_n<NAME>Size.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(LENGTH "${hex}" nHex)
math(EXPR nSize "${nHex} / 2")
file(WRITE ${OUT} "#include <cstdint>\nextern const unsigned char g_a${NAME}[] = {${bytes}0};\nextern const uint32_t g_n${NAME}Size = ${nSize};\n")

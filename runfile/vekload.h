// The run-file load that vekbeg and vekbegvals share.
#pragma once

#include <cstdio>

// Reads twl.run; makeobjects (grbegobj, or nullptr for none) makes the
// drawing objects right after the graph definitions section is read. Kept
// apart from vekbeg so that a tool that loads without them never links the
// font code. 1: loaded, -1: failed.
int vekload(int (*makeobjects)(int kprlv, FILE* fpout));

// The line reader, the run-file reader and the graph definitions reader.
#pragma once

#include <cstdio>

constexpr int kLineBuf = 90;            // 89 characters of line text and a NUL
constexpr char kRunFile[] = "twl.run";  // in the working directory

int wtrdfil(FILE* stream, char* buffer);         // 0: a line was read, -1: the stream ended first
int vekbeg();                                    // 1: loaded, -1: failed
int grbeg(int kprlv, FILE* fprun, FILE* fpout);  // 0: read, -1: failed

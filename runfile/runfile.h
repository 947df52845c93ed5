// The line reader, the run-file reader and the graph definitions reader.
#pragma once

#include <cstdio>

constexpr int kLineBuf = 90;            // 89 characters of line text and a NUL
constexpr char kRunFile[] = "twl.run";  // in the working directory

int wtrdfil(FILE* stream, char* buffer);  // 0: a line was read, -1: the stream ended first
int vekbeg();                             // 1: loaded, -1: failed
// vekbeg's reading and trace without the fonts and pens (nor their trace
// lines): for tools that solve and never draw, spared the font matching.
int vekbegvals();                                // 1: loaded, -1: failed
int grbeg(int kprlv, FILE* fprun, FILE* fpout);  // 0: read, fonts and pens made; -1: failed
// grbeg's two steps: reading the section into the graph and colour tables,
// then making the fonts and pens from them.
int grbegsec(int kprlv, FILE* fprun, FILE* fpout);  // 0: read, -1: failed
int grbegobj(int kprlv, FILE* fpout);               // 0: made, -1: a font could not be made

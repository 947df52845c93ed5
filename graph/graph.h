// The graph library: graphs in data coordinates on a window's client area.
// Every routine returns 0.
#pragma once

#include <cstdio>

#include "graph/graphtable.h"

int grplaxes(int ionof, int ipl, HWND hwnd, int kprlv, FILE* fpout);
int grperase(int ia, HWND hwnd, int kprlv, FILE* fpout);
int grparvi(int ionof, int ia, int iclr, int npnt, const double* yval, double dx, HWND hwnd,
            int kprlv, FILE* fpout);
int grparvx(int ionof, int ia, int iclr, int ndat, const double* xdat, const double* ydat,
            HWND hwnd, int kprlv, FILE* fpout);
int grplin(int ionof, int ia, int iclr, int npnt, const double* xx, const double* yy, HWND hwnd,
           int kprlv, FILE* fpout);
int grpmsg(int ionof, int ia, int iclr, int ifont, const char* message, HWND hwnd, int kprlv,
           FILE* fpout);

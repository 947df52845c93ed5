// The segment layout shared by the full and the half row.
#pragma once

// Segments of the full row of itype's wells: two half barriers, the wells and
// the barriers between them.
constexpr int twlfullnseg(int itype) {
  return itype == 0 ? 3 : 4 * itype + 1;
}

// The width of segment iseg of nseg at barrier width xwid: a half barrier
// first and last, wells at odd and full barriers at even inner indices.
double twlseglen(int iseg, int nseg, double xwid);

// Lays out nseg segments from xx[0] = 0, each twlseglen wide, at wm.xwid.
// With trace set, each segment writes its "twlsetxv2" line when kprlv > 0.
void twllayrow(int nseg, bool trace);

// The length of the row that twllayrow lays out, summed in the same order, so
// it equals that row's xx[nseg] to the last bit.
double twlrowlen(int nseg, double xwid);

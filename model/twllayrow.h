// The segment layout shared by the full and the half row.
#pragma once

// Lays out nseg segments from xx[0] = 0: a half barrier, then wells at odd and
// full barriers at even inner indices, then a closing half barrier. With trace
// set, each segment writes its "twlsetxv2" line when kprlv > 0.
void twllayrow(int nseg, bool trace);

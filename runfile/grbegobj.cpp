// The drawing objects of the graph definitions: the three fonts and one pen
// per colour of the colour table, made once the section has been read. Apart
// from the reader, so that a load without them links no fonts.
#include <cstdio>
#include <cstring>

#include "graph/graphtable.h"
#include "runfile/runfile.h"
#include "shell/tprintf.h"

namespace {

// Cell height and average character width of fonts 0 to 2.
constexpr int kFontHeight[kNumFonts] = {20, 16, 30};
constexpr int kFontWidth[kNumFonts] = {10, 8, 15};

}  // namespace

int grbegobj(int kprlv, FILE* fpout) {
  for (int i = 0; i < kNumFonts; ++i) {
    LOGFONTA lf{};
    lf.lfHeight = kFontHeight[i];
    lf.lfWidth = kFontWidth[i];
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = 0x22;  // variable pitch, Swiss family
    std::strcpy(lf.lfFaceName, "Greek Arial");
    hfontga[i] = CreateFontIndirectA(&lf);
    if (hfontga[i] == 0) {
      tprintf(fpout, "grbeg: fail to set font i= %d\n", i);
      return -1;
    }
    if (kprlv > 5) tprintf(fpout, "grbeg setup font i,hfontga[i]= %d %d\n", i, hfontga[i]);
  }

  for (int i = 0; i < nclr; ++i) {
    hpen[i] = CreatePen(PS_SOLID, 0, clrstd[i]);
    if (kprlv > 5)
      tprintf(fpout, "grbeg: pens i,clrstd[i],hpen[i] %d %d %d\n", i, static_cast<int>(clrstd[i]),
              hpen[i]);
  }
  return 0;
}

int grbeg(int kprlv, FILE* fprun, FILE* fpout) {
  if (grbegsec(kprlv, fprun, fpout) < 0) return -1;
  return grbegobj(kprlv, fpout);
}

#include "model/wellmodel.h"

void mtcopy(const Mat2 src, Mat2 dst) {
  for (int i = 0; i < 4; i++) dst[i] = src[i];
}

// c = a x b, row-major; c is distinct from a and b.
void mtmult(const Mat2 a, const Mat2 b, Mat2 c) {
  c[0] = a[0] * b[0] + a[1] * b[2];
  c[1] = a[0] * b[1] + a[1] * b[3];
  c[2] = a[2] * b[0] + a[3] * b[2];
  c[3] = a[2] * b[1] + a[3] * b[3];
}

// The finite row's levels and the crystal's bands against the closed-form
// Kronig-Penney half trace: each level of N wells from the program's solver
// sits at cos(j pi / N) with the j the program gives it; the crystal's band
// edges, and its E(k), solve the closed form.
#include <cmath>
#include <numbers>

#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "readings/crystal.h"
#include "tests/explore/kronig_penney.h"
#include "tests/explore/shipped_model.h"

namespace {

class BlochTest : public ShippedModel {};

const int kPositions[] = {0, 124, 375, 690, 1000};

TEST_F(BlochTest, EveryLevelOfTheRowSitsAtItsKInTheClosedForm) {
  for (int itype = 1; itype < kMaxTypes; itype++)
    for (int pos : kPositions) {
      const int wells = twlnwells(itype);
      const double b = bar_width(pos);
      std::vector<int> seen[kMaxBands];
      for (int band = 0; band < kMaxBands; band++)
        for (int ist = 0; ist < wells; ist++) {
          SCOPED_TRACE(testing::Message()
                       << wells << " wells at " << pos << ", band " << band << " state " << ist);
          const double e = vekceat(itype, band, ist, b);
          const int j = bloch_j(itype, band, ist);
          EXPECT_NEAR(kp_half_trace(e, b), std::cos(j * std::numbers::pi / wells), 1e-6);
          EXPECT_NEAR(bloch_k(itype, j, b), j * std::numbers::pi / (wells * (0.2 + b)), 1e-12);
          seen[band].push_back(j);
        }
      // Band 1 holds j = 1 .. N and band 2 j = N - 1 .. 0, each once.
      for (int i = 0; i < wells; i++) {
        EXPECT_EQ(seen[0][i], i + 1);
        EXPECT_EQ(seen[1][i], wells - 1 - i);
      }
    }
}

// One well: its two levels are the edges where psi vanishes at the cell's
// ends, the top of band 1 (f = -1) and the top of band 2 (f = 1).
TEST_F(BlochTest, OneWellsLevelsAreTheBandsUpperEdges) {
  for (int pos : kPositions) {
    const double b = bar_width(pos);
    EXPECT_EQ(bloch_j(0, 0, 0), 1);
    EXPECT_EQ(bloch_j(0, 0, 1), 0);
    EXPECT_NEAR(kp_half_trace(vekceat(0, 0, 0, b), b), -1, 1e-6);
    EXPECT_NEAR(kp_half_trace(vekceat(0, 0, 1, b), b), 1, 1e-6);
  }
}

TEST_F(BlochTest, CrystalBandEdgesAreThoseOfTheClosedForm) {
  for (int pos = 0; pos <= 1000; pos += 125) {
    SCOPED_TRACE(testing::Message() << "position " << pos);
    const double b = bar_width(pos);
    const std::vector<KpBand> reference = kp_bands(b, 2);
    const std::vector<CrystalBand> bands = crystal_bands(b, 2);
    ASSERT_EQ(reference.size(), 2u);
    ASSERT_EQ(bands.size(), 2u);
    for (int i = 0; i < 2; i++) {
      EXPECT_NEAR(bands[i].lo, reference[i].lo, 1e-6);
      EXPECT_NEAR(bands[i].hi, reference[i].hi, 1e-6);
      EXPECT_NEAR(half_trace(b, bands[i].lo), kp_half_trace(bands[i].lo, b), 1e-9);
    }
  }
}

TEST_F(BlochTest, SixWellsAtAHalfTenthNanometreAsMeasured) {
  const double b = 0.05;
  const std::vector<CrystalBand> bands = crystal_bands(b, 1);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_NEAR(bands[0].lo, 4.3787, 1e-4);
  EXPECT_NEAR(bands[0].hi, 6.45035, 1e-5);
  const double levels[] = {4.48562, 4.79414, 5.26212, 5.80234, 6.26301, 6.45035};
  const double f[] = {0.8660, 0.5000, 0.0000, -0.5000, -0.8660, -1.0000};
  for (int ist = 0; ist < 6; ist++) {
    const double e = vekceat(3, 0, ist, b);
    EXPECT_NEAR(e, levels[ist], 1e-5);
    EXPECT_NEAR(half_trace(b, e), f[ist], 1e-4);
  }
}

// E(k) over the zone: each energy solves cos(k d) = f(E) in the closed form,
// at the band's lower edge for k = 0 in band 1 and at its upper edge for
// k = pi/d, the other way round in band 2.
TEST_F(BlochTest, CrystalEnergiesSolveTheClosedFormAcrossTheZone) {
  for (int pos : kPositions) {
    const double b = bar_width(pos), d = 0.2 + b;
    std::vector<double> ks;
    for (int i = 0; i <= 16; i++) ks.push_back(i * std::numbers::pi / (16 * d));
    const std::vector<CrystalBand> bands = crystal_bands(b, 2);
    for (int i = 0; i < 2; i++) {
      const std::vector<double> e = crystal_energies(b, i, bands[i], ks);
      ASSERT_EQ(e.size(), ks.size());
      for (std::size_t n = 0; n < ks.size(); n++) {
        EXPECT_NEAR(kp_half_trace(e[n], b), std::cos(ks[n] * d), 1e-9) << "k " << ks[n];
        if (n > 0) {
          EXPECT_TRUE(i == 0 ? e[n] > e[n - 1] : e[n] < e[n - 1]) << "k " << ks[n];
        }
      }
      EXPECT_NEAR(e.front(), i == 0 ? bands[i].lo : bands[i].hi, 1e-9);
      EXPECT_NEAR(e.back(), i == 0 ? bands[i].hi : bands[i].lo, 1e-9);
    }
  }
}

}  // namespace

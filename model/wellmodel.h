// The one record that holds the whole state of the quantum-well model, and
// the routines of the model subsystem.
#pragma once

// A pair: psi and dpsi/dx at one position.
struct Pair {
  double psi;
  double dpsi;
};

// A 2x2 matrix, row-major: m11, m12, m21, m22.
using Mat2 = double[4];

constexpr int kMaxTypes = 5;  // well-count types: 1, 2, 4, 6, 8 wells
constexpr int kMaxBands = 2;
constexpr int kMaxStates = 8;
constexpr int kMaxWidths = 20;  // tabulated barrier widths
constexpr int kMaxSegs = 20;    // room in every segment array
constexpr double kWellWidth = 0.2;
constexpr double kBarrierV = 40.0;

struct WellModel {
  // Run-file parameters.
  int kprlv;
  int kprlv2;
  int irop;
  int ntype;
  double efac;
  double dxplt;
  int nint;
  double xwid0;
  double xwidint;
  double tol;
  double elb[kMaxTypes][kMaxBands][kMaxStates][kMaxWidths];
  double eub[kMaxTypes][kMaxBands][kMaxStates][kMaxWidths];
  int ipar[10];
  double rpar[10];

  // Current configuration.
  int itype;
  int iband;
  int ist;
  double xwid;
  double ee;

  // Segment row.
  int nseg;
  double xx[kMaxSegs];
  double vv[kMaxSegs];
  double kk[kMaxSegs];
  Mat2 matprod[kMaxSegs];
  Pair yyp[kMaxSegs];

  // Results.
  double esol[kMaxTypes][kMaxBands][kMaxStates];
  double dxwid;
  int nxplt;

  // Constants.
  double vset;
  double pi;
};

extern WellModel wm;  // zero at start

// Row builders.
void twlsetxv2();  // full row, left wall to right wall
void twlsetxvh();  // half row, centre of symmetry to right wall

// Transfer matrices and boundary values.
int twlcmt(int iseg, double xr, Mat2 mat);
void vekmtprod();
void mtcopy(const Mat2 src, Mat2 dst);
void mtmult(const Mat2 a, const Mat2 b, Mat2 c);
void twlcyyp();

// Eigen-energy solver.
void vekce();
// psi at the right wall of the current half row at ee for the current
// state's parity, from the cumulative matrices (vekmtprod).
double vekcewall();
// Sets the configuration to state (itype, iband, ist) at barrier width xwid.
void vekcset(int itype, int iband, int ist, double xwid);
// vekcset, then solves the state with vekce and returns its energy. The
// indices must lie inside the tables.
double vekceat(int itype, int iband, int ist, double xwid);

// Wave-function sampling: the number of grid points over a row of length len
// (one more than the steps of dxplt that fit, the last step counted when nine
// tenths of it fit; 0 without a positive step), as a double so that a count
// beyond int shows too.
double twlgridpts(double len);
// Draws into graph ia, returns the scaled value at the right wall.
double twlpyvsx(int ionof, int ia, int iclr);

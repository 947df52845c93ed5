// The shipped run file with one value changed, through the real tunwel: a
// value no painter can draw is refused at start-up with its trouble line,
// the message box and status 1; a value at the edge of what is accepted is
// drawn on the tour of every view. The sanitizer build runs the same table,
// so a value that overflowed the pixel arithmetic would end its run there.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"
#include "tests/support/view_tour.h"

namespace shelltest {
namespace {

struct Variant {
  const char* name;
  const char* shipped;  // a piece of the shipped file that occurs once
  const char* changed;  // what replaces it
  const char* trouble;  // the trouble line; nullptr: loaded and drawn
};

void PrintTo(const Variant& c, std::ostream* os) {
  *os << c.name;
}

const Variant kVariants[] = {
    // Pixels beyond the window's coordinate range.
    {"erase_from_minus_to_plus_2e9", "40 80 1000 140 0 8 1024 156",
     "40 80 1000 140 -2000000000 8 2000000000 156",
     "grbeg:g3 trouble i,ixy0..ixy1er=10 40 80 1000 140 -2000000000 8 2000000000 156"},
    {"label_offset_int_max", "0 1 6 8 0 1", "0 1 2147483647 8 0 1",
     "grbeg:l2 trouble i,j,xplbl..lbldy=10 0 0.000000 1.000000 2147483647 8"},
    {"label_offset_y_int_min", "0 -1 -26 8 0 1", "0 -1 -26 -2147483648 0 1",
     "grbeg:l2 trouble i,j,xplbl..lbldy=10 2 0.000000 -1.000000 -26 -2147483648"},
    {"origin_int_max", "40 740 1000 540 0 330 1024 768", "2147483647 740 1000 540 0 330 1024 768",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 2147483647 740 1000 540 0 330 1024 768"},
    {"axis_start_at_int_min", "60 740 960 140 0 122 1024 768",
     "-2147483648 740 960 140 0 122 1024 768",
     "grbeg:g3 trouble i,ixy0..ixy1er=16 -2147483648 740 960 140 0 122 1024 768"},
    {"second_pair_int_max", "20 250 420 270 15 245 455 275",
     "20 250 2147483647 2147483647 15 245 455 275",
     "grbeg:g3 trouble i,ixy0..ixy1er=1 20 250 2147483647 2147483647 15 245 455 275"},
    // Plot steps with which no row would be drawn.
    {"plot_step_zero", "5 5.1232 0.002", "5 5.1232 0", "vekbeg(4): trouble dxplt,nxplt= 0 0"},
    {"plot_step_nan", "5 5.1232 0.002", "5 5.1232 nan", "vekbeg(4): trouble dxplt,nxplt= nan 0"},
    {"plot_step_inf", "5 5.1232 0.002", "5 5.1232 inf", "vekbeg(4): trouble dxplt,nxplt= inf 1"},
    {"plot_step_1e308", "5 5.1232 0.002", "5 5.1232 1e308",
     "vekbeg(4): trouble dxplt,nxplt= 1e+308 1"},
    {"plot_step_negative", "5 5.1232 0.002", "5 5.1232 -0.01",
     "vekbeg(4): trouble dxplt,nxplt= -0.01 0"},
    // Other model constants and reals.
    {"efac_zero", "5 5.1232 0.002", "5 0 0.002", "vekbeg(4): trouble efac= 0"},
    {"efac_negative_inf", "5 5.1232 0.002", "5 -inf 0.002", "vekbeg(4): trouble efac= -inf"},
    {"tol_zero", "11 0.02 0.008 1e-7", "11 0.02 0.008 0",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.008 0"},
    {"tol_negative", "11 0.02 0.008 1e-7", "11 0.02 0.008 -1e-7",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.008 -1e-07"},
    {"width_step_nan", "11 0.02 0.008 1e-7", "11 0.02 nan 1e-7",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 nan 1e-07"},
    {"bracket_inf", "39.0766 78.1439 0 0 0 0 0 0  # width 0.020, 1 well, band 0, upper",
     "39.0766 inf 0 0 0 0 0 0  # width 0.020, 1 well, band 0, upper",
     "vekbeg 8: trouble int,type,band,ist,eub= 0 0 0 1 inf"},
    {"spare_real_nan", "0 0 0 0 0 0 0 0 0 0  # rpar", "0 0 nan 0 0 0 0 0 0 0  # rpar",
     "vekbeg 11: trouble n,rpar= 2 nan"},
    {"graph_scale_nan", "0 400 60  # graph 10", "0 nan 60  # graph 10",
     "grbeg:g4 trouble i,xsc,ysc=10 nan 60.000000"},
    {"label_place_inf", "0 1 6 8 0 1", "inf 1 6 8 0 1",
     "grbeg:l2 trouble i,j,xplbl..lbldy=10 0 inf 1.000000 6 8"},
    {"axis_origin_nan", "0 -1 1 0.5 1  # graph 10 y axis", "nan -1 1 0.5 1  # graph 10 y axis",
     "grbeg:l5 trouble i,yp0..yhm=10 nan -1.000000 1.000000 0.500000 1.000000"},
    // At the edges of the range: loaded and drawn.
    {"erase_across_the_range", "40 80 1000 140 0 8 1024 156", "40 80 1000 140 -32767 8 32767 156",
     nullptr},
    {"origin_at_plus_32767", "40 740 1000 540 0 330 1024 768",
     "32767 740 32767 32767 0 330 1024 768", nullptr},
    {"origin_at_minus_32767", "60 740 960 140 0 122 1024 768",
     "-32767 -32767 960 140 0 122 1024 768", nullptr},
    {"label_offsets_at_the_range", "0 1 6 8 0 1", "0 1 32767 -32767 0 1", nullptr},
    {"huge_scales", "0 400 4  # graph 15", "0 1e308 -1e308  # graph 15", nullptr},
};

// The shipped file with the piece replaced; the test fails unless the piece
// occurs exactly once.
std::string variant_file(const Variant& c) {
  std::string text = twtest::shipped_run_file();
  const std::size_t at = text.find(c.shipped);
  EXPECT_NE(at, std::string::npos) << c.shipped;
  EXPECT_EQ(text.find(c.shipped, at + 1), std::string::npos) << c.shipped;
  if (at == std::string::npos) return text;
  return text.replace(at, std::string(c.shipped).size(), c.changed);
}

class ShippedVariantTest : public testing::TestWithParam<Variant> {};

TEST_P(ShippedVariantTest, RefusedWithItsTroubleLineOrDrawn) {
  const Variant& c = GetParam();
  twtest::Scratch s;
  s.write("twl.run", variant_file(c));
  const twtest::ScriptOutcome o = twtest::run_script(s.path(), twtest::view_tour_script());
  if (c.trouble == nullptr) {
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.log.find("trouble"), std::string::npos) << o.log;
    EXPECT_NE(o.log.find("wndpr: clean EXIT via Button QUIT !"), std::string::npos) << o.log;
    return;
  }
  EXPECT_EQ(o.status, 1);
  const std::string tail = std::string(c.trouble) + "\nError reading run file\n";
  ASSERT_GE(o.log.size(), tail.size());
  EXPECT_EQ(o.log.substr(o.log.size() - tail.size()), tail);
  const std::string path = (std::filesystem::canonical(s.path()) / "twl.run").string();
  // The tour's lines that the program never reached are told after these.
  const std::string told = "tunwel: " + path + ": " + c.trouble +
                           "\n"
                           "TUNWEL Error: Error reading run file! This program will quit.\n";
  EXPECT_EQ(o.err.substr(0, told.size()), told);
  EXPECT_NE(o.err.find("lines were not played"), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(OneValue, ShippedVariantTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
}  // namespace shelltest

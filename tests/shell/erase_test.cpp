// A view command erases the whole client area with the run file's raster
// operation before the view opens.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "shell/platform/winapi.h"
#include "tests/shell/tunwel_process.h"

namespace shelltest {
namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

Picture read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return Picture{};
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}

struct EraseCase {
  const char* name;
  DWORD irop;
  const char* script;
  // Each snapshot of the script and the one colour that fills it.
  std::vector<std::pair<const char*, unsigned char>> snapshots;
};

void PrintTo(const EraseCase& c, std::ostream* os) {
  *os << c.name;
}

class Erase : public testing::TestWithParam<EraseCase> {};

TEST_P(Erase, SnapshotIsOneColour) {
  const EraseCase& c = GetParam();
  Scratch s;
  s.write_run("twl.run", tiny_run_file(0, c.irop));
  Outcome o = s.script(c.script);
  ASSERT_EQ(o.status, 0) << o.err;
  for (const auto& [file, level] : c.snapshots) {
    Picture p = read_png(s.run() / file);
    ASSERT_EQ(p.width, 1024) << file;
    ASSERT_EQ(p.height, 768) << file;
    std::size_t other = 0;
    for (unsigned char v : p.rgb) other += v != level;
    EXPECT_EQ(other, 0u) << file << " should be all " << int(level);
  }
}

// The tiny run file has no colours and no graphs, so the views draw nothing
// that shows: the snapshots see the erase alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Erase,
    testing::Values(EraseCase{"Blackness", BLACKNESS, "menu 141\nsnapshot a.png\n", {{"a.png", 0}}},
                    EraseCase{
                        "Whiteness", WHITENESS, "menu 151\nsnapshot a.png\n", {{"a.png", 255}}},
                    // Each erase inverts what the last one left.
                    EraseCase{"InvertTwice",
                              DSTINVERT,
                              "menu 151\nsnapshot a.png\nclick 500\nmenu 161\nsnapshot b.png\n",
                              {{"a.png", 255}, {"b.png", 0}}}),
    [](const testing::TestParamInfo<EraseCase>& test) { return test.param.name; });

}  // namespace
}  // namespace shelltest

// The CPU quota read from a cgroup file system of the test's own.
#include "platform/cgroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace rotxor::platform {
namespace {

namespace fs = std::filesystem;

struct FileSystem {
  std::string groups;                                      // the process's list of cgroups
  std::vector<std::pair<std::string, std::string>> files;  // under the mount: path, text
  unsigned limit;
};

TEST(CgroupCpuLimit, TheSmallestQuotaOfTheProcesssGroupsRoundedUp) {
  // Groups of other hierarchies, so many that of a line after them the 8 KiB that are read
  // hold only "0::/a".
  std::string long_list;
  while (long_list.size() < 8192) long_list += "9:name=filler:/" + std::string(40, 'x') + "\n";
  long_list.resize(8191 - 5 - 1);
  long_list += "\n";
  const FileSystem systems[] = {
      // cgroup v2: every group up to the root, the least quota of them.
      {"0::/a/b\n", {{"a/b/cpu.max", "max 100000\n"}, {"a/cpu.max", "250000 100000\n"}}, 3},
      {"0::/a/b\n", {{"a/b/cpu.max", "150000 100000\n"}, {"a/cpu.max", "400000 100000\n"}}, 2},
      {"0::/a\n", {{"a/cpu.max", "50000 100000\n"}, {"cpu.max", "800000 100000\n"}}, 1},
      {"0::/\n", {{"cpu.max", "max 100000\n"}}, 0},
      {"0::/a\n", {{"a/cpu.max", "900000000000000 1\n"}}, 1000000},
      // A quota or period that is not a finite number is none.
      {"0::/a\n", {{"a/cpu.max", "nan 100000\n"}}, 0},
      {"0::/a\n", {{"a/cpu.max", "inf 100000\n"}}, 0},
      {"0::/a\n", {{"a/cpu.max", "1e999 100000\n"}}, 0},
      {"0::/a\n", {{"a/cpu.max", "200000 nan\n"}}, 0},
      {"1:cpu:/g\n",
       {{"cpu/g/cpu.cfs_quota_us", "-nan\n"}, {"cpu/g/cpu.cfs_period_us", "100000\n"}},
       0},
      // cgroup v1: the cpu controller's group, at either of its mounts.
      {"4:cpu,cpuacct:/g\n3:memory:/m\n",
       {{"cpu,cpuacct/g/cpu.cfs_quota_us", "350000\n"},
        {"cpu,cpuacct/g/cpu.cfs_period_us", "100000\n"}},
       4},
      {"2:cpuacct,cpu:/g\n",
       {{"cpu/g/cpu.cfs_quota_us", "20000\n"}, {"cpu/g/cpu.cfs_period_us", "100000\n"}},
       1},
      {"1:cpu:/\n", {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}}, 0},
      // Another controller of a similar name, and a group without its files.
      {"2:cpuacct:/g\n",
       {{"cpu/g/cpu.cfs_quota_us", "20000\n"}, {"cpu/g/cpu.cfs_period_us", "100000\n"}},
       0},
      {"1:cpu:/absent\n0::/absent\n", {}, 0},
      // Both versions: the smaller.
      {"1:cpu:/g\n0::/h\n",
       {{"cpu/g/cpu.cfs_quota_us", "600000\n"},
        {"cpu/g/cpu.cfs_period_us", "100000\n"},
        {"h/cpu.max", "200000 100000\n"}},
       2},
      {"0::/a", {{"a/cpu.max", "100000 100000\n"}}, 1},
      // A line that the reading cut short is left out: the process's group is not /a.
      {long_list + "0::/a/b\n", {{"a/cpu.max", "100000 100000\n"}}, 0},
  };
  const fs::path root = fs::path(::testing::TempDir()) / "rotxor-cgroup";
  for (const FileSystem& system : systems) {
    fs::remove_all(root);
    fs::create_directories(root / "mount");
    std::ofstream(root / "cgroup") << system.groups;
    for (const auto& [path, text] : system.files) {
      fs::create_directories((root / "mount" / path).parent_path());
      std::ofstream(root / "mount" / path) << text;
    }
    EXPECT_EQ(cgroup_cpu_limit((root / "cgroup").c_str(), (root / "mount").c_str()), system.limit)
        << system.groups;
  }
  fs::remove_all(root);
  EXPECT_EQ(cgroup_cpu_limit((root / "cgroup").c_str(), root.c_str()), 0u);
}

}  // namespace
}  // namespace rotxor::platform

// The CPU quota of a Linux container, as the cgroup file system sets it: a part of
// usable_cpu_count, apart so that tests can give it a file system of their own.
#pragma once

namespace rotxor::platform {

// The CPUs that the quotas of the process's cgroups allow, rounded up, or 0 where none
// applies: `groups` is the process's list of its cgroups (/proc/self/cgroup) and `mount`
// the folder the cgroup file system is mounted at (/sys/fs/cgroup). Its few kilobytes of
// memory are had without raising (none had, no quota known), as it runs before the run's
// failure report could tell of a failure.
unsigned cgroup_cpu_limit(const char* groups, const char* mount);

}  // namespace rotxor::platform

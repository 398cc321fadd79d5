// The options of a program built for one thread: its one kernel, the flips tuned as
// measured; no cache is asked about, and its lines are never streamed, so that their large
// pages do not matter to its plan.
#include "gen/case/run_plan.h"

namespace rotxor {

CaseOptions default_case_options() { return CaseOptions::for_kernel(selected_kernel()); }

}  // namespace rotxor

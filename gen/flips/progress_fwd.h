// The progress of a line's flips (progress.h), declared for the calls that only pass it on.
#pragma once

namespace rotxor::flips {

class FlipProgress;

}  // namespace rotxor::flips

/*
 * Starts the process, then writes the built-in case and exits with its status.
 */
#include "fixed/fixed_case.h"
#include "platform/platform.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  rotxor::platform::start_process({argc, argv});
  rotxor::StdoutChannel channel;
  return rotxor::write_fixed_case(channel);
}

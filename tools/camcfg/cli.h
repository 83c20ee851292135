// camcfg's command line: parses the arguments and runs one command.
#pragma once

#include <ostream>

// Returns the exit code: 0 done, 1 problems found (the Generate checks of
// new, or check), 2 bad input (arguments, fields, values the camera does not
// understand, files, folders) or a written file that failed its
// verification. Help goes to `out`,
// messages to `err`; the libraries' trace lines go nowhere, or to `err`
// with --trace.
int RunCamcfg(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

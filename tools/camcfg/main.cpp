#include <iostream>
#include <string>
#include <vector>

#include "tools/camcfg/cli.h"
#include "tools/camcfg/process_io.h"

int main(int argc, char** argv) {
  ShowUtf8InConsole();
  const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return RunCamcfg(static_cast<int>(arguments.size()), pointers.data(), std::cout, std::cerr);
}

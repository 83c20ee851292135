// The commands of camcfg, callable in-process: each takes its options and
// the two output streams and returns the process exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/camcfg/fields.h"
#include "tools/camcfg/record_json.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 1;  // the checks or check found problems
// Bad arguments, fields, values, files or folders; or a written file that
// failed its verification.
inline constexpr int kExitBadInput = 2;

// Largest --from JSON file read.
inline constexpr std::size_t kJsonFileMax = 1 << 20;

struct ShowOptions {
  std::string file;
  bool json = false;
};

struct NewOptions {
  RecordKind kind = RecordKind::SendSet;
  std::string dir;
  std::string fromJson;  // path of a JSON file, empty for none
  std::vector<std::string> sets;
  bool force = false;
  bool replace = false;  // replace a file already in dir, keeping it as .bak
  bool raw = false;      // write values the camera does not understand
  bool noReplyCommands = false;
};

struct SetOptions {
  std::string file;
  std::vector<std::string> assignments;
  bool raw = false;
};

struct CheckOptions {
  std::string file;
  bool noReplyCommands = false;
  int language = 1;  // LanguageIndex: 0 Chinese, 1 English
};

struct CarriersOptions {
  bool json = false;
  int language = 1;
};

int RunShow(const ShowOptions& options, std::ostream& out, std::ostream& err);
int RunNew(const NewOptions& options, std::ostream& out, std::ostream& err);
int RunSet(const SetOptions& options, std::ostream& out, std::ostream& err);
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
int RunCarriers(const CarriersOptions& options, std::ostream& out, std::ostream& err);

// The carrier database in the shape `carriers --json` prints.
Json CarriersJson();


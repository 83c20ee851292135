// Which stored values the camera understands: the rows the screens' lists
// offer, the carrier database's rows, the clock's ranges, ports. new and set
// refuse a value outside them unless told to write it anyway, check lists
// them, and show marks them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/input_checks.h"
#include "files/send_set.h"
#include "tools/camcfg/fields.h"

struct ValueProblem {
  std::string entry;                 // the entry whose value is wrong: "SerialChars[2]"
  std::vector<std::string> related;  // entries the rule reads besides it
  std::string remark;                // for show: "not a capture mode"
  std::string message;               // one line, naming the entry and its allowed values
};

// Every value of the record that the camera does not understand, in the
// order of the layout table.
std::vector<ValueProblem> ValueProblems(RecordKind kind, std::span<const std::uint8_t> record);

// Whether writing `ref` can change a value the problem reads: they share a
// bit of the record.
bool ProblemTouches(RecordKind kind, const ValueProblem& problem, const FieldRef& ref);

// Every Generate check the record fails, in the order Generate would report
// them: the first is what Generate shows, each later one what it would show
// once the earlier ones were mended.
std::vector<SendCheckResult> SendCheckFailures(const SendSet& record, bool noReplyCommands);

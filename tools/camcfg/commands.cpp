#include "tools/camcfg/commands.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/carriers.h"
#include "data/input_checks.h"
#include "data/text_pair.h"
#include "files/file_replace.h"
#include "files/menu_data.h"
#include "files/save_path.h"
#include "files/send_set.h"
#include "tools/camcfg/display_text.h"
#include "tools/camcfg/fact_listing.h"
#include "tools/camcfg/field_values.h"
#include "tools/camcfg/settings_io.h"
#include "tools/camcfg/value_rules.h"

namespace fs = std::filesystem;

namespace {

int Fail(std::ostream& err, const std::string& message) {
  err << "camcfg: " << message << "\n";
  return kExitBadInput;
}

std::string EntryValueText(const FieldRef& ref, std::span<const std::uint8_t> record) {
  switch (ref.field->kind) {
    case FieldKind::Text:
      // A card from an earlier tool on a Chinese system holds GBK: shown
      // decoded, as the screens show it, and named.
      return ShownFieldText(ReadText(ref, record));
    case FieldKind::Hex:
      return ReadHex(ref, record);
    default:
      return std::to_string(ReadNumber(ref, record));
  }
}

void PrintRecord(const SettingsImage& image, std::ostream& out) {
  const std::vector<ValueProblem> problems = ValueProblems(image.kind, image.plain);
  for (const FieldDesc& field : FieldTable(image.kind)) {
    for (int i = 0; i < field.count; ++i) {
      const FieldRef ref{&field, i};
      std::string name = EntryName(ref);
      std::string value = EntryValueText(ref, image.plain);
      std::string remarks;
      for (const ValueProblem& problem : problems)
        if (problem.entry == name) remarks += (remarks.empty() ? "" : "; ") + problem.remark;
      if (!remarks.empty()) value += " (" + remarks + ")";
      name.resize(std::max<std::size_t>(name.size(), 26), ' ');
      value.resize(std::max<std::size_t>(value.size(), 20), ' ');
      out << name << ' ' << value << "  " << field.meaning << "\n";
    }
  }
}

// Reads a --from file, refusing anything that is not a small regular file.
Outcome ReadJsonFile(const std::string& path, std::string& text) {
  std::error_code ec;
  const auto status = fs::status(PathOf(path), ec);
  if (ec || !fs::exists(status)) return Failure("cannot open " + path + ": no such file");
  if (!fs::is_regular_file(status)) return Failure(path + " is not a file");
  const auto size = fs::file_size(PathOf(path), ec);
  if (ec) return Failure("cannot read " + path + ": " + ec.message());
  if (size > kJsonFileMax)
    return Failure(path + " is larger than " + std::to_string(kJsonFileMax) + " bytes");
  std::FILE* file = OpenFile(path.c_str(), "rb");
  if (file == nullptr) return Failure("cannot read " + path);
  std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  bytes.resize(got);
  if (got > kJsonFileMax) return Failure(path + " grew while it was read");
  text = std::move(bytes);
  return Success();
}

// The folder a new file goes into must exist and be a folder; whether it
// can be written shows at the store.
Outcome CheckFolder(const std::string& dir) {
  std::error_code ec;
  const auto status = fs::status(PathOf(dir), ec);
  if (ec || !fs::exists(status)) return Failure(dir + ": no such folder");
  if (!fs::is_directory(status)) return Failure(dir + " is not a folder");
  return Success();
}

// The JSON, the public operator and then every --set, in order, on top of
// `image`.
Outcome ApplyInputs(const Json* json, const PublicOperator* op,
                    const std::vector<std::string>& sets, SettingsImage& image) {
  if (json != nullptr)
    if (Outcome applied = ApplyJsonValue(image.kind, image.plain, *json); !applied.ok())
      return applied;
  if (op != nullptr)
    if (Outcome applied = ApplyPublicOperator(*op, image.plain); !applied.ok()) return applied;
  for (const std::string& set : sets)
    if (Outcome applied = ApplyAssignment(image.kind, image.plain, set); !applied.ok())
      return applied;
  return Success();
}

void PutLocalClock(MenuData& m, const std::tm& now) {
  m.Year = static_cast<std::uint16_t>(now.tm_year + 1900);
  m.Month = static_cast<std::uint8_t>(now.tm_mon + 1);
  m.Day = static_cast<std::uint8_t>(now.tm_mday);
  m.Hour = static_cast<std::uint8_t>(now.tm_hour);
  m.Minute = static_cast<std::uint8_t>(now.tm_min);
  m.Second = static_cast<std::uint8_t>(now.tm_sec);
}

// A menu.dat as Camera Setup would write it. The clock follows ClockMode as
// the screen's clock fields do: Auto always shows the PC's clock; Input
// starts from it and keeps what the user typed (the fields the JSON or
// --set give); Off leaves the fields empty, so the record keeps its clock.
// The zone is the PC's: the row of `epochHour`, the local hour of time 0.
Outcome BuildMenuData(const Json* json, const std::vector<std::string>& sets, const std::tm& now,
                      int epochHour, SettingsImage& image) {
  const auto build = [&](bool startFromPcClock, SettingsImage& built) {
    MenuData start = FactoryMenuData();
    if (startFromPcClock) PutLocalClock(start, now);
    built = ImageOf(RecordKind::MenuData, start);
    return ApplyInputs(json, nullptr, sets, built);
  };
  SettingsImage typed;
  if (Outcome applied = build(true, typed); !applied.ok()) return applied;
  MenuData record = RecordFromImage<MenuData>(typed);
  const std::uint8_t clockMode = record.ClockZone & kClockModeMask;
  if (clockMode == kClockAuto) {
    PutLocalClock(record, now);
  } else if (clockMode != kClockInput) {
    SettingsImage kept;
    if (Outcome applied = build(false, kept); !applied.ok()) return applied;
    record = RecordFromImage<MenuData>(kept);
  }
  record.ClockZone = PackClockZone(TimeZoneRowFromHour(epochHour), clockMode);
  image = ImageOf(RecordKind::MenuData, record);
  return Success();
}

Json NamePair(const char* zh, const char* en) {
  Json name = Json::object();
  name["zh"] = zh != nullptr ? zh : "";
  name["en"] = en != nullptr ? en : "";
  return name;
}

std::string Quoted(const char* text) { return QuotedText(text != nullptr ? text : ""); }

// Where a command writes `name` in `folder`, as every command prints it:
// absolute, the folder's links resolved.
Outcome TargetIn(const std::string& folder, std::string_view name, fs::path& target) {
  std::error_code ec;
  const fs::path resolved = fs::canonical(PathOf(folder), ec);
  if (ec) return Failure("cannot resolve " + folder + ": " + ec.message());
  target = resolved / PathOf(name);
  return Success();
}

std::string AfterFirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(end + 1);
}

// Generate's message in full, then every further failing check's on one
// line (without the repeated "Generate failed!").
std::vector<std::string> SendCheckLines(const std::vector<SendCheckResult>& failures,
                                        int language) {
  std::vector<std::string> lines;
  for (const SendCheckResult result : failures) {
    const std::string message = MessageLines(PickText(SendCheckMessage(result), language));
    lines.push_back(lines.empty() ? message : AfterFirstLine(message));
  }
  return lines;
}

// One line per value, the last saying that nothing was written.
int RefuseValues(const std::vector<ValueProblem>& problems, std::ostream& err) {
  for (std::size_t i = 0; i < problems.size(); ++i) {
    err << "camcfg: " << problems[i].message;
    if (i + 1 == problems.size()) err << "; nothing written (--raw writes it anyway)";
    err << "\n";
  }
  return kExitBadInput;
}

// Stores the image as `target`, first copying the file it replaces when
// `keepPrevious`: the copy becomes NAME.bak once the new file is in place,
// and is dropped when nothing was written.
int StoreAndReport(const SettingsImage& image, const fs::path& target, bool keepPrevious,
                   std::ostream& out, std::ostream& err) {
  if (Outcome storable = CheckStorable(image); !storable.ok()) return Fail(err, storable.error);
  if (keepPrevious)
    if (Outcome prepared = PrepareBackup(target); !prepared.ok())
      return Fail(err, prepared.error + "; nothing written");
  bool written = false;
  const Outcome stored =
      StoreAndVerify(image, target.parent_path(), TextOf(target.filename()), written);
  if (keepPrevious && !written) DropBackup(target);
  if (keepPrevious && written) {
    if (Outcome kept = CommitBackup(target); !kept.ok()) {
      Fail(err, kept.error);
      if (!stored.ok()) return Fail(err, stored.error);
      out << "Wrote " << TextOf(target) << "\n";
      return kExitBadInput;
    }
    out << "Kept the previous file as " << TextOf(BackupPathOf(target)) << "\n";
  }
  if (!stored.ok()) return Fail(err, stored.error);
  out << "Wrote " << TextOf(target) << "\n";
  return kExitOk;
}

}  // namespace

int RunShow(const ShowOptions& options, std::ostream& out, std::ostream& err) {
  SettingsImage image;
  if (Outcome read = ReadSettingsImage(PathOf(options.file), image); !read.ok())
    return Fail(err, read.error);
  if (options.json) {
    out << DumpJson(RecordToJson(image.kind, image.plain)) << "\n";
    return kExitOk;
  }
  out << options.file << ": " << RecordFileName(image.kind) << ", " << image.plain.size()
      << " bytes, as stored (before the load's corrections)\n";
  PrintRecord(image, out);
  return kExitOk;
}

int RunNew(const NewOptions& options, std::ostream& out, std::ostream& err) {
  if (Outcome folder = CheckFolder(options.dir); !folder.ok()) return Fail(err, folder.error);
  const PublicOperator* op = nullptr;
  if (!options.operatorChoice.empty()) {
    if (options.kind != RecordKind::SendSet)
      return Fail(err, "--operator: only a CFG.BIN holds operator parameters");
    if (Outcome found = FindPublicOperator(options.operators, options.operatorChoice, op);
        !found.ok())
      return Fail(err, found.error);
  }
  fs::path target;
  if (Outcome resolved = TargetIn(options.dir, RecordFileName(options.kind), target);
      !resolved.ok())
    return Fail(err, resolved.error);
  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(target, ec));
  if (exists && fs::is_directory(fs::status(target, ec)))
    return Fail(err, TextOf(target) + " is a folder");
  if (exists && !options.replace)
    return Fail(err, TextOf(target) + " already exists; nothing written (--replace replaces it " +
                         "and keeps it as " + TextOf(BackupPathOf(target).filename()) + ")");

  Json json;
  const Json* from = nullptr;
  if (!options.fromJson.empty()) {
    std::string text;
    if (Outcome read = ReadJsonFile(options.fromJson, text); !read.ok())
      return Fail(err, read.error);
    if (Outcome parsed = ParseJson(text, json); !parsed.ok())
      return Fail(err, options.fromJson + ": " + parsed.error);
    from = &json;
  }
  std::tm now{};
  if (!CurrentLocalTime(&now)) return Fail(err, "cannot read the local time");

  SettingsImage image;
  std::vector<SendCheckResult> failures;
  if (options.kind == RecordKind::SendSet) {
    image = ImageOf(RecordKind::SendSet, FreshSendSet());
    if (Outcome applied = ApplyInputs(from, op, options.sets, image); !applied.ok())
      return Fail(err, applied.error);
    SendSet record = RecordFromImage<SendSet>(image);
    // The store sets the flag bit; the checks read bySendBy without it.
    record.bySendBy &= static_cast<std::uint8_t>(~IF_SEND_BY_APP_SET_FLG);
    record.sTime = SendTimeAt(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
                              now.tm_min, now.tm_sec);
    record.bSet = 0;
    if (!options.force) failures = SendCheckFailures(record, options.noReplyCommands);
    image = ImageOf(RecordKind::SendSet, record);
  } else {
    if (Outcome built = BuildMenuData(from, options.sets, now, CurrentEpochHour(), image);
        !built.ok())
      return Fail(err, built.error);
  }

  // Every problem at once, so that one run shows all there is to mend.
  const std::vector<ValueProblem> problems = ValueProblems(image.kind, image.plain);
  const bool refuseValues = !problems.empty() && !options.raw;
  if (!failures.empty()) {
    for (const std::string& line : SendCheckLines(failures, 1)) err << line << "\n";
    for (const ValueProblem& problem : problems) err << "camcfg: " << problem.message << "\n";
    err << "camcfg: nothing written ("
        << (refuseValues ? "--raw writes values the camera does not understand, " : "")
        << "--force writes without the checks)\n";
    return refuseValues ? kExitBadInput : kExitCheckFailed;
  }
  if (refuseValues) return RefuseValues(problems, err);
  for (const ValueProblem& problem : problems)
    err << "camcfg: --raw: writing " << problem.message << "\n";
  return StoreAndReport(image, target, exists, out, err);
}

int RunSet(const SetOptions& options, std::ostream& out, std::ostream& err) {
  if (options.assignments.empty() && options.operatorChoice.empty())
    return Fail(err, "ASSIGNMENTS is required unless --operator is given");
  const PublicOperator* op = nullptr;
  if (!options.operatorChoice.empty())
    if (Outcome found = FindPublicOperator(options.operators, options.operatorChoice, op);
        !found.ok())
      return Fail(err, found.error);
  SettingsImage image;
  if (Outcome read = ReadSettingsImage(PathOf(options.file), image); !read.ok())
    return Fail(err, read.error);
  if (op != nullptr && image.kind != RecordKind::SendSet)
    return Fail(err, "--operator: only a CFG.BIN holds operator parameters");
  // Edit the file itself, not a link to it, in its own folder.
  std::error_code ec;
  const fs::path target = fs::canonical(PathOf(options.file), ec);
  if (ec) return Fail(err, "cannot resolve " + options.file + ": " + ec.message());
  if (Outcome applied = ApplyInputs(nullptr, op, options.assignments, image); !applied.ok())
    return Fail(err, applied.error);

  // A problem is this run's when it reads a field that an assignment wrote;
  // the others were in the file already and stay as they were.
  std::vector<FieldRef> written;
  if (op != nullptr)
    for (const std::string_view name : PublicOperatorFields())
      written.push_back(FindField(image.kind, name));
  for (const std::string& text : options.assignments) {
    Assignment assignment;
    if (ParseAssignment(text, assignment).ok())
      written.push_back(FindField(image.kind, assignment.name));
  }
  std::vector<ValueProblem> mine;
  std::vector<ValueProblem> kept;
  for (ValueProblem& problem : ValueProblems(image.kind, image.plain)) {
    const bool touched = std::any_of(written.begin(), written.end(), [&](const FieldRef& ref) {
      return ProblemTouches(image.kind, problem, ref);
    });
    (touched ? mine : kept).push_back(std::move(problem));
  }
  if (!mine.empty() && !options.raw) return RefuseValues(mine, err);
  for (const ValueProblem& problem : mine)
    err << "camcfg: --raw: writing " << problem.message << "\n";
  for (const ValueProblem& problem : kept)
    err << "camcfg: left as it was: " << problem.message << "\n";

  return StoreAndReport(image, target, true, out, err);
}

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  SettingsImage image;
  if (Outcome read = ReadSettingsImage(PathOf(options.file), image); !read.ok())
    return Fail(err, read.error);
  std::vector<std::string> lines;
  std::vector<std::string> notes;
  if (image.kind == RecordKind::SendSet) {
    std::error_code ec;
    const fs::path target = fs::canonical(PathOf(options.file), ec);
    if (ec) return Fail(err, "cannot resolve " + options.file + ": " + ec.message());

    // Loaded as the 3G parameter page loads it: codec, checks and corrections.
    const std::string folder = TextOf(target.parent_path());
    if (!FitsSavePath(folder))
      return Fail(err, folder + ": the folder path is longer than " + std::to_string(kSavePathMax) +
                           " characters");
    SendSet loaded{};
    if (!LoadSendSetFile(SettingsFilePath(folder, TextOf(target.filename())), loaded, nullptr)) {
      const SendSet raw = RecordFromImage<SendSet>(image);
      if (raw.uwStructFlag != kSendSetStructFlag)
        return Fail(err, options.file +
                             ": structure flag is not 0x1005; the program would not use "
                             "this file");
      return Fail(err, "cannot load " + options.file);
    }
    lines = SendCheckLines(SendCheckFailures(loaded, options.noReplyCommands), options.language);
    notes = CheckNoteLines(*options.facts, loaded, options.language);
  }
  // The values as stored: the camera reads the file without the load's corrections.
  for (const ValueProblem& problem : ValueProblems(image.kind, image.plain))
    lines.push_back(problem.message);
  for (const std::string& line : lines) out << line << "\n";
  if (lines.empty()) out << "OK\n";
  // The facts only tell: after the problems, on the other stream, whatever
  // the exit code.
  for (const std::string& note : notes) err << note << "\n";
  return lines.empty() ? kExitOk : kExitCheckFailed;
}

Json CarriersJson(const FactBook& facts) {
  Json countries = Json::array();
  for (int c = 0; c <= CountryCount; ++c) {
    Json country = Json::object();
    country["index"] = c;
    country["name"] = NamePair(CountryName(0, c), CountryName(1, c));
    country["facts"] = CountryFactsJson(facts, c);
    Json operators = Json::array();
    const int count = c < CountryCount ? OperatorCount(c) : 0;
    for (int o = 0; o < count; ++o) {
      const MmsPreset& mms = MmsPresetAt(c, o);
      const NetPreset& net = NetPresetAt(c, o);
      Json op = Json::object();
      op["index"] = o;
      op["name"] = NamePair(OperatorName(0, c, o), OperatorName(1, c, o));
      op["mms"] = Json::object({{"Url", mms.Url},
                                {"Apn", mms.Apn},
                                {"Gateway", mms.Gateway},
                                {"Port", mms.Port},
                                {"Account", mms.Account},
                                {"Password", mms.Password}});
      op["net"] =
          Json::object({{"apn", net.apn}, {"account", net.account}, {"password", net.password}});
      op["facts"] = OperatorFactsJson(facts, c, o);
      operators.push_back(std::move(op));
    }
    country["operators"] = std::move(operators);
    countries.push_back(std::move(country));
  }
  return countries;
}

int RunCarriers(const CarriersOptions& options, std::ostream& out, std::ostream& /*err*/) {
  if (options.json) {
    out << DumpJson(CarriersJson(*options.facts)) << "\n";
    return kExitOk;
  }
  const int language = options.language;
  for (int c = 0; c <= CountryCount; ++c) {
    out << c << " " << CountryName(language, c) << "\n";
    if (const CountryFacts* country = FindCountry(*options.facts, c)) {
      out << "   3G now: " << FactText(country->g3, language) << "\n";
      out << "   2G now: " << FactText(country->g2, language) << "\n";
    }
    const int count = c < CountryCount ? OperatorCount(c) : 0;
    for (int o = 0; o < count; ++o) {
      const MmsPreset& mms = MmsPresetAt(c, o);
      const NetPreset& net = NetPresetAt(c, o);
      out << "  " << o << " " << OperatorName(language, c, o) << "\n";
      out << "     MMS Url " << Quoted(mms.Url) << " Apn " << Quoted(mms.Apn) << " Gateway "
          << Quoted(mms.Gateway) << " Port " << Quoted(mms.Port) << " Account "
          << Quoted(mms.Account) << " Password " << Quoted(mms.Password) << "\n";
      out << "     3G  APN " << Quoted(net.apn) << " account " << Quoted(net.account)
          << " password " << Quoted(net.password) << "\n";
      const OperatorFacts* now = FindOperator(*options.facts, c, o);
      const Fact unknown;
      for (const auto& [label, fact] : {std::pair{"name", now ? &now->name : &unknown},
                                        {"MMS ", now ? &now->mms : &unknown},
                                        {"3G  ", now ? &now->g3 : &unknown},
                                        {"2G  ", now ? &now->g2 : &unknown}})
        out << "     now " << label << " " << FactText(*fact, language) << "\n";
    }
  }
  if (!options.facts->checked.empty())
    out << (language == 0 ? "资料最后核对于 " : "Facts last checked on ") << options.facts->checked
        << (language == 0 ? ";公共数据库的运营商(用于其他):camcfg operators\n"
                          : "; the public database's operators, for Others: camcfg operators\n");
  return kExitOk;
}

int RunOperators(const OperatorsOptions& options, std::ostream& out, std::ostream& err) {
  const std::string country = LowerAscii(options.country);
  if (!country.empty())
    if (Outcome known = CheckCountry(options.operators, country); !known.ok())
      return Fail(err, known.error);
  if (options.json) {
    out << DumpJson(OperatorsJson(options.operators, country)) << "\n";
    return kExitOk;
  }
  PrintOperators(options.operators, country, out);
  return kExitOk;
}

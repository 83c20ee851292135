#include "tools/camcfg/value_rules.h"

#include <algorithm>
#include <cstddef>

#include "data/camera_options.h"
#include "data/carriers.h"
#include "data/threeg_options.h"
#include "files/text_field.h"
#include "tools/camcfg/field_values.h"

namespace {

// TCP ports; 0 is the record's "no port".
constexpr StoredValues kPortValues{1, 65535};
// The two rows of a list such as Full Image / Thumbnail or Root / Specify.
constexpr StoredValues kTwoRows{0, 1};

std::string RangeText(StoredValues values) {
  if (values.low == values.high) return std::to_string(values.low);
  return std::to_string(values.low) + ".." + std::to_string(values.high);
}

// A list's stored values with the English rows they stand for: "0 Camera,
// 1 Video, 2 Camera+Video".
std::string RowsText(OptionRows rows, int first) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!text.empty()) text += ", ";
    text += std::to_string(first + static_cast<int>(i)) + " " + PickText(rows[i], 1);
  }
  return text;
}

class Checker {
 public:
  Checker(RecordKind kind, std::span<const std::uint8_t> record,
          std::vector<ValueProblem>& problems)
      : kind_(kind), record_(record), problems_(problems) {}

  std::int64_t Value(std::string_view entry) const {
    return ReadNumber(FindField(kind_, entry), record_);
  }
  std::string_view Text(std::string_view entry) const {
    return ReadText(FindField(kind_, entry), record_);
  }

  void Add(std::string entry, std::vector<std::string> related, std::string remark,
           std::string detail, std::string allowed) {
    std::string message = entry + ": " + detail + " (allowed: " + allowed + ")";
    problems_.push_back(
        {std::move(entry), std::move(related), std::move(remark), std::move(message)});
  }

  // `noun` with its article: "a capture mode".
  bool Range(std::string_view entry, StoredValues values, std::string_view noun,
             std::string allowed = {}) {
    return RangeWith(entry, {}, values, noun, std::move(allowed));
  }

  // A list that stores its row.
  bool Row(std::string_view entry, OptionRows rows, std::string_view noun) {
    return Range(entry, RowValues(rows), noun, RowsText(rows, 0));
  }

  // A range that depends on the `related` entries.
  bool RangeWith(std::string_view entry, std::vector<std::string> related, StoredValues values,
                 std::string_view noun, std::string allowed = {}) {
    const std::int64_t value = Value(entry);
    if (values.Holds(value)) return true;
    Add(std::string(entry), std::move(related), "not " + std::string(noun),
        std::to_string(value) + " is not " + std::string(noun),
        allowed.empty() ? RangeText(values) : std::move(allowed));
    return false;
  }

  void Port(std::string_view entry) {
    const std::int64_t value = Value(entry);
    if (value == 0 || kPortValues.Holds(value)) return;
    Add(std::string(entry), {}, "not a port", std::to_string(value) + " is not a port",
        RangeText(kPortValues) + ", or 0 for no port");
  }

  // A port typed as text: digits, or empty for none.
  void PortText(std::string_view entry) {
    const std::string_view text = Text(entry);
    if (text.empty()) return;
    bool digits = text.size() <= 5;
    int value = 0;
    for (char c : text) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) value = value * 10 + (c - '0');
    }
    if (digits && kPortValues.Holds(value)) return;
    Add(std::string(entry), {}, "not a port", QuotedText(text) + " is not a port",
        RangeText(kPortValues) + " in decimal digits, or empty for no port");
  }

 private:
  RecordKind kind_;
  std::span<const std::uint8_t> record_;
  std::vector<ValueProblem>& problems_;
};

void CheckCoordinate(Checker& c, const std::string& name, Coordinate coordinate) {
  const bool longitude = coordinate == Coordinate::Longitude;
  c.Row(name + ".byDir", longitude ? kLongitudeDirRows : kLatitudeDirRows, "a direction");
  const std::int64_t degree = c.Value(name + ".byDegree");
  const std::int64_t minute = c.Value(name + ".byMinute");
  const std::int64_t second = c.Value(name + ".bySecond");
  const int degreeMax = longitude
                            ? LongitudeDegreeMax(static_cast<int>(minute), static_cast<int>(second))
                            : LatitudeDegreeMax(static_cast<int>(minute), static_cast<int>(second));
  const std::string noun = longitude ? "a longitude degree" : "a latitude degree";
  if (degree > degreeMax) {
    c.Add(name + ".byDegree", {name + ".byMinute", name + ".bySecond"}, "not " + noun,
          std::to_string(degree) + " is not " + noun +
              (minute > 0 || second > 0 ? " with minutes or seconds" : ""),
          "0.." + std::to_string(degreeMax));
  }
  const int partMax = MinuteSecondMax(coordinate, static_cast<int>(degree));
  for (const char* part : {".byMinute", ".bySecond"}) {
    const std::int64_t value = c.Value(name + part);
    if (value <= partMax) continue;
    c.Add(name + part, {name + ".byDegree"}, "out of range",
          std::to_string(value) + " is out of range at " + std::to_string(degree) + " degrees",
          "0.." + std::to_string(partMax));
  }
}

void CheckSendSet(Checker& c) {
  const std::int64_t sendBy = c.Value("bySendBy");
  c.Row("bySendBy", kSendOptionRows, "a send option");
  c.Row("bySendMode", kSendModeRows, "a send mode");
  c.Row("bySendImgSize", kImageSizeRows, "a picture size");

  const std::int64_t remoteSwitch = c.Value("byRemoteSwitch");
  const std::int64_t interval = c.Value("byRemoteInterval");
  const bool switchOk =
      c.Range("byRemoteSwitch", kTwoRows, "a remote-control switch", "0 off, 1 on");
  const bool intervalOk = c.Range("byRemoteInterval", {0, kRemoteIntervalOff}, "a polling interval",
                                  "0 every 10 minutes, 1..24 hours, 25 off");
  const RemotePair pair{static_cast<std::uint8_t>(interval),
                        static_cast<std::uint8_t>(remoteSwitch)};
  // With sending off the send page leaves the interval and turns the switch off.
  const bool sendingOff = sendBy == kSendByClose3G && remoteSwitch == 0;
  if (switchOk && intervalOk && !IsRemotePair(pair) && !sendingOff) {
    const bool on = interval != kRemoteIntervalOff;
    c.Add("byRemoteSwitch", {"byRemoteInterval", "bySendBy"}, "does not match byRemoteInterval",
          std::to_string(remoteSwitch) + " does not go with byRemoteInterval " +
              std::to_string(interval),
          on ? "1, remote control on" : "0, remote control off");
  }

  const std::int64_t country = c.Value("byOperatorCountry");
  const std::int64_t op = c.Value("byOperator");
  if (c.Range("byOperatorCountry", {0, OthersCountry}, "a country row",
              "0.." + std::to_string(CountryCount - 1) + " (see camcfg carriers), " +
                  std::to_string(OthersCountry) + " Others") &&
      !IsCarrierRow(static_cast<int>(country), static_cast<int>(op))) {
    const int count =
        country == OthersCountry ? kOperatorSlots : OperatorCount(static_cast<int>(country));
    c.Add("byOperator", {"byOperatorCountry"}, "not an operator of that country",
          std::to_string(op) + " is not an operator of country " + std::to_string(country) + " (" +
              CountryName(1, static_cast<int>(country)) + ")",
          RangeText({0, count - 1}));
  }
  c.Range("byDailySendTime", {kHourValues.low, kHourValues.high + 1}, "an hour",
          "0..23, 24 when sent at once");
  c.Range("bySendFileNum", {0, FieldNamed(RecordKind::SendSet, "szFileFullName")->count},
          "a number of file names");

  c.Range("sTime.byMonth", kMonthValues, "a month");
  // The stored year is ambiguous by a century; both readings share their
  // leap years, except 1900 and 2000, and 2000 is the one taken.
  const int year = 2000 + static_cast<int>(c.Value("sTime.byYear"));
  c.RangeWith("sTime.byDay", {"sTime.byYear", "sTime.byMonth"},
              DayValues(year, static_cast<int>(c.Value("sTime.byMonth"))), "a day of that month");
  c.Range("sTime.byHour", kHourValues, "an hour");
  c.Range("sTime.byMinute", kMinuteSecondValues, "a minute");
  c.Range("sTime.bySecond", kMinuteSecondValues, "a second");

  c.Port("sSmtpSet.iPort");
  c.PortText("sMmsSet.szPort");
  c.Port("sFtpSet.iPort");
  c.Row("sFtpSet.iFtpDirType", kFtpDirTypeRows, "a directory type");
  CheckCoordinate(c, "sLongitude", Coordinate::Longitude);
  CheckCoordinate(c, "sLatitude", Coordinate::Latitude);
  c.Range("DebugFlag", kTwoRows, "a switch", "0 off, 1 on");
}

void CheckMenuData(Checker& c) {
  c.Row("CapMode", kCapModeRows, "a capture mode");
  c.Row("ImgSize", kImgSizeRows, "a picture size");
  c.Row("VideoSize", kVideoSizeRows, "a video size");
  c.Row("PicNum", kPicNumRows, "a picture count row");
  c.Row("TimeStamp", OnOffList, "a time stamp setting");
  c.Row("SenseLevel", kSenseLevelRows, "a sensitivity");
  c.Row("SidePir", OffOnList, "a side PIR setting");
  c.Range("VideoLen", kOneToSixtyValues, "a video length", "0..59 for 1..60 seconds");
  c.Range("Interval", IntervalValues(), "an interval", "0..59 seconds, 60..119 for 1..60 minutes");
  c.Row("DateFormat", kDateFormatRows, "a date order");
  c.Row("BeepSound", OffOnList, "a key beep setting");
  c.Row("SdCycle", OffOnList, "an SD cycle setting");
  c.Range("MenuLanguage", MenuLanguageValues(), "a menu language",
          RowsText(kMenuLanguageRows, MenuLanguageValues().low));
  c.Row("ClockMode", kClockModeRows, "a clock mode");
  const std::vector<std::string> zones = TimeZoneList();
  c.Range("TimeZoneRow", kTimeZoneRowValues, "a time zone row",
          RangeText(kTimeZoneRowValues) + " for " + zones.front() + ".." + zones.back());

  // A clock of zeros is the factory's and Default's with Set Clock Off: no clock.
  const char* const clock[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
  const bool noClock = std::all_of(std::begin(clock), std::end(clock),
                                   [&](const char* f) { return c.Value(f) == 0; });
  if (!noClock) {
    // Each field is only wrong because another one made the clock a clock.
    const auto others = [&](std::string_view field) {
      std::vector<std::string> related;
      for (const char* f : clock)
        if (f != field) related.emplace_back(f);
      return related;
    };
    c.RangeWith("Year", others("Year"), kYearValues, "a clock year");
    c.RangeWith("Month", others("Month"), kMonthValues, "a month");
    const int year = static_cast<int>(c.Value("Year"));
    const int month = static_cast<int>(c.Value("Month"));
    const std::int64_t day = c.Value("Day");
    const StoredValues days = DayValues(year, month);
    if (!days.Holds(day))
      c.Add("Day", others("Day"), "not a day of that month",
            std::to_string(day) + " is not a day of " + std::to_string(year) + "-" +
                (month < 10 ? "0" : "") + std::to_string(month),
            RangeText(days));
    c.RangeWith("Hour", others("Hour"), kHourValues, "an hour");
    c.RangeWith("Minute", others("Minute"), kMinuteSecondValues, "a minute");
    c.RangeWith("Second", others("Second"), kMinuteSecondValues, "a second");
  }

  for (const char* timer : {"Timer1", "Timer2"}) {
    const std::string t(timer);
    c.Row(t + "On", OffOnList, "a timer setting");
    c.Range(t + "StartHour", kHourValues, "an hour");
    c.Range(t + "StartMin", kMinuteSecondValues, "a minute");
    c.Range(t + "EndHour", kHourValues, "an hour");
    c.Range(t + "EndMin", kMinuteSecondValues, "a minute");
  }
  c.Row("SerialOn", OffOnList, "a serial number setting");
  for (int i = 0; i < 4; ++i)
    c.Range("SerialChars[" + std::to_string(i) + "]", kSerialCharValues, "a serial character",
            "0..35 for 0..9 then A..Z");
  c.Row("TimeLapse", OnOffList, "a time-lapse setting");
  c.Range("TimeLapseHour", kHourValues, "an hour");
  c.Range("TimeLapseMin", kMinuteSecondValues, "a minute");
  c.Range("TimeLapseSec", kMinuteSecondValues, "a second");
}

// The bits of the record an entry occupies, as (byte, mask) per byte.
struct Footprint {
  std::size_t begin;
  std::size_t end;
  std::uint8_t mask;  // of every byte in [begin, end)
};

Footprint FootprintOf(const FieldRef& ref) {
  const std::size_t begin = ElementOffset(*ref.field, ref.index);
  const std::uint8_t mask = ref.field->kind == FieldKind::Bits ? ref.field->mask : 0xFF;
  return {begin, begin + ref.field->size, mask};
}

bool Overlap(const Footprint& a, const Footprint& b) {
  return a.begin < b.end && b.begin < a.end && (a.mask & b.mask) != 0;
}

// Gives the failing check what it asks for, so that the next run of the
// checks reaches the ones after it.
void Mend(SendSet& r, SendCheckResult result) {
  using R = SendCheckResult;
  constexpr const char* kAddress = "x@x.x";
  switch (result) {
    case R::NoRecipient:
      r.uwRecpLen[0] = 1;
      break;
    case R::NoEmailRecipient:
    case R::BadEmail1:
      CopyText(r.szRecp[2], kAddress);
      r.uwRecpLen[2] = static_cast<std::uint16_t>(std::string_view(kAddress).size());
      break;
    case R::BadEmail2:
      CopyText(r.szRecp[3], kAddress);
      break;
    case R::BadRemotePhone:
      CopyText(r.szRemotePhoneNum, "00000");
      break;
    case R::BadRemoteEmail:
      CopyText(r.szRemoteEmail, kAddress);
      break;
    case R::NoMmsUrl:
      CopyText(r.sMmsSet.szUrl, "x");
      break;
    case R::NoMmsApn:
      CopyText(r.sMmsSet.szApn, "x");
      break;
    case R::NoMmsGateway:
      CopyText(r.sMmsSet.szGateway, "x");
      break;
    case R::No3GApn:
      CopyText(r.sSmtpSet.sz3GSmtpApN, "x");
      break;
    case R::NoOutboxServer:
      CopyText(r.sSmtpSet.szServer, "x");
      break;
    case R::NoOutboxPort:
      r.sSmtpSet.iPort = 1;
      break;
    case R::BadOutboxAddress:
      CopyText(r.sSmtpSet.szAddr, kAddress);
      break;
    case R::NoOutboxPassword:
      CopyText(r.sSmtpSet.szPassword, "x");
      break;
    case R::NoFtpServer:
      CopyText(r.sFtpSet.szServer, "x");
      break;
    case R::NoFtpPort:
      r.sFtpSet.iPort = 1;
      break;
    case R::NoFtpAccount:
      CopyText(r.sFtpSet.szUserName, "x");
      break;
    case R::NoFtpPassword:
      CopyText(r.sFtpSet.szPassword, "x");
      break;
    case R::SendCheckOk:
      break;
  }
}

}  // namespace

std::vector<ValueProblem> ValueProblems(RecordKind kind, std::span<const std::uint8_t> record) {
  std::vector<ValueProblem> problems;
  if (record.size() < RecordSize(kind)) return problems;
  Checker checker(kind, record, problems);
  if (kind == RecordKind::SendSet) {
    CheckSendSet(checker);
  } else {
    CheckMenuData(checker);
  }
  // In the order of the layout table, whatever order the rules ran in.
  const auto place = [&](const ValueProblem& p) {
    const FieldRef ref = FindField(kind, p.entry);
    return ref.field != nullptr ? ElementOffset(*ref.field, ref.index) : RecordSize(kind);
  };
  std::stable_sort(
      problems.begin(), problems.end(),
      [&](const ValueProblem& a, const ValueProblem& b) { return place(a) < place(b); });
  return problems;
}

bool ProblemTouches(RecordKind kind, const ValueProblem& problem, const FieldRef& ref) {
  if (ref.field == nullptr) return false;
  const Footprint written = FootprintOf(ref);
  const auto touches = [&](const std::string& entry) {
    const FieldRef read = FindField(kind, entry);
    return read.field != nullptr && Overlap(FootprintOf(read), written);
  };
  return touches(problem.entry) ||
         std::any_of(problem.related.begin(), problem.related.end(), touches);
}

std::vector<SendCheckResult> SendCheckFailures(const SendSet& record, bool noReplyCommands) {
  std::vector<SendCheckResult> failures;
  SendSet work = record;
  // Each mend settles its check for good; the bound only guards against a
  // check that a mend cannot settle.
  constexpr std::size_t kChecks = static_cast<std::size_t>(SendCheckResult::NoFtpPassword);
  for (std::size_t round = 0; round < kChecks; ++round) {
    const SendCheckResult result = ValidateSendSettings(work, noReplyCommands);
    if (result == SendCheckResult::SendCheckOk) break;
    if (std::find(failures.begin(), failures.end(), result) != failures.end()) break;
    failures.push_back(result);
    Mend(work, result);
  }
  return failures;
}

#include "data/threeg_options.h"

#include <cstdio>

namespace {

constexpr TextPair kSendOptionTexts[] = {
    {"关闭3G", "Close 3G"}, {"彩信", "MMS"}, {"邮件", "Email"}, {"FTP", "FTP"}};
constexpr TextPair kParamSourceTexts[] = {{"选择运营商参数", "Select Operator"},
                                          {"手动输入", "Manual Input"}};
constexpr TextPair kFtpDirTypeTexts[] = {{"根目录", "Root"}, {"指定目录", "Specify"}};
constexpr TextPair kImageSizeTexts[] = {{"大图", "Full Image"}, {"小图", "Thumbnail"}};
constexpr TextPair kSendModeTexts[] = {{"立即发送", "Send Immediately"},
                                       {"每天集中发送", "Daily Send"}};
constexpr TextPair kLongitudeDirTexts[] = {{"东", "E"}, {"西", "W"}};
constexpr TextPair kLatitudeDirTexts[] = {{"北", "N"}, {"南", "S"}};

constexpr int kRemoteHours = 24;

std::string Numbered(const char* format, int number) {
  char text[32];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

}  // namespace

constinit const OptionRows kSendOptionRows{kSendOptionTexts};
constinit const OptionRows kParamSourceRows{kParamSourceTexts};
constinit const OptionRows kFtpDirTypeRows{kFtpDirTypeTexts};
constinit const OptionRows kImageSizeRows{kImageSizeTexts};
constinit const OptionRows kSendModeRows{kSendModeTexts};
constinit const OptionRows kLongitudeDirRows{kLongitudeDirTexts};
constinit const OptionRows kLatitudeDirRows{kLatitudeDirTexts};

std::vector<std::string> DailySendTimeRows(int language) {
  std::vector<std::string> rows;
  for (int hour = 0; hour < 24; ++hour)
    rows.push_back(Numbered(language == 0 ? "%02d点钟" : "%02d o'clock", hour));
  return rows;
}

std::vector<std::string> RemoteIntervalRows(int language) {
  std::vector<std::string> rows = {PickText({"关闭遥控", "Remote Off"}, language),
                                   PickText({"10分钟", "10 Minutes"}, language)};
  for (int hours = 1; hours <= kRemoteHours; ++hours)
    rows.push_back(Numbered(language == 0 ? "%02d小时" : "%02d Hours", hours));
  return rows;
}

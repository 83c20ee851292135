// The rows of the 3G pages' lists in both languages, in the order of the
// screens. Each list stores its row, except where a comment says otherwise.
#pragma once

#include <string>
#include <vector>

#include "data/camera_options.h"

// 3G parameter page.
extern const OptionRows kSendOptionRows;   // bySendBy: Close 3G, MMS, Email, FTP
extern const OptionRows kParamSourceRows;  // Select Operator, Manual Input (no field)
extern const OptionRows kFtpDirTypeRows;   // sFtpSet.iFtpDirType: Root, Specify

// 3G send page.
extern const OptionRows kImageSizeRows;     // bySendImgSize: Full Image, Thumbnail
extern const OptionRows kSendModeRows;      // bySendMode: Send Immediately, Daily Send
extern const OptionRows kLongitudeDirRows;  // sLongitude.byDir: E, W
extern const OptionRows kLatitudeDirRows;   // sLatitude.byDir: N, S
// byDailySendTime: "00 o'clock" .. "23 o'clock".
std::vector<std::string> DailySendTimeRows(int language);
// Remote Off, 10 Minutes, "01 Hours" .. "24 Hours": row 0 stores
// byRemoteInterval 25 (off), any other row its row - 1.
std::vector<std::string> RemoteIntervalRows(int language);

// Codes both sides of a binding use: the screens' C++ and the page's script.
// The page's copy (CAM_CODES in layout.js) is generated from this file at
// build time by scripts/make_layout.py, so each value is written here only.
// One definition a line, `inline constexpr int kName = value;`: the
// generator reads nothing else, and stops the build on a line it cannot read.
#pragma once

// Notification codes of WM_COMMAND, with their Win32 values.
inline constexpr int kBnClicked = 0;
inline constexpr int kCbnSelChange = 1;
inline constexpr int kCbnSelEndOk = 9;
// Text typed into the edit field of a list that takes it (CBS_DROPDOWN):
// about to be shown, then shown. No screen acts on them.
inline constexpr int kCbnEditChange = 5;
inline constexpr int kCbnEditUpdate = 6;
inline constexpr int kEnSetFocus = 0x0100;
inline constexpr int kEnKillFocus = 0x0200;
inline constexpr int kEnChange = 0x0300;

// Command ids the dialog manager sends for Enter and Escape.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A bitmap resource may come with a master drawn at twice its size under
// its own id plus this, for displays scaled above 100 %.
inline constexpr int kDoubleSizeBitmapOffset = 1000;

// The interface language (LanguageIndex) that is Chinese; 1 is English.
inline constexpr int kLanguageChinese = 0;

// What the page delivers to the module (web_event): WM_COMMAND with a
// control id and notification code, WM_TIMER with a timer id, WM_CLOSE, and
// an edit's whole text set from outside (a script, an assistive technology)
// with its id and EN_CHANGE.
inline constexpr int kEventCommand = 0;
inline constexpr int kEventTimer = 1;
inline constexpr int kEventClose = 2;
inline constexpr int kEventSetText = 3;

// The small operations of ControlSurface the page does in one call
// (js_control).
inline constexpr int kOpEnable = 1;
inline constexpr int kOpIsEnabled = 2;
inline constexpr int kOpShow = 3;
inline constexpr int kOpIsShown = 4;
inline constexpr int kOpMask = 5;
inline constexpr int kOpIsMasked = 6;
inline constexpr int kOpLimit = 7;
inline constexpr int kOpCaret = 8;
inline constexpr int kOpClearRows = 9;
inline constexpr int kOpRowCount = 10;
inline constexpr int kOpSelectRow = 11;
inline constexpr int kOpSelectedRow = 12;
inline constexpr int kOpCheck = 13;
inline constexpr int kOpIsChecked = 14;
// Whether an input method is still composing in the edit; where the caret
// is, in UTF-16 units.
inline constexpr int kOpIsComposing = 15;
inline constexpr int kOpCaretAt = 16;

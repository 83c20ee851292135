// The page's own texts, Chinese first as the screens' pairs: what the page
// adds to the screens (the close box, names of fields without a label, the
// card strip, its questions) and what the web binding shows of its own (the
// browser's storage in the save-path fields, the message where no folder can
// be picked). The binding uses them here; the page gets them as CAM_TEXTS in
// layout.js, made from this file at build time by scripts/make_layout.py.
// Nothing but `inline constexpr TextPair kName = {"中文", "English"};`
// statements: the generator stops the build on anything else.
// The page fills {cfgName}, {cfgSize}, {menuName} and {menuSize} from the
// settings files' own names and sizes (texts.js); the texts the binding
// shows itself (kBrowserFolder, kNoPicker, kNoPickerCaption) hold none.
#pragma once

#include "data/text_pair.h"

// clang-format off
inline constexpr TextPair kOk = {"确定", "OK"};
inline constexpr TextPair kClose = {"关闭", "Close"};
// Parts of fields without a label of their own, for a screen reader:
// the MMS APN edit (its list reads "APN" in both languages) and the
// camera clock.
inline constexpr TextPair kMmsApn = {"APN", "APN"};
inline constexpr TextPair kClockYear = {"年", "year"};
inline constexpr TextPair kClockMonth = {"月", "month"};
inline constexpr TextPair kClockDay = {"日", "day"};
inline constexpr TextPair kClockHour = {"时", "hour"};
inline constexpr TextPair kClockMinute = {"分", "minute"};
inline constexpr TextPair kClockSecond = {"秒", "second"};
inline constexpr TextPair kBrowserFolder = {"浏览器存储", "Browser storage"};
inline constexpr TextPair kEnded = {"设置程序已关闭。", "camsetup has ended."};
inline constexpr TextPair kFailed = {"无法打开此页面。", "A screen could not be opened."};
inline constexpr TextPair kAgain = {"重新开始", "Start again"};
// Where the browser will not compile the program under the page's policy
// (no 'wasm-unsafe-eval'): start.js shows it in the strip.
inline constexpr TextPair kTooOld = {
    "此浏览器版本过旧，无法运行本页面。请使用 camsetup.exe 或 camcfg，或换用较新的浏览器。",
    "This browser is too old for this page. Use camsetup.exe or camcfg, or a newer browser."};
// The card strip; %s is the card's name.
inline constexpr TextPair kCardRegion = {"SD 卡", "SD card"};
inline constexpr TextPair kCardBrowser = {"正在使用浏览器存储。", "Working in the browser's storage."};
inline constexpr TextPair kCardChooseHint = {
    "选择 SD 卡以打开并保存其中的设置。",
    "Choose the SD card to open and save its settings."};
inline constexpr TextPair kCardCard = {"SD 卡：%s", "Card: %s"};
inline constexpr TextPair kCardAsk = {
    "SD 卡：%s。浏览器需要再次允许访问它。",
    "Card: %s. The browser asks again for access to it."};
inline constexpr TextPair kCardGone = {
    "SD 卡 %s 已不可用（已取出或访问被拒绝）。设置不会保存到别处：请重新选择 SD 卡，或选择浏览器存储。",
    "Card %s is gone (taken out, or access refused). Nothing is saved elsewhere: choose the card again, or the browser's storage."};
inline constexpr TextPair kCardWriteRefused = {
    "SD 卡 %s 拒绝写入（可能已写保护）。文件没有保存。",
    "Card %s refused the write (it may be write-protected). The file was not saved."};
inline constexpr TextPair kCardRefused = {
    "浏览器拒绝打开该文件夹（它不开放系统文件夹）。请选择 SD 卡的驱动器或卡上的文件夹，并在询问时允许编辑。",
    "The browser refused that folder (it keeps system folders to itself). Choose the SD card's drive or a folder on the card, and allow editing when asked."};
// Without a folder picker the status is made of sentences: what was
// opened, what could not be read, where the files are kept, and how
// they reach the card.
inline constexpr TextPair kCardDownloads = {
    "此浏览器不能打开文件夹：请打开 SD 卡上的 {cfgName} 和 {menuName}。",
    "This browser cannot open a folder: open the card's {cfgName} and {menuName}."};
inline constexpr TextPair kCardOpened = {"已从 SD 卡打开：%s。", "Opened from the card: %s."};
inline constexpr TextPair kCardUnread = {
    "无法读取 %s：屏幕上显示的是出厂设置。请重新打开它。",
    "Could not read %s from the card: the screens show factory settings in its place. Open it again."};
inline constexpr TextPair kCardHandOver = {
    "“生成配置”和“出厂设置”会下载文件，请将其复制到 SD 卡的根目录。",
    "Generate and Default download the files; copy them to the root of the card."};
// Where the browser shares files: the share sheet's "Save to Files".
inline constexpr TextPair kCardHandOverShare = {
    "“生成配置”或“出厂设置”之后点“保存到 SD 卡”：在共享菜单中选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。",
    "After Generate or Default, tap \"Save to the card\": in the share sheet choose \"Save to Files\", then the root of the card, and replace the file there."};
inline constexpr TextPair kCardReady = {
    "%s 已生成并校验，还没有交出：请点“保存到 SD 卡”，选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。",
    "%s verified, not handed over yet: tap \"Save to the card\", choose \"Save to Files\", then the root of the card, and replace the file there."};
inline constexpr TextPair kCardShared = {
    "%s 已交给共享菜单：请确认它存到了 SD 卡的根目录，替换了那里的文件。",
    "%s handed to the share sheet: check that it went to the root of the card, replacing the file there."};
inline constexpr TextPair kCardDownloaded = {
    "%s 已下载：请将其复制到 SD 卡的根目录。",
    "%s downloaded: copy it to the root of the card."};
inline constexpr TextPair kCardSave = {"保存到 SD 卡", "Save to the card"};
inline constexpr TextPair kCardMemory = {
    "此浏览器不为本页面保存文件：文件只在本次访问中保留在内存里，重新加载页面就会丢失。",
    "This browser keeps no files for the page: they stay in memory for this visit, and a reload loses them."};
inline constexpr TextPair kCardMemoryLost = {
    "浏览器存储拒绝了文件（可能已满）：本页面的文件只在本次访问中保留在内存里，重新加载页面就会丢失。",
    "The browser's storage refused a file (it may be full): the page's files stay in memory for this visit, and a reload loses them."};
inline constexpr TextPair kCardNoneOpened = {
    "所选文件中没有 {cfgName}（{cfgSize} 字节）或 {menuName}（{menuSize} 字节），没有改变任何设置。",
    "None of the chosen files is a {cfgName} ({cfgSize} bytes) or a {menuName} ({menuSize} bytes); nothing was changed."};
inline constexpr TextPair kCardUnreadAll = {
    "无法读取 %s，没有改变任何设置。",
    "Could not read %s from the card; nothing was changed."};
inline constexpr TextPair kCardChoose = {"选择 SD 卡", "Choose card"};
inline constexpr TextPair kCardChooseAnother = {"选择其他 SD 卡", "Choose another card"};
inline constexpr TextPair kCardAllow = {"允许访问 %s", "Allow access to %s"};
inline constexpr TextPair kCardOpenFiles = {"打开 SD 卡上的文件", "Open the card's files"};
inline constexpr TextPair kCardFileInput = {
    "SD 卡上的 {cfgName} 和 {menuName}",
    "The card's {cfgName} and {menuName}"};
inline constexpr TextPair kCardUseBrowser = {"使用浏览器存储", "Use the browser's storage"};
inline constexpr TextPair kDropCaption = {"警告", "Warning"};
inline constexpr TextPair kDropText = {
    "此处输入的设置尚未生成。放弃这些设置并打开 SD 卡吗？",
    "Settings typed here have not been generated yet. Drop them and open the card?"};
inline constexpr TextPair kDropYes = {"放弃并打开", "Drop them and open"};
inline constexpr TextPair kDropNo = {"保留", "Keep them"};
// Where the page keeps the card's settings now, and Forget, which drops
// every copy the page holds (never the card's own files).
inline constexpr TextPair kCardWhereCard = {
    "设置保存在 SD 卡上，此浏览器只记住是哪张卡。",
    "The settings stay on the card; this browser only remembers which card it is."};
inline constexpr TextPair kCardWhereBrowser = {
    "设置的副本保存在此浏览器中。", "Copies of the settings are kept in this browser."};
inline constexpr TextPair kCardForget = {"忘记此卡", "Forget this card"};
inline constexpr TextPair kCardForgotten = {
    "本页面保存的设置副本已清除。SD 卡本身没有改动，已下载的文件仍在原处。",
    "The page's copies of the settings are gone. The card itself was not touched, and files already downloaded stay where they are."};
inline constexpr TextPair kCardForgetFailed = {
    "浏览器存储没有删除本页面的副本：请再试一次，或在浏览器设置中清除此网站的数据。",
    "The browser's storage did not remove the page's copies: try again, or clear this site's data in the browser's settings."};
inline constexpr TextPair kForgetDropText = {
    "此处输入的设置尚未生成。放弃这些设置并忘记此卡吗？",
    "Settings typed here have not been generated yet. Drop them and forget the card?"};
inline constexpr TextPair kForgetDropYes = {"放弃并忘记", "Drop them and forget"};
// The binding's message where the browser has no folder picker.
inline constexpr TextPair kNoPicker = {
    "此浏览器不能选择文件夹。\n生成的文件将作为下载文件 CFG.BIN / menu.dat 提供。",
    "This browser cannot open a folder.\nGenerate offers each file as a download named CFG.BIN "
    "or menu.dat instead."};
inline constexpr TextPair kNoPickerCaption = {"警告", "Warning"};
// The notes panel beside the 3G parameter page: what marks a warning for
// a screen reader, a note's source (%s: the day it was checked), and the
// public operators' chooser. %s in OperatorsTooLong is the field's name.
inline constexpr TextPair kNotesWarning = {"警告：", "Warning:"};
inline constexpr TextPair kNotesSource = {"来源（核对于 %s）", "Source (checked %s)"};
inline constexpr TextPair kOperatorsHeading = {"公开数据库中的运营商", "Operators from a public database"};
inline constexpr TextPair kOperatorsCountry = {"国家或地区", "Country or region"};
inline constexpr TextPair kOperatorsName = {"运营商", "Operator"};
inline constexpr TextPair kOperatorsChoose = {"（请选择）", "(choose)"};
inline constexpr TextPair kOperatorsLoading = {"正在加载…", "Loading…"};
inline constexpr TextPair kOperatorsUnavailable = {
    "无法加载运营商列表，请稍后再试。",
    "The list of operators could not be loaded; try again later."};
inline constexpr TextPair kOperatorsFilled = {
    "已填入 %s 的参数，点“下一页”时保存。",
    "Filled in with the settings of %s; they are kept at Next Page."};
inline constexpr TextPair kOperatorsTooLong = {
    "“%s”的值比该栏允许的长，没有填入。",
    "The value for \"%s\" is longer than the field takes; it was not filled in."};
inline constexpr TextPair kOperatorsCredit = {
    "数据来自 mobile-broadband-provider-info %s（公有领域）。",
    "From mobile-broadband-provider-info %s (public domain)."};
// One run at a time: the notice in a tab whose run is in another tab or
// window, its button, what the other tab answered, and the question there.
inline constexpr TextPair kElsewhereHere = {
    "camsetup 已在另一个标签页或窗口中打开，同一时间只能在一处运行。",
    "camsetup is open in another tab or window; it runs in one place at a time."};
inline constexpr TextPair kElsewhereLost = {
    "camsetup 已改在另一个标签页或窗口中运行，在这里已结束。",
    "camsetup went on in another tab or window; it has ended here."};
inline constexpr TextPair kElsewhereContinue = {"在这里继续", "Continue here"};
inline constexpr TextPair kElsewhereCalling = {"正在请求另一处结束……", "Asking it to end there…"};
inline constexpr TextPair kElsewhereAsking = {
    "那里有尚未生成的设置：请在那个标签页或窗口中回答是否放弃它们。",
    "It holds settings not generated yet: answer there whether to drop them."};
inline constexpr TextPair kElsewhereDeclined = {
    "那里保留了输入的设置，camsetup 仍在那里运行。",
    "The settings typed there were kept; camsetup still runs there."};
inline constexpr TextPair kElsewhereDropText = {
    "camsetup 要在另一个标签页或窗口中继续。此处输入的设置尚未生成。放弃这些设置并在那里继续吗？",
    "camsetup is to go on in another tab or window. Settings typed here have not been generated yet. Drop them and go on there?"};
inline constexpr TextPair kElsewhereDropYes = {"放弃并在那里继续", "Drop them, go on there"};
// clang-format on

// The page's own texts, Chinese and English, and the interface language
// they follow.

const codes = CAM_CODES;

// Texts the page adds to the screens' own, Chinese first as every pair of
// the screens.
const TEXTS = {
  ok: ['确定', 'OK'],
  close: ['关闭', 'Close'],
  // Parts of fields without a label of their own, for a screen reader:
  // the MMS APN edit (its list reads "APN" in both languages) and the
  // camera clock.
  mmsApn: ['APN', 'APN'],
  clockYear: ['年', 'year'],
  clockMonth: ['月', 'month'],
  clockDay: ['日', 'day'],
  clockHour: ['时', 'hour'],
  clockMinute: ['分', 'minute'],
  clockSecond: ['秒', 'second'],
  browserFolder: ['浏览器存储', 'Browser storage'],
  ended: ['设置程序已关闭。', 'camsetup has ended.'],
  failed: ['无法打开此页面。', 'A screen could not be opened.'],
  again: ['重新开始', 'Start again'],
  // The card strip; %s is the card's name.
  cardRegion: ['SD 卡', 'SD card'],
  cardBrowser: ['正在使用浏览器存储。', 'Working in the browser\'s storage.'],
  cardChooseHint: ['选择 SD 卡以打开并保存其中的设置。',
      'Choose the SD card to open and save its settings.'],
  cardCard: ['SD 卡：%s', 'Card: %s'],
  cardAsk: ['SD 卡：%s。浏览器需要再次允许访问它。', 'Card: %s. The browser asks again for access to it.'],
  cardGone: ['SD 卡 %s 已不可用（已取出或访问被拒绝）。设置不会保存到别处：请重新选择 SD 卡，或选择浏览器存储。',
      'Card %s is gone (taken out, or access refused). Nothing is saved elsewhere: choose the card again, or the browser\'s storage.'],
  cardWriteRefused: ['SD 卡 %s 拒绝写入（可能已写保护）。文件没有保存。',
      'Card %s refused the write (it may be write-protected). The file was not saved.'],
  cardRefused: ['浏览器拒绝打开该文件夹（它不开放系统文件夹）。请选择 SD 卡的驱动器或卡上的文件夹，并在询问时允许编辑。',
      'The browser refused that folder (it keeps system folders to itself). Choose the SD card\'s drive or a folder on the card, and allow editing when asked.'],
  // Without a folder picker the status is made of sentences: what was
  // opened, what could not be read, where the files are kept, and how
  // they reach the card.
  cardDownloads: ['此浏览器不能打开文件夹：请打开 SD 卡上的 CFG.BIN 和 menu.dat。',
      'This browser cannot open a folder: open the card\'s CFG.BIN and menu.dat.'],
  cardOpened: ['已从 SD 卡打开：%s。', 'Opened from the card: %s.'],
  cardUnread: ['无法读取 %s：屏幕上显示的是出厂设置。请重新打开它。',
      'Could not read %s from the card: the screens show factory settings in its place. Open it again.'],
  cardHandOver: ['“生成配置”和“出厂设置”会下载文件，请将其复制到 SD 卡的根目录。',
      'Generate and Default download the files; copy them to the root of the card.'],
  // Where the browser shares files: the share sheet's "Save to Files".
  cardHandOverShare: ['“生成配置”或“出厂设置”之后点“保存到 SD 卡”：在共享菜单中选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。',
      'After Generate or Default, tap "Save to the card": in the share sheet choose "Save to Files", then the root of the card, and replace the file there.'],
  cardReady: ['%s 已生成并校验，还没有交出：请点“保存到 SD 卡”，选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。',
      '%s verified, not handed over yet: tap "Save to the card", choose "Save to Files", then the root of the card, and replace the file there.'],
  cardShared: ['%s 已交给共享菜单：请确认它存到了 SD 卡的根目录，替换了那里的文件。',
      '%s handed to the share sheet: check that it went to the root of the card, replacing the file there.'],
  cardDownloaded: ['%s 已下载：请将其复制到 SD 卡的根目录。',
      '%s downloaded: copy it to the root of the card.'],
  cardSave: ['保存到 SD 卡', 'Save to the card'],
  cardMemory: ['此浏览器不为本页面保存文件：文件只在本次访问中保留在内存里，重新加载页面就会丢失。',
      'This browser keeps no files for the page: they stay in memory for this visit, and a reload loses them.'],
  cardMemoryLost: ['浏览器存储拒绝了文件（可能已满）：本页面的文件只在本次访问中保留在内存里，重新加载页面就会丢失。',
      'The browser\'s storage refused a file (it may be full): the page\'s files stay in memory for this visit, and a reload loses them.'],
  cardNoneOpened: ['所选文件中没有 CFG.BIN（1320 字节）或 menu.dat（44 字节），没有改变任何设置。',
      'None of the chosen files is a CFG.BIN (1320 bytes) or a menu.dat (44 bytes); nothing was changed.'],
  cardUnreadAll: ['无法读取 %s，没有改变任何设置。', 'Could not read %s from the card; nothing was changed.'],
  cardChoose: ['选择 SD 卡', 'Choose card'],
  cardChooseAnother: ['选择其他 SD 卡', 'Choose another card'],
  cardAllow: ['允许访问 %s', 'Allow access to %s'],
  cardOpenFiles: ['打开 SD 卡上的文件', 'Open the card\'s files'],
  cardFileInput: ['SD 卡上的 CFG.BIN 和 menu.dat', 'The card\'s CFG.BIN and menu.dat'],
  cardUseBrowser: ['使用浏览器存储', 'Use the browser\'s storage'],
  dropCaption: ['警告', 'Warning'],
  dropText: ['此处输入的设置尚未生成。放弃这些设置并打开 SD 卡吗？',
      'Settings typed here have not been generated yet. Drop them and open the card?'],
  dropYes: ['放弃并打开', 'Drop them and open'],
  dropNo: ['保留', 'Keep them'],
};

// The interface language (0 Chinese, 1 English); the screens tell it.
let interfaceLanguage = 1;

export function prefersChinese() {
  return String(navigator.language || '').toLowerCase() === 'zh-cn';
}

export function pageText(key) { return TEXTS[key][interfaceLanguage]; }

// What Windows itself draws (a message box's button) follows the
// system's language, as the browser's language stands for it: any
// Chinese, where the screens' own texts are Chinese for zh-CN only.
export function systemText(key) {
  return TEXTS[key][/^zh\b/i.test(String(navigator.language || '')) ? 0 : 1];
}

// Shows the page's text `key` in `node` (its text, or its attribute
// `attribute`), now and whenever the interface language changes. A list
// of keys shows their texts one after another, each taking the next of
// `arg`'s list for its %s.
const localized = new Set();

export function say(node, key, attribute, arg) {
  node.dataset.text = [].concat(key).join(' ');
  if (attribute) node.dataset.textIn = attribute;
  // The text's %s, such as a card's name.
  if (arg !== undefined) node.dataset.textArg = [].concat(arg).join('\n');
  else delete node.dataset.textArg;
  localized.add(node);
  render(node);
}

export function unsay(node) {
  delete node.dataset.text;
  delete node.dataset.textIn;
  localized.delete(node);
}

// Forgets the texts shown inside `root`, a dialog that closes.
export function forgetWithin(root) {
  for (const node of localized) {
    if (root.contains(node)) localized.delete(node);
  }
}

function render(node) {
  const args = (node.dataset.textArg || '').split('\n');
  const text = node.dataset.text.split(' ').map((key) => {
    const one = pageText(key);
    return one.includes('%s') ? one.replace('%s', args.shift() || '') : one;
  }).join(interfaceLanguage === codes.LANGUAGE_CHINESE ? '' : ' ');
  const where = node.dataset.textIn;
  if (where === 'value') node.value = text;
  else if (where) node.setAttribute(where, text);
  else node.textContent = text;
}
// The interface language (0 Chinese, 1 English): the page's own texts
// follow it, and the browser picks Chinese forms of the Han characters.
export function setLanguage(index) {
  document.documentElement.lang = index === codes.LANGUAGE_CHINESE ? 'zh-CN' : 'en';
  if (index === interfaceLanguage) return;
  interfaceLanguage = index;
  for (const node of localized) render(node);
}

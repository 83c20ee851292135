// The page's own texts, Chinese and English, and the interface language
// they follow.

import {CAM_CODES, CAM_TEXTS} from './globals.js';

const codes = CAM_CODES;

// The settings files' names and sizes, as the records have them, for the
// texts' {cfgName}, {cfgSize}, {menuName} and {menuSize}.
const FILE_FACTS = {cfgName: CAM_CODES.SEND_SET_FILE_NAME, cfgSize: CAM_CODES.SEND_SET_SIZE,
                    menuName: CAM_CODES.MENU_DATA_FILE_NAME, menuSize: CAM_CODES.MENU_DATA_SIZE};

// An unknown name stays as written, for the tests to find.
const FACT_MARK = new RegExp('\\{(' + Object.keys(FILE_FACTS).join('|') + ')\\}', 'g');
const fill = (text) => text.replace(FACT_MARK, (mark, name) => String(FILE_FACTS[name]));

// Texts the page adds to the screens' own, Chinese first as every pair of
// the screens: ui/web/page_texts.h, which the binding uses too, generated
// into layout.js; filled in once.
const TEXTS = Object.fromEntries(Object.entries(CAM_TEXTS)
    .map(([key, pair]) => [key, pair.map(fill)]));

// The interface language (0 Chinese, 1 English); the screens tell it, and
// until they do, what first.js chose before the first paint.
let interfaceLanguage = globalThis.document?.documentElement?.lang === 'zh-CN' ? 0 : 1;

/** @type {import('./globals.js').CamPage['prefersChinese']} */
export function prefersChinese() {
  return String(navigator.language || '').toLowerCase() === 'zh-cn';
}

export function language() { return interfaceLanguage; }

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
/** @type {import('./globals.js').CamPage['language']} */
export function setLanguage(index) {
  document.documentElement.lang = index === codes.LANGUAGE_CHINESE ? 'zh-CN' : 'en';
  if (index === interfaceLanguage) return;
  interfaceLanguage = index;
  for (const node of localized) render(node);
}

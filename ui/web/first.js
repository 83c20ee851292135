// The interface language, chosen before the page is first drawn, as
// texts.js prefersChinese() chooses it: Chinese for a browser in zh-CN,
// English otherwise. Main Setup, drawn by the page before the program has
// loaded (drawn.js), and the page's styles follow <html lang>. Inline in
// index.html, allowed by its hash. Whether the browser has a folder
// picker, too: without one the strip says more, and its room is kept from
// the start.
'use strict';
document.documentElement.lang =
    String(navigator.language || '').toLowerCase() === 'zh-cn' ? 'zh-CN' : 'en';
document.documentElement.dataset.picker =
    typeof window.showDirectoryPicker === 'function' ? 'yes' : 'no';

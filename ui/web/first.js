// The interface language, chosen before the page is first drawn, as
// texts.js prefersChinese() chooses it: Chinese for a browser in zh-CN,
// English otherwise. Main Setup, drawn by the page before the program has
// loaded (drawn.js), and the page's styles follow <html lang>. A file, not
// inline: the page's Content-Security-Policy allows no inline script.
'use strict';
document.documentElement.lang =
    String(navigator.language || '').toLowerCase() === 'zh-cn' ? 'zh-CN' : 'en';
